#pragma once
// The rotation dial: a round control for choosing a whole-degree angle by dragging a needle
// around it. 0 points up and angles grow clockwise up to 360. It takes the place of a
// placeholder control of a dialog and tells its parent of changes with WM_COMMAND (its id, code
// kRotationChanged, its window), while the needle is dragged when m_bNotifyWhileDragging is set,
// and always when the button is released.

#include "platform/WinTypes.h"
#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CWnd.h"

class CRotationCtrl : public CWnd {
  DECLARE_DYNAMIC(CRotationCtrl)
 public:
  enum : WORD { kRotationChanged = 1 };
  // Answers of the dialog-code and hit-test queries.
  enum : UINT { kMsgGetDlgCode = 0x0087, kMsgNcHitTest = 0x0084, kDlgcButton = 0x2000 };

  CRotationCtrl() = default;
  ~CRotationCtrl() override;

  // Replaces the parent's child nID (destroyed) by the dial over the same rectangle, and makes
  // its paint buffer. FALSE when there is no parent or no such child, or creation fails.
  BOOL CreateOverDlgItem(UINT nID, CWnd* pParent);
  // Stores the angle brought into 0 .. 360 and repaints; does not notify.
  void SetAngle(int nDegrees);
  int GetAngle() const { return m_nAngle; }

  // The angle, 0 .. 359, of the direction from the centre to the point: up 0, right 90, down
  // 180, left 270.
  static int AngleFromPoint(POINT ptCentre, POINT pt);
  // Half the smaller side of the client area less 6.
  int GetNeedleLength() const;
  POINT GetCentre() const;
  // The needle's end for the present angle.
  POINT GetHandlePoint() const;
  // Draws the dial into the context over the client rectangle.
  void Draw(CDC& dc) const;

  bool m_bNotifyWhileDragging = true;

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* pDC) override;
  void OnLButtonDown(UINT nFlags, POINT pt) override;
  void OnMouseMove(UINT nFlags, POINT pt) override;
  void OnLButtonUp(UINT nFlags, POINT pt) override;

 private:
  void Notify();

  CBitmap* m_pBitmap = nullptr;  // paint buffer, owned
  int m_nAngle = 0;
};
