/*
 * Parses animation timing texts by trying small parse functions, the alternatives, in the order
 * each attribute lists them. An alternative either creates and fills a value or reports a
 * malformed text, which lets FirstAlternative move on to the next. ParseSingle stores the one
 * value found, while ParseList splits the text at semicolons, runs the alternatives on each entry
 * and collects the results as triggers in a list value. The attribute receives its value only
 * after the whole text has been accepted.
 */
#include "svgdecode/syntax/TimingAttributes.h"

#include <cstring>
#include <initializer_list>

#include "platform/KResult.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/base/ValueParse.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorAnimMediaDurValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorEventValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorSyncBaseValue.h"
#include "svgdecode/values/CVectorSyncToPrevValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VIVectorEnumValue.h"

namespace {

// Zero and negative counts fail a test of their own; this floor also refuses tiny positive ones
// such as 5e-7.
constexpr double kSmallestRepeatCount = 1e-6;

// One alternative: 0 with the value, 573 when the text is not of its form, 575 without a
// value class.
using PFNAlternative = int (*)(const CString& strText, TComPtr<VIVectorValue>& out);

// The alternatives have no attribute at hand, so values come straight from the factory. On failure
// out is released, so no value is passed back that could not be filled.
template <class TInterface>
int NewValue(VectorValueType nType, TComPtr<VIVectorValue>& out, TComPtr<TInterface>& typed) {
  CreateVectorValue(out, nType);
  typed.QueryFrom(out.Get());
  if (!typed) {
    out.Release();
    return KMakeError(kResultNoValueClass);
  }
  return 0;
}

// The text is compared before anything is created, so a mismatch leaves out untouched for the next
// alternative.
int Keyword(const CString& strText, const char* pszKeyword, VectorValueType nType, TComPtr<VIVectorValue>& out) {
  if (strText.Compare(pszKeyword) != 0) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorEnumValue> keyword;
  if (int nResult = NewValue(nType, out, keyword)) return nResult;
  keyword->SetKeyword(strText);
  return 0;
}

int Indefinite(const CString& strText, TComPtr<VIVectorValue>& out) {
  return Keyword(strText, "indefinite", CVectorAnimIndefiniteValue::kTypeId, out);
}

int Media(const CString& strText, TComPtr<VIVectorValue>& out) {
  return Keyword(strText, "media", CVectorAnimMediaDurValue::kTypeId, out);
}

int Clock(const CString& strText, TComPtr<VIVectorValue>& out) {
  CString text = strText;
  CClockValue clock;
  // Nothing may remain after the clock value; a text with leftovers is malformed here and is left
  // to a later alternative.
  if (KParseClockValue(text, clock) != 0 || !text.empty()) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorOffsetValue> offset;
  if (int nResult = NewValue(CVectorOffsetValue::kTypeId, out, offset)) return nResult;
  offset->SetOffset(clock);
  return 0;
}

int PositiveNumber(const CString& strText, TComPtr<VIVectorValue>& out) {
  CString text = strText;
  double dValue = 0.0;
  // The negated comparison also refuses a NaN, which a plain dValue <= 0.0 would let through.
  if (KParseSvgNumber(text, dValue) != 0 || !(dValue > 0.0) || dValue < kSmallestRepeatCount)
    return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorRealValue> real;
  if (int nResult = NewValue(CVectorRealValue::kTypeId, out, real)) return nResult;
  real->SetValue(dValue);
  return 0;
}

// "prev.begin" or "prev.end", then an optional clock value.
int PreviousSync(const CString& strText, TComPtr<VIVectorValue>& out) {
  // For "prev.begin 2s" the erased copy goes from "begin 2s" to " 2s" to "2s", which is then read
  // as the offset.
  CString text = strText;
  if (text.compare(0, 5, "prev.") != 0) return KMakeError(kResultMalformedValue);
  text.erase(0, 5);
  bool bBegin = false;
  if (text.compare(0, 3, "end") == 0) {
    text.erase(0, 3);
  } else if (text.compare(0, 5, "begin") == 0) {
    text.erase(0, 5);
    bBegin = true;
  } else {
    return KMakeError(kResultMalformedValue);
  }
  text.TrimLeft();
  CClockValue clock;
  // KParseClockValue consumes what it reads, so the second empty() sees the leftovers:
  // "prev.ending" leaves "ing" after the keyword and is malformed. With no text left, the clock
  // keeps its default state.
  if (!text.empty() && (KParseClockValue(text, clock) != 0 || !text.empty())) return KMakeError(kResultMalformedValue);
  TComPtr<VIVectorSyncToPrevValue> sync;
  if (int nResult = NewValue(CVectorSyncToPrevValue::kTypeId, out, sync)) return nResult;
  sync->SetBegin(bBegin);
  TComPtr<VIVectorOffsetValue> offset;
  // The sync value carries its offset through a second interface of the same object.
  offset.QueryFrom(out.Get());
  if (!offset) return KMakeError(kResultNoValueClass);
  offset->SetOffset(clock);
  return 0;
}

// "id.begin" or "id.end" (a sync base), or "[id.]event" with one of the known event names,
// then an optional signed clock value: "r.click", "r.click+2s", "beginEvent - 1s", "r.end 1s".
// The name ends before the first blank or sign after which the rest is a clock value, so ids
// with hyphens stay whole.
int SyncBaseOrEvent(const CString& strText, TComPtr<VIVectorValue>& out) {
  // Tries the shortest name first and finally the whole text. In "my-id.click+2s" the cut at 2
  // leaves "-id.click+2s", which is no clock value, so the search goes on to the cut at 11 with
  // the name "my-id.click" and the rest "+2s". An empty text never enters the loop and is
  // malformed.
  for (size_t nCut = 1; nCut <= strText.size(); ++nCut) {
    const char ch = nCut < strText.size() ? strText[nCut] : '\0';
    if (nCut < strText.size() && ch != ' ' && ch != '\t' && ch != '\r' && ch != '\n' && ch != '\f' && ch != '+' && ch != '-')
      continue;
    CString name = strText.substr(0, nCut);
    CString rest = nCut < strText.size() ? CString(strText.substr(nCut)) : CString();
    rest.Trim();
    CClockValue clock;
    if (!rest.empty()) {
      // Brings the sign into the form handed to the clock parse: a plus is dropped, so "+2s"
      // becomes "2s", and a minus is joined to its number, so "- 1s" becomes "-1s".
      if (rest[0] == '+') rest.erase(0, 1);
      else if (rest[0] == '-' && rest.size() > 1 && (rest[1] == ' ' || rest[1] == '\t')) rest.erase(1, 1);
      rest.TrimLeft();
      if (KParseClockValue(rest, clock) != 0 || !rest.empty()) continue;
    }
    // The last dot separates the parts, so an id may contain dots itself: "a.b.click" is the event
    // "click" on "a.b".
    const size_t nDot = name.rfind('.');
    const CString strId = nDot == CString::npos ? CString() : CString(name.substr(0, nDot));
    const CString strWhat = nDot == CString::npos ? name : CString(name.substr(nDot + 1));
    // "prev" names the previous element only in a begin list's own "prev." form.
    if ((nDot != CString::npos && strId.empty()) || strId == "prev") continue;
    // A bare "begin" has no id and is looked up as an event name instead. An event code of 0 means
    // the name is unknown, and the next cut is tried.
    if (!strId.empty() && (strWhat == "begin" || strWhat == "end")) {
      TComPtr<VIVectorSyncBaseValue> sync;
      if (int nResult = NewValue(CVectorSyncBaseValue::kTypeId, out, sync)) return nResult;
      sync->SetElementId(strId);
      sync->SetBegin(strWhat == "begin");
    } else if (const int nCode = KEventCodeOfName(strWhat)) {
      TComPtr<VIVectorEventValue> event;
      if (int nResult = NewValue(CVectorEventValue::kTypeId, out, event)) return nResult;
      event->SetElementId(strId);
      event->SetEventCode(nCode);
    } else {
      continue;
    }
    // Sync-base and event values both take the offset this way; without a clock part it is the
    // default one.
    TComPtr<VIVectorOffsetValue> offset;
    offset.QueryFrom(out.Get());
    if (!offset) return KMakeError(kResultNoValueClass);
    offset->SetOffset(clock);
    return 0;
  }
  return KMakeError(kResultMalformedValue);
}

int FirstAlternative(const CString& strText, std::initializer_list<PFNAlternative> alternatives,
                     TComPtr<VIVectorValue>& out) {
  for (PFNAlternative pfn : alternatives) {
    const int nResult = pfn(strText, out);
    if (nResult == 0 || nResult == kResultNoValueClass) return nResult;
  }
  // Drops whatever an attempt may have left, so a malformed text comes back with no value.
  out.Release();
  return KMakeError(kResultMalformedValue);
}

int ParseSingle(CVectorXMLAttribute& attribute, const CString& strText,
                std::initializer_list<PFNAlternative> alternatives) {
  TComPtr<VIVectorValue> value;
  if (int nResult = FirstAlternative(strText, alternatives, value)) return nResult;
  attribute.SetValue(value.Get());
  return 0;
}

// The list is attached to the attribute only after its last entry, so an error halfway discards
// the entries already added.
int ParseList(CVectorXMLAttribute& attribute, const CString& strText, VectorValueType nListType,
              std::initializer_list<PFNAlternative> alternatives) {
  std::vector<CString> entries;
  if (int nResult = KSplitList(strText, ';', entries)) return nResult;
  TComPtr<VIVectorValue> listValue;
  if (int nResult = attribute.CreateValue(nListType, listValue)) return nResult;
  TComPtr<VIVectorBEValues> list;
  list.QueryFrom(listValue.Get());
  if (!list) return KMakeError(kResultNoValueClass);
  for (const CString& entry : entries) {
    TComPtr<VIVectorValue> value;
    if (int nResult = FirstAlternative(entry, alternatives, value)) return nResult;
    TComPtr<VIVectorTriggerValue> trigger;
    // A list holds triggers only, so a value without that interface is refused even though its
    // text was read.
    trigger.QueryFrom(value.Get());
    if (!trigger) return KMakeError(kResultMalformedValue);
    list->AddTrigger(trigger.Get());
  }
  attribute.SetValue(listValue.Get());
  return 0;
}

}  // namespace

