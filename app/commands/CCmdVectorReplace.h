#pragma once
// Commands that exchange whole objects: replace one element by another (a replaced filter is
// replaced in every filter property that used it), change the character data of a text
// element, and replace the whole drawing by one decoded from edited source text.

#include <string>

#include "app/commands/CCmdDocument.h"
#include "app/commands/CCmdVectorMixins.h"
#include "svgdecode/elements/VIVectorSVGDocument.h"

class CCmdVectorReplace : public CCmdDocument {
 public:
  explicit CCmdVectorReplace(int nStringId) : CCmdDocument(nStringId) {}
  void SetObjects(VIVectorObject* pOld, VIVectorObject* pNew) {
    m_pOld = pOld;
    m_pNew = pNew;
  }
  // 110 when the old element is not a child of its parent.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 private:
  void ReplaceFilterReferences(VIVectorObject* pElement, CSorvaleDoc* pDoc);

  TComPtr<VIVectorObject> m_pOld, m_pNew;
};

class CCmdVectorTextObjectUpdate : public CCmdDocument {
 public:
  explicit CCmdVectorTextObjectUpdate(int nStringId = ID_CMD_TEXT_UPDATE);
  void SetTextObject(VIVectorObject* pText) { m_pText = pText; }
  void SetText(const std::string& strText) { m_strText = strText; }
  // 101 without a text element.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 private:
  TComPtr<VIVectorObject> m_pSaved, m_pText;
  std::string m_strText;
};

class CCmdVectorUpdateSVG : public CCmdVectorSelectionMixin, public CCmdDocument {
 public:
  explicit CCmdVectorUpdateSVG(int nCommandId = ID_CMD_UPDATE_SOURCE);
  void SetNewContent(VIVectorSVGDocument* pDocument) { m_pContent = pDocument; }
  // 101 without content.
  int Execute(CSorvaleDoc* pDoc) override;
  int Undo() override;

 private:
  int SwapContent(CSorvaleDoc* pDoc);

  TComPtr<VIVectorSVGDocument> m_pContent;
};
