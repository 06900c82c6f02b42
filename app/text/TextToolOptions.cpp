/*
 * Loads and stores the text tool's options through the application's profile, and turns a face or
 * a size into an SVG property. Without an application object, reading gives the struct's defaults
 * and writing does nothing.
 */
#include "app/text/TextToolOptions.h"

#include <algorithm>

#include "app/paint/CVectorPropertyUtility.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/base/AttributeNames.h"

namespace {
constexpr const char* kSection = "ToolOptions";
}

STextToolOptions KReadTextToolOptions() {
  STextToolOptions options;
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return options;
  options.strFace = pApp->GetProfileString(kSection, "FontName", "Arial");
  const int nSize = pApp->GetProfileInt(kSection, "FontSize", 24);
  // A stored 0 or 500 lies outside 1 to 200 and becomes 24, so callers need no range check of
  // their own after reading.
  options.nSize = KIsTextSize(nSize) ? nSize : 24;
  options.bBold = pApp->GetProfileInt(kSection, "TextStyleBold", 0) != 0;
  options.bItalic = pApp->GetProfileInt(kSection, "TextStyleItalic", 0) != 0;
  options.bUnderline = pApp->GetProfileInt(kSection, "TextStyleUnderline", 0) != 0;
  return options;
}

void KWriteTextToolOptions(const STextToolOptions& options) {
  CWinApp* pApp = AfxGetApp();
  if (!pApp) return;
  pApp->WriteProfileInt(kSection, "TextStyleBold", options.bBold ? 1 : 0);
  pApp->WriteProfileInt(kSection, "TextStyleItalic", options.bItalic ? 1 : 0);
  pApp->WriteProfileInt(kSection, "TextStyleUnderline", options.bUnderline ? 1 : 0);
  pApp->WriteProfileInt(kSection, "FontSize", options.nSize);
  // An empty face is skipped, so the face stored earlier stays. KSelectListedFace returns such an
  // empty string for a face that is not listed.
  if (!options.strFace.empty()) pApp->WriteProfileString(kSection, "FontName", options.strFace.c_str());
}

std::string KSelectListedFace(const std::string& strFace, const std::vector<std::string>& faces) {
  return std::find(faces.begin(), faces.end(), strFace) != faces.end() ? strFace : std::string();
}

TComPtr<VIVectorProperty> KMakeFontFamilyProperty(const std::string& strFace) {
  return CVectorPropertyUtility().MakeStringProperty(kAttrFontFamily, CString(strFace.c_str()));
}

TComPtr<VIVectorProperty> KMakeFontSizeProperty(int nSize) {
  return CVectorPropertyUtility().MakeRealProperty(kAttrFontSize, nSize);
}
