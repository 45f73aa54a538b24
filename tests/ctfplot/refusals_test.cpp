// Input that ctfplot refuses: one line on standard error naming the option and its limit,
// status 2, nothing on standard output, and no file created or changed.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ctfplot/ctfplot_run.h"

namespace fs = std::filesystem;

namespace {

// Runs ctfplot on one bad command line per table row and checks that it refuses cleanly. A row
// pairs the arguments with the expected message, and its last two members have defaults that few
// rows override. The test prepares a fresh folder, takes a snapshot with FolderContents, runs the
// program there, and then checks the status, both streams and a second snapshot. The snapshot has
// to come after the folder is prepared and before the run, or the test's own files would count as
// changes. The table row's name labels the test and its parameter in the report.
struct RefusalCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    // One element is one argument as the program receives it, so an empty string stands for an
    // empty argument, as in the row that gives --csv an empty file name.
    std::vector<std::string> arguments;
    // The text without the leading "ctfplot: " and the closing newline, which the test adds. It is
    // compared whole, so quotation marks, spaces and units count.
    std::string message;
    // Passed to FreshFolder. It is false in the rows that expect the complaint that there is no
    // catalogue; the rows about an unknown model need it true, since their message says data.ctf
    // was searched.
    bool catalogue = true;
    // A limit in bytes for the run, where 0 marks a row without one. The row that sets it uses 600
    // << 20, which is 629145600 bytes or 600 MiB, below the 619 MiB its message says the picture
    // needs.
    unsigned long long addressSpace = 0;
};

// GoogleTest finds this overload through the argument's namespace and uses it when it prints the
// parameter. It has to stay beside the struct; otherwise a report would show the raw bytes of the
// object.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.name;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true; // the sanitizer's shadow memory needs the address space
#else
// In this build the row with an address-space limit is run like the others. The test reads the
// flag in an ordinary condition, so the skipping code is compiled in both builds.
constexpr bool Sanitized = false;
#endif

// A std::string, so that rows can join it with + into arguments and messages. It must be defined
// above the table, because objects in one source file are initialized in the order of their
// definitions and the rows copy its value.
const std::string Picture = "graph.png"; // exists before every run
// A refused run that created this file would add an entry to the second snapshot. Rows that name
// it under two spellings also require ctfplot to recognise one file before that file exists.
const std::string Csv = "samples.csv";   // does not

