// Path data through node lists: text parsed into nodes and saved again comes back as it was
// (quadratics and arcs are read as cubics, so only lines and cubics come back as written), and
// the segments and close records the drawing library reads keep every curve.

#include <memory>
#include <vector>

#include "svgdecode/nodes/CVectorNodeCollection.h"
#include "svgdecode/nodes/CVectorNodePathIterator.h"
#include "svgdecode/tests/NodeTestSupport.h"
#include "svgdecode/tests/SyntaxTestSupport.h"
#include "svgdecode/values/CVectorDValue.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CVectorEncoderFacility.h"
#include "svgdecode/writer/VVectorValueEncoder.h"

namespace NodePathDataTest_cpp {

namespace {

constexpr EVAttributeType kPathKind = static_cast<EVAttributeType>(70);

class NodePathData : public syntax_test::SyntaxTest {
 protected:
  // Parses text as path data and saves it again.
  CString RoundTrip(const char* pszText) {
    m_parsed = syntax_test::ParseAttribute(kPathKind, "d", pszText);
    EXPECT_EQ(0, m_parsed.nResult) << pszText;
    if (!m_parsed.value) return CString();
    CEncodeOptions options;
    std::unique_ptr<VVectorValueEncoder> encoder(
        CVectorEncoderFacility::CreateEncoder(m_parsed.value->GetValueType(), m_parsed.value.Get()));
    EXPECT_TRUE(encoder) << pszText;
    if (!encoder) return CString();
    encoder->SetValue(m_parsed.value.Get());
    encoder->SetOptions(&options);
    CString strText;
    EXPECT_EQ(0, encoder->Encode(strText)) << pszText;
    encoder->Reset();
    return strText;
  }
  CVectorNodeCollection* Nodes() {
    TComPtr<VIVectorDValue> path;
    path.QueryFrom(m_parsed.value.Get());
    return path ? path->GetNodes() : nullptr;
  }
  syntax_test::SParsed m_parsed;
};

TEST_F(NodePathData, SavedTextIsTheTextRead) {
  const char* cases[] = {
      "M0 0 L10 0 L10 10 L0 10 z",
      "M0 0 C10 10 20 10 0 0 z",  // a one-node subpath whose curve closes onto its start
      "M0 0 C10 10 20 10 30 0 C40 -10 10 -10 0 0 z",
      "M0 0 L30 0 C40 10 10 20 0 0 zM50 50 L60 60",
      "M5 5 zM10 10 L20 20",
  };
  for (const char* pszText : cases) EXPECT_EQ(CString(pszText), RoundTrip(pszText));
}

TEST_F(NodePathData, AClosingCurveOfOneNodeIsACurveForTheDrawingLibrary) {
  RoundTrip("M0 0 C10 10 20 10 0 0 z");
  CVectorNodeCollection* pNodes = Nodes();
  ASSERT_NE(nullptr, pNodes);
  ASSERT_EQ(1, pNodes->GetCount());
  CVectorNodePathIterator it(pNodes);
  const std::vector<KPathSegment> segments = node_test::Drain(it);
  ASSERT_EQ(3u, segments.size());
  EXPECT_EQ(keSegmentMove, segments[0].kind);
  EXPECT_EQ(keSegmentCubic, segments[1].kind);
  EXPECT_DOUBLE_EQ(10, segments[1].a.x);
  EXPECT_DOUBLE_EQ(20, segments[1].b.x);
  EXPECT_DOUBLE_EQ(0, segments[1].end.x);
  EXPECT_EQ(keSegmentClose, segments[2].kind);
}

}  // namespace

}  // namespace NodePathDataTest_cpp
