/*
 * Defines the one shared hook object; its hooks start out empty.
 */
#include "core/modelhooks.h"

TModelHooks ModelHooks;
