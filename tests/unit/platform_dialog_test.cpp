// Dialogs and message boxes of the platform layer, from a small table of test templates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/entry.h"
#include "platform/platform.h"

namespace {

// Ids tell the controls apart in the procedure and the scripts. kOther must differ from IDOK (1)
// and IDCANCEL (2), because the procedure ends the dialog with the id as its result, and the two
// radio ids bound the range given to CheckRadioButton.
constexpr int kNarrowField = 101;
constexpr int kWideField = 102;
constexpr int kOther = 3;
constexpr int kFirstRadio = 201;
constexpr int kSecondRadio = 202;
constexpr int kCombo = 301;
constexpr int kScroll = 401;

// Several tests lean on details of this list. The narrow field is the first control with
// WS_TABSTOP, so it gets the initial focus. The two edit fields have the same size and differ only
// in ES_AUTOHSCROLL. The radio buttons are not the automatic kind, and no control has the id
// IDCANCEL, so Escape has to work without one.
constexpr std::array kFieldControls = {
    DialogControlTemplate{ControlKind::Static, -1, "Value", 10, 10, 40, 10, SS_LEFT},
    DialogControlTemplate{ControlKind::Edit, kNarrowField, "", 60, 8, 30, 14,
                          WS_BORDER | WS_TABSTOP},
    DialogControlTemplate{ControlKind::Edit, kWideField, "", 60, 26, 30, 14,
                          WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    DialogControlTemplate{ControlKind::Button, -1, "Choice", 5, 44, 110, 30, BS_GROUPBOX},
    DialogControlTemplate{ControlKind::Button, kFirstRadio, "One", 10, 56, 40, 12,
                          BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
    DialogControlTemplate{ControlKind::Button, kSecondRadio, "Two", 60, 56, 40, 12, BS_RADIOBUTTON},
    DialogControlTemplate{ControlKind::ComboBox, kCombo, "", 10, 80, 80, 60,
                          CBS_DROPDOWN | CBS_SORT | WS_TABSTOP},
    DialogControlTemplate{ControlKind::ScrollBar, kScroll, "", 10, 100, 80, 10, SBS_HORZ},
    DialogControlTemplate{ControlKind::Static, -1, "", 10, 114, 16, 1, SS_BLACKFRAME},
    DialogControlTemplate{ControlKind::Button, IDOK, "OK", 130, 10, 40, 14,
                          BS_DEFPUSHBUTTON | WS_TABSTOP},
    DialogControlTemplate{ControlKind::Button, kOther, "Other", 130, 30, 40, 14,
                          BS_PUSHBUTTON | WS_TABSTOP},
};

constexpr std::array kDialogs = {
    DialogTemplate{"FIELDS_DLG", "Fields", 10, 10, 180, 125,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "Helv", 8, kFieldControls},
};

// Only the dialog part is filled. The layer is handed the address of this table, so it lives at
// namespace scope and stays valid from one test to the next.
const ResourceTable kTable{{}, kDialogs, {}, {}};

// Each test calls this first, so it runs many times in one process. The argument storage is static
// because a QApplication needs its argc and argv to stay valid for as long as it lives. The return
// type must be void for ASSERT_NE to compile.
void StartLayer() {
    static int argc = 1;
    static char name[] = "platform-dialog-test";
    static char* argv[] = {name, nullptr};
    ASSERT_NE(PlatformStart(argc, argv), nullptr);
    SetResourceTable(&kTable);
}

// What the procedure heard, and what it does.
struct Heard {
    // For WM_COMMAND, id and code are the low and high words of wParam: the control and its
    // notification. For WM_HSCROLL the same fields hold the scroll code and the thumb position, so
    // a drag to 77 is kept as id SB_THUMBTRACK, code 77. Initialisation and WM_CLOSE leave both at
    // 0.
    UINT message;
    WORD id;
    WORD code;
};
// Filled by the procedure and read by the scripts, which clear it just before an action so that
// whatever they find afterwards came from that action.
std::vector<Heard> heard;
// A negative value switches this off, which leaves 0 usable as a result.
int endInInit = -1;       // EndDialog with this result during WM_INITDIALOG
bool endOnCommand = true; // OK, Other and Cancel end the dialog with their id
bool checkRadios = false; // the procedure checks the radio button clicked

// TRUE tells the dialog manager that the message was dealt with; FALSE leaves it to the default
// handling. Messages are recorded before the procedure acts on them, since EndDialog can send
// further notifications back into this same function, and those then follow their cause in the
// list.
BOOL TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        heard.push_back({message, 0, 0});
        if (endInInit >= 0) EndDialog(dialog, endInInit);
        return TRUE;
    case WM_COMMAND: {
        const WORD id = LOWORD(wParam);
        heard.push_back({message, id, HIWORD(wParam)});
        // The sender passes the control's handle in lParam. For Escape there is no control with
        // the id IDCANCEL, so GetDlgItem gives null and lParam has to be null as well.
        EXPECT_EQ(reinterpret_cast<HWND>(lParam), GetDlgItem(dialog, id));
        if (checkRadios && (id == kFirstRadio || id == kSecondRadio))
            CheckRadioButton(dialog, kFirstRadio, kSecondRadio, id);
        // The id doubles as the dialog's result: OK gives 1, Cancel 2 and Other 3. The Enter and
        // Escape tests get their results from here, not from their scripts.
        if (endOnCommand && (id == IDOK || id == IDCANCEL || id == kOther)) EndDialog(dialog, id);
        return TRUE;
    }
    // The scroll message is recorded but the position is not set, so a bar that moved would have
    // moved by itself.
    case WM_HSCROLL: heard.push_back({message, LOWORD(wParam), HIWORD(wParam)}); return TRUE;
    // Answering TRUE without EndDialog keeps the dialog open after its close box was pressed.
    case WM_CLOSE: heard.push_back({message, 0, 0}); return TRUE;
    default: return FALSE;
    }
}

// One match since the list was last cleared is enough; neither the order nor the number of
// notifications is looked at.
bool HeardCommand(int id, WORD code) {
    for (const Heard& h : heard)
        if (h.message == WM_COMMAND && h.id == id && h.code == code) return true;
    return false;
}

// The globals outlive a test. The radio button test, for example, leaves checkRadios set, which
// would change how the procedure answers clicks in a later test.
void Reset() {
    heard.clear();
    endInInit = -1;
    endOnCommand = true;
    checkRadios = false;
}

// The script has to be queued first, because DialogBox is modal and returns only once the dialog
// has ended. For the same reason the script must bring about that end, by calling EndDialog or by
// causing a command for which the procedure does.
int RunFieldsDialog(DialogScript script) {
    AutomationQueueDialogScript(std::move(script));
    return DialogBox(nullptr, "FIELDS_DLG", nullptr, TestDialogProc);
}

} // namespace

