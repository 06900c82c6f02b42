#pragma once
// An off-screen context for one paint: drawing goes into a bitmap of the target's clip box,
// with the same origin, and reaches the target in one copy when the context ends. Over a
// target without a surface, or when the bitmap cannot be made, it draws into the target.

#include "platform/dc/CDC.h"
#include "platform/dc/CGdiObject.h"

class CMemDC : public CDC {
 public:
  explicit CMemDC(CDC* pTarget);
  ~CMemDC() override;
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;
  // The context to draw with: this one, or the target when not buffering.
  CDC* Get() { return m_bBuffered ? this : m_pTarget; }
  bool IsBuffered() const { return m_bBuffered; }

 private:
  CDC* m_pTarget;
  RECT m_rc{0, 0, 0, 0};
  CBitmap m_bitmap;
  bool m_bBuffered = false;
};

class CWnd;

// An off-screen context for a whole window: a bitmap of the client size, copied to the window
// at (0, 0) when the context ends, and the window validated then unless m_bValidate was
// cleared. What the painting code drew before an exception still reaches the window.
class CDCVirtual : public CDC {
 public:
  explicit CDCVirtual(CWnd* pWnd);
  ~CDCVirtual() override;
  CDCVirtual(const CDCVirtual&) = delete;
  CDCVirtual& operator=(const CDCVirtual&) = delete;
  // False when the window had no client area or the bitmap could not be made: nothing drawn
  // then reaches the window.
  bool IsReady() const { return m_bitmap.IsCreated(); }
  const RECT& GetClientRect() const { return m_rcClient; }

  bool m_bValidate = true;

 private:
  CWnd* m_pWnd;
  CDC* m_pWindowDC = nullptr;  // owned
  CBitmap m_bitmap;
  CBitmap* m_pPrevBitmap = nullptr;
  RECT m_rcClient{0, 0, 0, 0};
};

// Scope guards over one piece of a context's state: each reads it when made and puts it back
// when it ends, whether the scope ends normally or by an exception.
class CAutoRestoreDCPen {
 public:
  explicit CAutoRestoreDCPen(CDC* pDC) : m_pDC(pDC), m_pSaved(pDC->GetCurrentPen()) {}
  virtual ~CAutoRestoreDCPen() { m_pDC->SelectObject(m_pSaved); }
  CAutoRestoreDCPen(const CAutoRestoreDCPen&) = delete;
  CAutoRestoreDCPen& operator=(const CAutoRestoreDCPen&) = delete;

 private:
  CDC* m_pDC;
  CPen* m_pSaved;
};

class CAutoRestoreDCBrush {
 public:
  explicit CAutoRestoreDCBrush(CDC* pDC) : m_pDC(pDC), m_pSaved(pDC->GetCurrentBrush()) {}
  virtual ~CAutoRestoreDCBrush() { m_pDC->SelectObject(m_pSaved); }
  CAutoRestoreDCBrush(const CAutoRestoreDCBrush&) = delete;
  CAutoRestoreDCBrush& operator=(const CAutoRestoreDCBrush&) = delete;

 private:
  CDC* m_pDC;
  CBrush* m_pSaved;
};

class CAutoRestoreDCFont {
 public:
  explicit CAutoRestoreDCFont(CDC* pDC) : m_pDC(pDC), m_pSaved(pDC->GetCurrentFont()) {}
  virtual ~CAutoRestoreDCFont() { m_pDC->SetCurrentFont(m_pSaved); }
  CAutoRestoreDCFont(const CAutoRestoreDCFont&) = delete;
  CAutoRestoreDCFont& operator=(const CAutoRestoreDCFont&) = delete;

 private:
  CDC* m_pDC;
  CFont* m_pSaved;
};

class CAutoRestoreDCBkColor {
 public:
  explicit CAutoRestoreDCBkColor(CDC* pDC) : m_pDC(pDC), m_crSaved(pDC->GetBkColor()) {}
  virtual ~CAutoRestoreDCBkColor() { m_pDC->SetBkColor(m_crSaved); }
  CAutoRestoreDCBkColor(const CAutoRestoreDCBkColor&) = delete;
  CAutoRestoreDCBkColor& operator=(const CAutoRestoreDCBkColor&) = delete;

 private:
  CDC* m_pDC;
  COLORREF m_crSaved;
};

class CAutoRestoreDCBkMode {
 public:
  explicit CAutoRestoreDCBkMode(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->GetBkMode()) {}
  virtual ~CAutoRestoreDCBkMode() { m_pDC->SetBkMode(m_nSaved); }
  CAutoRestoreDCBkMode(const CAutoRestoreDCBkMode&) = delete;
  CAutoRestoreDCBkMode& operator=(const CAutoRestoreDCBkMode&) = delete;

 private:
  CDC* m_pDC;
  int m_nSaved;
};

class CAutoRestoreDCROP2 {
 public:
  explicit CAutoRestoreDCROP2(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->GetROP2()) {}
  virtual ~CAutoRestoreDCROP2() { m_pDC->SetROP2(m_nSaved); }
  CAutoRestoreDCROP2(const CAutoRestoreDCROP2&) = delete;
  CAutoRestoreDCROP2& operator=(const CAutoRestoreDCROP2&) = delete;

 private:
  CDC* m_pDC;
  int m_nSaved;
};
