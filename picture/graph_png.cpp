/*
 * Runs one curve from its input values to PNG bytes: parameters, prepared graph, samples, picture,
 * file.
 */
#include "picture/graph_png.h"

#include <cmath>

#include "ctf/prepared_graph.h"
#include "ctf/scherzer_text.h"
#include "picture/graph_picture.h"
#include "render/caption.h"

std::string GraphPng(const GraphInputs& inputs, int width, int height) {
    // A copy, since the Scherzer defocus may replace the typed one; the caption then shows the
    // replaced value too.
    EmParametersRecord parameters = inputs.parameters;
    const bool scherzer = inputs.scherzerFocus && inputs.graphKind == GraphKind::InverseFrequency;
    if (scherzer)
        SetEmValueOf(parameters, EmField::Defocus, ScherzerTextOf(parameters.eo, parameters.cs));
    const std::unique_ptr<GraphPicture> picture =
        GraphPicture::Create(width, height, inputs.darkGrid);
    // Checked before any sampling, so a failed allocation costs no computation.
    if (!picture) return {};
    PreparedGraph graph = PrepareGraph(parameters, inputs.graphKind, inputs.valueScale);
    // The scale must start at 0 before the graph is sampled and drawn, as the folded samples below
    // have no negative values.
    if (inputs.absolute) graph.valueBottom = 0;
    GraphSamples samples = SampleGraph(graph, inputs.ctfKind, inputs.valueScale, inputs.extension);
    if (inputs.absolute)
        for (double& sample : samples.ctf)
            sample = std::fabs(sample);
    CurveLook look;
    look.absolute = inputs.absolute;
    picture->Draw({parameters, graph, samples, inputs.ctfKind, inputs.valueScale, scherzer}, false,
                  look, CaptionTail(inputs.extension));
    return picture->PngBytes();
}
