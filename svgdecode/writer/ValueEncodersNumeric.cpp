// Encoders of numbers, lengths, colours, paints, filter references, transforms and value lists.

#include <charconv>
#include <memory>
#include <vector>

#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/core/VIVectorProperties.h"
#include "svgdecode/base/UriEscape.h"
#include "geometry/CKTransform.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/CVectorIntValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorPercentValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorValueListValue.h"
#include "svgdecode/values/VIVectorRealValue.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CVectorEncoderFacility.h"
#include "svgdecode/writer/ValueEncoders_p.h"

namespace {

// Interface ids of the paint-server side of a paint: the paint server, the gradient and the
// fill pattern it stands for, and the element itself.
constexpr VectorInterfaceId kPaintServerInterface = 131;
constexpr VectorInterfaceId kGradientInterface = 120;
constexpr VectorInterfaceId kFillPatternInterface = 117;
constexpr VectorInterfaceId kObjectInterface = 130;

// p asked for nId, as the root interface with the reference the query added; null when p does
// not answer.
TComPtr<VIVectorUnknown> QueryById(VIVectorUnknown* p, VectorInterfaceId nId) {
  // The holder keeps p itself, not a pointer of the asked interface, so callers use the result
  // only as a yes or no, or to ask it for something further.
  TComPtr<VIVectorUnknown> out;
  if (!p) return out;
  if (!p->QueryInterfaceById(nId)) return out;
  // The query added one reference to the object; hand it to the holder.
  out.Attach(p);
  return out;
}

// Typed counterpart of QueryById. A null p gives an empty holder, so the result can be declared
// and tested inside an if.
template <class TInterface>
TComPtr<TInterface> QueryAs(VIVectorUnknown* p) {
  TComPtr<TInterface> out;
  if (p) out.QueryFrom(p);
  return out;
}

// Number and suffix are joined without a blank, so that they read as one token.
void AppendLength(CString& out, double dValue, int nUnit) {
  VVectorValueEncoder::AppendNumber(out, dValue);
  out += GetUnitSuffix(nUnit);
}

// "url(#id)" of an element; false when the element has no id.
bool AppendElementReference(CString& out, VIVectorUnknown* pElement) {
  CString strId;
  if (!KGetReferencedElementId(pElement, strId)) return false;
  // The id is escaped in the local copy and out is touched only after this test, so a false return
  // leaves out exactly as it was. The paint encoder relies on that when it compares lengths to
  // decide on a blank.
  if (EscapeUri(strId) != kResultOk) return false;
  out += "url(#";
  out += strId;
  out += ')';
  return true;
}

}  // namespace

bool KAppendColor(CString& out, const VIVectorColorValue& color, int nColorOption) {
  const COLORREF c = color.GetColor();
  switch (nColorOption) {
    case CEncodeOptions::kColorHex: {
      // "#rrggbb" in lower case, written directly: every colour of a document passes here.
      static const char kDigits[] = "0123456789abcdef";
      // A COLORREF holds red in its lowest byte, so the channels must be taken out one by one:
      // 0x000080FF has red ff, green 80 and blue 00 and is written as "#ff8000".
      const unsigned aChannels[] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      // Channel i fills places 1 + 2i and 2 + 2i, the last being place 6. The length 7 is passed
      // to append, so no terminator is needed.
      char szHex[8] = {'#'};
      for (int i = 0; i < 3; ++i) {
        szHex[1 + 2 * i] = kDigits[(aChannels[i] >> 4) & 0xF];
        szHex[2 + 2 * i] = kDigits[aChannels[i] & 0xF];
      }
      out.append(szHex, 7);
      return true;
    }
    case CEncodeOptions::kColorName: {
      CString strName;
      // A colour without a keyword, or with an empty one, falls through to the hexadecimal form
      // below. The nested call goes one level deep at most, as the hexadecimal case does not call
      // again.
      if (color.GetColorKeyword(strName) && !strName.IsEmpty()) {
        out += strName;
        return true;
      }
      return KAppendColor(out, color, CEncodeOptions::kColorHex);
    }
    case CEncodeOptions::kColorRgb: {
      // "rgb(r,g,b)" in decimals, written directly as the hexadecimal form is.
      char szRgb[20] = {'r', 'g', 'b', '('};
      // p is the write position. The longest text, "rgb(255,255,255)", takes 16 of the 20 places.
      char* p = szRgb + 4;
      const unsigned aChannels[] = {GetRValue(c), GetGValue(c), GetBValue(c)};
      for (int i = 0; i < 3; ++i) {
        const unsigned n = aChannels[i];
        // Leading zeros are left out: 7 gives "7" and 42 gives "42". The tens digit is tested
        // against n, not against the digit, so 205 keeps its middle zero.
        if (n >= 100) *p++ = static_cast<char>('0' + n / 100);
        if (n >= 10) *p++ = static_cast<char>('0' + n / 10 % 10);
        *p++ = static_cast<char>('0' + n % 10);
        *p++ = i < 2 ? ',' : ')';
      }
      // p stands just past the closing parenthesis and marks the end of the text; the rest of the
      // buffer is not appended.
      out.append(szRgb, p);
      return true;
    }
    // An option outside the three forms writes nothing.
    default:
      return false;
  }
}

