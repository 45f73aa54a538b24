// One graph computed on values reads none of the program's records: a second graph in the
// same process, or a window's record that changes meanwhile, leaves it as it is.
#include <gtest/gtest.h>

#include "ctf/curve_sampling.h"
#include "ctf/graph_rules.h"
#include "ctf/graph_state.h"
#include "ctf/prepared_graph.h"
#include "ctf/range_rules.h"

namespace {

struct GraphCase {
    GraphKind graphKind;
    CtfKind ctfKind;
    ValueScale scale;
};

constexpr GraphCase Cases[] = {
    {GraphKind::InverseFrequency, CtfKind::Phase, ValueScale::Linear},
    {GraphKind::InverseFrequency, CtfKind::Amplitude, ValueScale::Square},
    {GraphKind::Defocus, CtfKind::Phase, ValueScale::Square},
    {GraphKind::Defocus, CtfKind::Amplitude, ValueScale::Linear},
};

// The graph as the window's commands compute it, through the records.
GraphSamples RecordGraph(const GraphCase& c, const EmParametersRecord& parameters) {
    EmParameters = parameters;
    GraphState = GraphStateRecord{};
    GraphState.graphKind = c.graphKind;
    if (c.graphKind == GraphKind::InverseFrequency) {
        PrepareInverseFrequencyRanges(c.ctfKind, c.scale, false);
    } else {
        PrepareDefocusRanges(c.ctfKind, c.scale, false);
    }
    SampleCurve(c.ctfKind, c.scale);
    return {GraphState.sampleStart, GraphState.sampleEnd, GraphState.ctfSamples,
            GraphState.envelopeSamples};
}

TEST(PreparedGraph, IsTheRecordsGraphWhateverTheRecordsHoldMeanwhile) {
    EmParametersRecord parameters;
    SetEmValueOf(parameters, EmField::Eo, "300");
    SetEmValueOf(parameters, EmField::Defocus, "-250");
    SetEmValueOf(parameters, EmField::GInverse, "0.4");
    EmParametersRecord other;
    SetEmValueOf(other, EmField::Cs, "2.7");
    SetEmValueOf(other, EmField::GMax, "0.3");
    SetEmValueOf(other, EmField::DfMax, "100");
    for (const GraphCase& c : Cases) {
        const GraphSamples expected = RecordGraph(c, parameters);
        // The records now hold another graph of the other kind.
        RecordGraph(
            {c.graphKind == GraphKind::Defocus ? GraphKind::InverseFrequency : GraphKind::Defocus,
             c.ctfKind, c.scale},
            other);
        const PreparedGraph graph = PrepareGraph(parameters, c.graphKind, c.scale);
        const GraphSamples samples = SampleGraph(graph, c.ctfKind, c.scale);
        EXPECT_EQ(samples.start, expected.start);
        EXPECT_EQ(samples.end, expected.end);
        EXPECT_EQ(samples.ctf, expected.ctf);
        EXPECT_EQ(samples.envelope, expected.envelope);
        EXPECT_FALSE(AllZero(samples.ctf));
    }
}

// A compared curve takes the first graph's axes and keeps its own coefficients; the compare
// check then accepts it, and refuses the same curve on another scale.
TEST(PreparedGraph, ACompareTakesTheFirstGraphsAxes) {
    EmParametersRecord first;
    const PreparedGraph firstGraph =
        PrepareGraph(first, GraphKind::InverseFrequency, ValueScale::Linear);
    GraphState = GraphStateRecord{};
    StorePreparedGraph(firstGraph, GraphState);
    CurveSnapshot snapshot;
    snapshot.graphKind = GraphKind::InverseFrequency;
    snapshot.gHigh = firstGraph.gHigh;
    snapshot.gLow = firstGraph.gLow;
    snapshot.valueTop = firstGraph.valueTop;
    snapshot.valueBottom = firstGraph.valueBottom;

    EmParametersRecord second;
    SetEmValueOf(second, EmField::GMax, "0.3");
    SetEmValueOf(second, EmField::Eo, "120");
    const PreparedGraph alone =
        PrepareGraph(second, GraphKind::InverseFrequency, ValueScale::Linear);
    ASSERT_NE(alone.gHigh, firstGraph.gHigh);
    const PreparedGraph compared =
        PrepareGraph(second, GraphKind::InverseFrequency, ValueScale::Linear, &snapshot);
    EXPECT_EQ(compared.gHigh, firstGraph.gHigh);
    EXPECT_EQ(compared.gLow, firstGraph.gLow);
    EXPECT_EQ(compared.coefficients.wavelength, alone.coefficients.wavelength);
    EXPECT_EQ(CompareRefusal(true, snapshot, ValueScale::Linear, compared, ValueScale::Linear),
              nullptr);
    EXPECT_STREQ(CompareRefusal(true, snapshot, ValueScale::Linear, compared, ValueScale::Square),
                 "Different graph mode!\nCannot compare graphs.");
    EXPECT_STREQ(CompareRefusal(true, snapshot, ValueScale::Linear, alone, ValueScale::Linear),
                 "Different horizontal scale!\nCannot compare graphs.");
}

} // namespace
