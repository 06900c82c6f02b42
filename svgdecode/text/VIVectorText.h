#pragma once
// The interfaces of the text content elements: text (id 154), tspan (156) and tref (157).
// Positions are read and written in user units, each list entry keeping its own unit.

#include <utility>
#include <vector>

#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"
#include "kgdi/CKGdiFont.h"
#include "svgdecode/base/CKWString.h"
#include "svgdecode/base/VIVectorUnknown.h"

class VIVectorListOfCoordinatesValue;
class VIVectorObject;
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
  // Unites the box of every character (one glyph per character, a surrogate pair is one) laid
  // out from the origin by the glyph advances into rect; an empty text leaves it unchanged.
  virtual void MeasureText(CKWString strText, CKGdiFontRef font, CKRect& rect) = 0;
};

class VIVectorText : public virtual VIVectorTextContent {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 154;
  // The text-anchor code, searched on the ancestors too when bInherited is set; "start"
  // without one. Result 0, or 110 on an unexpected failure.
  virtual int GetTextAnchor(int& nCode, bool bInherited) = 0;
  // Result 0, 106 when no text-anchor value can be made, 110 on an unexpected failure.
  virtual int SetTextAnchor(int nCode, VIVectorProperties* pOverrides) = 0;
  // With one of this text's tspan or tref children: the flow rectangle of the run before that
  // child (this text's own run while nothing precedes it). With anything else: the own run
  // grown by the flow points of every tspan and tref child.
  virtual void GetTextBounds(CKRect& out, VIVectorObject* pChild, CKGdiFontRef font) = 0;
  // GetTextBounds with each tspan and tref child in one pass over the children: the pairs
  // (child, flow rectangle before it) in child order.
  virtual void GetRunFlows(std::vector<std::pair<VIVectorObject*, CKRect>>& out, CKGdiFontRef font) = 0;
};

// tspan and tref.
class VIVectorTspanContent : public virtual VIVectorTextContent {
 public:
  // 0, or the first dx / dy entry in user units.
  virtual void GetFirstDx(double& out) = 0;
  virtual void GetFirstDy(double& out) = 0;
  // The run at its own first position: measured from the origin, then moved to x and y where
  // they are not 0 (see KRunExtent).
  virtual void GetTextBounds(CKRect& out, CKGdiFontRef font) = 0;
  // Where the run starts when it has no position of its own: after what precedes it in its
  // parent, with the font found on the element and its ancestors.
  virtual int GetFlowedPosition(CKPoint& out) = 0;
};

class VIVectorTspan : public virtual VIVectorTspanContent {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 156;
};

class VIVectorTref : public virtual VIVectorTspanContent {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 157;
};
