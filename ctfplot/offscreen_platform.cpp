#include "ctfplot/offscreen_platform.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "ctfplot/refusal.h"
#include "platform/entry.h"
#include "state/shell_state.h"

namespace {

// The screen the default window is laid out for; the caption's place depends on it.
constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 1024;

// Qt's notes about its own set-up (a missing runtime folder, say) are not the program's
// messages; only its errors reach standard error.
void KeepQtErrors(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "ctfplot: %s\n", message.toLocal8Bit().constData());
}

} // namespace

void StartOffscreenPlatform() {
    static bool started = false;
    if (started) return;
    qInstallMessageHandler(KeepQtErrors);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // No event loop runs, so the plain dispatcher does instead of setting up GLib's.
    setenv("QT_NO_GLIB", "1", 1);
    // Qt reads its own options from these, so the program's own never reach it.
    static int argc = 1;
    static char name[] = "ctfplot";
    static char* argv[] = {name, nullptr};
    if (PlatformStart(argc, argv) == nullptr) throw Refusal("the drawing could not be started");
    ShellState.screenWidth = ScreenWidth;
    ShellState.screenHeight = ScreenHeight;
    started = true;
}
