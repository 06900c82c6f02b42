#pragma once
// The application's file-format hook over the settings store: profile values come from the
// store, the standard palette is a 6x6x6 colour cube followed by 40 greys, and its inverse
// colour map is computed on first use.

#include <vector>

#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/VFileFmtAppHook.h"

class CKelmFileFmtHook : public vcFileFmtAppHook {
 public:
  // The store must outlive the hook. strAppFolder gains a final "/" when it lacks one.
  CKelmFileFmtHook(CSettingsStore& store, const CString& strAppFolder, const CString& strCaption);
  ~CKelmFileFmtHook() override;
  CKelmFileFmtHook(const CKelmFileFmtHook&) = delete;
  CKelmFileFmtHook& operator=(const CKelmFileFmtHook&) = delete;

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
