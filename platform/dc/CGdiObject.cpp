/*
 * Counts created drawing objects against a process-wide quota. Creation passes through Acquire,
 * which takes a slot, and DeleteObject or the destructor returns it. Stock objects are marked by
 * MakeStock instead and touch no counter.
 */
#include "platform/dc/CGdiObject.h"

#include <atomic>

namespace {

std::atomic<int> s_nQuota{10000};
std::atomic<int> s_nCount{0};

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject() {
  if (m_kind == kNone || m_bStock) return FALSE;
  // Clearing the kind makes a second call, or the destructor, return early, so a slot is given
  // back once.
  m_kind = kNone;
  s_nCount.fetch_sub(1);
  return TRUE;
}

bool CGdiObject::Acquire(Kind kind) {
  if (m_kind != kNone) return false;
  int n = s_nCount.load();
  do {
    // A failed exchange reloads n, so the quota is checked again before each attempt and
    // concurrent creations cannot overshoot it.
    if (n >= s_nQuota.load()) return false;
  } while (!s_nCount.compare_exchange_weak(n, n + 1));
  m_kind = kind;
  return true;
}

void CGdiObject::MakeStock(Kind kind) {
  m_kind = kind;
  m_bStock = true;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF cr) {
  // Any other style gets -1, which every width exceeds, so it is refused.
  const int nMaxWidth = nPenStyle == PS_SOLID ? 1 : nPenStyle == PS_INSIDEFRAME ? 3 : -1;
  if (nWidth < 0 || nWidth > nMaxWidth) return FALSE;
  if (!Acquire(kPen)) return FALSE;
  m_cr = cr;
  m_nWidth = nWidth < 1 ? 1 : nWidth;
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF cr) {
  if (!Acquire(kBrush)) return FALSE;
  m_cr = cr;
  m_bHollow = false;
  return TRUE;
}

CPen::CPen(COLORREF crStock) : m_cr(crStock) { MakeStock(kPen); }

CBrush::CBrush(COLORREF crStock, bool bHollow) : m_cr(crStock), m_bHollow(bHollow) { MakeStock(kBrush); }

CGdiObject* KGetStockObject(int nIndex) {
  static CBrush s_white(RGB(255, 255, 255), false);
  static CBrush s_hollow(0, true);
  static CPen s_black(RGB(0, 0, 0));
  switch (nIndex) {
    case WHITE_BRUSH: return &s_white;
    case NULL_BRUSH: return &s_hollow;
    case BLACK_PEN: return &s_black;
    default: return nullptr;
  }
}

void KSetGdiObjectQuota(int nQuota) { s_nQuota.store(nQuota < 0 ? 0 : nQuota); }

int KGetGdiObjectQuota() { return s_nQuota.load(); }

int KGetGdiObjectCount() { return s_nCount.load(); }
