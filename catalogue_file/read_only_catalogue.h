// The catalogue as a command-line program reads it (ctfplot --model, ctffit --model). It is
// found where the window finds it, but only read: nothing is created, copied or rewritten,
// so a run that is refused, or only reads a model, leaves every file as it was.
//
//     ReadOnlyCatalogue catalogue = ReadOnlyCatalogue::Open();
//     if (!catalogue.IsOpen()) fail(catalogue.Problem());
//     const ModelLookup model = catalogue.LookUp("TEM-200");   // as EM Models > OK
//     catalogue.Names();                                      // in file order
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_file/model_lookup.h"

class ReadOnlyCatalogue {
  public:
    // The catalogue of the current folder (data.ctf) when anything has that name, else the
    // per-user catalogue when anything has its name (see catalogue_location.h), else the
    // installed one. A name that is taken but cannot be read as a catalogue (a folder, a
    // dangling link, a file without read permission) is the catalogue chosen all the same,
    // as in the window, and the problem names it and its cause.
    static ReadOnlyCatalogue Open();
    // The same with the installed catalogue at `installed` (empty: there is none).
    static ReadOnlyCatalogue Open(const std::string& installed);

    bool IsOpen() const { return file_ != nullptr; }
    // The catalogue chosen, also when it could not be opened; empty when no place holds one.
    const std::string& Path() const { return path_; }
    // Why it is not open, in a sentence that names the file and the cause; empty when open.
    const std::string& Problem() const { return problem_; }

    // The names of the entries in file order. Empty when not open.
    std::vector<std::string> Names();
    // The first entry whose name contains text, case-sensitively, as the window matches
    // (LookUpModelIn); NoCatalogue when not open.
    ModelLookup LookUp(std::string_view text);

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    std::string problem_;
};
