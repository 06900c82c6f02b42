#pragma once
// The tips of the Tip of the Day, read from a text file one line at a time, without any
// window. A line is a tip unless it starts with a blank, a tab, a line end or ";"; lines are
// read 1000 bytes at most, and at the end of the file reading goes on at its start. Where the
// last run stopped is kept in the profile (section "Tip": FilePos, and the file's modification
// time as TimeStamp; a new time starts again at the first tip), and so is whether the tips
// show at start-up (StartUp: 0 shows them).

#include "platform/CString.h"

#include <cstdio>
#include <string>

class CSettingsStore;

class CTipReader {
 public:
  // Opens the tips file and reads the first tip from where the last run stopped. Without the
  // file the tip is the text "Tips file does not exist in the prescribed folder".
  CTipReader(const std::string& strPath, CSettingsStore& profile);
  // Writes the position of the next tip to the profile when the file is open, and closes it.
  ~CTipReader();
  CTipReader(const CTipReader&) = delete;
  CTipReader& operator=(const CTipReader&) = delete;

  // Reads the next tip into strTip, its line end included. False, with an empty tip, when the
  // file holds no tip line or cannot be positioned (see HadReadError).
  bool GetNextTip(CString& strTip);
  // Replaces the current tip with the next one (Next Tip).
  void ShowNextTip() { GetNextTip(m_strTip); }

  const CString& GetTip() const { return m_strTip; }
  // Whether Next Tip has anything to show: the file is open and holds a tip line.
  bool CanShowNext() const { return m_pFile && m_bHasTips; }
  // A positioning error ("Trouble reading the tips file" is the message to show).
  bool HadReadError() const { return m_bReadError; }

  bool GetShowAtStartup() const { return m_bShowAtStartup; }
  // Close with the check box's state: StartUp is written 0 when checked, 1 when not.
  void WriteShowAtStartup(bool bShow);

 private:
  CSettingsStore& m_profile;
  bool m_bShowAtStartup = true;
  CString m_strTip;
  std::FILE* m_pFile = nullptr;
  bool m_bHasTips = true;
  bool m_bReadError = false;
};
