// Reading micrographs, stacks and movies: MRC2014, TIFF and PNG, chosen by the file's
// content (the TIFF and PNG signatures, MRC2014's "MAP " word) and, for MRC files of older
// writers without that word, by the extension (.mrc, .mrcs, .map, .st, .ali, .rec).
//
// An open reader knows the size of every frame and reads one frame at a time, so that a
// movie larger than memory can be summed frame by frame. Every refusal is one line that
// names the file and what is wrong with it; every size a header states is checked against
// the file's length before anything is allocated for it. A reader serves one thread at a
// time; threads that read in parallel open one each.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "image/byte_source.h"
#include "image/image.h"

class ImageReader {
  public:
    virtual ~ImageReader() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Frames() const { return frames_; }
    // Angstrom; 0 when the file does not state it or states nothing sane.
    double PixelSizeA() const { return pixelSizeA_; }
    // The file as the messages name it.
    const std::string& Name() const { return name_; }

    // Reads frame k, 0 <= k < Frames(), into Width() * Height() floats, row after row with x
    // fastest. False when the frame is damaged or holds a non-finite pixel; Error() says
    // which.
    virtual bool ReadFrame(int k, float* frame) = 0;
    const std::string& Error() const { return error_; }

  protected:
    ImageReader(std::string name, std::unique_ptr<ByteSource> source)
        : name_(std::move(name)), source_(std::move(source)) {}
    // Records "name: what" and returns false.
    bool Refuse(const std::string& what);

    std::string name_;
    std::unique_ptr<ByteSource> source_;
    int width_ = 0;
    int height_ = 0;
    int frames_ = 1;
    double pixelSizeA_ = 0;
    std::string error_;
};

struct OpenedImage {
    std::unique_ptr<ImageReader> reader; // nullptr when refused
    std::string error;                   // one line naming the file, when refused
};

OpenedImage OpenImageFile(const std::string& path);
// The same readers over bytes in memory, which must outlive the reader; name stands for
// the file in messages and its extension counts as a file's would.
OpenedImage OpenImageBytes(std::span<const unsigned char> bytes, const std::string& name);

struct ImageFileContents {
    Image image;
    std::string error; // empty when read
};

// Every frame of the file, refused whole when any frame is damaged or the frames together
// would not fit in memory.
ImageFileContents ReadImageFile(const std::string& path);
ImageFileContents ReadAllFrames(OpenedImage opened);
