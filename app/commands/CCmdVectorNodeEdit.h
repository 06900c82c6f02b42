#pragma once
// The node commands of the one selected element: a node drag (move, add, append a fitted
// stroke), a node selection and a node operation by code. Each asks the element's node-edit
// interface for the result in an empty override set and records every property of that set,
// so undo brings back the old outline with its node selection and drawing mode. An edit whose
// set gives the element no value it does not already have records nothing and answers 100, so
// the document keeps no step for it and stays unmodified.

#include <memory>

#include "app/commands/CCmdVectorPropertySet.h"
#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "geometry/CKRect.h"

class CVectorNodeCollection;

enum : int { ID_CMD_NODE_EDIT = 3003, ID_CMD_NODE_SELECT = 3014, ID_CMD_NODE_OPERATION = 3041 };

// The single selected element, or null (with 101 in nResult) for no selection or several.
VIVectorObject* KSingleSelectedElement(CSorvaleDoc* pDoc, int& nResult);

class CCmdVectorNodeEdit : public CCmdVectorPropertySetWithAnimation {
 public:
  enum : int { kModeMove = 1, kModeAdd = 2, kModeAppend = 27 };
  explicit CCmdVectorNodeEdit(int nStringId = ID_CMD_NODE_EDIT);
  ~CCmdVectorNodeEdit() override;
  void Reset();
  int Execute(CSorvaleDoc* pDoc) override;
  // Takes the list (mode 27), in view pixels when the matrix is not the identity.
  void SetAppendedNodes(CVectorNodeCollection* pNodes);
  const CVectorNodeCollection* GetAppendedNodes() const { return m_pAppended.get(); }

  CKPoint m_delta{0, 0};
  CKPoint m_ptA{0, 0};  // the node to add, or the end of an appended stroke
  CKPoint m_ptB{0, 0};  // where the gesture started
  CKPoint m_ptC{0, 0};  // where it ended
  CKPoint m_ptD{0, 0};  // a node added before A when valid
  bool m_bDValid = false;
  int m_nHitCode = 0;
  int m_nMode = kModeAdd;
  bool m_bCtrl = false;
  bool m_bShift = false;
  CKMatrix3x3 m_view;

 private:
  std::unique_ptr<CVectorNodeCollection> m_pAppended;
};

class CCmdVectorNodeSelect : public CCmdVectorPropertySetWithAnimation {
 public:
  explicit CCmdVectorNodeSelect(int nStringId = ID_CMD_NODE_SELECT);
  void Reset();
  int Execute(CSorvaleDoc* pDoc) override;

  CKRect m_rect;  // document units; degenerate for a click
  bool m_bCtrl = false;
  bool m_bShift = false;
  CKMatrix3x3 m_view;
};

class CCmdVectorNodeEditOperation : public CCmdVectorPropertySetWithAnimation {
 public:
  explicit CCmdVectorNodeEditOperation(int nStringId = ID_CMD_NODE_OPERATION);
  void Reset();
  int Execute(CSorvaleDoc* pDoc) override;
  void SetPoint(double x, double y) {
    m_point = CKPoint{x, y};
    m_bHasPoint = true;
  }

  CKPoint m_point{0, 0};  // a document point, an offset or two factors, by operation
  bool m_bHasPoint = false;
  int m_nOperation = 2;
  bool m_bHasView = false;
  CKMatrix3x3 m_view;
};
