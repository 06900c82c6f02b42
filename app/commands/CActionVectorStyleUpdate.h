#pragma once
// The undo record that puts one element into the drawing: paint servers and filters go into a
// defs element (and are not inserted twice when an equal one is there), the element's id is
// made unique, it keeps its place on the canvas under a transformed parent, and the paint
// servers and filters it refers to are resolved against the drawing or brought in with it.

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/commands/CCmdVectorMixins.h"
#include "app/commands/CVectorActions.h"

class CActionVectorStyleUpdate : public CAction {
 public:
  CActionVectorStyleUpdate() = default;
  ~CActionVectorStyleUpdate() override = default;

  void SetElement(VIVectorObject* p) { m_pElement = p; }
  // Null: the element is not inserted, only its references are resolved.
  void SetParent(VIVectorObject* p) { m_pParent = p; }
  // A selection object the element is appended to.
  void SetSelection(VIVectorObject* p) { m_pSelection = p; }
  void SetRoot(VIVectorObject* p) { m_pRoot = p; }
  void SetDocument(CSorvaleDoc* pDoc) { m_pDoc = pDoc; }
  // Set: defs-kind elements go into defs and every change is announced.
  bool m_bPlacement = false;
  // Set: the element is given in the user units of the parent's coordinate system and goes in
  // as it is; clear: it is given in world units and takes the inverse of the parent's total
  // transform, so that it stays where it was drawn.
  bool m_bInParentSpace = false;

  // 110 when a referred element cannot be placed; everything done before is taken back first.
  int Do() override;
  int Undo() override;

  // The part of an id before its numeric suffix ("_N", N > 0), else the whole id.
  static std::string BaseOfId(const std::string& strId);
  // The id text of an element; empty without one.
  static std::string GetIdText(VIVectorObject* pElement);
  static void SetIdText(VIVectorObject* pElement, const std::string& strText);
  // The name made a valid XML name, or base_(N+1) repeatedly until it is in no collected id
  // (compared without case).
  std::string MakeUniqueId(const std::string& strName) const;
  // The element when it is a defs, else the first defs below it (depth first); null for none.
  static VIVectorObject* FindDefs(VIVectorObject* pElement);

 private:
  bool HasId(const std::string& strId) const;
  void CollectIds(VIVectorObject* pElement);
  VIVectorObject* FindEquivalent(VIVectorObject* pElement, const std::string& strId, VIVectorObject* pWithin);
  // The defs to put referred elements in (made under the root when there is none); null
  // when none can be made.
  VIVectorObject* DefsFor(VIVectorObject* pStart);
  // Resolves one referred element: an equal one in the drawing is used instead (answers it),
  // else it is inserted (answers it). Null when it was not placed.
  int PlaceReferred(VIVectorObject* pReferred, VIVectorObject*& pUse);
  int ResolveReferences();
  // The first element below the root (document order) of the type whose id is the text
  // (without case); the ids passed on the way are collected.
  VIVectorObject* FindByIdAndType(EVObjectType nType, const std::string& strId, VIVectorObject* pWithin);
  // A marker or xlink:href reference still waiting for its target (url(#id) or #id, bound to
  // nothing) is bound to the marker, or the symbol (else the use), of that id in the drawing.
  void BindPending(VIVectorProperty* pProperty, bool bHref);
  void Announce(VIVectorObject* pElement, int nKind);

  bool m_bReferenced = false;
  bool m_bInserted = false;
  bool m_bSelected = false;
  std::vector<TComPtr<VIVectorObject>> m_referred;
  // Elements whose id was made unique, with the id they had.
  std::vector<std::pair<TComPtr<VIVectorObject>, std::string>> m_renamed;
  // The ids met, lower-cased (ids compare without case).
  std::unordered_set<std::string> m_ids;
  void AddId(const std::string& strId);
  TComPtr<VIVectorObject> m_pElement, m_pParent, m_pSelection, m_pRoot;
  VIVectorObject* m_pContainer = nullptr;
  TComPtr<VIVectorObject> m_pMadeDefs;  // a defs this action created
  std::string m_strOldId;
  // What placing under a transformed parent changed on the element, and the references
  // pointed at equal elements already in the drawing.
  CActionList m_changes;
  CSorvaleDoc* m_pDoc = nullptr;
};

// Records, through property actions, every property that an override set received.
int KApplyOverrides(VIVectorObject* pElement, VIVectorProperties* pOverrides, CActionList& list, CSorvaleDoc* pDoc);
