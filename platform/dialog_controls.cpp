// The controls of a dialog template as Qt widgets, and how their events become the
// notifications a dialog procedure expects.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/combo_list.h"
#include "platform/dialog_internal.h"
#include "platform/resource_lookup.h"
#include "platform/win_user.h"
#include "platform/window_internal.h"

namespace {

// A single-line field. Without horizontal scrolling it refuses what would not fit its
// visible width.
class FieldEdit : public QLineEdit {
  public:
    FieldEdit(bool scrolls, QWidget* parent) : QLineEdit(parent), scrolls_(scrolls) {}

    // Takes the width the style leaves for contents, less the text margins and 2 pixels on each
    // side, and asks whether the text is narrower. A 100 pixel area leaves 96, so a text of 95
    // pixels fits and one of exactly 96 does not.
    bool fits(const QString& text) const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
        area = area.marginsRemoved(textMargins());
        constexpr int kInnerMargin = 2; // QLineEdit's own margin on each side
        const int visible = area.width() - 2 * kInnerMargin;
        return fontMetrics().horizontalAdvance(text) < visible;
    }

  protected:
    // Works out the text the key would produce and swallows the key if that text would not fit.
    // Only keys are measured here; text put in through setText does not pass this check. With
    // horizontal scrolling every key goes straight to QLineEdit.
    void keyPressEvent(QKeyEvent* event) override {
        if (!scrolls_) {
            QString inserted;
            if (event->matches(QKeySequence::Paste)) {
                inserted = QGuiApplication::clipboard()->text();
            } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
                       !(event->modifiers() &
                         (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
                inserted = event->text();
            }
            // Keys that insert nothing, such as Backspace or the arrows, leave this empty and
            // reach QLineEdit, so a full field can still be edited and shortened.
            if (!inserted.isEmpty()) {
                QString next = text();
                // Typing replaces a selection, so the trial text must too: with "bc" selected in
                // "abcd", typing X gives start 1, length 2 and the trial text "aXd".
                const int start = hasSelectedText() ? selectionStart() : cursorPosition();
                const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
                next.replace(start, length, inserted);
                if (!fits(next)) {
                    // An accepted key goes no further; left unaccepted, it would travel on to the
                    // parent widget.
                    event->accept();
                    return;
                }
            }
        }
        QLineEdit::keyPressEvent(event);
    }

  private:
    bool scrolls_;
};

// Plain radio buttons and check boxes: a click tells the dialog, and the procedure decides
// what is checked.
class PlainRadio : public QRadioButton {
  public:
    PlainRadio(const QString& text, bool automatic, QWidget* parent)
        : QRadioButton(text, parent), automatic_(automatic) {}

  protected:
    // Qt calls this on a click before it emits clicked. A plain button keeps its state; an
    // automatic one is checked already when the handler in MakeButton clears the rest of its
    // group.
    void nextCheckState() override {
        if (automatic_) setChecked(true);
    }

  private:
    bool automatic_;
};

class PlainCheckBox : public QCheckBox {
  public:
    PlainCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

  protected:
    // Empty on purpose: a click still emits clicked, but the check mark changes only through
    // setChecked, as CheckRadioButton does it.
    void nextCheckState() override {}
};

// A static frame one pixel thick with nothing painted inside it. Mouse events pass through to
// whatever lies beneath.
class BlackFrame : public QWidget {
  public:
    explicit BlackFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // At 2 pixels or less there is no inside left to spare, so the frame becomes a solid bar;
        // this is how a template's thin frame appears as a line.
        if (width() <= 2 || height() <= 2) {
            painter.fillRect(rect(), Qt::black);
        } else {
            painter.setPen(Qt::black);
            // With a one-pixel pen drawRect covers one pixel more than the rectangle's size in
            // each direction, so a 10 by 5 widget needs a 9 by 4 rectangle to keep its right and
            // bottom edges visible.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
};

// The bar moves only when the procedure sets its position; a release ends the scroll.
class ControlScrollBar : public QScrollBar {
  public:
    ControlScrollBar(HWND control, QWidget* parent)
        : QScrollBar(Qt::Horizontal, parent), control_(control) {}

  protected:
    // The base class goes first because it emits sliderReleased, whose handler sends
    // SB_THUMBPOSITION; SB_ENDSCROLL has to follow that as the last message of the scroll.
    void mouseReleaseEvent(QMouseEvent* event) override {
        QScrollBar::mouseReleaseEvent(event);
        if (ControlOf(control_))
            SendScrollAction(control_, SB_ENDSCROLL, ControlOf(control_)->scrollPosition);
    }