// No script is queued here: no dialog opens to run it, and it would be left over for the next
// dialog.
TEST(PlatformDialog, UnknownTemplateReturnsMinusOne) {
    StartLayer();
    EXPECT_EQ(DialogBox(nullptr, "NO_SUCH_DLG", nullptr, TestDialogProc), -1);
}

// One queued script serves two runs. In the first, the procedure ends the dialog with 7 and the
// script stays pending; in the second, endInInit is off, so the script runs and ends it with 5.
// The different results show who ended the dialog.
TEST(PlatformDialog, EndDialogDuringInitialisationReturnsWithoutShowing) {
    StartLayer();
    Reset();
    endInInit = 7;
    bool ran = false;
    AutomationQueueDialogScript([&ran](HWND dialog) {
        ran = true;
        EndDialog(dialog, 5);
    });
    EXPECT_EQ(DialogBox(nullptr, "FIELDS_DLG", nullptr, TestDialogProc), 7);
    EXPECT_FALSE(ran);
    EXPECT_EQ(AutomationPendingDialogScripts(), 1) << "a dialog never shown runs no script";
    endInInit = -1;
    EXPECT_EQ(DialogBox(nullptr, "FIELDS_DLG", nullptr, TestDialogProc), 5);
    EXPECT_TRUE(ran);
}

