#pragma once
// Attributes holding one number, integer, length or coordinate, and the stroke properties
// built on them. Text after what was read is ignored ("10px junk" is 10 px); a unit must
// follow its number directly and is compared exactly.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

// A number in a real value (the numeric filter parameters; kind 74); font-size and version
// are kept as read (below).
class CVectorRealAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;

 private:
  // font-size keeps what the file says: a bare number as a real value, a number with a unit
  // (% included) as a length value, a size keyword as its text.
  int ParseFontSize(const CString& strText);
  // The svg element's version: a number, kept as the text read (a string value), so that a
  // save writes "1.0" back as "1.0".
  int ParseVersion(const CString& strText);
};

// A marker's orient (kind 69): "auto", kept as that text (a string value), or an angle, a number
// with an optional unit deg, grad or rad, kept as a real number of degrees.
class CVectorOrientAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// An integer (kind 53).
class CVectorIntegerAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// A length in a value of the class's type: length (65) or coordinate (37).
class VVectorLengthAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;

 protected:
  explicit VVectorLengthAttribute(VectorValueType nValueType) : m_nValueType(nValueType) {}
  // Stores the length of the text in a new value of the class's type.
  int StoreLength(const CString& strText);

 private:
  VectorValueType m_nValueType;
};

class CVectorLengthAttribute : public VVectorLengthAttribute {            // kind 56
 public:
  CVectorLengthAttribute() : VVectorLengthAttribute(65) {}
};
class CVectorCoordinateAttribute : public VVectorLengthAttribute {        // kind 32
 public:
  CVectorCoordinateAttribute() : VVectorLengthAttribute(37) {}
};
class CVectorTextStartOffsetAttribute : public VVectorLengthAttribute {   // kind 92
 public:
  CVectorTextStartOffsetAttribute() : VVectorLengthAttribute(65) {}
};

// "inherit" or a length (negative widths are accepted): stroke-width (86), stroke-dashoffset
// (82).
class VVectorInheritLengthAttribute : public VVectorLengthAttribute {
 public:
  int Parse(const CString& strText) override;

 protected:
  VVectorInheritLengthAttribute() : VVectorLengthAttribute(65) {}
};
class CVectorStrokeWidthAttribute : public VVectorInheritLengthAttribute {};       // kind 86
class CVectorStrokeDashOffsetAttribute : public VVectorInheritLengthAttribute {};  // kind 82

// "inherit" or a number not below 1 (kind 85).
class CVectorStrokeMiterLimitAttribute : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;
};

// Stores a value without content (inherit 61, none 75): 0, or 575.
int KStoreFlagValue(CVectorXMLAttribute& attribute, VectorValueType nType);
