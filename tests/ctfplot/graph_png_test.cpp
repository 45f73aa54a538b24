// The picture library's one-call entry draws what ctfplot writes of the same values: the
// window's graph, byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ctf/graph_rules.h"
#include "picture/graph_png.h"
#include "tests/ctfplot/ctfplot_run.h"

namespace {

// Two table-driven tests cover the in-process picture entry. The first draws each case with
// GraphPng, then has a ctfplot run write graph.png from the same values and compares the two byte
// strings. Each case therefore states its values twice, as a function that changes default
// GraphInputs and as command-line words, and the two must be edited together. The second test
// needs no run and checks only the text that GraphValuesRefusal returns.
struct GraphPngCase {
    const char* name;
    std::function<void(GraphInputs&)> inputs;
    std::vector<std::string> options;
};

TEST(GraphPng, IsCtfplotsPictureOfTheSameValues) {
    const GraphPngCase cases[] = {
        {"defaults", [](GraphInputs&) {}, {}},
        {"amplitude, square, Scherzer, dark grid",
         [](GraphInputs& in) {
             in.ctfKind = CtfKind::Amplitude;
             in.valueScale = ValueScale::Square;
             in.scherzerFocus = true;
             in.darkGrid = true;
             SetEmValueOf(in.parameters, EmField::Cs, "0.5");
         },
         {"--amplitude", "--square", "--scherzer", "--dark-grid", "--cs", "0.5"}},
        {"DF graph of the extended model",
         [](GraphInputs& in) {
             in.graphKind = GraphKind::Defocus;
             SetEmValueOf(in.parameters, EmField::GInverse, "0.2");
             in.extension.bFactor = 50;
             in.extension.amplitudeContrast = 0.07;
         },
         {"--graph", "df", "--spacing", "0.2", "--b-factor", "50", "--amplitude-contrast", "0.07"}},
    };
    for (const GraphPngCase& c : cases) {
        GraphInputs inputs;
        c.inputs(inputs);
        // A case the rules refuse stops the whole test here, before a picture is asked for.
        ASSERT_EQ(GraphValuesRefusal(inputs.parameters, inputs.graphKind), nullptr) << c.name;
        // The size must stay equal to the --size word given to the run below, or the bytes cannot
        // match.
        const std::string png = GraphPng(inputs, 640, 500);
        ASSERT_FALSE(png.empty()) << c.name;

        const auto folder = FreshFolder();
        std::vector<std::string> arguments = c.options;
        for (const char* word : {"--quiet", "--size", "640x500", "-o", "graph.png"})
            arguments.push_back(word);
        RunOk(folder, arguments);
        // Compared inside EXPECT_TRUE so that a mismatch prints the case's name and not two binary
        // files.
        EXPECT_TRUE(png == ReadFile(folder / "graph.png")) << c.name;
    }
}

// The rules a program checks its values with before asking for the picture.
TEST(GraphPng, RefusedValuesAreNamedByTheFieldsWarning) {
    // Each case changes one field of a default record, so a range warning such as that for a DfMin
    // of 5000 depends on the default at the other end.
    const struct {
        EmField field;
        const char* text;
        GraphKind kind;
        const char* warning;
    } cases[] = {
        {EmField::Eo, "4000", GraphKind::InverseFrequency,
         "Input a proper value!\n        (1<=Eo<=3500)"},
        {EmField::GMax, "0", GraphKind::InverseFrequency, "Do not input zero for GMAX!"},
        {EmField::GMin, "0.05", GraphKind::InverseFrequency,
         "Input a proper value!\n          (Gmax<Gmin)"},
        {EmField::DfMin, "5000", GraphKind::Defocus,
         "Input a proper value!\n        (DFmin<DFmax)"},
        {EmField::GInverse, "0", GraphKind::Defocus, "Do not input zero for G!"},
        // The DF graph does not read the G^-1 graph's range.
        {EmField::GMax, "0", GraphKind::Defocus, nullptr},
    };
    for (const auto& c : cases) {
        EmParametersRecord parameters;
        SetEmValueOf(parameters, c.field, c.text);
        const char* refusal = GraphValuesRefusal(parameters, c.kind);
        if (c.warning == nullptr) {
            EXPECT_EQ(refusal, nullptr) << c.text;
        } else {
            ASSERT_NE(refusal, nullptr) << c.text;
            // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
            EXPECT_STREQ(refusal, c.warning);
        }
    }
}

} // namespace
