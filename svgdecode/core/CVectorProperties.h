#pragma once
// The property set class: three property lists, one per kind (0, 1, 4).

#include <memory>

#include "svgdecode/core/CVectorPropertyCollection.h"
#include "svgdecode/core/VIVectorProperties.h"

class CVectorProperties final : public virtual VIVectorProperties {
 public:
  // A new empty set with one reference.
  static void Create(TComPtr<VIVectorProperties>& out);
  // What a holder of a set needs before it has one: the property class and the id lookup of
  // reference values. Create does this too.
  static void RegisterServices();
  // A new set, assigned from pSource when one is given.
  static void CreateCopy(TComPtr<VIVectorProperties>& out, VIVectorProperties* pSource);

  void AddProperty(VIVectorProperty* pProperty, int nKind) override;
  TComPtr<VIVectorProperty> FindProperty(int nAttributeId, int nKind) override;
  TComPtr<VIVectorProperty> FindInheritedProperty(int nAttributeId, int nKind) override;
  TComPtr<VIVectorProperty> GetProperty(int nAttributeId, int nKind) override;
  TComPtr<VIVectorProperty> GetPropertyAt(int nIndex, int nKind) override;
  int GetPropertyCount(int nKind) override;
  CVectorPropertyCollection* GetPropertyList(int nKind) override;
  TComPtr<VIVectorProperty> DetachProperty(int nAttributeId, int nKind) override;
  bool RemoveProperty(int nAttributeId, int nKind) override;
  void CollectStyleProperties(SVectorStyleTable& table) override;
  VIVectorProperties* MergeProperties(VIVectorProperties* pOther,
                                      VIVectorProperties* pReceiving) override;
  void RemoveAllProperties() override;
  TComPtr<VIVectorProperty> FindNextReferencingProperty(VIVectorObject* pTarget,
                                                        int& nCursor) override;

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // Duplicates every property of the other set into the list of the same kind, replacing
  // those of the same id; properties the other set lacks stay.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  VIVectorUnknown* Clone() override;
  // 0 when every list holds as many properties as the other's list of the same kind and each
  // has an equal property of the same id there; -1 otherwise. An object without a property
  // set: 0.
  int Compare(VIVectorUnknown* pOther) override;

 private:
  CVectorProperties() = default;
  ~CVectorProperties() override;

  // The list of kind 0, 1 or 4, else null. The style and animation lists are made on first
  // store (bMake); most elements never need them, and until then they are read as empty.
  CVectorPropertyCollection* ListOfKind(int nKind, bool bMake);

  CVectorPropertyCollection m_attributes;                // kind 0
  std::unique_ptr<CVectorPropertyCollection> m_pStyles;      // kind 1
  std::unique_ptr<CVectorPropertyCollection> m_pAnimations;  // kind 4
};
