/*
 * Records what a command does as one line of text. The constructor arms the automation layer, and
 * Of takes a snapshot of the zoom, marker and dialog counts, runs the action and appends whatever
 * changed. Dialog captions come first because their script adds them while the action is still
 * running.
 */
#include "tests/support/command_effects.h"

#include "state/marker_state.h"

namespace {

// Leading spaces are skipped. Without a newline the count passed to substr is huge and gets cut at
// the end of the text, so "  Disk full" gives "Disk full".
std::string FirstLine(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) return {};
    return text.substr(start, text.find('\n') - start);
}

int MarkerCount() {
    return MarkerState.leftMarkerSet + MarkerState.rightMarkerSet;
}

} // namespace

CommandEffects::CommandEffects() {
    AutomationQueueDialogScript([this](HWND dialog) {
        effects_ += "dialog " + AutomationDialogCaption(dialog) + "; ";
        AutomationPressCloseBox(dialog);
    });
    AutomationCancelSaveDialog();
    AutomationCancelPrintDialog();
    AutomationClearMessageBoxLog();
}

std::string CommandEffects::Of(const std::function<void()>& action) {
    const double gHigh = GraphState.gHigh;
    const double valueTop = GraphState.valueTop;
    const std::size_t saveDialogs = AutomationSaveDialogLog().size();
    const int printDialogs = AutomationPrintDialogCount();
    const int markers = MarkerCount();
    action();
    AutomationProcessEvents();
    if (AutomationSaveDialogLog().size() > saveDialogs) effects_ += "save dialog; ";
    if (AutomationPrintDialogCount() > printDialogs) effects_ += "print dialog; ";
    if (AutomationClipboardBitmapSize().cx > 0) effects_ += "clipboard; ";
    for (const MessageBoxRecord& box : AutomationMessageBoxLog())
        effects_ += "box " + box.title + ": " + FirstLine(box.text) + "; ";
    if (GraphState.gHigh != gHigh) effects_ += "horizontal zoom; ";
    if (GraphState.valueTop != valueTop) effects_ += "vertical zoom; ";
    // Reported only when no marker is left: going from two markers to one adds nothing.
    if (markers > 0 && MarkerCount() == 0) effects_ += "markers deleted; ";
    return effects_;
}

std::string EffectsOfCommand(HWND mainWindow, int command, WORD highWord) {
    CommandEffects effects;
    return effects.Of([&] {
        SendMessage(mainWindow, WM_COMMAND, MAKELONG(static_cast<WORD>(command), highWord), 0);
    });
}
