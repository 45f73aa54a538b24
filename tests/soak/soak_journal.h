// What the soak did lately, so that a failure, a crash, a sanitizer report or a hang names
// the seed and the action that led to it, and the steps just before.
#pragma once

#include <cstdint>
#include <string>

void JournalStart(std::uint64_t seed, long actions);
// A new action; its index is what a replay runs up to (SOAK_ACTIONS = index + 1).
void JournalBeginAction(long index, const std::string& what);
// A step of the current action: dialog edits, answers, message boxes.
void JournalNote(const std::string& what);
// The current action with its steps so far.
std::string JournalCurrentEntry();
// The seed, the action index and the last actions, for a failure message.
std::string JournalReport();
// From now on a crash, a sanitizer's report or stallSeconds without any step prints the
// report to stderr; a stall then aborts the run.
void JournalGuard(int stallSeconds);
// Prints the report with the reason and aborts: for faults that would never end the run.
[[noreturn]] void JournalAbort(const char* why);
void JournalStopGuard();
