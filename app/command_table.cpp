/*
 * Turns a command number into a function call by searching a fixed table from the top.
 * MainWindowProc hands over the numbers of its WM_COMMAND messages, and the icon bar sends its
 * clicks to the same window, so a button and a menu item with one number run the same operation.
 */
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
#include "resources/command_ids.h"
#include "zoom/markers.h"
#include "zoom/zoom.h"

namespace {

struct Command {
    WORD number;
    void (*operation)(HWND mainWindow);
};

// The lambdas drop the window for operations that take no argument; having no captures, they
// convert to the plain function pointer. The first match wins, so a second entry with the same
// number would not run.
constexpr Command kCommands[] = {
    {CommandSaveAs, SaveAsBitmap},
    {CommandPrinterSetup, [](HWND) { PrinterSetup(); }},
    {CommandPrintZoom, SetPrintZoom},
    {CommandPrint, PrintGraph},
    {CommandExit, ShutDown},
    {CommandCopy, CopyToClipboard},
    {CommandDisplayMode, DisplayModeCommand},
    {CommandEmModels, ShowEmModels},
    {CommandCtfG, CtfGCommand},
    {CommandCtfDf, CtfDfCommand},
    {CommandZoomMode, ChooseZoomMode},
    {CommandZoomHorizontal, ZoomHorizontal},
    {CommandZoomVertical, ZoomVertical},
    {CommandDeleteMarker, [](HWND) { DeleteMarkers(); }},
    {CommandImageCapture, StartImageCapture},
    {CommandBitmapViewer, StartBitmapViewer},
    {CommandAbout, ShowAbout},
    {CommandHowToUse, ShowHowToUse},
    {CommandVersion, ShowVersion},
    {CommandLanguage, SelectLanguage},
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
