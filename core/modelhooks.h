#pragma once
// What the data model needs from the program around it. The main window fills these
// while it exists; empty hooks stand for "no main window" (tests, benchmarks).
#include <cstdint>
#include <functional>

struct TModelHooks {
    std::function<int32_t()> WindowCount;   // data windows ever registered
    std::function<int32_t()> TakeListId;    // the next free OpenGL display-list number
};

extern TModelHooks ModelHooks;
