/*
 * Runs named scenes in a freshly started program and reduces each result to a SHA-256 digest that
 * is compared with a recorded one. A scene sets the display state, drives the program by commands
 * and mouse clicks, and returns either a picture or file bytes in an Outcome. Scenes holds the
 * table, and ExpectSceneAsRecorded looks a scene up, runs it and then either writes a new record
 * or checks the old one. On a mismatch the result is kept on disk for inspection.
 */
#include "tests/support/pixel_records.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/language.h"
#include "resources/command_ids.h"
#include "state/display_settings.h"
#include "tests/support/graph_helpers.h"
#include "tests/support/icon_bar_probe.h"
#include "tests/support/print_checks.h"
#include "tests/support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int Width = 1000;
constexpr int Height = 700;

// What a scene hands over: a picture, or the bytes of a file.
struct Outcome {
    // A null picture marks an outcome made of bytes; Digest and Keep choose their branch by it.
    QImage picture;
    std::string bytes;
};

QImage WindowPicture(HWND mainWindow) {
    RECT client{};
    GetClientRect(mainWindow, &client);
    QImage picture(client.right, client.bottom, QImage::Format_RGB32);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = AutomationPixel(mainWindow, x, y);
            // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are
            // repacked: 0x000000FF, pure red, becomes 0xFFFF0000.
            picture.setPixel(x, y, qRgb(GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)));
        }
    return picture;
}

QImage ClipboardPicture() {
    const SIZE size = AutomationClipboardBitmapSize();
    // With no bitmap on the clipboard the size is 0 by 0 and the image is null, which
    // ExpectSceneAsRecorded reports as a scene that gave nothing.
    QImage picture(int(size.cx), int(size.cy), QImage::Format_RGB32);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF pixel = AutomationClipboardPixel(x, y);
            picture.setPixel(x, y, qRgb(GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)));
        }
    return picture;
}

void SetDisplay(CtfKind kind, ValueScale scale, int gridDark) {
    DisplaySettings.ctfKind = kind;
    DisplaySettings.valueScale = scale;
    DisplaySettings.gridDark = gridDark;
    // The gray is derived from the dark flag, so the two have to be set together.
    DisplaySettings.gridGray = GridGrayOf(gridDark);
}

// One graph of the command in one display mode, as a scene.
std::function<Outcome(HWND)> Graph(int command, CtfKind kind, ValueScale scale, int gridDark) {
    // Captured by value, because the scene runs long after Graph has returned and its parameters
    // are gone.
    return [=](HWND window) {
        SetDisplay(kind, scale, gridDark);
        DrawGraphAsUser(window, command);
        return Outcome{WindowPicture(window), {}};
    };
}

// Markers as the mouse sets them: left button, then right button, on the graph area.
void ClickMarkers(HWND window, int left, int right, int y) {
    AutomationMouseClick(window, left, y);
    AutomationMouseClick(window, right, y, true);
}

// The first graph uses the display mode in force at the call. Compare mode is switched on only
// between the two drawings, and the second graph is amplitude, linear, with a light grid.
void DrawCompared(HWND window) {
    DrawGraphAsUser(window, CommandCtfG);
    DisplaySettings.compareMode = 1;
    SetDisplay(CtfKind::Amplitude, ValueScale::Linear, 0);
    DrawGraphAsUser(window, CommandCtfG);
}

Outcome Caption(HWND window, WindowsLanguage language) {
    // The language is set before the graph is drawn and the caption brought up, so both happen
    // under it.
    windowsLanguage = language;
    DrawGraphAsUser(window, CommandCtfG);
    const ButtonPlace place = IconButtonPlace(4);
    // The returned texts are not needed here. The call serves to move the mouse onto button 4, 8
    // pixels in from its left edge, so that the caption is in the window picture.
    TextsDrawnWhileHovering(window, place.left + 8, 10);
    return Outcome{WindowPicture(window), {}};
}

// A file that cannot be opened gives an empty string, which the caller's check for an empty
// outcome turns into a failure. Binary mode keeps the bytes exactly as written.
std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

