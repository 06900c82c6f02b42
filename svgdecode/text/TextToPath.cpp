// VVectorTextContent - Conversion into paths: a g holding one path per drawn character (one
// glyph per character, a surrogate pair is one), each a copy of the element without its font,
// position and character data, whose d is the glyph outline at the character's pen.

#include <cmath>
#include <cstring>
#include <string_view>

#include "geometry/CKMatrix3x3.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/KPathFeed.h"
#include "kgdi/VPathIterator.h"
#include "platform/Utf.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/SVectorStyleTable.h"
#include "svgdecode/elements/ShapeOutline.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathReceiver.h"
#include "svgdecode/text/FontRecord.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/VVectorTextContent.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorStringValue.h"

namespace {

// The font attributes a path copy loses: the unnamed one before font-family, then font-family
// to font-weight.
constexpr int kFirstFontAttribute = kAttrFontFamily - 1;
constexpr int kLastFontAttribute = kAttrFontWeight;

template <class TList>
double EntryAt(TList* pList, int i, int nAxis, const CVectorUnitContext& units) {
  if (!pList || i >= pList->GetCount()) return 0;
  auto* pEntry = pList->GetAt(i);
  if (!pEntry) return 0;
  const double v = pEntry->GetUserValue(nAxis, &units);
  pEntry->Release();
  return v;
}

// The glyph's outline moved to the pen as a new d property; the pen advances.
TComPtr<VIVectorProperty> GlyphToPathData(const CKGdiFontRef& font, double& px, double& py, char32_t code) {
  CVectorNodeCollection* pNodes = nullptr;
  TComPtr<VIVectorProperty> d = KNewOutline(&pNodes);
  if (!d || !pNodes) return TComPtr<VIVectorProperty>();
  if (CKGdiPath* pOutline = font.GetGlyphOutline(code)) {
    if (VPathIterator* pIterator = KMakePathIterator(pOutline)) {
      CVectorNodePathReceiver receiver(pNodes);
      receiver.Begin();
      KFeedPath(&receiver, pIterator, nullptr);
      receiver.End();
      KReleaseIterator(pIterator);
      CKMatrix3x3 pen;
      pen.Translate(px, py);
      pNodes->Transform(pen);
    }
    pOutline->Release();
  }
  if (const KGlyphMetrics* m = font.GetGlyphMetrics(code)) {
    px += m->advanceX;
    py += m->advanceY;
  }
  return d;
}

}  // namespace

VIVectorObject* VVectorTextContent::ConvertToPath() {
  const bool bText = GetTypeId() == kTypeText;
  CKWString strText;
  if (GetTypeId() == kTypeTref) {
    // A tref converts the characters it shows: those of its target.
    if (KRunSourceText(this, strText)) strText = CollapseWhitespace(strText);
  } else {
    GetText(strText);
  }
  const std::u16string_view text(static_cast<const char16_t*>(strText), static_cast<size_t>(strText.GetLength()));
  if (text.empty()) return nullptr;

  CVectorUnitContext units;
  ApplyInheritedFontSize(units);
  TComPtr<VIVectorListOfCoordinatesValue> xs, ys;
  TComPtr<VIVectorListOfLengthsValue> dxs, dys;
  xs.Attach(GetXList());
  ys.Attach(GetYList());
  dxs.Attach(GetDxList());
  dys.Attach(GetDyList());
  const int nx = xs ? xs->GetCount() : 0, ny = ys ? ys->GetCount() : 0;

  TComPtr<VIVectorObject> group;
  CreateVectorObject(group, kTypeG);
  if (!group) return nullptr;
  group->SetParent(GetParentObject().Get());

  SVectorStyleTable style;
  CollectInheritedStyle(style);
  const double dSize = std::round(KFontSizeOf(this));
  CKGdiFontRef font;
  if (bText) {
    double dUnused = 0;
    LOGFONTA record = MakeLogFontFromStyle(style, dUnused);
    record.lfHeight = KTruncToLong(dSize);
    font = CKGdiFontRef(&record);
  } else {
    CString strFamilies;
    if (TComPtr<VIVectorStringValue> family = KQueryCurrentValue<VIVectorStringValue>(style.pSlots[kStyleFontFamily]))
      strFamilies = family->GetString();
    font = CKGdiFontRef(GetFirstFontFamily(strFamilies), dSize);
  }
  const KGlyphMetrics* pSpace = font.GetGlyphMetrics(U' ');
  const double sx = pSpace ? pSpace->advanceX : 0, sy = pSpace ? pSpace->advanceY : 0;

  double dOffset = 0;
  if (bText) {
    TComPtr<VIVectorText> self;
    self.QueryFrom(static_cast<VIVectorTextContent*>(this));
    int nAnchor = kTextAnchorStart;
    if (self) self->GetTextAnchor(nAnchor, true);
    const double dFactor = nAnchor == kTextAnchorMiddle ? -0.5 : nAnchor == kTextAnchorEnd ? -1.0 : 0.0;
    if (std::fabs(dFactor) >= 1e-6 && self) {
      CKRect extent;
      self->GetTextBounds(extent, this, font);
      dOffset = (extent.right - extent.left) * dFactor;
    }
  }

  double px = 0, py = 0;
  int i = 0;
  for (size_t p = 0; p < text.size(); ++i) {
    const char32_t code = KUtf16Next(text, p);
    if (i < nx) px = EntryAt(xs.Get(), i, 0, units) + dOffset;
    if (i < ny) py = EntryAt(ys.Get(), i, 1, units);
    // Each character's shifts move the pen before it.
    px += EntryAt(dxs.Get(), i, 0, units);
    py += EntryAt(dys.Get(), i, 1, units);
    if (code == U' ') {
      px += sx;
      py += sy;
      continue;
    }
    TComPtr<VIVectorObject> path;
    CreateVectorObject(path, kTypePath);
    if (!path) return nullptr;
    path->Assign(static_cast<VIVectorObject*>(this));
    for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle}) {
      for (int nId = kFirstFontAttribute; nId <= kLastFontAttribute; ++nId) path->RemoveProperty(nId, nKind);
      if (bText) path->RemoveProperty(kAttrTextAnchor, nKind);
    }
    path->RemoveProperty(kAttrX, kPropertyKindAttribute);
    path->RemoveProperty(kAttrY, kPropertyKindAttribute);
    if (VIVectorObject* pSource = path->FindChildByType(kTypeSourceText)) path->RemoveChild(pSource);
    path->SetParent(group.Get());
    TComPtr<VIVectorProperty> d = GlyphToPathData(font, px, py, code);
    if (d) path->AddProperty(d.Get(), kPropertyKindAttribute);
    group->AppendChild(path.Get());
  }
  return group.Detach();
}
