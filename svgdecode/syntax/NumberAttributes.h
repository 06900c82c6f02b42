#pragma once
// Attributes of one number, integer or length. Text after what was read is ignored, so
// "10px junk" is 10 px, while "10 px" is 10 in user units (a unit must follow directly).

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CKLength;

// A number (real value).
class CVectorRealAttribute : public CVectorXMLAttribute {                       // kind 74
 public:
  int Parse(const CString& strText) override;
};

// An integer (integer value).
class CVectorIntegerAttribute : public CVectorXMLAttribute {                    // kind 53
 public:
  int Parse(const CString& strText) override;
};

// A length stored in a value of the given type (length or coordinate).
class CVectorLengthAttributeBase : public CVectorXMLAttribute {
 public:
  int Parse(const CString& strText) override;

 protected:
  CVectorLengthAttributeBase(VectorValueType nValueType, bool bInherit)
      : m_nValueType(nValueType), m_bInherit(bInherit) {}

 private:
  VectorValueType m_nValueType;
  bool m_bInherit;  // "inherit" stores the inherit value
};

class CVectorLengthAttribute : public CVectorLengthAttributeBase {              // kind 56
 public:
  CVectorLengthAttribute() : CVectorLengthAttributeBase(65, false) {}
};

class CVectorCoordinateAttribute : public CVectorLengthAttributeBase {          // kind 32
 public:
  CVectorCoordinateAttribute() : CVectorLengthAttributeBase(37, false) {}
};

class CVectorTextStartOffsetAttribute : public CVectorLengthAttributeBase {     // kind 92
 public:
  CVectorTextStartOffsetAttribute() : CVectorLengthAttributeBase(65, false) {}
};

// Negative widths are kept: the renderer decides what they draw.
class CVectorStrokeWidthAttribute : public CVectorLengthAttributeBase {         // kind 86
 public:
  CVectorStrokeWidthAttribute() : CVectorLengthAttributeBase(65, true) {}
};

class CVectorStrokeDashOffsetAttribute : public CVectorLengthAttributeBase {    // kind 82
 public:
  CVectorStrokeDashOffsetAttribute() : CVectorLengthAttributeBase(65, true) {}
};

// "inherit" or a number not below 1.
class CVectorStrokeMiterLimitAttribute : public CVectorXMLAttribute {           // kind 85
 public:
  int Parse(const CString& strText) override;
};

// Helpers the attribute classes share: each creates a value, fills it and stores it.
// 0, or the creation failure (575).
int KStoreValueOfType(CVectorXMLAttribute& attribute, VectorValueType nType);
int KStoreReal(CVectorXMLAttribute& attribute, VectorValueType nType, double dValue);
int KStoreLength(CVectorXMLAttribute& attribute, VectorValueType nType, const CKLength& length);
