#pragma once
// Runs one row operation over one row, through a pipeline as the image routines do.

#include "pixel/rowops/CKRowOpPipeline.h"

inline KRowRef RowRef(int format, std::uint8_t* pPixels, int x = 0, const RGBQUAD* pPalette = nullptr,
                      int nPaletteCount = 0) {
  return KRowRef{format, nPaletteCount, pPalette, pPixels, x, 0, 64, 1};
}

inline KRowRef NoRow() { return KRowRef{}; }

inline void RunRowOp(CKRowOp& op, const KRowRef& dst, const KRowRef& src, int nCount, bool bQuiet = false) {
  KRowArgs args{dst, src, nCount};
  CKRowOpPipeline pipeline(op, args, keKernelBest, bQuiet);
  pipeline.RunRow(args);
}
