// Reading and writing one 4096 x 4096 frame, the size of a detector's micrograph, in each
// format and sample type the readers take most often: what a movie pays per frame, from the
// page cache. The files are written once into a scratch folder, through the program's
// writers and, for LZW, libtiff's own calls.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "image/image_reader.h"
#include "image/mrc_writer.h"
#include "image/png_writer.h"
#include "image/tiff_writer.h"
#include "tests/image/libtiff_file.h"

namespace {

constexpr int Size = 4096;

// The folder is made on the first call and kept for the whole process. The process id in its name
// gives two benchmarks running at once separate folders, so neither finds the other's files.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path f = std::filesystem::temp_directory_path() /
                                        ("image_files_bench." + std::to_string(::getpid()));
        std::filesystem::create_directories(f);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return f;
    }();
    return folder;
}

// The same picture serves each writer that takes an Image. It is built once and holds 4096 x 4096
// = 16,777,216 floats, which is 64 MiB.
const Image& Frame() {
    static const Image image = [] {
        Image m;
        m.width = m.height = Size;
        m.pixelSizeA = 1.06;
        m.pixels.resize(std::size_t(Size) * Size);
        // Multiplying the index scatters neighbouring pixels over whole numbers from 0 to 3999,
        // the same in each run. For i = 1 the product shifted right by 16 is 40503, which leaves
        // 503; for i = 2 it is 81006, which leaves 1006.
        for (std::size_t i = 0; i < m.pixels.size(); ++i)
            m.pixels[i] = float((i * 2654435761u >> 16) % 4000);
        return m;
    }();
    return image;
}

// The library may call a benchmark function several times while it settles the iteration count, so
// an existing file is used again, not rewritten. The writer returns an empty string on success;
// other text is printed, and the path is returned all the same.
std::string Written(const char* name, std::string (*write)(const std::string&)) {
    const std::string path = (Folder() / name).string();
    if (!std::filesystem::exists(path)) {
        const std::string fault = write(path);
        if (!fault.empty()) std::fprintf(stderr, "%s\n", fault.c_str());
    }
    return path;
}

// Opening the file and allocating the buffer happen before the loop, so the time covers ReadFrame
// alone. Each iteration reads frame 0 into the same buffer.
void ReadFrameOf(benchmark::State& state, const std::string& path) {
    OpenedImage opened = OpenImageFile(path);
    if (!opened.reader) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    std::vector<float> frame(std::size_t(Size) * Size);
    for (auto _ : state) {
        if (!opened.reader->ReadFrame(0, frame.data())) state.SkipWithError("refused");
        benchmark::DoNotOptimize(frame.data());
    }
    // Counts the decoded floats, 67,108,864 bytes per iteration, not the size of the file, so the
    // rates of compressed and plain formats can be compared directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Size * Size * 4);
}

void ReadMrcFloat32(benchmark::State& state) {
    ReadFrameOf(state, Written("float32.mrc", [](const std::string& path) {
                    return WriteMrcFile(path, Frame());
                }));
}

void ReadTiffFloat32(benchmark::State& state) {
    ReadFrameOf(state, Written("float32.tif", [](const std::string& path) {
                    return WriteTiffFile(path, Frame(), TiffSamples::Float32);
                }));
}

// The plan is given a size and a coding but not Frame(), so the pixels differ from those of the
// other files. With the horizontal predictor the file holds differences between neighbouring
// samples, which a reader must add up again after undoing the LZW.
void ReadTiffUInt16Lzw(benchmark::State& state) {
    ReadFrameOf(state, Written("uint16_lzw.tif", [](const std::string& path) {
                    TiffPlan plan;
                    plan.width = plan.height = Size;
                    plan.pages = 1;
                    plan.compression = COMPRESSION_LZW;
                    plan.predictor = PREDICTOR_HORIZONTAL;
                    // Turns the plan's bool into the convention of Written, where an empty string
                    // means success.
                    return plan.Write(path) ? std::string() : "libtiff refused the plan";
                }));
}

void ReadPng16(benchmark::State& state) {
    ReadFrameOf(state, Written("grey16.png", [](const std::string& path) {
                    return WritePngFile(path, Frame(), 16);
                }));
}

// Does not go through Written, which would skip the write once the file exists. The path stays the
// same, so the iterations do not fill the scratch folder with frames.
void WriteMrc(benchmark::State& state) {
    const std::string path = (Folder() / "written.mrc").string();
    for (auto _ : state)
        if (!WriteMrcFile(path, Frame()).empty()) state.SkipWithError("refused");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * Size * Size * 4);
}

} // namespace

BENCHMARK(ReadMrcFloat32)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTiffFloat32)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTiffUInt16Lzw)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadPng16)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteMrc)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
