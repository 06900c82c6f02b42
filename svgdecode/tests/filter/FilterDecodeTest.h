#pragma once
// Decodes a document made of an svg element around the given text, expecting no problem.

#include <gtest/gtest.h>

#include <string>

#include "platform/KResult.h"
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

  SDecoded m_decoded;
};

}  // namespace decode_test
