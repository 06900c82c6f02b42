// The SMIL timing attributes: clock values, keywords, repeat counts and begin/end lists.

#include <string>
#include <vector>

#include "SyntaxTestSupport.h"
#include "svgdecode/syntax/TimingAttributes.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorAnimMediaDurValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/values/CVectorEventValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorSyncBaseValue.h"
#include "svgdecode/values/CVectorSyncToPrevValue.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace syntax_test {
namespace SyntaxTimingTest_cpp {
namespace {

// The value as text: "14:150" an offset of 150 s, "21:end+1" sync-to-previous, "20:a.begin+1"
// a sync base, "9:r.click-1" an event, "11" indefinite, "12" media, "83:2.5" a number; lists
// join their entries with ",".
std::string Describe(VIVectorValue* pValue) {
  // Also covers a list entry that could not be queried, which then shows up as "none" in the
  // compared text instead of being dereferenced.
  if (!pValue) return "none";
  std::string s = std::to_string(pValue->GetValueType());
  TComPtr<VIVectorBEValues> list;
  list.QueryFrom(pValue);
  // Lists are dealt with first and return early. Their entries go through this function again, so
  // "0s; prev.end 1s ;indefinite" becomes "6[14:0,21:end+1,11]".
  if (list) {
    s += "[";
    for (size_t i = 0; i < list->GetTriggerList().size(); ++i) {
      TComPtr<VIVectorValue> item;
      item.QueryFrom(list->GetTriggerList()[i].Get());
      s += (i ? "," : "") + Describe(item.Get());
    }
    return s + "]";
  }
  // Starts empty so that a value matching no branch below, such as indefinite, is described by its
  // type number alone. snprintf cuts the text at 47 characters, so ids in the table should stay
  // short.
  char sz[48] = "";
  TComPtr<VIVectorSyncToPrevValue> sync;
  sync.QueryFrom(pValue);
  TComPtr<VIVectorOffsetValue> offset;
  offset.QueryFrom(pValue);
  TComPtr<VIVectorRealValue> real;
  real.QueryFrom(pValue);
  TComPtr<VIVectorSyncBaseValue> base;
  base.QueryFrom(pValue);
  TComPtr<VIVectorEventValue> event;
  event.QueryFrom(pValue);
  // The order of the branches matters. Sync-to-previous, sync base and event values are read
  // through the offset interface as well, so testing for a plain offset first would drop their
  // names. The "%+g" format writes the sign even for zero, hence "begin+0".
  if (sync)
    std::snprintf(sz, sizeof sz, ":%s%+g", sync->IsBegin() ? "begin" : "end", offset->GetOffset().GetValueIn(3));
  else if (base)
    std::snprintf(sz, sizeof sz, ":%s.%s%+g", base->GetElementId().c_str(), base->IsBegin() ? "begin" : "end",
                  offset->GetOffset().GetValueIn(3));
  else if (event)
    std::snprintf(sz, sizeof sz, ":%s.%s%+g", event->GetElementId().c_str(),
                  KEventNameOfCode(event->GetEventCode()) ? KEventNameOfCode(event->GetEventCode()) : "?",
                  offset->GetOffset().GetValueIn(3));
  else if (offset)
    std::snprintf(sz, sizeof sz, ":%g", offset->GetOffset().GetValueIn(3));
  else if (real)
    std::snprintf(sz, sizeof sz, ":%g", real->GetValue());
  return s + sz;
}

// One attribute text and the value expected from it. The expected side is a string, so values of
// quite different classes can share one table.
struct STimingCase {
  EVAttributeType nKind;
  const char* pszName;
  const char* pszText;
  const char* pszExpected;  // Describe of the value, or "573"
};

// GoogleTest finds this through the argument's namespace and uses it to name a failing row as it
// would look in a document, for example dur="1:60".
void PrintTo(const STimingCase& c, std::ostream* os) { *os << c.pszName << "=\"" << c.pszText << "\""; }

class SyntaxTiming : public SyntaxTest, public ::testing::WithParamInterface<STimingCase> {};

TEST_P(SyntaxTiming, ReadsOrRefuses) {
  const STimingCase& c = GetParam();
  SParsed parsed = ParseAttribute(c.nKind, c.pszName, c.pszText);
  // The refusal code stands in the same field as a description, so this has to be tested before
  // the value is described.
  if (std::string(c.pszExpected) == "573") {
    EXPECT_EQ(parsed.nResult, 573);
    EXPECT_FALSE(parsed.value) << "nothing is stored";
    return;
  }
  // Stops here on an unexpected refusal, which keeps the failure apart from a wrong description.
  ASSERT_EQ(parsed.nResult, 0);
  EXPECT_EQ(Describe(parsed.value.Get()), c.pszExpected);
}

// Clock values are summed into seconds: "1:02:03.5" is 3600 + 120 + 3.5 = 3723.5. In the colon
// form a seconds field of 60 is refused, and so is a unit after it. Which keywords pass depends on
// the attribute: media suits dur and max but not repeatDur, and prev.end suits begin but not end.
// One ";" may close a list, while an empty entry at the start or in the middle refuses the whole
// list.
INSTANTIATE_TEST_SUITE_P(
    Attributes, SyntaxTiming,
    ::testing::Values(
        STimingCase{7, "dur", "2.5min", "14:150"}, STimingCase{7, "dur", "01:30", "14:90"},
        STimingCase{7, "dur", "1:02:03.5", "14:3723.5"}, STimingCase{7, "dur", "250ms", "14:0.25"},
        STimingCase{7, "dur", "1h", "14:3600"}, STimingCase{7, "dur", "-2s", "14:-2"},
        STimingCase{7, "dur", "1:60", "573"}, STimingCase{7, "dur", "1:2:60", "573"},
        STimingCase{7, "dur", "1:30s", "573"}, STimingCase{7, "dur", "2 s", "573"},
        STimingCase{7, "dur", "media", "12"}, STimingCase{7, "dur", "Media", "573"},
        STimingCase{7, "dur", "indefinite", "11"}, STimingCase{14, "repeatDur", "media", "573"},
        STimingCase{14, "repeatDur", "indefinite", "11"}, STimingCase{11, "min", "indefinite", "573"},
        STimingCase{11, "max", "media", "12"}, STimingCase{11, "max", "3s", "14:3"},
        STimingCase{13, "repeatCount", "0", "573"}, STimingCase{13, "repeatCount", "-1", "573"},
        STimingCase{13, "repeatCount", "0.0000001", "573"}, STimingCase{13, "repeatCount", "2.5", "83:2.5"},
        STimingCase{13, "repeatCount", "3x", "83:3"}, STimingCase{13, "repeatCount", "indefinite", "11"},
        STimingCase{5, "begin", "0s; prev.end 1s ;indefinite", "6[14:0,21:end+1,11]"},
        STimingCase{5, "begin", "prev.begin", "6[21:begin+0]"},
        STimingCase{5, "begin", "prev.end+2s", "6[21:end+2]"}, STimingCase{5, "begin", "prev.end-1s", "6[21:end-1]"},
        STimingCase{5, "begin", "prev.ending", "573"}, STimingCase{5, "begin", "prev.start", "573"},
        STimingCase{5, "begin", "1s;", "6[14:1]"}, STimingCase{5, "begin", "1s;;2s", "573"},
        STimingCase{5, "begin", ";1s", "573"}, STimingCase{5, "begin", "1s; ;2s", "573"},
        STimingCase{5, "begin", "", "573"},
        // Sync bases and events, kept so that a save writes them back.
        STimingCase{5, "begin", "click", "6[9:.click+0]"}, STimingCase{5, "begin", "a.begin+1s", "6[20:a.begin+1]"},
        STimingCase{5, "begin", "1s;click", "6[14:1,9:.click+0]"},
        STimingCase{5, "begin", "my-rect.click+1.5s; beginEvent - 1s; r.end 2s", "6[9:my-rect.click+1.5,9:.beginEvent-1,20:r.end+2]"},
        STimingCase{5, "begin", "r.clack", "573"}, STimingCase{5, "begin", ".click", "573"},
        STimingCase{5, "begin", "r.click+", "573"}, STimingCase{5, "begin", "begin", "573"},
        STimingCase{8, "end", "indefinite;4s", "8[11,14:4]"}, STimingCase{8, "end", "prev.end", "573"},
        STimingCase{8, "end", "r.mouseout", "8[9:r.mouseout+0]"}));

// Exercises the splitter without the attributes around it. Entries are trimmed, one separator at
// the end is tolerated, and blank text is an error, not an empty list.
TEST(SyntaxSplitList, SplitsAtSingleSeparators) {
  const struct {
    const char* pszText;
    int nResult;
    std::vector<std::string> items;
  } cases[] = {{" a ; b;c ", 0, {"a", "b", "c"}}, {"a;", 0, {"a"}}, {"0;10;", 0, {"0", "10"}},
               {"a;;b", 573, {}},                 {";a", 573, {}},  {"a; ;b", 573, {}},
               {" \t", 573, {}},                  {"a;;", 573, {}}};
  for (const auto& c : cases) {
    // A fresh list per case, so that the comparison below sees what this call produced and nothing
    // older.
    std::vector<CString> items;
    EXPECT_EQ(KSplitList(c.pszText, ';', items), c.nResult) << c.pszText;
    std::vector<std::string> got(items.begin(), items.end());
    // A refused text must leave the list empty: "a;;b" yields nothing, although "a" had been read
    // before the gap was met.
    EXPECT_EQ(got, c.items) << c.pszText;
  }
}

}  // namespace
}  // namespace SyntaxTimingTest_cpp
}  // namespace syntax_test