int KSplitList(const CString& strText, char chSeparator, std::vector<CString>& items) {
  items.clear();
  CString text = strText;
  // Trimming first makes "1s; " equal to "1s;", where the separator is the last character and the
  // loop ends without an empty entry.
  text.Trim();
  if (text.empty()) return KMakeError(kResultMalformedValue);
  size_t nPos = 0;
  while (nPos < text.size()) {
    const size_t nEnd = text.find(chSeparator, nPos);
    const size_t nStop = nEnd == CString::npos ? text.size() : nEnd;
    CString entry = text.substr(nPos, nStop - nPos);
    entry.Trim();
    // Catches a leading separator and blanks between two separators. The items collected so far
    // are cleared, so a failure hands back an empty vector.
    if (entry.empty()) {
      items.clear();
      return KMakeError(kResultMalformedValue);
    }
    items.push_back(entry);
    if (nEnd == CString::npos) break;
    // Exactly one separator between entries.
    if (nEnd + 1 < text.size() && text[nEnd + 1] == chSeparator) {
      items.clear();
      return KMakeError(kResultMalformedValue);
    }
    nPos = nEnd + 1;
  }
  return 0;
}

// PreviousSync has to be listed because SyncBaseOrEvent refuses the id "prev".
int CVectorAnimBeginAttribute::Parse(const CString& strText) {
  return ParseList(*this, strText, CVectorBeginValues::kTypeId, {&Indefinite, &PreviousSync, &Clock, &SyncBaseOrEvent});
}

// Without PreviousSync, "prev.end" matches no alternative and makes the whole list malformed.
int CVectorAnimEndAttribute::Parse(const CString& strText) {
  return ParseList(*this, strText, CVectorEndValues::kTypeId, {&Indefinite, &Clock, &SyncBaseOrEvent});
}

int CVectorAnimDurAttribute::Parse(const CString& strText) {
  return ParseSingle(*this, strText, {&Media, &Indefinite, &Clock});
}

int CVectorAnimRepeatDurAttribute::Parse(const CString& strText) {
  return ParseSingle(*this, strText, {&Indefinite, &Clock});
}

int CVectorAnimMinMaxAttribute::Parse(const CString& strText) {
  return ParseSingle(*this, strText, {&Media, &Clock});
}

// No clock value is tried, so "2s" is read as the number 2.
int CVectorAnimRepeatCountAttribute::Parse(const CString& strText) {
  return ParseSingle(*this, strText, {&Indefinite, &PositiveNumber});
}
