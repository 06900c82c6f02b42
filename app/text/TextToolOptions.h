#pragma once
// The text tool's options as the settings file keeps them (section "ToolOptions"): the face,
// the size (1 to 200), bold, italic and underline; and the properties they give new text.

#include <string>
#include <vector>

#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorProperty.h"

struct STextToolOptions {
  std::string strFace = "Arial";
  int nSize = 24;
  bool bBold = false, bItalic = false, bUnderline = false;
};

enum : int { kTextSizeMin = 1, kTextSizeMax = 200 };

inline bool KIsTextSize(int nSize) { return nSize >= kTextSizeMin && nSize <= kTextSizeMax; }

// The stored options (defaults where a value is missing; a size outside 1 to 200 reads as 24).
STextToolOptions KReadTextToolOptions();
void KWriteTextToolOptions(const STextToolOptions& options);
// The face itself when it is among the listed faces (compared exactly), else empty.
std::string KSelectListedFace(const std::string& strFace, const std::vector<std::string>& faces);

// The properties of the options, each with one reference for the caller.
TComPtr<VIVectorProperty> KMakeFontFamilyProperty(const std::string& strFace);
TComPtr<VIVectorProperty> KMakeFontSizeProperty(int nSize);