bool KGetReferencedElementId(VIVectorUnknown* pElement, CString& out) {
  // Emptied first, so that the early returns below leave no old id in out.
  out.Empty();
  TComPtr<VIVectorProperties> properties;
  properties.QueryFrom(pElement);
  if (!properties || properties->GetPropertyCount(kPropertyKindAttribute) == 0) return false;
  // The holder FindProperty returns is a temporary that lives to the end of this whole statement,
  // so the pointer from Get stays valid during the inner call. Splitting the statement needs a
  // named holder.
  TComPtr<VIVectorStringValue> id =
      KQueryPropertyValue<VIVectorStringValue>(properties->FindProperty(kAttrId, kPropertyKindAll).Get());
  if (!id) return false;
  out = id->GetString();
  // An id attribute that is present but empty counts as no id.
  return !out.IsEmpty();
}

int CVectorValueEncoderColor::Encode(CString& out) {
  TComPtr<VIVectorColorValue> color = Query<VIVectorColorValue>();
  if (!color) return KMakeError(kResultMalformedValue);
  KAppendColor(out, *color.Get(), ColorOption());
  return kResultOk;
}

// Coordinates and lengths have the same written form but separate interfaces, hence two encoders
// over one helper.
int CVectorValueEncoderCoordinate::Encode(CString& out) {
  TComPtr<VIVectorCoordinateValue> value = Query<VIVectorCoordinateValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  AppendLength(out, value->GetValue(), value->GetUnit());
  return kResultOk;
}

int CVectorValueEncoderLength::Encode(CString& out) {
  TComPtr<VIVectorLengthValue> value = Query<VIVectorLengthValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  AppendLength(out, value->GetValue(), value->GetUnit());
  return kResultOk;
}

int CVectorValueEncoderInteger::Encode(CString& out) {
  TComPtr<VIVectorIntValue> value = Query<VIVectorIntValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  // to_chars writes no terminator; its ptr member gives the end of the digits. A 32-bit integer
  // needs at most 11 characters, "-2147483648".
  char szNumber[16];
  out.append(szNumber, std::to_chars(szNumber, szNumber + sizeof szNumber, value->GetValue()).ptr);
  return kResultOk;
}

int CVectorValueEncoderReal::Encode(CString& out) {
  TComPtr<VIVectorRealValue> value = Query<VIVectorRealValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  AppendNumber(out, value->GetValue());
  return kResultOk;
}

// A percentage keeps its "%"; a plain number is written without one, as it was read.
int CVectorValueEncoderPercent::Encode(CString& out) {
  TComPtr<VIVectorPercentValue> value = Query<VIVectorPercentValue>();
  if (!value) return KMakeError(kResultMalformedValue);
  // Fifty percent is written as "50%". In the other branch the number comes from the real
  // interface when the value has one; otherwise the percentage is divided by 100, so that 50
  // becomes 0.5.
  if (value->IsPercent()) {
    AppendNumber(out, value->GetPercent());
    out += '%';
  } else {
    TComPtr<VIVectorRealValue> real = Query<VIVectorRealValue>();
    AppendNumber(out, real ? real->GetValue() : value->GetPercent() / 100.0);
  }
  return kResultOk;
}

