/*
 * Lets the user edit a gradient in a dialog and stores it in a library file. The constructors of
 * CGradientNew and CGradientEdit do the preparation: they settle file and name, make the gradient
 * to edit and set m_bPrepared as their last step. The base dialog attaches that gradient to the
 * bar, passes colour and opacity changes to the bar's selected stop and, on OK, calls the derived
 * Store. When storing is not possible, it offers the user's own library under a free name, and the
 * dialog stays open unless one of the two succeeds.
 */
#include "app/paint/GradientEditor.h"

#include <cstdio>
#include <filesystem>

#include "app/paint/CCacheFileDialog.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "app/paint/PaintResources.h"
#include "app/paint/ResourceLibraries.h"
#include "app/util/WriteFailure.h"
#include "platform/KResult.h"
#include "platform/files/KReplaceFile.h"
#include "platform/StringTable.h"
#include "platform/SysColors.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace {
// The library file, and why the store failed (from what its write noted).
std::string StoreErrorText(int nResult, const std::string& strPath) {
  return KWriteFailureText("The gradient could not be stored in", strPath, nResult, std::string());
}

// Tells the user once why the gradient could not be stored.
void ReportStoreError(const std::string& strWhy) { AfxMessageBox((strWhy + "\n\nNothing was changed.").c_str(), MB_OK | MB_ICONERROR); }

// The element's id, made when it has none, holds the name.
void GiveId(VIVectorObject* pElement, const CString& strName) {
  // The old id is removed first so that the element does not carry two. SetIdString would not do
  // here, as it leaves an element without an id unchanged.
  CVectorPropertyUtility util;
  pElement->RemoveProperty(kAttrId, kPropertyKindAttribute);
  if (TComPtr<VIVectorProperty> id = util.MakeStringProperty(kAttrId, strName)) pElement->AddProperty(id.Get(), kPropertyKindAttribute);
}

// Appends the gradient's text to the SVG file (a whole document when the file is new or empty)
// and lists it in the library as a gradient of that file: 0, or the error.
int AppendToLibraryFile(VIVectorObject* pGradient, const std::string& strPath) {
  // The file is written before the library is touched, so a failed write lists nothing.
  CSVGVectorEncoder encoder(GetResourceEncodeOptions());
  const int nResult = encoder.AppendToFile(strPath.c_str(), pGradient);
  if (nResult != kResultOk) return nResult;
  CGradientCache& library = GetGradientCache();
  if (library.GetCount() <= 0) library.Load(&CGradientCache::LoadPatterns());
  return library.AddResourceToFile(pGradient, CString(strPath));
}

// Only the last extension counts, in either case: "a.SVG" is an SVG file, "a.svg.bak" is not.
bool IsSvgFile(const CString& strPath) {
  const std::string strExtension = std::filesystem::path(std::string(strPath)).extension().string();
  return KCompareNoCase(strExtension, ".svg") == 0;
}
}  // namespace

// The base
// ============================================================================================

VGradientSelect::VGradientSelect() : CDialog(IDD) {}

BOOL VGradientSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_strCaption.c_str());
  m_opacityEdit.Create(IDC_OPACITY, this, 0, 100, 100, 3);
  if (m_colorControl.SubclassDlgItem(IDC_COLOR, this)) {
    m_colorControl.Register(0, &m_solid, 166);
    m_colorControl.LoadSettings("StopColorPreference2", -1);
    m_colorControl.EnableToolTips(TRUE);
  }
  // The bar takes the preview placeholder's place; its markers go below it.
  if (CWnd* pPlaceholder = GetDlgItem(IDC_PREVIEW)) {
    RECT rc;
    pPlaceholder->GetWindowRect(&rc);
    pPlaceholder->ShowWindow(SW_HIDE);
    // The bar gets an id of its own, by which OnCommand recognises its messages. If it cannot be
    // made, m_hWnd stays null and ShowSelection disables the colour and opacity fields.
    if (m_bar.Create(this, rc, IDC_PREVIEW + 1000, "", EPeerKind::kSelfPainted)) {
      m_bar.AttachGradient(m_edited.Get());
      m_bar.Initialize();
      m_bar.ShowWindow(SW_SHOW);
    }
  }
  ShowSelection();
  return TRUE;
}

