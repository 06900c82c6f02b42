// Encoders of path data, points, dash arrays and the number and length lists.

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/nodes/SNodeSegment.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorDashArrayValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfIntegersValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/ValueEncoders_p.h"

namespace {

// The longest number FormatNumber writes ("-1.23457e+308") and its blank; an arc's two flags
// take less than one number.
constexpr size_t kLongestNumber = 14;

// Each number followed by one blank.
void AppendNumbers(CString& out, std::initializer_list<double> numbers) {
  for (double d : numbers) {
    VVectorValueEncoder::AppendNumber(out, d);
    out += ' ';
  }
}

// Trailing white space of what was appended from nStart on goes.
void TrimRightFrom(CString& out, size_t nStart) {
  size_t n = out.size();
  auto IsSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (n > nStart && IsSpace(out[n - 1])) --n;
  out.resize(n);
}

template <class TList>
void AppendLengthList(CString& out, TList* pList) {
  const int nCount = pList->GetCount();
  for (int i = 0; i < nCount; ++i) {
    if (i > 0) out += ' ';
    auto* pItem = pList->GetAt(i);
    if (!pItem) continue;  // its place stays empty
    out += VVectorValueEncoder::FormatNumber(pItem->GetValue());
    out += GetUnitSuffix(pItem->GetUnit());
    pItem->Release();
  }
}

int ColBreakOf(const CEncodeOptions* pOptions) { return pOptions ? pOptions->GetColBreak() : 80; }

}  // namespace

// Breaks k (k = 1, 2, ...) go at the first blank at or after column k * nColBreak of the text
// as broken so far, while its last line is longer than nColBreak. The blanks are found in one
// pass over the original text (no blank lies between that column and the end of what is broken
// so far, so the search goes on in the rest of it); then each blank becomes the continuation in
// place, from the back, so that every piece of the text moves once and a long text is not copied
// into a second buffer. Only the part of text from nFrom on is broken; columns count from there.
void KBreakLongText(CString& text, int nColBreak, int nIndentLevel, size_t nFrom) {
  if (nFrom > text.size()) return;
  const std::string_view part(text.data() + nFrom, text.size() - nFrom);
  if (nColBreak <= 0 || part.size() < static_cast<size_t>(nColBreak)) return;
  const std::string strContinue = "\n" + std::string(static_cast<size_t>(nIndentLevel > -2 ? nIndentLevel + 2 : 0), '\t');
  const size_t nColumn = static_cast<size_t>(nColBreak);
  const size_t nLastLf = part.rfind('\n');  // in the original text
  std::vector<size_t> blanks;
  size_t nBroken = 0;                        // length of the text broken so far
  size_t nRest = 0;                          // the part of the original not broken yet
  size_t nBrokenLastLf = std::string::npos;  // the last line feed in the broken text
  auto LastLineLength = [&]() {
    const size_t nTotal = nBroken + (part.size() - nRest);
    size_t nLf = nBrokenLastLf;
    if (nLastLf != std::string::npos && nLastLf >= nRest) nLf = nBroken + (nLastLf - nRest);
    return nLf == std::string::npos ? nTotal + 1 : nTotal - nLf;
  };
  for (size_t k = 1, nLastLine = part.size(); nLastLine > nColumn; ++k) {
    const size_t nFromColumn = k * nColumn;
    const size_t nSearch = nFromColumn > nBroken ? nRest + (nFromColumn - nBroken) : nRest;
    if (nSearch >= part.size()) break;
    const size_t nBlank = part.find(' ', nSearch);
    if (nBlank == std::string::npos) break;
    blanks.push_back(nBlank);
    nBroken += nBlank - nRest;
    nBrokenLastLf = nBroken;
    nBroken += strContinue.size();
    nRest = nBlank + 1;
    nLastLine = LastLineLength();
  }
  if (blanks.empty()) return;
  // Each break adds the continuation's length less its blank: the piece after break i moves
  // right by (i + 1) times that, and break i's continuation starts i times that after its blank.
  const size_t nGrow = strContinue.size() - 1;
  size_t nEnd = part.size();  // the end of the piece after the break being placed, unmoved
  text.resize(text.size() + blanks.size() * nGrow);
  char* p = text.data() + nFrom;
  for (size_t i = blanks.size(); i-- > 0;) {
    const size_t nBlank = blanks[i];
    std::memmove(p + nBlank + 1 + (i + 1) * nGrow, p + nBlank + 1, nEnd - nBlank - 1);
    std::memcpy(p + nBlank + i * nGrow, strContinue.data(), strContinue.size());
    nEnd = nBlank;
  }
}

