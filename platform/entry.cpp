// Start of the layer: the application object, its font and style, and the instance.
#include "platform/entry.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct InstanceObject {
    int unused = 0;
};

namespace {

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

bool PlatformNamedOnCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (argv[i] &&
            (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0))
            return true;
    return false;
}

} // namespace

HINSTANCE PlatformStart(int argc, char** argv) {
    static InstanceObject instance;
    static int keptArgc = 0;
    static char** keptArgv = nullptr;
    if (QCoreApplication::instance()) return &instance;
    if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY") &&
        !HasEnvironment("QT_QPA_PLATFORM") && !PlatformNamedOnCommandLine(argc, argv)) {
        std::fprintf(stderr, "There is no display to open the window on (neither DISPLAY nor "
                             "WAYLAND_DISPLAY is set); run it under a virtual display, for example "
                             "with xvfb-run.\n");
        return nullptr;
    }
    // The application object keeps referring to the argument count and vector.
    keptArgc = argc;
    keptArgv = argv;
    auto* application = new QApplication(keptArgc, keptArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    // One fixed sans font without antialiasing, so that captures of the screen stay crisp.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    QApplication::setFont(font);
    (void)application;
    return &instance;
}
