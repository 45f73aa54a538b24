/*
 * Spreads the fits over threads that draw indices from one atomic counter, the calling thread
 * working as one of them. An index is claimed once and its result goes into its own slot, so
 * storing results needs no lock; the mutex guards only the done count and the progress line.
 */
#include "ctffit/batch.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>

std::string ProgressText(std::size_t done, std::size_t total, double seconds) {
    std::string text = std::to_string(done) + "/" + std::to_string(total) + " micrographs";
    // No rate can be formed yet; returning here also keeps the divisions below away from zero.
    if (done == 0 || seconds <= 0) return text;
    const double rate = double(done) / seconds;
    // 12 of 40 done after 4 s is 3 a second; the 28 left take 9.33 s, shown as 0:09.
    const long left = std::lround(double(total - done) / rate);
    char line[64];
    std::snprintf(line, sizeof line, "  %.1f/s  %ld:%02ld left", rate, left / 60, left % 60);
    return text + line;
}

std::vector<MicrographFit> FitAll(const std::vector<MicrographInput>& inputs,
                                  const RunOptics& optics, const FitRequest& request,
                                  std::FILE* progress) {
    const int threads = request.settings.threads > 0
                            ? request.settings.threads
                            : int(std::max(1u, std::thread::hardware_concurrency()));
    // 16 threads and 3 inputs give 3 workers with 5 threads each; 40 inputs give 16 workers with
    // one each. No inputs give 0 workers, which the inner max below keeps out of the division.
    const int workers = int(std::min<std::size_t>(std::size_t(threads), inputs.size()));
    const int threadsPerFit = std::max(1, threads / std::max(1, workers));
    std::vector<MicrographFit> fits(inputs.size());
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex reporting;
    const auto start = std::chrono::steady_clock::now();
    auto work = [&] {
        for (std::size_t i; (i = next++) < inputs.size();) {
            fits[i] = FitMicrograph(inputs[i], optics, request, threadsPerFit);
            const std::lock_guard lock(reporting);
            ++done;
            if (progress) {
                const std::chrono::duration<double> elapsed =
                    std::chrono::steady_clock::now() - start;
                // The carriage return and the erase sequence redraw the line in place, so a
                // shorter text leaves no remains of a longer one.
                std::fprintf(progress, "\r\033[K%s",
                             ProgressText(done, inputs.size(), elapsed.count()).c_str());
                std::fflush(progress);
            }
        }
    };
    std::vector<std::jthread> pool;
    // Starts at 1 because the calling thread is the remaining worker.
    for (int w = 1; w < workers; ++w)
        pool.emplace_back(work);
    work();
    // Destroying the jthreads joins them, so every slot is filled before fits is returned.
    pool.clear();
    if (progress && !inputs.empty()) std::fputs("\n", progress);
    return fits;
}
