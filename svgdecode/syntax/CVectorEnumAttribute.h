#pragma once
// The keyword attribute: parses a keyword of one value kind's keyword set into a value of that
// kind. Every keyword attribute class is one of these built with its value type.

#include "svgdecode/syntax/CVectorXMLAttribute.h"

class CVectorEnumAttribute : public CVectorXMLAttribute {
 public:
  explicit CVectorEnumAttribute(VectorValueType nValueType) : m_nValueType(nValueType) {}

  VectorValueType GetValueType() const { return m_nValueType; }

  // The keyword compared exactly (case-sensitive) with the kind's set: 0 with the value stored,
  // 573 for a text outside the set (nothing stored), 575 when the kind has no value class.
  int Parse(const CString& strText) override;

 private:
  VectorValueType m_nValueType;
};

// A keyword attribute of a fixed value type. Each instantiation is its own class, named in
// KeywordAttributes.h.
template <VectorValueType nValueType>
class TVectorKeywordAttribute : public CVectorEnumAttribute {
 public:
  TVectorKeywordAttribute() : CVectorEnumAttribute(nValueType) {}
};

// A keyword attribute whose text "inherit" stores the inherit value rather than a keyword
// (the font and text properties whose sets list "inherit" as a keyword of their own).
class CVectorInheritEnumAttribute : public CVectorEnumAttribute {
 public:
  explicit CVectorInheritEnumAttribute(VectorValueType nValueType)
      : CVectorEnumAttribute(nValueType) {}

  int Parse(const CString& strText) override;
};

template <VectorValueType nValueType>
class TVectorInheritKeywordAttribute : public CVectorInheritEnumAttribute {
 public:
  TVectorInheritKeywordAttribute() : CVectorInheritEnumAttribute(nValueType) {}
};
