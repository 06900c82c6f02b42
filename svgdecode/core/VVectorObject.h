#pragma once
// The implementation base of every element class: owns the property set, contains the child
// list and the parent link, forwards the three interfaces to them, and implements copying,
// comparison, display names, style inheritance and font-size inheritance.

#include "svgdecode/core/CVectorChildMixin.h"
#include "svgdecode/core/CVectorParentMixin.h"
#include "svgdecode/core/VIVectorObject.h"

class VVectorObject : public virtual VIVectorObject,
                      public virtual CVectorParentMixin,
                      public virtual CVectorChildMixin {
 public:
  // Own operations.
  // Copies the other element's properties into this one (every property duplicated).
  virtual void AssignProperties(VIVectorObject* pOther);
  virtual EVObjectType GetType() = 0;
  // The property from the override set when it holds one with the id and kind, else the
  // element's own (a reference either way), or null.
  virtual TComPtr<VIVectorProperty> FindPropertyWithOverride(int nAttributeId,
                                                             VIVectorProperties* pOverrides,
                                                             int nKind);
  // Adds the property to pSet, or to the element's own set when pSet is null.
  void PutProperty(VIVectorProperty* pProperty, VIVectorProperties* pSet, int nKind);

  // VIVectorObject
  EVObjectType GetTypeId() override { return GetType(); }
  void GetDisplayName(CString& out) override;
  TComPtr<VIVectorObject> CloneObject() override;
  int CompareObject(VIVectorObject* pOther) override;
  TComPtr<VIVectorProperty> GetOrCreateProperty(int nAttributeId, int nKind,
                                                VIVectorProperties* pOverrides) override;
  void CollectInheritedStyle(SVectorStyleTable& table) override;
  bool ApplyFontSize(CVectorUnitContext& context) override;
  bool ApplyInheritedFontSize(CVectorUnitContext& context) override;
  int GetUserValue() override { return m_nUserValue; }
  void SetUserValue(int nValue) override { m_nUserValue = nValue; }

  // VIVectorProperties, passed to the element's own set.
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

  // VIVectorUnknown
  // Answers VIVectorObject, the child list, the parent link and the property set.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  // The other element's parent pointer, clones of its children (parented here) appended, and
  // its properties duplicated. Another kind of object copies nothing.
  VIVectorUnknown* Assign(VIVectorUnknown* pOther) override;
  // -1 for an object that is no element or of another type; else the child lists, then the
  // property sets decide. Parent links never make a difference.
  int Compare(VIVectorUnknown* pOther) override;
  // Element classes that can be copied make a new element of their class assigned from this one.
  VIVectorUnknown* Clone() override { return nullptr; }

 protected:
  // The property set and the child list's slots are made when something is first stored, so
  // a node without attributes or children (a run of text, an empty group) costs neither.
  VVectorObject();
  ~VVectorObject() override;

  // The element itself as VIVectorObject (no reference).
  VIVectorObject* AsObject() { return this; }
  // The parent as an element, with a reference, or null.
  TComPtr<VIVectorObject> GetParentObject();

 private:
  // The element's set, made on first need; read operations treat a missing set as empty.
  VIVectorProperties* Properties();

  TComPtr<VIVectorProperties> m_pProperties;
  int m_nUserValue = 0;
};

// Removes the properties of pRoot and of every element below it. A value that names another
// element (a paint server, an href, a filter, marker or clip path) holds it with a reference,
// so references inside one tree can form a cycle (a pattern whose content is painted with
// the pattern, a use of an ancestor, gradients naming each other) that no release ends; the
// owner of the whole tree calls this when the tree goes, so that every element of it is
// deleted. Nothing changes while something outside the tree still holds one of its elements
// (beyond the references of its child lists and of its own values): that element may still
// be used. The child lists stay as they are.
void KDropTreeProperties(VIVectorObject* pRoot);
