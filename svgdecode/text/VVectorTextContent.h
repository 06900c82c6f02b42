#pragma once
// What text, tspan and tref share: positions in user units, the dx and dy lists, white space
// folding, drawing through the shape base and conversion into paths.

#include "geometry/CKRect.h"
#include "svgdecode/text/VIVectorText.h"
#include "svgdecode/text/VVectorTextShape.h"

class VVectorTextContent : public VVectorTextShape, public virtual VIVectorTextContent {
 public:
  // VIVectorTextContent
  void GetPosition(double& x, double& y, int nIndex) override;
  VIVectorListOfCoordinatesValue* GetXList() override;
  VIVectorListOfCoordinatesValue* GetYList() override;
  VIVectorListOfLengthsValue* GetDxList() override;
  VIVectorListOfLengthsValue* GetDyList() override;
  CKWString CollapseWhitespace(const CKWString& strText) override;
  void GetLastDx(double& out) override;
  void GetLastDy(double& out) override;
  void MeasureText(CKWString strText, CKGdiFontRef font, CKRect& rect) override;

  // A pure translation of an element without any transformation of its own moves its x and
  // y (where TranslatesByPosition allows); anything else goes into its transform attribute.
  int Transform(const CKMatrix3x3& m, bool bWorld, VIVectorProperties* pOverrides) override;
  bool CanConvertToPath() override { return true; }
  // A g of one path per drawn character (spaces only advance), not inserted anywhere; null for
  // an element without characters (TextToPath.cpp).
  VIVectorObject* ConvertToPath() override;

 protected:
  VVectorTextContent() = default;
  ~VVectorTextContent() override = default;

  // Whether a missing x or y gives 0 (tspan, tref) instead of leaving the output (text).
  virtual bool ZeroWithoutPosition() const = 0;
  // Moves the element's position by the translation.
  virtual void TranslatePosition(const CKMatrix3x3& m, VIVectorProperties* pOverrides) = 0;
  // Whether a pure translation moves the position (else it goes into the transform attribute).
  virtual bool TranslatesByPosition(VIVectorProperties* /*pOverrides*/) { return true; }

 private:
  CKRect m_rect;  // kept for the text editor; read by nothing here
};
