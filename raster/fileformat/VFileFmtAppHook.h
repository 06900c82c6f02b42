#pragma once
// What the file-format layer asks of the application: its folder, its profile, the standard
// 256-colour palette with its inverse colour map (for 8-bit thumbnails) and its caption. The
// application owns one hook and hands it to the file utility at start-up.

#include "platform/BitmapInfo.h"
#include "platform/CString.h"
#include "platform/memory/KMemoryManager.h"

class vcFileFmtAppHook {
 public:
  virtual ~vcFileFmtAppHook() = default;
  // The application folder followed by pszName; false when there is no name.
  virtual bool GetPathInAppFolder(const char* pszName, CString* pstrPath) = 0;
  virtual CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) = 0;
  virtual void WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) = 0;
  // The 32,768-byte inverse colour map of the standard palette, owned by the hook: entry
  // (red >> 3) * 1024 + (green >> 3) * 32 + (blue >> 3) is the nearest palette index.
  virtual int GetInverseColorMap(HGLOBAL* phMap) = 0;
  // The standard palette: 256 entries owned by the hook.
  virtual int GetStandardPalette(const RGBQUAD** ppPalette) = 0;
  // The application folder, ending in "/".
  virtual CString GetAppFolder() = 0;
  virtual int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) = 0;
  virtual void WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) = 0;
  virtual CString GetCaption() = 0;
};
