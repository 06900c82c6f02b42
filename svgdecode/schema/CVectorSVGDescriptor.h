/*
 * Supplies the SVG tables behind the base class's lookups: it overrides the ten pure table
 * operations and adds no fields, so the inherited checks for children, attributes, styles and
 * stubs run on these lists.
 */
#pragma once
// The schema of SVG 1.0 as the editor reads it.

#include "svgdecode/schema/VVectorXMLDescriptor.h"

class CVectorSVGDescriptor : public VVectorXMLDescriptor {
 public:
  const int* GetChildTypes(EVObjectType nType) const override;
  const int* GetStubChildTypes(EVObjectType nType) const override;
  const int* GetAttributeList(EVObjectType nType) const override;
  const int* const* GetAttributeGroups(EVObjectType nType) const override;
  // Keyed by attribute id alone; the base then searches the pairs for the element type.
  const SAttributeKindPair* GetAttributeKinds(int nAttributeId) const override;
  const int* GetRequiredAttributes(EVObjectType nType) const override;
  const int* GetStylePropertyList(EVObjectType nType) const override;
  const int* const* GetStylePropertyGroups(EVObjectType nType) const override;
  const int* GetStubAttributeList(EVObjectType nType) const override;
  const int* const* GetStubAttributeGroups(EVObjectType nType) const override;
};
