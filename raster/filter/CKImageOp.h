#pragma once
// The image operator: one filter primitive's work, taking zero, one or two input images and
// writing one output image, and the context that carries the images and rectangles of one run.
// Operators answer 0, 101 (bad argument, wrong pixel format, failed row operation), 102 (out of
// memory) or 106 (a required input image is missing); they never throw.

#include <cstdint>

#include "geometry/CKRect.h"
#include "pixel/CRowIterator.h"
#include "platform/WinTypes.h"

enum KImageOpKind : int {
  keOpArithmeticComposite = 0,
  keOpColorMatrix = 1,
  keOpComponentTransfer = 2,
  keOpBlend = 3,
  keOpConvolveMatrix = 4,
  keOpDiffuseLighting = 7,
  keOpDilate = 8,
  keOpDisplacementMap = 9,
  keOpFilterGraph = 10,
  keOpErode = 11,
  keOpFlood = 12,
  keOpGaussianBlur = 13,
  keOpImage = 14,
  keOpOffset = 16,
  keOpResample = 17,
  keOpSpecularLighting = 19,
  keOpTile = 20,
  keOpTurbulence = 21,
};

// The images and rectangles of one operator run. Every intermediate image has the size of the
// filter rectangle. Converted copies of the inputs made by Prepare belong to the context.
class CKImageOpContext {
 public:
  CKImageOpContext() { Reset(); }
  ~CKImageOpContext() { Release(0); }
  CKImageOpContext(const CKImageOpContext&) = delete;
  CKImageOpContext& operator=(const CKImageOpContext&) = delete;

  // Empty rectangles, no images, scale 1.0, origin (0, 0), nothing owned (owned copies are not
  // freed here).
  void Reset();
  // Copies pFrom (never its ownership), then checks the inputs for nInputs and converts each
  // to its wanted format (-1 keeps it). With bUnify two inputs end in one format: the preferred
  // one when only the second target has it, else the first target. 0, 101, 102 or 106.
  int Prepare(const CKImageOpContext& from, int nInputs, int nFormat1, int nFormat2, int nPreferred, bool bUnify);
  // Deletes the converted copies and answers nResult unchanged.
  int Release(int nResult);

  RECT m_rcBounds;     // extent of the source image
  RECT m_rcFilter;     // the filter region in pixels
  RECT m_rcSubregion;  // the pixels the operator writes, inside m_rcFilter
  RECT m_rcInputSubregion;  // the pixels of the first input's subregion (empty: all of it)
  CRowIterator* m_pOutput;
  CRowIterator* m_pInput1;  // the primitive's in
  CRowIterator* m_pInput2;  // the primitive's in2
  double m_dScale;          // pixels per user unit
  // The user-space point at the images' top-left corner: user point (x, y) lies at pixel
  // position ((x - m_dOriginX) m_dScale, (y - m_dOriginY) m_dScale).
  double m_dOriginX, m_dOriginY;
  std::uint8_t m_nOwnership;  // bit 0: m_pInput1 is an owned copy; bit 1: m_pInput2

 private:
  int ConvertInput(CRowIterator*& pInput, int nTarget, std::uint8_t nBit);
};

class CKImageOp {
 public:
  virtual ~CKImageOp() = default;
  CKImageOp(const CKImageOp&) = delete;
  CKImageOp& operator=(const CKImageOp&) = delete;

  // The output rectangle that the input rectangle can affect (scale: pixels per user unit,
  // horizontal and vertical); the base answers the input rectangle. True on success.
  virtual bool MapRect(SKRECT& out, const SKRECT& in, const double scale[2]);
  // Expected run time in seconds for an output of nWidth x nHeight pixels: the pixels times
  // the cost per pixel over the processor clock.
  virtual double EstimateCost(int nWidth, int nHeight, const double scale[2]);
  virtual int GetInputCount() const = 0;
  virtual int Apply(CKImageOpContext& context) = 0;

  // The filter graph runs operators through here.
  int Run(CKImageOpContext& context) { return Apply(context); }
  void GetSubregion(SKRECT& out) const { out = m_subregion; }
  KImageOpKind GetKind() const { return m_nKind; }
  double GetCostPerPixel() const { return m_dCostPerPixel; }

 protected:
  explicit CKImageOp(KImageOpKind kind, double dCostPerPixel = 60.0);

  SKRECT m_subregion;       // fractions of the filter region: top 0, left 0, right 1, bottom 1
  double m_dCostPerPixel;   // processor cycles per output pixel
  KImageOpKind m_nKind;
};

// The rectangle an operator works on: pRect when given and not empty (not clipped), else the
// whole image.
void GetWorkRect(RECT& out, const CRowIterator& image, const RECT* pRect);

// Pins the processor clock (MHz) that the cost estimates divide by, so that estimates do not
// depend on the machine; 0 returns to the measured clock.
void SetImageOpCpuClock(double dMHz);
// The clock in force: the pinned one, else the measured one (0 when it cannot be measured).
double GetImageOpCpuClock();

// Adds a constant to n signed 16-bit samples in place.
using FAddConstantRow = void (*)(std::int16_t* pRow, int nValue, int n);
FAddConstantRow GetAddConstantRowFunc();
