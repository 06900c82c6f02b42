#pragma once
// A file-format hook over a settings store, for programs without an application object (the
// developer tool, tests): profile values come from the store, the standard palette is a 6x6x6
// colour cube followed by 40 greys, and its inverse colour map is computed on first use.

#include <vector>

#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/VFileFmtAppHook.h"

// A new 32,768-byte inverse colour map of the 256-entry palette (entry (red >> 3) * 1024 +
// (green >> 3) * 32 + (blue >> 3) is the nearest index), owned by the caller.
int KBuildInverseColorMap(const RGBQUAD* pPalette, HGLOBAL* phMap);

class CStoreFileFmtHook : public vcFileFmtAppHook {
 public:
  // The store must outlive the hook. strAppFolder gains a final "/" when it lacks one.
  CStoreFileFmtHook(CSettingsStore& store, const CString& strAppFolder, const CString& strCaption);
  ~CStoreFileFmtHook() override;
  CStoreFileFmtHook(const CStoreFileFmtHook&) = delete;
  CStoreFileFmtHook& operator=(const CStoreFileFmtHook&) = delete;

  bool GetPathInAppFolder(const char* pszName, CString* pstrPath) override;
  CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) override;
  void WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) override;
  int GetInverseColorMap(HGLOBAL* phMap) override;
  int GetStandardPalette(const RGBQUAD** ppPalette) override;
  CString GetAppFolder() override { return m_strAppFolder; }
  int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) override;
  void WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) override;
  CString GetCaption() override { return m_strCaption; }

 private:
  CSettingsStore& m_store;
  CString m_strAppFolder;
  CString m_strCaption;
  std::vector<RGBQUAD> m_palette;
  HGLOBAL m_hInverseMap = nullptr;
};
