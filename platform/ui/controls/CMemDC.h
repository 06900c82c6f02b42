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
