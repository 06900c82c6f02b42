// VVectorTextContent - Conversion into paths: the glyphs of the element's text layout (the one
// drawing uses) that belong to the element and the runs in it, each a path whose d is the
// glyph's outline where the drawing puts it. The element becomes a g with its own attributes
// and descriptions, each run in it a g with its own (a run left without any adds no level);
// the attributes only text has go.

#include <string_view>
#include <vector>

#include "geometry/CKMatrix3x3.h"
#include "kgdi/CKGdiPath.h"
#include "kgdi/KPathFeed.h"
#include "kgdi/VPathIterator.h"
#include "platform/Utf.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/elements/ShapeOutline.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathReceiver.h"
#include "svgdecode/text/GlyphLayout.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/VVectorTextContent.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/VIVectorName.h"

namespace {

// The glyph's outline moved to its origin as a new d property; null when the glyph draws
// nothing (a space) or no property can be made.
TComPtr<VIVectorProperty> GlyphToPathData(const CKGdiFontRef& font, const STextGlyph& glyph) {
  size_t i = 0;
  const char32_t code = KUtf8Next(glyph.utf8, i);
  CKGdiPath* pOutline = font.GetGlyphOutline(code);
  if (!pOutline) return TComPtr<VIVectorProperty>();
  CVectorNodeCollection* pNodes = nullptr;
  TComPtr<VIVectorProperty> d = KNewOutline(&pNodes);
  if (d && pNodes) {
    if (VPathIterator* pIterator = KMakePathIterator(pOutline)) {
      CVectorNodePathReceiver receiver(pNodes);
      receiver.Begin();
      KFeedPath(&receiver, pIterator, nullptr);
      receiver.End();
      KReleaseIterator(pIterator);
      CKMatrix3x3 origin;
      origin.Translate(glyph.x, glyph.y);
      pNodes->Transform(origin);
    }
  }
  pOutline->Release();
  if (!pNodes || pNodes->GetCount() == 0) return TComPtr<VIVectorProperty>();
  return d;
}

// Attributes that mean something on text content only: positions, shifts, rotation, length,
// the anchor, a tref's reference and xml:space.
bool IsTextOnly(VIVectorProperty* pProperty, bool bRun) {
  switch (pProperty->GetId()) {
    case kAttrX: case kAttrY: case kAttrDx: case kAttrDy: case kAttrRotate: case kAttrTextLength:
    case kAttrLengthAdjust: case kAttrTextAnchor:
      return true;
    case kAttrXlinkHref:
      return bRun;
    case kAttrStub: {
      TComPtr<VIVectorValue> value;
      pProperty->GetValue(value);
      TComPtr<VIVectorName> name;
      name.QueryFrom(value.Get());
      return name && name->GetName() == "xml:space";
    }
    default:
      return false;
  }
}

// Children a group keeps of the element it stands for: descriptions and animations.
bool IsKeptChild(int nType) {
  switch (nType) {
    case kTypeTitle: case kTypeDesc: case kTypeMetadata: case kTypeAnimate: case kTypeSet: case kTypeAnimateColor:
    case kTypeAnimateMotion: case kTypeAnimateTransform:
      return true;
    default:
      return false;
  }
}

// The element that stands for a text, tspan or tref (a g) or for another element holding text
// content (one of its kind): copies of its attributes but those of text only, and of the
// children it keeps. Null when it cannot be made.
TComPtr<VIVectorObject> NewStandIn(VIVectorObject* pElement) {
  const int nType = pElement->GetTypeId();
  const bool bRun = nType == kTypeText || nType == kTypeTspan || nType == kTypeTref;
  TComPtr<VIVectorObject> out;
  CreateVectorObject(out, bRun ? kTypeG : static_cast<EVObjectType>(nType));
  if (!out) return out;
  for (int nKind : {kPropertyKindAttribute, kPropertyKindStyle, kPropertyKindAnimation}) {
    const int nCount = pElement->GetPropertyCount(nKind);
    for (int i = 0; i < nCount; ++i) {
      TComPtr<VIVectorProperty> property = pElement->GetPropertyAt(i, nKind);
      if (!property || IsTextOnly(property.Get(), bRun)) continue;
      if (TComPtr<VIVectorProperty> copy = property->Duplicate()) out->AddProperty(copy.Get(), nKind);
    }
  }
  const int nChildren = pElement->GetChildCount();
  for (int i = 0; i < nChildren; ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (!child || !IsKeptChild(child->GetTypeId())) continue;
    if (TComPtr<VIVectorObject> copy = child->CloneObject()) {
      copy->SetParent(out.Get());
      out->AppendChild(copy.Get());
    }
  }
  return out;
}

void Append(VIVectorObject* pParent, VIVectorObject* pChild) {
  pChild->SetParent(pParent);
  pParent->AppendChild(pChild);
}

}  // namespace

VIVectorObject* VVectorTextContent::ConvertToPath() {
  VIVectorObject* pSelf = static_cast<VIVectorObject*>(this);
  TComPtr<VIVectorObject> text;
  if (GetTypeId() == kTypeText)
    text = pSelf;
  else
    text = KTextAbove(pSelf);
  if (!text) return nullptr;
  STextLayout scratch;
  const STextLayout& layout = KSharedTextLayout(text.Get(), scratch);
  int nSelf = -1;
  for (size_t r = 0; r < layout.runs.size() && nSelf < 0; ++r)
    if (layout.runs[r].pElement == pSelf) nSelf = static_cast<int>(r);
  if (nSelf < 0) return nullptr;

  TComPtr<VIVectorObject> group = NewStandIn(pSelf);
  if (!group) return nullptr;
  group->SetParent(GetParentObject().Get());
  // What each run's glyphs go into, made at its first glyph: the run's stand-in, or that of
  // the run it sits in when the stand-in would hold nothing but glyphs. Null for runs outside
  // this element.
  std::vector<TComPtr<VIVectorObject>> holders(layout.runs.size());
  std::vector<bool> made(layout.runs.size(), false);
  holders[static_cast<size_t>(nSelf)] = group;
  made[static_cast<size_t>(nSelf)] = true;
  const auto holderOf = [&](auto& self, int r) -> VIVectorObject* {
    if (r < 0) return nullptr;
    const size_t k = static_cast<size_t>(r);
    if (made[k]) return holders[k].Get();
    made[k] = true;
    VIVectorObject* pOuter = self(self, layout.runs[k].nParent);
    if (!pOuter) return nullptr;
    TComPtr<VIVectorObject> standIn = NewStandIn(layout.runs[k].pElement);
    if (standIn && standIn->GetPropertyCount(kPropertyKindAll) == 0 && standIn->GetChildCount() == 0) {
      holders[k] = pOuter;
    } else if (standIn) {
      Append(pOuter, standIn.Get());
      holders[k] = standIn;
    }
    return holders[k].Get();
  };

  bool bAny = false;
  for (const STextGlyph& glyph : layout.glyphs) {
    VIVectorObject* pHolder = holderOf(holderOf, glyph.nRun);
    if (!pHolder) continue;
    TComPtr<VIVectorProperty> d = GlyphToPathData(layout.runs[static_cast<size_t>(glyph.nRun)].font, glyph);
    if (!d) continue;
    TComPtr<VIVectorObject> path;
    CreateVectorObject(path, kTypePath);
    if (!path) return nullptr;
    path->AddProperty(d.Get(), kPropertyKindAttribute);
    Append(pHolder, path.Get());
    bAny = true;
  }
  return bAny ? group.Detach() : nullptr;
}
