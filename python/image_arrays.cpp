/*
 * Carries images between Python and the Image record, checking them on the way in. ImageOfArray
 * copies an array's pixels into an Image and passes them through RequireFinitePixels, ReadImageAt
 * fills an Image from a file, and ArrayOfImage hands the pixel vector to numpy. Callers hold the
 * interpreter's lock; ReadImageAt gives it up only while the file is parsed.
 */
#include "python/image_arrays.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "ctf/number_text.h"
#include "image/image_reader.h"
#include "python/array_input.h"

namespace py = pybind11;

Image ImageOfArray(const py::handle& value, const std::string& name, bool stacks,
                   double pixelSizeA) {
    const py::array any = py::module_::import("numpy").attr("asarray")(value);
    // Booleans (kind 'b') and complex numbers ('c') are refused here, although the cast to float32
    // below could convert them.
    const char kind = any.dtype().kind();
    if (kind != 'f' && kind != 'i' && kind != 'u')
        throw py::type_error(name + ": an array of real numbers is needed, not one of dtype " +
                             std::string(py::str(any.dtype())));
    const bool shaped = any.ndim() == 2 || (stacks && any.ndim() == 3);
    if (!shaped)
        throw py::value_error(name + ": an array of shape (height, width)" +
                              std::string(stacks ? " or (frames, height, width)" : "") +
                              " is needed, not one of shape " +
                              std::string(py::str(any.attr("shape"))));
    // float32 in C order: a copy only when the dtype or the layout differ (the fit's tiles and
    // the writers read rows of float32).
    const auto pixels = py::array_t<float, py::array::c_style | py::array::forcecast>::ensure(any);
    Image image;
    image.frames = any.ndim() == 3 ? int(any.shape(0)) : 1;
    // Height and width are counted from the last axis, so one form serves both shapes: (5, 40, 30)
    // gives 5 frames of height 40 and width 30, (40, 30) a single frame.
    image.height = int(any.shape(any.ndim() - 2));
    image.width = int(any.shape(any.ndim() - 1));
    image.pixelSizeA = pixelSizeA;
    if (image.width < 1 || image.height < 1 || image.frames < 1)
        throw py::value_error(name + ": the array holds no pixels");
    image.pixels.assign(pixels.data(), pixels.data() + pixels.size());
    // Checked after the conversion on purpose: a float64 of 1e300 is finite but becomes infinite
    // as float32.
    RequireFinitePixels(image, name);
    return image;
}

void RequireFinitePixels(const Image& image, const std::string& name) {
    // Positions count from 0. With width 4, height 3 and 12 pixels a frame, index 18 is x 18 % 4 =
    // 2, y 18 / 4 % 3 = 1, frame 18 / 12 = 1.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        if (!std::isfinite(image.pixels[i]))
            throw py::value_error(name + ": pixel x " + std::to_string(i % image.width) + ", y " +
                                  std::to_string(i / image.width % image.height) + " of frame " +
                                  std::to_string(i / image.FrameSize()) + " is not finite");
}

Image ReadImageAt(const std::string& path) {
    // A file that cannot be opened at all is the system's fault to name, as open() would.
    if (std::FILE* file = std::fopen(path.c_str(), "rb"))
        std::fclose(file);
    else {
        PyErr_SetFromErrnoWithFilename(PyExc_OSError, path.c_str());
        throw py::error_already_set();
    }
    ImageFileContents contents;
    {
        py::gil_scoped_release release;
        contents = ReadImageFile(path);
    }
    if (!contents.error.empty()) throw py::value_error(contents.error);
    // The move is needed: returning a member of a local would otherwise copy all the pixels.
    return std::move(contents.image);
}

py::array_t<float> ArrayOfImage(Image image) {
    std::vector<py::ssize_t> shape;
    // A stack of one frame comes out two-dimensional, so its leading axis is lost.
    if (image.frames > 1) shape.push_back(image.frames);
    shape.push_back(image.height);
    shape.push_back(image.width);
    // The pixels stay where they are: the array owns the image's vector.
    auto* pixels = new std::vector<float>(std::move(image.pixels));
    py::capsule owner(pixels, [](void* p) { delete static_cast<std::vector<float>*>(p); });
    // Passing the capsule as base makes numpy refer to the vector; without it pybind11 would copy
    // the data. The capsule frees the vector once no array uses it.
    return py::array_t<float>(shape, pixels->data(), owner);
}

std::string PathOf(const py::handle& path) {
    const py::object text = py::module_::import("os").attr("fspath")(path);
    // os.fspath raises TypeError for objects that are no path, but lets bytes through; those are
    // refused here.
    if (!py::isinstance<py::str>(text))
        throw py::type_error("a path is a str or an os.PathLike of str");
    return text.cast<std::string>();
}

void CheckPixelSize(double pixelSizeA, const std::string& name) {
    // The isfinite test also catches NaN, for which the comparison with 0 is false.
    if (!std::isfinite(pixelSizeA) || pixelSizeA <= 0)
        throw py::value_error(name + "=" + FormatGeneral(pixelSizeA, 17) +
                              ": a pixel size is a finite number of Angstrom above 0");
}
