/*
 * Pairs each of three elements with an interface of its own on top of the common silent-text base.
 * Only altGlyph's interface carries operations; the other two serve to tell the elements apart in
 * a query. An element's type number is readable from the class through kTypeId and from an object
 * through GetType, and both give the same constant.
 */
#pragma once
// The alternate-glyph elements: altGlyph (type 5), altGlyphDef (6) and altGlyphItem (7). They
// are kept and written back but never select a glyph: none draws, none takes part in layout.
// altGlyph reads and writes its x, y, dx and dy as text does.

#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/text/VVectorTextShape.h"

// Forward declarations are enough because the interface only passes pointers; the source file
// includes the full value types.
class VIVectorListOfCoordinatesValue;
class VIVectorListOfLengthsValue;

// Virtual inheritance lets interfaces that derive from VIVectorUnknown in this way share one such
// base inside an element.
class VIVectorAltGlyph : public virtual VIVectorUnknown {
 public:
  // Interface ids are numbered apart from element types: here both are 5, but glyph has type 53
  // and interface 65, so one cannot stand in for the other.
  static constexpr VectorInterfaceId kInterfaceId = 5;
  virtual void SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) = 0;
  virtual void GetPosition(double& x, double& y, int nIndex) = 0;
  // The four list getters hand over a reference that the caller must release.
  virtual VIVectorListOfCoordinatesValue* GetXList() = 0;
  virtual VIVectorListOfCoordinatesValue* GetYList() = 0;
  virtual VIVectorListOfLengthsValue* GetDxList() = 0;
  virtual VIVectorListOfLengthsValue* GetDyList() = 0;
  virtual void GetLastDx(double& out) = 0;
  virtual void GetLastDy(double& out) = 0;
};

// Answered, without operations.
class VIVectorAltGlyphDef : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 6;
};

// As with VIVectorAltGlyphDef, a successful query is the whole answer.
class VIVectorAltGlyphItem : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 7;
};

class CVectorAltGlyph final : public VVectorSilentText, public virtual VIVectorAltGlyph {
 public:
  static constexpr EVObjectType kTypeId = kTypeAltGlyph;
  EVObjectType GetType() override { return kTypeId; }

  void SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) override;
  void GetPosition(double& x, double& y, int nIndex) override;
  VIVectorListOfCoordinatesValue* GetXList() override;
  VIVectorListOfCoordinatesValue* GetYList() override;
  VIVectorListOfLengthsValue* GetDxList() override;
  VIVectorListOfLengthsValue* GetDyList() override;
  void GetLastDx(double& out) override;
  void GetLastDy(double& out) override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // Repeated in each final class so that this has the concrete element type when it reaches
  // KCloneElement.
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorAltGlyphDef final : public VVectorSilentText, public virtual VIVectorAltGlyphDef {
 public:
  static constexpr EVObjectType kTypeId = kTypeAltGlyphDef;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

class CVectorAltGlyphItem final : public VVectorSilentText, public virtual VIVectorAltGlyphItem {
 public:
  static constexpr EVObjectType kTypeId = kTypeAltGlyphItem;
  EVObjectType GetType() override { return kTypeId; }
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorAltGlyphConstructor = TVectorObjectConstructor<CVectorAltGlyph>;
using CVectorAltGlyphDefConstructor = TVectorObjectConstructor<CVectorAltGlyphDef>;
using CVectorAltGlyphItemConstructor = TVectorObjectConstructor<CVectorAltGlyphItem>;
