#pragma once
// The application: start-up in its fixed order (settings, memory manager, drawing library,
// object model, render engine, the drawing template, the main frame, the file formats, the
// command line's file, the main window's show state), shutdown in reverse (each step only when
// its start-up step ran), and the commands that need no document: Open, Open Pattern, New
// Pattern, Close All, the recent files, help, the sibling programs and Exit. It broadcasts the
// program's numeric events to VListener objects and keeps the grid and guide colours and the
// encode options, read at start-up and written back at exit.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "app/notify/AppUIHints.h"
#include "platform/settings/CSettingsStore.h"
#include "app/shell/CKelmApp.h"
#include "app/shell/Languages.h"
#include "raster/fileformat/CFileUtility.h"
#include "svgdecode/writer/CEncodeOptions.h"

class CCmdUI;
class CDocTemplate;
class CMainFrame;
class CSVGTestRun;
class CTipDlg;

// Commands of the application.
enum : UINT {
  ID_FILE_CLOSE_ALL = 32785,
  ID_FILE_CLOSE = 57602,
  ID_FILE_NEW_PATTERN = 32834,
  ID_FILE_OPEN_PATTERN = 32891,
  ID_RUN_PIXMOOR = 34109,
  ID_RUN_FRAMLO = 33688,
  ID_RUN_GALVANE = 33689,
  ID_RUN_AUTORIX = 33262,
  ID_HELP_TIP_OF_THE_DAY = 33254,
  ID_APP_ABOUT = 57664,
  IDS_NO_HELP = 23990,
};

class CSorvaleApp : public CKelmApp, public VBroadcaster {
  DECLARE_DYNAMIC(CSorvaleApp)
 public:
  CSorvaleApp();
  ~CSorvaleApp() override;

  BOOL InitInstance() override;
  // Opens each file named, prints it without a dialog and closes it; false when one could
  // not be opened or printed (each reported).
  bool PrintFiles(const CCommandLineInfo& info);
  int ExitInstance() override;
  // Unhooks the filter editor from the drawings (its template goes with the application).
  static void ForgetFilterEditor();
  // A click that closes the splash goes no further.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Runs the open dialog (several files, the drawing filters, the folder remembered under
  // "General"\entry) and calls the operation for each chosen path in order.
  void OpenFilesWithDialog(const char* pszEntry, CDocument* (CSorvaleApp::*pfnOpen)(const char*));
  // Adds the template's filter ("SVG Files (*.svg)|*.svg") and the compressed-file filter to a
  // "|"-separated filter; answers how many pairs were added.
  static int AppendFilterSuffix(std::string& strFilter, CDocTemplate* pTemplate);
  // Splits "name\npattern"; both empty when the line feed comes first, the name empty without one.
  static void SplitFilterString(const std::string& strText, std::string& strName, std::string& strPattern);

  CMultiDocTemplate* GetDrawingTemplate() const { return m_pDrawingTemplate; }

  bool AddListener(VListener* pListener) override;
  bool RemoveListener(VListener* pListener) override;
  void Broadcast(int nCode, int nData) override;

  BYTE GetGridRed() const { return m_grid[0]; }
  BYTE GetGridGreen() const { return m_grid[1]; }
  BYTE GetGridBlue() const { return m_grid[2]; }
  BYTE GetGuideRed() const { return m_guide[0]; }
  BYTE GetGuideGreen() const { return m_guide[1]; }
  BYTE GetGuideBlue() const { return m_guide[2]; }
  void SetGridRed(BYTE n) { m_grid[0] = n; }
  void SetGridGreen(BYTE n) { m_grid[1] = n; }
  void SetGridBlue(BYTE n) { m_grid[2] = n; }
  void SetGuideRed(BYTE n) { m_guide[0] = n; }
  void SetGuideGreen(BYTE n) { m_guide[1] = n; }
  void SetGuideBlue(BYTE n) { m_guide[2] = n; }
  CEncodeOptions& GetEncodeOptions() { return m_encodeOptions; }
  // The colour dialog's custom colours: the profile's handed to the host (at start-up), the
  // host's stored in the profile (at exit).
  void LoadHostCustomColors();
  void SaveHostCustomColors();
  // The tip of the day: made (hidden) on first use; shown when asked for (bExplicit) or when
  // tips show at start-up.
  void ShowTipOfTheDay(BOOL bExplicit);
  void ShowStartupTip() { ShowTipOfTheDay(FALSE); }
  CTipDlg* GetTipDialog() const { return m_pTipDlg.get(); }
  // The paths of the sibling programs (0 to 4); empty: not found.
  const std::string& GetSiblingProgram(int nIndex) const { return m_siblings[static_cast<size_t>(nIndex)]; }

