// Modal dialogs from templates: building, the nested loop, ending, the keys the dialog
// handles and the layer's keyboard focus.
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <memory>

#include "platform/dialog_internal.h"
#include "platform/resource_lookup.h"
#include "platform/top_level_widget.h"
#include "platform/win_user.h"
#include "platform/window_frame.h"
#include "platform/window_internal.h"

namespace {

HWND focusWindow = nullptr; // what GetFocus answers

QFont DialogFont(const DialogTemplate& dialogTemplate) {
    // "Helv", "MS Sans Serif" and "System" all become the one sans font of the layer; the
    // size is taken at 96 pixels per inch, so that dialogs look the same everywhere.
    const int points = dialogTemplate.fontPointSize > 0 ? dialogTemplate.fontPointSize : 8;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize((points * 96 + 36) / 72);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int ToPixels(int units, int base, int divisor) {
    return (units * base + (units >= 0 ? divisor / 2 : -divisor / 2)) / divisor;
}

QWidget* OwnerWidget(HWND owner) {
    WindowObject* w = LiveWindow(owner);
    if (!w) return nullptr;
    if (w->kind == WindowKind::Child) w = TopLevelOf(owner);
    if (w && w->kind == WindowKind::Control) w = LiveWindow(w->parent);
    return w ? WidgetOfWindow(w) : nullptr;
}

QPoint OwnerClientOrigin(HWND owner) {
    WindowObject* w = LiveWindow(owner);
    if (!w) return {};
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    return {origin.x, origin.y};
}

HWND FirstTabStop(HWND dialog) {
    DialogState* state = DialogOf(dialog);
    if (!state) return nullptr;
    for (HWND control : state->controls) {
        WindowObject* c = LiveWindow(control);
        if (c && (c->style & WS_TABSTOP) && c->enabled) return control;
    }
    return nullptr;
}

bool IsPushButton(HWND control) {
    ControlState* state = ControlOf(control);
    if (!state || state->kind != ControlKind::Button) return false;
    const DWORD type = state->style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsRadioButton(HWND control) {
    ControlState* state = ControlOf(control);
    if (!state || state->kind != ControlKind::Button) return false;
    const DWORD type = state->style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

void NotifyFocus(HWND control, bool gained) {
    ControlState* state = ControlOf(control);
    if (!state) return;
    if (state->kind == ControlKind::Edit)
        NotifyDialog(control, gained ? EN_SETFOCUS : EN_KILLFOCUS);
    if (state->kind == ControlKind::ComboBox)
        NotifyDialog(control, gained ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// Arrow keys walk the radio buttons of a group (WS_GROUP starts one) and click the one
// they reach, as the original dialog manager does.
bool MoveInRadioGroup(HWND dialog, HWND control, bool forward) {
    DialogState* state = DialogOf(dialog);
    const auto& controls = state->controls;
    const auto at = std::find(controls.begin(), controls.end(), control);
    if (at == controls.end()) return false;
    std::size_t first = static_cast<std::size_t>(at - controls.begin());
    while (first > 0 && !(LiveWindow(controls[first])->style & WS_GROUP))
        --first;
    std::size_t last = first + 1;
    while (last < controls.size() && !(LiveWindow(controls[last])->style & WS_GROUP))
        ++last;
    std::vector<HWND> group;
    for (std::size_t i = first; i < last; ++i)
        if (IsRadioButton(controls[i]) && LiveWindow(controls[i])->enabled)
            group.push_back(controls[i]);
    const auto here = std::find(group.begin(), group.end(), control);
    if (group.size() < 2 || here == group.end()) return true;
    const std::size_t index = static_cast<std::size_t>(here - group.begin());
    const std::size_t next =
        forward ? (index + 1) % group.size() : (index + group.size() - 1) % group.size();
    MoveDialogFocus(dialog, group[next], false);
    NotifyDialog(group[next], BN_CLICKED);
    return true;
}

} // namespace

// --- The dialog widget ------------------------------------------------------------------

DialogWidget::DialogWidget(HWND dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      dialog_(dialog) {}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    if (dialog_ && HandleDialogKey(dialog_, nullptr, event->key())) {
        event->accept();
        return;
    }
    // Not QDialog's own handling: it would close on Escape and press its default button.
    QWidget::keyPressEvent(event);
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The close box only asks; the procedure ends the dialog if it wants to.
    event->ignore();
    if (dialog_ && DialogOf(dialog_)) SendToDialog(dialog_, WM_CLOSE, 0, 0);
}

// --- Look-ups ---------------------------------------------------------------------------

DialogState* DialogOf(HWND dialog) {
    WindowObject* w = LiveWindow(dialog);
    return w && w->kind == WindowKind::Dialog ? w->dialog : nullptr;
}

ControlState* ControlOf(HWND control) {
    WindowObject* w = LiveWindow(control);
    return w && w->kind == WindowKind::Control ? w->control : nullptr;
}

HWND DialogOfControl(HWND control) {
    WindowObject* w = LiveWindow(control);
    return w && w->kind == WindowKind::Control ? LiveWindow(w->parent) : nullptr;
}

HWND ControlOfWidget(HWND dialog, const QWidget* widget) {
    DialogState* state = DialogOf(dialog);
    if (!state) return nullptr;
    for (HWND control : state->controls) {
        ControlState* c = ControlOf(control);
        if (c && c->widget && (c->widget == widget || c->widget->isAncestorOf(widget)))
            return control;
    }
    return nullptr;
}

QWidget* WidgetOfWindow(HWND window) {
    WindowObject* w = LiveWindow(window);
    if (!w) return nullptr;
    switch (w->kind) {
    case WindowKind::TopLevel: return w->frame;
    case WindowKind::Child: return TopLevelOf(window) ? TopLevelOf(window)->frame : nullptr;
    case WindowKind::Dialog: return w->dialog ? w->dialog->widget : nullptr;
    case WindowKind::Control: return w->control ? w->control->widget : nullptr;
    }
    return nullptr;
}

// --- Messages to the dialog -------------------------------------------------------------

LRESULT SendToDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = DialogOf(dialog);
    if (!state || state->tearingDown || !state->procedure) return 0;
    // What the procedure does not handle gets the default handling, which is nothing here:
    // the close box in particular never ends a dialog by itself.
    return state->procedure(dialog, message, wParam, lParam);
}

void NotifyDialog(HWND control, WORD code) {
    WindowObject* c = LiveWindow(control);
    HWND dialog = DialogOfControl(control);
    if (!c || !dialog) return;
    SendToDialog(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(c->id), code),
                 static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(control)));
}

void MoveDialogFocus(HWND dialog, HWND control, bool fromQt) {
    DialogState* state = DialogOf(dialog);
    if (!state || state->tearingDown) return;
    if (control && DialogOfControl(control) != dialog) return;
    if (state->focus == control) return;
    HWND previous = state->focus;
    state->focus = control;
    focusWindow = control ? control : dialog;
    if (LiveWindow(previous)) NotifyFocus(previous, false);
    if (!control || state->focus != control || !LiveWindow(control)) return;
    NotifyFocus(control, true);
    if (!fromQt && DialogOf(dialog) && state->focus == control)
        if (ControlState* c = ControlOf(control); c && c->widget)
            c->widget->setFocus(Qt::OtherFocusReason);
}

bool HandleDialogKey(HWND dialog, HWND control, int key) {
    DialogState* state = DialogOf(dialog);
    if (!state || state->tearingDown) return false;
    if (!control) control = state->focus;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // A focused push button takes Enter; otherwise the default push button does.
        int id = IDOK;
        if (IsPushButton(control)) {
            id = LiveWindow(control)->id;
        } else {
            for (HWND c : state->controls) {
                ControlState* cs = ControlOf(c);
                if (cs && cs->kind == ControlKind::Button &&
                    (cs->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                    id = LiveWindow(c)->id;
                    break;
                }
            }
        }
        HWND button = GetDlgItem(dialog, id);
        if (button && !IsWindowEnabled(button)) return true;
        SendToDialog(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(id), BN_CLICKED),
                     static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(button)));
        return true;
    }
    case Qt::Key_Escape: {
        // Cancel is command 2 whether or not a control carries that number.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) return true;
        SendToDialog(dialog, WM_COMMAND, MAKELONG(static_cast<WORD>(IDCANCEL), BN_CLICKED),
                     static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(cancel)));
        return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!IsRadioButton(control)) return false;
        return MoveInRadioGroup(dialog, control, key == Qt::Key_Right || key == Qt::Key_Down);
    default: return false;
    }
}