void VGradientSelect::ShowSelection() {
  const CGradientSlider::SStopInfo* pInfo = m_bar.m_hWnd ? m_bar.GetSelectedStop() : nullptr;
  // While this is set, OnCommand does not treat changes in the controls as the user's. Otherwise
  // filling the opacity field could write its rounded number back: 0.125 is shown as 12 and would
  // return as 0.12.
  m_bShowing = true;
  if (m_colorControl.m_hWnd) {
    m_colorControl.EnableWindow(pInfo != nullptr);
    m_colorControl.SetData(pInfo ? pInfo->color : GetSysColor(COLOR_BTNFACE));
  }
  if (m_opacityEdit.m_hWnd) {
    m_opacityEdit.EnableWindow(pInfo != nullptr);
    if (pInfo) m_opacityEdit.SetValue(static_cast<int>(pInfo->dOpacity * 100.0));
  }
  m_bShowing = false;
}

BOOL VGradientSelect::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam), nCode = HIWORD(wParam);
  // Messages from the bar are handled before the m_bShowing test and whatever their code, so the
  // fields follow each one.
  if (nID == IDC_PREVIEW + 1000) {
    ShowSelection();
    return TRUE;
  }
  if (!m_bShowing) {
    if (nID == IDC_ADD && nCode == 0) {
      m_bar.AddStop();
      ShowSelection();
      return TRUE;
    }
    if (nID == IDC_DELETE && nCode == 0) {
      m_bar.RemoveSelectedStop();
      ShowSelection();
      return TRUE;
    }
    if (nID == IDC_COLOR && nCode == 0) {
      m_bar.SetSelectedStopColor(m_colorControl.GetData());
      return TRUE;
    }
    if (nID == IDC_OPACITY && nCode == EN_CHANGE) {
      // The field holds percent and the stop a fraction: 50 becomes 0.5. The fields need no
      // refresh here, as the control already shows the new value.
      m_bar.SetSelectedStopOpacity(m_opacityEdit.GetValue() * 0.01);
      return TRUE;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void VGradientSelect::OnOK() {
  // Commits the number still in the field first, so that it is settled before the bar writes the
  // stops.
  m_opacityEdit.Commit();
  // Every stop is stored with what the editor showed for it.
  if (m_bar.m_hWnd) m_bar.WriteShownValues();
  std::string strWhy;
  if (IsPlaceReadOnly()) {
    strWhy = "The shipped gradients are read-only: \"" + std::string(m_strCaption) + "\" cannot be changed there.";
  } else {
    // Clears the noted error, so that the message below cannot name the cause of some earlier
    // failure.
    KNoteWriteErrno(0);
    const int nResult = Store();
    if (nResult == kResultOk) return CDialog::OnOK();
    strWhy = StoreErrorText(nResult, std::string(m_strPath));
    // The user's own library file failing leaves nowhere else to offer.
    if (CString(m_strPath) == GetGradientCache().GetOwnFilePath()) return ReportStoreError(strWhy);
  }
  // Only a successful save in the own library closes the dialog; after a refusal or an error it
  // stays open with the edits.
  if (OfferOwnLibrary(strWhy)) CDialog::OnOK();
}

bool VGradientSelect::OfferOwnLibrary(const std::string& strWhy) {
  CGradientCache& library = GetGradientCache();
  const CString strOwn = library.GetOwnFilePath();
  if (strOwn.IsEmpty() || !m_edited) {
    ReportStoreError(strWhy);
    return false;
  }
  if (library.GetCount() <= 0) library.Load(&CGradientCache::LoadPatterns());
  const CString strName = library.FreeName(m_strCaption);
  const std::string strQuestion = strWhy + "\nSave the edited gradient in your own library as \"" + std::string(strName) + "\"?";
  if (AfxMessageBox(strQuestion.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  std::error_code error;
  // An error here is not looked at, because the append that follows fails and reports it if the
  // folder is missing.
  std::filesystem::create_directories(std::string(library.GetFolder()), error);
  GiveId(m_edited.Get(), strName);
  // A failed in-place Store may already have joined the gradient to the root of its source file,
  // so it is detached before being written elsewhere.
  m_edited->SetParent(nullptr);
  KNoteWriteErrno(0);
  const int nResult = AppendToLibraryFile(m_edited.Get(), std::string(strOwn.c_str()));
  if (nResult != kResultOk) {
    ReportStoreError(StoreErrorText(nResult, std::string(strOwn)));
    return false;
  }
  // Changed only after the write succeeded, so the path names the file that really holds the
  // gradient.
  m_strPath = strOwn;
  return true;
}

// A new gradient
// ============================================================================================

CGradientNew::CGradientNew() {
  // The file dialog runs inside the constructor. Cancelling it, or failing to make the gradient or
  // a stop, returns before m_bPrepared is set, so that flag has to be checked before the object is
  // used as a dialog.
  CCacheFileDialog dialog;
  dialog.SetObjectName(CString(KLoadString(IDS_NEW_GRADIENT_NAME)));
  if (dialog.DoModal() != IDOK) return;
  m_strPath = dialog.GetPathName();
  m_strCaption = dialog.GetObjectName();
  CVectorPropertyUtility util;
  CreateVectorObject(m_edited, kTypeLinearGradient);
  if (!m_edited) return;
  auto add = [&](const TComPtr<VIVectorProperty>& property) {
    if (property) m_edited->AddProperty(property.Get(), kPropertyKindAttribute);
  };
  add(util.MakeStringProperty(kAttrId, m_strCaption));
  // The vector runs from (0%, 0%) to (100%, 0%), so the colour changes from left to right only.
  add(util.MakeCoordinateProperty(kAttrX1, CKLength(0, kUnitPercent)));
  add(util.MakeCoordinateProperty(kAttrY1, CKLength(0, kUnitPercent)));
  add(util.MakeCoordinateProperty(kAttrX2, CKLength(100, kUnitPercent)));
  add(util.MakeCoordinateProperty(kAttrY2, CKLength(0, kUnitPercent)));
  // Opaque black at 0 percent and opaque white at 100 percent; the spec takes opacity and offset
  // in percent, not as fractions.
  for (const SGradientStopSpec& spec : {SGradientStopSpec{RGB(0, 0, 0), 100, 0}, SGradientStopSpec{RGB(255, 255, 255), 100, 100}}) {
    TComPtr<VIVectorObject> stop = util.CreateGradientStop(spec);
    if (!stop || m_edited->AppendChild(stop.Get()) != kResultOk) return;
    stop->SetParent(m_edited.Get());
  }
  m_bPrepared = true;
}

int CGradientNew::Store() { return AppendToLibraryFile(m_edited.Get(), m_strPath); }

// A library gradient
// ============================================================================================

CGradientEdit::CGradientEdit(const CString& strFile, VIVectorObject* pSource) {
  m_strPath = strFile;
  m_source = pSource;
  if (!pSource) return;
  CVectorPropertyUtility util;
  CString strName = util.GetIdString(pSource);
  CGradientCache& library = GetGradientCache();
  m_bShipped = library.IsInDataFolder(strFile);
  // Three cases follow. A user's SVG file is edited in place under its present name. A user's file
  // of another kind cannot take the result, so a target file and name are asked for. A shipped
  // file, SVG or not, brings up no question here.
  m_bInPlace = IsSvgFile(strFile) && !m_bShipped;
  bool bRename = false;
  if (!m_bInPlace && !m_bShipped) {
    CCacheFileDialog dialog;
    dialog.SetObjectName(strName);
    if (dialog.DoModal() != IDOK) return;
    m_strPath = dialog.GetPathName();
    // Case is ignored: typing "sunset" for "Sunset" counts as no change, and both caption and id
    // keep the old spelling.
    if (KCompareNoCase(dialog.GetObjectName(), strName) != 0) {
      bRename = true;
      strName = dialog.GetObjectName();
    }
  }
  m_strCaption = strName;
  // Editing works on a detached clone, so cancelling the dialog leaves the library's gradient as
  // it was.
  m_edited = pSource->CloneObject();
  if (!m_edited) return;
  m_edited->SetParent(nullptr);
  if (bRename) GiveId(m_edited.Get(), strName);
  m_bPrepared = true;
}

int CGradientEdit::Store() {
  CGradientCache& library = GetGradientCache();
  if (m_bInPlace) {
    // The edited gradient joins the file's root, then the file is written without the source:
    // one atomic rewrite, so a failed write leaves the file as it was.
    int nResult = library.AddResourceToFile(m_edited.Get(), CString(m_strPath));
    if (nResult != kResultOk) return nResult;
    nResult = library.RemoveResource(m_source.Get());
    if (nResult != kResultOk) {
      library.Flush();  // read again from the unchanged file next time
      return nResult;
    }
    return kResultOk;
  }
  // The copy is written before the source is removed, so a failed append loses nothing. The answer
  // is that of the append alone.
  const int nResult = AppendToLibraryFile(m_edited.Get(), m_strPath);
  // A gradient file of the user's loses the source once its copy is safely written; a shipped
  // one is never changed.
  const CString strSourceFile = library.GetFileOfResource(m_source.Get());
  if (nResult == kResultOk && !strSourceFile.IsEmpty() && !library.IsInDataFolder(strSourceFile)) library.RemoveResource(m_source.Get());
  return nResult;
}
