#pragma once
// The stop bar: a child window that shows one gradient's stops as a horizontal colour bar with
// a marker under it for each stop. A click on a marker selects its stop, a drag moves it, a
// double click or a right click edits it in the Stop Attributes dialog.
//
// Showing a gradient never changes it. Every edit (a drag that moved a stop, a stop changed in
// the dialog, an added or removed stop) makes the gradient's new child list (its stops sorted
// by offset, changed stops as new elements, then its other children in their order) and hands
// it to the change sink as one step; the drawing's host turns that into an undoable command,
// so the stop elements it held before are never written to. Without a sink the list replaces
// the children directly. After a drag that moved a stop and after a dialog change the host
// window hears WM_COMMAND with the bar's id and code kStopBarChanged.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/WinTypes.h"
#include "platform/ui/core/CWnd.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

// Where the stop bar's edits go.
class VGradientStopSink {
 public:
  virtual ~VGradientStopSink() = default;
  // Makes the list the gradient's children as one step; false when refused (the bar then shows
  // the gradient as it is).
  virtual bool ReplaceGradientChildren(VIVectorObject* pGradient, const std::vector<TComPtr<VIVectorObject>>& children) = 0;
};

// Replaces every child of the gradient by the list (each child's parent set). 0, or the first
// failing append's code.
int KReplaceGradientChildren(VIVectorObject* pGradient, const std::vector<TComPtr<VIVectorObject>>& children);

// A stop's offset as a fraction of the gradient's length: a percentage over 100, a plain number
// as it is.
double KStopOffsetFraction(double dOffset, int nUnit);

// One stop's values as the Stop Attributes dialog shows them.
struct SStopValues {
  COLORREF color = 0;
  double dOpacity = 1.0;  // fraction
  double dOffset = 0.0;   // percent
};

// Registers the stop markers (data/icons/paint/<id>.svg, the selected and the normal marker) as
// control bitmaps the renderer draws when a stop bar first asks for them; the count registered.
using StopMarkerRenderer = bool (*)(const std::string& strPath, int cx, int cy, std::vector<std::uint8_t>& bgra);
int KRegisterStopMarkers(StopMarkerRenderer pfnRender);

class CGradientSlider : public CWnd {
  DECLARE_DYNAMIC(CGradientSlider)
 public:
  // Codes of WM_COMMAND to the host: a stop changed; another stop was selected with the mouse.
  enum : WORD { kStopBarChanged = 0x53B, kStopBarSelected = 0x53C };
  enum : int { kMarkerSize = 10 };

  struct SStopInfo {
    COLORREF color = 0;     // stop-color; black when the stop has none
    double dOpacity = 1.0;  // stop-opacity as a fraction
    int x = 0;              // left edge of the marker in the window
    int y = 0;              // top of the marker (the strip's top)
    int nUnit = 1;          // 1 percentage, 0 plain number
    double dOffset = 0.0;   // the offset's value in its unit
    int nIndex = 0;         // position in the list
    TComPtr<VIVectorObject> stop;  // the element shown; null for a stop not yet written
    bool bChanged = false;  // written as a new element at the next commit
    bool bNewColor = false, bNewOpacity = false;
    double Fraction() const;
  };

  CGradientSlider();
  ~CGradientSlider() override;

  // Holds the gradient to edit; nothing is loaded or drawn.
  void AttachGradient(VIVectorObject* pGradient);
  // The window told of changes (the parent when none is set).
  void SetHost(CWnd* pHost) { m_pHost = pHost; }
  void SetSink(VGradientStopSink* pSink) { m_pSink = pSink; }
  // Lays the bar out over the window's present size (the bar above, the marker strip added
  // below), loads the stops, selects the first. Throws CKException when the gradient cannot be
  // read.
  int Initialize();
  // Shows another gradient (null: none), unchanged.
  void SetGradient(VIVectorObject* pGradient);
  TComPtr<VIVectorObject> GetGradient() const { return m_gradient; }

  // Runs the Stop Attributes dialog; on OK adds the stop, selected, as one change. 
  bool AddStop();
  // Removes the selected stop as one change; false when none is selected. Nothing is selected
  // afterwards.
  bool RemoveSelectedStop();
  // Sorts the stops and writes them back when that changes the gradient; repaints.
  void Refresh();
  // Gives every stop without stop-color or stop-opacity the value the bar shows for it (black,
  // opaque) as one change: a gradient put to use has its missing stop values filled in from
  // the stops around them (FillMissingStopValues), which is not what the bar showed. True when
  // a stop was written.
  bool WriteShownValues();

  SStopInfo* GetSelectedStop() const { return m_nSelected < 0 ? nullptr : m_stops[m_nSelected].get(); }
  void SetSelectedStop(int nIndex) { m_nSelected = nIndex >= 0 && nIndex < static_cast<int>(m_stops.size()) ? nIndex : -1; }
  TComPtr<VIVectorObject> GetSelectedStopElement() const;
  // Gives the selected stop the colour or opacity (a fraction) as one change; false when no
  // stop is selected or nothing changes.
  bool SetSelectedStopColor(COLORREF cr);
  bool SetSelectedStopOpacity(double dOpacity);
  const std::vector<std::unique_ptr<SStopInfo>>& GetStops() const { return m_stops; }
  // The window's rectangle in its host's client area with the marker strip.
  RECT GetExtentInHost() const;
  const RECT& GetBarRect() const { return m_rcBar; }

  // Geometry of the marker strip.
  int PercentToX(double dPercent) const;
  double XToPercent(int x) const;
  bool IsInitialized() const { return m_bInitialized; }

 protected:
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;
  void OnLButtonDblClk(UINT nFlags, POINT pt) override;
  void OnRButtonDown(UINT nFlags, POINT pt) override;
  void OnCaptureChanged(CWnd* pWnd) override;
  void OnDestroy() override;

 private:
  void LoadStops();
  void BuildDisplayGradient();
  // Sorts the records and hands the new child list to the sink; true when it was taken.
  bool Commit();
  int HitMarker(POINT pt) const;
  void EndDrag(bool bCommit);
  void EditStop(int nIndex);
  void Notify(WORD nCode = kStopBarChanged);

  TComPtr<VIVectorObject> m_gradient;
  TComPtr<VIVectorObject> m_display;
  std::vector<std::unique_ptr<SStopInfo>> m_stops;
  std::vector<TComPtr<VIVectorObject>> m_others;  // the gradient's children that are not stops
  RECT m_rcBar{};
  RECT m_rcStrip{};
  CWnd* m_pHost = nullptr;
  VGradientStopSink* m_pSink = nullptr;
  int m_nSelected = -1;
  int m_nMarkerWidth = kMarkerSize, m_nMarkerHeight = kMarkerSize;
  bool m_bInitialized = false;
  bool m_bDragging = false;
  bool m_bMoved = false;
  int m_nDragOffset = 0;
};
