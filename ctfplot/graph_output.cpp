#include "ctfplot/graph_output.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "ctfplot/curve_legend.h"
#include "ctfplot/curve_setup.h"
#include "ctfplot/memory_check.h"
#include "ctfplot/refusal.h"
#include "render/caption.h"

namespace {

constexpr int BytesPerPixel = 4;

std::string SizeText(const PlotRequest& request) {
    return "--size " + std::to_string(request.width) + "x" + std::to_string(request.height);
}

} // namespace

// The surface; a PNG is read from it in strips, a bitmap file needs a 32-bit copy of the
// graph area, room for its 4-bit rows and the file's bytes.
void GraphOutput::CheckPictureMemory(const PlotRequest& request) {
    const int width = request.width, height = request.height;
    const double pixels = double(width) * height;
    const double surface = double(width) * (height + GraphPictureBand) * BytesPerPixel;
    const double bitmapFile = pixels * BytesPerPixel + pixels / 2 + pixels / 2;
    const bool bmp = request.pictureFormat == PictureFormat::Bmp;
    // The layer's bitmaps are read in one piece of at most 2 GiB.
    if (surface > double(INT32_MAX))
        throw Refusal(SizeText(request) + ": the picture may hold at most 2 GiB of pixels");
    CheckMemoryFor(width, height, surface + (bmp ? bitmapFile : pixels / 2));
}

void GraphOutput::StartPicture(const PlotRequest& request) {
    CheckPictureMemory(request);
    picture_ = GraphPicture::Create(request.width, request.height, request.darkGrid);
    if (!picture_)
        throw Refusal(SizeText(request) + ": there is not enough memory for the picture");
}

GraphSamples GraphOutput::AddCurve(const PlotRequest& request, std::size_t index,
                                   const CtfExtension& extension) {
    const CurveValues& curve = CurrentCurve();
    const CurveDisplay& display = curve.display;
    const bool compared = index > 0;
    GraphSamples samples = SampleGraph(curve.graph, display.ctfKind, display.valueScale, extension);
    if (request.absolute)
        for (double& sample : samples.ctf)
            sample = std::fabs(sample);
    if (AllZero(samples.ctf)) std::fputs("ctfplot: warning: Data of CTF are all zero!\n", stderr);
    if (!picture_) return samples;
    // Beyond two curves the captions would cover each other: a legend names them.
    const bool legend = request.curves.size() > 2;
    const CurveLook look{request.absolute, !compared || !legend, CurvePensOf(index)};
    picture_->Draw({curve.parameters, curve.graph, samples, display.ctfKind, display.valueScale,
                    display.scherzerFocus},
                   compared, look, CaptionTail(extension));
    return samples;
}

void GraphOutput::DrawLegend(std::span<const LegendEntry> entries) {
    picture_->DrawLegend(entries);
}

std::string GraphOutput::PictureBytes(const PlotRequest& request) const {
    if (request.pictureFormat == PictureFormat::Png) return picture_->PngBytes();
    std::string bytes = picture_->BmpBytes();
    if (bytes.empty())
        throw Refusal(SizeText(request) + ": there is not enough memory for the 16-colour picture");
    return bytes;
}
