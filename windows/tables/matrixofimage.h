#pragma once
class TForm2;

// "Data" of an image: a registered, shown matrix window with a copy of its values.
void ShowAsMatrix(TForm2& image);
