// The fit's threads: every worker runs once, and a worker's failure reaches the caller.
#include "fit/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// Runs small jobs through RunWorkers and checks what comes back: the callback gets its worker's
// index, the results stand in index order, and a throw inside one worker surfaces from the call
// once the other workers have finished.
TEST(WorkerThreads, EachWorkerRunsOnceAndNoMoreThanTheItems) {
    // The smaller of requested and items sets the count, so 4 requested for 2 items gives 2, but
    // no items still leaves one worker.
    struct Row {
        int requested, items, workers;
    } rows[] = {{4, 10, 4}, {4, 2, 2}, {1, 10, 1}, {3, 0, 1}};
    for (Row r : rows) {
        std::atomic<int> calls{0};
        std::vector<int> ids = RunWorkers(r.requested, r.items, [&](int w) {
            ++calls;
            return w;
        });
        ASSERT_EQ(int(ids.size()), r.workers);
        EXPECT_EQ(calls.load(), r.workers);
        for (int w = 0; w < r.workers; ++w)
            EXPECT_EQ(ids[std::size_t(w)], w);
    }
    EXPECT_GE(WorkerCount(0, 1000), 1);
}

TEST(WorkerThreads, AFailureOnAnyThreadIsThrownToTheCaller) {
    for (int failing : {0, 2}) {
        std::atomic<int> finished{0};
        EXPECT_THROW(RunWorkers(4, 4,
                                [&](int w) {
                                    // The throw comes before the count, so of 4 workers exactly 3
                                    // reach the increment.
                                    if (w == failing) throw std::runtime_error("no memory");
                                    return ++finished;
                                }),
                     std::runtime_error);
        EXPECT_EQ(finished.load(), 3) << "the others end before the throw";
    }
}

} // namespace