TEST(PlatformDialog, SetDlgItemTextSendsTheChangeAtOnce) {
    StartLayer();
    Reset();
    const int result = RunFieldsDialog([](HWND dialog) {
        EXPECT_TRUE(AutomationDialogVisible(dialog));
        EXPECT_EQ(AutomationDialogCaption(dialog), "Fields");
        // Drops what was heard during initialisation, so the EN_CHANGE found below must come from
        // SetDlgItemText itself. No events are processed in between, which shows that it is sent
        // and not posted.
        heard.clear();
        SetDlgItemText(dialog, kNarrowField, "42");
        EXPECT_TRUE(HeardCommand(kNarrowField, EN_CHANGE));
        char text[16];
        // The returned length leaves out the terminating null, so "42" gives 2.
        EXPECT_EQ(GetDlgItemText(dialog, kNarrowField, text, sizeof text), 2u);
        EXPECT_STREQ(text, "42");
        BOOL ok = FALSE;
        EXPECT_EQ(GetDlgItemInt(dialog, kNarrowField, &ok, TRUE), 42u);
        EXPECT_TRUE(ok);
        // The value travels as unsigned, here 4294967284 for a 32-bit UINT. TRUE as the last
        // argument makes both calls treat it as signed, so it comes back as -12.
        SetDlgItemInt(dialog, kWideField, static_cast<UINT>(-12), TRUE);
        EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, kWideField, &ok, TRUE)), -12);
        EndDialog(dialog, 9);
    });
    EXPECT_EQ(result, 9);
}

TEST(PlatformDialog, EscapeSendsCommandTwoWithoutSuchAControl) {
    StartLayer();
    Reset();
    const int result = RunFieldsDialog([](HWND dialog) {
        ASSERT_EQ(GetDlgItem(dialog, IDCANCEL), nullptr);
        AutomationPressEscape(dialog);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(HeardCommand(IDCANCEL, BN_CLICKED));
}

// The procedure swallows WM_CLOSE, so the dialog is still visible until the script ends it.
// EndDialog then hides it at once, while the script is still running and before DialogBox has
// returned.
TEST(PlatformDialog, CloseBoxAsksAndTheDialogStays) {
    StartLayer();
    Reset();
    const int result = RunFieldsDialog([](HWND dialog) {
        AutomationPressCloseBox(dialog);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().message, WM_CLOSE);
        EXPECT_TRUE(AutomationDialogVisible(dialog));
        EndDialog(dialog, 4);
        EXPECT_FALSE(AutomationDialogVisible(dialog));
    });
    EXPECT_EQ(result, 4);
}

TEST(PlatformDialog, PlainRadioButtonDoesNotCheckItself) {
    StartLayer();
    Reset();
    RunFieldsDialog([](HWND dialog) {
        AutomationClickControl(dialog, kFirstRadio);
        EXPECT_TRUE(HeardCommand(kFirstRadio, BN_CLICKED));
        EXPECT_FALSE(AutomationControlChecked(dialog, kFirstRadio));
        // With the flag off, the first click only notified. From here the procedure answers a
        // click with CheckRadioButton, and that call is what sets the second button.
        checkRadios = true;
        AutomationClickControl(dialog, kSecondRadio);
        EXPECT_TRUE(AutomationControlChecked(dialog, kSecondRadio));
        // Checking one button of the range 201 to 202 must also clear the other.
        CheckRadioButton(dialog, kFirstRadio, kSecondRadio, kFirstRadio);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kFirstRadio), 1u);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kSecondRadio), 0u);
        EndDialog(dialog, 0);
    });
}

