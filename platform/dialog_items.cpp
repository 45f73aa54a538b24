// Dialog items: finding them, their texts, numbers, check marks, combo box lists and
// scroll bars, and the messages a control answers.
#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

#include "platform/combo_list.h"
#include "platform/dialog_internal.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// Takes effect when a limit message carries 0, which asks for the default rather than for an empty
// field.
constexpr int kDefaultLimit = 32767;

// Must treat marks as the creation of the controls does, or a text would look different once it is
// set again: "&Open" shows as "Open", "&&" as "&".
QString WithoutMnemonics(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// Null for every other kind of control, which also makes it the test for whether a control is a
// combo box.
QComboBox* ComboOf(HWND control) {
    ControlState* c = ControlOf(control);
    return c && c->kind == ControlKind::ComboBox ? static_cast<QComboBox*>(c->widget) : nullptr;
}

// The layer gives every combo box its own list (see MakeComboBox).
ComboList* ComboListOf(QComboBox* combo) {
    return static_cast<ComboList*>(combo->model());
}

QScrollBar* ScrollBarOf(HWND control) {
    ControlState* c = ControlOf(control);
    return c && c->kind == ControlKind::ScrollBar ? static_cast<QScrollBar*>(c->widget) : nullptr;
}

// Gives only buttons that can hold a check mark. Push buttons are left out, and so are group
// boxes, which share the Button kind but are not QAbstractButton, so the cast below would be wrong
// for them.
QAbstractButton* CheckableOf(HWND control) {
    ControlState* c = ControlOf(control);
    if (!c || c->kind != ControlKind::Button) return nullptr;
    const DWORD type = c->style & BS_TYPEMASK;
    if (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON && type != BS_CHECKBOX) return nullptr;
    return static_cast<QAbstractButton*>(c->widget);
}

// Messages carry pointers as integers; going through intptr_t restores the pointer at its full
// width.
const char* TextParameter(LPARAM lParam) {
    return reinterpret_cast<const char*>(static_cast<std::intptr_t>(lParam));
}

char* BufferParameter(LPARAM lParam) {
    return reinterpret_cast<char*>(static_cast<std::intptr_t>(lParam));
}

LRESULT ComboMessage(QComboBox* combo, bool sorted, UINT message, WPARAM wParam, LPARAM lParam) {
    const int count = combo->count();
    // Going through a signed 64-bit value lets a caller's -1 arrive as -1, which the cases below
    // treat as no row.
    const int index = static_cast<int>(static_cast<std::int64_t>(wParam));
    switch (message) {
    case CB_ADDSTRING: {
        const QString item = FromAnsi(TextParameter(lParam));
        // Adding to the list changes neither the selection nor the edit text.
        const int selected = combo->currentIndex();
        // Saved before the insertion because QComboBox selects the first row added to an empty
        // list and copies its text into the field.
        const QString editText = combo->currentText();
        QSignalBlocker blocker(combo);
        ComboList* list = ComboListOf(combo);
        const int at = sorted ? list->InsertSorted(item) : list->Append(item);
        // Undoes that automatic selection. The index goes first, since setting it to -1 also
        // clears the field, and then the saved text is put back.
        if (selected < 0 && combo->currentIndex() >= 0) {
            combo->setCurrentIndex(-1);
            combo->setEditText(editText);
        }
        return at;
    }
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
    case CB_SETCURSEL: {
        QSignalBlocker blocker(combo);
        // An index outside the list, -1 included, clears both selection and field. The result is
        // CB_ERR even when clearing was what the caller wanted.
        if (index < 0 || index >= count) {
            combo->setCurrentIndex(-1);
            combo->setEditText(QString());
            return CB_ERR;
        }
        combo->setCurrentIndex(index);
        combo->setEditText(combo->itemText(index));
        return index;
    }
    case CB_GETLBTEXT:
        if (index < 0 || index >= count) return CB_ERR;
        // The message carries no buffer size, so the caller must provide enough room, using the
        // length CB_GETLBTEXTLEN reports.
        return CopyToBuffer(ToAnsi(combo->itemText(index)), BufferParameter(lParam), INT_MAX);
    case CB_GETLBTEXTLEN:
        if (index < 0 || index >= count) return CB_ERR;
        // Counts the bytes of the converted text, the same form CB_GETLBTEXT copies, and not the
        // characters of the QString. The terminator is not included.
        return static_cast<LRESULT>(ToAnsi(combo->itemText(index)).size());
    case CB_RESETCONTENT: {
        QSignalBlocker blocker(combo);
        ComboListOf(combo)->Clear();
        combo->setEditText(QString());
        return TRUE;
    }
    case CB_FINDSTRING: {
        const QString prefix = FromAnsi(TextParameter(lParam));
        if (count == 0) return CB_ERR;
        // The search begins after the given row and wraps around. With 5 rows and index 3 it looks
        // at 4, 0, 1, 2 and finally 3 itself. An invalid index becomes -1, so the first row looked
        // at is 0.
        const int start = index < 0 || index >= count ? -1 : index;
        const ComboList* list = ComboListOf(combo);
        for (int step = 1; step <= count; ++step) {
            const int i = (start + step) % count;
            // Matches the beginning of a row regardless of case; an empty prefix therefore matches
            // the first row looked at.
            if (list->At(i).startsWith(prefix, Qt::CaseInsensitive)) return i;
        }
        return CB_ERR;
    }
    case CB_LIMITTEXT:
        if (combo->lineEdit())
            combo->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : kDefaultLimit);
        return TRUE;
    default: return 0;
    }
}