int CVectorValueEncoderOpacity::Encode(CString& out) {
  TComPtr<VIVectorRealValue> value = Query<VIVectorRealValue>();
  // The number is read through the general real interface, which other values can answer too. The
  // second test makes sure that this one is an opacity.
  if (!value || !Answers(VIVectorOpacityValue::kInterfaceId)) return KMakeError(kResultMalformedValue);
  // 0.5 and 1 are written unchanged, while 50 becomes 0.5. A NaN fails both comparisons and is
  // still a NaN after the multiplication.
  const double d = value->GetValue();
  // Anything outside 0..1 (a NaN included) is read as a percentage.
  AppendNumber(out, d >= 0.0 && d <= 1.0 ? d : d * 0.01);
  return kResultOk;
}

// The paint is one of three things: a reference whose element was not found, a plain colour, or a
// paint server. A colour returns at once; the other two go on to the fallback at the end, unless
// they return earlier with an error or with nothing to write.
int CVectorValueEncoderPaintStyle::Encode(CString& out) {
  TComPtr<VIVectorPaintStyleValue> paint = Query<VIVectorPaintStyleValue>();
  if (!paint) return KMakeError(kResultMalformedValue);
  VIVectorUnknown* pInner = paint->GetPaint();
  // out may already hold text of the caller, so the start is kept to tell later whether this paint
  // has written a reference.
  const size_t nStart = out.size();
  if (!pInner) {
    // A reference whose element is missing, kept with its fallback.
    CString strId = paint->GetReferenceId();
    // All three conditions are checked before anything is written. A missing element without a
    // fallback ends here with kResultFailed, where the other errors of this encoder are
    // kResultMalformedValue.
    if (strId.IsEmpty() || !paint->GetFallback() || EscapeUri(strId) != kResultOk) return KMakeError(kResultFailed);
    out += "url(#" + strId + ")";
  } else if (TComPtr<VIVectorColorValue> color = QueryAs<VIVectorColorValue>(pInner)) {
    KAppendColor(out, *color.Get(), ColorOption());
    return kResultOk;
  } else {
    if (!QueryById(pInner, kPaintServerInterface)) return kResultOk;  // nothing to write
    // The element is reached through the gradient or, failing that, the fill pattern. A paint
    // server that answers to neither leaves server empty, and the encoder succeeds without output.
    TComPtr<VIVectorUnknown> server = QueryById(pInner, kGradientInterface);
    if (!server) server = QueryById(pInner, kFillPatternInterface);
    TComPtr<VIVectorUnknown> element = server ? QueryById(server.Get(), kObjectInterface) : TComPtr<VIVectorUnknown>();
    if (!element) return kResultOk;
    // A paint server without an id cannot be referred to: the paint is left out, and its
    // fallback stands alone.
    if (!AppendElementReference(out, element.Get()) && !paint->GetFallback()) return KMakeError(kResultMalformedValue);
  }
  // With a hexadecimal red as fallback, a paint server with the id g1 gives "url(#g1) #ff0000";
  // the same server without an id gives "#ff0000".
  if (VIVectorValue* pFallback = paint->GetFallback()) {
    // The blank separates a reference from its fallback, so it is added only when a reference was
    // written.
    if (out.size() > nStart) out += ' ';
    // Order of the choice: an explicit colour, then currentColor; a fallback of any other kind is
    // written as "none".
    if (TComPtr<VIVectorColorValue> color = QueryAs<VIVectorColorValue>(pFallback))
      KAppendColor(out, *color.Get(), ColorOption());
    else if (QueryAs<VIVectorCurrentColorValue>(pFallback))
      out += "currentColor";
    else
      out += "none";
  }
  return kResultOk;
}

