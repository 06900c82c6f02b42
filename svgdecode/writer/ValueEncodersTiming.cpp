// Encoders of the SMIL timing values: clock offsets, the triggers of begin and end lists, and
// the lists themselves.

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/KResult.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/values/CVectorAccessKeyValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorEventValue.h"
#include "svgdecode/values/CVectorMediaMarkerValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorRepeatValue.h"
#include "svgdecode/values/CVectorSyncBaseValue.h"
#include "svgdecode/values/CVectorSyncToPrevValue.h"
#include "svgdecode/values/CVectorWallClockValue.h"
#include "svgdecode/values/VIVectorEnumValue.h"
#include "svgdecode/values/VIVectorTriggerValue.h"
#include "svgdecode/writer/ValueEncoders_p.h"

namespace {

// One trigger object answers several interfaces, for its type, its contents and its offset; the
// helpers below ask the same object again for each part.
template <class TInterface>
TComPtr<TInterface> QueryItem(VIVectorUnknown* p) {
  TComPtr<TInterface> out;
  out.QueryFrom(p);
  return out;
}

// " 2s" when the item carries an offset.
void AppendOffset(CString& out, VIVectorUnknown* pItem, bool bBlank) {
  TComPtr<VIVectorOffsetValue> offset = QueryItem<VIVectorOffsetValue>(pItem);
  // Having no offset is normal for an item, so nothing is written and no error is reported.
  if (!offset) return;
  if (bBlank) out += ' ';
  out += KFormatSeconds(offset->GetOffset());
}

// An event trigger as SMIL writes it: "[id.]event", then "+2s" or "-2s" for an offset.
void AppendEvent(CString& out, VIVectorEventValue* pEvent, VIVectorUnknown* pItem) {
  // pEvent and pItem are two views of one object: the first gives the element and the event, the
  // second is asked for the offset. Without an element id the point is left out too.
  if (!pEvent->GetElementId().IsEmpty()) {
    out += pEvent->GetElementId();
    out += '.';
  }
  // A code without a name adds nothing, and the offset below is still written.
  if (const char* pszName = KEventNameOfCode(pEvent->GetEventCode())) out += pszName;
  TComPtr<VIVectorOffsetValue> offset = QueryItem<VIVectorOffsetValue>(pItem);
  // A default clock value stands for no offset, so a zero offset is dropped instead of being
  // written as "+0s".
  if (!offset || offset->GetOffset() == CClockValue()) return;
  const CString strSeconds = KFormatSeconds(offset->GetOffset());
  // KFormatSeconds writes a sign for negative times only, so the plus has to be added here. A
  // click on b1 with an offset of 2 seconds gives "b1.click+2s"; with -1.5 seconds it gives
  // "b1.click-1.5s".
  if (strSeconds.empty() || strSeconds[0] != '-') out += '+';
  out += strSeconds;
}

void AppendBaseId(CString& out, const CString& strId) {
  // The point belongs to the id, so without an id neither is written.
  if (strId.IsEmpty()) return;
  out += strId;
  out += '.';
}

// One item of a begin or end list; false when it lacks the interface of its type.
bool AppendListItem(CString& out, VIVectorTriggerValue* pItem, bool bEndList) {
  TComPtr<VIVectorValue> value = QueryItem<VIVectorValue>(pItem);
  if (!value) return false;
  // The labels are value type numbers. Each case then asks for the interface that fits its number
  // and returns false before writing if the item does not answer, so a failed item leaves no
  // partial text.
  switch (value->GetValueType()) {
    case 3: {
      TComPtr<VIVectorAccessKeyValue> key = QueryItem<VIVectorAccessKeyValue>(pItem);
      if (!key) return false;
      out += "accessKey(";
      out += key->GetKey();
      out += ')';
      return true;
    }
    case 9: {
      TComPtr<VIVectorEventValue> event = QueryItem<VIVectorEventValue>(pItem);
      if (!event) return false;
      AppendEvent(out, event.Get(), pItem);
      return true;
    }
    case 11: {
      // "indefinite" keeps its keyword.
      TComPtr<VIVectorEnumValue> keyword = QueryItem<VIVectorEnumValue>(pItem);
      if (!keyword) return false;
      out += keyword->GetKeyword();
      return true;
    }
    case 13: {
      TComPtr<VIVectorMediaMarkerValue> marker = QueryItem<VIVectorMediaMarkerValue>(pItem);
      if (!marker) return false;
      out += marker->GetElementId();
      out += ".marker(";
      out += marker->GetMarkerName();
      out += ')';
      return true;
    }
    case 14: {
      TComPtr<VIVectorOffsetValue> offset = QueryItem<VIVectorOffsetValue>(pItem);
      if (!offset) return false;
      // In an end list an offset gets a blank in front, also as the first item: 1 and 5 seconds
      // give " 1s; 5s" there and "1s;5s" in a begin list.
      if (bEndList) out += ' ';
      out += KFormatSeconds(offset->GetOffset());
      return true;
    }
    case 16: {
      TComPtr<VIVectorRepeatValue> repeat = QueryItem<VIVectorRepeatValue>(pItem);
      if (!repeat) return false;
      // Iteration 2 of element a gives "a.repeat(2)"; without an element it is just "repeat(2)".
      AppendBaseId(out, repeat->GetElementId());
      out.AppendFormat("repeat(%d)", repeat->GetIteration());
      AppendOffset(out, pItem, true);
      return true;
    }
    case 20: {
      TComPtr<VIVectorSyncBaseValue> sync = QueryItem<VIVectorSyncBaseValue>(pItem);
      if (!sync) return false;
      out += sync->GetElementId();
      out += sync->IsBegin() ? ".begin" : ".end";
      AppendOffset(out, pItem, true);
      return true;
    }
    case 21: {
      TComPtr<VIVectorSyncToPrevValue> sync = QueryItem<VIVectorSyncToPrevValue>(pItem);
      if (!sync) return false;
      // The previous element is named by the keyword prev, so there is no id to write.
      out += sync->IsBegin() ? "prev.begin" : "prev.end";
      AppendOffset(out, pItem, true);
      return true;
    }
    case 25: {
      TComPtr<VIVectorWallClockValue> clock = QueryItem<VIVectorWallClockValue>(pItem);
      if (!clock) return false;
      if (bEndList) {
        out += "wallclock(#Wallclock)";
        return true;
      }
      // The time is taken as seconds since the epoch and shown in UTC, the time of day only: 3661
      // gives "wallclock(01:01:01)".
      std::time_t t = static_cast<std::time_t>(clock->GetTime());
      std::tm tmUtc{};
      // Starts empty, so that the parentheses stay empty when gmtime_r cannot convert the time.
      char szTime[32] = "";
      if (gmtime_r(&t, &tmUtc)) std::strftime(szTime, sizeof(szTime), "%H:%M:%S", &tmUtc);
      out += "wallclock(";
      out += szTime;
      out += ')';
      return true;
    }
    // An item of another type between offsets of 1 and 3 seconds gives "1s;;3s" in a begin list,
    // so the later items keep their positions.
    default:
      return true;  // written as nothing; the separator stays
  }
}

// Shared by both list encoders. An empty list writes nothing and succeeds. When an item fails, the
// items and separators before it are already in out, so a caller must not use the text after an
// error.
int EncodeList(VIVectorValue* pValue, CString& out, bool bEndList) {
  TComPtr<VIVectorBEValues> list;
  list.QueryFrom(pValue);
  if (!list) return KMakeError(kResultMalformedValue);
  const CTriggerList& items = list->GetTriggerList();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ';';
    if (!AppendListItem(out, items[i].Get(), bEndList)) return KMakeError(kResultMalformedValue);
  }
  return kResultOk;
}

}  // namespace

