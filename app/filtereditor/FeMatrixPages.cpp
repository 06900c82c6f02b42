#include "app/filtereditor/FeMatrixPages.h"

// Templates 474 (colour matrix), 475 (transfer function; the tabs' captions are the strings
// 34110 to 34113), 27047 and 27055 (convolve matrix).
CFeColorMatrixPPG::CFeColorMatrixPPG() : CFePropertyPage(474) {}
CFeFuncRComponentTransferPPG::CFeFuncRComponentTransferPPG() : CFePropertyPage(475, 34110) {}
CFeFuncGComponentTransferPPG::CFeFuncGComponentTransferPPG() : CFePropertyPage(475, 34111) {}
CFeFuncBComponentTransferPPG::CFeFuncBComponentTransferPPG() : CFePropertyPage(475, 34112) {}
CFeFuncAComponentTransferPPG::CFeFuncAComponentTransferPPG() : CFePropertyPage(475, 34113) {}
CFeConvolveMatrixPPG::CFeConvolveMatrixPPG() : CFePropertyPage(27047) {}
CFeConvolveMatrix2PPG::CFeConvolveMatrix2PPG() : CFePropertyPage(27055) {}
