/*
 * Turns the render engine's limit bits into messages for the user. KShowRenderLimits passes the
 * file name and the text from KRenderLimitsDetails to the open-file error display, while
 * KShowRenderStopped shows a plain message box; the wording comes from the string table.
 */
#include "app/view/RenderLimitsReport.h"

#include <cstdio>

#include "kgdi/KOutlineBudget.h"
#include "platform/ErrorMessage.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/VUiHost.h"
#include "svgdecode/core/CVectorRenderGuard.h"

namespace {

constexpr UINT kIdsRenderLimits = 23801;
constexpr UINT kIdsDepthLimit = 23802;
constexpr UINT kIdsInstanceLimit = 23803;
constexpr UINT kIdsRenderStopped = 23804;
constexpr UINT kIdsOutlineLimit = 23805;

}  // namespace

// The result is empty when none of the three bits is set.
std::string KRenderLimitsDetails(int nLimits) {
  std::string strDetails;
  char sz[512];
  if (nLimits & CVectorRenderGuard::kLimitDepth) {
    // The loaded string is the format, so its conversions must fit the one argument passed; a
    // result over 511 characters is cut.
    std::snprintf(sz, sizeof sz, KLoadString(kIdsDepthLimit).c_str(), CVectorRenderGuard::kMaxDepth);
    strDetails += sz;
  }
  if (nLimits & CVectorRenderGuard::kLimitInstances) {
    std::snprintf(sz, sizeof sz, KLoadString(kIdsInstanceLimit).c_str(), CVectorRenderGuard::kInstanceBudget);
    if (!strDetails.empty()) strDetails += "\n";
    strDetails += sz;
  }
  if (nLimits & CVectorRenderGuard::kLimitOutline) {
    std::snprintf(sz, sizeof sz, KLoadString(kIdsOutlineLimit).c_str(), KGetOutlineBudget());
    if (!strDetails.empty()) strDetails += "\n";
    strDetails += sz;
  }
  return strDetails;
}

void KShowRenderLimits(const std::string& strFileName, int nLimits) {
  KShowOpenFileErrors(KLoadString(kIdsRenderLimits), strFileName, KRenderLimitsDetails(nLimits));
}

void KShowRenderStopped() { AfxMessageBox(KLoadString(kIdsRenderStopped).c_str(), MB_OK | MB_ICONINFORMATION); }
