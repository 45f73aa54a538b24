// Serves every modal dialog that opens during the soak: a few random steps inside it, then
// whatever closes it, so that nothing ever waits for a person. A dialog without a plan is
// closed with its close box.
#pragma once

#include <map>
#include <string>

#include "tests/soak/soak_random.h"

// Queues the server; it queues itself again at every opening, so a script is always there.
void ServeDialogs(SoakRandom& random);
// From now on every dialog is left at once, the same way each time: the model list through
// its parameter dialog, every other dialog by its close box.
void LeaveDialogsAtOnce(bool atOnce);
// Per action: whether an EM model dialog opened (and how often dialogs reopened).
void BeginDialogCount();
bool CatalogueDialogOpened();
// All openings so far, by caption.
const std::map<std::string, long>& DialogOpeningsByCaption();
