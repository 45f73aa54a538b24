/*
 * Keeps the last 20 actions of a run in a ring of fixed text buffers and prints them when the
 * process is about to die or stops making progress. JournalStart sets the seed and empties the
 * ring, JournalBeginAction claims a slot, and JournalNote extends it. The normal calls share
 * entryLock, while PrintReport reads the same buffers without it. JournalGuard installs the crash
 * hooks and starts a thread that watches the step counter. JournalStopGuard must end that thread
 * before the program exits, because destroying a joinable std::thread terminates the process.
 */
#include "tests/soak/soak_journal.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr int kKeptActions = 20;
constexpr std::size_t kEntrySize = 4096;

// Plain buffers: a crash handler reads them without allocating.
char entries[kKeptActions][kEntrySize];
// The action number each slot holds, or -1 for none. A report compares it with the number it
// wants, so stale text in a slot is not printed.
long entryIndex[kKeptActions];
std::atomic<long> currentAction{-1};
std::atomic<long> steps{0};
std::uint64_t runSeed = 0;
long runActions = 0;
std::mutex entryLock;
std::atomic<bool> reported{false};
std::atomic<bool> guardRunning{false};
std::thread guard;

// Before the first action the index is -1 and slot 0 serves, so an early note has a place to go
// until action 0 overwrites it. Later, action 23 uses slot 3 and replaces action 3. Callers hold
// entryLock.
char* CurrentEntry() {
    const long index = currentAction.load();
    return entries[(index < 0 ? 0 : index) % kKeptActions];
}

void Append(char* entry, const std::string& text) {
    const std::size_t used = std::strlen(entry);
    // A full entry drops further text. Otherwise snprintf cuts to what fits: with 4090 bytes used,
    // 5 more characters and the terminator.
    if (used + 1 >= kEntrySize) return;
    std::snprintf(entry + used, kEntrySize - used, "%s", text.c_str());
}

void WriteAll(const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        // write may accept part of the text, so the loop resumes after the bytes taken and gives
        // up on an error.
        const ssize_t written = write(STDERR_FILENO, text, left);
        if (written <= 0) return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

// Safe enough for a dying process: no allocation, stderr only.
void PrintReport(const char* why) {
    // The first caller prints and later ones return, so the SIGABRT that follows a stall or
    // JournalAbort adds no second report. entryLock is not taken here: the dying thread may
    // already hold it and would wait for itself.
    if (reported.exchange(true)) return;
    char head[256];
    std::snprintf(head, sizeof head,
                  "\n=== soak: %s\n=== seed %llu, action %ld of %ld; replay with SOAK_SEED=%llu "
                  "SOAK_ACTIONS=%ld\n=== the last actions:\n",
                  why, static_cast<unsigned long long>(runSeed), currentAction.load(), runActions,
                  static_cast<unsigned long long>(runSeed), currentAction.load() + 1);
    WriteAll(head);
    const long last = currentAction.load();
    // With action 5 current this starts at -14, and the negative numbers are skipped.
    for (long index = last - kKeptActions + 1; index <= last; ++index) {
        if (index < 0) continue;
        const int slot = static_cast<int>(index % kKeptActions);
        if (entryIndex[slot] != index) continue;
        WriteAll(entries[slot]);
        WriteAll("\n");
    }
}

#if defined(__SANITIZE_ADDRESS__)
void OnDeath() {
    PrintReport("the process dies (sanitizer report above)");
}
#endif

void OnSignal(int signal) {
    PrintReport(signal == SIGABRT ? "abort" : "crash signal");
    // Without the default action restored first, the raised signal would come back to this
    // handler. This way the process ends with the original signal as its cause.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Polls every 200 ms, so a stall is noticed up to about that much after the limit. Notes count as
// steps too: a long action that keeps writing notes is not a stall.
void WatchForStall(int stallSeconds) {
    long seen = steps.load();
    auto lastStep = std::chrono::steady_clock::now();
    while (guardRunning.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const long now = steps.load();
        if (now != seen) {
            seen = now;
            lastStep = std::chrono::steady_clock::now();
            continue;
        }
        if (std::chrono::steady_clock::now() - lastStep > std::chrono::seconds(stallSeconds)) {
            PrintReport("no step for the stall limit: the program hangs");
            std::abort();
        }
    }
}

} // namespace

void JournalStart(std::uint64_t seed, long actions) {
    runSeed = seed;
    runActions = actions;
    currentAction = -1;
    for (long& index : entryIndex)
        index = -1;
}

void JournalBeginAction(long index, const std::string& what) {
    const std::lock_guard<std::mutex> hold(entryLock);
    // Set before CurrentEntry, which picks the slot from it. The index must not be negative.
    currentAction = index;
    char* entry = CurrentEntry();
    entryIndex[index % kKeptActions] = index;
    std::snprintf(entry, kEntrySize, "#%ld %s", index, what.c_str());
    ++steps;
}

void JournalNote(const std::string& what) {
    const std::lock_guard<std::mutex> hold(entryLock);
    Append(CurrentEntry(), "\n    " + what);
    ++steps;
}

std::string JournalCurrentEntry() {
    // The mutex is not recursive, so code holding it must not call another journal function that
    // locks.
    const std::lock_guard<std::mutex> hold(entryLock);
    return CurrentEntry();
}

std::string JournalReport() {
    const std::lock_guard<std::mutex> hold(entryLock);
    std::string report =
        "seed " + std::to_string(runSeed) + ", action " + std::to_string(currentAction.load()) +
        "; replay with SOAK_SEED=" + std::to_string(runSeed) +
        " SOAK_ACTIONS=" + std::to_string(currentAction.load() + 1) + "\nthe last actions:\n";
    const long last = currentAction.load();
    for (long index = last - kKeptActions + 1; index <= last; ++index) {
        // Negative numbers are clamped to keep the slot inside the array; the next line then
        // leaves them out.
        const int slot = static_cast<int>((index < 0 ? 0 : index) % kKeptActions);
        if (index >= 0 && entryIndex[slot] == index) report += std::string(entries[slot]) + "\n";
    }
    return report;
}

void JournalGuard(int stallSeconds) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer handles crash signals itself, and replacing its handlers would lose its own
    // report. Its death callback adds the journal after it.
    __sanitizer_set_death_callback(OnDeath);
#else
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, OnSignal);
#endif
    std::signal(SIGABRT, OnSignal);
    // Set before the thread starts, or its loop could find false and end at once.
    guardRunning = true;
    guard = std::thread(WatchForStall, stallSeconds);
}

void JournalAbort(const char* why) {
    PrintReport(why);
    std::abort();
}

void JournalStopGuard() {
    guardRunning = false;
    // Waits for the watcher to wake from its sleep, and does nothing if no guard was started.
    if (guard.joinable()) guard.join();
}
