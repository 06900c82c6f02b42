// The filter element classes read from SVG text: the interfaces they answer and the effect
// records their attributes build.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/KResult.h"
#include "raster/filter/CKImageOp.h"
#include "raster/filter/EffectRecords.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/filter/VIVectorCompTransferFunc.h"
#include "svgdecode/filter/VIVectorFilterPrimitive.h"
#include "svgdecode/tests/filter/FilterDecodeTest.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorFilterValue.h"
#include "svgdecode/values/VIVectorFilter.h"

namespace decode_test {
namespace FilterElementsTest_cpp {
namespace {

// Asks an object for one interface and hands back an empty pointer when the object doesn't answer
// it, so the tests can use the result directly as a condition. A raw pointer taken from a
// temporary may be passed in, because that temporary lives until the whole expression ends.
template <class TInterface>
TComPtr<TInterface> As(VIVectorUnknown* p) {
  TComPtr<TInterface> q;
  q.QueryFrom(p);
  return q;
}

// DecodeFilter gets the markup of the filter's children as text, and Record and ChildAt then
// address those children by a zero-based index. The order of elements in a markup string therefore
// has to match the indexes asserted after it; inserting an element in the middle shifts every
// later one.
class FilterElements : public FilterDecodeTest {};

TEST_F(FilterElements, ClassesAnswerTheirInterfaces) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feMerge><feMergeNode in='SourceGraphic'/></feMerge>"
      "<feComponentTransfer><feFuncR type='identity'/></feComponentTransfer>");
  ASSERT_TRUE(filter);
  EXPECT_EQ("feMerge feComponentTransfer", ChildTags(filter.Get()));
  // The filter element is a container of primitives and not a primitive itself, so it answers one
  // interface and refuses the other.
  EXPECT_TRUE(As<VIVectorFilter>(filter.Get()));
  EXPECT_FALSE(As<VIVectorFilterPrimitive>(filter.Get()));
  TComPtr<VIVectorObject> node = ChildAt(filter.Get(), {0, 0});
  ASSERT_TRUE(node);
  // A merge node is a child of a primitive but answers neither interface, so code that walks the
  // children can't take it for an effect.
  EXPECT_FALSE(As<VIVectorFilterPrimitive>(node.Get()));
  EXPECT_FALSE(As<VIVectorFilter>(node.Get()));
  EXPECT_TRUE(As<VIVectorCompTransferFunc>(ChildAt(filter.Get(), {1, 0}).Get()));
  // The bare primitive and the bare transfer function exist only when asked for by id.
  TComPtr<VIVectorObject> bare;
  CreateVectorObject(bare, kTypeFilterPrimitive);
  TComPtr<VIVectorFilterPrimitive> primitive;
  primitive.QueryFrom(bare.Get());
  ASSERT_TRUE(primitive);
  // A bare primitive has no effect of its own and returns null instead of a record, so callers
  // have to check the result.
  EXPECT_EQ(nullptr, primitive->CreateEffectRecord());
  TComPtr<VIVectorObject> function;
  CreateVectorObject(function, kTypeCompTransferFunc);
  ASSERT_TRUE(As<VIVectorCompTransferFunc>(function.Get()));
  // The function was created without any attribute, and after it has filled the record the red
  // channel reads identity.
  CKComponentTransferRecord record;
  As<VIVectorCompTransferFunc>(function.Get())->FillTransferFunction(record);
  EXPECT_EQ(keTransferIdentity, record.m_funcR.m_nType);
}

TEST_F(FilterElements, FilterPropertiesReferToFilterElementsOnly) {
  // The first user stands before the filter and the second after it, so the test covers a forward
  // reference as well as a backward one.
  DecodeInSvg("<g filter='url(#f)'/><filter id='f'/><g filter='url(#f)'/>");
  TComPtr<VIVectorObject> before = ChildAt(m_decoded.root.Get(), {0, 0});
  TComPtr<VIVectorObject> filter = ChildAt(m_decoded.root.Get(), {0, 1});
  for (VIVectorObject* pUser : {before.Get(), ChildAt(m_decoded.root.Get(), {0, 2}).Get()}) {
    TComPtr<VIVectorFilterValue> value = KQueryPropertyValue<VIVectorFilterValue>(
        pUser->FindProperty(kAttrFilter, kPropertyKindAll).Get());
    ASSERT_TRUE(value);
    // Both sides are compared as VIVectorFilter pointers, which proves that the property reaches
    // the very element in the tree and not a copy of it.
    EXPECT_EQ(As<VIVectorFilter>(filter.Get()).Get(), value->GetFilter());
  }
  // Here the id exists but belongs to a title, so the reference finds an element of the wrong kind
  // and is reported as a malformed value.
  const SDecoded d = DecodeSvg("<svg xmlns='http://www.w3.org/2000/svg'><title id='t'/><g filter='url(#t)'/></svg>");
  // This has to stop the test when the list is empty, because the next line reads its first entry.
  ASSERT_FALSE(d.problems.empty());
  EXPECT_EQ(kResultMalformedValue, d.problems[0].nCode);
}

TEST_F(FilterElements, CompositingRecords) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feBlend in2='BackgroundImage'/><feBlend mode='darken' in2='SourceAlpha'/>"
      "<feComposite operator='arithmetic' k2='0.5' k3='0.25' in2='SourceGraphic'/>"
      "<feComposite operator='xor' in2='SourceGraphic'/><feMerge/>");
  ASSERT_TRUE(filter);
  // No mode was given, so the blend record falls back to normal.
  EXPECT_EQ(keBlendModeNormal, Record<CKBlendRecord>(filter.Get(), 0)->m_nMode);
  EXPECT_EQ(keBlendModeDarken, Record<CKBlendRecord>(filter.Get(), 1)->m_nMode);
  auto arithmetic = Record<CKCompositeRecord>(filter.Get(), 2);
  EXPECT_EQ(keCompositeArithmetic, arithmetic->m_nOperator);
  // Only k2 and k3 are in the markup, and the two factors left out read 0.
  EXPECT_EQ(0.0, arithmetic->m_dK1);
  EXPECT_EQ(0.5, arithmetic->m_dK2);
  EXPECT_EQ(0.25, arithmetic->m_dK3);
  EXPECT_EQ(0.0, arithmetic->m_dK4);
  EXPECT_EQ(keCompositeXor, Record<CKCompositeRecord>(filter.Get(), 3)->m_nOperator);
  // A merge is described by the same record type as a composite, with the operator over, even when
  // it has no nodes.
  auto merge = Record<CKCompositeRecord>(filter.Get(), 4);
  EXPECT_EQ(keFeComposite, merge->m_nKind);
  EXPECT_EQ(keCompositeOver, merge->m_nOperator);
}

