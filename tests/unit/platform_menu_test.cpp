// Menus of the platform layer: the class menu from the resource table, its messages and
// item greying.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <array>
#include <vector>

#include "platform/automation.h"
#include "platform/entry.h"
#include "platform/platform.h"

namespace {

// Builds a small menu from constant templates, attaches it to a window through the window class,
// and checks that the platform calls and the Qt widgets behind them agree. The window procedure
// writes the menu messages it gets into a shared probe, and the tests read them back.
// MakeMenuWindow starts the layer, installs the resource table, shows the window and clears the
// probe last, so a test sets its probe options after that call. Popups are driven either directly
// through Qt or through the automation calls.
constexpr UINT kOpen = 101;
constexpr UINT kExit = 102;
constexpr UINT kAbout = 103;

// The entry with null text and id 0 becomes the separator, so the File popup has three actions
// with Exit at index 2.
constexpr std::array kFileItems = {MenuItemTemplate{"&Open...", kOpen},
                                   MenuItemTemplate{nullptr, 0}, MenuItemTemplate{"E&xit", kExit}};
constexpr std::array kHelpItems = {MenuItemTemplate{"&About...", kAbout}};
constexpr std::array kPopups = {MenuPopupTemplate{"&File", false, kFileItems},
                                MenuPopupTemplate{"&Help", true, kHelpItems}};
// The name is in upper case here, while the window class asks for TestMenu.
constexpr std::array kMenus = {MenuTemplate{"TESTMENU", kPopups}};
const ResourceTable kTable{kMenus, {}, {}, {}};

// popupVisibleAtInit starts as true, the failing value. It turns false only if WM_INITMENU
// arrived, the popup was found and it was still hidden.
struct MenuProbe {
    std::vector<UINT> messages;
    std::vector<WPARAM> commands;
    bool popupVisibleAtInit = true;
    bool greyExitOnInit = false;
};
MenuProbe probe;

// Goes to the Qt widgets directly, so that tests can compare them with what the platform calls
// report. It finds the window by its title and needs it to be visible; otherwise the result is
// null.
QMenu* FilePopup() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || widget->windowTitle() != QStringLiteral("Menus")) continue;
        if (auto* bar = widget->findChild<QMenuBar*>()) return bar->actions().value(0)->menu();
    }
    return nullptr;
}

LRESULT MenuWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITMENU:
        probe.messages.push_back(message);
        // WM_INITMENU carries the menu handle in wParam, and it must be the same handle that
        // GetMenu returns.
        EXPECT_EQ(reinterpret_cast<HMENU>(wParam), GetMenu(window));
        if (QMenu* popup = FilePopup()) probe.popupVisibleAtInit = popup->isVisible();
        // Greys the item while the popup is about to open, which is the moment a program has to
        // bring its menu up to date.
        if (probe.greyExitOnInit) EnableMenuItem(GetMenu(window), kExit, MF_BYCOMMAND | MF_GRAYED);
        return 0;
    case WM_MENUSELECT: probe.messages.push_back(message); return 0;
    case WM_COMMAND:
        // The whole wParam is kept, so a comparison with a plain id also proves that the high word
        // is zero. A zero lParam marks a command that comes from no control.
        probe.commands.push_back(wParam);
        EXPECT_EQ(lParam, 0);
        return 0;
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

HWND MakeMenuWindow() {
    // Static because a Qt application object keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "platform-menu-test";
    static char* argv[] = {name, nullptr};
    EXPECT_NE(PlatformStart(argc, argv), nullptr);
    // Has to come before the class and the window, whose menu is looked up in this table by name.
    SetResourceTable(&kTable);
    // A class name can be registered only once, and each test in this file comes through here.
    static bool registered = false;
    if (!registered) {
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = MenuWindowProc;
        windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        windowClass.lpszMenuName = "TestMenu"; // names match without regard to case
        windowClass.lpszClassName = "MenuWindow";
        EXPECT_TRUE(RegisterClass(&windowClass));
        registered = true;
    }
    HWND window = CreateWindow("MenuWindow", "Menus", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    AutomationProcessEvents();
    // Cleared after the events have run, so messages from creating and showing the window don't
    // count in the tests.
    probe = MenuProbe{};
    return window;
}

} // namespace

TEST(PlatformMenu, ClassMenuComesFromTheResourceTable) {
    HWND window = MakeMenuWindow();
    ASSERT_NE(GetMenu(window), nullptr);
    EXPECT_EQ(AutomationMenuBarTitles(window), (std::vector<std::string>{"&File", "&Help"}));
    // An unknown name gives null and not an empty menu.
    EXPECT_EQ(LoadMenu(nullptr, "NOMENU"), nullptr);
    DestroyWindow(window);
}

TEST(PlatformMenu, OpeningAPopupSendsInitMenuBeforeItShows) {
    HWND window = MakeMenuWindow();
    // Set after MakeMenuWindow, which resets the probe.
    probe.greyExitOnInit = true;
    QMenu* popup = FilePopup();
    ASSERT_NE(popup, nullptr);
    // Opens without waiting for a choice, unlike QMenu::exec, so the test can go on to inspect the
    // open popup.
    popup->popup(QPoint(0, 0));
    AutomationProcessEvents();
    ASSERT_FALSE(probe.messages.empty());
    EXPECT_EQ(probe.messages.front(), static_cast<UINT>(WM_INITMENU));
    EXPECT_FALSE(probe.popupVisibleAtInit);
    EXPECT_TRUE(popup->isVisible());
    // What the procedure greyed on WM_INITMENU is greyed in the popup now showing.
    const QList<QAction*> actions = popup->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isEnabled());
    popup->hide();
    DestroyWindow(window);
}

TEST(PlatformMenu, EnableMenuItemGreysAndReturnsThePreviousState) {
    HWND window = MakeMenuWindow();
    HMENU menu = GetMenu(window);
    // The result is the state before the call: enabled at first, then greyed on the second call,
    // although that one changes nothing.
    EXPECT_EQ(EnableMenuItem(menu, kOpen, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, kOpen, MF_BYCOMMAND | MF_GRAYED), MF_GRAYED);
    EXPECT_EQ(GetMenuState(menu, kOpen, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_FALSE(AutomationMenuItemEnabled(window, kOpen));
    AutomationChooseMenuItem(window, kOpen);
    EXPECT_TRUE(probe.commands.empty()) << "a greyed item cannot be chosen";
    EXPECT_EQ(EnableMenuItem(menu, kOpen, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_TRUE(AutomationMenuItemEnabled(window, kOpen));
    // No item has id 999, and the all-ones value tells this apart from both real states.
    EXPECT_EQ(EnableMenuItem(menu, 999, MF_BYCOMMAND | MF_GRAYED), 0xFFFFFFFFu);
    DestroyWindow(window);
}

TEST(PlatformMenu, HighlightingAndChoosingSendTheirMessages) {
    HWND window = MakeMenuWindow();
    AutomationOpenMenu(window);
    ASSERT_FALSE(probe.messages.empty());
    EXPECT_EQ(probe.messages.front(), static_cast<UINT>(WM_INITMENU));
    // Drops what opening the menu sent, so the next check can demand exactly one WM_MENUSELECT.
    probe.messages.clear();
    AutomationHighlightMenuItem(window, kAbout);
    EXPECT_EQ(probe.messages, std::vector<UINT>{WM_MENUSELECT});
    AutomationChooseMenuItem(window, kAbout);
    ASSERT_EQ(probe.commands.size(), 1u);
    EXPECT_EQ(probe.commands[0], kAbout);
    DestroyWindow(window);
}
