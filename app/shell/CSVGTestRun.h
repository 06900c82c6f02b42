#pragma once
// Batch test runs from the command line: the switches -svg, -dib and -exit (any case) on top of
// the framework's, and the list of SVG files a run would test, taken from the file named on
// the command line: one .svg file, or a text file of file patterns, one a line.

#include <string>
#include <vector>

#include "platform/ui/core/CCommandLineInfo.h"

class CSVGCommandLineInfo : public CCommandLineInfo {
 public:
  void ParseParam(const char* pszParam, bool bFlag, bool bLast) override;

  bool m_bTestRun = false;  // -svg or -dib was given
  bool m_bSvgMode = false;
  bool m_bDibMode = false;
  bool m_bExit = false;  // close the program when the run ends
  std::string m_strArgument;  // the last argument that is not a switch
  // "-pdf FILE": what is printed without the dialog is written to that PDF file.
  std::string m_strPrintFile;

 private:
  bool m_bPrintFileNext = false;
};

// The offset of the file-name part of a path: just after its last "/"; 0 without one.
int GetFileNameIndex(const std::string& strPath);

class CSVGTestRun {
 public:
  // Copies the flags and the argument, then fills the file list: the argument alone when it
  // ends in ".svg" (any case); else, for each non-empty trimmed line of the list file, the
  // matches of its pattern (fnmatch, any ASCII case; a line without a folder searches the
  // working folder) sorted by name, leaving out names ending in "_qlv.svg" (any case). A
  // pattern without a match adds "Input file: '<folder/pattern>' does not exist or could not be
  // opened."; a list file that cannot be read adds the system's text for the error.
  void Prepare(const CSVGCommandLineInfo& info);

  bool m_bDibMode = false;
  bool m_bSvgMode = false;
  bool m_bExit = false;
  std::string m_strArgument;
  std::vector<std::string> m_files;
  std::vector<std::string> m_errors;
};