TEST_F(FilterElements, ColorMatrixRecords) {
  std::string values20, values25;
  // Writes the numbers of an identity pattern: indexes 0, 6, 12, 18 and 24 are multiples of 6 and
  // get 1, the others 0. The first twenty go to values20 and the last five to values25.
  for (int i = 0; i < 25; ++i) (i < 20 ? values20 : values25) += std::to_string(i % 6 == 0 ? 1 : 0) + " ";
  // Until here values25 holds just the last five numbers; putting values20 in front makes the full
  // list of 25.
  values25 = values20 + values25;
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feColorMatrix type='saturate' values='0.5 7'/>"
      "<feColorMatrix type='matrix' values='" + values20 + "'/>"
      "<feColorMatrix type='matrix' values='1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1'/>"
      "<feColorMatrix values='0.5'/>"
      "<feColorMatrix type='luminanceToAlpha' values='1 2'/>"
      "<feColorMatrix type='matrix' values='" + values25 + "'/>"
      "<feColorMatrix type='hueRotate' values='400'/>");
  ASSERT_TRUE(filter);
  // Each row gives what the record should hold and whether it can build an operator; row i belongs
  // to child i of the markup above.
  struct SCase { int nType; int nCount; double dFirst; bool bBuilds; };
  // A matrix record keeps the count it read, and 19, 1 or 25 numbers build nothing because 20 are
  // needed. Saturate takes 0.5 and drops the 7, and luminanceToAlpha drops its values altogether.
  // An element without a type counts as a matrix. A hue rotation of 400 is stored as written but
  // builds no operator.
  const SCase cases[] = {{keMatrixSaturate, 1, 0.5, true},       {keMatrixMatrix, 20, 1.0, true},
                         {keMatrixMatrix, 19, 1.0, false},       {keMatrixMatrix, 1, 0.5, false},
                         {keMatrixLuminanceToAlpha, 0, 0.0, true}, {keMatrixMatrix, 25, 1.0, false},
                         {keMatrixHueRotate, 1, 400.0, false}};
  for (int i = 0; i < static_cast<int>(sizeof(cases) / sizeof(cases[0])); ++i) {
    auto record = Record<CKColorMatrixRecord>(filter.Get(), i);
    ASSERT_TRUE(record);
    EXPECT_EQ(cases[i].nType, record->m_nType) << i;
    EXPECT_EQ(cases[i].nCount, record->m_nValueCount) << i;
    EXPECT_EQ(cases[i].dFirst, record->m_dValues[0]) << i;
    // CreateOperator returns a raw pointer that the caller owns, or null when the record can't be
    // built.
    std::unique_ptr<CKImageOp> op(record->CreateOperator());
    EXPECT_EQ(cases[i].bBuilds, op != nullptr) << i;
  }
}

