// A long random run of the whole program from a fixed seed: commands, dialogs with random
// and hostile texts, the mouse, the frame, and the save and print dialogs. Nothing may
// crash or hang, every message is one of the program's own, data.ctf stays a readable
// catalogue, and memory does not keep growing.
// SOAK_SEED and SOAK_ACTIONS choose another run; a failure names the seed and the action.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/program.h"
#include "platform/automation.h"
#include "resources/command_ids.h"
#include "tests/soak/soak_actions.h"
#include "tests/soak/soak_catalogue.h"
#include "tests/soak/soak_dialogs.h"
#include "tests/soak/soak_journal.h"
#include "tests/soak/soak_memory.h"
#include "tests/soak/soak_messages.h"
#include "tests/soak/soak_probe.h"
#include "tests/soak/soak_texts.h"
#include "tests/support/program_fixture.h"

namespace {

constexpr std::uint64_t kDefaultSeed = 20240611;
constexpr long kDefaultActions = 20000;
constexpr int kDefaultStallSeconds = 300;
constexpr long kDefaultRssGrowthMb = 50;
constexpr int kProbeWarmRounds = 10;
constexpr int kProbeRounds = 100;
constexpr long kProbeBytesPerRound = 1024;
// Message boxes within one action beyond which the program shows them without end.
constexpr int kMessagesWithoutEnd = 2000;
// The catalogue is also checked this often when no EM model dialog opened.
constexpr long kCatalogueCheckInterval = 500;

unsigned long long EnvNumber(const char* name, unsigned long long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::stoull(value) : fallback;
}

struct MessageCounts {
    long total = 0;
    int thisAction = 0;
};

// Logs every message box in the journal, refuses unknown texts, and answers a confirmation
// with Cancel now and then.
void AnswerMessages(SoakRandom& random, MessageCounts& counts) {
    AutomationAnswerMessageBoxes([&random, &counts](const MessageBoxRecord& box) {
        ++counts.total;
        JournalNote("message \"" + box.title + "\": \"" + Printable(box.text) + "\"");
        if (++counts.thisAction > kMessagesWithoutEnd) JournalAbort("message boxes without end");
        EXPECT_TRUE(KnownMessage(box.title, box.text))
            << "unknown message box \"" << box.title << "\": \"" << Printable(box.text) << "\"";
        const bool okCancel = (box.flags & 0xF) == MB_OKCANCEL;
        return okCancel && random.OneIn(4) ? IDCANCEL : IDOK;
    });
}

// What went wrong after an action, empty when nothing did.
std::string ActionProblem(HWND window, const CatalogueFrame& frame, bool checkCatalogue) {
    if (!IsWindow(window)) return "the main window is gone";
    if (AutomationPendingDialogScripts() != 1) return "the dialog server is not queued once";
    if (checkCatalogue) {
        const std::string problem = CatalogueProblem(frame);
        if (!problem.empty()) return "data.ctf: " + problem;
    }
    return {};
}

std::string MegaBytes(long kiloBytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(kiloBytes) / 1024.0);
    return text;
}

} // namespace