// A row should break one rule at a time, so many add a valid output such as -o graph.png to keep a
// different complaint from coming first. Limits are tried just past their edge where that is
// cheap: eight --then would make nine curves, one more than the 8 allowed. The catalogue rows
// derive the last searched path from the program's own: for /x/bin/ctfplot, two parent_path calls
// give /x, hence /x/share/orvalis/data.ctf. The rows for unwritable and missing files expect the
// system's own error texts.
const RefusalCase Cases[] = {
    {"UnknownOption", {"--bogus", "-o", Picture}, "unknown option --bogus (see --help)"},
    {"StrayArgument", {"graph", "-o", Picture}, "unexpected argument \"graph\" (see --help)"},
    {"MissingValue", {"-o", Picture, "--cs"}, "--cs needs a value: MM"},
    {"AnOptionForAValue", {"--eo", "--quiet", "-o", Picture}, "--eo needs a value: KV"},
    {"AnOptionWithItsValueForAValue", {"-o", "--csv=" + Csv}, "-o needs a value: FILE"},
    {"ThenForAValue", {"--model", "--then", "-o", Picture}, "--model needs a value: NAME"},
    {"ShortHelpForAValue", {"--csv", "-h"}, "--csv needs a value: FILE"},
    {"ValueOfAFlag", {"--square=1", "-o", Picture}, "--square takes no value"},
    {"UnknownGraph", {"--graph", "x", "-o", Picture}, "--graph \"x\": give g or df"},
    {"SizeZero",
     {"--size", "0x100", "-o", Picture},
     "--size \"0x100\": give WIDTHxHEIGHT in pixels, each from 1 to 32767"},
    {"SizeBeyondCoordinates",
     {"--size", "40000x10", "-o", Picture},
     "--size \"40000x10\": give WIDTHxHEIGHT in pixels, each from 1 to 32767"},
    {"SizeBeyondOneBitmap",
     {"--size", "24000x24000", "-o", Picture},
     "--size 24000x24000: the picture may hold at most 2 GiB of pixels"},
    {"SizeBeyondMemory",
     {"--size", "12000x12000", "-o", Picture},
     "--size 12000x12000: the picture needs 619 MiB, more than the memory available",
     true,
     600ull << 20},
    {"UnknownExtension",
     {"-o", "graph.gif"},
     "-o \"graph.gif\": the picture's name must end in .bmp or .png (or be - for a PNG on "
     "standard output)"},
    {"UnknownModel",
     {"--model", "NOPE", "-o", Picture},
     "--model \"NOPE\": no model name in data.ctf in the current folder contains \"NOPE\" (the "
     "match is case-sensitive; see --list-models)"},
    {"ModelInTheWrongCase",
     {"--model", "tem", "--csv", Csv},
     "--model \"tem\": no model name in data.ctf in the current folder contains \"tem\" (the "
     "match is case-sensitive; see --list-models)"},
    {"MissingCatalogue",
     {"--model", "TEM", "-o", Picture},
     "--model \"TEM\": there is no catalogue: neither data.ctf in the current folder nor "
     "/nonexistent/data-home/orvalis/data.ctf nor " +
         (fs::path(CTFPLOT).parent_path().parent_path() / "share/orvalis/data.ctf").string() +
         " exists",
     false},
    {"NoCatalogueToList",
     {"--list-models"},
     "--list-models: there is no catalogue: neither data.ctf in the current folder nor "
     "/nonexistent/data-home/orvalis/data.ctf nor " +
         (fs::path(CTFPLOT).parent_path().parent_path() / "share/orvalis/data.ctf").string() +
         " exists",
     false},
    {"UnwritableFolder",
     {"--csv", "/sys/samples.csv"},
     "cannot write /sys/samples.csv: Permission denied"},
    {"MissingFolder",
     {"-o", Picture, "--csv", "no/such/samples.csv"},
     "cannot write no/such/samples.csv: No such file or directory"},
    {"OutputNamedTwice", {"-o", Picture, "--csv", Picture}, Picture + " is named for two outputs"},
    {"OneNewFileSpelledTwoWays",
     {"--csv", Csv, "--json", "./" + Csv},
     "./" + Csv + " and " + Csv + " name one file for two outputs"},
    {"OneFileThroughTheParentFolder",
     {"--csv", "b.csv", "--json", "sub/../b.csv"},
     "sub/../b.csv and b.csv name one file for two outputs"},
    {"OnePictureSpelledTwoWays",
     {"-o", Picture, "--thon", "./" + Picture},
     "./" + Picture + " and " + Picture + " name one file for two outputs"},
    {"EmptyFileName", {"--csv", ""}, "--csv \"\": the file name is empty"},
    {"TwoOnStandardOutput",
     {"--csv", "-", "--json", "-"},
     "only one output can go to standard output (-)"},
    {"BelowItsLimit", {"--cs", "-1", "-o", Picture}, "--cs \"-1\": Input a proper value! (0<=Cs)"},
    {"AboveItsLimit",
     {"--eo", "4000", "--csv", Csv},
     "--eo \"4000\": Input a proper value! (1<=Eo<=3500)"},
    {"NotWhollyANumber",
     {"--cs", "1,2", "-o", Picture},
     "--cs \"1,2\" is not a number: Input a proper value! (0<=Cs)"},
    {"UnitAfterTheNumber",
     {"--alpha", "0.5mrad", "--csv", Csv},
     "--alpha \"0.5mrad\" is not a number: Input a proper value! (0<=Alpha<=1570)"},
    {"Empty",
     {"--de", "", "--csv", Csv},
     "--de \"\" is not a number: Input a proper value! (0<=dE)"},
    {"LongerThanTheField",
     {"--cs", "1.200000000000", "-o", Picture},
     "--cs \"1.200000000000\": a value has at most 11 characters, as in the dialog's field"},
    {"RangeOutOfOrder",
     {"--gmin", "0.05", "-o", Picture},
     "--gmin \"0.05\": Input a proper value! (Gmax<Gmin)"},
    {"DefocusRangeOutOfOrder",
     {"--graph", "df", "--dfmax", "-4000", "-o", Picture},
     "--dfmax \"-4000\": Input a proper value! (DFmin<DFmax)"},
    {"ZeroGmax", {"--gmax", "0", "-o", Picture}, "--gmax \"0\": Do not input zero for GMAX!"},
    {"TinyGmax",
     {"--gmax", "0.00000001", "-o", Picture},
     "--gmax \"0.00000001\": Do not input less than 0.0000001 for GMAX!"},
    {"ZeroSpacing",
     {"--graph", "df", "--spacing", "0", "-o", Picture},
     "--spacing \"0\": Do not input zero for G!"},
    {"VanishingDefocusRange",
     {"--graph", "df", "--dfmax", "0.00000001", "--dfmin", "-0.00000001", "-o", Picture},
     "--dfmax \"0.00000001\", --dfmin \"-0.00000001\": Do not input DFMAX and DFMIN both nearer "
     "to zero than 0.0000001!"},
    {"OptionOfTheOtherGraph",
     {"--graph", "df", "--gmax", "0.2", "-o", Picture},
     "--gmax belongs to --graph g"},
    {"ScherzerAndDefocus",
     {"--scherzer", "--defocus", "10", "-o", Picture},
     "--scherzer and --defocus: give one of them"},
    {"CompareOfAnotherMode",
     {"-o", Picture, "--then", "--square"},
     "Different graph mode! Cannot compare graphs."},
    {"RunSettingAfterThen",
     {"-o", Picture, "--then", "--size", "10x10"},
     "--size belongs to the whole run: give it before --then"},
    {"AxesAfterThen",
     {"-o", Picture, "--then", "--gmax", "0.2"},
     "--gmax: a compared curve is drawn on the first graph's axes; give the range before --then"},
    {"AmplitudeContrastOfOne",
     {"--amplitude-contrast", "1", "-o", Picture},
     "--amplitude-contrast must be at least 0 and less than 1 (given \"1\")"},
    {"NegativeBFactor",
     {"--b-factor", "-5", "--csv", Csv},
     "--b-factor must be a finite number of A^2, at least 0 (given \"-5\")"},
    {"NegativeAstigmatism",
     {"--astigmatism", "-1", "--thon", "thon.png"},
     "--astigmatism must be a finite number of nm, at least 0 (given \"-1\")"},
    {"PhaseShiftNotANumber",
     {"--phase-shift", "90deg", "-o", Picture},
     "--phase-shift \"90deg\" is not a number"},
    {"AmplitudeContrastWithTheAmplitudeCtf",
     {"--amplitude", "--amplitude-contrast", "0", "-o", Picture},
     "--amplitude-contrast applies to the phase CTF only and cannot be used with --amplitude"},
    {"PhaseShiftWithTheAmplitudeCtf",
     {"--phase-shift", "30", "--amplitude", "--csv", Csv},
     "--phase-shift applies to the phase CTF only and cannot be used with --amplitude"},
    {"ComparedAmplitudeCtfWithTheFirstCurvesContrast",
     {"--amplitude-contrast", "0.1", "-o", Picture, "--then", "--amplitude"},
     "--amplitude-contrast applies to the phase CTF only and cannot be used with --amplitude"},
    {"AstigmatismAfterThen",
     {"-o", Picture, "--then", "--astigmatism", "10"},
     "--astigmatism belongs to the whole run: give it before --then"},
    {"ThonNotPng",
     {"--thon", "thon.bmp"},
     "--thon \"thon.bmp\": the picture's name must end in .png (or be - for standard output)"},
    {"MapTooSmall",
     {"--map", "map.png", "--size", "100x100", "-o", Picture},
     "--size 100x100: the map needs at least 200x120 pixels for its axes"},
    {"MapWithABadFrequencyRange",
     {"--graph", "df", "--gmax", "0", "--map", "map.png"},
     "--gmax \"0\": Do not input zero for GMAX!"},
    {"MapWithABadDefocusRange",
     {"--dfmax", "-4000", "--map", "map.png", "-o", Picture},
     "--dfmax \"-4000\": Input a proper value! (DFmin<DFmax)"},
    {"ThenEightTimes",
     {"-o", Picture, "--then", "--then", "--then", "--then", "--then", "--then", "--then",
      "--then"},
     "--then can be given 7 times: one graph holds 8 curves at most"},
    {"PsfNotAPng",
     {"--psf", "psf.gif", "-o", Picture},
     "--psf \"psf.gif\": the picture's name must end in .png (or be - for standard output)"},
    {"MicrographOfAnotherFormat",
     {"--micrograph", "m.jpg", "-o", Picture},
     "--micrograph \"m.jpg\": the file's name must end in .mrc, .tif, .tiff, .png"},
    {"DoseWithoutMicrograph",
     {"--dose", "40", "-o", Picture},
     "--dose belongs to --micrograph; give it too"},
    {"BoxWithoutSpectrum",
     {"--box", "256", "-o", Picture},
     "--box belongs to --spectrum; give it too"},
    {"PixelSizeOfNothing",
     {"--pixel-size", "0", "--micrograph", "m.mrc"},
     "--pixel-size \"0\": give a length from 0.01 to 1000 A (a plain number is A; or with A, "
     "nm or um after it)"},
    {"PixelSizeOfAnUnknownUnit",
     {"--pixel-size", "1.2pm", "--micrograph", "m.mrc"},
     "--pixel-size \"1.2pm\": give a length from 0.01 to 1000 A (a plain number is A; or with "
     "A, nm or um after it)"},
    {"DoseBelowZero",
     {"--dose", "-1", "--micrograph", "m.mrc"},
     "--dose \"-1\": give a number of electrons per A^2 from 0 to 1e+06"},
    {"ContrastBeyondAWeakPhase",
     {"--specimen-contrast", "1.5", "--micrograph", "m.mrc"},
     "--specimen-contrast \"1.5\": give a number of radians (a weak phase) from 0 to 1"},
    {"SeedNotANumber",
     {"--seed", "x1", "--micrograph", "m.mrc"},
     "--seed \"x1\": give a whole number from 0 to 10^19 - 1"},
    {"SeedAndSpecimen",
     {"--seed", "3", "--specimen", "s.mrc", "--micrograph", "m.mrc"},
     "--seed draws the carbon specimen; --specimen gives another: give one"},
    {"MicrographOfTheAmplitudeCtf",
     {"--amplitude", "--micrograph", "m.mrc"},
     "--micrograph images a weak-phase specimen through the phase CTF: it cannot be used with "
     "--amplitude"},
    {"MissingSpecimen",
     {"--specimen", "none.mrc", "--micrograph", "m.mrc"},
     "--specimen: none.mrc: cannot open it: No such file or directory"},
    {"TooSmallAMicrograph",
     {"--size", "1x64", "--micrograph", "m.mrc"},
     "--size 1x64: a micrograph has at least 2x2 pixels"},
    {"SpectrumOfNoFile",
     {"--spectrum", "none.mrc", "s.png"},
     "--spectrum: none.mrc: cannot open it: No such file or directory"},
    {"SpectrumWithOneValue",
     {"--spectrum", "none.mrc"},
     "--spectrum needs two values: IN FILE.png"},
    {"OddBox",
     {"--box", "255", "--spectrum", "none.mrc", "s.png"},
     "--box \"255\": give an even number of pixels from 16 to 8192"},
    {"ThicknessInTheLinearDisplay",
     {"--thickness", "50", "-o", Picture},
     "--thickness modulates the squared CTF: give --square (the linear and |T| displays have no "
     "thickness form)"},
    {"ThicknessOfAComparedLinearCurve",
     {"--csv", Csv, "--then", "--thickness", "50"},
     "--thickness modulates the squared CTF: give --square (the linear and |T| displays have no "
     "thickness form)"},
    {"ThicknessOnTheMap",
     {"--thickness", "50", "--map", "map.png"},
     "--thickness averages the squared CTF: --map draws the signed CTF, which has no thickness "
     "form"},
    {"ThicknessNotALength",
     {"--thickness", "5mm", "--square", "-o", Picture},
     "--thickness \"5mm\" is not a length (a plain number is nm; or give A, nm or um after it)"},
    {"NegativeThickness",
     {"--thickness", "-2A", "--square", "-o", Picture},
     "--thickness must be a finite length, at least 0 (given \"-2A\")"},
    {"AbsAndSquare", {"--abs", "--square", "-o", Picture}, "--abs and --square: give one display"},
    {"AbsAndASquareCompared",
     {"--abs", "-o", Picture, "--then", "--square"},
     "--abs and --square: give one display"},
};

