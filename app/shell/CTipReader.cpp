/*
 * Walks through the tips file with one open FILE whose position is the bookmark. The constructor
 * seeks to the stored offset, GetNextTip reads on to the next line that counts as a tip, and the
 * destructor stores the offset reached. That offset lies just behind the current tip, so the next
 * run starts with the one after it.
 */
#include "app/shell/CTipReader.h"

#include "platform/StringTable.h"
#include "platform/settings/CSettingsStore.h"

#include <sys/stat.h>

#include <ctime>

namespace {

enum : unsigned { kIdsNoTipsFile = 170 };

const char kSection[] = "Tip";

// The file's modification time as ctime writes it, without the trailing line end.
std::string ModificationStamp(std::FILE* pFile) {
  struct stat info{};
  if (fstat(fileno(pFile), &info) != 0) return std::string();
  const std::time_t nTime = info.st_mtime;
  CString strStamp(std::ctime(&nTime));
  strStamp.TrimRight();
  return strStamp;
}

bool IsTipLine(const char* pszLine) {
  switch (pszLine[0]) {
    case ' ':
    case '\t':
    case '\n':
    case '\r':  // a CR LF file's empty line
    case ';':
    case '\0':
      return false;
    default:
      return true;
  }
}

}  // namespace

CTipReader::CTipReader(const std::string& strPath, CSettingsStore& profile) : m_profile(profile) {
  m_bShowAtStartup = m_profile.GetProfileInt(kSection, "StartUp", 0) == 0;
  long nPosition = m_profile.GetProfileInt(kSection, "FilePos", 0);

  m_pFile = std::fopen(strPath.c_str(), "r");
  if (!m_pFile) {
    static const SStringEntry kNoTipsFile = {kIdsNoTipsFile, "Tips file does not exist in the prescribed folder"};
    if (!KLoadString(kIdsNoTipsFile, m_strTip)) {
      KRegisterStrings(&kNoTipsFile, 1);
      m_strTip = kNoTipsFile.pszText;
    }
    // With m_pFile null, CanShowNext is false and the destructor leaves the stored FilePos alone.
    return;
  }
  const std::string strStamp = ModificationStamp(m_pFile);
  // An offset into a changed file could land in the middle of a line, so it is dropped. A profile
  // without a stamp gives "", which differs from a real stamp, and reading starts at 0 too.
  if (strStamp != m_profile.GetProfileString(kSection, "TimeStamp", "")) {
    m_profile.WriteProfileString(kSection, "TimeStamp", strStamp.c_str());
    nPosition = 0;
  }
  if (std::fseek(m_pFile, nPosition, SEEK_SET) != 0) {
    m_bReadError = true;
    return;
  }
  GetNextTip(m_strTip);
}

CTipReader::~CTipReader() {
  if (!m_pFile) return;
  const long nPosition = std::ftell(m_pFile);
  if (nPosition >= 0) m_profile.WriteProfileInt(kSection, "FilePos", static_cast<int>(nPosition));
  std::fclose(m_pFile);
}

bool CTipReader::GetNextTip(CString& strTip) {
  strTip.Empty();
  if (!m_pFile) return false;
  // fgets stores at most 999 characters and the terminator. A line of 1500 characters therefore
  // takes two reads, and the second part is judged by its own first character.
  char szLine[1000];
  // The second end of file within one call means that the whole file holds no tip line.
  bool bWrapped = false;
  for (;;) {
    if (!std::fgets(szLine, sizeof(szLine), m_pFile)) {
      if (bWrapped) {
        m_bHasTips = false;
        return false;
      }
      // fseek also clears the end-of-file state, so the next fgets can read again.
      if (std::fseek(m_pFile, 0, SEEK_SET) != 0) {
        m_bReadError = true;
        return false;
      }
      bWrapped = true;
      continue;
    }
    if (IsTipLine(szLine)) break;
  }
  m_bHasTips = true;
  strTip = szLine;
  return true;
}

void CTipReader::WriteShowAtStartup(bool bShow) {
  m_bShowAtStartup = bShow;
  m_profile.WriteProfileInt(kSection, "StartUp", bShow ? 0 : 1);
}
