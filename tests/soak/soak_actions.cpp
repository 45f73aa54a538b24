/*
 * Turns random numbers into actions on the main window and into prepared answers for the save and
 * print dialogs. RandomAction chooses a kind of action, and the helper for that kind draws all the
 * random values at once and returns a description with a closure over copies of them. Running the
 * action later draws no numbers here, so it does what its description says. AnswerCommonDialogs
 * works apart from this: it sets its answers immediately and returns only their description, so it
 * has to be called before the action that may open those dialogs.
 */
#include "tests/soak/soak_actions.h"

#include <vector>

#include "platform/automation.h"
#include "resources/command_ids.h"
#include "state/shell_state.h"

namespace {

// Every command but Exit, which ends the run; the graph commands come up more often so
// that most of the run has a graph to zoom, mark, save and print.
const std::vector<int> kCommands = {
    CommandSaveAs,         CommandPrinterSetup, CommandPrintZoom,      CommandPrint,
    CommandCopy,           CommandDisplayMode,  CommandEmModels,       CommandCtfG,
    CommandCtfDf,          CommandZoomMode,     CommandZoomHorizontal, CommandZoomVertical,
    CommandDeleteMarker,   CommandImageCapture, CommandBitmapViewer,   CommandAbout,
    CommandHowToUse,       CommandVersion,      CommandLanguage,       CommandCtfG,
    CommandCtfDf,          CommandCtfG,         CommandCtfDf,          CommandEmModels,
    CommandZoomHorizontal, CommandZoomVertical, CommandDeleteMarker};
// Numbers no command has, and one beyond a word.
const std::vector<int> kUnknownCommands = {0, 100, 120, 179, 181, 999, 0xFFFF};
// The icon bar is taken as the band from the top of the client area down to where the graph area
// begins.
constexpr int kIconBarHeight = kGraphAreaTop;

SIZE ClientSize(HWND window) {
    // Zeroed first, so that a failed call gives an empty size and not stray values.
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right - client.left, client.bottom - client.top};
}

// Anywhere in the client area, the icon bar band and the edges more often than their share.
POINT RandomPoint(SoakRandom& random, HWND window) {
    const SIZE size = ClientSize(window);
    // A client area can be empty, as it is when the window is minimised. Counting each side as at
    // least 1 keeps the ranges below from being empty and the last column and row from becoming
    // -1.
    const int width = size.cx > 0 ? size.cx : 1;
    const int height = size.cy > 0 ? size.cy : 1;
    // Of eight draws one falls in the icon bar band, one on the left or right edge, one on the top
    // or bottom edge, and five anywhere.
    switch (random.Below(8)) {
    // A window shorter than the icon bar limits the band, so the point stays inside the client
    // area.
    case 0: return POINT{random.Below(width), random.Below(std::min(height, kIconBarHeight))};
    case 1: return POINT{random.OneIn(2) ? 0 : width - 1, random.Below(height)};
    case 2: return POINT{random.Below(width), random.OneIn(2) ? 0 : height - 1};
    default: return POINT{random.Below(width), random.Below(height)};
    }
}

