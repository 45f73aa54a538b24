// Menus from the resource table: the menu object, its Qt menu bar, item states, and the
// messages a person's use of the menu sends.
#include "platform/menu_internal.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/resource_lookup.h"
#include "platform/top_level_widget.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// Builds menu objects from templates, shows them as Qt menu bars and keeps their item states.
// LoadMenuFromTable fills a MenuObject that needs no window; AttachMenu later creates the Qt
// widgets and keeps guarded pointers to them beside the stored states. EnableMenuItem changes the
// stored state and the Qt action together, while GetMenuState reads the stored state alone, so
// both work before a menu is attached. Opening or hovering sends messages to the window at once;
// choosing an item posts WM_COMMAND.
constexpr WORD kPopupFlag = 0x0010;     // MF_POPUP
constexpr WORD kHighlightFlag = 0x0080; // MF_HILITE
constexpr UINT kNotFound = 0xFFFFFFFFu;

// A handle is the object's address. Each object has its own heap block, so handles stay good when
// the vector grows, and nothing removes an entry.
std::vector<std::unique_ptr<MenuObject>>& AllMenus() {
    static std::vector<std::unique_ptr<MenuObject>> menus;
    return menus;
}

// Drops selector bits such as MF_BYPOSITION, so what is stored can be returned later as the
// previous state.
UINT EnabledFlags(UINT flags) {
    return flags & (MF_GRAYED | MF_DISABLED);
}

// Either flag disables the action, as Qt has one enabled switch. With a null action, before
// attaching or after the widgets are gone, only the stored state counts.
void ApplyState(QAction* action, UINT state) {
    if (action) action->setEnabled(EnabledFlags(state) == 0);
}

} // namespace

// Compares addresses without reading through the handle, so a stale or null one just gives null.
MenuObject* LiveMenu(HMENU menu) {
    for (const auto& m : AllMenus())
        if (m.get() == menu) return menu;
    return nullptr;
}

// The first match wins where an id occurs twice. The pointer leads into the popup's item vector,
// so it must not outlive a change to that vector.
MenuItemState* FindMenuItem(HMENU menu, UINT id) {
    MenuObject* m = LiveMenu(menu);
    if (!m) return nullptr;
    for (MenuPopupState& popup : m->popups)
        for (MenuItemState& item : popup.items)
            if (!item.separator && item.id == id) return &item;
    return nullptr;
}

HMENU LoadMenuFromTable(const char* name) {
    const MenuTemplate* menuTemplate = FindMenuTemplate(name);
    if (!menuTemplate) return nullptr;
    auto menu = std::make_unique<MenuObject>();
    for (const MenuPopupTemplate& popupTemplate : menuTemplate->popups) {
        MenuPopupState popup;
        popup.text = popupTemplate.text ? popupTemplate.text : "";
        popup.rightAligned = popupTemplate.rightAligned;
        for (const MenuItemTemplate& itemTemplate : popupTemplate.items) {
            MenuItemState item;
            item.separator = itemTemplate.text == nullptr;
            item.text = itemTemplate.text ? itemTemplate.text : "";
            item.id = itemTemplate.id;
            popup.items.push_back(item);
        }
        menu->popups.push_back(std::move(popup));
    }
    HMENU handle = menu.get();
    AllMenus().push_back(std::move(menu));
    return handle;
}

