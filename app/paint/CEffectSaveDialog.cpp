/*
 * Asks for a name and adds the filter to the custom effect library under it. The shown name seeds
 * the edit field and later decides whether a renamed clone is needed. The library's result code
 * decides between success and a message box.
 */
#include "app/paint/CEffectSaveDialog.h"

#include <string>

#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/EffectCache.h"
#include "app/util/WriteFailure.h"
#include "platform/KResult.h"
#include "platform/files/KReplaceFile.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorObject.h"

// Runs in both directions: m_strName fills the field when the dialog opens and takes its text at
// OK.
void CEffectSaveDialog::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_EFFECT_NAME, m_strName); }

bool CEffectSaveDialog::SaveEffect(VIVectorObject* pFilter) {
  if (!pFilter) return false;
  CString strShown;
  pFilter->GetDisplayName(strShown);
  m_strName = strShown;
  if (DoModal() != IDOK) return false;
  TComPtr<VIVectorObject> saved;
  saved = pFilter;
  // An unchanged name hands the library the filter itself; a changed one goes on a clone, so the
  // drawing's own id stays.
  if (m_strName != strShown) {
    saved = pFilter->CloneObject();
    if (!saved) return false;
    // The cloned id is detached first, so that the clone carries only the new one.
    saved->DetachProperty(kAttrId, kPropertyKindAttribute);
    saved->AddProperty(CVectorPropertyUtility().MakeStringProperty(kAttrId, m_strName).Get(), kPropertyKindAttribute);
  }
  CXMLFilterCache& library = GetXMLFilterCache();
  KNoteWriteErrno(0);
  const int nResult = library.AddCustomFilter(saved.Get(), nullptr);
  if (nResult != kResultOk) {
    // The file it would have been is the first free one in the user's effect folder.
    const std::string strText = KWriteFailureText("The effect could not be saved in the effect library, in the folder",
                                                  std::string(library.GetFolder().c_str()),
                                                  nResult, "Nothing was saved in the effect library.");
    AfxMessageBox(strText.c_str(), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}
