#pragma once
// Decoding elements of the shapes and image: they check their geometry once the attributes
// are read. Path, polyline and polygon without their data fail (and end the parse); negative
// lengths of rect, circle, ellipse and image are set to 0 and reported.

#include "svgdecode/sax/CVectorXMLElement.h"

class CVectorPathElement : public CVectorXMLElement {
 public:
  int Validate() override;
};

class CVectorPolylineElement : public CVectorXMLElement {
 public:
  int Validate() override;
};

class CVectorPolygonElement : public CVectorXMLElement {
 public:
  int Validate() override;
};

class CVectorRectElement : public CVectorXMLElement {
 public:
  int Validate() override;
};

class CVectorCircleElement : public CVectorXMLElement {
 public:
  int Validate() override;
};

class CVectorEllipseElement : public CVectorXMLElement {
 public:
  int Validate() override;
};

class CVectorImageElement : public CVectorXMLElement {
 public:
  int Validate() override;
};
