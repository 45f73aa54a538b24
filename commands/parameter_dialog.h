// The live checking that the CTF(G^-1) and CTF(DF) dialogs share. Each dialog describes its
// value fields in a table of rules; these routines run a field's rule whenever the field
// reports anything, and refuse a value by ending the dialog with the rule's code.
#pragma once

#include <span>
#include <string>

#include "ctf/field_rules.h"
#include "ctf/graph_rules.h"
#include "platform/platform.h"
#include "resources/command_ids.h"
#include "state/dialog_copies.h"

// One parameter dialog: its template and procedure, its value fields in the order of its
// text copy, and the copy and flags it shares with the EM model dialogs.
struct ParameterDialog {
    const char* templateName;
    DLGPROC procedure;
    std::span<const FieldRule> rules;
    DialogTextCopy* copy;
    int* accepted;
    int* modelLoaded;
};

// The field's text as the routines read it: at most 19 characters.
std::string ReadFieldText(HWND dialog, int id);
// Sets dialogOutcome and ends the dialog with 0; the caller's routine goes on to its end.
void RefuseField(HWND dialog, int code);

// Opening: keeps each value field to the 11 characters a text slot holds, then sets the
// value fields in table order and the EM field (each setting runs the field's routine). The
// EM field names the model only while the instrument texts are the model's own.
void FillParameterFields(HWND dialog, const ParameterDialog& table);
const FieldRule* FindFieldRule(const ParameterDialog& table, int controlId);
// The routine of a value field, of the EM field or of OK; other ids do nothing.
void RunParameterRoutine(HWND dialog, const ParameterDialog& table, int controlId);
// The close box: the dialog ends without a graph, the stored edits stay.
BOOL CloseParameterDialog(HWND dialog);

// The texts of EmParameters into the dialog copy, in table order.
void CopyTextsToDialog(const ParameterDialog& table);
// The slot of the dialog copy that holds the text of one of the table's fields.
std::string& DialogCopyText(const ParameterDialog& table, EmField field);
