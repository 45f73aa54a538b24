// Automation of modal dialogs: scripts that run once a dialog shows, and actions that send
// real Qt key and mouse events to its controls.
#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <deque>

#include "platform/automation.h"
#include "platform/dialog_internal.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// Built on first use, so a script can be queued even during static initialisation. Queueing,
// taking and counting all share this one queue.
std::deque<DialogScript>& Scripts() {
    static std::deque<DialogScript> scripts;
    return scripts;
}

// A handle without dialog state counts as ended. The actions ask again after each step that can
// run the program's handlers, because such a handler may close the dialog.
bool Ended(HWND dialog) {
    DialogState* state = DialogOf(dialog);
    return !state || state->ended;
}

// sendEvent is synchronous: the handlers of the press have run before the release is sent. The
// release goes to the same widget even when the press has moved the focus.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!target) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}

// Keys go where the keyboard focus is: the focused control, else the dialog.
QWidget* KeyTarget(HWND dialog) {
    DialogState* state = DialogOf(dialog);
    if (!state) return nullptr;
    // Without a live focused control that has a widget, the keys go to the dialog's own widget.
    if (ControlState* c = ControlOf(state->focus); c && c->widget) return c->widget;
    return state->widget;
}

// Qt numbers its letter keys by the capitals, so 'c' becomes Key_A + 2, which is Key_C. The case
// survives in the event's text, not in the key.
int KeyFor(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return Qt::Key_A + (c - 'a');
    return c; // digits, capitals and punctuation have their own code as key
}

void TypeInto(HWND dialog, const std::string& text) {
    for (char ch : text) {
        if (Ended(dialog)) break;
        // The target is looked up for each character, since a handler may move the focus in the
        // middle of the text. Each byte becomes one Latin-1 character.
        SendKey(KeyTarget(dialog), KeyFor(ch), Qt::NoModifier, QString(QLatin1Char(ch)));
    }
}

} // namespace

// Returns an empty function when nothing is queued. The script leaves the queue before it runs, so
// a dialog opened from within it gets the next script and not the same one again.
std::function<void(HWND)> TakeDialogScript() {
    auto& scripts = Scripts();
    if (scripts.empty()) return {};
    DialogScript script = std::move(scripts.front());
    scripts.pop_front();
    return script;
}

void AutomationQueueDialogScript(DialogScript script) {
    Scripts().push_back(std::move(script));
}
// A script already taken no longer counts, even while it is still running.
int AutomationPendingDialogScripts() {
    return static_cast<int>(Scripts().size());
}

void AutomationFocusControl(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    // An unknown id or an ended dialog leaves the focus where it is.
    if (!control || Ended(dialog)) return;
    MoveDialogFocus(dialog, control, false);
    AutomationProcessEvents();
}

void AutomationTypeText(HWND dialog, int id, const std::string& text) {
    AutomationFocusControl(dialog, id);
    // Focusing processes events, and a focus notification may have ended the dialog.
    if (Ended(dialog)) return;
    // Typing goes on after the text already there, as after a click behind it.
    SendKey(KeyTarget(dialog), Qt::Key_End, Qt::NoModifier, QString());
    TypeInto(dialog, text);
    AutomationProcessEvents();
}

void AutomationSelectAllAndType(HWND dialog, int id, const std::string& text) {
    AutomationFocusControl(dialog, id);
    if (Ended(dialog)) return;
    // Selects the whole text so that the first typed character replaces it.
    SendKey(KeyTarget(dialog), Qt::Key_A, Qt::ControlModifier, QString());
    // With nothing to type, no character would replace the selection, so Delete has to clear it.
    if (text.empty()) {
        SendKey(KeyTarget(dialog), Qt::Key_Delete, Qt::NoModifier, QString());
    } else {
        TypeInto(dialog, text);
    }
    AutomationProcessEvents();
}

void AutomationPressBackspace(HWND dialog, int id, int count) {
    AutomationFocusControl(dialog, id);
    if (Ended(dialog)) return;
    // Deletion starts behind the last character: "1250" with a count of 2 becomes "12".
    SendKey(KeyTarget(dialog), Qt::Key_End, Qt::NoModifier, QString());
    // A change notification can end the dialog between two keys; the rest are then dropped.
    for (int i = 0; i < count && !Ended(dialog); ++i)
        SendKey(KeyTarget(dialog), Qt::Key_Backspace, Qt::NoModifier, QString());
    AutomationProcessEvents();
}

