// Inside the layer: what a dialog and its controls hold, and the services the dialog files
// share.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <string>
#include <vector>

#include "platform/win_resources.h"
#include "gdi/win_types.h"

class QWidget;

class DialogWidget : public QDialog {
  public:
    DialogWidget(HWND dialog, QWidget* parent);
    void detach() { dialog_ = nullptr; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    HWND dialog_;
};

struct ControlState {
    ControlKind kind = ControlKind::Static;
    DWORD style = 0;
    QWidget* widget = nullptr;
    // Scroll bars: the position the procedure set (the bar shows only that).
    int scrollPosition = 0;
    int lastTrackPosition = 0;
};

struct DialogState {
    DLGPROC procedure = nullptr;
    DialogWidget* widget = nullptr;
    std::vector<HWND> controls; // template order
    HWND focus = nullptr;       // the control with the keyboard focus, as the layer sees it
    bool ended = false;
    bool shown = false;
    bool tearingDown = false;
    int result = 0;
    int baseX = 6; // dialog base units of the dialog font
    int baseY = 13;
    QFont font;
};

DialogState* DialogOf(HWND dialog);
ControlState* ControlOf(HWND control);
HWND DialogOfControl(HWND control);
HWND ControlOfWidget(HWND dialog, const QWidget* widget);

// Builds the control's widget inside the dialog; null when the kind is not supported.
HWND CreateDialogControl(HWND dialog, const DialogControlTemplate& control);
// A control tells its dialog: WM_COMMAND(MAKELONG(id, code), control).
void NotifyDialog(HWND control, WORD code);
// Moves the layer's focus, with the kill-focus and set-focus notifications.
void MoveDialogFocus(HWND dialog, HWND control, bool fromQt);
// The keys the dialog itself handles (Enter, Escape, arrows between radio buttons); true
// when the key was taken.
bool HandleDialogKey(HWND dialog, HWND control, int key);
void SendScrollAction(HWND control, WORD code, int position);
// Dialog scripts of the automation: the next one, or an empty function.
std::function<void(HWND)> TakeDialogScript();
