#pragma once
// What a tool may do with the drawing document and view: reach the render engine, the root
// element, the selection and the insertion parent, run commands with or without undo, and
// install the overlays the views draw. Every tool owns one context; the document owns one for
// its transform handles. A null document or view answers null, 0 or false.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CCommand;
class CKMatrix3x3;
class CSorvaleDoc;
class CSorvaleView;
class CVectorKGDIRenderEngine;
class VNodeEditAnnotation;
class VSelectedShapeAnnotation;
class VTextEditAnnotation;

class VToolContext {
 public:
  virtual ~VToolContext() = default;
  virtual CVectorKGDIRenderEngine* GetRenderEngine(CSorvaleView* pView) = 0;
  // The root svg element, borrowed.
  virtual VIVectorObject* GetRootElement(CSorvaleDoc* pDoc) = 0;
  // The selection element (its child list is the selection), borrowed.
  virtual VIVectorObject* GetSelection(CSorvaleDoc* pDoc) = 0;
  // Where new elements go, with a reference.
  virtual TComPtr<VIVectorObject> GetSelectionGroup(CSorvaleDoc* pDoc) = 0;
  // 0, or 101 without a view.
  virtual int GetWorldToScreenMatrix(CSorvaleView* pView, CKMatrix3x3& m) = 0;
  // The command belongs to the document from here on; without one it is deleted. With undo.
  virtual bool DoCommand(CSorvaleDoc* pDoc, CCommand* pCommand, bool bRefresh) = 0;
  virtual bool DoRegisteredCommand(CSorvaleDoc* pDoc, int nCommandId) = 0;
  // Runs the command once, outside the history.
  virtual bool DoAction(CSorvaleDoc* pDoc, CCommand* pCommand, bool bRefresh) = 0;
  virtual bool IsAvailable() { return true; }
  // The application's overlay slots (see CAnnotationSlots).
  virtual void SetSelectionAnnotation(VSelectedShapeAnnotation* pAnnotation) = 0;
  virtual VSelectedShapeAnnotation* TakeSelectionAnnotation() = 0;
  virtual void PushNodeEditAnnotation(VNodeEditAnnotation* pAnnotation) = 0;
  virtual VNodeEditAnnotation* PopNodeEditAnnotation() = 0;
  virtual void SetTextEditAnnotation(VTextEditAnnotation* pAnnotation) = 0;
  virtual VTextEditAnnotation* TakeTextEditAnnotation() = 0;
  virtual bool IsAnimationRunning(CSorvaleDoc* pDoc) = 0;
  // Seconds; 0 without a document.
  virtual double GetCurrentTime(CSorvaleDoc* pDoc) = 0;
  // Handed to the animation manager, which does nothing with it.
  virtual void SetAnimationValue(CSorvaleDoc* pDoc, double dValue) = 0;
};

class CToolContextSVG final : public VToolContext {
 public:
  CVectorKGDIRenderEngine* GetRenderEngine(CSorvaleView* pView) override;
  VIVectorObject* GetRootElement(CSorvaleDoc* pDoc) override;
  VIVectorObject* GetSelection(CSorvaleDoc* pDoc) override;
  TComPtr<VIVectorObject> GetSelectionGroup(CSorvaleDoc* pDoc) override;
  int GetWorldToScreenMatrix(CSorvaleView* pView, CKMatrix3x3& m) override;
  bool DoCommand(CSorvaleDoc* pDoc, CCommand* pCommand, bool bRefresh) override;
  bool DoRegisteredCommand(CSorvaleDoc* pDoc, int nCommandId) override;
  bool DoAction(CSorvaleDoc* pDoc, CCommand* pCommand, bool bRefresh) override;
  void SetSelectionAnnotation(VSelectedShapeAnnotation* pAnnotation) override;
  VSelectedShapeAnnotation* TakeSelectionAnnotation() override;
  void PushNodeEditAnnotation(VNodeEditAnnotation* pAnnotation) override;
  VNodeEditAnnotation* PopNodeEditAnnotation() override;
  void SetTextEditAnnotation(VTextEditAnnotation* pAnnotation) override;
  VTextEditAnnotation* TakeTextEditAnnotation() override;
  bool IsAnimationRunning(CSorvaleDoc* pDoc) override;
  double GetCurrentTime(CSorvaleDoc* pDoc) override;
  void SetAnimationValue(CSorvaleDoc* pDoc, double dValue) override;
};
