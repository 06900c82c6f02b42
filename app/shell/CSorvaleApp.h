#pragma once
// The application: start-up in its fixed order (settings, memory manager, drawing library,
// object model, render engine, the drawing template, the main frame, the file formats, the
// command line's file, the main window's show state), shutdown in reverse (each step only when
// its start-up step ran), and the commands that need no document: File > Open and Exit.

#include <memory>
#include <string>

#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CWinApp.h"
#include "raster/fileformat/CFileUtility.h"

class CDocTemplate;
class CKelmFileFmtHook;
class CMainFrame;

class CSorvaleApp : public CWinApp {
  DECLARE_DYNAMIC(CSorvaleApp)
 public:
  CSorvaleApp();
  ~CSorvaleApp() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  // Runs the open dialog (several files, the drawing filters, the folder remembered under
  // "General"\entry) and calls the operation for each chosen path in order.
  void OpenFilesWithDialog(const char* pszEntry, CDocument* (CSorvaleApp::*pfnOpen)(const char*));
  // Adds the template's filter ("SVG Files (*.svg)|*.svg") and the compressed-file filter to a
  // "|"-separated filter; answers how many pairs were added.
  static int AppendFilterSuffix(std::string& strFilter, CDocTemplate* pTemplate);
  // Splits "name\npattern"; both empty when the line feed comes first, the name empty without one.
  static void SplitFilterString(const std::string& strText, std::string& strName, std::string& strPattern);

  CMultiDocTemplate* GetDrawingTemplate() const { return m_pDrawingTemplate; }
  CFileUtility& GetFileFormats() { return m_fileFormats; }
  // How often ExitInstance ran.
  int GetExitCount() const { return m_nExitCount; }

 protected:
  // The main frame to load (a CMainFrame).
  virtual CMainFrame* NewMainFrame();
  void OnFileOpen();
  void OnAppExit();

 private:
  std::unique_ptr<CSettingsStore> m_pOwnProfile;  // the settings file, when no store was given
  CFileUtility m_fileFormats;
  std::unique_ptr<CKelmFileFmtHook> m_pFormatHook;
  CMultiDocTemplate* m_pDrawingTemplate = nullptr;  // owned by the document manager
  // Start-up steps that ran, so that shutdown stops only what started.
  bool m_bMemoryStarted = false;
  bool m_bDivTablesBuilt = false;
  bool m_bGraphicsStarted = false;
  bool m_bObjectModelStarted = false;
  bool m_bFormatsLoaded = false;
  int m_nExitCount = 0;

  DECLARE_MESSAGE_MAP()
};
