#pragma once
// The zoom scroll view with rulers (widget 1) along its top and left edges.

#include "app/view/CZScrollView2.h"

class CKelmRulerView2 : public CZScrollView2 {
  DECLARE_DYNAMIC(CKelmRulerView2)
 public:
  CKelmRulerView2();
  // Both do nothing without a ruler widget; a change lays the view out again.
  void ShowRulers(bool bShow);
  void SetRulerUnits(int nUnit);
};
