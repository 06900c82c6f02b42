#pragma once
// Save Effect: asks for the effect's name (the filter's id, or "filter" without one) and saves
// a copy of the filter, renamed when the name was changed, in the user's effect library. The
// filter itself is never changed.

#include "platform/CString.h"
#include "platform/ui/core/CDialog.h"

class VIVectorObject;

class CEffectSaveDialog : public CDialog {
 public:
  enum : UINT { IDD = 309, IDC_EFFECT_NAME = 1276 };
  explicit CEffectSaveDialog(CWnd* pParent = nullptr) : CDialog(IDD, pParent) {}

  CString m_strName;

  // Runs the dialog over the filter; false when cancelled or for a null filter. A library that
  // cannot write the effect is reported in a message box (and answers false).
  bool SaveEffect(VIVectorObject* pFilter);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
};