// --- The dialog box ---------------------------------------------------------------------

int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC procedure) {
    return DialogBoxParam(instance, templateName, owner, procedure, 0);
}

namespace {

// What a modal dialog owns while it runs; the window objects hold plain pointers into it.
struct ModalDialog {
    ModalDialog(HWND ownerWindow, const DialogTemplate& fromTemplate)
        : owner(ownerWindow), dialogTemplate(fromTemplate) {}

    HWND owner;
    const DialogTemplate& dialogTemplate;
    HWND dialog = nullptr;
    std::unique_ptr<DialogState> state;
    std::unique_ptr<DialogWidget> widget;
};

// The window object, its state, the widget at the template's size and the controls; false
// when a control cannot be built.
bool BuildDialog(ModalDialog& modal, DLGPROC procedure) {
    const DialogTemplate& dialogTemplate = modal.dialogTemplate;
    HWND dialog = modal.dialog = NewWindowObject(WindowKind::Dialog);
    dialog->parent = LiveWindow(modal.owner);
    dialog->title = dialogTemplate.caption ? dialogTemplate.caption : "";
    dialog->style = dialogTemplate.style;
    dialog->visible = false;
    modal.state = std::make_unique<DialogState>();
    DialogState* state = modal.state.get();
    dialog->dialog = state;
    state->procedure = procedure;
    state->font = DialogFont(dialogTemplate);
    const QFontMetrics metrics(state->font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    state->baseX = std::max(1, (letters / 26 + 1) / 2);
    state->baseY = std::max(1, metrics.height());

    modal.widget = std::make_unique<DialogWidget>(dialog, OwnerWidget(modal.owner));
    DialogWidget* widget = state->widget = modal.widget.get();
    widget->setFont(state->font);
    widget->setWindowTitle(FromAnsi(dialog->title));
    // Modal over its owner only, as the original disables just the owner.
    widget->setWindowModality(LiveWindow(modal.owner) ? Qt::WindowModal : Qt::NonModal);
    FrameFixedSizeWindow(*widget);
    widget->setFixedSize(QSize(ToPixels(dialogTemplate.width, state->baseX, 4),
                               ToPixels(dialogTemplate.height, state->baseY, 8))
                             .grownBy(widget->contentsMargins()));
    widget->setSizeGripEnabled(false);

    for (const DialogControlTemplate& control : dialogTemplate.controls)
        if (!CreateDialogControl(dialog, control)) return false;
    return true;
}

// WM_INITDIALOG, the first focus, showing the dialog and the nested loop until it ends;
// returns the result that EndDialog left.
int RunDialog(ModalDialog& modal, LPARAM initParam) {
    HWND dialog = modal.dialog;
    DialogState* state = modal.state.get();
    DialogWidget* widget = modal.widget.get();
    // Template order is tab order. Controls without a tab stop (the second button of a
    // radio pair) are in the chain too, so that Tab from one that an arrow key reached goes
    // on to the next tab stop; their focus policy keeps Tab itself from landing on them.
    QWidget* previous = nullptr;
    for (HWND control : state->controls) {
        ControlState* c = ControlOf(control);
        if (!c || c->widget->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, c->widget);
        previous = c->widget;
    }

    HWND firstTabStop = FirstTabStop(dialog);
    const BOOL wantsDefaultFocus =
        state->procedure(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop), initParam);
    if (DialogOf(dialog) && !state->ended) {
        if (wantsDefaultFocus && !state->focus && LiveWindow(firstTabStop))
            MoveDialogFocus(dialog, firstTabStop, false);
    }
    if (DialogOf(dialog) && !state->ended) {
        const QPoint origin = OwnerClientOrigin(modal.owner);
        widget->move(origin + QPoint(ToPixels(modal.dialogTemplate.x, state->baseX, 4),
                                     ToPixels(modal.dialogTemplate.y, state->baseY, 8)));
        dialog->visible = true;
        widget->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget->raise();
        widget->activateWindow();
        state->shown = true;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!state->ended) {
            if (auto script = TakeDialogScript()) script(dialog);
        }
        RunModalLoop([state] { return state->ended; });
    }
    return state->result;
}

