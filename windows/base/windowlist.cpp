/*
 * Defines the shared list pointer, null at first, so callers test it.
 */
#include "windows/base/windowlist.h"

TWindowList* WindowList = nullptr;
