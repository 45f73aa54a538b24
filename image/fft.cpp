/*
 * Runs single-precision FFTW transforms in both directions on plans shared by the whole process. A
 * constructor takes its plan from CachedPlan and then allocates its own input and output arrays.
 * Execute() hands those arrays to FFTW's new-array functions, so the shared plan is only read. The
 * caller fills Input(), calls Execute() and reads Output().
 */
#include "image/fft.h"

#include <fftw3.h>

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <tuple>
#include <utility>

struct FftPlan {
    fftwf_plan plan = nullptr;
    ~FftPlan() { fftwf_destroy_plan(plan); }
};

namespace {

// Estimated plans: FFTW's measured ones run a 512 x 512 tile a fifth faster but take a
// quarter of a second to make, as long as the whole fit of a 4k micrograph on all cores.
const FftPlan* CachedPlan(int width, int height, bool inverse = false) {
    // Held through both lookup and planning, so two threads asking for the same new size cannot
    // both plan it.
    static std::mutex lock;
    static std::map<std::tuple<int, int, bool>, std::unique_ptr<FftPlan>> plans;
    std::lock_guard<std::mutex> guard(lock);
    auto& entry = plans[{width, height, inverse}];
    // A null entry means this size and direction has no plan yet. If planning throws, the entry
    // stays null and the next request tries again.
    if (!entry) {
        std::size_t n = std::size_t(width) * std::size_t(height);
        float* in = fftwf_alloc_real(n);
        fftwf_complex* out = fftwf_alloc_complex(std::size_t(width / 2 + 1) * std::size_t(height));
        auto plan = std::make_unique<FftPlan>();
        // FFTW takes the slowest dimension first, so height comes before width, and the halved
        // dimension is x: 512 x 512 reals pair with 257 x 512 complex values.
        if (in && out)
            plan->plan = inverse ? fftwf_plan_dft_c2r_2d(height, width, out, in, FFTW_ESTIMATE)
                                 : fftwf_plan_dft_r2c_2d(height, width, in, out, FFTW_ESTIMATE);
        // The arrays served planning only; transforms pass their own to the execute call.
        fftwf_free(in);
        fftwf_free(out);
        if (!plan->plan) throw std::runtime_error("FFTW cannot plan a transform of this size");
        entry = std::move(plan);
    }
    return entry.get();
}

} // namespace

RealFft2d::RealFft2d(int width, int height)
    : width_(width), height_(height), plan_(nullptr), input_(nullptr), output_(nullptr) {
    if (width < 2 || height < 2)
        throw std::invalid_argument("a transform needs at least 2 x 2 values");
    plan_ = CachedPlan(width, height);
    input_ = fftwf_alloc_real(std::size_t(width) * std::size_t(height));
    output_ = reinterpret_cast<std::complex<float>*>(
        fftwf_alloc_complex(std::size_t(ComplexWidth()) * std::size_t(height)));
    if (!input_ || !output_) {
        // A constructor that throws never reaches its destructor, so whichever array was obtained
        // is freed here.
        fftwf_free(input_);
        fftwf_free(output_);
        throw std::bad_alloc();
    }
}

RealFft2d::~RealFft2d() {
    fftwf_free(input_);
    fftwf_free(output_);
}

void RealFft2d::Execute() {
    // fftwf_alloc_* gives every array the alignment the plan was made for.
    fftwf_execute_dft_r2c(plan_->plan, input_, reinterpret_cast<fftwf_complex*>(output_));
}

RealInverseFft2d::RealInverseFft2d(int width, int height)
    : width_(width), height_(height), plan_(nullptr), input_(nullptr), output_(nullptr) {
    if (width < 2 || height < 2)
        throw std::invalid_argument("a transform needs at least 2 x 2 values");
    plan_ = CachedPlan(width, height, true);
    input_ = reinterpret_cast<std::complex<float>*>(
        fftwf_alloc_complex(std::size_t(ComplexWidth()) * std::size_t(height)));
    output_ = fftwf_alloc_real(std::size_t(width) * std::size_t(height));
    if (!input_ || !output_) {
        fftwf_free(input_);
        fftwf_free(output_);
        throw std::bad_alloc();
    }
}

RealInverseFft2d::~RealInverseFft2d() {
    fftwf_free(input_);
    fftwf_free(output_);
}

void RealInverseFft2d::Execute() {
    fftwf_execute_dft_c2r(plan_->plan, reinterpret_cast<fftwf_complex*>(input_), output_);
}
