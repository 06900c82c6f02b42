// The undo history on a drawing of 10 000 elements beside one of 100: 1000 moves of one
// element, then 1000 undos and 1000 redos. The cost of a step (time, heap, live objects) must
// follow the element moved, not the size of the drawing, so each large-drawing figure is
// printed with its ratio to the small one. Creating one shape in the large drawing is timed
// against a 16 ms frame. No other program keeps an undo history to compare with.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/commands/CCmdVectorPropertySet.h"
#include "app/doc/CSorvaleDoc.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/VReferenceCountedObject.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace {

// Each timed pass runs three loops of this length, 3000 steps in all.
constexpr int kSteps = 1000;

// Positions and fills come from the index alone, so a given size yields the same text on each run.
// Element 150 gets x = 1050 % 1000 = 50, y = 1950 % 1000 = 950 and, being even, fill 993366. The
// remainders stay below 1000, which keeps each 12 x 8 rectangle inside the 1024 page.
std::string Drawing(int nElements) {
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\">";
  for (int i = 0; i < nElements; ++i)
    out << "<rect id=\"r" << i << "\" x=\"" << (i * 7) % 1000 << "\" y=\"" << (i * 13) % 1000
        << "\" width=\"12\" height=\"8\" fill=\"#" << (i % 2 ? "336699" : "993366") << "\"/>";
  out << "</svg>";
  return out.str();
}

std::unique_ptr<CSorvaleDoc> Open(int nElements) {
  KStartObjectModel();
  // Open runs several times in one process, so the render engine is started only while no default
  // factory is set.
  if (!GetDefaultRenderEngineFactory()) KStartRenderEngine();
  const std::string strText = Drawing(nElements);
  auto pDoc = std::make_unique<CSorvaleDoc>();
  TComPtr<VIVectorSVGDocument> decoded;
  DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &decoded,
                  false, nullptr, "bench.svg");
  pDoc->AttachParsedDocument(decoded.Get());
  return pDoc;
}

// A transform property translate(dx, 0), as the properties palette hands it over.
TComPtr<VIVectorProperty> Translate(int dx) {
  // Going through the decoder gives the property the form a parsed file would give it: dx = 3 is
  // read from "translate(3 0)". The caller gets a duplicate, as the small document is local to
  // this function.
  const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect transform=\"translate(" +
                              std::to_string(dx) + " 0)\"/></svg>";
  TComPtr<VIVectorSVGDocument> decoded;
  DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &decoded,
                  false, nullptr, "t.svg");
  TComPtr<VIVectorObject> root = decoded->GetRootSVGElement();
  TComPtr<VIVectorObject> rect;
  root->GetChildAt(rect, 0);
  return rect->FindProperty(kAttrTransform, kPropertyKindAll)->Duplicate();
}

// Averages for one drawing size. The time is per move, undo or redo, while bytes and objects are
// per move, since only moves add to the history.
struct SStep {
  double dSeconds = 0;
  double dBytes = 0;
  double dObjects = 0;
};
// Keyed by element count; main reads it once the runs are over.
std::map<int, SStep> g_steps;

void BM_MoveUndoRedo(benchmark::State& state) {
  const int nElements = static_cast<int>(state.range(0));
  SStep step;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<CSorvaleDoc> pDoc = Open(nElements);
    TComPtr<VIVectorObject> target;
    pDoc->GetRoot()->GetChildAt(target, nElements / 2);
    // The moves are built before the baselines below are read, so their own memory stays out of
    // the result. Offsets run from 1 to 1000, so no two neighbouring moves set the same value.
    std::vector<TComPtr<VIVectorProperty>> moves;
    for (int i = 0; i < kSteps; ++i) moves.push_back(Translate(i + 1));
    const size_t nHeapBefore = mallinfo2().uordblks;
    const long nLiveBefore = VReferenceCountedObject::GetLiveObjectCount();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) {
      auto* pMove = new CCmdVectorPropertySet;
      pMove->AddObject(target.Get());
      pMove->AddProperty(moves[static_cast<size_t>(i)].Get());
      pDoc->DoCommand(pMove, false);
    }
    // As many redos as undos bring the history back to 1000 applied moves, the state in which heap
    // and objects are then counted.
    for (int i = 0; i < kSteps; ++i) pDoc->OnEditUndo();
    for (int i = 0; i < kSteps; ++i) pDoc->OnEditRedo();
    const auto end = std::chrono::steady_clock::now();
    state.PauseTiming();
    // Three loops share this time: 6 ms in total would be 2 us per step.
    step.dSeconds = std::chrono::duration<double>(end - start).count() / (3.0 * kSteps);
    step.dBytes = static_cast<double>(mallinfo2().uordblks - nHeapBefore) / kSteps;
    step.dObjects = static_cast<double>(VReferenceCountedObject::GetLiveObjectCount() - nLiveBefore) / kSteps;
    // Released only after the figures are taken, and with the timer stopped, so teardown counts in
    // neither.
    moves.clear();
    target = nullptr;
    pDoc.reset();
    state.ResumeTiming();
  }
  g_steps[nElements] = step;
  state.counters["us_per_step"] = step.dSeconds * 1e6;
  state.counters["bytes_per_step"] = step.dBytes;
  state.counters["objects_per_step"] = step.dObjects;
}
// One iteration already averages 3000 steps. Both sizes must match the keys that main looks up.
BENCHMARK(BM_MoveUndoRedo)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CreateShapeInLargeDrawing(benchmark::State& state) {
  std::unique_ptr<CSorvaleDoc> pDoc = Open(10000);
  // The id r17 already exists in the drawing of 10 000, so each create brings in an id that is
  // taken.
  const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect id=\"r17\" width=\"30\" height=\"20\"/></svg>";
  for (auto _ : state) {
    state.PauseTiming();
    TComPtr<VIVectorSVGDocument> decoded;
    DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strText.data()), static_cast<int>(strText.size()), &decoded,
                    false, nullptr, "n.svg");
    TComPtr<VIVectorObject> root = decoded->GetRootSVGElement();
    TComPtr<VIVectorObject> shape;
    root->GetChildAt(shape, 0);
    // The shape leaves its decoded parent before the command gives it a new one; the local pointer
    // still holds it. The target drawing is not reopened, so it gains a shape with each iteration.
    root->RemoveChildAt(0);
    auto* pCreate = new CCmdVectorObjectCreate;
    pCreate->AddObject(shape.Get());
    pCreate->SetParent(pDoc->GetRoot());
    state.ResumeTiming();
    pDoc->DoCommand(pCreate, false);
  }
  state.counters["frame_ms"] = 16;
}
BENCHMARK(BM_CreateShapeInLargeDrawing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark filter may leave out one size, and then there is no ratio to print.
  if (g_steps.count(100) && g_steps.count(10000)) {
    const SStep& small = g_steps[100];
    const SStep& large = g_steps[10000];
    // A zero divisor gives 1 when both values are zero and 0 otherwise, so no infinity is printed.
    auto ratio = [](double a, double b) { return b != 0 ? a / b : (a == 0 ? 1.0 : 0.0); };
    std::printf("per step, 10000 / 100 elements: time %.2f (limit 2), heap %.3f, live objects %.3f (limit 1.1)\n",
                ratio(large.dSeconds, small.dSeconds), ratio(large.dBytes, small.dBytes),
                ratio(large.dObjects, small.dObjects));
  }
  return 0;
}
