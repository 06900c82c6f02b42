/*
 * Loads the colour well's gradient and pattern choices from the profile, saves them there, paints
 * their swatches and lets a registered picker page change them. Both styles keep an index into a
 * library cache and the element itself; the gradient style replaces the library element by a
 * styled one, while the pattern style holds it under its own reference. Editing copies the setting
 * into a page record, runs the picker and copies the record back only after IDOK. Swatches go
 * through KRenderPreviewDib, whose bitmap is freed once drawn.
 */
#include "app/paint/PaintStyles.h"

#include "app/paint/ResourceLibraries.h"
#include "app/paint/PaintResources.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/KResult.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CWinApp.h"
#include "render/CVectorKGDIRenderEngine.h"

namespace {
// Both runners stay null until a page registers through the setters below; until then EditStyle
// returns false.
GradientPickerRunner s_pfnGradientPicker = nullptr;
PatternPickerRunner s_pfnPatternPicker = nullptr;

int ReadInt(const std::string& strSection, const char* pszKey, int nDefault) {
  CWinApp* pApp = AfxGetApp();
  return pApp ? pApp->GetProfileInt(strSection.c_str(), pszKey, nDefault) : nDefault;
}

void WriteInt(const std::string& strSection, const char* pszKey, int nValue) {
  if (CWinApp* pApp = AfxGetApp()) pApp->WriteProfileInt(strSection.c_str(), pszKey, nValue);
}

// Fills cx x cy from the context's origin with the button face.
void FillButtonFace(CDC* pDC, int cx, int cy) {
  if (cx > 0 && cy > 0) pDC->FillSolidRect(0, 0, cx, cy, GetSysColor(COLOR_BTNFACE));
}

// The element's preview rendered at cx x cy and drawn into the rectangle at (x, y) of cxDest x
// cyDest.
void DrawPreview(CDC* pDC, VIVectorObject* pElement, int cx, int cy, const RECT& rcDest) {
  HGLOBAL hDib = KRenderPreviewDib(pElement, cx, cy);
  if (!hDib) return;
  KDrawPackedDib(pDC, hDib, rcDest);
  KML_GlobalFree(hDib, __FILE__, __LINE__);
}
}  // namespace

void SetGradientPickerRunner(GradientPickerRunner pfn) { s_pfnGradientPicker = pfn; }
void SetPatternPickerRunner(PatternPickerRunner pfn) { s_pfnPatternPicker = pfn; }