// Frees the widget, the controls and the state, and gives the focus and the activation
// back to the owner.
void TearDownDialog(ModalDialog& modal) {
    HWND dialog = modal.dialog;
    HWND owner = modal.owner;
    DialogState* state = modal.state.get();
    state->tearingDown = true;
    const bool focusWasHere = focusWindow == dialog || DialogOfControl(focusWindow) == dialog;
    modal.widget->detach();
    modal.widget->hide();
    for (HWND control : state->controls)
        if (ControlState* c = ControlOf(control); c && c->widget) c->widget->blockSignals(true);
    modal.widget.reset();
    for (HWND control : state->controls) {
        WindowObject* c = LiveWindow(control);
        const std::unique_ptr<ControlState> controlState(c ? c->control : nullptr);
        RetireWindow(control);
        if (c) c->control = nullptr;
    }
    RetireWindow(dialog);
    dialog->dialog = nullptr;
    modal.state.reset();
    if (focusWasHere) focusWindow = LiveWindow(owner) ? owner : nullptr;
    if (QWidget* ownerWidget = OwnerWidget(owner); ownerWidget && ownerWidget->isVisible())
        ownerWidget->activateWindow();
}

} // namespace

int DialogBoxParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC procedure,
                   LPARAM initParam) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateName);
    if (!dialogTemplate || !procedure || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return -1;
    ModalDialog modal(owner, *dialogTemplate);
    const int result = BuildDialog(modal, procedure) ? RunDialog(modal, initParam) : -1;
    TearDownDialog(modal);
    return result;
}

