#pragma once
// The application base below CSorvaleApp: the program folder (the data folder) and the user
// folder, the start-up installation check, the two current colours and the sixteen custom
// colours, the 256-colour table with its palette and inverse colour map, and the file-format
// hook through which the picture readers reach the application's profile and folders.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/paint/CPreview.h"
#include "platform/BitmapInfo.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CWinApp.h"
#include "raster/fileformat/VFileFmtAppHook.h"

// The build number the resources must carry.
inline constexpr int kExpectedBuild = 8;

class CKelmApp;

// The file-format layer's hook: every call goes to the application (found on first use).
class CKelmFileFmtHook : public vcFileFmtAppHook {
 public:
  bool GetPathInAppFolder(const char* pszName, CString* pstrPath) override;
  CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) override;
  void WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) override;
  int GetInverseColorMap(HGLOBAL* phMap) override;
  int GetStandardPalette(const RGBQUAD** ppPalette) override;
  CString GetAppFolder() override;
  int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) override;
  void WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) override;
  CString GetCaption() override;

 private:
  CKelmApp* App();
  CKelmApp* m_pApp = nullptr;
};

class CKelmApp : public CWinApp {
  DECLARE_DYNAMIC(CKelmApp)
 public:
  CKelmApp();
  ~CKelmApp() override;

  // The resources' build number: 0 when it is 8, 110 for another number, 101 when missing.
  int CheckBuildResource() const;
  // The build, the libraries, the user directory (the profile's General/UserDirectory over the
  // user folder, which is created when missing) and a write test there. A wrong build shows
  // its message and answers false, leaving the user directory as it was.
  bool CheckInstallation();
  virtual bool CheckLibraryVersions() = 0;
  // Program folder followed by the name into the buffer, when the folder is set and both fit
  // with the terminator in nSize; otherwise the buffer is left alone and the answer is false.
  bool MakeProgramFilePath(char* pszBuffer, const char* pszName, size_t nSize) const;
  // Frees the colour map, empties the folders and sets the display depth back to 8.
  void ReleaseResources();
  const std::string& GetProgramFolder() const { return m_strProgramFolder; }
  const std::string& GetUserDirectory() const { return m_strUserDirectory; }
  int GetModeFlag() const { return m_nModeFlag; }
  int GetLanguageIndex() const { return m_nLanguage; }
  int GetMmxPresent() const { return m_nMmx; }
  int GetDisplayDepth() const { return m_nDisplayDepth; }

  // The first (fore) and second (back) current colours; the setters answer the previous one.
  COLORREF SetForeColor(COLORREF cr);
  COLORREF SetBackColor(COLORREF cr);
  COLORREF GetForeColor() const;
  COLORREF GetBackColor() const;
  void SetForeColorRGB(BYTE r, BYTE g, BYTE b);
  void SetBackColorRGB(BYTE r, BYTE g, BYTE b);
  void GetForeColorRGB(BYTE* pr, BYTE* pg, BYTE* pb) const;
  void GetBackColorRGB(BYTE* pr, BYTE* pg, BYTE* pb) const;
  // The sixteen custom colours in the profile (section CustomColors, binary ColorRefs). Loading
  // changes the array only when exactly 64 bytes are stored.
  void SaveCustomColors(const COLORREF* pColors);
  void LoadCustomColors(COLORREF* pColors) const;
  // A colour by index: 0 fore, 1 back, 2 white, 3 black, 4 red, 5 green, 6 blue (alpha 255),
  // 7 transparent black (alpha 0); any other index writes nothing.
  virtual void GetColorByIndex(int nIndex, BYTE* pr, BYTE* pg, BYTE* pb, BYTE* pAlpha) = 0;
  // 0, or 101 for a null out pointer; the inverse colour map is built on first request (102
  // when it cannot be).
  int GetInverseColorMap(HGLOBAL* phMap);
  int GetPalette(const SLogPalette** ppPalette);
  int GetColorTable(const RGBQUAD** ppTable) const;
  CKelmFileFmtHook& GetFileFmtHook() { return m_formatHook; }

  // The user folder of this user: $XDG_DATA_HOME/sorvale/, or ~/.local/share/sorvale/.
  static std::string DefaultUserFolder();

 protected:
  int m_nLanguage = 0;
  int m_nMmx = 0;
  int m_nDisplayDepth = 24;
  std::string m_strProgramFolder;
  std::string m_strUserDirectory;
  std::array<BYTE, 3> m_fore{255, 255, 255};
  std::array<BYTE, 3> m_back{0, 0, 0};
  std::unique_ptr<SLogPalette> m_pPalette;
  HGLOBAL m_hColorMap = nullptr;
  int m_nModeFlag = 0;
  CKelmFileFmtHook m_formatHook;
};

// The built-in 256-colour table (blue, green, red, 0 per entry).
const std::array<RGBQUAD, 256>& KColorTable();
