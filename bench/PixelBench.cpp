// Throughput of the pixel layer's hot paths in pixels per second: premultiplying, converting
// between the formats the drawing library uses, and blending in every row blend mode, on one
// row of 4096 pixels and on a 2048 x 2048 image.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "pixel/CRowIterator.h"
#include "pixel/PixelFormat.h"
#include "pixel/rowops/CKRowOpPipeline.h"
#include "pixel/rowops/ImageRoutines.h"

namespace {

// Times the same row operations at two levels: on plain buffers through a pipeline that is built
// once and run repeatedly, and on CRowIterator images through the image routines. Sources come
// from generators with fixed seeds, so repeated runs work on the same bytes. Buffers, operations
// and pipelines are set up before the timed loop, and the item count is pixels, which makes row
// and image rates comparable. The two row premultiply benchmarks work in place and restore their
// input inside the loop.
constexpr int kRow = 4096;
constexpr int kSide = 2048;

// Keeps the low 8 bits of each generator draw; the same n and seed give the same bytes.
std::vector<std::uint8_t> RandomBytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(rng());
  return v;
}

// Random pixels made valid premultiplied data (colour not above alpha).
std::vector<std::uint8_t> RandomPremultiplied(std::size_t nPixels, unsigned seed) {
  // Four bytes a pixel; the pixel count must also fit an int, which PremultiplyRow is given.
  auto v = RandomBytes(4 * nPixels, seed);
  PremultiplyRow(v.data(), static_cast<int>(nPixels));
  return v;
}

// The values go into KRowRef by position, so a change to its member order must be followed here.
KRowRef Ref(int format, std::uint8_t* p) { return KRowRef{format, 0, nullptr, p, 0, 0, kRow, 1}; }

void BM_PremultiplyRow(benchmark::State& state) {
  auto src = RandomBytes(4 * kRow, 1), row = src;
  for (auto _ : state) {
    // PremultiplyRow overwrites its input, so without this a second pass would scale colours
    // already scaled. The copy of 4 * 4096 = 16384 bytes is part of the measured time; row already
    // has that size, so nothing is allocated.
    row = src;
    PremultiplyRow(row.data(), kRow);
    benchmark::DoNotOptimize(row.data());
  }
  state.SetItemsProcessed(state.iterations() * kRow);
}
BENCHMARK(BM_PremultiplyRow);

void BM_UnpremultiplyRow(benchmark::State& state) {
  // Starts from premultiplied data, so that dividing by alpha meets colours that can occur.
  auto src = RandomPremultiplied(kRow, 2), row = src;
  for (auto _ : state) {
    row = src;
    UnpremultiplyRow(row.data(), kRow);
    benchmark::DoNotOptimize(row.data());
  }
  state.SetItemsProcessed(state.iterations() * kRow);
}
BENCHMARK(BM_UnpremultiplyRow);

struct SPair { KPixelFormat dst, src; };
// Destination first, then source. The benchmark argument is an index into this table, so
// reordering it changes what a given argument measures.
const SPair kPairs[] = {
    {keFormatBGRxA, keFormatBGRA}, {keFormatBGRA, keFormatBGRxA}, {keFormatBGRxA, keFormatBGR},
    {keFormatBGR, keFormatBGRxA},  {keFormatBGRxA, keFormatGrey}, {keFormatGrey, keFormatBGRA},
    {keFormatBGRxA, keFormatGreyA},
};

