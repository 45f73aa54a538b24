// Real-to-complex 2-D transforms through FFTW in single precision. A plan is made once per
// size and kept for the life of the program; planning is not thread-safe in FFTW, so the
// cache plans under a lock, while executing a plan on new arrays is, so every transform
// object owns its own aligned arrays and any number of them run at once on several threads.
#pragma once

#include <complex>
#include <cstddef>

struct FftPlan;

class RealFft2d {
  public:
    // width x height real values (x fastest) in, (width / 2 + 1) x height complex values out,
    // unnormalised, zero frequency at index 0.
    RealFft2d(int width, int height);
    ~RealFft2d();
    RealFft2d(const RealFft2d&) = delete;
    RealFft2d& operator=(const RealFft2d&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int ComplexWidth() const { return width_ / 2 + 1; }
    float* Input() { return input_; }
    const std::complex<float>* Output() const { return output_; }
    // Transforms Input() into Output(); Input() is kept.
    void Execute();

  private:
    int width_;
    int height_;
    const FftPlan* plan_;
    float* input_;
    std::complex<float>* output_;
};

// The inverse: (width / 2 + 1) x height complex values of a Hermitian spectrum in, width x
// height real values out, unnormalised (a forward and an inverse transform scale by
// width * height). Execute() overwrites Input().
class RealInverseFft2d {
  public:
    RealInverseFft2d(int width, int height);
    ~RealInverseFft2d();
    RealInverseFft2d(const RealInverseFft2d&) = delete;
    RealInverseFft2d& operator=(const RealInverseFft2d&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int ComplexWidth() const { return width_ / 2 + 1; }
    std::complex<float>* Input() { return input_; }
    const float* Output() const { return output_; }
    void Execute();

  private:
    int width_;
    int height_;
    const FftPlan* plan_;
    std::complex<float>* input_;
    float* output_;
};
