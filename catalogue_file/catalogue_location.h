// Where the catalogue lives: data.ctf in the current folder when there is one, as it always
// was; otherwise the user's own catalogue in the XDG data folder, which starts as a copy of
// the catalogue installed with the program. Standard library and POSIX only, like the rest
// of the catalogue's file layer.
#pragma once

#include <string>

// $XDG_DATA_HOME/orvalis/data.ctf, or ~/.local/share/orvalis/data.ctf when XDG_DATA_HOME is
// unset, empty or not an absolute path. Empty when there is no home folder either.
std::string PerUserCataloguePath();
// share/orvalis/data.ctf beside the bin/ folder that holds the running program.
std::string InstalledCataloguePath();

// data.ctf when anything of that name is in the current folder (whether it can be read as a
// catalogue is for its reader to say); otherwise the per-user catalogue, copied from
// `installed` first when it does not exist yet. When there is nothing to copy, or the copy
// fails, the per-user path is still the answer, and opening it fails as for a missing file.
std::string ChooseCataloguePath(const std::string& installed);

// Chooses the catalogue for an open with the installed one as the source of the first copy,
// and keeps the choice, so that a rewrite writes the file that was read.
std::string UseCatalogue();
// The catalogue of the last UseCatalogue(); data.ctf before the first.
const std::string& CatalogueInUse();
