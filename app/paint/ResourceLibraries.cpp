/*
 * Supplies what sets the gradient, pattern and preset shape libraries apart: their folders, the
 * element types they take from a drawing and, for gradients, what makes two equal and how a free
 * name is found. The file cache and the item list come from VResourceCache, which these classes
 * fill in through its virtual methods. Each library is a single shared object reached through its
 * Get function, so items added by one caller are seen by the next.
 */
#include "app/paint/ResourceLibraries.h"

#include <algorithm>
#include <string>

#include "app/paint/CVectorPropertyUtility.h"
#include "app/util/PathHelpers.h"
#include "platform/KResult.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/VIVectorGradient.h"

namespace {

// ExternalData/<key> when the profile holds it, else <user directory>/<name>/; "/" appended.
CString OwnFolder(const char* pszKey, const char* pszName) {
  // The profile value wins and is used as it stands, without the library name appended. With
  // neither a profile value nor a user directory the result is empty, with no "/" added, so
  // callers can test it with IsEmpty.
  CString strFolder;
  if (CWinApp* pApp = AfxGetApp()) strFolder = pApp->GetProfileString("ExternalData", pszKey, "");
  if (strFolder.IsEmpty()) {
    const CString strUser = GetResourceUserDirectory();
    if (strUser.IsEmpty()) return CString();
    strFolder = CombinePath(strUser.c_str(), pszName);
  }
  AddBackslash(strFolder);
  return strFolder;
}

CString DataFolder(const char* pszName) {
  const CString strData = GetResourceDataFolder();
  if (strData.IsEmpty()) return CString();
  CString strFolder = CombinePath(strData.c_str(), pszName);
  AddBackslash(strFolder);
  return strFolder;
}

bool IsStopElement(VIVectorObject* p) { return p && p->GetTypeId() == kTypeStop; }

// The next stop child from the child after pFrom (the first for null), without a reference.
VIVectorObject* NextStop(VIVectorObject* pGradient, VIVectorObject* pFrom) {
  VIVectorObject* p = pGradient->GetNextChild(pFrom);
  while (p && !IsStopElement(p)) p = pGradient->GetNextChild(p);
  return p;
}

// Equal stops, in order, whatever the gradients' kinds and own attributes.
bool SameStops(VIVectorObject* a, VIVectorObject* b) {
  // Both gradients are stepped together, skipping children that are not stops. Stops left over in
  // b after a runs out go unnoticed, so IndexOf compares the counts first.
  VIVectorObject* pA = NextStop(a, nullptr);
  VIVectorObject* pB = NextStop(b, nullptr);
  for (; pA; pA = NextStop(a, pA), pB = NextStop(b, pB))
    if (!pB || pA->CompareObject(pB) != 0) return false;
  return true;
}

int StopCount(VIVectorObject* p) {
  // -1 stands for null or an element that is not a gradient, which keeps it distinct from a
  // gradient with 0 stops.
  TComPtr<VIVectorGradient> gradient;
  gradient.QueryFrom(p);
  return gradient ? gradient->GetStopCount() : -1;
}

}  // namespace

CGradientCache::~CGradientCache() { Flush(); }

const std::vector<CString>& CGradientCache::LoadPatterns() {
  static const std::vector<CString> patterns = {CString("*.svg"), CString("*.kgd"), CString("*.grd")};
  return patterns;
}

int CGradientCache::AddFromDocument(VIVectorObject* pDocumentRoot) {
  if (!pDocumentRoot) return kResultOk;
  try {
    // Two walks, so new linear gradients are listed before new radial ones, whatever their order
    // in the drawing.
    AddTree(pDocumentRoot, kTypeLinearGradient);
    return AddTree(pDocumentRoot, kTypeRadialGradient);
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
}

int CGradientCache::IndexOf(VIVectorObject* pElement) {
  const int nStops = StopCount(pElement);
  if (nStops < 0) return -1;
  for (size_t i = 0; i < m_items.size(); ++i) {
    // Items that are not gradients count -1 and so cannot match nStops, which is at least 0 here.
    VIVectorObject* pItem = m_items[i].Get();
    if (StopCount(pItem) == nStops && SameStops(pElement, pItem)) return static_cast<int>(i);
  }
  return -1;
}

CString CGradientCache::FreeName(const CString& strName) {
  CVectorPropertyUtility util;
  const auto taken = [&](const std::string& strCandidate) {
    return std::any_of(m_items.begin(), m_items.end(), [&](const TComPtr<VIVectorObject>& item) {
      return item && KCompareNoCase(std::string(util.GetIdString(item.Get())), strCandidate) == 0;
    });
  };
  // The number is put after the original name, not after the last candidate: with "Sky" and
  // "sky_2" listed, "Sky" gives "Sky_3".
  std::string strFree = strName;
  for (int n = 2; taken(strFree); ++n) strFree = std::string(strName) + "_" + std::to_string(n);
  return CString(strFree);
}

CString CGradientCache::GetFolder() { return OwnFolder("Gradients", "Gradients"); }
CString CGradientCache::GetDataFolder() { return DataFolder("Gradients"); }

CPatternCache2::~CPatternCache2() { Flush(); }

int CPatternCache2::AddFromDocument(VIVectorObject* pDocumentRoot) {
  if (!pDocumentRoot) return kResultOk;
  try {
    return AddTree(pDocumentRoot, kTypePattern);
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
}

CString CPatternCache2::GetFolder() { return OwnFolder("Patterns", "Patterns"); }
CString CPatternCache2::GetDataFolder() { return DataFolder("Patterns"); }

CPresetShapeCache::~CPresetShapeCache() { Flush(); }
CString CPresetShapeCache::GetFolder() { return OwnFolder("PresetShapes", "PresetShapes"); }
// The shipped folder is named differently from the user's own, which is PresetShapes.
CString CPresetShapeCache::GetDataFolder() { return DataFolder("Shapes"); }

CGradientCache& GetGradientCache() {
  // Built during the first call; statics are destroyed in reverse order of construction, so an
  // object that uses the library while being destroyed must be constructed after it.
  static CGradientCache s_cache;
  return s_cache;
}

CPatternCache2& GetPatternCache() {
  static CPatternCache2 s_cache;
  return s_cache;
}

CPresetShapeCache& GetPresetShapeCache() {
  static CPresetShapeCache s_cache;
  return s_cache;
}
