#pragma once
// The text-node operations of a text-holding element, carried out on the element's children.

#include "svgdecode/base/CKWString.h"

class VIVectorObject;

class CVectorTextNodeImpl {
 public:
  explicit CVectorTextNodeImpl(VIVectorObject* pElement) : m_pElement(pElement) {}
  virtual ~CVectorTextNodeImpl() = default;
  CVectorTextNodeImpl(const CVectorTextNodeImpl&) = delete;
  CVectorTextNodeImpl& operator=(const CVectorTextNodeImpl&) = delete;

  // Throws CKException (102) when no source-text node can be created.
  virtual void AddText(const CKWString& strText);
  virtual void GetText(CKWString& out);
  virtual void SetText(const CKWString& strText);

 private:
  VIVectorObject* m_pElement;  // not retained: the element owns this object
};
