// The value encoders: the text each value kind gets between the quotes of its attribute.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "platform/KResult.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/values/CVectorAnimIndefiniteValue.h"
#include "svgdecode/values/CVectorBEValues.h"
#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/values/CVectorBoolValue.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/values/CVectorDashArrayValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "svgdecode/values/CVectorPointsValue.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCurrentColorValue.h"
#include "svgdecode/values/CVectorFillRuleValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorNoneValue.h"
#include "svgdecode/values/CVectorOffsetValue.h"
#include "svgdecode/values/CVectorOpacityValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorPercentValue.h"
#include "svgdecode/values/CVectorRealValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorStubValue.h"
#include "svgdecode/values/CVectorEventValue.h"
#include "svgdecode/values/CVectorSyncBaseValue.h"
#include "svgdecode/values/CVectorSyncToPrevValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorURIValue.h"
#include "svgdecode/values/CVectorUnitSpaceValue.h"
#include "svgdecode/values/CVectorValueListValue.h"
#include "svgdecode/values/CVectorVisibilityValue.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/tests/TreeTestSupport.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/ScalarAndReferenceKinds.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CVectorEncoderFacility.h"
#include "svgdecode/writer/VVectorValueEncoder.h"

namespace WriterValueEncodersTest_cpp {

namespace {

// Attach takes over the reference a new object starts with instead of adding one, so the object
// goes when its last TComPtr does.
template <class T>
TComPtr<T> Make() {
  TComPtr<T> p;
  p.Attach(new T);
  return p;
}

// What one encoding gave: the encoder's own result code and the text. When no encoder could be
// made the code is -1 and the text says so.
struct SEncoded {
  int nResult;
  CString strText;
};

// Takes a value through the whole life of an encoder, in the order the tests further down repeat
// by hand: create it by value type, set value, options and transform flag, encode, reset. The
// encoder gets only a pointer to its options, so the defaults are declared before it and outlive
// it.
SEncoded Encode(VIVectorValue* pValue, const CEncodeOptions* pOptions = nullptr, bool bTransformValues = false) {
  CEncodeOptions defaults;
  std::unique_ptr<VVectorValueEncoder> encoder(CVectorEncoderFacility::CreateEncoder(pValue->GetValueType(), pValue));
  // This text goes into the failure message of Text, so a value kind without an encoder shows up
  // by name there.
  if (!encoder) return {-1, CString("(no encoder)")};
  encoder->SetValue(pValue);
  encoder->SetOptions(pOptions ? pOptions : &defaults);
  encoder->SetTransformValues(bTransformValues);
  SEncoded out{0, CString()};
  out.nResult = encoder->Encode(out.strText);
  encoder->Reset();
  return out;
}

// For values that must encode well. The check is an EXPECT because a fatal assertion cannot stand
// in a function that returns a value; after a failure the text still goes back, and the caller's
// comparison reports it too.
CString Text(VIVectorValue* pValue, const CEncodeOptions* pOptions = nullptr, bool bTransformValues = false) {
  SEncoded e = Encode(pValue, pOptions, bTransformValues);
  EXPECT_EQ(e.nResult, kResultOk) << e.strText;
  return e.strText;
}

// An opacity that keeps what it is given, as a value read from older files may hold.
class CRawOpacity final : public TVectorValueBase<CRawOpacity, VIVectorOpacityValue, VIVectorRealValue> {
 public:
  static constexpr VectorValueType kTypeId = 76;
  double GetValue() const override { return m_d; }
  // Both setters store the number unchanged, so 50 or -20 reaches the encoder as given.
  void SetValue(double d) override { m_d = d; }
  void SetUnclampedValue(double d) override { m_d = d; }
  // Never equal, not even to itself; the test looks only at the encoded text.
  int Compare(VIVectorUnknown*) override { return -1; }

