// The save-file dialog, and its automation.
#include <QDir>
#include <QFileDialog>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/common_dialogs.h"

namespace {

struct FilterPair {
    std::string description;
    std::string pattern;
};

// User shows the real dialog; the others answer in its place.
enum class Answer { User, Path, Cancel, Fail };
struct Automation {
    Answer answer = Answer::User;
    std::string path;
    DWORD error = 0;
    std::vector<SaveDialogRecord> log;
};

// One state for the whole program. An answer set by automation is not used up by a dialog: it
// holds for later ones until another replaces it.
Automation& Automated() {
    static Automation automation;
    return automation;
}

std::string Text(const char* text) {
    return text ? text : "";
}

// Pairs of description and pattern, each zero-ended, the list ended by an empty text.
std::vector<FilterPair> FilterPairs(const char* filter) {
    std::vector<FilterPair> pairs;
    // Bitmaps, *.bmp and then an empty text give one pair. Each step passes a text and its ending
    // zero, which leaves the pointer at the next description or at the empty text that ends the
    // list.
    while (filter && *filter) {
        FilterPair pair{filter, ""};
        filter += pair.description.size() + 1;
        pair.pattern = filter;
        filter += pair.pattern.size() + 1;
        pairs.push_back(pair);
        // An empty pattern may itself be the end of the list, and the pointer is already past it,
        // so reading on could leave the caller's memory.
        if (pair.pattern.empty()) break;
    }
    return pairs;
}

std::string JoinedFilter(const std::vector<FilterPair>& pairs) {
    std::string joined;
    for (const FilterPair& pair : pairs) {
        if (!joined.empty()) joined += '|';
        joined += pair.description + '|' + pair.pattern;
    }
    return joined;
}

// Qt reads a filter's patterns from the parentheses that end it.
QStringList QtFilters(const std::vector<FilterPair>& pairs) {
    QStringList filters;
    for (const FilterPair& pair : pairs) {
        // Qt separates patterns by spaces: *.bmp;*.dib becomes *.bmp *.dib.
        const QString patterns = QString::fromStdString(pair.pattern).replace(';', ' ');
        const QString description = QString::fromStdString(pair.description);
        // A description that already ends with its patterns, as Bitmaps (*.bmp) does, is not given
        // them a second time.
        filters << (description.endsWith('(' + patterns + ')')
                        ? description
                        : description + " (" + patterns + ')');
    }
    return filters;
}

// The position just after the last slash, or 0 for a bare name: 5 for /tmp/a.bmp. For a path that
// ends in a slash it equals the length.
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string WithDefaultExtension(const std::string& path, const char* extension) {
    // The search for a dot starts at the name, so one in a folder does not count: /a.b/pic with
    // the extension bmp becomes /a.b/pic.bmp.
    if (!extension || !*extension || path.find('.', NameStart(path)) != std::string::npos)
        return path;
    return path + '.' + extension;
}

std::optional<std::string> AskUser(const OPENFILENAME& request,
                                   const std::vector<FilterPair>& filters) {
    QFileDialog dialog(CommonDialogParent(), QString::fromLocal8Bit(Text(request.lpstrTitle)),
                       request.lpstrInitialDir ? QString::fromLocal8Bit(request.lpstrInitialDir)
                                               : QDir::currentPath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Qt's option is the negative of the caller's flag: without OFN_OVERWRITEPROMPT an existing
    // file is accepted without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.Flags & OFN_OVERWRITEPROMPT));
    if (!filters.empty()) dialog.setNameFilters(QtFilters(filters));
    if (request.lpstrDefExt) dialog.setDefaultSuffix(QString::fromLocal8Bit(request.lpstrDefExt));
    if (*request.lpstrFile) dialog.selectFile(QString::fromLocal8Bit(request.lpstrFile));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    // The path goes back in the local 8-bit encoding, so the later size check counts bytes, not
    // characters.
    return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

// The chosen path, or nothing after a cancel or failure (with the error set).
std::optional<std::string> Choose(const OPENFILENAME& request,
                                  const std::vector<FilterPair>& filters) {
    const Automation& automation = Automated();
    switch (automation.answer) {
    case Answer::Path: return WithDefaultExtension(automation.path, request.lpstrDefExt);
    case Answer::Cancel: return std::nullopt;
    case Answer::Fail: SetCommonDialogError(automation.error); return std::nullopt;
    case Answer::User: break;
    }
    return AskUser(request, filters);
}

// Relies on the caller having checked that the path and its ending zero fit into lpstrFile.
void Deliver(OPENFILENAME& request, const std::string& path) {
    std::memcpy(request.lpstrFile, path.c_str(), path.size() + 1);
    const std::size_t name = NameStart(path);
    const std::size_t dot = path.rfind('.');
    request.nFileOffset = WORD(name);
    // For /tmp/a.bmp the name starts at 5 and the extension at 7, after the dot. Without a dot in
    // the name, the offset points at the ending zero; a dot in a folder is passed over.
    request.nFileExtension = WORD(dot == std::string::npos || dot < name ? path.size() : dot + 1);
    if (request.lpstrFileTitle && request.nMaxFileTitle > 0) {
        // The title is cut to leave room for its ending zero.
        const std::string title = path.substr(name, request.nMaxFileTitle - 1);
        std::memcpy(request.lpstrFileTitle, title.c_str(), title.size() + 1);
    }
}

} // namespace

BOOL GetSaveFileName(OPENFILENAME* request) {
    // Clearing the old error lets a caller tell the FALSE of a cancel, which sets none, from that
    // of a failure.
    SetCommonDialogError(0);
    if (!request || !request->lpstrFile || request->nMaxFile == 0) {
        SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    const std::vector<FilterPair> filters = FilterPairs(request->lpstrFilter);
    // Logged before the answer is known, so cancelled and failed requests appear too. The file
    // text must be taken now, as Deliver overwrites it, and strnlen keeps the reading inside the
    // caller's buffer.
    Automated().log.push_back(
        {JoinedFilter(filters), Text(request->lpstrTitle), Text(request->lpstrDefExt),
         request->Flags,
         std::string(request->lpstrFile, strnlen(request->lpstrFile, request->nMaxFile))});
    const std::optional<std::string> chosen = Choose(*request, filters);
    if (!chosen) return FALSE;
    // The extra one is for the ending zero. A path that is too long leaves the request's buffer
    // and offsets untouched.
    if (chosen->size() + 1 > request->nMaxFile) {
        SetCommonDialogError(FNERR_BUFFERTOOSMALL);
        return FALSE;
    }
    Deliver(*request, *chosen);
    return TRUE;
}

void AutomationAnswerSaveDialog(const std::string& path) {
    Automated().answer = Answer::Path;
    Automated().path = path;
}

void AutomationCancelSaveDialog() {
    Automated().answer = Answer::Cancel;
}

void AutomationFailSaveDialog(DWORD errorCode) {
    Automated().answer = Answer::Fail;
    Automated().error = errorCode;
}

// Gives the live log, not a copy: later dialogs add to it, which may move its records, so
// references to single records should not be kept across a dialog.
const std::vector<SaveDialogRecord>& AutomationSaveDialogLog() {
    return Automated().log;
}