// Maps the path of an entry, relative to the folder, to its bytes, or to "(folder)" for anything
// that is not a regular file. A prepared folder thus yields graph.png with its text and sub with
// "(folder)". Because a map is sorted, two snapshots compare equal whatever order the directory
// was read in. Times and permissions take no part in the comparison.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    // The walk goes down into subfolders, so a file left in sub would appear as sub/name. Relative
    // names come from the text of the paths alone, which works because the iterator builds its
    // paths on the folder it was given.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        contents[entry.path().lexically_relative(folder).string()] =
            entry.is_regular_file() ? ReadFile(entry.path()) : "(folder)";
    return contents;
}

// Adds nothing to the base class; it is the name that ties the TEST_P below to its
// INSTANTIATE_TEST_SUITE_P and gives the body access to GetParam.
class Refusals : public testing::TestWithParam<RefusalCase> {};

// Runs once for a table row. The checks after the run are EXPECTs, so one failing row reports a
// wrong status, a wrong message and a changed folder together.
TEST_P(Refusals, SayWhyWithStatusTwoAndWriteNothing) {
    const RefusalCase& c = GetParam();
    // Comes before any folder is made or program started, so a skipped row leaves nothing behind.
    // Rows whose limit is 0 still run under the sanitizer.
    if (c.addressSpace != 0 && Sanitized) GTEST_SKIP() << "no address-space limit under ASan";
    const fs::path folder = FreshFolder(c.catalogue);
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the snapshot reads it. The text is no PNG, so a picture drawn
    // over it would change the bytes.
    std::ofstream(folder / Picture) << "the picture of an earlier run";
    // The row with sub/../b.csv needs a real folder here, since the system resolves the path by
    // passing through sub. Without it that row could meet a missing folder instead of two names
    // for one file.
    fs::create_directory(folder / "sub");
    // Taken once the picture and sub are in place; it also covers whatever FreshFolder put there.
    const auto before = FolderContents(folder);
    // The relative names in a row and the "current folder" of the messages both refer to this
    // folder, so it is the place where a stray output would land.
    const CtfplotOutcome run = RunCtfplot(folder, c.arguments, c.addressSpace);
    EXPECT_EQ(run.status, 2);
    // Equality of the whole stream also rules out a second line, a warning before the message or a
    // missing newline. For the first row it expects "ctfplot: unknown option --bogus (see --help)"
    // and a newline.
    EXPECT_EQ(run.err, "ctfplot: " + c.message + "\n");
    // Matters most for the row that sends both --csv and --json to standard output: the refusal
    // must come before either has written a byte.
    EXPECT_EQ(run.out, "");
    // Catches a new file, a removed one and an overwritten graph.png alike, since a map differs if
    // a key or a value does.
    EXPECT_EQ(FolderContents(folder), before);
}

// Turns the table into tests named after their rows, such as
// BadInput/Refusals.SayWhyWithStatusTwoAndWriteNothing/MissingValue, so one row can be picked with
// a filter. A new row needs no change here.
INSTANTIATE_TEST_SUITE_P(BadInput, Refusals, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