namespace {

// Drops the zeros that end a fraction, and the point when nothing is left after it.
void TrimFraction(CString& text) {
  // Without this test the loop would eat the zeros of a whole number and turn "100" into "1". With
  // a point present the loop stops there at the latest: "1.500000" becomes "1.5", and "2.000000"
  // becomes "2." and then "2".
  if (text.Find('.') < 0) return;
  while (text[text.GetLength() - 1] == '0') text.erase(text.size() - 1);
  if (text[text.GetLength() - 1] == '.') text.erase(text.size() - 1);
}

}  // namespace

// In a form the clock parser reads back (its whole numbers are integers, so an exponent would
// not read): plain decimals with six significant digits as other numbers have, but never
// coarser than a microsecond. A count of seconds past what an int holds is written as a full
// clock value, h:mm:ss.ffffff.
CString KFormatSeconds(const CClockValue& clock) {
  const double dSeconds = clock.GetValueIn(kClockUnitSeconds);
  const double dMagnitude = std::fabs(dSeconds);
  CString out;
  // An int of hours reaches 2147483647 * 3600, about 7.73e12 seconds; the limit lies a little
  // below that. NaN and the infinities also leave here, before the logarithm and the integer
  // conversions that cannot take them.
  if (!std::isfinite(dSeconds) || dMagnitude >= 7.0e12) {
    // Beyond an int of hours the parser has no form for it.
    return VVectorValueEncoder::FormatNumber(dSeconds) + "s";
  }
  if (dMagnitude < 2147483647.0) {
    // Six decimals are the microsecond and also serve zero, whose logarithm is not finite.
    int nDecimals = 6;
    // 5 less the decimal exponent gives six significant digits. For 0.00123456789 the exponent is
    // -3, so 8 decimals give "0.00123457". For 12.5 the formula gives 4, which is raised to 6, and
    // the zeros are trimmed afterwards. Very small values stop at 12 decimals.
    if (dMagnitude > 0.0) nDecimals = std::clamp(5 - static_cast<int>(std::floor(std::log10(dMagnitude))), 6, 12);
    out.Format("%.*f", nDecimals, dSeconds);
    TrimFraction(out);
    // A negative value too small for the decimals, such as -1e-13, prints as a signed zero and is
    // trimmed to "-0"; the sign is dropped here. This has to follow the trimming to match.
    if (out == "-0") out = "0";
    return out + "s";
  }
  // Whole microseconds, so that no field rounds up to 60.
  const long long nMicro = std::llround(dMagnitude * 1e6);
  // Below 7.0e12 seconds the count of microseconds stays under 7.0e18, which a long long holds.
  // All fields are split from this one rounded count.
  const long long nSeconds = nMicro / 1000000;
  // The sign is written apart because the fields come from the magnitude. 2147483647.5 seconds
  // gives 596523 hours, 14 minutes and 7 seconds, printed as "596523:14:07.500000".
  out.Format("%s%lld:%02lld:%02lld.%06lld", dSeconds < 0 ? "-" : "", nSeconds / 3600, nSeconds / 60 % 60,
             nSeconds % 60, nMicro % 1000000);
  // Leaves "596523:14:07.5" in that example. With no fraction the point goes as well, but zeros of
  // the seconds field stay, as trimming ends at the point. This form takes no "s".
  TrimFraction(out);
  return out;
}

