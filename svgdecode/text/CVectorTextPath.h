#pragma once
// The textPath element (type 79): kept with its attributes and children and written back, but
// never laid out along its path: it and everything in it draw nothing. Its interface reads and
// writes startOffset.

#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/elements/TVectorObjectConstructor.h"
#include "svgdecode/text/VVectorTextShape.h"

class VIVectorTextPath : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 155;
  // Replaces startOffset in the attribute list by a coordinate of the number and unit.
  virtual void SetStartOffset(double dValue, const int& nUnit) = 0;
  virtual void SetStartOffset(CKLength length) = 0;
  // The number and unit of startOffset; the outputs stay as they are without one.
  virtual void GetStartOffset(double& dValue, int& nUnit) = 0;
  virtual void GetStartOffset(CKLength& out) = 0;
};

class CVectorTextPath final : public VVectorSilentText, public virtual VIVectorTextPath {
 public:
  static constexpr EVObjectType kTypeId = kTypeTextPath;
  EVObjectType GetType() override { return kTypeId; }

  void SetStartOffset(double dValue, const int& nUnit) override;
  void SetStartOffset(CKLength length) override;
  void GetStartOffset(double& dValue, int& nUnit) override;
  void GetStartOffset(CKLength& out) override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  VIVectorUnknown* Clone() override { return KCloneElement(this); }
};

using CVectorTextPathConstructor = TVectorObjectConstructor<CVectorTextPath>;