TEST_F(FilterElements, TransferFunctionsFillTheirChannels) {
  std::string table300;
  for (int i = 0; i < 300; ++i) table300 += "0.5 ";
  // The functions come in the order A, G, B, R, so the checks below show that the element's name
  // picks the channel and not its position.
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feComponentTransfer>"
      "<feFuncA type='linear' slope='0.5'/><feFuncG type='gamma'/>"
      "<feFuncB type='discrete' tableValues='0 0.25 0.5 1'/>"
      "<feFuncR type='table' tableValues='1 0'/><feFuncR type='linear' intercept='0.25'/>"
      "</feComponentTransfer>"
      "<feComponentTransfer><feFuncR type='table' tableValues='" + table300 + "'/></feComponentTransfer>"
      "<feComponentTransfer/>");
  ASSERT_TRUE(filter);
  auto record = Record<CKComponentTransferRecord>(filter.Get(), 0);
  ASSERT_TRUE(record);
  EXPECT_EQ(keTransferLinear, record->m_funcA.m_nType);
  // A linear function stores its slope and then its intercept; the intercept was left out and
  // reads 0.
  EXPECT_EQ(2, record->m_funcA.m_nCount);
  EXPECT_EQ(0.5, record->m_funcA.m_dValues[0]);
  EXPECT_EQ(0.0, record->m_funcA.m_dValues[1]);
  EXPECT_EQ(keTransferGamma, record->m_funcG.m_nType);
  // A gamma function without numbers stores its defaults 1, 1 and 0, with the offset last.
  EXPECT_EQ(3, record->m_funcG.m_nCount);
  EXPECT_EQ(1.0, record->m_funcG.m_dValues[0]);
  EXPECT_EQ(1.0, record->m_funcG.m_dValues[1]);
  EXPECT_EQ(0.0, record->m_funcG.m_dValues[2]);
  EXPECT_EQ(keTransferDiscrete, record->m_funcB.m_nType);
  EXPECT_EQ(4, record->m_funcB.m_nCount);
  EXPECT_EQ(0.25, record->m_funcB.m_dValues[1]);
  EXPECT_EQ(1.0, record->m_funcB.m_dValues[3]);
  // The second feFuncR replaces the first.
  EXPECT_EQ(keTransferLinear, record->m_funcR.m_nType);
  EXPECT_EQ(1.0, record->m_funcR.m_dValues[0]);
  // This value tells the two red functions apart: the table would have left 0 here, while the
  // first value is 1 in both cases.
  EXPECT_EQ(0.25, record->m_funcR.m_dValues[1]);
  EXPECT_TRUE(std::unique_ptr<CKImageOp>(record->CreateOperator()));
  // A table longer than the record holds keeps its count and is refused.
  auto longTable = Record<CKComponentTransferRecord>(filter.Get(), 1);
  EXPECT_EQ(300, longTable->m_funcR.m_nCount);
  EXPECT_FALSE(std::unique_ptr<CKImageOp>(longTable->CreateOperator()));
  // Without functions every channel is identity, and the record still builds an operator.
  auto empty = Record<CKComponentTransferRecord>(filter.Get(), 2);
  EXPECT_EQ(keTransferIdentity, empty->m_funcA.m_nType);
  EXPECT_TRUE(std::unique_ptr<CKImageOp>(empty->CreateOperator()));
}

TEST_F(FilterElements, ClonesBuildTheSameRecord) {
  TComPtr<VIVectorObject> filter = DecodeFilter(
      "<feComponentTransfer><feFuncB type='table' tableValues='0.2 0.4'/></feComponentTransfer>");
  ASSERT_TRUE(filter);
  TComPtr<VIVectorUnknown> clone;
  // Attach takes over the reference that Clone returns, so the clone is released once, by this
  // pointer.
  clone.Attach(ChildAt(filter.Get(), {0})->Clone());
  TComPtr<VIVectorFilterPrimitive> primitive;
  primitive.QueryFrom(clone.Get());
  ASSERT_TRUE(primitive);
  std::unique_ptr<CKEffectRecord> record(primitive->CreateEffectRecord());
  // The cast pointer only borrows the record, which the unique_ptr above keeps alive and deletes.
  auto* pTransfer = dynamic_cast<CKComponentTransferRecord*>(record.get());
  ASSERT_TRUE(pTransfer);
  EXPECT_EQ(keTransferTable, pTransfer->m_funcB.m_nType);
  EXPECT_EQ(2, pTransfer->m_funcB.m_nCount);
  // The numbers sit on the feFuncB child, so they can reach this record only if cloning copied the
  // children too.
  EXPECT_EQ(0.4, pTransfer->m_funcB.m_dValues[1]);
  // Compare returns 0 for equal objects, so the clone also matches the element it came from.
  EXPECT_EQ(0, clone->Compare(ChildAt(filter.Get(), {0}).Get()));
}

}  // namespace
}  // namespace FilterElementsTest_cpp
}  // namespace decode_test
