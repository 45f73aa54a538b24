#include "app/program.h"
#include "platform/entry.h"
#include "resources/program_resources.h"

int main(int argc, char** argv) {
    HINSTANCE instance = PlatformStart(argc, argv);
    if (!instance) return 1; // PlatformStart has said why: there is no display
    SetResourceTable(&ProgramResources());
    if (!StartProgram(instance, SW_SHOWNORMAL)) return 0;
    return RunMessageLoop();
}
