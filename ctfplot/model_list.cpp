/*
 * Sends the catalogue's names to standard output and the note of which file they came from to
 * standard error, so the list can be piped on alone.
 */
#include "ctfplot/model_list.h"

#include <cstdio>

#include "catalogue_file/catalogue_file.h"
#include "catalogue_file/read_only_catalogue.h"
#include "ctfplot/printable.h"
#include "ctfplot/refusal.h"
#include "ctfplot/standard_output.h"

void ListModels() {
    ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open();
    if (!catalogue.IsOpen()) throw Refusal("--list-models: " + catalogue.Problem());
    const std::string place =
        catalogue.Path() == CatalogueFileName ? "data.ctf in the current folder" : catalogue.Path();
    const std::string note = "ctfplot: the catalogue is " + Printable(place) + "\n";
    std::fwrite(note.data(), 1, note.size(), stderr);
    // Gathered first so that one write carries the whole list; a catalogue without names gives an
    // empty string.
    std::string names;
    for (const std::string& name : catalogue.Names())
        names += Printable(name) + "\n";
    WriteStandardOutput(names);
}
