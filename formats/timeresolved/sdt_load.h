#pragma once
// The Becker & Hickl SDT reader of the open dispatch: one line-graph window with one
// decay curve per pixel (counts over the arrival time in ns).
#include <QString>
#include <cstdint>

// Reader result: 0 ok, 1 not found, 2 cannot open, 4 broken; no window is made on
// failure. The whole name is used, however long: a name cut short could open a
// different file.
int32_t LoadSdtFile(const QString& FileName);