  // Help: the HTML manual of the data folder in the browser; without one (or with another
  // command than context or finder), message 23990.
  void WinHelp(std::uintptr_t dwData, UINT nCmd = HELP_CONTEXT) override;
  // The picture formats, made at start-up over the application's hook; null before.
  CFileUtility* GetFileFormats() { return m_pFileFormats.get(); }
  // "1.02": the version the About box shows.
  const std::string& GetVersionText() const { return m_strVersion; }
  // Every library is recent enough: they are built with the program.
  bool CheckLibraryVersions() override { return true; }
  void GetColorByIndex(int nIndex, BYTE* pr, BYTE* pg, BYTE* pb, BYTE* pAlpha) override;
  // Opens the file in a new tab. A file that fails leaves the tab that was active serving the
  // tools and palettes again: the failed tab's view took them while it was made.
  CDocument* OpenDocumentFile(const char* pszFileName) override;
  // The batch test run the command line asked for; null without one.
  CSVGTestRun* GetTestRun() const { return m_pTestRun.get(); }
  // How often ExitInstance ran.
  int GetExitCount() const { return m_nExitCount; }

 protected:
  // The main frame to load (a CMainFrame).
  virtual CMainFrame* NewMainFrame();
  // Asks for the new drawing's size, then opens it.
  void OnFileNew();
  void OnFileOpen();
  // The About box, modal.
  void OnAppAbout();
  void OnHelpTipOfTheDay() { ShowTipOfTheDay(TRUE); }
  void OnFileOpenPattern();
  void OnUpdateNewPattern(CCmdUI* pCmdUI);
  void OnFileNewPattern() {}
  void OnFileCloseAll();
  // The active tab closes, asking first about a modified drawing; there when a tab is open.
  void OnFileClose();
  void OnUpdateFileClose(CCmdUI* pCmdUI);
  void OnRunSibling(UINT nID);
  void OnUpdateRunSibling(CCmdUI* pCmdUI);
  void OnAppExit();
  // Shows the prepared test run's progress dialog over the minimised, disabled main frame;
  // with -exit the program then closes.
  void OnBatchTestRun();
  // The language: chosen (Languages.h), its set looked for in the data folder's lang/, and
  // English whenever the set is incomplete or cannot be loaded, which is always here.
  void SetupLanguage();
 public:
  // The language asked for at start-up, and its set when the set was complete.
  int GetChosenLanguage() const { return m_nChosenLanguage; }
  const SLanguageRecord& GetLanguageRecord() const { return m_languageRecord; }

 protected:
  // Open Pattern's per-file operation: opens nothing.
  CDocument* OpenNothing(const char* pszPath);

 private:
  std::unique_ptr<CSettingsStore> m_pOwnProfile;  // the settings file, when no store was given
  // Made at start-up, after the object model's own, so that the picture readers use it.
  std::unique_ptr<CFileUtility> m_pFileFormats;
  std::string m_strVersion;
  CMultiDocTemplate* m_pDrawingTemplate = nullptr;  // owned by the document manager
  // Start-up steps that ran, so that shutdown stops only what started.
  bool m_bMemoryStarted = false;
  bool m_bDivTablesBuilt = false;
  bool m_bGraphicsStarted = false;
  bool m_bObjectModelStarted = false;
  bool m_bFormatsLoaded = false;
  int m_nExitCount = 0;
  bool m_bSettingsRead = false;  // the colours and encode options were read from the profile
  std::vector<VListener*> m_listeners;  // not owned, in registration order; null: removed
  int m_nBroadcasts = 0;                // broadcasts running (they may nest)
  std::array<BYTE, 3> m_grid{128, 128, 128};
  std::array<BYTE, 3> m_guide{0, 0, 0};
  CEncodeOptions m_encodeOptions;
  std::array<std::string, 5> m_siblings;
  std::unique_ptr<CTipDlg> m_pTipDlg;
  std::unique_ptr<CSVGTestRun> m_pTestRun;
  int m_nChosenLanguage = 0;
  SLanguageRecord m_languageRecord;
  bool m_bEmbedded = false;  // started by another program: no tip at start-up

  DECLARE_MESSAGE_MAP()
};
