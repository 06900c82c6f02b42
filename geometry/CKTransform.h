#pragma once
// One item of an SVG transform list: its type and its numeric arguments in the order of the
// SVG syntax. A default item is matrix(1 0 0 1 0 0).

#include <vector>

#include "geometry/CKMatrix3x3.h"

class CKTransform {
 public:
  enum {
    kTypeMatrix = 1,     // exactly 6 arguments a b c d e f
    kTypeTranslate = 2,  // tx [ty]
    kTypeScale = 3,      // sx [sy]
    kTypeRotate = 4,     // angle [cx cy], degrees
    kTypeSkewX = 5,      // angle, degrees
    kTypeSkewY = 6,      // angle, degrees
  };

  CKTransform();
  explicit CKTransform(const CKMatrix3x3& m);
  CKTransform(const CKTransform&) = default;
  CKTransform& operator=(const CKTransform&) = default;

  void Reset();
  // False and no change for an unknown type or an argument count the type does not allow.
  bool Set(int type, const std::vector<double>& arguments);
  // A matrix item with the arguments m00, m10, m01, m11, m02, m12.
  void SetMatrix(const CKMatrix3x3& m);
  void SetTranslate(double tx, double ty);
  void SetScale(double sx, double sy);
  void SetRotate(double angle);
  void SetRotateAbout(double angle, double cx, double cy);
  void SetSkewX(double angle);
  void SetSkewY(double angle);

  int GetType() const { return m_nType; }
  void GetArguments(std::vector<double>& out) const { out = m_arguments; }
  // Writes the item's matrix into m. A matrix item writes only its six elements through
  // CKMatrix3x3::Set (callers pass an identity); every other type starts from the identity.
  void ToMatrix(CKMatrix3x3& m) const;

 private:
  int m_nType;
  std::vector<double> m_arguments;
};