void AttachMenu(HWND window, HMENU menu) {
    WindowObject* w = LiveWindow(window);
    MenuObject* m = LiveMenu(menu);
    // A second call does nothing while the bar lives. The guarded pointer turns null when the
    // frame deletes its bar, and the menu can then be attached anew.
    if (!w || !m || !w->frame || m->bar) return;
    w->menu = menu;
    m->window = window;
    auto* bar = new QMenuBar(w->frame);
    bar->setNativeMenuBar(false);
    m->bar = bar;
    for (std::size_t index = 0; index < m->popups.size(); ++index) {
        MenuPopupState& popup = m->popups[index];
        QMenuBar* target = bar;
        if (popup.rightAligned) {
            // Qt has no right-aligned menu of its own: a second bar in the top-right corner.
            if (!m->cornerBar) {
                m->cornerBar = new QMenuBar(bar);
                m->cornerBar->setNativeMenuBar(false);
                bar->setCornerWidget(m->cornerBar, Qt::TopRightCorner);
            }
            target = m->cornerBar;
        }
        auto* qtMenu = new QMenu(FromAnsi(popup.text), target);
        popup.menu = qtMenu;
        popup.titleAction = target->addMenu(qtMenu);
        ApplyState(popup.titleAction, popup.state);
        // Counts across both bars, so the reported position is the index MF_BYPOSITION takes: with
        // two ordinary popups and then a right-aligned one, the last has position 2.
        const WORD position = static_cast<WORD>(index);
        QObject::connect(qtMenu, &QMenu::aboutToShow, qtMenu, [window, menu, position] {
            if (!LiveWindow(window)) return;
            SendMessage(window, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
            // The WM_INITMENU handler may have destroyed the window.
            if (LiveWindow(window))
                SendMessage(window, WM_MENUSELECT, MAKELONG(position, kPopupFlag | kHighlightFlag),
                            static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(menu)));
        });
        QObject::connect(qtMenu, &QMenu::hovered, qtMenu, [window, menu](QAction* action) {
            if (!LiveWindow(window) || !action || action->isSeparator()) return;
            const WORD id = static_cast<WORD>(action->data().toUInt());
            SendMessage(window, WM_MENUSELECT, MAKELONG(id, kHighlightFlag),
                        static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(menu)));
        });
        for (MenuItemState& item : popup.items) {
            if (item.separator) {
                item.action = qtMenu->addSeparator();
                continue;
            }
            QAction* action = qtMenu->addAction(FromAnsi(item.text));
            action->setData(item.id);
            item.action = action;
            ApplyState(action, item.state);
            const UINT id = item.id;
            // The choice arrives once the menu has closed, as a posted command.
            QObject::connect(action, &QAction::triggered, action, [window, id] {
                if (LiveWindow(window)) PostMessage(window, WM_COMMAND, id, 0);
            });
        }
    }
    w->frame->setMenuBar(bar);
    bar->show();
}

HMENU LoadMenu(HINSTANCE, const char* name) {
    return LoadMenuFromTable(name);
}

HMENU GetMenu(HWND window) {
    WindowObject* w = LiveWindow(window);
    return w && w->kind == WindowKind::TopLevel ? w->menu : nullptr;
}

// Returns the previous flags, or kNotFound. With MF_BYPOSITION item is the index of a popup title;
// otherwise it is an id looked up among the items only, so a popup has to be addressed by
// position.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuObject* m = LiveMenu(menu);
    if (!m) return kNotFound;
    const UINT wanted = EnabledFlags(flags);
    if (flags & MF_BYPOSITION) {
        if (item >= m->popups.size()) return kNotFound;
        MenuPopupState& popup = m->popups[item];
        const UINT previous = EnabledFlags(popup.state);
        popup.state = wanted;
        ApplyState(popup.titleAction, wanted);
        return previous;
    }
    MenuItemState* found = FindMenuItem(menu, item);
    if (!found) return kNotFound;
    const UINT previous = EnabledFlags(found->state);
    found->state = wanted;
    ApplyState(found->action, wanted);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuObject* m = LiveMenu(menu);
    if (!m) return kNotFound;
    if (flags & MF_BYPOSITION) {
        if (item >= m->popups.size()) return kNotFound;
        const MenuPopupState& popup = m->popups[item];
        // The item count, separators included, goes above the low byte: five items in an enabled
        // popup give 0x500 | 0x10 = 0x510.
        return (static_cast<UINT>(popup.items.size()) << 8) | kPopupFlag |
               EnabledFlags(popup.state);
    }
    const MenuItemState* found = FindMenuItem(menu, item);
    return found ? EnabledFlags(found->state) : kNotFound;
}