TEST(PlatformDialog, EnterSendsTheDefaultButtonAndFocusNotifies) {
    StartLayer();
    Reset();
    const int result = RunFieldsDialog([](HWND dialog) {
        // The first tab stop got the focus after the initialisation.
        EXPECT_EQ(AutomationFocusedControl(dialog), GetDlgItem(dialog, kNarrowField));
        EXPECT_TRUE(HeardCommand(kNarrowField, EN_SETFOCUS));
        heard.clear();
        // Enter stands for the default button: the procedure hears IDOK and ends the dialog from
        // within this call, so the script needs no EndDialog of its own.
        AutomationPressEnter(dialog);
        // Ending with the focus in a field: the field hears that it lost it.
        EXPECT_TRUE(HeardCommand(kNarrowField, EN_KILLFOCUS));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(HeardCommand(IDOK, BN_CLICKED));
}

TEST(PlatformDialog, FieldWithoutScrollingRefusesWhatWouldNotFit) {
    StartLayer();
    Reset();
    RunFieldsDialog([](HWND dialog) {
        // Forty wide letters are far more than 30 dialog units can show. How many fit depends on
        // the font, so the test only asks for some but not all of them.
        const std::string typed(40, 'W');
        heard.clear();
        AutomationTypeText(dialog, kNarrowField, typed);
        const std::string narrow = AutomationControlText(dialog, kNarrowField);
        EXPECT_GT(narrow.size(), 0u);
        EXPECT_LT(narrow.size(), typed.size());
        EXPECT_TRUE(HeardCommand(kNarrowField, EN_CHANGE));
        AutomationTypeText(dialog, kWideField, typed);
        EXPECT_EQ(AutomationControlText(dialog, kWideField), typed);
        // Selecting everything first frees the room, so the new character is accepted although the
        // field was full.
        AutomationSelectAllAndType(dialog, kNarrowField, "7");
        EXPECT_EQ(AutomationControlText(dialog, kNarrowField), "7");
        AutomationPressBackspace(dialog, kNarrowField, 1);
        EXPECT_EQ(AutomationControlText(dialog, kNarrowField), "");
        EndDialog(dialog, 0);
    });
}

TEST(PlatformDialog, ComboBoxKeepsASortedListAndItsEditText) {
    StartLayer();
    Reset();
    RunFieldsDialog([](HWND dialog) {
        for (const char* name : {"Delta", "alpha", "Charlie"})
            SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0,
                               static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(name)));
        EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETCOUNT, 0, 0), 3);
        // Case is ignored in the order; a plain byte comparison would put "alpha" last, behind
        // both capitals.
        EXPECT_EQ(AutomationComboItems(dialog, kCombo),
                  (std::vector<std::string>{"alpha", "Charlie", "Delta"}));
        EXPECT_EQ(AutomationControlText(dialog, kCombo), "")
            << "adding strings leaves the edit text";
        EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0), CB_ERR);
        char item[32];
        SendDlgItemMessage(dialog, kCombo, CB_GETLBTEXT, 1,
                           static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(item)));
        EXPECT_STREQ(item, "Charlie");
        // A start index of -1 searches from the top of the list. The text is matched as a prefix
        // without regard to case, so "del" finds "Delta" at index 2.
        EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                     static_cast<LPARAM>(reinterpret_cast<std::intptr_t>("del"))),
                  2);
        heard.clear();
        // Text set by the program raises no CBN_EDITCHANGE, whereas the typed character below
        // does. The plain edit field differs: there SetDlgItemText does send EN_CHANGE.
        SetDlgItemText(dialog, kCombo, "Delta");
        EXPECT_EQ(AutomationControlText(dialog, kCombo), "Delta");
        EXPECT_FALSE(HeardCommand(kCombo, CBN_EDITCHANGE));
        AutomationTypeText(dialog, kCombo, "x");
        EXPECT_TRUE(HeardCommand(kCombo, CBN_EDITCHANGE));
        AutomationSelectComboItem(dialog, kCombo, "alpha");
        EXPECT_TRUE(HeardCommand(kCombo, CBN_SELCHANGE));
        EXPECT_EQ(AutomationControlText(dialog, kCombo), "alpha");
        EndDialog(dialog, 0);
    });
}

// Thousands of names, many alike but for case: each goes after every name that equals it
// or sorts before it without regard to case, the box says where it went, and the edit
// text, the selection and the procedure's notifications stay as they were.
TEST(PlatformDialog, ComboBoxSortsManyNamesInPlace) {
    StartLayer();
    Reset();
    RunFieldsDialog([](HWND dialog) {
        SetDlgItemText(dialog, kCombo, "typed");
        heard.clear();
        const auto folded = [](std::string text) {
            // The cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF.
            for (char& c : text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return text;
        };
        std::vector<std::string> expected;
        // The fixed seed and the plain remainder, in place of a library distribution, give the
        // same names on each run and with each standard library.
        std::mt19937 numbers(7);
        // Folded to lower case, only four different characters remain, so names of one to four
        // characters make at most 4 + 16 + 64 + 256 = 340 distinct keys. Most of the 3000 names
        // therefore equal an earlier one but for case.
        const std::string letters = "aAbB-1";
        for (int n = 0; n < 3000; ++n) {
            std::string name;
            for (int length = 1 + static_cast<int>(numbers() % 4); length > 0; --length)
                name += letters[numbers() % letters.size()];
            // upper_bound gives the place behind all equal names: with "a" and "A" already listed,
            // another "a" goes to index 2.
            const auto place = std::upper_bound(
                expected.begin(), expected.end(), name,
                [&](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
            // Taken before the insertion, which invalidates the iterator.
            const auto index = place - expected.begin();
            expected.insert(place, name);
            ASSERT_EQ(SendDlgItemMessage(
                          dialog, kCombo, CB_ADDSTRING, 0,
                          static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(name.c_str()))),
                      index)
                << name;
        }
        EXPECT_EQ(AutomationComboItems(dialog, kCombo), expected);
        EXPECT_EQ(AutomationControlText(dialog, kCombo), "typed");
        EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETCURSEL, 0, 0), CB_ERR);
        EXPECT_TRUE(heard.empty());
        // After the reset the next string must land at index 0, so nothing of the old order may
        // linger.
        SendDlgItemMessage(dialog, kCombo, CB_RESETCONTENT, 0, 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_GETCOUNT, 0, 0), 0);
        EXPECT_EQ(SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0,
                                     static_cast<LPARAM>(reinterpret_cast<std::intptr_t>("b"))),
                  0);
        EndDialog(dialog, 0);
    });
}

