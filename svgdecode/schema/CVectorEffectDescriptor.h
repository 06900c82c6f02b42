#pragma once
// The schema of filter-effect preset documents: an effect holds the svg of the filter and the
// dialog whose controls edit its parameters. The svg inside brings the SVG schema back.

#include "svgdecode/schema/VVectorXMLDescriptor.h"

class CVectorEffectDescriptor : public VVectorXMLDescriptor {
 public:
  const int* GetChildTypes(EVObjectType nType) const override;
  const int* GetStubChildTypes(EVObjectType) const override { return nullptr; }
  const int* GetAttributeList(EVObjectType nType) const override;
  const int* const* GetAttributeGroups(EVObjectType nType) const override;
  const SAttributeKindPair* GetAttributeKinds(int nAttributeId) const override;
  const int* GetRequiredAttributes(EVObjectType) const override { return nullptr; }
  const int* GetStylePropertyList(EVObjectType) const override { return nullptr; }
  const int* const* GetStylePropertyGroups(EVObjectType) const override { return nullptr; }
  const int* GetStubAttributeList(EVObjectType) const override { return nullptr; }
  const int* const* GetStubAttributeGroups(EVObjectType) const override { return nullptr; }
};
