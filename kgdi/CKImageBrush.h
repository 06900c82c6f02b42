#pragma once
// A brush that tiles a raster image: patterns and image fills. The image is copied into a BGRA
// image when the brush is made; pixels are sampled at their centres, nearest neighbour, the
// tile repeating in both directions.

#include "kgdi/CKBrush.h"
#include "kgdi/KGeometry.h"
#include "pixel/CRowIterator.h"

class CKImageBrush : public CKBrush {
 public:
  CKImageBrush();
  bool Begin(const KBrushTarget& target) override;
  void GetSpanColours(std::uint32_t* pColours, int x, int y, int n) override;
  void WriteSpanDirect(std::uint8_t* pRow, int x, int y, int n) override;

 private:
  friend CKBrush* KNewImageBrush(HGLOBAL, HGLOBAL, double, double, double, double, const double*);
  CRowIterator m_image;  // keFormatBGRA
  bool m_bHasAlpha = false;
  double m_x = 0, m_y = 0, m_dTileWidth = 0, m_dTileHeight = 0;
  double m_transform[9];
  double m_mapping[9];
  CKRowOpCopy m_copy;  // direct writes into formats other than BGRA
};

// A new image brush (count 1) over a packed bitmap (1, 4, 8 or 24 bits) and an optional 8-bit
// alpha bitmap of the same size; null when a bitmap cannot be read or memory runs out. A tile
// size below 1e-6 becomes the image's own.
CKBrush* KNewImageBrush(HGLOBAL hBitmap, HGLOBAL hAlpha, double x, double y, double tileWidth, double tileHeight,
                        const double* pTransform);
