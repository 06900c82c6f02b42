/*
 * Gives the command tests a document to work on and ways to read it back. Each test starts with a
 * new, empty document, and loading markup swaps in another one attached to the decoded drawing.
 * Elements are found by child path or by display name, and results come back as strings that are
 * easy to compare. Attribute values are taken from the saved text, so they show what the writer
 * puts out, not the objects in memory.
 */
#include "CommandTestSupport.h"

#include <strings.h>

#include <cctype>

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CCoordinatedDocument.h"
#include "app/tools/CVectorDeformControlSorvale.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/DecodeSVG.h"

std::string Svg(const std::string& strBody) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
         "height=\"100\">" +
         strBody + "</svg>";
}

void CommandTest::SetUp() {
  ASSERT_EQ(0, KStartObjectModel());
  // The factory outlives a single test, so only the first test to find none starts the engine.
  if (!GetDefaultRenderEngineFactory()) {
    ASSERT_EQ(0, KStartRenderEngine());
  }
  KRegisterCommandStrings();
  // Each document's selection gets its transform handles from the factory the application
  // installs at start; a test run alone has had no application start.
  CSorvaleDoc::SetDeformControlFactory(KCreateDeformControl);
  m_pDoc = std::make_unique<CSorvaleDoc>();
}

void CommandTest::TearDown() { m_pDoc.reset(); }

void CommandTest::Load(const std::string& strSvg) {
  // A new document also means a new undo history and selection; pointers to the previous document
  // must not be used after this.
  m_pDoc = std::make_unique<CSorvaleDoc>();
  TComPtr<VIVectorSVGDocument> decoded;
  ASSERT_EQ(0, DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(strSvg.data()), static_cast<int>(strSvg.size()),
                               &decoded, false, nullptr, "test.svg"));
  ASSERT_EQ(0, m_pDoc->AttachParsedDocument(decoded.Get()));
}

std::string CommandTest::Save() const {
  std::unique_ptr<VDocTransferData> data(m_pDoc->CreateTransferData(0));
  auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
  if (!pText) return std::string();
  const std::vector<unsigned char>& text = pText->GetText();
  return std::string(text.begin(), text.end());
}

// An empty path gives the root, and {1, 0} the first child of the root's second child. A step that
// finds no child ends the walk with null.
TComPtr<VIVectorObject> CommandTest::At(std::initializer_list<int> path) const {
  TComPtr<VIVectorObject> current = KHold(m_pDoc->GetRoot());
  for (int i : path) {
    if (!current) break;
    TComPtr<VIVectorObject> next;
    current->GetChildAt(next, i);
    current = next;
  }
  return current;
}

namespace {

// Depth first, the element before its children, so with duplicate names the first in document
// order wins.
TComPtr<VIVectorObject> FindId(VIVectorObject* pElement, const std::string& strId) {
  CString name;
  pElement->GetDisplayName(name);
  if (strId == std::string(name)) return KHold(pElement);
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild))
    if (TComPtr<VIVectorObject> found = FindId(pChild, strId)) return found;
  return TComPtr<VIVectorObject>();
}

}  // namespace

TComPtr<VIVectorObject> CommandTest::ById(const std::string& strId) const { return FindId(m_pDoc->GetRoot(), strId); }

// Finds the tag by the first id="..." in the saved text, so ids must be unique; an element whose
// id isn't written gives an empty string.
std::string CommandTest::Attr(VIVectorObject* pElement, const std::string& strName) const {
  // Read from the written text of the element's opening tag.
  const std::string strText = Save();
  CString id;
  pElement->GetDisplayName(id);
  const std::string strKey = "id=\"" + std::string(id) + "\"";
  const size_t nAt = strText.find(strKey);
  if (nAt == std::string::npos) return std::string();
  const size_t nStart = strText.rfind('<', nAt);
  const size_t nEnd = strText.find('>', nAt);
  const std::string strTag = strText.substr(nStart, nEnd - nStart);
  // The writer breaks long tags: an attribute follows a space or a line's indent.
  const std::string strAttr = strName + "=\"";
  for (size_t nValue = strTag.find(strAttr); nValue != std::string::npos; nValue = strTag.find(strAttr, nValue + 1)) {
    // Asked for width in stroke-width="2" width="10", the first match follows a hyphen and is
    // passed over, and the second gives 10.
    if (nValue == 0 || !std::isspace(static_cast<unsigned char>(strTag[nValue - 1]))) continue;
    const size_t nFrom = nValue + strAttr.size();
    return strTag.substr(nFrom, strTag.find('"', nFrom) - nFrom);
  }
  return std::string();
}

std::string CommandTest::Children(VIVectorObject* pElement) const {
  if (!pElement) pElement = m_pDoc->GetRoot();
  std::string strOut;
  for (int nChild = 0; nChild < pElement->GetChildCount(); ++nChild) if (VIVectorObject* pChild = KChildAt(pElement, nChild)) {
    CString name;
    pChild->GetDisplayName(name);
    if (!strOut.empty()) strOut += ",";
    strOut += std::string(name);
  }
  return strOut;
}
