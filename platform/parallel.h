#pragma once
// Splits a pure loop over the cores of the global thread pool. The calling thread
// works as well and the call returns only when every part is done, so callers keep
// everything else on their own thread. The first exception a part throws is
// rethrown here after all parts have finished.
#include <cstdint>
#include <functional>

// Calls part(begin, end) for consecutive pieces of [0, count), none shorter than
// grain (but the last); runs inline when one piece covers everything.
void ParallelFor(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& part);

// Runs background() while this thread runs foreground(), on a pool thread, or on this
// one when no pool thread has taken it by the time foreground() is done; returns when
// both are. An exception of foreground(), else of background(), is rethrown here.
void RunAlongside(const std::function<void()>& foreground, const std::function<void()>& background);
