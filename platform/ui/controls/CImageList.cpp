/*
 * Keeps the pictures in a vector whose positions are the indexes handed out. Create fixes the size
 * that Add and Replace then insist on, and drops the pictures of an earlier use.
 */
#include "platform/ui/controls/CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT /*nFlags*/, int nInitial, int /*nGrow*/) {
  if (cx <= 0 || cy <= 0) return FALSE;
  m_cx = cx;
  m_cy = cy;
  m_images.clear();
  if (nInitial > 0) m_images.reserve(static_cast<size_t>(nInitial));
  return TRUE;
}

int CImageList::Add(const SCtlPicture& picture, COLORREF crMask) {
  if (!IsCreated() || picture.cx != m_cx || picture.cy != m_cy) return -1;
  m_images.push_back(picture);
  // The mask replaces the transparent colour the picture brought along.
  m_images.back().crTransparent = crMask;
  return GetImageCount() - 1;
}

BOOL CImageList::Replace(int nImage, const SCtlPicture& picture, COLORREF crMask) {
  if (nImage < 0 || nImage >= GetImageCount() || picture.cx != m_cx || picture.cy != m_cy) return FALSE;
  SCtlPicture& image = m_images[static_cast<size_t>(nImage)];
  image = picture;
  image.crTransparent = crMask;
  return TRUE;
}

// The pointer leads into the vector, so a later Add or Create can leave it dangling.
const SCtlPicture* CImageList::GetImage(int nImage) const {
  return nImage >= 0 && nImage < GetImageCount() ? &m_images[static_cast<size_t>(nImage)] : nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt) const {
  const SCtlPicture* pPicture = GetImage(nImage);
  if (!pPicture) return FALSE;
  KDrawPicture(pDC, *pPicture, pt.x, pt.y, false);
  return TRUE;
}
