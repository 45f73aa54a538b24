// Image capture: after a short delay, takes the whole screen or the window under the
// cursor and saves it as a bitmap file.
#include <cstdlib>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFileDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <xcb/xcb.h>

namespace {

// The top-level window under the cursor, as the X server knows it; 0 without X11.
WId WindowUnderCursor() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return 0;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    if (pointer == nullptr) return 0;
    const WId child = pointer->child;
    std::free(pointer);
    return child;
}

class CaptureWindow : public QDialog {
  public:
    CaptureWindow() {
        setWindowTitle("Image Capture");
        wholeScreen_ = new QRadioButton("&Whole screen");
        underCursor_ = new QRadioButton("Window under the &cursor");
        wholeScreen_->setChecked(true);
        underCursor_->setEnabled(qApp->nativeInterface<QNativeInterface::QX11Application>());
        delay_ = new QSpinBox;
        delay_->setRange(0, 30);
        delay_->setValue(3);
        delay_->setSuffix(" s");
        auto* capture = new QPushButton("C&apture");
        capture->setDefault(true);
        connect(capture, &QPushButton::clicked, this, &CaptureWindow::StartCountdown);

        auto* form = new QFormLayout;
        form->addRow("Delay:", delay_);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(wholeScreen_);
        layout->addWidget(underCursor_);
        layout->addLayout(form);
        layout->addWidget(capture);
    }

  private:
    // The window steps aside so that it is not in the picture.
    void StartCountdown() {
        hide();
        constexpr int kWindowGoneMs = 300;
        QTimer::singleShot(delay_->value() * 1000 + kWindowGoneMs, this, &CaptureWindow::Capture);
    }

    void Capture() {
        QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        const WId window = underCursor_->isChecked() ? WindowUnderCursor() : 0;
        const QPixmap picture = screen->grabWindow(window);
        show();
        // Wayland gives no client the screen's pixels: that, not the file, is what failed.
        if (picture.isNull()) {
            QMessageBox::warning(this, "Image Capture",
                                 "Screen capture is not available on this desktop.");
            return;
        }
        Save(picture.toImage());
    }

    // The dialog adds the suffix itself, so that its question before replacing a file asks
    // about the file that is written.
    void Save(const QImage& picture) {
        QFileDialog dialog(this, "Save Capture", QString(), "Bitmaps (*.bmp)");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setDefaultSuffix("bmp");
        dialog.selectFile("capture.bmp");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString path = dialog.selectedFiles().first();
        if (!picture.save(path, "BMP"))
            QMessageBox::warning(this, "Image Capture", "Cannot write " + path + ".");
    }

    QRadioButton* wholeScreen_;
    QRadioButton* underCursor_;
    QSpinBox* delay_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    CaptureWindow window;
    window.show();
    return application.exec();
}
