/*
 * Checks that ParallelFor hands out each index exactly once and that errors thrown in the jobs
 * reach the caller. The jobs refer to local variables of the test, so ParallelFor and RunAlongside
 * may return or throw only after all their work has ended.
 */
#include "platform/errors.h"
#include "platform/parallel.h"
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>
#include <vector>

TEST(ParallelFor, CoversEveryIndexOnceWhateverTheGrain)
{
    // A count of 0 must make no call at all, since even an empty piece would fail the b < e check.
    // With 7 and a grain of 100, only a piece ending at count may be shorter than the grain, so
    // the range comes as one piece.
    for (const auto& [count, grain] : {std::pair<int64_t, int64_t>{0, 1}, {1, 1}, {7, 100}, {1000, 1},
                                       {1001, 3}, {100000, 64}}) {
        std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
        std::mutex m;
        std::vector<std::pair<int64_t, int64_t>> pieces;
        ParallelFor(count, grain, [&](int64_t b, int64_t e) {
            for (int64_t i = b; i < e; ++i) ++hits[size_t(i)];
            std::lock_guard lock(m);
            pieces.push_back({b, e});
        });
        for (int64_t i = 0; i < count; ++i) ASSERT_EQ(hits[size_t(i)], 1) << count << " at " << i;
        for (const auto& [b, e] : pieces) {
            EXPECT_LT(b, e);
            if (e != count) {
                EXPECT_GE(e - b, grain) << count;
            }
        }
    }
}

TEST(ParallelFor, RethrowsAPiecesErrorAfterAllPiecesAreDone)
{
    std::atomic<int64_t> done{0};
    EXPECT_THROW(ParallelFor(4096, 1,
                             [&](int64_t b, int64_t e) {
                                 if (b == 0) throw ERangeError();
                                 done += e - b;
                             }),
                 ERangeError);
    // Nothing runs on after the call returned.
    const int64_t after = done;
    EXPECT_GT(after, 0);
    EXPECT_EQ(done, after);
}

TEST(RunAlongside, BothJobsRunAndTheForegroundErrorComesFirst)
{
    int front = 0, back = 0;
    RunAlongside([&] { ++front; }, [&] { ++back; });
    EXPECT_EQ(front, 1);
    EXPECT_EQ(back, 1);

    // The background job has finished when an error leaves the call.
    std::atomic<bool> backDone{false};
    // Both jobs fail here and the error of the first argument wins. The background error comes
    // through when the foreground succeeds, as in the last check.
    EXPECT_THROW(RunAlongside([] { throw ERangeError(); },
                              [&] {
                                  backDone = true;
                                  throw EIntOverflow();
                              }),
                 ERangeError);
    EXPECT_TRUE(backDone);
    EXPECT_THROW(RunAlongside([] {}, [] { throw EIntOverflow(); }), EIntOverflow);
}
