#pragma once
// The style table: one borrowed property pointer per styling attribute, in fixed slots. The
// render world keeps one as its current style; the pointers stay owned by the property sets
// (or the global default set) that hold the properties.

class VIVectorProperty;

enum EVStyleSlot : int {
  kStyleStrokeWidth = 0,
  kStyleStroke = 1,
  kStyleStrokeMiterLimit = 2,
  kStyleStrokeDashArray = 3,
  kStyleStrokeDashOffset = 4,
  kStyleStrokeLineCap = 5,
  kStyleStrokeLineJoin = 6,
  kStyleStrokeOpacity = 7,
  kStyleFill = 8,
  kStyleFillRule = 9,
  kStyleFilter = 10,
  kStyleFillOpacity = 11,
  kStyleOpacity = 12,
  kStyleFlag8 = 13,  // the boolean attribute with id 8, which has no name
  kStyleVisibility = 14,
  kStyleClipRule = 15,
  kStyleMarkerStart = 16,
  kStyleMarkerMid = 17,
  kStyleMarkerEnd = 18,
  kStyleClipPath = 19,
  kStyleStopOpacity = 20,
  kStyleStopColor = 21,
  kStyleFontFamily = 22,
  kStyleFontSize = 23,
  kStyleFontStyle = 24,
  kStyleFontWeight = 25,
  kStyleTextDecoration = 26,
  // 27 to 30 are reserved and always null.
  kStyleColor = 31,
  kStyleSlotCount = 32,
};

struct SVectorStyleTable {
  VIVectorProperty* pSlots[kStyleSlotCount] = {};
};

// The attribute id of a slot; 0 for the reserved slots and indexes outside the table.
int KStyleSlotAttribute(int nSlot);
// The slot of an attribute id; -1 when the attribute has no slot.
int KStyleSlotOfAttribute(int nAttributeId);