// Path data is written straight onto the end of out: a long path's text runs to hundreds of
// megabytes, and every copy of it costs as much as writing it.
int CVectorValueEncoderPath::Encode(CString& out) {
  TComPtr<VIVectorDValue> path = Query<VIVectorDValue>();
  if (!path) return KMakeError(kResultMalformedValue);
  const size_t nStart = out.size();
  SNodeSegmentCursor cursor;
  // Room for the longest text the segments can make, taken at once, so that the text is not
  // copied again and again as it grows. Pages of the room that the text does not reach are
  // never touched.
  if (path->BeginSegments(cursor)) {
    size_t nRoom = 0;
    for (bool bMore = true; bMore;) {
      SNodeSegment seg;
      bMore = path->NextSegment(cursor, seg);
      nRoom += 2 + kLongestNumber * (seg.nKind == kNodeSegmentCubic || seg.nKind == kNodeSegmentArc ? 6 : 4);
    }
    out.reserve(nStart + nRoom);
  }
  if (path->BeginSegments(cursor)) {
    for (bool bMore = true; bMore;) {
      SNodeSegment seg;
      bMore = path->NextSegment(cursor, seg);
      switch (seg.nKind) {
        case kNodeSegmentMove:
          out += 'M';
          AppendNumbers(out, {seg.ptEnd.x, seg.ptEnd.y});
          break;
        case kNodeSegmentLine:
          out += 'L';
          AppendNumbers(out, {seg.ptEnd.x, seg.ptEnd.y});
          break;
        case kNodeSegmentQuadratic:
          out += 'Q';
          AppendNumbers(out, {seg.ptControl1.x, seg.ptControl1.y, seg.ptEnd.x, seg.ptEnd.y});
          break;
        case kNodeSegmentCubic:
          out += 'C';
          AppendNumbers(out, {seg.ptControl1.x, seg.ptControl1.y, seg.ptControl2.x, seg.ptControl2.y,
                              seg.ptEnd.x, seg.ptEnd.y});
          break;
        case kNodeSegmentArc:
          out += 'A';
          AppendNumbers(out, {seg.dRadiusX, seg.dRadiusY, seg.dRotation});
          out += seg.bLargeArc ? '1' : '0';
          out += ',';
          out += seg.bSweep ? '1' : '0';
          out += ' ';
          AppendNumbers(out, {seg.ptEnd.x, seg.ptEnd.y});
          break;
        default:
          break;
      }
      if (seg.bClosing) out += 'z';
    }
  }
  TrimRightFrom(out, nStart);
  KBreakLongText(out, ColBreakOf(m_pOptions), m_nIndentLevel, nStart);
  return kResultOk;
}

int CVectorValueEncoderPoints::Encode(CString& out) {
  TComPtr<VIVectorPointsValue> points = Query<VIVectorPointsValue>();
  if (!points) return KMakeError(kResultMalformedValue);
  std::vector<CKPoint> anchors;
  points->GetPoints(anchors);
  const size_t nStart = out.size();
  for (size_t i = 0; i < anchors.size(); ++i) {
    if (i > 0) out += ' ';
    AppendNumber(out, anchors[i].x);
    out += ',';
    AppendNumber(out, anchors[i].y);
  }
  KBreakLongText(out, ColBreakOf(m_pOptions), m_nIndentLevel, nStart);
  return kResultOk;
}

int CVectorValueEncoderDashArray::Encode(CString& out) {
  TComPtr<VIVectorDashArrayValue> dashes = Query<VIVectorDashArrayValue>();
  if (!dashes) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorListOfNumbersValue> list;
  list.QueryFrom(dashes->GetValue());
  if (!list) return KMakeError(kResultMalformedValue);
  const int nCount = list->GetCount();
  // An odd count is repeated so that the pattern has an even number of entries.
  const int nWritten = nCount % 2 ? 2 * nCount : nCount;
  for (int i = 0; i < nWritten; ++i) {
    if (i > 0) out += ',';
    out += FormatNumber(list->GetAt(i % nCount));
  }
  return kResultOk;
}

int CVectorValueEncoderListOfNumbers::Encode(CString& out) {
  TComPtr<VIVectorListOfNumbersValue> list = Query<VIVectorListOfNumbersValue>();
  if (!list) return KMakeError(kResultMalformedValue);
  for (int i = 0; i < list->GetCount(); ++i) {
    if (i > 0) out += ' ';
    out += FormatNumber(list->GetAt(i));
  }
  return kResultOk;
}

int CVectorValueEncoderListOfIntegers::Encode(CString& out) {
  TComPtr<VIVectorListOfIntegersValue> list = Query<VIVectorListOfIntegersValue>();
  if (!list) return KMakeError(kResultMalformedValue);
  for (int i = 0; i < list->GetCount(); ++i) {
    if (i > 0) out += ' ';
    out.AppendFormat("%d", list->GetAt(i));
  }
  return kResultOk;
}

int CVectorValueEncoderListOfLengths::Encode(CString& out) {
  TComPtr<VIVectorListOfLengthsValue> list = Query<VIVectorListOfLengthsValue>();
  if (!list) return KMakeError(kResultMalformedValue);
  AppendLengthList(out, list.Get());
  return kResultOk;
}

int CVectorValueEncoderListOfCoordinates::Encode(CString& out) {
  TComPtr<VIVectorListOfCoordinatesValue> list = Query<VIVectorListOfCoordinatesValue>();
  if (!list) return KMakeError(kResultMalformedValue);
  AppendLengthList(out, list.Get());
  return kResultOk;
}

int CVectorValueEncoderKeyTimes::Encode(CString& out) {
  TComPtr<VIVectorListOfNumbersValue> list = Query<VIVectorListOfNumbersValue>();
  if (!list) return KMakeError(kResultMalformedValue);
  for (int i = 0; i < list->GetCount(); ++i) {
    if (i > 0) out += "; ";
    out += FormatNumber(list->GetAt(i));
  }
  return kResultOk;
}
