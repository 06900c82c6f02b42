#pragma once
// The filter editor's matrix pages: the colour matrix, the four transfer functions and the two
// convolve-matrix pages.

#include "app/filtereditor/CFePropertyPage.h"

class CFeColorMatrixPPG : public CFePropertyPage {
 public:
  CFeColorMatrixPPG();
};

class CFeFuncRComponentTransferPPG : public CFePropertyPage {
 public:
  CFeFuncRComponentTransferPPG();
};

class CFeFuncGComponentTransferPPG : public CFePropertyPage {
 public:
  CFeFuncGComponentTransferPPG();
};

class CFeFuncBComponentTransferPPG : public CFePropertyPage {
 public:
  CFeFuncBComponentTransferPPG();
};

class CFeFuncAComponentTransferPPG : public CFePropertyPage {
 public:
  CFeFuncAComponentTransferPPG();
};

class CFeConvolveMatrixPPG : public CFePropertyPage {
 public:
  CFeConvolveMatrixPPG();
};

class CFeConvolveMatrix2PPG : public CFePropertyPage {
 public:
  CFeConvolveMatrix2PPG();
};
