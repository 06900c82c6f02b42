#pragma once
// Batch test runs from the command line: the switches -svg, -dib and -exit (any case) on top of
// the framework's, the list of SVG files a run tests, taken from the file named on the command
// line (one .svg file, or a text file of file patterns, one a line), and the test of each file:
// it is decoded as File > Open decodes a drawing, and one that does not decode fails the run.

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
  // opened."; a list file that cannot be read adds the reason ("not a regular file" for a FIFO
  // or a device, which is refused without a read, else the system's text for the error).
  void Prepare(const CSVGCommandLineInfo& info);

  // Decodes the file (inflated first when it is gzip data), showing nothing: empty when it
  // decoded, else why it did not (the decoder's first problem, after "line L, column C: " when
  // it has a place, or the text of its result code).
  static std::string TestFile(const std::string& strPath);
  // Tests the next file of the list and answers the log lines it gives: "passed: PATH", or
  // "FAILED: PATH" and the reason indented; a failure is counted and told on standard error.
  std::vector<std::string> TestNextFile();
  bool IsDone() const { return m_nNext >= m_files.size(); }
  size_t GetTestedCount() const { return m_nNext; }
  int GetFailedCount() const { return m_nFailed; }
  // The run did not pass: a file failed, the list named what cannot be found or read, or the
  // run ended before every file was tested.
  bool HasFailed() const { return m_nFailed > 0 || !m_errors.empty() || !IsDone(); }

  bool m_bDibMode = false;
  bool m_bSvgMode = false;
  bool m_bExit = false;
  std::string m_strArgument;
  std::vector<std::string> m_files;
  std::vector<std::string> m_errors;

 private:
  size_t m_nNext = 0;  // the next file to test
  int m_nFailed = 0;
};