HGLOBAL KRenderPreviewDib(VIVectorObject* pElement, int cx, int cy) {
  if (!pElement || cx <= 0 || cy <= 0) return nullptr;
  try {
    CVectorKGDIRenderEngine engine;
    CKRect rect;
    rect.right = cx;
    rect.bottom = cy;
    HGLOBAL hBitmap = nullptr;
    // An error may come with a bitmap, which is freed here; an error without one leaves hBitmap
    // null and falls through, so both end in null.
    if (engine.RenderPreviewInRect(rect, pElement, &hBitmap, true) != 0 && hBitmap) {
      KML_GlobalFree(hBitmap, __FILE__, __LINE__);
      return nullptr;
    }
    return hBitmap;
  } catch (const CKException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// The gradient style
// ============================================================================================

std::string CFCStyleGradient::GetGradientId(VIVectorObject* pElement) {
  return std::string(CVectorPropertyUtility().GetIdString(pElement));
}

// Styles whatever m_entry.source holds and puts the result in its place, so the caller must first
// set source to the plain library gradient; otherwise the look is applied to an already styled
// one. When nothing can be built, source ends up null.
bool CFCStyleGradient::BuildStyled() {
  SGradientEntry copy = m_entry;
  TComPtr<VIVectorObject> built = CVectorPropertyUtility().CreateGradientFromSpec(copy);
  m_entry.source = built;
  return static_cast<bool>(built);
}

void CFCStyleGradient::LoadSettings(std::string strSection) {
  try {
    CGradientCache& library = GetGradientCache();
    if (library.GetCount() <= 0 && library.Load(&CGradientCache::LoadPatterns()) != 0) return;
    const int nCount = library.GetCount();
    int nIndex = ReadInt(strSection, "GradientIndex", m_entry.nIndex);
    // A stored index may no longer fit the library: 12 with 10 gradients becomes 0, and so does
    // -1. Other negative values pass through and end the load at the range test below, before the
    // look is read.
    if (nIndex >= nCount) nIndex = 0;
    if (nIndex == -1 && nCount > 0) nIndex = 0;
    m_entry.nIndex = nIndex;
    if (nIndex < 0 || nIndex >= nCount) return;
    m_entry.source = library.GetItem(nIndex);
    m_entry.nStyle = ReadInt(strSection, "GradientStyle", m_entry.nStyle);
    m_entry.nUnits = ReadInt(strSection, "GradientSpacing", m_entry.nUnits);
    m_entry.nRepeatsStyle = ReadInt(strSection, "GradientRepeatsStyle", m_entry.nRepeatsStyle);
    m_entry.nAngle = ReadInt(strSection, "GradientAngle", m_entry.nAngle);
    m_entry.nRepeats = static_cast<unsigned>(ReadInt(strSection, "GradientRepeats", static_cast<int>(m_entry.nRepeats)));
    m_entry.nHorizontalOffset = ReadInt(strSection, "GradientHOffset", m_entry.nHorizontalOffset);
    m_entry.nVerticalOffset = ReadInt(strSection, "GradientVOffset", m_entry.nVerticalOffset);
    if (m_entry.source) m_entry.strName = GetGradientId(m_entry.source.Get());
    // BuildStyled needs the library item that was put into source above; strName keeps that item's
    // id, taken before styling. If building fails, Draw finds no source and paints nothing.
    BuildStyled();
  } catch (const CKException&) {
  } catch (const std::bad_alloc&) {
  }
}

// Stores numbers only. The gradient is found again by its position, so a library whose order has
// changed may yield a different gradient for the same index.
void CFCStyleGradient::SaveSettings(std::string strSection) {
  WriteInt(strSection, "GradientIndex", m_entry.nIndex);
  WriteInt(strSection, "GradientStyle", m_entry.nStyle);
  WriteInt(strSection, "GradientSpacing", m_entry.nUnits);
  WriteInt(strSection, "GradientRepeatsStyle", m_entry.nRepeatsStyle);
  WriteInt(strSection, "GradientAngle", m_entry.nAngle);
  WriteInt(strSection, "GradientRepeats", static_cast<int>(m_entry.nRepeats));
  WriteInt(strSection, "GradientHOffset", m_entry.nHorizontalOffset);
  WriteInt(strSection, "GradientVOffset", m_entry.nVerticalOffset);
}

void CFCStyleGradient::Draw(CDC* pDC, const RECT& rc) {
  CGradientCache& library = GetGradientCache();
  if (m_entry.nIndex < 0 || m_entry.nIndex >= library.GetCount()) {
    FillButtonFace(pDC, rc.right - rc.left, rc.bottom - rc.top);
    return;
  }
  if (!m_entry.source) return;
  // For a 40 x 20 rectangle the preview is rendered at 41 x 21 and drawn from (0, -1) to (41, 20),
  // the same size. The position of rc is ignored; the context's origin counts.
  const int cx = rc.right - rc.left + 1, cy = rc.bottom - rc.top + 1;
  DrawPreview(pDC, m_entry.source.Get(), cx, cy, RECT{0, -1, cx, cy - 1});
}

bool CFCStyleGradient::EditStyle() {
  try {
    CGradientCache& library = GetGradientCache();
    if (m_entry.source) {
      // A source that is itself a library item corrects the index; a styled source that the
      // library does not hold gives -1 and the index stays.
      const int nFound = library.IndexOf(m_entry.source.Get());
      if (nFound != -1) m_entry.nIndex = nFound;
    }
    SGradientPickerData page;
    page.pStyle = this;
    page.nCount = library.GetCount();
    page.nIndex = m_entry.nIndex;
    page.nStyle = m_entry.nStyle;
    page.nSpacing = m_entry.nUnits;
    page.nRepeatsStyle = m_entry.nRepeatsStyle;
    page.nHorizontalOffset = m_entry.nHorizontalOffset;
    page.nVerticalOffset = m_entry.nVerticalOffset;
    page.nAngle = m_entry.nAngle;
    page.nRepeats = static_cast<int>(m_entry.nRepeats);
    if (!s_pfnGradientPicker || s_pfnGradientPicker(page) != IDOK) return false;
    m_entry.nStyle = page.nStyle;
    m_entry.nUnits = page.nSpacing;
    m_entry.nRepeatsStyle = page.nRepeatsStyle;
    m_entry.nAngle = page.nAngle;
    m_entry.nRepeats = static_cast<unsigned>(page.nRepeats);
    m_entry.nIndex = page.nIndex;
    // Starting again from the plain library gradient keeps the new look from being laid over the
    // old one.
    m_entry.source = library.GetItem(page.nIndex);
    m_entry.strName = GetGradientId(m_entry.source.Get());
    m_entry.nHorizontalOffset = page.nHorizontalOffset;
    m_entry.nVerticalOffset = page.nVerticalOffset;
    if (!BuildStyled()) return false;
    m_entry.strName = GetGradientId(m_entry.source.Get());
    return true;
  } catch (const CKException&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void CFCStyleGradient::GetData(void* pData) {
  if (pData) *static_cast<SGradientEntry*>(pData) = m_entry;
}

void CFCStyleGradient::SetData(const void* pData) {
  if (!pData) return;
  // Saved across the assignment, since the copy overwrites every field; Draw and SaveSettings go
  // on with this style's own index.
  const int nIndex = m_entry.nIndex;
  m_entry = *static_cast<const SGradientEntry*>(pData);
  m_entry.nIndex = nIndex;
}

bool CFCStyleGradient::FillEntry(int nIndex, SGradientEntry* pEntry) {
  CGradientCache& library = GetGradientCache();
  // The tests come before the first write, so false leaves the caller's entry untouched. The entry
  // gets the unstyled library gradient: nothing is built here.
  if (!pEntry || nIndex < 0 || nIndex >= library.GetCount()) return false;
  TComPtr<VIVectorObject> item = library.GetItem(nIndex);
  if (!item) return false;
  pEntry->nIndex = nIndex;
  pEntry->source = item;
  pEntry->strName = GetGradientId(item.Get());
  pEntry->nAngle = m_entry.nAngle;
  pEntry->nUnits = m_entry.nUnits;
  pEntry->nRepeatsStyle = m_entry.nRepeatsStyle;
  pEntry->nHorizontalOffset = m_entry.nHorizontalOffset;
  pEntry->nVerticalOffset = m_entry.nVerticalOffset;
  pEntry->nRepeats = m_entry.nRepeats;
  pEntry->nStyle = m_entry.nStyle;
  return true;
}

// The pattern style
// ============================================================================================

CFCStylePattern::~CFCStylePattern() { Hold(nullptr); }

// Changes of m_data.pPattern go through here, because the style owns one reference to it. AddRef
// comes before Release so that holding the same pattern again cannot drop its last reference; null
// just lets go.
void CFCStylePattern::Hold(VIVectorObject* pPattern) {
  if (pPattern) pPattern->AddRef();
  if (m_data.pPattern) m_data.pPattern->Release();
  m_data.pPattern = pPattern;
}

void CFCStylePattern::LoadSettings(std::string strSection) {
  try {
    CPatternCache2& library = GetPatternCache();
    if (library.GetCount() <= 0 && library.Rescan() != 0) return;
    const int nCount = library.GetCount();
    int nIndex = ReadInt(strSection, "PatternIndex", m_data.nIndex);
    if (nIndex >= nCount) nIndex = 0;
    if (nIndex == -1 && nCount > 0) nIndex = 0;
    m_data.nIndex = nIndex;
    if (nIndex >= 0 && nIndex < nCount) {
      // item releases its reference at the end of this block, so Hold takes one for the style. A
      // missing item leaves the earlier pattern and name in place.
      if (TComPtr<VIVectorObject> item = library.GetItem(nIndex)) {
        Hold(item.Get());
        m_data.strName = CVectorPropertyUtility().GetIdString(item.Get());
      }
    }
    m_data.nAngle = ReadInt(strSection, "PatternAngle", m_data.nAngle);
    // SaveSettings writes this same key; it lacks the "Pattern" prefix of the other two.
    m_data.nSpacing = ReadInt(strSection, "Spacing", m_data.nSpacing);
  } catch (const CKException&) {
  } catch (const std::bad_alloc&) {
  }
}

void CFCStylePattern::SaveSettings(std::string strSection) {
  WriteInt(strSection, "PatternIndex", m_data.nIndex);
  WriteInt(strSection, "PatternAngle", m_data.nAngle);
  WriteInt(strSection, "Spacing", m_data.nSpacing);
}

void CFCStylePattern::Draw(CDC* pDC, const RECT& rc) {
  CPatternCache2& library = GetPatternCache();
  if (m_data.pPattern) {
    DrawPreview(pDC, m_data.pPattern, 100, 100, RECT{0, 0, rc.right - rc.left, rc.bottom - rc.top});
    return;
  }
  const int nCount = library.GetCount();
  if (m_data.nIndex < 0 || m_data.nIndex >= nCount) m_data.nIndex = 0;
  if (nCount <= 0) {
    FillButtonFace(pDC, rc.right - rc.left, rc.bottom - rc.top);
    return;
  }
  const int cx = rc.right - rc.left + 1, cy = rc.bottom - rc.top + 1;
  if (TComPtr<VIVectorObject> item = library.GetItem(m_data.nIndex))
    DrawPreview(pDC, item.Get(), cx, cy, RECT{0, 0, cx, cy});
}

bool CFCStylePattern::EditStyle() {
  try {
    CPatternCache2& library = GetPatternCache();
    SPatternPickerData page;
    page.pStyle = this;
    page.nIndex = m_data.nIndex;
    page.nCount = library.GetCount();
    page.nSpacing = m_data.nSpacing;
    page.nAngle = m_data.nAngle;
    if (!s_pfnPatternPicker || s_pfnPatternPicker(page) != IDOK) return false;
    m_data.nSpacing = page.nSpacing;
    if (library.GetCount() <= 0) return false;
    m_data.nIndex = page.nIndex;
    TComPtr<VIVectorObject> item = library.GetItem(page.nIndex);
    Hold(item.Get());
    m_data.strName = CVectorPropertyUtility().GetIdString(item.Get());
    m_data.nAngle = page.nAngle;
    return true;
  } catch (const CKException&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

std::string CFCStylePattern::GetDescription() {
  if (m_data.pPattern) return std::string(m_data.strName);
  return KLoadString(IDS_NO_PATTERN_SELECTED);
}

void CFCStylePattern::GetData(void* pData) {
  // The pointer is copied without AddRef, so it stays valid only while someone holds the pattern;
  // a later Hold here may release it.
  if (pData) *static_cast<SPatternStyleData*>(pData) = m_data;
}

void CFCStylePattern::SetData(const void* pData) {
  if (!pData) return;
  const auto& data = *static_cast<const SPatternStyleData*>(pData);
  VIVectorObject* pPattern = data.pPattern;
  // Fields are copied one by one because assigning the whole record would overwrite pPattern
  // without releasing the old reference. Unlike in the gradient style, the index is taken over
  // too.
  m_data.nIndex = data.nIndex;
  m_data.strName = data.strName;
  m_data.nAngle = data.nAngle;
  m_data.nSpacing = data.nSpacing;
  Hold(pPattern);
}

bool CFCStylePattern::FillData(int nIndex, SPatternStyleData* pData) {
  CPatternCache2& library = GetPatternCache();
  if (!pData || nIndex < 0 || nIndex >= library.GetCount()) return false;
  TComPtr<VIVectorObject> item = library.GetItem(nIndex);
  if (!item) return false;
  // Detach passes item's reference to the caller, who must release it. Handing the record on to
  // SetData adds a second reference and does not replace that duty. A pointer already in pData is
  // overwritten, not released.
  pData->pPattern = item.Detach();
  pData->nIndex = nIndex;
  pData->strName = CVectorPropertyUtility().GetIdString(pData->pPattern);
  pData->nAngle = m_data.nAngle;
  pData->nSpacing = m_data.nSpacing;
  return true;
}
