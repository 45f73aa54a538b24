#include "picture/graph_png.h"

#include "ctf/prepared_graph.h"
#include "ctf/scherzer_text.h"
#include "picture/graph_picture.h"
#include "render/caption.h"

std::string GraphPng(const GraphInputs& inputs, int width, int height) {
    EmParametersRecord parameters = inputs.parameters;
    const bool scherzer = inputs.scherzerFocus && inputs.graphKind == GraphKind::InverseFrequency;
    if (scherzer)
        SetEmValueOf(parameters, EmField::Defocus, ScherzerTextOf(parameters.eo, parameters.cs));
    const std::unique_ptr<GraphPicture> picture =
        GraphPicture::Create(width, height, inputs.darkGrid);
    if (!picture) return {};
    const PreparedGraph graph = PrepareGraph(parameters, inputs.graphKind, inputs.valueScale);
    const GraphSamples samples =
        SampleGraph(graph, inputs.ctfKind, inputs.valueScale, inputs.extension);
    picture->Draw({parameters, graph, samples, inputs.ctfKind, inputs.valueScale, scherzer}, false,
                  {}, CaptionTail(inputs.extension));
    return picture->PngBytes();
}
