/*
 * Implements the common text operations mostly by handing over to the position and layout helpers,
 * with kAttrX, kAttrY, kAttrDx or kAttrDy choosing the attribute. White space folding and the
 * routing in Transform are worked out here. Transform changes either the position or the transform
 * attribute, and the hooks ZeroWithoutPosition, TranslatesByPosition and TranslatePosition let the
 * subclasses settle where they differ.
 */
#include "svgdecode/text/VVectorTextContent.h"

#include <string>

#include "geometry/CKMatrix3x3.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/text/TextPositions_p.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"

void VVectorTextContent::GetPosition(double& x, double& y, int nIndex) {
  KGetTextPosition(this, x, y, nIndex, ZeroWithoutPosition());
}

// Detach hands the reference to the caller, who must release the list.
VIVectorListOfCoordinatesValue* VVectorTextContent::GetXList() {
  return KCoordinateList(this, kAttrX).Detach();
}

VIVectorListOfCoordinatesValue* VVectorTextContent::GetYList() {
  return KCoordinateList(this, kAttrY).Detach();
}

VIVectorListOfLengthsValue* VVectorTextContent::GetDxList() { return KLengthList(this, kAttrDx).Detach(); }

VIVectorListOfLengthsValue* VVectorTextContent::GetDyList() { return KLengthList(this, kAttrDy).Detach(); }

CKWString VVectorTextContent::CollapseWhitespace(const CKWString& strText) {
  std::u16string folded;
  const int nLength = strText.GetLength();
  folded.reserve(nLength);
  for (int i = 0; i < nLength; ++i) {
    char16_t c = strText.GetAt(i);
    // Folding comes before the test for a run, so mixed white space collapses too: with a, tab,
    // LF, space, b the tab becomes a space and the next two are dropped, which leaves "a b". A
    // leading or trailing run still leaves one space.
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') c = u' ';
    if (c == u' ' && !folded.empty() && folded.back() == u' ') continue;
    folded.push_back(c);
  }
  return CKWString(folded.c_str(), static_cast<int>(folded.size()));
}

void VVectorTextContent::GetLastDx(double& out) { KReadShift(this, kAttrDx, 0, -1, out); }

void VVectorTextContent::GetLastDy(double& out) { KReadShift(this, kAttrDy, 1, -1, out); }

void VVectorTextContent::MeasureText(CKWString strText, CKGdiFontRef font, CKRect& rect) {
  KMeasureText(strText, font, rect);
}

int VVectorTextContent::Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) {
  if (m.IsIdentity()) return kResultOk;
  CKMatrix3x3 total;
  GetTotalTransform(total, nullptr);
  CKMatrix3x3 local = m;
  if (bWorld) {
    CKMatrix3x3 parentTotal;
    GetParentTotalTransform(parentTotal, nullptr);
    ToLocalSpace(parentTotal, local);
  }
  if (total.IsIdentity() && m.GetKind() == CKMatrix3x3::kKindTranslation && TranslatesByPosition(pOverrides))
    TranslatePosition(local, pOverrides);
  else
    ApplyMatrix(local, false, pOverrides);
  return kResultOk;
}