int CVectorValueEncoderAnimAccessKey::Encode(CString& out) {
  TComPtr<VIVectorAccessKeyValue> key = Query<VIVectorAccessKeyValue>();
  if (!key) return KMakeError(kResultMalformedValue);
  // Standing alone, the key has blanks inside the parentheses; as a list item it has none.
  out += "accessKey( ";
  out += key->GetKey();
  out += " )";
  return kResultOk;
}

// The list encoders pass the value on as it is; EncodeList asks for the list interface and reports
// a value that lacks it.
int CVectorValueEncoderAnimBeginList::Encode(CString& out) { return EncodeList(m_pValue, out, false); }

int CVectorValueEncoderAnimEndList::Encode(CString& out) { return EncodeList(m_pValue, out, true); }

int CVectorValueEncoderAnimClock::Encode(CString& out) {
  TComPtr<VIVectorOffsetValue> offset = Query<VIVectorOffsetValue>();
  if (!offset) return KMakeError(kResultMalformedValue);
  out += KFormatSeconds(offset->GetOffset());
  return kResultOk;
}

int CVectorValueEncoderAnimEvent::Encode(CString& out) {
  TComPtr<VIVectorEventValue> event = Query<VIVectorEventValue>();
  if (!event) return KMakeError(kResultMalformedValue);
  // m_pValue is passed along because the offset is a separate interface of the same value. The
  // text is the same as for an event in a list.
  AppendEvent(out, event.Get(), m_pValue);
  return kResultOk;
}

int CVectorValueEncoderAnimMediaMarker::Encode(CString& out) {
  TComPtr<VIVectorMediaMarkerValue> marker = Query<VIVectorMediaMarkerValue>();
  if (!marker) return KMakeError(kResultMalformedValue);
  out += marker->GetElementId();
  out += ".marker(";
  out += marker->GetMarkerName();
  out += ')';
  return kResultOk;
}

int CVectorValueEncoderAnimRepeat::Encode(CString& out) {
  TComPtr<VIVectorRepeatValue> repeat = Query<VIVectorRepeatValue>();
  if (!repeat) return KMakeError(kResultMalformedValue);
  AppendBaseId(out, repeat->GetElementId());
  // Iteration 2 of element a gives "a.repeat( 2 )", with blanks that the list form does not have.
  out.AppendFormat("repeat( %d )", repeat->GetIteration());
  AppendOffset(out, m_pValue, false);
  return kResultOk;
}

int CVectorValueEncoderAnimSyncBase::Encode(CString& out) {
  TComPtr<VIVectorSyncBaseValue> sync = Query<VIVectorSyncBaseValue>();
  if (!sync) return KMakeError(kResultMalformedValue);
  out += sync->GetElementId();
  // The id is followed by the edge of its interval, as in "a.begin" or "a.end".
  out += sync->IsBegin() ? ".begin" : ".end";
  AppendOffset(out, m_pValue, true);
  return kResultOk;
}

int CVectorValueEncoderAnimSyncToPrev::Encode(CString& out) {
  TComPtr<VIVectorSyncToPrevValue> sync = Query<VIVectorSyncToPrevValue>();
  if (!sync) return KMakeError(kResultMalformedValue);
  out += sync->IsBegin() ? "prev.begin" : "prev.end";
  AppendOffset(out, m_pValue, true);
  return kResultOk;
}

// Only the general trigger interface is checked, and the fixed text says nothing of the kind of
// trigger.
int CVectorValueEncoderAnimTrigger::Encode(CString& out) {
  if (!Answers(VIVectorTriggerValue::kInterfaceId)) return KMakeError(kResultMalformedValue);
  out += "#AnimTrigger";
  return kResultOk;
}

// The time is not read here; a wall clock item in a begin list goes through AppendListItem, which
// does write it.
int CVectorValueEncoderAnimWallClock::Encode(CString& out) {
  if (!Answers(VIVectorWallClockValue::kInterfaceId)) return KMakeError(kResultMalformedValue);
  out += "#AnimWallClock";
  return kResultOk;
}