int CVectorValueEncoderFilter::Encode(CString& out) {
  TComPtr<VIVectorFilterValue> filter = Query<VIVectorFilterValue>();
  if (!filter) return KMakeError(kResultMalformedValue);
  // QueryById accepts a null filter and returns an empty holder, so the one test below covers a
  // missing filter, a missing element and an element without an id. There is no fallback here, so
  // each of them is an error.
  TComPtr<VIVectorUnknown> element = QueryById(filter->GetFilter(), kObjectInterface);
  if (!element || !AppendElementReference(out, element.Get())) return KMakeError(kResultMalformedValue);
  return kResultOk;
}

int CVectorValueEncoderTransform::Encode(CString& out) {
  // The order must follow the type codes of CKTransform from kTypeMatrix on, since nType - 1 picks
  // the name.
  static const char* const s_apszNames[] = {"matrix", "translate", "scale", "rotate", "skewX", "skewY"};
  TComPtr<VIVectorTransformValue> list = Query<VIVectorTransformValue>();
  if (!list) return KMakeError(kResultMalformedValue);
  std::vector<double> arguments;
  // The text is collected apart from out, so that the tests for an empty text below speak of this
  // list alone and not of what the caller had written before.
  CString strText;
  const int nCount = list->GetCount();
  for (int i = 0; i < nCount; ++i) {
    const CKTransform& item = list->GetAt(i);
    const int nType = item.GetType();
    item.GetArguments(arguments);
    // A translation by 10 and 20 followed by a rotation by 5 gives "10 20 5" here, and
    // "translate(10 20) rotate(5)" in the named form below.
    if (m_bTransformValues) {
      // Bare numbers, one blank apart, also between items.
      for (size_t k = 0; k < arguments.size(); ++k) {
        // The second condition puts the blank before the first number of a later item, but only if
        // an earlier item has written something.
        if (k > 0 || (i > 0 && !strText.IsEmpty())) strText += ' ';
        AppendNumber(strText, arguments[k]);
      }
      continue;
    }
    // Must stay ahead of both the separator and the name lookup: a skipped item leaves no double
    // blank, and the index stays inside the table.
    if (nType < CKTransform::kTypeMatrix || nType > CKTransform::kTypeSkewY) continue;
    if (!strText.IsEmpty()) strText += ' ';
    strText += s_apszNames[nType - 1];
    strText += '(';
    for (size_t k = 0; k < arguments.size(); ++k) {
      if (k > 0) strText += ' ';
      AppendNumber(strText, arguments[k]);
    }
    strText += ')';
  }
  out += strText;
  return kResultOk;
}

int CVectorValueEncoderValueList::Encode(CString& out) {
  TComPtr<VIVectorValueListValue> list = Query<VIVectorValueListValue>();
  if (!list) return KMakeError(kResultMalformedValue);
  bool bFirst = true;
  // GetNext returns the item and moves pos on, so the loop header has no step of its own. Attach
  // takes the returned reference over without adding one.
  for (ValueListPosition pos = list->GetHeadPosition(); pos;) {
    TComPtr<VIVectorValue> item;
    item.Attach(list->GetNext(pos));
    if (!item) return KMakeError(kResultMalformedValue);
    std::unique_ptr<VVectorValueEncoder> encoder(CVectorEncoderFacility::CreateEncoder(item->GetValueType(), item.Get()));
    if (!encoder) return KMakeError(kResultMalformedValue);
    // Value and options have to be set before Encode is called. The encoder is declared after item
    // and so is destroyed before the item is released.
    encoder->SetValue(item.Get());
    encoder->SetOptions(m_pOptions);
    // The request for bare numbers is handed on to transform items only.
    if (item->GetValueType() == CVectorValueEncoderTransform::kValueType && m_bTransformValues)
      encoder->SetTransformValues(true);
    // Each item is encoded into its own text, so a failing item adds nothing to out. Items written
    // before it stay there, and the caller sees only the error code.
    CString strItem;
    const int nResult = encoder->Encode(strItem);
    // Reset comes before the result is looked at, so that it runs on success and on failure alike.
    encoder->Reset();
    if (nResult != kResultOk) return KMakeError(kResultMalformedValue);
    // The flag, not the length of out, decides on the separator: an item that wrote nothing still
    // keeps its place between semicolons.
    if (!bFirst) out += ';';
    bFirst = false;
    out += strItem;
  }
  return kResultOk;
}