TEST(PlatformDialog, ScrollBarMovesOnlyWhenTheProcedureSetsIt) {
    StartLayer();
    Reset();
    RunFieldsDialog([](HWND dialog) {
        HWND bar = GetDlgItem(dialog, kScroll);
        SetScrollRange(bar, SB_CTL, 20, 100, TRUE);
        SetScrollPos(bar, SB_CTL, 50, TRUE);
        heard.clear();
        AutomationScroll(dialog, kScroll, SB_LINERIGHT);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front().message, static_cast<UINT>(WM_HSCROLL));
        EXPECT_EQ(heard.front().id, SB_LINERIGHT);
        EXPECT_EQ(AutomationScrollPosition(dialog, kScroll), 50);
        // The fourth argument is the thumb position, which reaches the procedure in the high word
        // of wParam.
        AutomationScroll(dialog, kScroll, SB_THUMBTRACK, 77);
        EXPECT_EQ(heard.back().id, SB_THUMBTRACK);
        EXPECT_EQ(heard.back().code, 77);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
        // SetScrollPos returns the position it replaces, 50, and limits the new one to the range
        // of 20 to 100, so 130 becomes 100.
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, 130, TRUE), 50);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
        EndDialog(dialog, 0);
    });
}

// --- Nested loops -----------------------------------------------------------------------

namespace {

int mainPaints = 0;

LRESULT PaintCountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message is counted and still passed on, because DefWindowProc validates the window; an
    // area left invalid would be asked to paint again.
    if (message == WM_PAINT) ++mainPaints;
    return DefWindowProc(window, message, wParam, lParam);
}

} // namespace

TEST(PlatformDialog, MessageBoxInsideADialogStillPaintsTheMainWindow) {
    StartLayer();
    Reset();
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = PaintCountingProc;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "NestedMain";
    ASSERT_TRUE(RegisterClass(&windowClass));
    HWND mainWindow = CreateWindow("NestedMain", "Main", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                   nullptr, nullptr, nullptr, nullptr);
    ShowWindow(mainWindow, SW_SHOWNORMAL);
    // Lets the first painting of the new window finish before the dialog opens.
    AutomationProcessEvents();

    // Stays at -1 if the second timer does not fire, which tells that case apart from a count of
    // 0.
    int paintsInBox = -1;
    int answer = 0;
    AutomationQueueDialogScript([&](HWND dialog) {
        // While the box waits: the main window is invalidated and must be painted in the
        // box's loop; then the box is answered as a person would.
        QTimer::singleShot(0, [&] {
            mainPaints = 0;
            InvalidateRect(mainWindow, nullptr, TRUE);
        });
        // The delay gives the box's loop time to deliver the paint. The count is read before the
        // click, since the click ends that loop.
        QTimer::singleShot(100, [&] {
            paintsInBox = mainPaints;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    box->button(QMessageBox::Ok)->click();
        });
        // Blocks in its own event loop, so both timers have to be set beforehand. They fire during
        // this call, while the locals they refer to are still alive.
        answer = MessageBox(dialog, "Wait", "Nested", MB_OK | MB_ICONEXCLAMATION);
        EndDialog(dialog, 0);
    });
    DialogBox(nullptr, "FIELDS_DLG", mainWindow, TestDialogProc);
    EXPECT_EQ(answer, IDOK);
    EXPECT_GE(paintsInBox, 1);
    DestroyWindow(mainWindow);
}
