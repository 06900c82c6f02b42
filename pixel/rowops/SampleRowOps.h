#pragma once
// Arithmetic on rows of wide samples (16-bit, 32-bit, double) for the neighbourhood filters:
// rows of bytes are unpacked, combined with other rows and packed back with clamping. One
// table of functions per sample type, the same operations in the same slots, built once.
// Integer sums wrap around (two's complement).

#include <cstdint>

// Fourteen slots; TSample is the sample type, TWide the type of values and results.
template <typename TSample, typename TWide>
struct TSampleRowOps {
  void (*Fill)(TSample* row, TWide value, int n);
  void (*PackToBytes)(std::uint8_t* bytes, const TSample* row, int n);  // clamped to 0..255
  void (*UnpackBytes)(TSample* row, const std::uint8_t* bytes, int n);
  void (*AddInPlace)(TSample* row, const TSample* other, int n);
  void (*AddConstant)(TSample* row, TWide value, int n);
  void (*AddRows)(TSample* out, const TSample* a, const TSample* b, int n);
  void (*MultiplyAdd)(TSample* out, const TSample* a, const TSample* b, int n);  // out += a * b
  void (*AddScaled)(TSample* row, const TSample* other, TWide factor, int n);
  // Powers of two shift (rounding toward minus infinity), others divide (toward zero); 0 and 1
  // leave the row.
  void (*DivideByConstant)(TSample* row, TWide divisor, int n);
  void (*MinMax)(TWide* pMin, TWide* pMax, const TSample* row, int n);
  void (*OrRows)(TSample* out, const TSample* a, const TSample* b, int n);
  void (*ShiftRight)(TSample* row, int k, int n);
  void (*ShiftLeft)(TSample* row, int k, int n);
  // out[j] = sum of kernel[i] * input[i + j] when m = length - kernelCount + 1; otherwise
  // nothing is computed and the required m is answered. 0 on success.
  int (*Correlate)(TSample* out, int m, const TSample* input, int length, const TSample* kernel, int kernelCount);
};

using KSampleRowOps16 = TSampleRowOps<std::int16_t, int>;
using KSampleRowOpsU16 = TSampleRowOps<std::uint16_t, int>;
using KSampleRowOps32 = TSampleRowOps<std::int32_t, std::int32_t>;

// Twelve slots of double samples.
struct KSampleRowOpsDouble {
  void (*Fill)(double* row, double value, int n);
  void (*PackToBytes)(std::uint8_t* bytes, const double* row, int n);  // clamped, rounded half to even
  void (*UnpackBytes)(double* row, const std::uint8_t* bytes, int n);
  void (*AddInPlace)(double* row, const double* other, int n);
  void (*AddConstant)(double* row, double value, int n);
  void (*AddRows)(double* out, const double* a, const double* b, int n);
  void (*MultiplyAdd)(double* out, const double* a, const double* b, int n);
  void (*AddScaled)(double* row, const double* other, double factor, int n);
  void (*Scale)(double* row, double factor, int n);
  void (*Divide)(double* row, double divisor, int n);
  void (*MinMax)(double* pMin, double* pMax, const double* row, int n);
  int (*Correlate)(double* out, int m, const double* input, int length, const double* kernel, int kernelCount);
};

// Only plain forms exist, so the plain getters and the others answer the same tables.
const KSampleRowOps16* GetSampleOps16();
const KSampleRowOps16* GetSampleOps16Plain();
const KSampleRowOpsU16* GetSampleOpsU16();
const KSampleRowOpsU16* GetSampleOpsU16Plain();
const KSampleRowOps32* GetSampleOps32();
const KSampleRowOpsDouble* GetSampleOpsDouble();

// Sobel row kernels over three rows (previous, current, next) of n samples; the two end
// samples copy their neighbours.
using KSobelRowKernel = void (*)(std::int16_t* out, const std::int16_t* prev, const std::int16_t* cur,
                                 const std::int16_t* next, int n);
KSobelRowKernel GetSobelRowKernelX();
KSobelRowKernel GetSobelRowKernelY();
