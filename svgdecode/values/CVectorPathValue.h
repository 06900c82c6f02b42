#pragma once
// The path value (type 79): a node list held like the path data value, offering only access to
// it. Copies and comparisons carry the nodes, as for path data.

#include "svgdecode/values/TVectorValueBase.h"
#include "svgdecode/values/VVectorValueConstructor.h"

class CVectorNodeCollection;

class VIVectorPathValue : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 83;
  virtual CVectorNodeCollection* GetNodes() const = 0;
  // Takes the list over; a list already held is not freed.
  virtual void SetNodes(CVectorNodeCollection* pNodes) = 0;
};

class CVectorPathValue final : public TVectorValueBase<CVectorPathValue, VIVectorPathValue> {
 public:
  static constexpr VectorValueType kTypeId = 79;
  CVectorPathValue() = default;
  ~CVectorPathValue() override;

  CVectorNodeCollection* GetNodes() const override { return m_pNodes; }
  void SetNodes(CVectorNodeCollection* pNodes) override { m_pNodes = pNodes; }
  void CopyValue(const VIVectorUnknown* pSource) override;
  // -1 for another kind; both without a list 0, one without -1; then as the node lists.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CVectorNodeCollection* m_pNodes = nullptr;  // owned
};

using CVectorPathValueConstructor = TVectorValueConstructor<CVectorPathValue>;
