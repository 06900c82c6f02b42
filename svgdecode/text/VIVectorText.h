#pragma once
// The interfaces of the text content elements: text (id 154), tspan (156) and tref (157).
// Positions are read and written in user units, each list entry keeping its own unit.

#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorListOfCoordinatesValue;
class VIVectorListOfLengthsValue;
class VIVectorProperties;

// Codes of text-anchor.
enum : int { kTextAnchorStart = 0, kTextAnchorMiddle = 1, kTextAnchorEnd = 2, kTextAnchorInherit = 3 };

// What the three share.
class VIVectorTextContent : public virtual VIVectorUnknown {
 public:
  // The index-th x and y entries in user units. A missing entry leaves its output unchanged;
  // a missing attribute gives 0 on tspan and tref and leaves the output on text.
  virtual void GetPosition(double& x, double& y, int nIndex) = 0;
  // text: index -1 sets entry 0 and shifts every later entry by the same amount; another index
  // sets that entry when it exists. tspan, tref: sets the entry, or appends when it is missing.
  virtual void SetPosition(double x, double y, int nIndex, VIVectorProperties* pOverrides) = 0;
  // The presented lists with a reference added, or null without the attribute.
  virtual VIVectorListOfCoordinatesValue* GetXList() = 0;
  virtual VIVectorListOfCoordinatesValue* GetYList() = 0;
  virtual VIVectorListOfLengthsValue* GetDxList() = 0;
  virtual VIVectorListOfLengthsValue* GetDyList() = 0;
  // Tab, LF, CR and FF become spaces and each run of spaces keeps its first.
  virtual CKWString CollapseWhitespace(const CKWString& strText) = 0;
  // The last dx / dy entry in user units; out unchanged without one.
  virtual void GetLastDx(double& out) = 0;
  virtual void GetLastDy(double& out) = 0;
};

class VIVectorText : public virtual VIVectorTextContent {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 154;
  // The text-anchor code, searched on the ancestors too when bInherited is set; "start"
  // without one. Result 0, or 110 on an unexpected failure.
  virtual int GetTextAnchor(int& nCode, bool bInherited) = 0;
  // Result 0, 106 when no text-anchor value can be made, 110 on an unexpected failure.
  virtual int SetTextAnchor(int nCode, VIVectorProperties* pOverrides) = 0;
};

// tspan and tref.
class VIVectorTspanContent : public virtual VIVectorTextContent {
 public:
  // 0, or the first dx / dy entry in user units.
  virtual void GetFirstDx(double& out) = 0;
  virtual void GetFirstDy(double& out) = 0;
};

class VIVectorTspan : public virtual VIVectorTspanContent {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 156;
};

class VIVectorTref : public virtual VIVectorTspanContent {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 157;
};
