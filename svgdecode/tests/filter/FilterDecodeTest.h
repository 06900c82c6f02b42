#pragma once
// Decodes a document made of an svg element around the given text, expecting no problem, and
// asks its filter primitives for their records.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/KResult.h"
#include "raster/filter/EffectRecords.h"
#include "svgdecode/filter/VIVectorFilterPrimitive.h"
#include "svgdecode/tests/DecodeTestSupport.h"

namespace decode_test {

class FilterDecodeTest : public DecodeTest {
 protected:
  // The first child of the svg element.
  TComPtr<VIVectorObject> DecodeInSvg(const std::string& strBody) {
    m_decoded = DecodeSvg("<svg xmlns='http://www.w3.org/2000/svg'>" + strBody + "</svg>");
    EXPECT_EQ(kResultOk, m_decoded.nResult);
    EXPECT_TRUE(m_decoded.problems.empty()) << (m_decoded.problems.empty() ? "" : m_decoded.problems[0].detail);
    return ChildAt(m_decoded.root.Get(), {0, 0});
  }

  // The one filter of a document (with the attributes given), with its children.
  TComPtr<VIVectorObject> DecodeFilter(const std::string& strChildren, const std::string& strAttributes = "") {
    return DecodeInSvg("<filter id='f' " + strAttributes + ">" + strChildren + "</filter>");
  }

  // The record of the filter's child at nIndex, of class TRecord.
  template <class TRecord>
  std::unique_ptr<TRecord> Record(VIVectorObject* pFilter, int nIndex) {
    TComPtr<VIVectorFilterPrimitive> primitive;
    primitive.QueryFrom(ChildAt(pFilter, {nIndex}).Get());
    EXPECT_TRUE(primitive) << "child " << nIndex;
    if (!primitive) return nullptr;
    std::unique_ptr<CKEffectRecord> record(primitive->CreateEffectRecord());
    auto* pTyped = dynamic_cast<TRecord*>(record.get());
    EXPECT_TRUE(pTyped) << "child " << nIndex;
    if (pTyped) record.release();
    return std::unique_ptr<TRecord>(pTyped);
  }

  SDecoded m_decoded;
};

}  // namespace decode_test
