#pragma once
// What the command line asks the application to do at start-up. A plain argument is a file to
// open; switches start with '-' (not '/', which starts an absolute path here): -nologo,
// -Embedding and -Automation clear the splash flag, -p and -pt ask for printing, -dde for a
// shell conversation. No file and no switch asks for a new document. Every plain argument is a
// file to open, in the order given.

#include <string>
#include <vector>

class CCommandLineInfo {
 public:
  enum EShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, FileNothing };

  virtual ~CCommandLineInfo() = default;
  // One argument; bFlag when it is a switch (pszParam without its '-'), bLast for the last one.
  virtual void ParseParam(const char* pszParam, bool bFlag, bool bLast);

  EShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;  // the first file named
  std::vector<std::string> m_fileNames;  // every file named, in order
  bool m_bShowSplash = true;
  bool m_bRunEmbedded = false;
  bool m_bRunAutomated = false;
};