// Used for the descriptions, as in "120,45".
std::string At(const POINT& point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

SIZE RandomClientSize(SoakRandom& random) {
    // Of twenty draws three give a tiny window, four a small one, one a very large one, and the
    // other twelve an ordinary size. The tiny ones leave little or no room for a graph.
    switch (random.Below(20)) {
    case 0:
    case 1:
    case 2: return SIZE{random.Between(1, 40), random.Between(1, 40)};
    case 3:
    case 4:
    case 5:
    case 6: return SIZE{random.Between(40, 300), random.Between(25, 300)};
    case 7: return SIZE{random.Between(1280, 1500), random.Between(1000, 1200)};
    default: return SIZE{random.Between(300, 1240), random.Between(200, 960)};
    }
}

SoakAction Command(SoakRandom& random, HWND window) {
    int command = random.Pick(kCommands);
    // About one command in 25 is replaced by a number that the window has to ignore.
    if (random.OneIn(25)) command = random.Pick(kUnknownCommands);
    // A control's notification code in the high word changes nothing.
    const WORD code = random.OneIn(10) ? EN_CHANGE : 0;
    // SendMessage returns only when the window has handled the command, including any modal dialog
    // it ran. The events it left behind are processed afterwards, still within this action.
    return {"command " + std::to_string(command) + (code ? " with a notification code" : ""), [=] {
                SendMessage(window, WM_COMMAND, MAKELONG(WORD(command), code), 0);
                AutomationProcessEvents();
            }};
}

SoakAction Menu(SoakRandom& random, HWND window) {
    // Drawn before the kind is known, so opening the menu uses up the same number of draws as the
    // other two cases.
    const int item = random.Pick(kCommands);
    switch (random.Below(3)) {
    case 0: return {"open the menu", [=] { AutomationOpenMenu(window); }};
    case 1:
        return {"highlight menu item " + std::to_string(item),
                [=] { AutomationHighlightMenuItem(window, UINT(item)); }};
    default:
        return {"choose menu item " + std::to_string(item), [=] {
                    // The menu has to be open before an item can be chosen from it, so this action
                    // does both and doesn't depend on an earlier one.
                    AutomationOpenMenu(window);
                    AutomationChooseMenuItem(window, UINT(item));
                }};
    }
}

SoakAction Mouse(SoakRandom& random, HWND window) {
    // The point fits the client area as it is now, not as it may be when the action runs. Half the
    // draws become moves, a third left clicks and a sixth right clicks.
    const POINT point = RandomPoint(random, window);
    switch (random.Below(6)) {
    case 0:
    case 1:
    case 2:
        return {"mouse move " + At(point), [=] { AutomationMouseMove(window, point.x, point.y); }};
    case 3:
    case 4:
        return {"left click " + At(point),
                [=] { AutomationMouseClick(window, point.x, point.y, false); }};
    default:
        return {"right click " + At(point),
                [=] { AutomationMouseClick(window, point.x, point.y, true); }};
    }
}

SoakAction Frame(SoakRandom& random, HWND window) {
    // Of ten draws three resize, two move, three expose, one minimises and one restores. The
    // present state isn't asked for, so a restore can meet a window that was never minimised, and
    // other actions can meet a minimised one.
    switch (random.Below(10)) {
    case 0:
    case 1:
    case 2: {
        const SIZE size = RandomClientSize(random);
        return {"resize " + std::to_string(size.cx) + "x" + std::to_string(size.cy),
                [=] { AutomationResizeClient(window, size.cx, size.cy); }};
    }
    case 3:
    case 4: {
        // Partly off the screen now and then: Save As, Print and Copy then refuse.
        const POINT at = random.OneIn(4)
                             ? POINT{random.Between(-900, 1250), random.Between(-700, 1000)}
                             : POINT{random.Between(0, 200), random.Between(0, 150)};
        return {"move to " + At(at), [=] { AutomationMoveWindow(window, at.x, at.y); }};
    }
    case 5:
    case 6:
    case 7: return {"expose", [=] { AutomationExpose(window); }};
    case 8: return {"minimise", [=] { AutomationMinimize(window); }};
    default: return {"restore", [=] { AutomationRestore(window); }};
    }
}

} // namespace

SoakAction RandomAction(SoakRandom& random, HWND window) {
    // The limits are cumulative: 20 in 100 are commands, 8 menu actions, 47 mouse actions and 25
    // frame changes. A draw of 27 is still a menu action, 28 already a mouse action.
    const int kind = random.Below(100);
    if (kind < 20) return Command(random, window);
    if (kind < 28) return Menu(random, window);
    if (kind < 75) return Mouse(random, window);
    return Frame(random, window);
}

std::string AnswerCommonDialogs(SoakRandom& random, const std::string& folder) {
    std::string answers;
    switch (random.Below(10)) {
    case 0:
    case 1:
    case 2:
    case 3: {
        // Only three names are used, so a long run soon saves over files it wrote earlier.
        const std::string path = folder + "/graph-" + std::to_string(random.Below(3)) + ".bmp";
        AutomationAnswerSaveDialog(path);
        answers = "save as " + path;
        break;
    }
    case 4:
        AutomationAnswerSaveDialog(folder + "/no-extension");
        answers = "save without extension";
        break;
    case 5:
        AutomationAnswerSaveDialog(folder + "/missing-folder/graph.bmp");
        answers = "save into a missing folder";
        break;
    case 6:
    case 7:
        AutomationCancelSaveDialog();
        answers = "cancel saving";
        break;
    default: {
        // Half the failures use one fixed code, the others a random one. The range starts at 1
        // because the common dialogs report a plain cancel as code 0.
        const DWORD code = random.OneIn(2) ? 0x3002 : DWORD(random.Between(1, 0xFFFF));
        AutomationFailSaveDialog(code);
        answers = "save fails with " + std::to_string(code);
        break;
    }
    }
    // The print answer is drawn independently of the save answer, and both are set on every call,
    // whichever dialog the next action opens.
    if (random.OneIn(3)) {
        const double width = random.Between(40, 300);
        const double height = random.Between(40, 420);
        const int dpi = random.Between(50, 300);
        AutomationAnswerPrintDialog(folder + "/print.pdf", width, height, dpi);
        // Width and height were drawn as whole numbers, so the conversion to int loses nothing in
        // the text.
        answers += ", print on " + std::to_string(int(width)) + "x" + std::to_string(int(height)) +
                   " mm at " + std::to_string(dpi) + " dpi";
    } else {
        AutomationCancelPrintDialog();
        answers += ", cancel printing";
    }
    return answers;
}
