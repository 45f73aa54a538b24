// The 32-bit build: the code page decides the language, the CTF(G^-1) dialog adjusts the
// thread priority and sleeps, and the companions start through CreateProcess.
#include "state/variant.h"

namespace {

constexpr UINT ShiftJisCodePage = 932;

struct Companion {
    const char* executable;
    const char* failureText;
};

// The companion index picks a row here for both VariantStartCompanion and
// VariantCompanionFailureText, so a program and its message must share a row. Neither function
// checks the index: only 0 and 1 are valid.
constexpr Companion kCompanions[] = {
    {"grabelo.exe", "Cannot execute GRABELO.EXE."},
    {"vistomo.exe", "Cannot execute VISTOMO.EXE."},
};

} // namespace

WindowsLanguage VariantDetectLanguage() {
    // GetACP gives the system's ANSI code page; 932 selects Japanese, and another page such as
    // 1252 selects English.
    return GetACP() == ShiftJisCodePage ? WindowsLanguage::Japanese : WindowsLanguage::English;
}

const char* VariantEnglishCaptionFace() {
    return "Helv";
}

int VariantJapaneseCaptionY() {
    return 4;
}

void VariantSetFieldPriority(int priority) {
    // The value goes unchanged to the calling thread, so it must be one of the Windows thread
    // priority levels; a refusal is ignored.
    SetThreadPriority(GetCurrentThread(), priority);
}

void VariantScherzerPause() {
    Sleep(10);
}

bool VariantStartCompanion(int companion) {
    STARTUPINFO startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process;
    return CreateProcess(kCompanions[companion].executable, nullptr, nullptr, nullptr, FALSE, 0,
                         nullptr, nullptr, &startup, &process) != FALSE;
}

const char* VariantCompanionFailureText(int companion) {
    return kCompanions[companion].failureText;
}

const char* VariantVersionText() {
    // The literals are joined at compile time, so PROGRAM_VERSION must be a macro that expands to
    // a string literal.
    return "Contrast Transfer Function\n      Phase and Amplitude\n                (32bit)\n\n"
           "           Version " PROGRAM_VERSION;
}
