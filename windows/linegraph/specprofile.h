#pragma once
// The line graph of an image's profile.
class TForm2;

// Makes, links, registers and shows the line graph beside the image.
void OpenLineGraph(TForm2& image);
