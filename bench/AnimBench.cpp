// The animation manager's update: a document of 1000 groups, each animated by two animate
// elements (an opacity values list that repeats, a fill colour that freezes) and one rotating
// animateTransform, updated at 100 successive presentation times 0.05 s apart. One iteration is
// the 100 updates; items_per_second counts animation evaluations (3000 per update). No peer
// program evaluates SMIL animations, so the figure stands alone. A second benchmark stacks
// 1000 to 50 000 animateTransform elements on one group.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "svgdecode/ObjectModel.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/elements/VVectorNodeObject.h"

namespace {

constexpr int kElements = 1000;
constexpr int kTimes = 100;

// Stands in for the group element while it has no class of its own.
class CGroupStandIn final : public VVectorNodeObject {
 public:
  static constexpr EVObjectType kTypeId = kTypeG;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

std::string Document() {
  std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='1000' height='1000'>";
  for (int i = 0; i < kElements; ++i) {
    text += "<g transform='translate(" + std::to_string(i % 40 * 25) + "," + std::to_string(i / 40 * 25) +
            ")' opacity='1' fill='#ff0000'>"
            "<animate attributeName='opacity' values='0;1;0.5' keyTimes='0;0.3;1' dur='2s' repeatCount='indefinite'/>"
            "<animate attributeName='fill' from='#ff0000' to='#0000ff' begin='1s' dur='3s' fill='freeze'/>"
            "<animateTransform attributeName='transform' type='rotate' from='0 10 10' to='360 10 10' dur='4s' "
            "additive='sum' repeatCount='indefinite'/></g>";
  }
  return text + "</svg>";
}

// Starts the object model (the group's stand-in registered when it has no class) and decodes
// the text; the root svg element with nChildren children, or null with the benchmark skipped.
// EndDocument ends what this started.
TComPtr<VIVectorObject> StartDocument(benchmark::State& state, const std::string& text, int nChildren) {
  TComPtr<VIVectorObject> svg;
  if (KStartObjectModel() != 0) {
    state.SkipWithError("the object model does not start");
    return svg;
  }
  TComPtr<VIVectorObject> probe;
  CreateVectorObject(probe, kTypeG);
  if (!probe) CVectorObjectFactory::RegisterConstructor(&TVectorObjectConstructor<CGroupStandIn>::s_instance);
  CSVGDecoder3 decoder;
  if (decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "bench.svg") != 0) {
    state.SkipWithError("the document does not load");
    return svg;
  }
  TComPtr<VIVectorObject> document = decoder.GetRootObject();
  if (document) document->GetChildAt(svg, 0);
  if (!svg || svg->GetChildCount() != nChildren) {
    state.SkipWithError("the document lost its groups");
    svg.Release();
  }
  return svg;
}

void EndDocument(TComPtr<VIVectorObject>& svg) {
  svg.Release();
  CVectorObjectFactory::UnregisterConstructor(&TVectorObjectConstructor<CGroupStandIn>::s_instance);
  KStopObjectModel();
}

void BM_UpdateAnimations(benchmark::State& state) {
  TComPtr<VIVectorObject> svg = StartDocument(state, Document(), kElements);
  if (!svg) return;
  CVectorAnimationManager manager;
  manager.SetContext(std::make_unique<CVectorHeldAnimContext>());

  for (auto _ : state) {
    for (int i = 0; i < kTimes; ++i) {
      manager.SetCurrentTime(i * 0.05, false);
      manager.Update(svg.Get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTimes * kElements * 3);
  EndDocument(svg);
}
BENCHMARK(BM_UpdateAnimations)->Unit(benchmark::kMillisecond);

// n animateTransform elements on one group (each appends its item to the group's transform),
// updated at one time: the time per animation stays the same from 1000 to 50 000 when the
// update is linear in n. items_per_second counts animation evaluations.
void BM_TransformAnimationsOnOneElement(benchmark::State& state) {
  const int nAnimations = static_cast<int>(state.range(0));
  std::string text = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><g transform='translate(1,1)'>";
  for (int i = 0; i < nAnimations; ++i)
    text += "<animateTransform attributeName='transform' type='rotate' from='0' to='" + std::to_string(i % 360) +
            "' dur='4s' additive='sum' repeatCount='indefinite'/>";
  text += "</g></svg>";
  TComPtr<VIVectorObject> svg = StartDocument(state, text, 1);
  if (!svg) return;
  CVectorAnimationManager manager;
  manager.SetContext(std::make_unique<CVectorHeldAnimContext>());
  double dTime = 0.5;
  for (auto _ : state) {
    manager.SetCurrentTime(dTime, false);
    manager.Update(svg.Get());
    dTime += 0.01;
  }
  state.SetItemsProcessed(state.iterations() * nAnimations);
  EndDocument(svg);
}
BENCHMARK(BM_TransformAnimationsOnOneElement)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