void AutomationClickControl(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    ControlState* c = ControlOf(control);
    if (!c || !c->widget || Ended(dialog)) return;
    QWidget* widget = c->widget;
    // A disabled control takes neither the focus nor the click.
    if (!widget->isEnabled()) return;
    // A click gives the focus first, as a press of the mouse does.
    if (widget->focusPolicy() & Qt::ClickFocus) MoveDialogFocus(dialog, control, false);
    // The focus change can end the dialog or destroy the control, after which the widget pointer
    // must not be used.
    if (Ended(dialog) || !ControlOf(control)) return;
    // Controls other than buttons get only the focus.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // Check boxes and radio buttons react on their indicator and label, not over their full
        // width. For one 200 by 20 pixels the click goes to (8, 10), while the centre, (100, 10),
        // could miss a short label.
        const bool indicator = !qobject_cast<QPushButton*>(widget);
        const QPointF at =
            indicator ? QPointF(8, widget->height() / 2) : QPointF(widget->rect().center());
        const QPointF global = widget->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
        // A handler of the press may destroy the control; the release goes out only if it still
        // exists. Qt buttons report a click on the release.
        if (ControlOf(control)) {
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &release);
        }
    }
    AutomationProcessEvents();
}

void AutomationPressEnter(HWND dialog) {
    if (Ended(dialog)) return;
    // Goes to the focused control first; Qt passes a key that the control does not accept on to
    // its parents, up to the dialog.
    SendKey(KeyTarget(dialog), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    AutomationProcessEvents();
}

void AutomationPressEscape(HWND dialog) {
    if (Ended(dialog)) return;
    SendKey(KeyTarget(dialog), Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    AutomationProcessEvents();
}

void AutomationPressCloseBox(HWND dialog) {
    DialogState* state = DialogOf(dialog);
    if (!state || state->ended || !state->widget) return;
    // Takes the path of a real close event, which the dialog may refuse.
    state->widget->close();
    AutomationProcessEvents();
}

void AutomationScroll(HWND dialog, int id, WORD code, int thumbPosition) {
    HWND control = GetDlgItem(dialog, id);
    ControlState* c = ControlOf(control);
    // The kind check is what makes the cast to QScrollBar below valid.
    if (!c || c->kind != ControlKind::ScrollBar || Ended(dialog)) return;
    auto* bar = static_cast<QScrollBar*>(c->widget);
    // Line, page and end steps go through Qt's slider actions, which keep the value within the
    // bar's range. The other codes are sent as notifications with the given position.
    switch (code) {
    case SB_LINELEFT: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case SB_LINERIGHT: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case SB_PAGELEFT: bar->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case SB_PAGERIGHT: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case SB_LEFT: bar->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case SB_RIGHT: bar->triggerAction(QAbstractSlider::SliderToMaximum); break;
    case SB_THUMBTRACK:
        // Stored before the notification, so the position is already current while the handler
        // runs.
        c->lastTrackPosition = thumbPosition;
        SendScrollAction(control, SB_THUMBTRACK, thumbPosition);
        break;
    default: SendScrollAction(control, code, thumbPosition); break;
    }
    AutomationProcessEvents();
}

void AutomationSelectComboItem(HWND dialog, int id, const std::string& item) {
    HWND control = GetDlgItem(dialog, id);
    ControlState* c = ControlOf(control);
    if (!c || c->kind != ControlKind::ComboBox || Ended(dialog)) return;
    auto* combo = static_cast<QComboBox*>(c->widget);
    // MatchFixedString compares whole texts but ignores case.
    const int index = combo->findText(FromAnsi(item), Qt::MatchFixedString);
    // An item that is not in the list changes nothing, not even the focus.
    if (index < 0) return;
    MoveDialogFocus(dialog, control, false);
    if (!ControlOf(control)) return;
    combo->setCurrentIndex(index);
    // Replaces text typed into an editable box with the item's own.
    combo->setEditText(combo->itemText(index));
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so it is emitted
    // by hand.
    emit combo->activated(index);
    AutomationProcessEvents();
}

std::string AutomationControlText(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    // A missing control and an empty one both give an empty string.
    return control ? ControlText(control) : std::string();
}

std::vector<std::string> AutomationComboItems(HWND dialog, int id) {
    std::vector<std::string> items;
    ControlState* c = ControlOf(GetDlgItem(dialog, id));
    if (!c || c->kind != ControlKind::ComboBox) return items;
    auto* combo = static_cast<QComboBox*>(c->widget);
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(ToAnsi(combo->itemText(i)));
    return items;
}

bool AutomationControlChecked(HWND dialog, int id) {
    // The indeterminate state of a three-state box also counts as checked.
    return IsDlgButtonChecked(dialog, id) != 0;
}

int AutomationScrollPosition(HWND dialog, int id) {
    // SB_CTL because the handle is itself a scroll bar, not a window with one at its edge.
    return GetScrollPos(GetDlgItem(dialog, id), SB_CTL);
}

HWND AutomationFocusedControl(HWND dialog) {
    DialogState* state = DialogOf(dialog);
    return state ? LiveWindow(state->focus) : nullptr;
}

bool AutomationDialogVisible(HWND dialog) {
    DialogState* state = DialogOf(dialog);
    // Needs both the dialog state and the Qt widget to agree: an ended dialog is not visible even
    // if its widget still is.
    return state && !state->ended && state->widget && state->widget->isVisible();
}

std::string AutomationDialogCaption(HWND dialog) {
    WindowObject* w = LiveWindow(dialog);
    // A live window of another kind gives an empty caption, like a dead handle.
    return w && w->kind == WindowKind::Dialog ? w->title : std::string();
}
