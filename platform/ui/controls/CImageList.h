#pragma once
// Pictures of one size kept by index, each drawn with its mask colour left out.

#include <vector>

#include "platform/ui/controls/CtlDraw.h"

enum : UINT { ILC_MASK = 0x0001, ILC_COLOR24 = 0x0018 };

class CImageList {
 public:
  // Pictures of cx x cy; the mask colour of the pictures added (CLR_INVALID: none).
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  void DeleteImageList() { m_images.clear(), m_cx = m_cy = 0; }
  bool IsCreated() const { return m_cx > 0; }
  // Appends the picture with crMask as its transparent colour; its index, -1 for a picture of
  // another size or a list not created.
  int Add(const SCtlPicture& picture, COLORREF crMask);
  // Puts the picture, with crMask as its transparent colour, in place of the one at the index;
  // FALSE for an index out of range or a picture of another size.
  BOOL Replace(int nImage, const SCtlPicture& picture, COLORREF crMask);
  int GetImageCount() const { return static_cast<int>(m_images.size()); }
  SIZE GetImageSize() const { return SIZE{m_cx, m_cy}; }
  const SCtlPicture* GetImage(int nImage) const;
  // Draws the picture with its top left at the point; FALSE for an index out of range.
  BOOL Draw(CDC* pDC, int nImage, POINT pt) const;

 private:
  int m_cx = 0;
  int m_cy = 0;
  std::vector<SCtlPicture> m_images;
};
