// The animation manager's update: a document of 1000 groups, each animated by two animate
// elements (an opacity values list that repeats, a fill colour that freezes) and one rotating
// animateTransform, updated at 100 successive presentation times 0.05 s apart. One iteration is
// the 100 updates; items_per_second counts animation evaluations (3000 per update). No peer
// program evaluates SMIL animations, so the figure stands alone.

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

void BM_UpdateAnimations(benchmark::State& state) {
  if (KStartObjectModel() != 0) {
    state.SkipWithError("the object model does not start");
    return;
  }
  TComPtr<VIVectorObject> probe;
  CreateVectorObject(probe, kTypeG);
  if (!probe) CVectorObjectFactory::RegisterConstructor(&TVectorObjectConstructor<CGroupStandIn>::s_instance);

  const std::string text = Document();
  TComPtr<VIVectorObject> svg;
  {
    CSVGDecoder3 decoder;
    if (decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "bench.svg") != 0) {
      state.SkipWithError("the document does not load");
      return;
    }
    TComPtr<VIVectorObject> document = decoder.GetRootObject();
    if (document) document->GetChildAt(svg, 0);
  }
  if (!svg || svg->GetChildCount() != kElements) {
    state.SkipWithError("the document lost its groups");
    return;
  }
  CVectorAnimationManager manager;
  manager.SetContext(std::make_unique<CVectorHeldAnimContext>());

  for (auto _ : state) {
    for (int i = 0; i < kTimes; ++i) {
      manager.SetCurrentTime(i * 0.05, false);
      manager.Update(svg.Get());
    }
  }
  state.SetItemsProcessed(state.iterations() * kTimes * kElements * 3);
  svg.Release();
  CVectorObjectFactory::UnregisterConstructor(&TVectorObjectConstructor<CGroupStandIn>::s_instance);
  KStopObjectModel();
}
BENCHMARK(BM_UpdateAnimations)->Unit(benchmark::kMillisecond);

}  // namespace
