#include "app/command_table.h"

#include "app/language.h"
#include "app/shutdown.h"
#include "app/zoom_mode_choice.h"
#include "catalogue/em_models.h"
#include "commands/graph_commands.h"
#include "commands/mode_commands.h"
#include "output/printing.h"
#include "output/save_as.h"
#include "output/small_commands.h"
#include "zoom/markers.h"
#include "zoom/zoom.h"

namespace {

struct Command {
    WORD number;
    void (*operation)(HWND mainWindow);
};

constexpr Command kCommands[] = {
    {101, SaveAsBitmap},       {102, [](HWND) { PrinterSetup(); }},
    {103, SetPrintZoom},       {104, PrintGraph},
    {105, ShutDown},           {106, CopyToClipboard},
    {107, DisplayModeCommand}, {108, ShowEmModels},
    {109, CtfGCommand},        {110, CtfDfCommand},
    {111, ChooseZoomMode},     {112, ZoomHorizontal},
    {113, ZoomVertical},       {114, [](HWND) { DeleteMarkers(); }},
    {115, StartImageCapture},  {116, StartBitmapViewer},
    {117, ShowAbout},          {118, ShowHowToUse},
    {119, ShowVersion},        {180, SelectLanguage},
};

} // namespace

void DispatchCommand(HWND mainWindow, WORD command) {
    for (const Command& entry : kCommands) {
        if (entry.number == command) {
            entry.operation(mainWindow);
            return;
        }
    }
}