using Scene = std::function<Outcome(HWND)>;

// Built on first use and shared afterwards. The keys are part of the record names, so renaming a
// scene separates it from its record.
const std::map<std::string, Scene>& Scenes() {
    static const std::map<std::string, Scene> scenes = [] {
        std::map<std::string, Scene> table;
        table["splash"] = [](HWND window) { return Outcome{WindowPicture(window), {}}; };
        const struct {
            const char* name;
            int command;
        } commands[] = {{"g", CommandCtfG}, {"df", CommandCtfDf}};
        // Two commands, two kinds, two scales and two grids give 16 scenes, with names such as
        // "df_amplitude_square_dark".
        for (const auto& command : commands)
            for (CtfKind kind : {CtfKind::Phase, CtfKind::Amplitude})
                for (ValueScale scale : {ValueScale::Linear, ValueScale::Square})
                    for (int dark : {0, 1}) {
                        const std::string name =
                            std::string(command.name) +
                            (kind == CtfKind::Phase ? "_phase" : "_amplitude") +
                            (scale == ValueScale::Linear ? "_linear" : "_square") +
                            (dark ? "_dark" : "_light");
                        table[name] = Graph(command.command, kind, scale, dark);
                    }
        table["g_markers"] = [](HWND window) {
            DrawGraphAsUser(window, CommandCtfG);
            ClickMarkers(window, 300, 640, 400);
            return Outcome{WindowPicture(window), {}};
        };
        table["df_markers_vertical"] = [](HWND window) {
            DisplaySettings.zoomDirection = ZoomDirection::Vertical;
            DrawGraphAsUser(window, CommandCtfDf);
            ClickMarkers(window, 500, 500, 250);
            // ClickMarkers uses one height for both buttons, so this further right click at y =
            // 480 gives the right button a height different from the left one's 250.
            AutomationMouseClick(window, 500, 480, true);
            return Outcome{WindowPicture(window), {}};
        };
        table["g_zoomed"] = [](HWND window) {
            DrawGraphAsUser(window, CommandCtfG);
            ClickMarkers(window, 300, 640, 400);
            SendCommand(window, CommandZoomHorizontal);
            return Outcome{WindowPicture(window), {}};
        };
        table["df_zoomed_vertical"] = [](HWND window) {
            DisplaySettings.zoomDirection = ZoomDirection::Vertical;
            DrawGraphAsUser(window, CommandCtfDf);
            AutomationMouseClick(window, 500, 200);
            AutomationMouseClick(window, 500, 420, true);
            SendCommand(window, CommandZoomVertical);
            return Outcome{WindowPicture(window), {}};
        };
        table["g_compared"] = [](HWND window) {
            DrawCompared(window);
            return Outcome{WindowPicture(window), {}};
        };
        table["df_compared_zoomed"] = [](HWND window) {
            DrawGraphAsUser(window, CommandCtfDf);
            DisplaySettings.compareMode = 1;
            // Unlike DrawCompared, the second graph here has the dark grid, and the pair is zoomed
            // afterwards.
            SetDisplay(CtfKind::Amplitude, ValueScale::Linear, 1);
            DrawGraphAsUser(window, CommandCtfDf);
            ClickMarkers(window, 200, 700, 400);
            SendCommand(window, CommandZoomHorizontal);
            return Outcome{WindowPicture(window), {}};
        };
        table["caption_english"] = [](HWND window) {
            return Caption(window, WindowsLanguage::English);
        };
        table["caption_japanese"] = [](HWND window) {
            return Caption(window, WindowsLanguage::Japanese);
        };
        table["save_as_bytes"] = [](HWND window) {
            DrawCompared(window);
            // Painted after the graphs, since drawing them later could cover the squares. They
            // bring all sixteen table colours into the saved file.
            PaintStandardColours(window);
            const fs::path bmp = fs::current_path() / "graph.bmp";
            // The answer has to be in place before the command opens the save dialog.
            AutomationAnswerSaveDialog(bmp.string());
            SendCommand(window, CommandSaveAs);
            return Outcome{{}, FileBytes(bmp)};
        };
        table["copy_pixels"] = [](HWND window) {
            DrawCompared(window);
            PaintStandardColours(window);
            SendCommand(window, CommandCopy);
            return Outcome{ClipboardPicture(), {}};
        };
        return table;
    }();
    return scenes;
}

