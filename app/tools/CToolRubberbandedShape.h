#pragma once
// The base of the tools that draw a shape by dragging a rectangle: a press creates the new
// element in its nominal geometry, a local loop follows the drag and draws the element itself
// in outline as the rubber band under the drag's matrix (drawing it again removes it), and the
// release fits the element into the rectangle in world units, turned when the drag behaviour
// rotates, and inserts it with the create command, which selects it. Escape, a menu, a dialog
// or the view losing the focus cancels the drag and inserts nothing. How the rectangle follows
// the mouse is the shared drag configuration's behaviour for the button and the keys. The
// element is fitted in world units, under the pointer as drawn, then moved into the user units of
// the group it goes into (the insertion parent), where it is inserted as it is.

#include "app/tools/CToolVector.h"
#include "platform/ui/core/UiTypes.h"

class CKMatrix3x3;
class CPositionPane;
class CRubberbandToolConfig;
class CRubberbandToolConfiguration;
class CSorvaleView;

class CToolRubberbandedShape : public CToolVector {
 public:
  // Owns the context; the tool may show the precise cross-hair.
  explicit CToolRubberbandedShape(VToolContext* pContext);
  ~CToolRubberbandedShape() override;

  void OnLButtonDown(UINT nFlags, int x, int y) override;
  void OnRButtonDown(UINT nFlags, int x, int y) override;
  // Edits the drag configuration in its dialog, once an application installs one.
  void Configure() override;

  // The whole gesture from a press at the client point: 0, 100 when the finished element was
  // refused, or the insertion's result.
  virtual int BeginRubberband(UINT nFlags, int x, int y, bool bLeftButton);
  // The new element at the press point (world units) with one reference, or null.
  virtual TComPtr<VIVectorObject> CreateElement(UINT nFlags, int x, int y) = 0;
  virtual bool CanConstrainToSquare() { return true; }
  // Inserts the element with the create command under the insertion parent, in whose user
  // units the gesture made it (outside a gesture: in world units); 0.
  virtual int InsertElement(VIVectorObject* pElement);
  // The element fitted in world units, still outside the drawing, into the user units of pParent's
  // coordinate system (ViewPortUserSpace).
  static void MoveIntoUserSpace(VIVectorObject* pElement, VIVectorObject* pParent);
  // The element to insert for a finished drag (may be another one), or null to insert nothing;
  // it comes in the insertion parent's user units.
  virtual TComPtr<VIVectorObject> FinishElement(TComPtr<VIVectorObject> element, bool bSquare);

  // Follows the drag from the press point (client pixels) and fits the element; the world
  // rectangle, not normalised; empty when the drag was cancelled or could not start.
  RECT TrackRubberband(CSorvaleView* pView, VIVectorObject* pElement, int x, int y, bool bLeftButton);
  // Escape is down, or a menu, dialog or other window message that ends a drag is waiting.
  static bool IsDragCancelled();
  CRubberbandToolConfig& GetDragMode(bool bLeftButton, bool bShift, bool bCtrl);

  // The view the tool works in (the active drawing view), or null.
  static CSorvaleView* GetDrawingView();

 protected:
  // The finished drag's rectangle in world units, normalised (for FinishElement).
  const RECT& GetDragRect() const { return m_dragWorld; }

 private:
  CPositionPane* m_pPositionPane = nullptr;  // one reference, given back by the destructor
  TComPtr<VIVectorObject> m_pParent;  // the insertion parent of the gesture under way
  RECT m_dragWorld{0, 0, 0, 0};
  CRubberbandToolConfiguration* m_pConfiguration;
};

// What Configure runs: a dialog over the configuration that the application installs (null:
// Configure does nothing).
using PFNConfigureRubberband = void (*)(CRubberbandToolConfiguration* pConfiguration);
void KSetRubberbandConfigureHook(PFNConfigureRubberband pfnConfigure);