// Parses what GetDlgItemInt accepts: blanks, an optional minus sign when signed, digits.
UINT ParseInteger(const std::string& text, BOOL* translated, BOOL isSigned) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // In an unsigned reading the minus is not skipped, so "-5" has no digits where they are
    // expected and fails. A plus sign fails in both readings.
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    const std::size_t digitsStart = i;
    long long value = 0;
    bool overflow = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        // The flag stays set once the number has passed 32 bits, whatever digits follow.
        if (value > 0xFFFFFFFFLL) overflow = true;
        ++i;
    }
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // The whole text must be used up, so "12 " passes and "12a" does not. The signed range has one
    // more value below zero: -2147483648 is accepted, 2147483648 is not.
    const bool ok = i > digitsStart && i == text.size() && digitsStart != i && !overflow &&
                    (!isSigned || value <= (negative ? 2147483648LL : 2147483647LL));
    const bool hasDigits =
        digitsStart < text.size() && std::isdigit(static_cast<unsigned char>(text[digitsStart]));
    if (translated) *translated = ok && hasDigits ? TRUE : FALSE;
    // A failure and a real zero both return 0; only the translated flag tells them apart, and
    // callers may pass null for it.
    if (!(ok && hasDigits)) return 0;
    // A negative result is returned as its 32-bit pattern: -5 comes back as 4294967291, which the
    // caller casts to int.
    return negative ? static_cast<UINT>(-value) : static_cast<UINT>(value);
}

} // namespace

// --- Texts ------------------------------------------------------------------------------

bool SetControlText(HWND control, const char* text) {
    ControlState* c = ControlOf(control);
    if (!c || !c->widget) return false;
    WindowObject* w = LiveWindow(control);
    // The title is kept for every kind, because ControlText returns it for statics, buttons and
    // scroll bars. A null text counts as empty.
    w->title = text ? text : "";
    const QString value = FromAnsi(w->title);
    switch (c->kind) {
    case ControlKind::Static:
        // A static may be a black frame, which is no QLabel. It has nothing to show, but the call
        // still succeeds.
        if (auto* label = dynamic_cast<QLabel*>(c->widget)) label->setText(WithoutMnemonics(value));
        return true;
    case ControlKind::Edit: {
        auto* edit = static_cast<QLineEdit*>(c->widget);
        {
            // The inner block ends the blocking before the notification below, so the procedure
            // runs with the field's signals working again.
            QSignalBlocker blocker(edit);
            edit->setText(value);
            edit->setCursorPosition(0);
        }
        // Setting the text is a change like any other, and the dialog hears of it now.
        NotifyDialog(control, EN_CHANGE);
        return true;
    }
    case ControlKind::Button:
        if (auto* box = dynamic_cast<QGroupBox*>(c->widget)) {
            box->setTitle(WithoutMnemonics(value));
        } else {
            // Buttons keep their ampersands, which Qt draws as the underlined letter and uses as
            // the shortcut.
            static_cast<QAbstractButton*>(c->widget)->setText(value);
        }
        return true;
    case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(c->widget);
        // Unlike a field, a combo box whose text is set here sends the dialog no notification.
        QSignalBlocker blocker(combo);
        combo->setEditText(value);
        if (combo->lineEdit()) combo->lineEdit()->setCursorPosition(0);
        return true;
    }
    case ControlKind::ScrollBar: return true;
    }
    return false;
}

// Fields and combo boxes are read from their widgets, since typing does not update the stored
// title. The other kinds change their text only through SetControlText, so the title is current
// for them.
std::string ControlText(HWND control) {
    ControlState* c = ControlOf(control);
    if (!c || !c->widget) return {};
    switch (c->kind) {
    case ControlKind::Edit: return ToAnsi(static_cast<QLineEdit*>(c->widget)->text());
    case ControlKind::ComboBox: return ToAnsi(static_cast<QComboBox*>(c->widget)->currentText());
    default: return LiveWindow(control)->title;
    }
}

void SetControlEnabled(HWND control, bool enabled) {
    ControlState* c = ControlOf(control);
    if (!c || !c->widget) return;
    c->widget->setEnabled(enabled);
}

