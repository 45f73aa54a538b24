/*
 * Turns the outcomes of loading, editing and rewriting a catalogue entry into modal message boxes.
 * Most are plain notices that return once dismissed; ShowRewriteProblem picks its text from the
 * rewrite's result, and ConfirmCatalogueChange alone returns an answer. Nothing here touches the
 * catalogue, so the texts that call it unchanged rely on the callers having written nothing.
 */
#include "catalogue/catalogue_messages.h"

#include "catalogue/em_model_state.h"
#include "graph/messages.h"

namespace {

constexpr const char* kFileErrorTitle = "File Error";

void ShowFileError(HWND owner, const char* text) {
    MessageBox(owner, text, kFileErrorTitle, MB_OK | MB_ICONHAND);
}

} // namespace

void ShowMissingCatalogue(HWND owner) {
    MessageBox(owner,
               "Put the data file, DATA.CTF, in the directory\n in which CTF Program exists.",
               "Error", MB_ICONHAND);
}

void ShowNoMatchingModel(HWND owner) {
    ShowInputRefusal(owner, "No model name in data.ctf contains this text.\nNo model is loaded.");
}

void ShowIncompleteModel(HWND owner) {
    ShowFileError(owner, "The entry of this model in data.ctf lacks values.\nNo model is loaded.");
}

void ShowOverLongValuesRefused(HWND owner) {
    ShowFileError(owner, "A value of this model in data.ctf is longer than 11 characters.\n"
                         "No model is loaded.");
}

void ShowOverLongValuesCut(HWND owner) {
    ShowFileError(owner, "A value of this model in data.ctf is longer than 11 characters.\n"
                         "It is shown cut to 11 characters.");
}

void ShowEntryNotStorable(HWND owner) {
    ShowFileError(owner, "The name must have 1 to 18 characters without ] and not begin with\n"
                         "; or *, and the values must not contain ; or [.\n"
                         "The catalogue is unchanged.");
}

// Can be called with the result of any rewrite: Done shows nothing, so the caller need not test
// for success first.
void ShowRewriteProblem(HWND owner, RewriteResult result) {
    switch (result) {
    case RewriteResult::Done: break;
    case RewriteResult::CutsEntry:
        ShowFileError(owner, "data.ctf does not have the catalogue's layout around this "
                             "model.\nThe catalogue is unchanged.");
        break;
    case RewriteResult::RemovesLastEntry:
        ShowFileError(owner, "The last model of data.ctf cannot be deleted.\n"
                             "The catalogue is unchanged.");
        break;
    // Both results share one text, since in either case the old data.ctf stays in place.
    case RewriteResult::ReadOnly:
    case RewriteResult::WriteFailed:
        ShowFileError(owner, "Cannot rewrite data.ctf.\nThe catalogue is unchanged.");
        break;
    }
}

// An action other than CatalogueModifyAdd asks about deleting. Only IDOK counts as consent, so
// Cancel, closing the box or a box that could not be shown all return false.
bool ConfirmCatalogueChange(HWND owner, int action) {
    const char* text = action == CatalogueModifyAdd ? "Modify/Add OK?" : "Delete OK?";
    return MessageBox(owner, text, "Confirmation", MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}
