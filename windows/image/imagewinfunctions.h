#pragma once
// The window functions by which readers make image windows.
#include <cstdint>

class TForm2;

TForm2* NewImageWindow(int32_t width, int32_t height);
// An image window whose grid is a TFlimWerte (both auto ranges off).
TForm2* NewFlimWindow(int32_t width, int32_t height);