BOOL EndDialog(HWND dialog, int result) {
    DialogState* state = DialogOf(dialog);
    if (!state) return FALSE;
    // The last call decides the result, as on the original system.
    state->result = result;
    if (state->ended) return TRUE;
    state->ended = true;
    // The field that has the focus loses it before the dialog goes.
    HWND focused = state->focus;
    state->focus = nullptr;
    if (LiveWindow(focused)) NotifyFocus(focused, false);
    if (DialogOf(dialog) && state->widget && state->widget->isVisible()) {
        dialog->visible = false;
        state->widget->hide();
    }
    return TRUE;
}

HWND SetFocus(HWND window) {
    HWND previous = GetFocus();
    WindowObject* w = LiveWindow(window);
    if (w && w->kind == WindowKind::Control) {
        MoveDialogFocus(LiveWindow(w->parent), window, false);
        return previous;
    }
    // Focus leaving a dialog's control for another window.
    if (HWND dialog = DialogOfControl(focusWindow); dialog && dialog != window)
        MoveDialogFocus(dialog, nullptr, false);
    if (!w) {
        focusWindow = nullptr;
        return previous;
    }
    if (w->kind == WindowKind::Dialog) {
        if (!w->dialog->focus) {
            if (HWND first = FirstTabStop(window)) {
                MoveDialogFocus(window, first, false);
                return previous;
            }
        }
        focusWindow = window;
        return previous;
    }
    focusWindow = window;
    if (w->kind == WindowKind::TopLevel && w->client) w->client->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus() {
    return LiveWindow(focusWindow);
}
