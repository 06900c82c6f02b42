#pragma once
// An element's property set (interface id 137): properties by attribute id in three lists
// selected by a kind: 0 the XML attributes, 1 the declarations of the style attribute, 4 what
// animations add for attributes the element lacks. Kind 2 reads all three lists together.
// Every getter that returns a TComPtr hands out a reference the caller owns.

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorProperty.h"

class CVectorPropertyCollection;
class VIVectorObject;
struct SVectorStyleTable;

enum EVPropertyKind : int {
  kPropertyKindAttribute = 0,
  kPropertyKindStyle = 1,
  kPropertyKindAll = 2,
  kPropertyKindAnimation = 4,
};

class VIVectorProperties : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 137;

  // Puts the property into the kind's list, replacing one of the same id (except id 2, the
  // stub attribute, which may occur any number of times). Other kinds add nothing.
  virtual void AddProperty(VIVectorProperty* pProperty, int nKind) = 0;
  // The first property with the id; kind 2 searches the lists 1, 0, 4 in this order.
  virtual TComPtr<VIVectorProperty> FindProperty(int nAttributeId, int nKind) = 0;
  // The same search: a set does not look beyond itself.
  virtual TComPtr<VIVectorProperty> FindInheritedProperty(int nAttributeId, int nKind) = 0;
  // As FindProperty; when nothing is found a new property is made and added (list 0 for kinds
  // 0 and 2, else the kind's list; any other kind returns it without adding it).
  virtual TComPtr<VIVectorProperty> GetProperty(int nAttributeId, int nKind) = 0;
  // Kind 2 runs through list 0, then 1, then 4. Null outside the list or for another kind.
  virtual TComPtr<VIVectorProperty> GetPropertyAt(int nIndex, int nKind) = 0;
  virtual int GetPropertyCount(int nKind) = 0;
  // The set's own list object (no reference); null for kinds other than 0, 1, 4.
  virtual CVectorPropertyCollection* GetPropertyList(int nKind) = 0;
  // Takes the first property with the id out of its list (kind 2 tries 0, 1, 4) and hands it
  // out with the list's reference.
  virtual TComPtr<VIVectorProperty> DetachProperty(int nAttributeId, int nKind) = 0;
  // DetachProperty, then releases it; true when one was removed.
  virtual bool RemoveProperty(int nAttributeId, int nKind) = 0;
  // Writes this set's styling properties over the table (a style declaration wins over the XML
  // attribute, which wins over an animation-only property). "filter" and "opacity" are cleared
  // first; a property whose value is "inherit" leaves its slot as it was.
  virtual void CollectStyleProperties(SVectorStyleTable& table) = 0;
  // Adds the other set's properties to this one (shared, not copied); a property this set
  // already had with the same id and kind is handed to pReceiving (kind 0) when it is given.
  // Returns pReceiving.
  virtual VIVectorProperties* MergeProperties(VIVectorProperties* pOther,
                                              VIVectorProperties* pReceiving) = 0;
  virtual void RemoveAllProperties() = 0;
  // The next property from nCursor on whose filter reference names pTarget (a "filter"
  // element); nCursor then points just after it. Null at the end.
  virtual TComPtr<VIVectorProperty> FindNextReferencingProperty(VIVectorObject* pTarget,
                                                                int& nCursor) = 0;
};