LRESULT SendToControl(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    ControlState* c = ControlOf(control);
    if (!c) return 0;
    switch (message) {
    case WM_SETTEXT: return SetControlText(control, TextParameter(lParam)) ? TRUE : FALSE;
    case WM_GETTEXT:
        // wParam is the size of the caller's buffer, which bounds the copy.
        return CopyToBuffer(ControlText(control), BufferParameter(lParam),
                            static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(ControlText(control).size());
    case EM_LIMITTEXT:
        if (c->kind == ControlKind::Edit)
            static_cast<QLineEdit*>(c->widget)->setMaxLength(wParam ? static_cast<int>(wParam)
                                                                    : kDefaultLimit);
        return TRUE;
    default:
        // Messages not handled above have a meaning only for combo boxes; other controls answer 0.
        // Whether CB_ADDSTRING sorts is decided by the style the control was created with.
        if (QComboBox* combo = ComboOf(control))
            return ComboMessage(combo, (c->style & CBS_SORT) != 0, message, wParam, lParam);
        return 0;
    }
}

// --- Items ------------------------------------------------------------------------------

HWND GetDlgItem(HWND dialog, int id) {
    DialogState* state = DialogOf(dialog);
    if (!state) return nullptr;
    // Searches in template order and returns the first match, so if several controls share an id
    // only the earliest can be reached by it.
    for (HWND control : state->controls) {
        WindowObject* c = LiveWindow(control);
        if (c && c->id == id) return control;
    }
    return nullptr;
}

BOOL SetDlgItemText(HWND dialog, int id, const char* text) {
    HWND control = GetDlgItem(dialog, id);
    return control && SetControlText(control, text) ? TRUE : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
    HWND control = GetDlgItem(dialog, id);
    // A missing control is treated as one with an empty text, so the copy takes place either way.
    return static_cast<UINT>(
        CopyToBuffer(control ? ControlText(control) : std::string(), buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits read differently: 4294967295 is written as "-1" when signed and as
    // "4294967295" when not. For an edit field this ends in an EN_CHANGE, as with any other text.
    const std::string text =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (translated) *translated = FALSE;
        return 0;
    }
    return ParseInteger(ControlText(control), translated, isSigned);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

// Sets each checkable button whose id lies in the range: checked if it is checkId, cleared
// otherwise. Ids outside the range are left alone, and a checkId outside it clears the whole
// range. The range goes by id, not by WS_GROUP.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    DialogState* state = DialogOf(dialog);
    if (!state) return FALSE;
    for (HWND control : state->controls) {
        WindowObject* c = LiveWindow(control);
        QAbstractButton* button = CheckableOf(control);
        if (!c || !button || c->id < firstId || c->id > lastId) continue;
        QSignalBlocker blocker(button);
        button->setChecked(c->id == checkId);
    }
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    QAbstractButton* button = CheckableOf(GetDlgItem(dialog, id));
    // A missing control, or one without a check mark, reads as unchecked.
    return button && button->isChecked() ? 1 : 0;
}

// --- Scroll bars ------------------------------------------------------------------------

int SetScrollPos(HWND window, int bar, int position, BOOL) {
    // Only scroll bar controls are handled; for any other bar code the call does nothing and
    // returns 0.
    QScrollBar* scrollBar = bar == SB_CTL ? ScrollBarOf(window) : nullptr;
    if (!scrollBar) return 0;
    ControlState* c = ControlOf(window);
    const int previous = c->scrollPosition;
    // This stored value is what the bar returns to after each user action, so it must lie within
    // the range: 130 in a range of 0 to 100 is kept as 100.
    c->scrollPosition = std::clamp(position, scrollBar->minimum(), scrollBar->maximum());
    // Blocked so that moving the bar from here does not reach its action handler and go out to the
    // procedure as a user's scroll.
    QSignalBlocker blocker(scrollBar);
    scrollBar->setValue(c->scrollPosition);
    scrollBar->setSliderPosition(c->scrollPosition);
    return previous;
}

int GetScrollPos(HWND window, int bar) {
    ControlState* c = bar == SB_CTL && ScrollBarOf(window) ? ControlOf(window) : nullptr;
    // Answers with the stored position and not the slider's, which may stand elsewhere for a
    // moment during a user's action.
    return c ? c->scrollPosition : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL) {
    QScrollBar* scrollBar = bar == SB_CTL ? ScrollBarOf(window) : nullptr;
    if (!scrollBar) return FALSE;
    ControlState* c = ControlOf(window);
    QSignalBlocker blocker(scrollBar);
    // The limits may come in either order: 100 and 0 give the range 0 to 100.
    scrollBar->setRange(std::min(minimum, maximum), std::max(minimum, maximum));
    // Pulls the position into the new range, so 80 becomes 50 when the range shrinks to 0 to 50.
    // The procedure gets no message about it.
    c->scrollPosition = std::clamp(c->scrollPosition, scrollBar->minimum(), scrollBar->maximum());
    scrollBar->setValue(c->scrollPosition);
    scrollBar->setSliderPosition(c->scrollPosition);
    return TRUE;
}
