#pragma once
// How readers build their windows: create, name (SetWindowSource), axes and units,
// values, FinishWindow. A creator registers the window at once with its grid locked;
// FinishWindow unlocks, renders, activates and shows it.
#include "windows/base/windowfunctions.h"
#include "windows/image/imagewinfunctions.h"
#include "windows/linegraph/specwinfunctions.h"
#include "windows/tables/spreadsheet.h"
