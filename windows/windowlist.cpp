/*
 * Defines the shared window list pointer, null until a list exists.
 */
#include "windows/windowlist.h"

TWindowList* WindowList = nullptr;
