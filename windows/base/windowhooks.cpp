/*
 * Defines the shared hooks object; its std::function members start out empty.
 */
#include "windows/base/windowhooks.h"

TWindowHooks WindowHooks;
