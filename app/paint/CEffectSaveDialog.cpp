#include "app/paint/CEffectSaveDialog.h"

#include <string>

#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/EffectCache.h"
#include "platform/KResult.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CWinApp.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/VIVectorObject.h"

void CEffectSaveDialog::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_EFFECT_NAME, m_strName); }

bool CEffectSaveDialog::SaveEffect(VIVectorObject* pFilter) {
  if (!pFilter) return false;
  CString strShown;
  pFilter->GetDisplayName(strShown);
  m_strName = strShown;
  if (DoModal() != IDOK) return false;
  TComPtr<VIVectorObject> saved;
  saved = pFilter;
  if (m_strName != strShown) {
    saved = pFilter->CloneObject();
    if (!saved) return false;
    saved->DetachProperty(kAttrId, kPropertyKindAttribute);
    saved->AddProperty(CVectorPropertyUtility().MakeStringProperty(kAttrId, m_strName).Get(), kPropertyKindAttribute);
  }
  const int nResult = GetXMLFilterCache().AddCustomFilter(saved.Get(), nullptr);
  if (nResult != kResultOk) {
    AfxMessageBox(("The effect could not be saved in the effect library (error " + std::to_string(nResult) + ").").c_str());
    return false;
  }
  return true;
}
