#include "platform/parallel.h"
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace {

// Shared with the pool tasks: a task that starts after all pieces are taken only looks
// at the counter, so it may outlive the call.
struct TWork {
    const std::function<void(int64_t, int64_t)>* part = nullptr;
    int64_t count = 0, pieces = 0;
    std::atomic<int64_t> next{0};
    std::mutex m;
    std::condition_variable doneCv;
    int64_t done = 0;
    std::exception_ptr error;

    // Takes pieces until none is left.
    void Run()
    {
        for (int64_t i; (i = next.fetch_add(1)) < pieces;) {
            std::exception_ptr e;
            try {
                (*part)(count * i / pieces, count * (i + 1) / pieces);
            } catch (...) {
                e = std::current_exception();
            }
            std::lock_guard lock(m);
            if (e && !error) error = e;
            if (++done == pieces) doneCv.notify_all();
        }
    }
};

} // namespace

void ParallelFor(int64_t count, int64_t grain, const std::function<void(int64_t, int64_t)>& part)
{
    if (count <= 0) return;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int64_t threads = std::max(1, pool->maxThreadCount());
    // A few pieces per thread: a core that is busy with other work holds up less.
    const int64_t pieces = std::min(4 * threads, std::max<int64_t>(1, count / std::max<int64_t>(1, grain)));
    if (pieces == 1) {
        part(0, count);
        return;
    }
    auto work = std::make_shared<TWork>();
    work->part = &part;
    work->count = count;
    work->pieces = pieces;
    for (int64_t i = 1; i < std::min(pieces, threads); ++i) pool->start([work] { work->Run(); });
    work->Run();
    std::unique_lock lock(work->m);
    work->doneCv.wait(lock, [&] { return work->done == work->pieces; });
    if (work->error) std::rethrow_exception(work->error);
}

namespace {

struct TAlongside {
    const std::function<void()>* job = nullptr;
    std::atomic<bool> taken{false};
    std::mutex m;
    std::condition_variable doneCv;
    bool done = false;
    std::exception_ptr error;

    // Runs the job unless the other thread has taken it.
    bool Take()
    {
        if (taken.exchange(true)) return false;
        std::exception_ptr e;
        try {
            (*job)();
        } catch (...) {
            e = std::current_exception();
        }
        std::lock_guard lock(m);
        error = e;
        done = true;
        doneCv.notify_all();
        return true;
    }
};

} // namespace

void RunAlongside(const std::function<void()>& foreground, const std::function<void()>& background)
{
    auto state = std::make_shared<TAlongside>();
    state->job = &background;
    QThreadPool::globalInstance()->start([state] { state->Take(); });
    std::exception_ptr first;
    try {
        foreground();
    } catch (...) {
        first = std::current_exception();
    }
    if (!state->Take()) {
        std::unique_lock lock(state->m);
        state->doneCv.wait(lock, [&] { return state->done; });
    }
    if (first) std::rethrow_exception(first);
    if (state->error) std::rethrow_exception(state->error);
}
