/*
 * Keeps what was found about each element in two parallel vectors, with a map from element address
 * to their shared index. BeginRender fixes the inverse base that Store needs and rewinds the
 * cursor that SlotOf moves along, so it must come before a render's Find and Store calls. Find
 * answers from a slot and Store fills or replaces one. ForgetArea only marks slots unknown, while
 * Forget empties them and Clear drops them all.
 */
#include "render/CShapeBoundsCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/CKMatrix3x3.h"
#include "geometry/KMat3.h"

namespace {

// An announced area this wide holds every shape: nothing is worth keeping.
constexpr double kWholeDrawing = 1e7;
// Geometry this close to an announced area counts as touching it.
constexpr double kTouch = 0.5;

}  // namespace

void CShapeBoundsCache::BeginRender(const CKMatrix3x3& base, bool bRead) {
  if (!KMat3Invert(base.GetElements(), m_baseInverse)) {
    // A base that maps everything onto a line shows nothing that a later render could trust.
    Clear();
    // Store still transforms with this matrix during the render, so it needs defined contents.
    KMat3SetIdentity(m_baseInverse);
    bRead = false;
  }
  m_bReading = bRead;
  m_nNext = 0;
}

ptrdiff_t CShapeBoundsCache::SlotOf(const void* pElement) {
  size_t nSlot = m_nNext;
  // Skipping an element costs one map lookup, then the cursor is in step again: with A, B, C kept
  // and B not visited, C is found at slot 2 and the cursor moves to 3.
  if (nSlot >= m_facts.size() || m_facts[nSlot].pElement != pElement) {
    const auto it = m_slots.find(pElement);
    if (it == m_slots.end()) return -1;
    nSlot = it->second;
  }
  m_nNext = nSlot + 1;
  return static_cast<ptrdiff_t>(nSlot);
}

const CShapeBoundsCache::SFacts* CShapeBoundsCache::Find(const void* pElement, const double* pCurrent,
                                                          const double* pPenKey, CKRect& device) {
  if (!m_bReading) return nullptr;
  const ptrdiff_t nSlot = SlotOf(pElement);
  if (nSlot < 0) return nullptr;
  const SFacts& facts = m_facts[static_cast<size_t>(nSlot)];
  if (!facts.bKnown) return nullptr;
  // No transform or pen was stored for such an element, so device stays untouched.
  if (!facts.bPlain) return &facts;
  const double* m = facts.matrix;
  // The comparison is exact and leaves out the translations, m[2] and m[5]. Stored with m[2] = 10
  // and now at 4, an extent's left edge of 100 becomes 94.
  if (facts.penKey[0] != pPenKey[0] || facts.penKey[1] != pPenKey[1] || m[0] != pCurrent[0] || m[1] != pCurrent[1] ||
      m[3] != pCurrent[3] || m[4] != pCurrent[4])
    return nullptr;
  const double dx = pCurrent[2] - m[2], dy = pCurrent[5] - m[5];
  device = facts.device;
  device.left += dx;
  device.right += dx;
  device.top += dy;
  device.bottom += dy;
  return &facts;
}

void CShapeBoundsCache::Store(const void* pElement, const double* pCurrent, const double* pPenKey, bool bPlain,
                              const CKRect& device, const CKRect& geometry) {
  ptrdiff_t nSlot = SlotOf(pElement);
  if (nSlot < 0) {
    nSlot = static_cast<ptrdiff_t>(m_facts.size());
    m_facts.emplace_back();
    m_world.emplace_back();
    m_slots.emplace(pElement, m_facts.size() - 1);
    m_nNext = m_facts.size();
  }
  SFacts& facts = m_facts[static_cast<size_t>(nSlot)];
  facts.pElement = pElement;
  facts.bKnown = true;
  facts.bPlain = bPlain;
  // The remaining fields keep their old contents; Find and ForgetArea check bPlain before relying
  // on them.
  if (!bPlain) return;
  std::copy(pCurrent, pCurrent + 6, std::begin(facts.matrix));
  facts.penKey[0] = pPenKey[0];
  facts.penKey[1] = pPenKey[1];
  facts.device = device;
  SKRECT world{.top = geometry.top, .left = geometry.left, .right = geometry.right, .bottom = geometry.bottom};
  KMat3TransformDRect(m_baseInverse, world);
  m_world[static_cast<size_t>(nSlot)] = CKRect(world);
}

void CShapeBoundsCache::ForgetArea(const CKRect& area) {
  const double l = std::min(area.left, area.right) - kTouch, r = std::max(area.left, area.right) + kTouch;
  const double t = std::min(area.top, area.bottom) - kTouch, b = std::max(area.top, area.bottom) + kTouch;
  // Written as negated comparisons so that a NaN edge also clears everything.
  if (!(r - l < kWholeDrawing) || !(b - t < kWholeDrawing)) return Clear();
  for (size_t i = 0; i < m_world.size(); ++i) {
    const CKRect& w = m_world[i];
    // Not a number in the geometry: forgotten, as nothing can say where it lies.
    if (!(w.right < l || w.left > r || w.bottom < t || w.top > b) && m_facts[i].bPlain) m_facts[i].bKnown = false;
  }
}

void CShapeBoundsCache::Forget(const void* pElement) {
  const auto it = m_slots.find(pElement);
  if (it == m_slots.end()) return;
  const size_t nSlot = it->second;
  m_slots.erase(it);
  m_facts[nSlot] = SFacts{};
  m_world[nSlot] = SKRECT{};
  // Of five entries, the third one dropped triggers the packing: three empty slots against two
  // held.
  if (++m_nDropped <= m_slots.size()) return;
  // Packed in the order kept, so the renders still find each slot after the one before.
  size_t nTo = 0;
  for (size_t nFrom = 0; nFrom < m_facts.size(); ++nFrom) {
    if (!m_facts[nFrom].pElement) continue;
    m_facts[nTo] = m_facts[nFrom];
    m_world[nTo] = m_world[nFrom];
    m_slots[m_facts[nTo].pElement] = nTo;
    ++nTo;
  }
  m_facts.resize(nTo);
  m_world.resize(nTo);
  m_nDropped = 0;
  // Packing renumbers the slots, so the old cursor means nothing.
  m_nNext = 0;
}

void CShapeBoundsCache::Clear() {
  m_facts.clear();
  m_world.clear();
  m_slots.clear();
  m_nDropped = 0;
  m_nNext = 0;
}

size_t CShapeBoundsCache::GetCount() const {
  return static_cast<size_t>(std::count_if(m_facts.begin(), m_facts.end(), [](const SFacts& f) { return f.bKnown; }));
}