 private:
  double m_d = 1.0;
};

TEST(WriterValueEncoders, NumbersFollowPercentGWithThreeExponentDigits) {
  // Six significant digits are kept, so 1234567 becomes 1.23457e+006, while an exponent that
  // already has three digits, as in 1e+100, is not widened. The last two cases are negative zeros,
  // the second by underflow of the product, and neither may keep its sign.
  const struct {
    double d;
    const char* psz;
  } aCases[] = {{0.1, "0.1"}, {1e-7, "1e-007"}, {1234567, "1.23457e+006"}, {1234.5678, "1234.57"},
                {-0.5, "-0.5"}, {1e100, "1e+100"}, {100, "100"}, {-0.0, "0"}, {-1e-300 * 1e-300, "0"}};
  for (const auto& c : aCases) EXPECT_EQ(VVectorValueEncoder::FormatNumber(c.d), c.psz);
}

// "%g" as the C library writes it, with the exponent widened to three digits: what every
// number must read as, whichever way the encoder gets there.
std::string PercentG(double d) {
  // Negative zero compares equal to 0.0 and ends here too; printf would write it as "-0".
  if (d == 0.0) return "0";
  char sz[40];
  std::snprintf(sz, sizeof sz, "%g", d);
  std::string s(sz);
  const size_t nE = s.find('e');
  // nE + 2 steps over the 'e' and its sign, so the size less that is the number of exponent
  // digits. For "1e-07" that is 5 - 3 = 2, and one zero goes in at index 3 to give "1e-007". The
  // test for fewer than three also keeps the unsigned subtraction from wrapping.
  if (nE != std::string::npos && s.size() - (nE + 2) < 3) s.insert(nE + 2, 3 - (s.size() - (nE + 2)), '0');
  return s;
}

// Compares FormatNumber with PercentG, first on chosen edges in both signs, then on a long
// fixed-seed run of random numbers.
TEST(WriterValueEncoders, NumbersMatchPercentGAtRoundingEdgesAndPowers) {
  // Halfway cases of the sixth digit (exact and near), carries into a seventh digit, the
  // edges of plain notation and the powers of ten whose doubles lie just off the power.
  const double aEdges[] = {0.5, 1.0000005, 1.0000015, 2.0000025, 999999.5, 999999.4999, 99999.95, 9.999995,
                           0.00099999951, 0.000999999, 1e-4, 0.0001, 0.00010000005, 9.99999e-5, 9.999995e-5,
                           1e-3, 1e-2, 1e-1, 0.3, 0.7, 1e6, 999999, 999999.9, 123456.5, 123456.50001,
                           0.1234565, 0.01234565, 1e5, 99999.5, 12.3, -12.3, -0.05, 1.5, 65.35, 4.000005};
  for (double d : aEdges) {
    EXPECT_EQ(VVectorValueEncoder::FormatNumber(d), PercentG(d)) << d;
    EXPECT_EQ(VVectorValueEncoder::FormatNumber(-d), PercentG(-d)) << -d;
  }
  // Drawing-like numbers (few decimals) and arbitrary doubles over every magnitude plain
  // notation covers and a little beyond.
  std::mt19937_64 random(47);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // The magnitudes run from 1e-6 to just under 1e8. "%g" uses plain notation from 1e-4 to below
  // 1e6, so both changes of notation lie inside the range.
  std::uniform_int_distribution<int> exponent(-6, 7), decimals(0, 7);
  for (int i = 0; i < 200000; ++i) {
    double d = mantissa(random) * std::pow(10.0, exponent(random));
    // Odd rounds are cut to 0 to 7 decimals, even ones keep all their digits. A small number can
    // round to zero here, and the negation below may then make it a negative zero.
    if (i % 2) {
      const double dScale = std::pow(10.0, decimals(random));
      d = std::round(d * dScale) / dScale;
    }
    // Thirds against halves: rounded and unrounded numbers both get negative cases.
    if (i % 3 == 0) d = -d;
    // Fatal, so the first mismatch ends the run instead of being repeated through 200000 rounds.
    ASSERT_EQ(VVectorValueEncoder::FormatNumber(d), PercentG(d)) << d;
  }
  // AppendNumber must add to what the string already holds, not replace it.
  CString strAppended("x=");
  VVectorValueEncoder::AppendNumber(strAppended, 0.25);
  EXPECT_EQ(strAppended, "x=0.25");
}

TEST(WriterValueEncoders, KeywordValuesShareTheKeywordEncoder) {
  TComPtr<CVectorFillRuleValue> fillRule = Make<CVectorFillRuleValue>();
  ASSERT_TRUE(fillRule->SetKeyword("evenodd"));
  TComPtr<CVectorVisibilityValue> visibility = Make<CVectorVisibilityValue>();
  ASSERT_TRUE(visibility->SetKeyword("hidden"));
  TComPtr<CVectorUnitSpaceValue> units = Make<CVectorUnitSpaceValue>();
  ASSERT_TRUE(units->SetKeyword("objectBoundingBox"));
  // No keyword is set on this one: it must come out as currentColor just as it is made.
  TComPtr<CVectorCurrentColorValue> current = Make<CVectorCurrentColorValue>();
  EXPECT_EQ(Text(fillRule.Get()), "evenodd");
  EXPECT_EQ(Text(visibility.Get()), "hidden");
  EXPECT_EQ(Text(units.Get()), "objectBoundingBox");
  EXPECT_EQ(Text(current.Get()), "currentColor");
}

// The same two colours under each setting of the option. Red has a name and the other colour has
// none, so option 1 has to fall back to the hex form for the second. The three different channels
// of 0x12, 0x34, 0x56 would show a swapped order, as "#563412" for instance.
TEST(WriterValueEncoders, ColoursFollowTheColorOption) {
  TComPtr<CVectorColorValue> red = Make<CVectorColorValue>();
  red->SetColor(RGB(255, 0, 0));
  TComPtr<CVectorColorValue> odd = Make<CVectorColorValue>();
  odd->SetColor(RGB(0x12, 0x34, 0x56));
  const struct {
    int nOption;
    const char* pszRed;
    const char* pszOdd;
  } aCases[] = {{0, "#ff0000", "#123456"}, {1, "red", "#123456"}, {2, "rgb(255,0,0)", "rgb(18,52,86)"}, {7, "", ""}};
  // Text also checks the result code, so for option 7 the encoder has to report success and still
  // write nothing.
  for (const auto& c : aCases) {
    CEncodeOptions options;
    options.SetColor(c.nOption);
    EXPECT_EQ(Text(red.Get(), &options), c.pszRed) << c.nOption;
    EXPECT_EQ(Text(odd.Get(), &options), c.pszOdd) << c.nOption;
  }
  // Channels of one, two and three digits with zeros inside.
  TComPtr<CVectorColorValue> mixed = Make<CVectorColorValue>();
  mixed->SetColor(RGB(100, 9, 205));
  CEncodeOptions rgb;
  rgb.SetColor(2);
  EXPECT_EQ(Text(mixed.Get(), &rgb), "rgb(100,9,205)");
  // A paint holding a colour is written as the colour.
  TComPtr<CVectorPaintStyleValue> paint = Make<CVectorPaintStyleValue>();
  paint->SetPaint(red.Get());
  // No options are passed, so this also pins the default colour form to rgb().
  EXPECT_EQ(Text(paint.Get()), "rgb(255,0,0)");
}

TEST(WriterValueEncoders, OpacitiesOutsideZeroToOneArePercentages) {
  // A number outside the range is divided by 100 with its sign kept: 50 gives 0.5 and -20 gives
  // -0.2. The ends belong to the range, so 1 stays 1 and is not read as one percent.
  const struct {
    double d;
    const char* psz;
  } aCases[] = {{0.5, "0.5"}, {50, "0.5"}, {-20, "-0.2"}, {1, "1"}, {0, "0"}};
  for (const auto& c : aCases) {
    TComPtr<CRawOpacity> opacity = Make<CRawOpacity>();
    opacity->SetValue(c.d);
    EXPECT_EQ(Text(opacity.Get()), c.psz) << c.d;
  }
}

TEST(WriterValueEncoders, LengthsNumbersAndPercentages) {
  TComPtr<CVectorLengthValue> length = Make<CVectorLengthValue>();
  length->SetLength(12.5, kUnitMm);
  EXPECT_EQ(Text(length.Get()), "12.5mm");
  // The same object is used again: SetLength replaces number and unit together, and kUnitNone
  // leaves no suffix behind.
  length->SetLength(7, kUnitNone);
  EXPECT_EQ(Text(length.Get()), "7");
  length->SetLength(50, kUnitPercent);
  EXPECT_EQ(Text(length.Get()), "50%");

  TComPtr<CVectorPercentValue> percent = Make<CVectorPercentValue>();
  percent->SetPercent(50);
  EXPECT_EQ(Text(percent.Get()), "50%");
  // SetValue must also undo the percent state left by SetPercent(50); otherwise a percent sign
  // would still follow the number.
  percent->SetValue(0.25);
  EXPECT_EQ(Text(percent.Get()), "0.25") << "a plain number stays a plain number";

  TComPtr<CVectorBoolValue> flag = Make<CVectorBoolValue>();
  flag->SetValue(false);
  EXPECT_EQ(Text(flag.Get()), "false");
  // The temporary pointer lives to the end of the full expression, so the raw pointer from Get
  // stays valid while Text runs.
  EXPECT_EQ(Text(Make<CVectorNoneValue>().Get()), "none");
}

TEST(WriterValueEncoders, TransformListsWithAndWithoutFunctionNames) {
  TComPtr<CVectorTransformValue> transform = Make<CVectorTransformValue>();
  CKTransform translate, rotate;
  translate.SetTranslate(10, 20);
  rotate.SetRotate(45);
  transform->Append(translate);
  // With the transform flag on, only the arguments are written, without the function name and
  // brackets.
  EXPECT_EQ(Text(transform.Get(), nullptr, true), "10 20");
  transform->Append(rotate);
  EXPECT_EQ(Text(transform.Get()), "translate(10 20) rotate(45)");
  CKTransform matrix;
  ASSERT_TRUE(matrix.Set(CKTransform::kTypeMatrix, {1, 0, 0, 1, 0.5, -3}));
  // Initialize replaces the list: the translate and rotate appended before must be gone from the
  // text below.
  transform->Initialize(matrix);
  EXPECT_EQ(Text(transform.Get()), "matrix(1 0 0 1 0.5 -3)");
}

// One trigger of each kind is encoded within a list, and some of them alone as well, because
// separators belong to the list and not to the trigger.
TEST(WriterValueEncoders, BeginAndEndLists) {
  CClockValue twoSeconds;
  twoSeconds.Set(2, kClockUnitSeconds);
  CClockValue half;
  half.Set(500, kClockUnitMilliseconds);

  TComPtr<CVectorOffsetValue> offset = Make<CVectorOffsetValue>();
  offset->SetOffset(twoSeconds);
  TComPtr<CVectorSyncBaseValue> sync = Make<CVectorSyncBaseValue>();
  sync->SetElementId("a1");
  sync->SetBegin(false);
  sync->SetOffset(half);
  TComPtr<CVectorSyncToPrevValue> prev = Make<CVectorSyncToPrevValue>();
  // No offset is set here, yet the expected text is "prev.begin 0s": this kind writes its offset
  // even when it is zero.
  prev->SetBegin(true);
  TComPtr<CVectorAnimIndefiniteValue> indefinite = Make<CVectorAnimIndefiniteValue>();
  ASSERT_TRUE(indefinite->SetKeyword("indefinite"));

  TComPtr<CVectorBeginValues> begin = Make<CVectorBeginValues>();
  begin->AddTrigger(offset.Get());
  begin->AddTrigger(sync.Get());
  begin->AddTrigger(prev.Get());
  begin->AddTrigger(indefinite.Get());
  // In order: the plain offset, the end of a1 with 500 ms written in seconds after a blank, the
  // trigger relative to the previous element, and the keyword, joined by semicolons.
  EXPECT_EQ(Text(begin.Get()), "2s;a1.end 0.5s;prev.begin 0s;indefinite");

  TComPtr<CVectorEndValues> end = Make<CVectorEndValues>();
  end->AddTrigger(offset.Get());
  // An end list puts a blank before its trigger where a begin list does not. The next check shows
  // that the blank comes from the list, since the same offset alone has none.
  EXPECT_EQ(Text(end.Get()), " 2s");
  EXPECT_EQ(Text(offset.Get()), "2s");

  // Events are written with their names and a signed offset only when there is one, as the
  // timing syntax reads them.
  TComPtr<CVectorEventValue> click = Make<CVectorEventValue>();
  click->SetElementId("r");
  click->SetEventCode(KEventCodeOfName("click"));
  // No element id is set, so the event name must come without a leading "id." part. Its offset
  // follows directly with a plus sign, unlike the blank used after a1.end.
  TComPtr<CVectorEventValue> late = Make<CVectorEventValue>();
  late->SetEventCode(KEventCodeOfName("beginEvent"));
  late->SetOffset(half);
  TComPtr<CVectorBeginValues> events = Make<CVectorBeginValues>();
  events->AddTrigger(click.Get());
  events->AddTrigger(late.Get());
  EXPECT_EQ(Text(events.Get()), "r.click;beginEvent+0.5s");
  EXPECT_EQ(Text(click.Get()), "r.click");
}

// Items of a list are written by the encoder of their own kind and joined with semicolons.
TEST(WriterValueEncoders, ValueListsJoinTheirItemsEncoders) {
  TComPtr<CVectorValueListValue> list = Make<CVectorValueListValue>();
  for (double d : {10.0, 20.5}) {
    TComPtr<CVectorRealValue> real = Make<CVectorRealValue>();
    real->SetValue(d);
    list->AddTail(real.Get());
  }
  EXPECT_EQ(Text(list.Get()), "10;20.5");

  TComPtr<CVectorValueListValue> transforms = Make<CVectorValueListValue>();
  for (double d : {0.0, 90.0}) {
    TComPtr<CVectorTransformValue> transform = Make<CVectorTransformValue>();
    CKTransform rotate;
    rotate.SetRotate(d);
    transform->Append(rotate);
    transforms->AddTail(transform.Get());
  }
  // The transform flag set on the list's encoder has to reach the encoders of the items, or the
  // function names would appear here.
  EXPECT_EQ(Text(transforms.Get(), nullptr, true), "0;90");
  EXPECT_EQ(Text(transforms.Get()), "rotate(0);rotate(90)");
}

TEST(WriterValueEncoders, TextValuesStubsAndReferences) {
  TComPtr<CVectorStringValue> string = Make<CVectorStringValue>();
  string->SetString("Arial, sans-serif");
  EXPECT_EQ(Text(string.Get()), "Arial, sans-serif");

  TComPtr<CVectorStubValue> stub = Make<CVectorStubValue>();
  stub->SetName("data-x");
  stub->SetText("a\"b&c");
  // Unlike the other kinds a stub writes its name and the quotes itself, so quotes and ampersands
  // in its text have to be escaped.
  EXPECT_EQ(Text(stub.Get()), "data-x=\"a&quot;b&amp;c\"");
  {
    // The profile is not handed to Text: its setting counts while the object exists, and the block
    // ends it before the reference checks below.
    CMemoryEncodeProfile profile;
    profile.WriteProfileInt("Debug", "EncodeAsStub", 1);
    EXPECT_EQ(Text(stub.Get()), "data-x=\"a&quot;b&amp;c\"[#stub]");
  }

  TComPtr<CVectorURIValue> uri = Make<CVectorURIValue>();
  uri->Parse("image.png#frag");
  EXPECT_EQ(Text(uri.Get()), "image.png#frag");
  uri->SetURI(CString(), CString());
  // Goes through Encode because Text would count the expected error as a failure.
  EXPECT_EQ(Encode(uri.Get()).nResult, kResultMalformedValue) << "an empty reference is dropped";
}

TEST(WriterValueEncoders, DashArraysHaveAnEvenNumberOfEntries) {
  // A list with an odd count is written twice over, so one dash of 5 becomes "5,5" and three
  // become six. An even list stays as it is, and an empty one gives empty text with a good result.
  const struct {
    std::vector<double> dashes;
    const char* psz;
  } aCases[] = {{{5, 10}, "5,10"}, {{5}, "5,5"}, {{1, 2, 3}, "1,2,3,1,2,3"}, {{}, ""}};
  for (const auto& c : aCases) {
    TComPtr<CVectorListOfNumbersValue> list = Make<CVectorListOfNumbersValue>();
    // Inserting at the current count appends, which keeps the dashes in the order given.
    for (double d : c.dashes) list->InsertAt(list->GetCount(), d);
    TComPtr<CVectorDashArrayValue> dashes = Make<CVectorDashArrayValue>();
    dashes->SetValue(list.Get());
    EXPECT_EQ(Text(dashes.Get()), c.psz);
  }
}

TEST(WriterValueEncoders, NumberAndLengthListsAreBlankSeparated) {
  TComPtr<CVectorListOfNumbersValue> numbers = Make<CVectorListOfNumbersValue>();
  for (double d : {0.0, 0.5, 1e-7}) numbers->InsertAt(numbers->GetCount(), d);
  EXPECT_EQ(Text(numbers.Get()), "0 0.5 1e-007");

  // The factory and its kinds are set up before the first length is appended; the list of plain
  // numbers above does without them.
  ASSERT_EQ(CVectorValueFactory::Create(), 0);
  KRegisterScalarAndReferenceKinds();
  TComPtr<CVectorListOfLengthsValue> lengths = Make<CVectorListOfLengthsValue>();
  ASSERT_EQ(lengths->AppendLength(CKLength(10, kUnitPx)), 0);
  lengths->SetSize(3);  // an empty slot keeps its place
  // The result is the index of the new entry. Growing the list to three left slots 1 and 2 empty,
  // so the new length lands at 3. Four slots have three separators, hence the three blanks in the
  // expected text.
  ASSERT_EQ(lengths->AppendLength(CKLength(2.5, kUnitPercent)), 3);
  EXPECT_EQ(Text(lengths.Get()), "10px   2.5%");
}

TEST(WriterValueEncoders, PathDataIsAbsoluteAndBreaksLongLines) {
  TComPtr<CVectorDValue> path = Make<CVectorDValue>();
  path->SetNodes(new CVectorNodeCollection);
  path->MoveTo({0, 0}, false);
  path->LineTo({10, 0}, false);
  path->LineTo({10, 10}, false);
  path->LineTo({0, 10}, false);
  path->ClosePath();
  path->MoveTo({20, 20}, false);
  // CurveTo takes the end point first and then the two control points, while path data has the end
  // point last: "C20 25 25 30 30 30".
  path->CurveTo({30, 30}, {20, 25}, {25, 30}, false);
  // The coordinates come out as they were passed, not as steps from the point before. A closing z
  // has a blank before it but none after it.
  EXPECT_EQ(Text(path.Get()), "M0 0 L10 0 L10 10 L0 10 zM20 20 C20 25 25 30 30 30");

  TComPtr<CVectorDValue> zigzag = Make<CVectorDValue>();
  zigzag->SetNodes(new CVectorNodeCollection);
  zigzag->MoveTo({0, 0}, false);
  for (int i = 1; i <= 40; ++i) zigzag->LineTo({i * 10.0, (i % 2) * 10.0}, false);
  CEncodeOptions options;
  options.SetColBreak(40);
  // Encode above has no way to set an indent level, so the encoder is driven by hand here, in the
  // same order.
  std::unique_ptr<VVectorValueEncoder> encoder(CVectorEncoderFacility::CreateEncoder(39, zigzag.Get()));
  encoder->SetValue(zigzag.Get());
  encoder->SetOptions(&options);
  encoder->SetIndentLevel(1);
  CString strText;
  ASSERT_EQ(encoder->Encode(strText), kResultOk);
  encoder->Reset();
  size_t nLines = 0;
  // Walks the text line by line; the last line has no line feed, so the end of the string stands
  // in for it.
  for (size_t nStart = 0; nStart < strText.size(); ++nLines) {
    size_t nEnd = strText.find('\n', nStart);
    std::string line = strText.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    if (nLines > 0) {
      EXPECT_EQ(line.rfind("\t\t\t", 0), 0u) << "continuations indent level + 2";
    }
    // The 3 is for the tabs. A break waits for the next blank, so a line may run past column 40 by
    // the rest of a number, and 12 leaves room for that.
    EXPECT_LE(line.size(), 3 + 40u + 12) << line;
    nStart = nEnd == std::string::npos ? strText.size() : nEnd + 1;
  }
  // Makes sure the text really was broken; without this an unbroken short value would pass the
  // loop unchecked.
  EXPECT_GT(nLines, 3u);
  CString strJoined;
  // Undoes the breaking: tabs go and each line feed turns back into the one blank it replaced.
  for (char c : strText)
    if (c != '\t') strJoined += c == '\n' ? ' ' : c;
  options.SetColBreak(0);
  EXPECT_EQ(Text(zigzag.Get(), &options), strJoined) << "breaking only replaces blanks";
}

// The breaking of a long value, step by step as first written: the k-th break replaces the first
// blank at or after column k * colBreak of the text as broken so far, while its last line is
// longer than colBreak. The writer builds the same text in one pass.
std::string BreakStepByStep(std::string text, int nColBreak, int nIndentLevel) {
  // A column of zero or less turns breaking off.
  if (nColBreak <= 0 || static_cast<int>(text.size()) < nColBreak) return text;
  const std::string strContinue = "\n" + std::string(static_cast<size_t>(nIndentLevel + 2), '\t');
  long long nLastLine = static_cast<long long>(text.size());
  // With column 4, indent 0 and "M0 0 L10 0", the blank at 4 goes first, giving 12 characters and
  // a last line of 8. The search for k = 2 starts at 8 and finds the blank at 10. The last line is
  // then 4 and the loop ends. Inserted tabs and line feeds count towards the columns.
  for (size_t k = 1; nLastLine > nColBreak; ++k) {
    const size_t nBlank = text.find(' ', k * static_cast<size_t>(nColBreak));
    // No blank is left to replace, so the last line stays too long; numbers are never split.
    if (nBlank == std::string::npos) break;
    text.replace(nBlank, 1, strContinue);
    const size_t nLf = text.rfind('\n');
    // The line feed itself is counted, so a continued line measures one more than the characters
    // after it.
    nLastLine = static_cast<long long>(text.size()) - static_cast<long long>(nLf);
  }
  return text;
}

TEST(WriterValueEncoders, LongValuesBreakAsTheStepByStepRuleSays) {
  // The fixed seed makes the 60 cases the same on every run.
  std::mt19937 rng(11);
  for (int nCase = 0; nCase < 60; ++nCase) {
    TComPtr<CVectorDValue> path = Make<CVectorDValue>();
    path->SetNodes(new CVectorNodeCollection);
    path->MoveTo({0, 0}, false);
    const int nNodes = 1 + static_cast<int>(rng() % 300);
    for (int i = 0; i < nNodes; ++i)
      path->LineTo({static_cast<double>(rng() % 100000) / 7, static_cast<double>(rng() % 50)}, false);
    CEncodeOptions options;
    options.SetColBreak(0);
    // Column 0 gives the unbroken text, which is what the step-by-step rule starts from.
    const std::string strFlat = Text(path.Get(), &options);
    // Widths from 1 to 120, so some are narrower than a single number and have to break at nearly
    // every blank.
    const int nColBreak = 1 + static_cast<int>(rng() % 120);
    const int nIndent = static_cast<int>(rng() % 4);
    options.SetColBreak(nColBreak);
    std::unique_ptr<VVectorValueEncoder> encoder(CVectorEncoderFacility::CreateEncoder(39, path.Get()));
    encoder->SetValue(path.Get());
    encoder->SetOptions(&options);
    encoder->SetIndentLevel(nIndent);
    CString strText;
    ASSERT_EQ(encoder->Encode(strText), kResultOk);
    encoder->Reset();
    EXPECT_EQ(std::string(strText), BreakStepByStep(strFlat, nColBreak, nIndent))
        << "colbreak " << nColBreak << " indent " << nIndent;
    // Encoded onto the end of a line that has blanks and a line feed of its own, the value is
    // broken as it is alone, its columns counted from its start, and the line stays as it was.
    const CString strLine("<path id=\"a b\"\n\td=\" ");
    CString strOnLine = strLine;
    // The encoder is used again after Reset with value and options set anew, but not the indent
    // level. The comparison below therefore also needs that level to outlast Reset.
    encoder->SetValue(path.Get());
    encoder->SetOptions(&options);
    ASSERT_EQ(encoder->Encode(strOnLine), kResultOk);
    encoder->Reset();
    // Counting columns or looking for blanks from the start of the string would break inside id="a
    // b" or shift every later break.
    EXPECT_EQ(std::string(strOnLine), std::string(strLine) + std::string(strText)) << "colbreak " << nColBreak;
  }
}

TEST(WriterValueEncoders, PointsArePairsOfNumbers) {
  TComPtr<CVectorPointsValue> points = Make<CVectorPointsValue>();
  points->SetNodes(new CVectorNodeCollection);
  // All points go in with one call; a comma joins the two numbers of a point and a blank parts the
  // points.
  ASSERT_EQ(points->AddPoints({{0, 0}, {10.5, 0}, {10, -10}}), 0);
  EXPECT_EQ(Text(points.Get()), "0,0 10.5,0 10,-10");
}

// A gradient stand-in: an element that answers the paint-server (131) and gradient (120)
// interfaces by their ids.
class IPaintServer : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 131;
};
class IGradient : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 120;
};
class CFakeGradient final : public tree_test::CTestShape, public IPaintServer, public IGradient {
 public:
  // Not inlined: inlined into a new-expression, the virtual bases' set-up trips a false
  // array-bounds warning in sanitizer builds.
  [[gnu::noinline]] CFakeGradient() : CTestShape(58) {}
  // The two ids of its own are answered here and all others by CTestShape, so the object still
  // works as an element that can hold properties.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    const bool bOwn = riid == *KGetInterfaceGuid(IPaintServer::kInterfaceId) ||
                      riid == *KGetInterfaceGuid(IGradient::kInterfaceId);
    return bOwn ? KAnswerQuery<IPaintServer, IGradient>(this, riid, ppv) : CTestShape::QueryInterface(riid, ppv);
  }
};

class WriterPaintReference : public tree_test::TreeTest {};

TEST_F(WriterPaintReference, ServerWithIdIsReferencedAndWithoutIdDropped) {
  TComPtr<CFakeGradient> gradient;
  gradient.Attach(new CFakeGradient);
  TComPtr<CVectorPaintStyleValue> paint = Make<CVectorPaintStyleValue>();
  // The paint gets the gradient through its IGradient side, while the id is a property of the
  // element, so the encoder has to find its way from one to the other.
  paint->SetPaint(static_cast<IGradient*>(gradient.Get()));
  // The gradient has no id yet and cannot be named in a url(), so an error is expected and Text
  // would not do.
  SEncoded e = Encode(paint.Get());
  EXPECT_NE(e.nResult, kResultOk) << "never a broken url(#";

  // The id is added after the paint was built, and the same paint now encodes, so the id is read
  // at encoding time. Its blank must be written as %20.
  tree_test::AddValueProperty<VIVectorStringValue>(gradient.Get(), kAttrId, 87)->SetString("grad 1");
  EXPECT_EQ(Text(paint.Get()), "url(#grad%201)");
}

}  // namespace

}  // namespace WriterValueEncodersTest_cpp
