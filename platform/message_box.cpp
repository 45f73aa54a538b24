// Message boxes: a QMessageBox in a nested loop, or, once the automation answers them, a
// log entry and the automation's answer.
#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "platform/automation.h"
#include "platform/win_user.h"
#include "platform/window_frame.h"
#include "platform/window_internal.h"

namespace {

bool answering = false;
std::function<int(const MessageBoxRecord&)> answerer;

std::vector<MessageBoxRecord>& Log() {
    static std::vector<MessageBoxRecord> log;
    return log;
}

QMessageBox::Icon IconFor(UINT flags) {
    switch (flags & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QWidget* OwnerWidget(HWND owner) {
    WindowObject* w = LiveWindow(owner);
    if (!w) return nullptr;
    if (w->kind == WindowKind::Child) return WidgetOfWindow(TopLevelOf(owner));
    if (w->kind == WindowKind::Control) return WidgetOfWindow(w->parent);
    return WidgetOfWindow(owner);
}

} // namespace

void AutomationAnswerMessageBoxes(std::function<int(const MessageBoxRecord&)> answer) {
    answering = true;
    answerer = std::move(answer);
}

const std::vector<MessageBoxRecord>& AutomationMessageBoxLog() {
    return Log();
}
void AutomationClearMessageBoxLog() {
    Log().clear();
}

int MessageBox(HWND owner, const char* text, const char* title, UINT flags) {
    const bool withCancel = (flags & 0xF) == MB_OKCANCEL;
    if (answering) {
        MessageBoxRecord record{owner, text ? text : "", title ? title : "", flags};
        Log().push_back(record);
        const int answer = answerer ? answerer(record) : IDOK;
        return answer == IDCANCEL && withCancel ? IDCANCEL : IDOK;
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return 0;

    QWidget* parent = OwnerWidget(owner);
    QMessageBox box(IconFor(flags), FromAnsi(title), FromAnsi(text),
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, parent);
    // Like the original, a box blocks its owner only; one without an owner blocks nothing,
    // and a system-modal one stays on top.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::NonModal);
    if (!parent && (flags & MB_SYSTEMMODAL)) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // After the modality, which makes a window-modal box a sheet: on Wayland Qt gives a sheet
    // no frame at all.
    FrameFixedSizeWindow(box);
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::Ok);
    box.show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) box.raise();
    box.activateWindow();
    // Paint, size, move and mouse messages keep coming while the box waits for its answer.
    RunModalLoop([&box] { return !box.isVisible(); });
    QAbstractButton* clicked = box.clickedButton();
    return withCancel && clicked == box.button(QMessageBox::Cancel) ? IDCANCEL : IDOK;
}