TEST(Soak, RandomActionsFromAFixedSeedNeitherCrashNorLeakNorLoseTheCatalogue) {
    const std::uint64_t seed = EnvNumber("SOAK_SEED", kDefaultSeed);
    const long actions = long(EnvNumber("SOAK_ACTIONS", kDefaultActions));
    const long warmUp = std::min(actions / 10, 2000L);
    // SOAK_TRACE=1 prints every action with its steps, for following a replay.
    const bool trace = EnvNumber("SOAK_TRACE", 0) != 0;
    JournalStart(seed, actions);
    const HWND window = StartProgramForTest();
    ASSERT_NE(window, nullptr);
    const std::string folder = std::filesystem::current_path().string();
    const CatalogueFrame frame = ReadCatalogueFrame();
    ASSERT_FALSE(frame.header.empty());
    ASSERT_EQ(CatalogueProblem(frame), "");

    SoakRandom random(seed);
    MessageCounts messages;
    AnswerMessages(random, messages);
    ServeDialogs(random);
    JournalGuard(int(EnvNumber("SOAK_STALL_SECONDS", kDefaultStallSeconds)));
    const auto start = std::chrono::steady_clock::now();
    long warmRss = StatusKilobytes("VmRSS");
    long warmHeap = HeapInUseKilobytes();
    long catalogueChecks = 0;
    long done = 0;
    for (long index = 0; index < actions; ++index, ++done) {
        BeginDialogCount();
        messages.thisAction = 0;
        const std::string answers = AnswerCommonDialogs(random, folder);
        SoakAction action = RandomAction(random, window);
        JournalBeginAction(index, action.what + "  [" + answers + "]");
        action.run();
        if (trace) std::cout << JournalCurrentEntry() << "\n";
        AutomationClearMessageBoxLog();
        const bool checkCatalogue = CatalogueDialogOpened() || index % kCatalogueCheckInterval == 0;
        catalogueChecks += checkCatalogue ? 1 : 0;
        const std::string problem = ActionProblem(window, frame, checkCatalogue);
        if (!problem.empty()) ADD_FAILURE() << problem;
        if (HasFailure()) {
            ADD_FAILURE() << JournalReport();
            break;
        }
        if (index + 1 == warmUp) {
            warmRss = StatusKilobytes("VmRSS");
            warmHeap = HeapInUseKilobytes();
        }
    }
    const long endRss = StatusKilobytes("VmRSS");
    const long endHeap = HeapInUseKilobytes();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::cout << "soak: seed " << seed << ", " << done << " actions in " << seconds << " s, "
              << messages.total << " message boxes, " << catalogueChecks << " catalogue checks, "
              << AutomationPrintDialogCount() << " print dialogs, "
              << AutomationSaveDialogLog().size() << " save dialogs\nsoak: dialogs opened:";
    for (const auto& [caption, count] : DialogOpeningsByCaption())
        std::cout << " \"" << caption << "\" " << count << ";";
    std::cout << "\nsoak: after " << warmUp << " actions: RSS " << MegaBytes(warmRss)
              << ", heap in use " << MegaBytes(warmHeap) << "; at the end: RSS "
              << MegaBytes(endRss) << ", heap in use " << MegaBytes(endHeap) << "; peak RSS "
              << MegaBytes(StatusKilobytes("VmHWM")) << std::endl;
    const ProbeResult probe =
        ProbeRepeatedRounds(window, kProbeWarmRounds, kProbeRounds, [&](int round) {
            BeginDialogCount();
            messages.thisAction = 0;
            JournalBeginAction(done + round, "leak probe round " + std::to_string(round));
        });
    JournalBeginAction(done + kProbeWarmRounds + kProbeRounds, "command 105 (Exit)");
    SendMessage(window, WM_COMMAND, CommandExit, 0);
    EXPECT_EQ(RunMessageLoop(), 0);
    JournalStopGuard();

    std::cout << "soak: leak probe: " << probe.heapGrowthBytes / 1024 << " kB of heap left after "
              << probe.rounds << " rounds" << std::endl;
    // A round ends where it began: what it leaves on the heap, every dialog, message box and
    // click of a long session leaves there too.
    EXPECT_LT(probe.heapGrowthBytes / probe.rounds, kProbeBytesPerRound)
        << "each round of the leak probe leaves " << probe.heapGrowthBytes / probe.rounds
        << " bytes on the heap: memory grows without bound";
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer's quarantine of freed blocks fills the resident size on its own.
    const long rssLimitKb = long(EnvNumber("SOAK_RSS_GROWTH_MB", kDefaultRssGrowthMb)) * 1024;
    EXPECT_LT(endRss - warmRss, rssLimitKb)
        << "the resident size grew by " << MegaBytes(endRss - warmRss);
#endif
}
