#pragma once
// The base of the tools that create or edit elements: the style new elements get, and the
// selection's plain outline while the tool is current. VNavigationTool: the zoom of the tools
// that navigate.

#include <functional>
#include <memory>

#include "app/tools/VToolContext.h"
#include "app/view/CTool2.h"
#include "svgdecode/core/VIVectorProperties.h"

class CSorvaleDoc;
class CToolView2;

class CToolVector : public CTool2 {
 public:
  // Owns the context.
  CToolVector(VToolContext* pContext, int nPreciseCursor);
  ~CToolVector() override;

  // Installs a selection overlay without handles and refreshes the active document's views.
  bool Activate() override;
  // Takes the overlay back (even when the answer is false) and refreshes the views.
  bool Deactivate() override;

  // Consumes the reference it is given.
  virtual void SetDefaultProperty(VIVectorProperty* pProperty);
  void RemoveDefaultProperty(int nAttributeId);
  // Merges a copy of the default style into the element's properties.
  void ApplyDefaultProperties(VIVectorObject* pElement);
  VIVectorProperties* GetDefaultProperties() const { return m_pDefaults.Get(); }
  VToolContext* GetContext() const { return m_pContext.get(); }

 protected:
  TComPtr<VIVectorProperties> m_pDefaults;
  std::unique_ptr<VToolContext> m_pContext;
};

class VNavigationTool {
 public:
  virtual ~VNavigationTool() = default;
  // Zooms the active view to the factor about its client centre and repaints it; the view's
  // zoom hint tells the listeners.
  virtual void SetZoom(double dZoom);
};

// The active document when it is a drawing, else null.
CSorvaleDoc* KActiveToolDocument();
// Refreshes every view of the active drawing, when there is one.
void KRefreshActiveDocument();
// A rubber band from the client point, drawn inverted with the mouse captured until a button
// goes up; onStep sees each new rectangle. The last rectangle, erased and normalised.
RECT KTrackInvertedBand(CToolView2* pView, POINT start, const std::function<void(const RECT&)>& onStep = {});
