// Bitmap viewer: shows one bitmap file at 100 % or fitted to the window, and steps to the
// previous or next bitmap of its folder.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>

namespace {

// A new picture comes in through ShowFile, which reads the file and sets the title, status line
// and actions. ShowPicture only redraws image_, so resizing or switching the fit does not read the
// file again.
class ViewerWindow : public QMainWindow {
  public:
    ViewerWindow() {
        picture_ = new QLabel;
        picture_->setAlignment(Qt::AlignCenter);
        scroller_ = new QScrollArea;
        scroller_->setWidget(picture_);
        // Lets the label grow to the viewport, so that a small picture is centred. A picture
        // larger than the viewport keeps its size and gets scroll bars.
        scroller_->setWidgetResizable(true);
        scroller_->setAlignment(Qt::AlignCenter);
        setCentralWidget(scroller_);

        QToolBar* tools = addToolBar("Bitmap");
        tools->setMovable(false);
        tools->addAction("&Open...", QKeySequence::Open, this, &ViewerWindow::ChooseFile);
        previous_ = tools->addAction("&Previous", Qt::Key_Left, this, [this] { Step(-1); });
        next_ = tools->addAction("&Next", Qt::Key_Right, this, [this] { Step(+1); });
        fitted_ = tools->addAction("&Fit to Window", Qt::Key_F, this, &ViewerWindow::ShowPicture);
        fitted_->setCheckable(true);
        // The arrows step through the folder even while the picture has the focus.
        for (QAction* action : {previous_, next_})
            action->setShortcutContext(Qt::WindowShortcut);
        // Called only after the actions exist: ShowFile enables the arrows and ShowPicture asks
        // fitted_.
        ShowFile(QString());
        resize(800, 600);
    }

    void ShowFile(const QString& path) {
        // Set first, because Siblings lists the folder of path_.
        path_ = path;
        QImageReader reader(path);
        image_ = path.isEmpty() ? QImage() : reader.read();
        if (!path.isEmpty() && image_.isNull())
            statusBar()->showMessage(QFileInfo(path).fileName() + ": " + reader.errorString());
        const QStringList siblings = Siblings();
        // -1 for a file that is not listed, such as one without the bmp suffix chosen under "All
        // files"; both arrows are then disabled.
        const qsizetype index = siblings.indexOf(QFileInfo(path).fileName());
        previous_->setEnabled(index > 0);
        next_->setEnabled(index >= 0 && index + 1 < siblings.size());
        setWindowTitle(path.isEmpty() ? "Bitmap Viewer"
                                      : QFileInfo(path).fileName() + " - Bitmap Viewer");
        if (!image_.isNull())
            statusBar()->showMessage(QString("%1 x %2 pixels, %3 of %4")
                                         .arg(image_.width())
                                         .arg(image_.height())
                                         .arg(index + 1)
                                         .arg(siblings.size()));
        // Also runs when reading failed: the null image clears the previous picture.
        ShowPicture();
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QMainWindow::resizeEvent(event);
        // Only the fitted picture depends on the window's size.
        if (fitted_->isChecked()) ShowPicture();
    }

  private:
    // The bitmaps of the shown file's folder, by name.
    QStringList Siblings() const {
        // Without this an empty path would list the current directory.
        if (path_.isEmpty()) return {};
        return QFileInfo(path_).dir().entryList({"*.bmp"}, QDir::Files,
                                                QDir::Name | QDir::IgnoreCase);
    }

    void Step(int direction) {
        const QStringList siblings = Siblings();
        // The folder is listed afresh at each step. If the shown file has gone from it, indexOf
        // gives -1: Next then opens the first bitmap and Previous does nothing.
        const qsizetype index = siblings.indexOf(QFileInfo(path_).fileName()) + direction;
        if (index < 0 || index >= siblings.size()) return;
        ShowFile(QFileInfo(path_).dir().filePath(siblings[index]));
    }

    void ChooseFile() {
        const QString path = QFileDialog::getOpenFileName(
            this, "Open Bitmap", QFileInfo(path_).path(), "Bitmaps (*.bmp);;All files (*)");
        // A cancelled dialog returns an empty path and leaves the present picture.
        if (!path.isEmpty()) ShowFile(path);
    }

    void ShowPicture() {
        // Starts from the full-size image each time, so that repeated resizing does not add up
        // scaling losses. Fitted to an 800 x 600 viewport, a 1000 x 500 picture becomes 800 x 400.
        QPixmap pixmap = QPixmap::fromImage(image_);
        if (fitted_->isChecked() && !pixmap.isNull())
            pixmap = pixmap.scaled(scroller_->viewport()->size(), Qt::KeepAspectRatio,
                                   Qt::SmoothTransformation);
        picture_->setPixmap(pixmap);
    }

    QLabel* picture_;
    QScrollArea* scroller_;
    QAction* previous_;
    QAction* next_;
    QAction* fitted_;
    // The file last asked for, kept even if it could not be read, so that the arrows can step on
    // past it.
    QString path_;
    QImage image_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ViewerWindow window;
    const QStringList arguments = application.arguments();
    if (arguments.size() > 1) window.ShowFile(arguments[1]);
    window.show();
    return application.exec();
}
