/*
 * Folds the arguments, one call each, into the start-up request; switches match in any letter case
 * and unknown ones change nothing.
 */
#include "platform/ui/core/CCommandLineInfo.h"

#include <strings.h>

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool /*bLast*/) {
  if (!bFlag) {
    if (m_strFileName.empty()) m_strFileName = pszParam;
    m_fileNames.emplace_back(pszParam);
    // Only the default request becomes FileOpen, so -p before a file keeps FilePrint, and -p after
    // it replaces FileOpen.
    if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
    return;
  }
  if (strcasecmp(pszParam, "p") == 0) {
    m_nShellCommand = FilePrint;
  } else if (strcasecmp(pszParam, "pt") == 0) {
    m_nShellCommand = FilePrintTo;
  } else if (strcasecmp(pszParam, "dde") == 0) {
    m_nShellCommand = FileDDE;
  } else if (strcasecmp(pszParam, "nologo") == 0) {
    m_bShowSplash = false;
  } else if (strcasecmp(pszParam, "Embedding") == 0) {
    m_bRunEmbedded = true;
    m_bShowSplash = false;
  } else if (strcasecmp(pszParam, "Automation") == 0) {
    m_bRunAutomated = true;
    m_bShowSplash = false;
  }
}
