/*
 * Asks the user for a file and an object name, then appends a resource element to that file under
 * that name. KSaveResourceAs drives it: it seeds the dialog with the element's id, renames the
 * element if needed and runs the encoder. DoModal gathers the library's ids first, because
 * AcceptName, which the host calls back while the dialog is open, checks against that list.
 */
#include "app/paint/CCacheFileDialog.h"

#include <filesystem>

#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/PaintResources.h"
#include "app/paint/ResourceLibraries.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/VUiHost.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace {
constexpr unsigned kDocumentStrings = 129;  // the drawing template's strings: field 3 the filter name, 4 the extension
constexpr unsigned kAllFilesFilter = 0xF002;
constexpr unsigned kObjectNameLabel = 3268;
constexpr int kCancelled = 100;

// The field of the newline-separated text.
std::string Field(const std::string& strText, int nField) {
  // Fields count from 0. In "a\nbc\nd" field 1 starts at 2 and ends at the break at 4, giving
  // "bc". For the last field find answers npos, and substr cuts the huge length to the end of the
  // text. Too few fields give an empty string.
  size_t nStart = 0;
  for (int i = 0; i < nField; ++i) {
    nStart = strText.find('\n', nStart);
    if (nStart == std::string::npos) return {};
    ++nStart;
  }
  return strText.substr(nStart, strText.find('\n', nStart) - nStart);
}
}  // namespace

CCacheFileDialog::CCacheFileDialog() : m_strFolder(std::string(GetGradientCache().GetFolder())) {}

bool CCacheFileDialog::AcceptName(const std::string& strName) const {
  for (const CString& strUsed : m_usedNames)
    if (KCompareNoCase(strUsed, strName) == 0) {
      AfxMessageBox(IDS_NAME_NOT_UNIQUE);
      return false;
    }
  return true;
}

int CCacheFileDialog::DoModal() {
  VUiHost* pHost = KGetUiHost();
  if (!pHost) return IDCANCEL;
  CGradientCache& library = GetGradientCache();
  CVectorPropertyUtility util;
  m_usedNames.clear();
  for (int i = 0; i < library.GetCount(); ++i)
    if (TComPtr<VIVectorObject> item = library.GetItem(i)) m_usedNames.push_back(util.GetIdString(item.Get()));

  SFileDialogRequest request;
  request.bOpen = false;
  const std::string strDocument = KLoadString(kDocumentStrings);
  const std::string strName = Field(strDocument, 3), strExtension = Field(strDocument, 4);
  // The filter is a run of "name|pattern|" pairs: a name "Drawing" with extension ".svg" gives
  // "Drawing|*.svg|". The pair is left out if either part is missing.
  if (!strName.empty() && !strExtension.empty()) request.strFilter = strName + "|*" + strExtension + "|";
  request.strFilter += KLoadString(kAllFilesFilter) + "|*.*";
  std::error_code error;
  // The error_code form does not throw for a folder that cannot be made; the dialog is still
  // shown.
  if (!m_strFolder.empty()) std::filesystem::create_directories(m_strFolder, error);
  request.strInitialPath = m_strFolder;
  request.strFieldLabel = KLoadString(kObjectNameLabel);
  // The host edits a local copy, so cancelling leaves m_strObjectName as it was.
  std::string strField = m_strObjectName;
  request.pstrField = &strField;
  request.checkField = [this](const std::string& strText) { return AcceptName(strText); };
  std::vector<std::string> paths;
  if (!pHost->FileDialog(request, paths) || paths.empty()) return IDCANCEL;
  m_strPath = paths.front();
  m_strObjectName = strField;
  return IDOK;
}

int KSaveResourceAs(VIVectorObject* pElement) {
  if (!pElement) return kResultBadArgument;
  try {
    CVectorPropertyUtility util;
    CCacheFileDialog dialog;
    const CString strOld = util.GetIdString(pElement);
    dialog.SetObjectName(strOld);
    if (dialog.DoModal() != IDOK) return kCancelled;
    const bool bRenamed = KCompareNoCase(dialog.GetObjectName(), strOld) != 0;
    // The new id has to be on the element before the encoder writes it. An error code from the
    // encoder puts the old id back.
    if (bRenamed) util.SetIdString(pElement, dialog.GetObjectName());
    CSVGVectorEncoder encoder(GetResourceEncodeOptions());
    const int nResult = encoder.AppendToFile(dialog.GetPathName().c_str(), pElement);
    if (nResult != kResultOk && bRenamed) util.SetIdString(pElement, strOld);
    return nResult;
  } catch (const CKException& e) {
    return KMakeError(e.GetErrorCode());
  }
}
