/*
 * Implements row arithmetic for 16-bit, 32-bit and double samples, plus two Sobel kernels, and
 * hands them out as constant tables of function pointers. One template yields the signed and
 * unsigned integer tables, while the double versions are written out separately because they
 * round, compare and divide differently. A filter typically unpacks bytes into wide rows, combines
 * those rows through the table and packs the result back. The functions keep no state, so a table
 * can be shared freely, and the caller owns every row.
 */
#include "pixel/rowops/SampleRowOps.h"

#include <cmath>
#include <type_traits>

namespace {

// Integer forms, shared by the three integer tables.
template <typename T, typename W>
struct TIntOps {
  // Sums are formed in 64 bits and then cut to the low bits of T, which avoids signed overflow: a
  // 16-bit 32767 + 1 becomes -32768.
  static T Wrap(long long v) { return static_cast<T>(v); }

  static void Fill(T* r, W v, int n) {
    for (int i = 0; i < n; ++i) r[i] = static_cast<T>(v);
  }
  static void PackToBytes(std::uint8_t* b, const T* r, int n) {
    for (int i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(r[i] < 0 ? 0 : r[i] > 255 ? 255 : r[i]);
  }
  static void UnpackBytes(T* r, const std::uint8_t* b, int n) {
    for (int i = 0; i < n; ++i) r[i] = b[i];
  }
  static void AddInPlace(T* r, const T* o, int n) {
    for (int i = 0; i < n; ++i) r[i] = Wrap(static_cast<long long>(r[i]) + o[i]);
  }
  static void AddConstant(T* r, W v, int n) {
    // The test is made after narrowing to T, so with 16-bit samples a value of 65536 counts as 0
    // and leaves the row alone.
    if (static_cast<T>(v) == 0) return;
    for (int i = 0; i < n; ++i) r[i] = Wrap(static_cast<long long>(r[i]) + static_cast<T>(v));
  }
  static void AddRows(T* out, const T* a, const T* b, int n) {
    for (int i = 0; i < n; ++i) out[i] = Wrap(static_cast<long long>(a[i]) + b[i]);
  }
  static void MultiplyAdd(T* out, const T* a, const T* b, int n) {
    // The product is widened first because 65535 * 65535 from unsigned 16-bit samples does not fit
    // a 32-bit int.
    for (int i = 0; i < n; ++i) out[i] = Wrap(out[i] + static_cast<long long>(a[i]) * b[i]);
  }
  static void AddScaled(T* r, const T* o, W f, int n) {
    if (f == 0) return;
    if (f == 1) return AddInPlace(r, o, n);
    for (int i = 0; i < n; ++i) r[i] = Wrap(r[i] + static_cast<long long>(f) * o[i]);
  }
  static void DivideByConstant(T* r, W d, int n) {
    long long v = static_cast<T>(d);
    if (v == 0 || v == 1) return;
    // v & (v - 1) is 0 only for a power of two; 8 gives k = 3. The two paths round negative
    // samples differently: -7 by 4 is shifted to -2, while -7 by 5 is divided to -1.
    if (v > 0 && (v & (v - 1)) == 0) {
      int k = 0;
      while ((1LL << k) != v) ++k;
      return ShiftRight(r, k, n);
    }
    // Dividing in 64 bits keeps the lowest 32-bit value divided by -1 defined; the quotient 2^31
    // then wraps back to that same lowest value.
    for (int i = 0; i < n; ++i) r[i] = Wrap(r[i] / v);
  }
  static void MinMax(W* pMin, W* pMax, const T* r, int n) {
    // An empty row leaves both results unwritten, so the caller has to set them beforehand if n
    // may be 0.
    if (n <= 0) return;
    W lo = r[0], hi = r[0];
    for (int i = 1; i < n; ++i) {
      if (r[i] < lo) lo = r[i];
      if (r[i] > hi) hi = r[i];
    }
    if (pMin) *pMin = lo;
    if (pMax) *pMax = hi;
  }
  static void OrRows(T* out, const T* a, const T* b, int n) {
    for (int i = 0; i < n; ++i) out[i] = static_cast<T>(a[i] | b[i]);
  }
  // Signed samples shift arithmetically, unsigned ones logically.
  static void ShiftRight(T* r, int k, int n) {
    if (k == 0) return;
    for (int i = 0; i < n; ++i) r[i] = static_cast<T>(r[i] >> k);
  }
  static void ShiftLeft(T* r, int k, int n) {
    if (k == 0) return;
    // The sample goes through its unsigned type so that no negative value is shifted left; bits
    // moved past the width of T are dropped by Wrap.
    for (int i = 0; i < n; ++i) r[i] = Wrap(static_cast<long long>(static_cast<std::make_unsigned_t<T>>(r[i])) << k);
  }
  // The kernel is applied without being flipped, and only where it lies fully inside the input:
  // length 10 with 3 taps needs m = 8. Sums build up in out across the passes, so out must not
  // overlap the input or the kernel.
  static int Correlate(T* out, int m, const T* in, int length, const T* kernel, int nKernel) {
    int nNeeded = length - nKernel + 1;
    if (m != nNeeded || m <= 0) return nNeeded;
    for (int j = 0; j < m; ++j) out[j] = 0;
    for (int i = 0; i < nKernel; ++i) {
      // With the taps in the outer loop, a zero tap saves a whole pass over the row.
      if (kernel[i] == 0) continue;
      for (int j = 0; j < m; ++j) out[j] = Wrap(out[j] + static_cast<long long>(kernel[i]) * in[i + j]);
    }
    return 0;
  }

  // The order must follow the slots of TSampleRowOps. Several slots have the same signature, such
  // as ShiftRight and ShiftLeft, so the compiler would accept them swapped.
  static constexpr TSampleRowOps<T, W> kTable = {Fill,        PackToBytes, UnpackBytes, AddInPlace,       AddConstant,
                                                 AddRows,     MultiplyAdd, AddScaled,   DivideByConstant, MinMax,
                                                 OrRows,      ShiftRight,  ShiftLeft,   Correlate};
};

namespace dbl {

void Fill(double* r, double v, int n) {
  for (int i = 0; i < n; ++i) r[i] = v;
}
void PackToBytes(std::uint8_t* b, const double* r, int n) {
  for (int i = 0; i < n; ++i) {
    // NaN packs to 0.
    const double v = r[i] > 0.0 ? (r[i] > 255.0 ? 255.0 : r[i]) : 0.0;
    // Clamping came first, so the cast is in range. nearbyint follows the current rounding mode,
    // by default half to even: 2.5 packs to 2 and 3.5 to 4.
    b[i] = static_cast<std::uint8_t>(std::nearbyint(v));
  }
}
void UnpackBytes(double* r, const std::uint8_t* b, int n) {
  for (int i = 0; i < n; ++i) r[i] = b[i];
}
void AddInPlace(double* r, const double* o, int n) {
  for (int i = 0; i < n; ++i) r[i] += o[i];
}
void AddConstant(double* r, double v, int n) {
  if (v == 0.0) return;
  for (int i = 0; i < n; ++i) r[i] += v;
}
void AddRows(double* out, const double* a, const double* b, int n) {
  for (int i = 0; i < n; ++i) out[i] = a[i] + b[i];
}
void MultiplyAdd(double* out, const double* a, const double* b, int n) {
  for (int i = 0; i < n; ++i) out[i] += a[i] * b[i];
}
void AddScaled(double* r, const double* o, double f, int n) {
  // A zero factor skips the row entirely, so an infinity or NaN in o does not reach r.
  if (f == 0.0) return;
  if (f == 1.0) return AddInPlace(r, o, n);
  for (int i = 0; i < n; ++i) r[i] += f * o[i];
}
void Scale(double* r, double f, int n) {
  if (f == 1.0) return;
  for (int i = 0; i < n; ++i) r[i] *= f;
}
void Divide(double* r, double d, int n) {
  if (d == 1.0) return;
  for (int i = 0; i < n; ++i) r[i] /= d;
}
// Comparisons with NaN are false: a NaN later in the row is passed over, but one in r[0] stays as
// both results.
void MinMax(double* pMin, double* pMax, const double* r, int n) {
  if (n <= 0) return;
  double lo = r[0], hi = r[0];
  for (int i = 1; i < n; ++i) {
    if (r[i] < lo) lo = r[i];
    if (r[i] > hi) hi = r[i];
  }
  if (pMin) *pMin = lo;
  if (pMax) *pMax = hi;
}
int Correlate(double* out, int m, const double* in, int length, const double* kernel, int nKernel) {
  int nNeeded = length - nKernel + 1;
  if (m != nNeeded || m <= 0) return nNeeded;
  for (int j = 0; j < m; ++j) out[j] = 0.0;
  for (int i = 0; i < nKernel; ++i) {
    if (kernel[i] == 0.0) continue;
    for (int j = 0; j < m; ++j) out[j] += kernel[i] * in[i + j];
  }
  return 0;
}

constexpr KSampleRowOpsDouble kTable = {Fill,      PackToBytes, UnpackBytes, AddInPlace, AddConstant, AddRows,
                                        MultiplyAdd, AddScaled, Scale,       Divide,     MinMax,      Correlate};

}  // namespace dbl

// Weighs the column on the right 1, 2, 1 over the three rows and subtracts the column on the left
// weighted alike. For samples unpacked from bytes the result stays within -1020..1020 and fits 16
// bits.
void SobelX(std::int16_t* out, const std::int16_t* p, const std::int16_t* c, const std::int16_t* x, int n) {
  if (n <= 0) return;
  // Fewer than three samples have no interior one to compute or to copy to the ends, so the row
  // becomes zero.
  if (n < 3) {
    for (int i = 0; i < n; ++i) out[i] = 0;
    return;
  }
  for (int i = 1; i < n - 1; ++i)
    out[i] = static_cast<std::int16_t>((2 * c[i + 1] + p[i + 1] + x[i + 1]) - (2 * c[i - 1] + p[i - 1] + x[i - 1]));
  // The ends are filled after the loop because they copy results it has just produced.
  out[0] = out[1];
  out[n - 1] = out[n - 2];
}

// Subtracts the row above from the row below, each weighted 1, 2, 1. The current row has no weight
// here, but its parameter stays so that the function matches KSobelRowKernel.
void SobelY(std::int16_t* out, const std::int16_t* p, const std::int16_t*, const std::int16_t* x, int n) {
  if (n <= 0) return;
  if (n < 3) {
    for (int i = 0; i < n; ++i) out[i] = 0;
    return;
  }
  for (int i = 1; i < n - 1; ++i)
    out[i] = static_cast<std::int16_t>((2 * x[i] + x[i - 1] + x[i + 1]) - (2 * p[i] + p[i - 1] + p[i + 1]));
  out[0] = out[1];
  out[n - 1] = out[n - 2];
}

}  // namespace

const KSampleRowOps16* GetSampleOps16() { return &TIntOps<std::int16_t, int>::kTable; }
const KSampleRowOps16* GetSampleOps16Plain() { return &TIntOps<std::int16_t, int>::kTable; }
const KSampleRowOpsU16* GetSampleOpsU16() { return &TIntOps<std::uint16_t, int>::kTable; }
const KSampleRowOpsU16* GetSampleOpsU16Plain() { return &TIntOps<std::uint16_t, int>::kTable; }
const KSampleRowOps32* GetSampleOps32() { return &TIntOps<std::int32_t, std::int32_t>::kTable; }
const KSampleRowOpsDouble* GetSampleOpsDouble() { return &dbl::kTable; }
KSobelRowKernel GetSobelRowKernelX() { return SobelX; }
KSobelRowKernel GetSobelRowKernelY() { return SobelY; }
