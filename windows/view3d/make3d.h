#pragma once
// "3D Mode" of an image window: a registered 3D view of a copy of its data, placed to
// the right of it, with the surface lists and the texture built.
class TForm2;
class Tglwin;

Tglwin* Make3dView(TForm2& image);
// The height divisor a new view starts with, from the image's display range: the
// larger-magnitude end of the range normalised to 1 (a flat range gives 1).
double InitialZScale(double min, double max);
