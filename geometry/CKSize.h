#pragma once
// A size of two doubles. SKSIZE is the plain record; CKSize adds only a virtual destructor.

struct SKSIZE {
  double width = 0.0;
  double height = 0.0;
};

class CKSize : public SKSIZE {
 public:
  CKSize() = default;
  CKSize(double w, double h) : SKSIZE{w, h} {}
  explicit CKSize(const SKSIZE& s) : SKSIZE(s) {}
  CKSize(const CKSize&) = default;
  CKSize& operator=(const CKSize&) = default;
  virtual ~CKSize() = default;
};
