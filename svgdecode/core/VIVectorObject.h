#pragma once
// The interface of every node of the document tree (id 130). It bundles the child list, the
// parent link and the property set, so one object has one of each, reachable from any of its
// interfaces.

#include "platform/CString.h"
#include "svgdecode/core/VIVectorChildMixin.h"
#include "svgdecode/core/VIVectorParentMixin.h"
#include "svgdecode/core/VIVectorProperties.h"

class CVectorUnitContext;
struct SVectorStyleTable;

class VIVectorObject : public virtual VIVectorUnknown,
                       public virtual VIVectorChildMixin,
                       public virtual VIVectorParentMixin,
                       public virtual VIVectorProperties {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 130;

  virtual EVObjectType GetTypeId() = 0;
  // The text of the "id" attribute when it is not empty, else the tag name (empty for a type
  // without one).
  virtual void GetDisplayName(CString& out) = 0;
  // A deep copy holding the only reference; null when the class cannot copy.
  virtual TComPtr<VIVectorObject> CloneObject() = 0;
  virtual int CompareObject(VIVectorObject* pOther) = 0;
  // A property the caller may change, with a reference. With an override set the element is
  // never changed: a property found there is returned, one of the element's own is duplicated
  // into it, and a new one is added to it (kind 0). Without one, a missing property is created
  // in the element's own set (kind 0).
  virtual TComPtr<VIVectorProperty> GetOrCreateProperty(int nAttributeId, int nKind,
                                                        VIVectorProperties* pOverrides) = 0;
  // Fills the table with the style that applies here: the ancestors' first, from the root
  // down, then the element's own. "filter" and "opacity" come only from the element itself.
  virtual void CollectInheritedStyle(SVectorStyleTable& table) = 0;
  // Sets em and ex from the element's own "font-size"; false when it has none.
  virtual bool ApplyFontSize(CVectorUnitContext& context) = 0;
  // The ancestors' font sizes first, then the element's own, so the nearest one wins.
  virtual bool ApplyInheritedFontSize(CVectorUnitContext& context) = 0;
  // A value that users of the element store; the object model never reads it.
  virtual int GetUserValue() = 0;
  virtual void SetUserValue(int nValue) = 0;
};
