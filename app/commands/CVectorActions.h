#pragma once
// The elementary undo records of the drawing: remove an element, replace one by another, remove
// a property, set (or clear) a property. Each holds what it works on with one reference.

#include "app/doc/CHistory.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CSorvaleDoc;

// Removes an element from its parent; undo puts it back at the index it had.
class CActionVectorObjectDelete : public CAction {
 public:
  virtual void SetElement(VIVectorObject* pElement) { m_pElement = pElement; }
  void SetDocument(CSorvaleDoc* pDoc) { m_pDoc = pDoc; }
  int Do() override;
  int Undo() override;

 private:
  TComPtr<VIVectorObject> m_pElement;
  TComPtr<VIVectorObject> m_pParent;
  int m_nIndex = -1;
  CSorvaleDoc* m_pDoc = nullptr;
};

// Puts the new element in the old one's place among its parent's children.
class CActionVectorObjectReplace : public CAction {
 public:
  void SetObjects(VIVectorObject* pOld, VIVectorObject* pNew) {
    m_pOld = pOld;
    m_pNew = pNew;
  }
  // Receives the change notices; none without one.
  void SetDocument(CSorvaleDoc* pDoc) { m_pDoc = pDoc; }
  // 110 when the old element is not a child of its parent (nothing changes).
  int Do() override;
  int Undo() override;

 private:
  TComPtr<VIVectorObject> m_pOld, m_pNew, m_pParent;
  int m_nIndex = -1;
  CSorvaleDoc* m_pDoc = nullptr;
};

// Removes one property from a list (0, 1, 4) or from the first list holding it (2, 3).
class CActionVectorPropertyRemove : public CAction {
 public:
  void Init(int nAttributeId, int nKind) {
    m_nAttributeId = nAttributeId;
    m_nKind = nKind;
  }
  void SetElement(VIVectorObject* pElement) { m_pElement = pElement; }
  int Do() override;
  int Undo() override;

 private:
  TComPtr<VIVectorProperty> m_pRemoved;
  TComPtr<VIVectorObject> m_pElement;
  int m_nAttributeId = 0;
  int m_nKind = 3;
  int m_nIndex = -1;  // where the removed property stood
};

// Exchanges a property of the element with the one it holds; a property without values clears
// the attribute. Undo is the same exchange again, so undo restores the very property object.
class CActionVectorPropertySet : public CAction {
 public:
  void SetProperty(VIVectorProperty* pProperty) { m_pHeld = pProperty; }
  void SetElement(VIVectorObject* pElement) { m_pElement = pElement; }
  void SetDocument(CSorvaleDoc* pDoc) { m_pDoc = pDoc; }
  int Do() override { return Exchange(); }
  int Undo() override { return Exchange(); }

 private:
  int Exchange();

  TComPtr<VIVectorProperty> m_pHeld;
  TComPtr<VIVectorObject> m_pElement;
  int m_nKind = 3;
  int m_nIndex = -1;  // where the held property stood in its list, when it was displaced
  CSorvaleDoc* m_pDoc = nullptr;
};

// A test hook and a building block: an action whose Do answers the given code.
class CActionResult : public CAction {
 public:
  explicit CActionResult(int nResult) : m_nResult(nResult) {}
  int Do() override { return m_nResult; }
  int Undo() override { return 0; }

 private:
  int m_nResult;
};