  private:
    HWND control_;
};

// Watches a control's widget: Qt focus arriving, and the keys the dialog takes.
class ControlWatcher : public QObject {
  public:
    ControlWatcher(HWND control, QObject* parent) : QObject(parent), control_(control) {}

  protected:
    // Returning true takes the event away from the widget. That happens only for a key
    // HandleDialogKey took; focus events are merely observed and go on to Qt.
    bool eventFilter(QObject*, QEvent* event) override {
        HWND dialog = DialogOfControl(control_);
        DialogState* state = DialogOf(dialog);
        // While the dialog is being torn down its widgets may still receive events, and none of
        // them may become a notification.
        if (!state || state->tearingDown) return false;
        if (event->type() == QEvent::FocusIn) {
            // Skips a control the layer already counts as focused, so that a focus change the
            // layer made itself is not announced again when Qt reports it.
            if (!state->ended && state->focus != control_) MoveDialogFocus(dialog, control_, true);
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // These keys are offered to the dialog from every watched control. If it declines one,
            // the widget still gets it, so an arrow can move the cursor in a field.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
                key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up ||
                key == Qt::Key_Down)
                return HandleDialogKey(dialog, control_, key);
        }
        return false;
    }

  private:
    HWND control_;
};

// Drops the marks of mnemonics: "&Name" becomes "Name", "A && B" becomes "A & B", and a lone
// ampersand at the very end stays.
QString WithoutMnemonics(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// Converts dialog units to pixels, rounding to the nearest with halves away from zero. Callers
// divide by 4 across and by 8 down. With base 6 and divisor 4, 7 units give (42 + 2) / 4 = 11, and
// -7 units give -11; the sign test keeps both sides symmetric.
int ToPixels(int units, int base, int divisor) {
    return (units * base + (units >= 0 ? divisor / 2 : -divisor / 2)) / divisor;
}

// The watcher is a child of the widget it filters, so the two are destroyed together.
void Watch(HWND control, QWidget* widget) {
    widget->installEventFilter(new ControlWatcher(control, widget));
}

QWidget* MakeStatic(HWND control, const DialogControlTemplate& t, QWidget* parent) {
    const DWORD type = t.style & SS_TYPEMASK;
    if (type == SS_BLACKFRAME) return new BlackFrame(parent);
    auto* label = new QLabel(parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (type == SS_ICON) {
        // Without a resource table or a matching picture the label simply stays empty, and
        // CreateDialogControl keeps the template's size for it.
        const ResourceTable* table = GetResourceTable();
        const PictureResource* picture = table ? FindPicture(table->icons, t.text) : nullptr;
        if (picture) {
            const QImage image =
                QImage::fromData(picture->fileImage, static_cast<int>(picture->size), "BMP");
            label->setPixmap(QPixmap::fromImage(image));
        }
        return label;
    }
    // QLabel would otherwise guess the format and could render a text that looks like markup as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(WithoutMnemonics(FromAnsi(t.text)));
    Qt::Alignment align = Qt::AlignTop | Qt::AlignLeft;
    if (type == SS_CENTER) align = Qt::AlignTop | Qt::AlignHCenter;
    if (type == SS_RIGHT) align = Qt::AlignTop | Qt::AlignRight;
    label->setAlignment(align);
    (void)control;
    return label;
}

QWidget* MakeEdit(HWND control, const DialogControlTemplate& t, QWidget* parent) {
    auto* edit = new FieldEdit((t.style & ES_AUTOHSCROLL) != 0, parent);
    edit->setFrame((t.style & WS_BORDER) != 0);
    // The limit is set before the text, so an initial text that is too long is cut to it. A limit
    // of 0 leaves QLineEdit's default.
    if (t.textLimit > 0) edit->setMaxLength(t.textLimit);
    edit->setText(FromAnsi(t.text));
    edit->setCursorPosition(0);
    // textEdited reports only what the user types, not setText. The initial text therefore sends
    // nothing, and SetControlText has to send EN_CHANGE itself.
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [control] { NotifyDialog(control, EN_CHANGE); });
    return edit;
}

QWidget* MakeButton(HWND control, const DialogControlTemplate& t, QWidget* parent) {
    const DWORD type = t.style & BS_TYPEMASK;
    const QString text = FromAnsi(t.text);
    QAbstractButton* button = nullptr;
    switch (type) {
    case BS_GROUPBOX: {
        // QGroupBox would turn an ampersand in its title into a keyboard shortcut, so the marks
        // are removed first.
        auto* box = new QGroupBox(WithoutMnemonics(text), parent);
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
        auto* radio = new PlainRadio(text, type == BS_AUTORADIOBUTTON, parent);
        // Qt would treat all radio buttons of one parent as a single group. Here groups are runs
        // of controls bounded by WS_GROUP, which the click handler below works out.
        radio->setAutoExclusive(false);
        button = radio;
        break;
    }
    case BS_CHECKBOX: button = new PlainCheckBox(text, parent); break;
    default: {
        auto* push = new QPushButton(text, parent);
        // Enter belongs to the dialog, which knows its default button.
        push->setAutoDefault(false);
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    QObject::connect(button, &QAbstractButton::clicked, button, [control, type] {
        if (type == BS_AUTORADIOBUTTON) {
            // Automatic radio buttons check themselves and clear the rest of their group.
            HWND dialog = DialogOfControl(control);
            DialogState* state = DialogOf(dialog);
            if (state) {
                const auto& controls = state->controls;
                auto at = std::find(controls.begin(), controls.end(), control);
                auto first = at;
                // Walks back to the control that opens the group, or to the first control of the
                // dialog if none carries WS_GROUP. The forward walk then stops at the next
                // WS_GROUP. With the style on controls 2 and 5, a click on 4 covers 2 to 4.
                while (first != controls.begin() && !(LiveWindow(*first)->style & WS_GROUP))
                    --first;
                for (auto it = first; it != controls.end(); ++it) {
                    if (it != first && (LiveWindow(*it)->style & WS_GROUP)) break;
                    ControlState* c = ControlOf(*it);
                    if (c && (c->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && *it != control)
                        static_cast<QAbstractButton*>(c->widget)->setChecked(false);
                }
            }
        }
        // Sent last, so the procedure finds the group already in its new state.
        NotifyDialog(control, BN_CLICKED);
    });
    return button;
}

QWidget* MakeComboBox(HWND control, const DialogControlTemplate& t, QWidget* parent, int baseY) {
    auto* combo = new QComboBox(parent);
    // The messages in ComboMessage cast the model to ComboList, so no other model may be set on
    // this box.
    combo->setModel(new ComboList(combo));
    auto* edit = new FieldEdit((t.style & CBS_AUTOHSCROLL) != 0, combo);
    // This makes the box editable and brings Qt's own completer with it, so it must come before
    // the completer is removed.
    combo->setLineEdit(edit);
    combo->setCompleter(nullptr); // the original fills in nothing while one types
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setDuplicatesEnabled(true);
    // The template's height covers the field and the dropped list together. Height 80 with baseY
    // 13 is 130 pixels; at 13 pixels a row that is 10 rows, less one for the field, so 9 show. At
    // least one row is always allowed.
    const int listPixels = ToPixels(t.height, baseY, 8);
    combo->setMaxVisibleItems(
        std::max(1, listPixels / std::max(1, combo->fontMetrics().height()) - 1));
    if (t.textLimit > 0) edit->setMaxLength(t.textLimit);
    // The field inside the box takes keyboard focus and keys itself, so it needs a watcher besides
    // the one CreateDialogControl puts on the box. Both stand for the same control.
    Watch(control, edit);
    QObject::connect(edit, &QLineEdit::textEdited, combo,
                     [control] { NotifyDialog(control, CBN_EDITCHANGE); });
    // activated comes only from a choice the user makes, so a CB_SETCURSEL from the procedure does
    // not echo back as CBN_SELCHANGE.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                     [control] { NotifyDialog(control, CBN_SELCHANGE); });
    return combo;
}

QWidget* MakeScrollBar(HWND control, QWidget* parent) {
    auto* bar = new ControlScrollBar(control, parent);
    bar->setRange(0, 100);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    bar->setTracking(true);
    // Qt emits actionTriggered after moving the slider position but before changing the value, and
    // takes the value from the slider position once this handler returns. That gap lets the
    // handler report the action and yet undo the move.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [control, bar](int action) {
        ControlState* state = ControlOf(control);
        if (!state) return;
        const int proposed = bar->sliderPosition();
        WORD code;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINERIGHT; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINELEFT; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGERIGHT; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGELEFT; break;
        case QAbstractSlider::SliderToMinimum: code = SB_LEFT; break;
        case QAbstractSlider::SliderToMaximum: code = SB_RIGHT; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: return;
        }
        // Put the bar back first: only the procedure's SetScrollPos moves it.
        bar->setSliderPosition(state->scrollPosition);
        // The slider has just been put back, so the dragged position is kept here for the
        // SB_THUMBPOSITION sent on release.
        if (code == SB_THUMBTRACK) state->lastTrackPosition = proposed;
        // Dragging from 40 to 55 sends SB_THUMBTRACK with 55 while the bar stands at 40; the other
        // codes carry the current position, and the procedure computes the new one.
        SendScrollAction(control, code, code == SB_THUMBTRACK ? proposed : state->scrollPosition);
        // The procedure may have moved the bar or closed the dialog meanwhile, so the state is
        // looked up afresh before the slider is set to the stored position.
        if (ControlState* still = ControlOf(control)) bar->setSliderPosition(still->scrollPosition);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [control] {
        if (ControlState* state = ControlOf(control))
            SendScrollAction(control, SB_THUMBPOSITION, state->lastTrackPosition);
    });
    return bar;
}

} // namespace

void SendScrollAction(HWND control, WORD code, int position) {
    HWND dialog = DialogOfControl(control);
    if (!dialog) return;
    // The code travels in the low word and the position in the high word, so only the low 16 bits
    // of the position arrive. The control goes along as lParam.
    SendToDialog(dialog, WM_HSCROLL, MAKELONG(code, static_cast<WORD>(position)),
                 static_cast<LPARAM>(reinterpret_cast<std::intptr_t>(control)));
}

HWND CreateDialogControl(HWND dialog, const DialogControlTemplate& t) {
    DialogState* state = DialogOf(dialog);
    if (!state || !state->widget) return nullptr;
    HWND control = NewWindowObject(WindowKind::Control);
    control->parent = dialog;
    control->id = t.id;
    control->style = t.style;
    control->title = t.text ? t.text : "";
    control->enabled = (t.style & WS_DISABLED) == 0;
    control->visible = true;
    auto* c = new ControlState;
    c->kind = t.kind;
    c->style = t.style;
    control->control = c;
    // Controls are appended as they are created. GetDlgItem and the radio groups depend on this
    // order, so it must stay that of the template.
    state->controls.push_back(control);

    QWidget* parent = state->widget;
    QWidget* widget = nullptr;
    switch (t.kind) {
    case ControlKind::Static: widget = MakeStatic(control, t, parent); break;
    case ControlKind::Edit: widget = MakeEdit(control, t, parent); break;
    case ControlKind::Button: widget = MakeButton(control, t, parent); break;
    case ControlKind::ComboBox: widget = MakeComboBox(control, t, parent, state->baseY); break;
    case ControlKind::ScrollBar: widget = MakeScrollBar(control, parent); break;
    }
    if (!widget) return nullptr;
    c->widget = widget;

    // With base units 6 and 13, a control 50 units wide and 14 high becomes 75 by 23 pixels.
    QRect area(ToPixels(t.x, state->baseX, 4), ToPixels(t.y, state->baseY, 8),
               ToPixels(t.width, state->baseX, 4), ToPixels(t.height, state->baseY, 8));
    // A frame of our own (on Wayland) lies around the template's area.
    area.translate(parent->contentsRect().topLeft());
    // The closed box gets its natural height; the template's height has already served to size the
    // dropped list.
    if (t.kind == ControlKind::ComboBox) area.setHeight(widget->sizeHint().height());
    if (t.kind == ControlKind::Static && (t.style & SS_TYPEMASK) == SS_ICON) {
        const QPixmap pixmap = static_cast<QLabel*>(widget)->pixmap();
        if (!pixmap.isNull()) area.setSize(pixmap.size());
    }
    widget->setGeometry(area);

    const bool focusable =
        t.kind == ControlKind::Edit || t.kind == ControlKind::ComboBox ||
        t.kind == ControlKind::ScrollBar ||
        (t.kind == ControlKind::Button && (t.style & BS_TYPEMASK) != BS_GROUPBOX);
    if (!focusable) {
        widget->setFocusPolicy(Qt::NoFocus);
    } else {
        // Without WS_TABSTOP the control can still be clicked into, but the Tab key passes it by.
        widget->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        Watch(control, widget);
    }
    // A group box surrounds other controls, so it goes beneath all its siblings, including those
    // created before it.
    if (t.kind == ControlKind::Button && (t.style & BS_TYPEMASK) == BS_GROUPBOX) widget->lower();
    widget->setEnabled(control->enabled);
    widget->show();
    return control;
}