std::string Digest(const Outcome& outcome) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (outcome.picture.isNull()) {
        hash.addData(QByteArrayView(outcome.bytes.data(), qsizetype(outcome.bytes.size())));
    } else {
        const std::string size = std::to_string(outcome.picture.width()) + "x" +
                                 std::to_string(outcome.picture.height());
        // The size goes in ahead of the pixels, so that pictures with the same pixel stream but
        // another shape differ, such as 2x6 and 3x4.
        hash.addData(QByteArrayView(size.data(), qsizetype(size.size())));
        // Hashed row by row with 4 bytes per pixel, which holds for the RGB32 pictures the scenes
        // make. Any padding at the end of a row would stay out of the digest.
        for (int y = 0; y < outcome.picture.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(outcome.picture.scanLine(y)),
                                        qsizetype(outcome.picture.width()) * 4));
    }
    return hash.result().toHex().toStdString();
}

// Reads pairs of name and digest separated by white space. A later line for the same name replaces
// an earlier one, and a file that cannot be opened gives an empty map, so the lookup fails with
// "has no record".
std::map<std::string, std::string> Records() {
    std::map<std::string, std::string> records;
    std::ifstream file(PIXEL_RECORDS);
    std::string name, digest;
    while (file >> name >> digest)
        records[name] = digest;
    return records;
}

void Keep(const Outcome& outcome, const fs::path& stem) {
    // The output stream does not create folders, so this comes before either way of writing.
    fs::create_directories(stem.parent_path());
    if (outcome.picture.isNull())
        std::ofstream(stem.string() + ".bin", std::ios::binary) << outcome.bytes;
    else
        outcome.picture.save(QString::fromStdString(stem.string() + ".png"));
}

} // namespace

const std::vector<std::string>& RecordedScenes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // The map is sorted by key, so the names come out in alphabetical order, not in the order
        // Scenes adds them.
        for (const auto& [name, scene] : Scenes())
            all.push_back(name);
        return all;
    }();
    return names;
}

void ExpectSceneAsRecorded(const std::string& program, const std::string& scene) {
    HWND window = StartProgramForTest(Width, Height);
    ASSERT_NE(window, nullptr);
    // An unknown scene name makes at() throw, which fails the test.
    const Outcome outcome = Scenes().at(scene)(window);
    ASSERT_TRUE(!outcome.picture.isNull() || !outcome.bytes.empty()) << scene << " gave nothing";
    const std::string name = program + "_" + scene;
    const std::string digest = Digest(outcome);
    // Checked before the records are read, so recording works without an existing record file.
    if (const char* folder = std::getenv("ORVALIS_PIXEL_RECORD")) {
        Keep(outcome, fs::path(folder) / name);
        // Appended, because each call adds just its own line. Keep has already created the folder;
        // recording a scene twice leaves two lines, of which Records uses the last.
        std::ofstream(fs::path(folder) / "records.txt", std::ios::app)
            << name << ' ' << digest << '\n';
        return;
    }
    const std::map<std::string, std::string> records = Records();
    const auto record = records.find(name);
    ASSERT_NE(record, records.end()) << name << " has no record in " << PIXEL_RECORDS;
    if (record->second == digest) return;
    // The program's name is part of the path, so the same scene failing in both programs leaves
    // two separate results.
    const fs::path kept = fs::temp_directory_path() / "orvalis-pixel-mismatch" / name;
    Keep(outcome, kept);
    ADD_FAILURE() << name << " differs from its record; what it gave is in " << kept.string()
                  << ".*, and ORVALIS_PIXEL_RECORD=<folder> on the recorded tree writes the "
                     "originals for comparison";
}
