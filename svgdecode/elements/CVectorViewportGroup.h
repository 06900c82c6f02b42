#pragma once
// The group that establishes a viewport (type 115, no tag): its content is placed at (x, y),
// the viewport takes its size from width and height, and an optional viewBox is mapped onto
// that size with independent horizontal and vertical factors (preserveAspectRatio, overflow and
// clip are kept and written back but not applied). svg, symbol, the instances, marker and
// pattern build on it. Everything is read from the properties at each call:
//   x, y         coordinates; 0 when absent
//   width, height lengths; 100 % of the enclosing viewport when absent (0 without a context)
//   viewBox      four numbers; a missing width or height is the bare number of the attribute
// A content point p lands on translate(x, y) x scale(W / vw, H / vh) x translate(-vx, -vy) x
// transform x p. A viewBox whose width or height is 0 or negative draws nothing.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorViewportGroup.h"
#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"

class CVectorViewportGroup : public VVectorShape, public virtual VIVectorViewportGroup {
 public:
  static constexpr EVObjectType kTypeId = kTypeViewportGroup;
  EVObjectType GetType() override { return kTypeId; }

  // VIVectorViewportGroup
  // The current value of width (height) when it is a length; false and 0 otherwise.
  bool GetWidth(CKLength& out) override;
  bool GetHeight(CKLength& out) override;
  // Sets the base value of the attribute (list 0), creating the property and a length value.
  void SetWidth(const CKLength& width) override;
  void SetHeight(const CKLength& height) override;
  // x and y from user units, each value keeping its unit (a context built for this element
  // converts back); missing ones are created as coordinates without unit.
  void SetPosition(const double point[2]) override;
  void GetPosition(double out[2]) override;
  // True when a viewBox is present (the numbers stay 0 when it holds no list).
  bool GetViewBox(double& x, double& y, double& width, double& height) override;
  void SetViewBox(double x, double y, double width, double height) override;

  // The viewport size in user units: px and unitless lengths as they are, other units through
  // pContext (or a context built for this element); without the attribute, the enclosing
  // viewport's size from pContext, or 0 without one.
  virtual double GetWidthInUserUnits(CVectorUnitContext* pContext);
  virtual double GetHeightInUserUnits(CVectorUnitContext* pContext);
  // True when the viewBox has no area: the content is not drawn.
  bool HasEmptyViewBox();

  // The viewport mapping, then the element's own transform. Position and size resolve through
  // pContext, the context the element sits in (or one built for this element).
  void GetTransformInContext(CKMatrix3x3& m, CVectorUnitContext* pContext) override;
  // The element's font size, then the viewport its descendants resolve percentages against:
  // the viewBox, else its own size where that is positive, else the enclosing one. Returns true.
  bool ApplyFontSize(CVectorUnitContext& context) override;
  // The shape base's child rendering when enabled and the viewBox has an area; 0.
  int RenderChildren(VVectorRenderEngine* pEngine, bool bEnable) override;
  bool IsPrimitive() override { return false; }

  // The shape part, then VIVectorViewportGroup.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }

 protected:
  // What the viewport mapping reads, in user units through pContext (null: plain numbers).
  struct SPlacement {
    double dWidth = 0, dHeight = 0;  // through the virtual GetWidthInUserUnits and height
    double x = 0, y = 0;
    bool bViewBox = false;
    double vx = 0, vy = 0, vw = 0, vh = 0;
    // True when there is a viewBox with an area to map.
    bool MapsViewBox() const { return bViewBox && vw > 0 && vh > 0; }
  };
  void ReadPlacement(CVectorUnitContext* pContext, SPlacement& out);
  // The current value of the attribute when it is a length; false and 0 otherwise.
  bool ReadLength(int nAttributeId, CKLength& out);
  // The context the element sits in, as the renderer resolves its placement: the default
  // viewport with the ancestors' font sizes and viewports (not the element's own, whose viewBox
  // is what its content sees).
  void MakeContext(CVectorUnitContext& context);
  // The size along an axis as the viewport reads it, through the virtual GetWidth/GetHeight.
  double SizeInUserUnits(bool bHeight, CVectorUnitContext* pContext);
  // Reads a coordinate attribute (x or y) in user units; 0 when absent.
  double CoordinateInUserUnits(int nAttributeId, int nAxis, CVectorUnitContext* pContext);
};

// The symbol element (type 77): content drawn only through the instances that refer to it.
class CVectorSymbol final : public CVectorViewportGroup {
 public:
  static constexpr EVObjectType kTypeId = kTypeSymbol;
  EVObjectType GetType() override { return kTypeId; }
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorViewportGroupConstructor = TVectorObjectConstructor<CVectorViewportGroup>;
using CVectorSymbolConstructor = TVectorObjectConstructor<CVectorSymbol>;
