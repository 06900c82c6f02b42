#pragma once
// The switch element (type 76): a group that draws only its first child whose conditional
// attributes pass, and nothing when its own fail. The conditions, in this order:
//   requiredFeatures    absent, or exactly "org.w3c.svg.static"
//   requiredExtensions  absent (any value fails, the empty one too)
//   systemLanguage      absent, or exactly "en"
// The selected child is drawn even when children are not asked for, so a hit on it is a hit
// on the switch.

#include "svgdecode/elements/CVectorGroup.h"
#include "svgdecode/elements/VIVectorSwitch.h"

class CVectorSwitch final : public CVectorGroup, public virtual VIVectorSwitch {
 public:
  static constexpr EVObjectType kTypeId = kTypeSwitch;
  EVObjectType GetType() override { return kTypeId; }

  // True when the element passes the three conditional tests.
  static bool PassesConditions(VIVectorObject* pElement);

  // VIVectorSwitch. The selected child is rendered once, as a group renders a child: mode 1
  // when it is the switch's own child, 2 when it belongs elsewhere.
  int RenderSelectedChild(VVectorRenderEngine* pEngine, bool bEnable) override;
  // The content hook is the child selection.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override {
    return RenderSelectedChild(pEngine, bEnable);
  }

  // The group's interfaces, then VIVectorSwitch.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorSwitchConstructor = TVectorObjectConstructor<CVectorSwitch>;
