// Effect documents: the classes, and the controls bound to their primitives' attributes while
// the document is read.

#include <gtest/gtest.h>

#include <string>

#include "platform/KResult.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/filter/EffectDocument.h"
#include "svgdecode/tests/DecodeTestSupport.h"

namespace decode_test {
namespace EffectDocumentTest_cpp {
namespace {

// Decodes small effect documents and checks the controls of their dialog against the filter
// primitives they name. DecodeEffect wraps control markup and primitives in a whole document,
// parses it and returns the result, problems and tree in an SEffect. Item then picks a control out
// of that tree by its position in the dialog, and HasCode searches the problems. The tests cover
// three outcomes: a control bound to a value it can read and write, a control left unbound in a
// document that still parses, and a binding error that fails the parse.
struct SEffect {
  int nResult = -1;
  std::vector<SProblem> problems;
  TComPtr<VIVectorObject> root;
};

// The svg part comes before the dialog, so the ids of the primitives are known by the time each
// control closes. Both strings are spliced in as raw markup. The default primitives supply the
// values the tests expect: stdDeviation 2 and 3, dx 4, numOctaves 2.
SEffect DecodeEffect(const std::string& strDialog, const std::string& strPrimitives =
                         "<feGaussianBlur id='blur' stdDeviation='2 3'/><feOffset id='move' dx='4'/>"
                         "<feFlood id='fill' flood-color='#102030'/><feTurbulence id='noise' numOctaves='2'/>") {
  const std::string text = "<effect xmlns:xlink='http://www.w3.org/1999/xlink'><svg><filter id='f'>" + strPrimitives +
                           "</filter></svg><dialog caption='Soft'>" + strDialog + "</dialog></effect>";
  CEffectDecoder decoder;
  SEffect out;
  out.nResult = decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "/effects/e.xml");
  // The decoder is local, so the problems and the root are taken out before it goes; the smart
  // pointer keeps the tree for the caller.
  out.problems = Problems(decoder);
  out.root = decoder.GetRootObject();
  return out;
}

template <class TInterface>
TComPtr<TInterface> Item(const SEffect& e, int i) {
  // The path runs from the root to the effect element (0), its dialog (1), the svg being child 0,
  // and then child i. Labels count too, so after two labels the first control is item 2.
  TComPtr<TInterface> item;
  item.QueryFrom(ChildAt(e.root.Get(), {0, 1, i}).Get());
  return item;
}

class EffectDocument : public DecodeTest {};

// Matches the code anywhere in the list, so further problems reported beside it do not matter.
bool HasCode(const SEffect& e, int nCode) {
  for (const SProblem& p : e.problems)
    if (p.nCode == nCode) return true;
  return false;
}

TEST_F(EffectDocument, ControlsEditTheirPrimitivesInPlace) {
  const SEffect e = DecodeEffect(
      "<label caption='Softness'/><label/>"
      "<numberControl xlink:href='#blur' attributeName='stdDeviation' valueOffset='2' type='rotation'/>"
      "<numberControl xlink:href='#blur' attributeName='stdDeviation'/>"
      "<numberControl xlink:href='#move' attributeName='dx' valueOffset='3'/>"
      "<integerControl xlink:href='#noise' attributeName='numOctaves'/>"
      "<colorControl xlink:href='#fill' attributeName='flood-color'/>");
  ASSERT_EQ(kResultOk, e.nResult) << Dump(e.problems);
  TComPtr<VIVectorEffectDocument> document;
  document.QueryFrom(e.root.Get());
  ASSERT_TRUE(document);
  TComPtr<VIVectorEffect> effect = document->GetEffect();
  ASSERT_TRUE(effect);
  EXPECT_TRUE(effect->GetDialog());
  EXPECT_TRUE(effect->GetFilter());
  EXPECT_EQ("Softness", std::string(Item<VIVectorLabel>(e, 0)->GetCaption()));
  EXPECT_EQ("", std::string(Item<VIVectorLabel>(e, 1)->GetCaption()));

  TComPtr<VIVectorNumberControl> second = Item<VIVectorNumberControl>(e, 2), first = Item<VIVectorNumberControl>(e, 3);
  ASSERT_TRUE(second && first);
  EXPECT_EQ(2, second->GetControlType());
  EXPECT_EQ(1, first->GetControlType());
  double d = 0;
  ASSERT_EQ(kResultOk, second->GetValue(d));
  // valueOffset counts from 1: offset 2 in '2 3' is the 3, and the control without an offset reads
  // the 2.
  EXPECT_EQ(3.0, d);
  ASSERT_EQ(kResultOk, first->GetValue(d));
  EXPECT_EQ(2.0, d);
  // Writing the second number changes it in the primitive and nothing else.
  ASSERT_EQ(kResultOk, second->SetValue(7.5));
  ASSERT_EQ(kResultOk, first->GetValue(d));
  EXPECT_EQ(2.0, d);
  ASSERT_EQ(kResultOk, second->GetValue(d));
  EXPECT_EQ(7.5, d);
  // A single number ignores valueOffset.
  TComPtr<VIVectorNumberControl> dx = Item<VIVectorNumberControl>(e, 4);
  ASSERT_EQ(kResultOk, dx->GetValue(d));
  EXPECT_EQ(4.0, d);
  int n = 0;
  ASSERT_EQ(kResultOk, Item<VIVectorIntegerControl>(e, 5)->GetValue(n));
  EXPECT_EQ(2, n);
  COLORREF colour = 0;
  TComPtr<VIVectorColorControl> fill = Item<VIVectorColorControl>(e, 6);
  ASSERT_EQ(kResultOk, fill->GetColor(colour));
  // COLORREF keeps red in the low byte, so #102030 reads back as 0x302010; the mask leaves the top
  // byte out of the comparison.
  EXPECT_EQ(0x302010u, colour & 0xFFFFFFu);
  // A clone has the attributes and no binding: its value operations answer an error.
  TComPtr<VIVectorUnknown> clone;
  clone.Attach(ChildAt(e.root.Get(), {0, 1, 2})->Clone());
  TComPtr<VIVectorNumberControl> cloned;
  cloned.QueryFrom(clone.Get());
  ASSERT_TRUE(cloned);
  EXPECT_FALSE(cloned->IsBound());
  // The type comes from the copied attribute, so it outlasts the lost binding.
  EXPECT_EQ(2, cloned->GetControlType());
  EXPECT_NE(kResultOk, cloned->GetValue(d));
  EXPECT_NE(kResultOk, cloned->SetValue(1.0));
}

TEST_F(EffectDocument, RefusedValuesLeaveTheControlUnbound) {
  const SEffect e = DecodeEffect(
      "<numberControl xlink:href='#blur' attributeName='stdDeviation' valueOffset='3'/>"
      "<integerControl xlink:href='#move' attributeName='dx'/>"
      "<colorControl xlink:href='#blur' attributeName='stdDeviation'/>"
      "<numberControl xlink:href='#blur' attributeName='stdDeviation' valueOffset='-1'/>");
  // A value the control cannot take is no parse error: offset 3 of two numbers, an integer control
  // on dx and a colour control on stdDeviation stay unbound while the document succeeds.
  ASSERT_EQ(kResultOk, e.nResult) << Dump(e.problems);
  double d = 0;
  EXPECT_FALSE(Item<VIVectorNumberControl>(e, 0)->IsBound());
  EXPECT_NE(kResultOk, Item<VIVectorNumberControl>(e, 0)->GetValue(d));
  EXPECT_FALSE(Item<VIVectorIntegerControl>(e, 1)->IsBound());
  EXPECT_FALSE(Item<VIVectorColorControl>(e, 2)->IsBound());
  ASSERT_EQ(kResultOk, Item<VIVectorNumberControl>(e, 3)->GetValue(d));  // -1 counts as absent
  EXPECT_EQ(2.0, d);
}

TEST_F(EffectDocument, FailedBindingsFailTheDocument) {
  struct SCase { std::string strDialog; int nCode; };
  // A missing xlink:href or attributeName gives one code. An unknown id gives the other, as does
  // an attribute the primitive was not given: '#move' has dx but no dy.
  const SCase cases[] = {
      {"<numberControl attributeName='dx'/>", kResultMissingAttribute},
      {"<numberControl xlink:href='#move'/>", kResultMissingAttribute},
      {"<numberControl xlink:href='#nothing' attributeName='dx'/>", kResultUnresolvedReference},
      {"<numberControl xlink:href='#move' attributeName='dy'/>", kResultUnresolvedReference},
  };
  for (const SCase& c : cases) {
    const SEffect e = DecodeEffect(c.strDialog);
    EXPECT_NE(kResultOk, e.nResult) << c.strDialog;
    EXPECT_TRUE(HasCode(e, c.nCode)) << c.strDialog << "\n" << Dump(e.problems);
  }
  // A primitive declared after the dialog is not known yet when the control closes.
  const std::string text =
      "<effect xmlns:xlink='http://www.w3.org/1999/xlink'><dialog><numberControl xlink:href='#late' attributeName='dx'/>"
      "</dialog><svg><filter><feOffset id='late' dx='1'/></filter></svg></effect>";
  // Parsed directly, since DecodeEffect puts the primitives first.
  CEffectDecoder decoder;
  EXPECT_NE(kResultOk, decoder.ParseBuffer(reinterpret_cast<const unsigned char*>(text.data()), text.size(), "/e.xml"));
  EXPECT_TRUE(HasProblem(decoder, kResultUnresolvedReference, "xlink:href")) << Dump(Problems(decoder));
}

}  // namespace
}  // namespace EffectDocumentTest_cpp
}  // namespace decode_test
