/*
 * Plays a person in front of the program's modal dialogs. Serve is the script run for an opening
 * dialog: it looks up the plan for the caption, takes a few random steps, tries a usual way out
 * and finally makes sure that the dialog is gone. Each step is noted in the journal before it is
 * carried out, so the last note names the step under way when something goes wrong. The state is
 * kept in file variables because the script receives only the dialog's window; ServeDialogs must
 * set the random source before any dialog opens.
 */
#include "tests/soak/soak_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/automation.h"
#include "platform/platform.h"
#include "resources/command_ids.h"
#include "tests/soak/soak_journal.h"
#include "tests/soak/soak_texts.h"

namespace {

// What a person can do in each of the program's dialogs.
struct DialogPlan {
    // Has to equal the window's caption exactly, since it is the key by which the plan is found.
    const char* caption;
    std::vector<int> edits;
    std::vector<int> buttons; // radio buttons and push buttons that leave the dialog open
    std::vector<int> closers; // push buttons that end the dialog
    // Zero means that the dialog has no such control, and Step then passes over it.
    int combo = 0;
    int scrollBar = 0;
};

// The ids first to last, and the extra ones after them.
std::vector<int> Ids(int first, int last, std::initializer_list<int> extra = {}) {
    // Both ends are included: Ids(4, 6, {9}) gives 4, 5, 6, 9.
    std::vector<int> ids;
    for (int id = first; id <= last; ++id)
        ids.push_back(id);
    ids.insert(ids.end(), extra);
    return ids;
}

// Every plan names at least one closer. Step and Finish pick from that list without asking whether
// it is empty.
const std::vector<DialogPlan> kPlans = {
    {"CTF(G^-1)", Ids(CtfgEoId, CtfgGMinId, {ScherzerIndicatorId, EmFieldId}), {}, {IDOK}},
    {"CTF(DF)", Ids(CtfdfEoId, CtfdfDfMinId, {EmFieldId}), {}, {IDOK}},
    {"Display Mode", {}, Ids(PhaseRadioId, GridLightRadioId), {IDOK}},
    {"Zoom Mode", {}, {VerticalRadioId, HorizontalRadioId}, {IDOK}},
    {"MS Windows in Use", {}, {EnglishRadioId, JapaneseRadioId}, {IDOK}},
    {"Print Zoom",
     {ZoomFactorFieldId},
     {},
     {ZoomOkButtonId, ZoomCancelButtonId},
     0,
     ZoomScrollBarId},
    {"Electron Microscopes", {}, {}, {ParametersButtonId, LoadButtonId}, ModelComboId},
    {"EM Model and its Parameters",
     Ids(ModelNameFieldId, FirstValueFieldId + InstrumentRowCount - 1),
     {ModifyAddRadioId, DeleteRadioId},
     {IDOK, IDCANCEL}},
};

// Beyond this many openings within one action the dialogs are only closed; beyond the
// second limit a dialog reopens without end.
constexpr int kOpeningsBeforeClosingOnly = 30;
constexpr int kOpeningsWithoutEnd = 1000;

// Borrowed from the caller of ServeDialogs, so that object must live as long as dialogs can open.
SoakRandom* soakRandom = nullptr;
bool leaveAtOnce = false;
// Counts nested and repeated openings alike, and starts again from zero with each action, unlike
// the totals by caption.
int openingsThisAction = 0;
bool catalogueDialogOpened = false;
std::map<std::string, long> openingsByCaption;

const DialogPlan* PlanFor(const std::string& caption) {
    for (const DialogPlan& plan : kPlans)
        if (caption == plan.caption) return &plan;
    // Null tells Serve to use the close box only.
    return nullptr;
}

void EditField(SoakRandom& random, HWND dialog, int id) {
    // Two draws in ten delete characters, five replace the whole text and three type at the place
    // where the caret is.
    const int how = random.Below(10);
    if (how < 2) {
        const int count = random.Between(1, 12);
        JournalNote("backspace " + std::to_string(id) + " x" + std::to_string(count));
        AutomationPressBackspace(dialog, id, count);
        return;
    }
    const std::string text =
        id == ModelNameFieldId ? RandomModelName(random, {}) : RandomFieldText(random);
    JournalNote((how < 7 ? "replace " : "type ") + std::to_string(id) + " \"" + Printable(text) +
                "\"");
    if (how < 7) {
        AutomationSelectAllAndType(dialog, id, text);
    } else {
        AutomationTypeText(dialog, id, text);
    }
}

void UseCombo(SoakRandom& random, HWND dialog, int id) {
    const std::vector<std::string> items = AutomationComboItems(dialog, id);
    // An empty list leaves nothing to choose, so a name is typed instead. Otherwise choosing and
    // typing are equally likely.
    if (!items.empty() && random.OneIn(2)) {
        const std::string& item = random.Pick(items);
        JournalNote("choose \"" + Printable(item) + "\"");
        AutomationSelectComboItem(dialog, id, item);
        return;
    }
    const std::string text = RandomModelName(random, items);
    JournalNote("replace " + std::to_string(id) + " \"" + Printable(text) + "\"");
    AutomationSelectAllAndType(dialog, id, text);
}

void Scroll(SoakRandom& random, HWND dialog, int id) {
    const WORD code = static_cast<WORD>(random.Below(9)); // SB_LINELEFT to SB_ENDSCROLL
    // The position goes along with every code, although Windows scroll messages carry one only for
    // the two thumb codes.
    const int thumb = random.Between(-10, 130);
    JournalNote("scroll " + std::to_string(code) + " at " + std::to_string(thumb));
    AutomationScroll(dialog, id, code, thumb);
}

void Press(HWND dialog, int key) {
    // The key numbers are local to this file: 0 is Enter, 1 is Escape and anything else the close
    // box.
    switch (key) {
    case 0: JournalNote("enter"); return AutomationPressEnter(dialog);
    case 1: JournalNote("escape"); return AutomationPressEscape(dialog);
    default: JournalNote("close box"); return AutomationPressCloseBox(dialog);
    }
}

void Click(HWND dialog, int id) {
    JournalNote("click " + std::to_string(id));
    AutomationClickControl(dialog, id);
}

void Step(SoakRandom& random, HWND dialog, const DialogPlan& plan) {
    // The tests form a cascade: a draw for a control that the dialog lacks falls to the next kind
    // it has. In "Electron Microscopes", without edits or buttons, draws 0 to 7 all go to the
    // combo box, 8 and 9 move the focus, 10 is Escape and 11 tries a closer, Enter or the close
    // box.
    const int what = random.Below(12);
    if (what < 5 && !plan.edits.empty()) return EditField(random, dialog, random.Pick(plan.edits));
    if (what < 7 && !plan.buttons.empty()) return Click(dialog, random.Pick(plan.buttons));
    if (what < 8 && plan.combo != 0) return UseCombo(random, dialog, plan.combo);
    if (what < 9 && plan.scrollBar != 0) return Scroll(random, dialog, plan.scrollBar);
    if (what < 10) {
        JournalNote("focus");
        // Dialogs without edit fields move the focus among their closing buttons.
        const std::vector<int>& ids = !plan.edits.empty() ? plan.edits : plan.closers;
        return AutomationFocusControl(dialog, random.Pick(ids));
    }
    if (what == 10) return Press(dialog, 1);
    if (random.OneIn(3)) return Click(dialog, random.Pick(plan.closers));
    Press(dialog, random.OneIn(2) ? 0 : 2);
}

// Accepting is the common way out, so that graphs get drawn and the catalogue changes.
void Finish(SoakRandom& random, HWND dialog, const DialogPlan& plan) {
    // Six in ten press Enter, two use the close box, one clicks a closer and one presses Escape.
    const int how = random.Below(10);
    if (how < 6) return Press(dialog, 0);
    if (how < 8) return Press(dialog, 2);
    if (how < 9) return Click(dialog, random.Pick(plan.closers));
    Press(dialog, 1);
}

void CloseIfOpen(HWND dialog, const std::string& caption) {
    // An earlier step may already have closed the dialog, and then there is nothing to do.
    if (!AutomationDialogVisible(dialog)) return;
    AutomationPressCloseBox(dialog);
    if (!AutomationDialogVisible(dialog)) return;
    ADD_FAILURE() << "the close box does not close \"" << caption << "\"\n" << JournalReport();
    // After the failure is recorded the dialog is ended by force, so the run can go on instead of
    // staying in its modal loop.
    EndDialog(dialog, 0);
}

void Serve(HWND dialog) {
    // Queued before anything else, because a step below can open another dialog while this one is
    // still being served.
    AutomationQueueDialogScript(Serve);
    SoakRandom& random = *soakRandom;
    const std::string caption = AutomationDialogCaption(dialog);
    ++openingsByCaption[caption];
    if (caption == "Electron Microscopes" || caption == "EM Model and its Parameters")
        catalogueDialogOpened = true;
    // The thousandth opening within an action is still served, and the next one aborts the run.
    if (++openingsThisAction > kOpeningsWithoutEnd) JournalAbort("a dialog reopens without end");
    JournalNote("dialog \"" + caption + "\"");
    // Enter comes first for the model list. The close box below then matters only if the list is
    // still open.
    if (leaveAtOnce && caption == "Electron Microscopes") Press(dialog, 0);
    const DialogPlan* plan = PlanFor(caption);
    // The first 30 openings of an action get random steps; from the 31st on dialogs are only
    // closed, which lets a chain of reopening dialogs come to an end.
    if (leaveAtOnce || plan == nullptr || openingsThisAction > kOpeningsBeforeClosingOnly) {
        JournalNote("close box");
        return CloseIfOpen(dialog, caption);
    }
    const int steps = random.Below(5);
    // Zero to four steps. Visibility is asked before each one, since any step may have ended the
    // dialog.
    for (int i = 0; i < steps && AutomationDialogVisible(dialog); ++i)
        Step(random, dialog, *plan);
    if (AutomationDialogVisible(dialog)) Finish(random, dialog, *plan);
    CloseIfOpen(dialog, caption);
}

} // namespace

void ServeDialogs(SoakRandom& random) {
    soakRandom = &random;
    AutomationQueueDialogScript(Serve);
}

void LeaveDialogsAtOnce(bool atOnce) {
    leaveAtOnce = atOnce;
}

void BeginDialogCount() {
    // Call this before each action. Without it the openings add up over the run, and soon every
    // dialog would only be closed.
    openingsThisAction = 0;
    catalogueDialogOpened = false;
}

bool CatalogueDialogOpened() {
    return catalogueDialogOpened;
}

const std::map<std::string, long>& DialogOpeningsByCaption() {
    // This is the live map, so it keeps changing as further dialogs open.
    return openingsByCaption;
}
