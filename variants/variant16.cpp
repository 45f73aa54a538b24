// The 16-bit build: the language comes from a probe font and system.ini, the caption font
// differs, there are no thread priorities, and the companions start through WinExec.
#include <string>

#include "ctf/number_text.h"
#include "state/variant.h"

namespace {

constexpr int ShiftJisCodePage = 932;
constexpr UINT LastWinExecFailure = 32;

struct Companion {
    const char* executable;
    const char* failureText;
};

constexpr Companion kCompanions[] = {
    {"grabeno.exe", "Cannot execute GRABENO.EXE."},
    {"vistono.exe", "Cannot execute VISTONO.EXE."},
};

// Without a "codepage" entry the system is taken as Japanese when it can make a Shift-JIS
// gothic font.
const char* DefaultCodePage() {
    HFONT probe =
        CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, JapaneseFaceName);
    if (!probe) return "437";
    DeleteObject(reinterpret_cast<HGDIOBJ>(probe));
    return "932";
}

// The code page named by system.ini, or the fallback where there is none. A Windows
// directory too long for the buffer is one without the file.
std::string SystemCodePage(const char* fallback) {
    char directory[128] = {};
    const UINT length = GetWindowsDirectory(directory, sizeof directory);
    if (length == 0 || length >= sizeof directory) return fallback;
    const std::string systemIni = std::string(directory) + "\\system.ini";
    char codePage[10] = {};
    GetPrivateProfileString("boot.description", "codepage", fallback, codePage, sizeof codePage,
                            systemIni.c_str());
    return codePage;
}

} // namespace

WindowsLanguage VariantDetectLanguage() {
    const std::string codePage = SystemCodePage(DefaultCodePage());
    return ReadInteger(codePage) == ShiftJisCodePage ? WindowsLanguage::Japanese
                                                     : WindowsLanguage::English;
}

const char* VariantEnglishCaptionFace() {
    return "System";
}

int VariantJapaneseCaptionY() {
    return 5;
}

void VariantSetFieldPriority(int) {}

// The 16-bit system has no sleep call: counting to 30000 is the pause instead. volatile
// keeps the optimiser from removing the count.
void VariantScherzerPause() {
    volatile int counter = 0;
    while (counter < 30000) {
        counter = counter + 1;
    }
}

bool VariantStartCompanion(int companion) {
    return WinExec(kCompanions[companion].executable, SW_SHOWNORMAL) > LastWinExecFailure;
}

const char* VariantCompanionFailureText(int companion) {
    return kCompanions[companion].failureText;
}

const char* VariantVersionText() {
    return "Contrast Transfer Function\n      Phase and Amplitude\n\n           Version 1.59E";
}
