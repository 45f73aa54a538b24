// Runs a task on several threads at once and collects what each returns.
#pragma once

#include <algorithm>
#include <thread>
#include <vector>

// The number of threads to use: requested, or every core for 0, never more than the work
// items, at least 1.
inline int WorkerCount(int requested, int items) {
    int n = requested > 0 ? requested : int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min(n, items));
}

// task(worker index) on WorkerCount(requested, items) threads, the caller's being one of them.
template <typename Task> auto RunWorkers(int requested, int items, Task task) {
    using Result = decltype(task(0));
    int n = WorkerCount(requested, items);
    std::vector<Result> results{};
    results.resize(std::size_t(n));
    std::vector<std::jthread> others;
    others.reserve(std::size_t(n - 1));
    for (int w = 1; w < n; ++w)
        others.emplace_back([&results, &task, w] { results[std::size_t(w)] = task(w); });
    results[0] = task(0);
    others.clear();
    return results;
}
