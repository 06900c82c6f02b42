#pragma once
// Which elements of a drawing hold which others through their values (a use's or an feImage's
// href, a url() paint, a marker, a filter, a gradient's or a tref's href): the places besides
// its own where a change of an element shows. Built on first need by one walk of the tree, then
// kept by the document's change notices: an element put in or taken out (with all below it),
// an element whose properties changed. A referring element is held (with a reference) while it
// is listed, and each entry is checked against its values when it is read, so one left over
// from a change that was not announced is passed by; a referred element is a key only. The
// document drops the index before its tree goes.

#include <functional>
#include <unordered_map>
#include <vector>

#include "svgdecode/core/VIVectorObject.h"

class CReferrerIndex {
 public:
  // Calls visit once with each element that draws pElement again: one holding pElement or an
  // element above it, then, in turn, each holding such an element or one above it, and so on
  // (a cycle of references ends where it meets an element already found). pElement itself is
  // not visited unless it draws itself. The index of pRoot's tree is built first when there is
  // none; with nothing in the drawing referring to anything this costs a lookup.
  void VisitDrawers(VIVectorObject* pRoot, VIVectorObject* pElement, const std::function<void(VIVectorObject*)>& visit);
  // An element put in (bInserted) or taken out, and every element below it.
  void NotePlaced(VIVectorObject* pElement, bool bInserted);
  // The element's own properties changed: what it refers to is read again.
  void NoteChanged(VIVectorObject* pElement);
  // Forgets everything (another tree); the next visit builds the index again.
  void Clear();
  bool IsBuilt() const { return m_bBuilt; }
  // How many elements refer to something (tests).
  size_t GetReferrerCount() const { return m_targetsOf.size(); }

 private:
  void Add(VIVectorObject* pReferrer);
  void Remove(VIVectorObject* pReferrer);

  struct SReferrer {
    TComPtr<VIVectorObject> element;
    std::vector<const VIVectorUnknown*> targets;  // what its values hold
  };
  // Referred element → the elements whose values hold it (held by m_targetsOf); referring
  // element → what it holds.
  std::unordered_map<const VIVectorUnknown*, std::vector<VIVectorObject*>> m_referrersOf;
  std::unordered_map<const VIVectorObject*, SReferrer> m_targetsOf;
  const VIVectorUnknown* m_pRoot = nullptr;  // the tree's root svg element
  bool m_bBuilt = false;
};
