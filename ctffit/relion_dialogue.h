// The answers RELION's CTF job gives its estimator on standard input, one a line, in the
// order of the estimator's questions: the input, the diagnostic file, the microscope, the
// box, the bands and the defocus search, the astigmatism and phase-shift questions and the
// expert options. A movie's input is followed by "yes" and the number of frames averaged.
// A missing answer to a yes/no question counts as "no", so that a dialogue that ends early
// (or one that asks a question the caller does not know) still runs.
#pragma once

#include <istream>
#include <string>

#include "ctffit/fit_request.h"

struct RelionRun {
    std::string input;          // a micrograph, a movie or (given spectrum) an amplitude spectrum
    std::string diagnosticPath; // the box x box MRC
    std::string resultsPath;    // the diagnostic's path with .txt in place of its extension
    std::string averagePath;    // the same with _avrot.txt
    bool movie = false;
    FitRequest request;
};

// The answers into a run; throws Refusal naming the first answer that is not of its kind.
// settings come from the command line (threads); the dialogue sets every other value.
RelionRun ReadRelionDialogue(std::istream& answers, const FitRequest& commandLine);