void BM_RowConvert(benchmark::State& state) {
  const SPair& pair = kPairs[state.range(0)];
  auto src = RandomPremultiplied(kRow, 3);
  std::vector<std::uint8_t> dst(4 * kRow);
  CKRowOpCopy copy;
  KRowArgs args{Ref(pair.dst, dst.data()), Ref(pair.src, src.data()), kRow};
  // Built outside the loop, so the time covers RunRow alone and not the set-up for the format
  // pair.
  CKRowOpPipeline pipeline(copy, args);
  for (auto _ : state) {
    pipeline.RunRow(args);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetLabel(std::string(KFormatName(pair.dst)) + " <- " + KFormatName(pair.src));
  state.SetItemsProcessed(state.iterations() * kRow);
}
// DenseRange includes both ends, hence the minus one: seven pairs give arguments 0 to 6.
BENCHMARK(BM_RowConvert)->DenseRange(0, static_cast<int>(std::size(kPairs)) - 1);

void BM_RowBlend(benchmark::State& state) {
  int mode = static_cast<int>(state.range(0));
  KPixelFormat format = state.range(1) ? keFormatBGRxA : keFormatBGRA;
  auto src = RandomPremultiplied(kRow, 4), base = RandomPremultiplied(kRow, 5), dst = base;
  CKRowOpBlend blend(mode);
  KRowArgs args{Ref(format, dst.data()), Ref(format, src.data()), kRow};
  CKRowOpPipeline pipeline(blend, args);
  for (auto _ : state) {
    pipeline.RunRow(args);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetLabel(std::string("mode ") + std::to_string(mode) + " " + KFormatName(format));
  state.SetItemsProcessed(state.iterations() * kRow);
}
// Ten modes times two formats make 20 runs; the second argument picks keFormatBGRA for 0 and
// keFormatBGRxA for 1.
BENCHMARK(BM_RowBlend)->ArgsProduct({benchmark::CreateDenseRange(0, 9, 1), {0, 1}});

void BM_RowBlendSolid(benchmark::State& state) {
  auto dst = RandomPremultiplied(kRow, 6);
  CKRowOpBlendSolid solid(0x80336699u);
  // The colour comes from the operation itself, so the source row is left empty.
  KRowArgs args{Ref(keFormatBGRxA, dst.data()), KRowRef{}, kRow};
  CKRowOpPipeline pipeline(solid, args);
  for (auto _ : state) {
    pipeline.RunRow(args);
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetItemsProcessed(state.iterations() * kRow);
}
BENCHMARK(BM_RowBlendSolid);

// Whole images: the row iterator and the image routines around the same kernels.
void FillRandom(CRowIterator& it, unsigned seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < it.GetHeight(); ++y) {
    std::uint8_t* p = nullptr;
    it.GetRow(&p, y);
    // Counts only the bytes of the row's own pixels, so nothing past the row's width is written.
    int n = it.GetWidth() * KFormatBytesPerPixel(it.GetFormat());
    for (int i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(rng());
    it.ReleaseRow(y);
  }
}

void BM_ImagePremultiply(benchmark::State& state) {
  CRowIterator it;
  it.CreateBGRA(kSide, kSide);
  FillRandom(it, 7);
  for (auto _ : state) {
    ConvertImageFormat(it, keFormatBGRxA);
    // Returns the image to keFormatBGRA, so the next pass again has a real conversion to do in
    // both calls.
    ConvertImageFormat(it, keFormatBGRA);
  }
  // Two conversions a pass: 2 * 2048 * 2048 = 8388608 pixels.
  state.SetItemsProcessed(state.iterations() * 2LL * kSide * kSide);
  state.SetLabel("premultiply and back, in place");
}
BENCHMARK(BM_ImagePremultiply)->Unit(benchmark::kMillisecond);

void BM_ImageConvert(benchmark::State& state) {
  const SPair& pair = kPairs[state.range(0)];
  CRowIterator src, dst;
  src.Create(kSide, kSide, pair.src);
  dst.Create(kSide, kSide, pair.dst);
  FillRandom(src, 8);
  CKRowOpCopy copy;
  // Any set-up inside ApplyRowOpImageToImage is timed here, unlike in BM_RowConvert, where the
  // pipeline exists beforehand.
  for (auto _ : state) ApplyRowOpImageToImage(copy, dst, src);
  state.SetLabel(std::string(KFormatName(pair.dst)) + " <- " + KFormatName(pair.src));
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
BENCHMARK(BM_ImageConvert)->DenseRange(0, static_cast<int>(std::size(kPairs)) - 1)->Unit(benchmark::kMillisecond);

void BM_ImageBlend(benchmark::State& state) {
  int mode = static_cast<int>(state.range(0));
  CRowIterator src, dst;
  src.CreateBGRxA(kSide, kSide);
  dst.CreateBGRxA(kSide, kSide);
  FillRandom(src, 9);
  FillRandom(dst, 10);
  // Random bytes become valid premultiplied data (colour not above alpha) on the way back.
  for (CRowIterator* p : {&src, &dst}) {
    ConvertImageFormat(*p, keFormatBGRA);
    // Must come last: the blend below runs on keFormatBGRxA images, as the label says.
    ConvertImageFormat(*p, keFormatBGRxA);
  }
  CKRowOpBlend blend(mode);
  // dst is not refilled between passes, so each blends onto the result of the one before.
  for (auto _ : state) ApplyRowOpImageToImage(blend, dst, src);
  state.SetLabel(std::string("mode ") + std::to_string(mode) + " keFormatBGRxA");
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
// The same modes 0 to 9 as BM_RowBlend; the two ranges are written separately and have to be
// changed together.
BENCHMARK(BM_ImageBlend)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

}  // namespace
