#pragma once
// Decodes SVG text the way the document code does, with the factories started, and reads the
// problems back as {code, detail}. Test doubles stand in for what other folders bring: plain
// nodes for element classes (g, rect, use, text, the effect document's types...) and, on
// request, small parsers for lengths, numbers, real numbers and local references by id.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Utf.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/tests/WriterTestProfile.h"
#include "svgdecode/writer/CEncodeOptions.h"

namespace decode_test {

struct SProblem {
  int nCode;
  std::string detail;
  int nLine;
  int nColumn;
};

// The factories, the value kinds, the property class and the XML parser, once per test.
class DecodeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the unread syntaxes of kinds 56 (length), 63 (numbers), 64 (local href) and 74
  // (real) by small parsers for the length of one test.
  void UseSyntaxDoubles();
};

// A decode test that also saves trees through the writer under the default encode options.
class SaveBackTest : public DecodeTest {
 protected:
  void SetUp() override;
  // The writer's text for pRoot; a failed encode fails the test.
  std::string Save(VIVectorObject* pRoot);

  CMemoryEncodeProfile m_profile;
  CEncodeOptions m_options;
};

std::string Narrow(const CKWString& s);

// The decoder's problems of severity 0 as codes and details; parser records get code 202.
std::vector<SProblem> Problems(const VSAXDecoder& decoder);
bool HasProblem(const VSAXDecoder& decoder, int nCode, const std::string& detail);

struct SDecoded {
  int nResult = -1;
  std::vector<SProblem> problems;
  TComPtr<VIVectorObject> root;  // the document object
};

SDecoded DecodeSvg(const std::string& text);

// One problem per line: code, detail and line.
std::string Dump(const std::vector<SProblem>& problems);
// The first child of the document: the root svg element of a decoded text.
TComPtr<VIVectorObject> RootSvg(const SDecoded& decoded);

// The child at a path of indexes below an object, or null.
TComPtr<VIVectorObject> ChildAt(VIVectorObject* pObject, std::initializer_list<int> path);
// Tags of the children, a stub shown by its kept name.
std::string ChildTags(VIVectorObject* pObject);
// The stub value's name and text of the n-th stub property (id 2), or "".
std::string StubAttribute(VIVectorObject* pObject, int nIndex);

}  // namespace decode_test
