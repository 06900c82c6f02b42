/*
 * Keeps an element's text in source-text child nodes. Writing goes through AddText, which SetText
 * calls after clearing the children; GetText gathers the text from the children and folds its
 * white space. With a null element, writes do nothing and GetText gives an empty string.
 */
#include "svgdecode/elements/CVectorTextNodeImpl.h"
#include "svgdecode/base/ElementTypes.h"

#include "platform/KResult.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/elements/VIVectorSourceText.h"

namespace {
}  // namespace

void CVectorTextNodeImpl::AddText(const CKWString& strText) {
  if (!m_pElement) return;
  const int nCount = m_pElement->GetChildCount();
  if (nCount > 0) {
    // Just the last child is tried, so text that follows another kind of child starts a new node
    // and the order of the content is kept.
    TComPtr<VIVectorObject> last;
    m_pElement->GetChildAt(last, nCount - 1);
    TComPtr<VIVectorSourceText> source;
    source.QueryFrom(last.Get());
    if (source) {
      source->AppendText(strText);
      return;
    }
  }
  TComPtr<VIVectorObject> node;
  CreateVectorObject(node, kTypeSourceText);
  TComPtr<VIVectorSourceText> source;
  source.QueryFrom(node.Get());
  if (!source) throw CKException(KMakeError(kResultOutOfMemory));
  source->SetText(strText);
  if (int nResult = m_pElement->AppendChild(node.Get())) throw CKException(nResult);
  // Reached only when AppendChild returned 0, so a refused node is given no parent.
  node->SetParent(m_pElement);
}

void CVectorTextNodeImpl::GetText(CKWString& out) {
  std::u16string text;
  const int nCount = m_pElement ? m_pElement->GetChildCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    TComPtr<VIVectorObject> child;
    m_pElement->GetChildAt(child, i);
    TComPtr<VIVectorSourceText> source;
    source.QueryFrom(child.Get());
    if (!source) continue;
    CKWString piece;
    source->GetText(piece);
    text.append(static_cast<const char16_t*>(piece), piece.GetLength());
  }
  // Folding runs on the joined text, so white space that meets across two children still gives one
  // space: "a " and " b" become "a b".
  std::u16string folded;
  for (char16_t c : text) {
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f') c = u' ';
    if (c == u' ' && (folded.empty() || folded.back() == u' ')) continue;
    folded.push_back(c);
  }
  if (!folded.empty() && folded.back() == u' ') folded.pop_back();
  out = CKWString(folded.c_str(), static_cast<int>(folded.size()));
}

void CVectorTextNodeImpl::SetText(const CKWString& strText) {
  if (!m_pElement) return;
  m_pElement->RemoveAllChildren();
  AddText(strText);
}
