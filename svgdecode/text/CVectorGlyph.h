#pragma once
// The glyph (type 53) and glyphRef (type 54) elements: kept and written back, never drawn.
// Their interfaces read and write pairs of real-number attributes; a getter leaves the element
// as it is, and an attribute that holds no real number (a glyph's attributes keep the text
// written in the file) leaves the output unchanged.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/text/VVectorTextShape.h"

class VIVectorGlyph : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 65;
  // horiz-adv-x and vert-adv-y
  virtual void SetAdvance(double dHorizontal, double dVertical, VIVectorProperties* pOverrides) = 0;
  virtual void GetAdvance(double& dHorizontal, double& dVertical) = 0;
  // vert-origin-x and vert-origin-y
  virtual void SetVertOrigin(double x, double y, VIVectorProperties* pOverrides) = 0;
  virtual void GetVertOrigin(double& x, double& y) = 0;
};

class VIVectorGlyphRef : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 66;
  virtual void SetPosition(double x, double y, VIVectorProperties* pOverrides) = 0;
  virtual void GetPosition(double& x, double& y) = 0;
  virtual void SetOffset(double dx, double dy, VIVectorProperties* pOverrides) = 0;
  virtual void GetOffset(double& dx, double& dy) = 0;
};

class CVectorGlyph final : public VVectorSilentText, public virtual VIVectorGlyph {
 public:
  static constexpr EVObjectType kTypeId = kTypeGlyph;
  EVObjectType GetType() override { return kTypeId; }

  void SetAdvance(double dHorizontal, double dVertical, VIVectorProperties* pOverrides) override;
  void GetAdvance(double& dHorizontal, double& dVertical) override;
  void SetVertOrigin(double x, double y, VIVectorProperties* pOverrides) override;
  void GetVertOrigin(double& x, double& y) override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorGlyphRef final : public VVectorSilentText, public virtual VIVectorGlyphRef {
 public:
  static constexpr EVObjectType kTypeId = kTypeGlyphRef;
  EVObjectType GetType() override { return kTypeId; }

  void SetPosition(double x, double y, VIVectorProperties* pOverrides) override;
  void GetPosition(double& x, double& y) override;
  void SetOffset(double dx, double dy, VIVectorProperties* pOverrides) override;
  void GetOffset(double& dx, double& dy) override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorGlyphConstructor = TVectorObjectConstructor<CVectorGlyph>;
using CVectorGlyphRefConstructor = TVectorObjectConstructor<CVectorGlyphRef>;
