#pragma once
// What the skip test of a pixel render (CVectorKGDIRenderEngine::CanSkipElement) found about
// each plain shape, kept between the renders of one view: the device extent of the shape's
// geometry widened by its stroke's reach, under the transform current when it was found. A
// later render whose transform differs from it only by a translation (a scroll) shifts that
// extent; any other transform, another pen on the surface (its caps and miter limit widen the
// reach) or a shape reached through a reference finds it afresh.
//
// The facts hold while the shape, its ancestors and the units they sit in stay as they were;
// the owner tells the cache what changed:
// - ForgetArea: a change of the drawing whose area (in the coordinates the base transform maps
//   from) covers what changed, old and new, as the document announces it to its views; every
//   shape whose geometry touches the area is found afresh at its next render.
// - Forget: an element put into the drawing or taken out of it; its entry is dropped, so an
//   element taken out holds nothing, and a later element at its address starts afresh.
// - Clear: a change the owner cannot place (a reload, an outside repaint request).
// A render started with BeginRender(false) reads nothing: it finds every shape afresh and keeps
// what it finds, so a whole render puts right whatever was changed without being announced.
// The elements are keys only: nothing is held, read or called through them.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "geometry/CKRect.h"

class CKMatrix3x3;

class CShapeBoundsCache {
 public:
  // What the skip test knows of one element.
  struct SFacts {
    const void* pElement = nullptr;
    bool bKnown = false;  // false: forgotten, found afresh at the next render
    bool bPlain = false;  // a plain shape the test may skip; false: never skipped
    double matrix[6] = {};  // the transform current when found: m00 m01 m02 m10 m11 m12
    double penKey[2] = {};  // what of the surface's pen the extent was widened with
    CKRect device;  // the widened geometry under that transform
  };

  // Starts a render under the base transform (the owner's mapping into the stack's space,
  // scale and translation only). bRead false: nothing found earlier is read, and what this
  // render finds replaces it.
  void BeginRender(const CKMatrix3x3& base, bool bRead);
  bool IsReading() const { return m_bReading; }

  // The element's facts under the current transform (the top of the matrix stack, affine,
  // nine elements) and pen key; for a plain shape with its widened extent moved by the
  // translation between the two into device. Null when none hold there, or while not reading.
  const SFacts* Find(const void* pElement, const double* pCurrent, const double* pPenKey, CKRect& device);
  // Keeps what the test found under the current transform and pen key. device: the widened
  // extent, geometry: the bare geometry, both in the stack's space.
  void Store(const void* pElement, const double* pCurrent, const double* pPenKey, bool bPlain, const CKRect& device,
             const CKRect& geometry);

  void ForgetArea(const CKRect& area);
  void Forget(const void* pElement);
  void Clear();
  // How many elements the cache knows.
  size_t GetCount() const;
  // How many elements it holds an entry for, known or forgotten.
  size_t GetHeldCount() const { return m_slots.size(); }

 private:
  // The slot of an element, or -1; the renders visit the elements in the same order each time,
  // so the slot after the last one found is tried first.
  ptrdiff_t SlotOf(const void* pElement);

  // The facts in the order the renders first found them, each plain shape's geometry in base
  // coordinates beside them (for ForgetArea), and each element's slot.
  std::vector<SFacts> m_facts;
  std::vector<CKRect> m_world;
  std::unordered_map<const void*, size_t> m_slots;
  // Slots of dropped elements (their key null), packed away once they outnumber the held ones.
  size_t m_nDropped = 0;
  size_t m_nNext = 0;
  double m_baseInverse[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool m_bReading = false;
};
