#pragma once
// The 32 by 32 pictures of the main tool bar, drawn in code so the program ships no
// artwork. Indices as the tool buttons use them:
//  0 open, 1 save, 2 measure, 3 line graph, 4 cut image, 5 flatten, 6 rotate/mirror,
//  7 resize, 8 3D view, 9 picture setup, 10 smooth/sharpen, 11 new sheet, 12 new matrix.
#include <QPixmap>
#include <vector>

constexpr int ToolIconCount = 13;
constexpr int ToolIconSize = 32;

// One picture; an index outside 0 .. ToolIconCount - 1 gives an empty pixmap.
QPixmap DrawToolIcon(int index);
// All pictures in index order (the image list `toolicons`).
std::vector<QPixmap> MakeToolIcons();
// The program logo of the about box, drawn at the given edge length.
QPixmap DrawMilvoLogo(int size);
