// Runs a task on several threads at once and collects what each returns.
#pragma once

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

// The number of threads to use: requested, or every core for 0, never more than the work
// items, at least 1.
inline int WorkerCount(int requested, int items) {
    int n = requested > 0 ? requested : int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(n, items));
}

// task(worker index) on WorkerCount(requested, items) threads, the caller's being one of them.
// What a task throws (an allocation that fails) is thrown again here once all have ended.
template <typename Task> auto RunWorkers(int requested, int items, Task task) {
    using Result = decltype(task(0));
    const int n = WorkerCount(requested, items);
    std::vector<Result> results{};
    results.resize(std::size_t(n));
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(n));
    auto run = [&](int w) {
        try {
            results[std::size_t(w)] = task(w);
        } catch (...) {
            failures[std::size_t(w)] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> others;
        others.reserve(std::size_t(n - 1));
        for (int w = 1; w < n; ++w)
            others.emplace_back(run, w);
        run(0);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    return results;
}
