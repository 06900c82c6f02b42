/*
 * Runs two modal picker dialogs that show a gradient or pattern library as a grid of rendered
 * cells. KRegisterPickerPages hands the run functions to the styles; a run function builds a page
 * on a copy of the caller's record and copies it back after OK. While a page is open, the drop
 * list sends its questions to the shared WindowProc, which asks the page for a cell's existence,
 * picture and tip. Controls change m_data, and redrawn gradient cells are built from it. The
 * gradient page also edits the shared library, after which SelectCell brings count, grid and
 * selection back in step.
 */
#include "app/paint/PickerPages.h"

#include <algorithm>
#include <cstring>

#include "app/paint/CCacheFileDialog.h"
#include "app/paint/GradientEditor.h"
#include "app/paint/PaintResources.h"
#include "app/paint/ResourceLibraries.h"
#include "app/paint/SvgPicture.h"
#include "app/util/WriteFailure.h"
#include "platform/KResult.h"
#include "platform/StringTable.h"
#include "platform/files/KDataFolder.h"
#include "platform/files/KReplaceFile.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/ui/core/CDataExchange.h"
#include "platform/ui/core/CDialogTemplate.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/core/DialogControls.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

namespace {

constexpr int kGridColumns = 3, kGridRows = 3;
// The controls that show a tip of their own string.
constexpr UINT kTipControls[] = {1024, 1031, 1032, 1038, 1039, 1069, 1663};

// The page works on its own copy, so any result but IDOK leaves the caller's record as it was.
// Changes made to the library while the page was open are not part of the record and stay even
// after a cancel.
int RunGradientPage(SGradientPickerData& data) {
  CFCStyleGradientSelect page(data, AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
  const int nResult = static_cast<int>(page.DoModal());
  if (nResult == IDOK) data = page.Data();
  return nResult;
}

// The selected index is stored by OnDestroy, which runs before DoModal returns, so Data() already
// holds the final selection here.
int RunPatternPage(SPatternPickerData& data) {
  CFCStylePatternSelect page(data, AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr);
  const int nResult = static_cast<int>(page.DoModal());
  if (nResult == IDOK) data = page.Data();
  return nResult;
}

// A cell's picture from the make step; null when it fails.
template <class F>
HGLOBAL GuardedCell(F make) {
  // Cells are made while the page is answering a message, so a CKException or a failed allocation
  // ends here as an empty cell instead of unwinding through the window procedure. Other exception
  // types still pass through.
  try {
    return make();
  } catch (const CKException&) {
    return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void ReportLibraryError(const char* pszWhat, int nResult) {
  AfxMessageBox((std::string(pszWhat) + " (error " + std::to_string(nResult) + "). Nothing was changed.").c_str(), MB_OK | MB_ICONERROR);
}

// A library file that was not written: which, and why (from what its write noted).
void ReportLibraryWriteError(const char* pszLead, const std::string& strPath, int nResult) {
  AfxMessageBox(KWriteFailureText(pszLead, strPath, nResult, "Nothing was changed.").c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

int KRegisterPickerPages() {
  // The runners are set before the folder is looked up, so the pages can still be opened without a
  // data folder; the answer is then 0 and no pictures are registered.
  SetGradientPickerRunner(&RunGradientPage);
  SetPatternPickerRunner(&RunPatternPage);
  const std::string strFolder = KGetDataFolder();
  if (strFolder.empty()) return 0;
  // The library buttons' icons and the styling buttons' pictures.
  const struct {
    UINT nId;
    int nSize;
  } pictures[] = {{347, 16}, {348, 16}, {349, 16}, {350, 16}, {169, 20}, {170, 20},
                  {172, 20}, {986, 20}, {987, 20}, {1089, 20}};
  int nRegistered = 0;
  // The path is joined without a separator, so the data folder has to end with one: id 347 gives
  // the folder plus "icons/paint/347.svg", at 16 by 16. The ids must match those OnInitDialog
  // passes to SetIcons and MakeBitmapButton. A picture that fails to register is not counted and
  // does not stop the rest.
  for (const auto& picture : pictures)
    if (KRegisterSvgControlBitmap(&KRenderSvgFilePicture, strFolder + "icons/paint/" + std::to_string(picture.nId) + ".svg",
                                  picture.nId, picture.nSize, picture.nSize, RGB(255, 0, 255)))
      ++nRegistered;
  return nRegistered;
}

std::string KPickerTipText(UINT nID) {
  std::string strText = KLoadString(nID);
  // rfind marks where the tip begins, and find rejects a string that starts with a newline:
  // "Angle\nSet the angle" gives "Set the angle", while "\nAngle" stays whole.
  const size_t nNewline = strText.rfind('\n');
  if (nNewline != std::string::npos && strText.find('\n') > 0) strText = strText.substr(nNewline + 1);
  return KCutUtf8(strText, 79);
}

// What both pages share
// ============================================================================================

void VPickerPage::CreateGrid(int nCount, int nIndex) {
  m_grid.SetOwner(this);
  // An empty library still gets one cell, but nothing is drawn in it: CellExists(0) compares with
  // the real count of 0 and is false.
  m_list.SetDimensions(kGridColumns, kGridRows, std::max(1, nCount));
  m_list.Create(&m_grid, IDC_GRID, this);
  m_list.SetCurSel(nIndex < 0 ? 0 : nIndex);
}

void VPickerPage::EnableToolTips() {
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  // When creation fails the object stays without a window, which is why PreTranslateMessage tests
  // m_hWnd as well as the pointer.
  if (!m_pToolTip->Create(this)) return;
  // The list serves both pages, so a control the current page lacks is skipped. LPSTR_TEXTCALLBACK
  // stores no text: the tooltip asks for it with TTN_NEEDTEXT, which WindowProc answers.
  for (UINT nID : kTipControls)
    if (CWnd* pControl = GetDlgItem(nID)) m_pToolTip->AddTool(pControl, LPSTR_TEXTCALLBACK, nullptr, nID);
  m_pToolTip->Activate(TRUE);
}

void VPickerPage::MakeBitmapButton(CKelmBitmapButton& button, UINT nID, UINT nBitmap) {
  if (!button.SubclassDlgItem(nID, this)) return;
  button.ModifyStyle(0, BS_PUSHLIKE);
  button.LoadBitmap(nBitmap);
}

void VPickerPage::Redraw() {
  // Setting an edit's text can send EN_CHANGE while OnInitDialog is still creating controls, and
  // OnCommand would then get here before the grid exists.
  if (!m_list.m_hWnd) return;
  m_list.Invalidate();
  m_list.UpdateWindow();
}

BOOL VPickerPage::PreTranslateMessage(MSG* pMsg) {
  // The tooltip learns of mouse moves over the controls only through this relay. It comes before
  // the base call, which may consume the message as dialog input.
  if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->RelayEvent(pMsg);
  return CDialog::PreTranslateMessage(pMsg);
}

LRESULT VPickerPage::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  const int nCell = static_cast<int>(wParam);
  switch (nMsg) {
    case kDropListItemExists:
      return CellExists(nCell) ? TRUE : FALSE;
    case kDropListItemPicture: {
      // lParam points at two ints, the wanted width and then the height. The picture goes back as
      // the message result, and its receiver has to free it.
      const int* pSize = reinterpret_cast<const int*>(lParam);
      if (!pSize) return 0;
      return reinterpret_cast<LRESULT>(CellPicture(nCell, pSize[0], pSize[1]));
    }
    case kDropListItemText: {
      const std::string strTip = CellExists(nCell) ? CellTip(nCell) : std::string();
      return strTip.empty() ? 0 : KNewDropListText(strTip);
    }
    case WM_NOTIFY: {
      auto* pInfo = reinterpret_cast<NMTTDISPINFO*>(lParam);
      if (!pInfo || pInfo->hdr.code != TTN_NEEDTEXT) break;
      const std::string strTip = KPickerTipText(static_cast<UINT>(pInfo->hdr.idFrom));
      // KPickerTipText returns at most 79 bytes, so with the terminator the text just fits the 80
      // characters of szText; raising that limit would overrun the buffer. lpszText points at the
      // structure's own buffer because strTip is gone once this returns.
      std::memcpy(pInfo->szText, strTip.c_str(), strTip.size() + 1);
      pInfo->lpszText = pInfo->szText;
      return 0;
    }
    default:
      break;
  }
  return CDialog::WindowProc(nMsg, wParam, lParam);
}

// The gradient page
// ============================================================================================

CFCStyleGradientSelect::CFCStyleGradientSelect(const SGradientPickerData& data, CWnd* pParent)
    : VPickerPage(IDD, pParent), m_data(data) {}

BOOL CFCStyleGradientSelect::OnInitDialog() {
  const struct {
    CHoverButton* pButton;
    UINT nID, nIcon, nTip;
  } library[] = {{&m_create, IDC_CREATE, 348, IDS_TIP_CREATE_GRADIENT},
                 {&m_copy, IDC_COPY, 349, IDS_TIP_COPY_GRADIENT},
                 {&m_edit, IDC_EDIT, 350, IDS_TIP_EDIT_GRADIENT},
                 {&m_delete, IDC_DELETE, 347, IDS_TIP_DELETE_GRADIENT}};
  for (const auto& button : library) {
    if (!button.pButton->SubclassDlgItem(button.nID, this)) continue;
    button.pButton->SetIcons(button.nIcon);
    button.pButton->SetTooltipText(KLoadString(button.nTip).c_str());
    button.pButton->EnableHover(FALSE);
  }
  MakeBitmapButton(m_linear, IDC_LINEAR, 169);
  MakeBitmapButton(m_radial, IDC_RADIAL, 170);
  MakeBitmapButton(m_repeat, IDC_REPEAT, 986);
  MakeBitmapButton(m_reflect, IDC_REFLECT, 987);
  MakeBitmapButton(m_boundingBox, IDC_BOUNDING_BOX, 172);
  MakeBitmapButton(m_userSpace, IDC_USER_SPACE, 1089);
  m_angle.Create(IDC_ANGLE, this, 0, 359, m_data.nAngle, 3);
  m_repeats.Create(IDC_REPEATS, this, 0, 100, m_data.nRepeats, 3);
  m_horizontal.SubclassDlgItem(IDC_HOFFSET, this, TBS_HORZ | TBS_NOTICKS);
  m_vertical.SubclassDlgItem(IDC_VOFFSET, this, TBS_VERT | TBS_NOTICKS);
  // The ranges are in place before the base OnInitDialog at the end, whose data exchange sets the
  // positions on this scale of 0 to 100.
  m_horizontal.SetRange(0, 100);
  m_vertical.SetRange(0, 100);
  ShowRepeats();
  // 1 stands for repeat and 2 for reflect; any other value leaves both unchecked. OnCommand writes
  // the same two values back.
  m_repeat.SetCheck(m_data.nRepeatsStyle == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_reflect.SetCheck(m_data.nRepeatsStyle == 2 ? BST_CHECKED : BST_UNCHECKED);
  // On this page 0 means bounding box and 1 user space. The pattern page uses nSpacing the other
  // way round, so the value cannot be carried from one record to the other.
  m_boundingBox.SetCheck(m_data.nSpacing == 0 ? BST_CHECKED : BST_UNCHECKED);
  m_userSpace.SetCheck(m_data.nSpacing == 1 ? BST_CHECKED : BST_UNCHECKED);
  ShowStyle();
  CreateGrid(m_data.nCount, m_data.nIndex);
  EnableToolTips();
  // The slider positions come from the offsets here and go back at OK.
  return CDialog::OnInitDialog();
}

void CFCStyleGradientSelect::DoDataExchange(CDataExchange* pDX) {
  // When CDialog::OnOK saves the data, this also picks up a slider position that no TB_ENDTRACK
  // message has reported.
  DDX_Slider(pDX, IDC_HOFFSET, m_data.nHorizontalOffset);
  DDX_Slider(pDX, IDC_VOFFSET, m_data.nVerticalOffset);
}

void CFCStyleGradientSelect::ShowStyle() {
  // Any style but 1 counts as linear. Linear hides the two offset sliders and enables the angle;
  // radial does the reverse. The values of the disabled controls stay in m_data, so switching back
  // brings them up again.
  const bool bRadial = m_data.nStyle == 1;
  m_linear.SetCheck(bRadial ? BST_UNCHECKED : BST_CHECKED);
  m_radial.SetCheck(bRadial ? BST_CHECKED : BST_UNCHECKED);
  for (CSliderCtrl* pSlider : {&m_horizontal, &m_vertical}) {
    if (!pSlider->m_hWnd) continue;
    pSlider->EnableWindow(bRadial ? TRUE : FALSE);
    pSlider->ShowWindow(bRadial ? SW_SHOW : SW_HIDE);
  }
  if (CWnd* pLabel = GetDlgItem(IDC_ANGLE_LABEL)) pLabel->EnableWindow(bRadial ? FALSE : TRUE);
  if (m_angle.m_hWnd) m_angle.EnableWindow(bRadial ? FALSE : TRUE);
}

void CFCStyleGradientSelect::ShowRepeats() {
  // With zero repeats the two buttons are disabled but nRepeatsStyle is kept, so raising the count
  // from 0 to 3 brings the earlier choice back.
  const BOOL bEnable = m_data.nRepeats != 0 ? TRUE : FALSE;
  if (m_repeat.m_hWnd) m_repeat.EnableWindow(bEnable);
  if (m_reflect.m_hWnd) m_reflect.EnableWindow(bEnable);
}

BOOL CFCStyleGradientSelect::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  const WORD nCode = HIWORD(wParam);
  // Typed values take effect at once, without waiting for OK. A new repeat count may move to or
  // from zero, so the repeat buttons are updated with it.
  if (nCode == EN_CHANGE && (nID == IDC_ANGLE || nID == IDC_REPEATS)) {
    if (nID == IDC_ANGLE) {
      m_data.nAngle = static_cast<int>(static_cast<unsigned>(m_angle.GetValue()));
    } else {
      m_data.nRepeats = static_cast<int>(static_cast<unsigned>(m_repeats.GetValue()));
      ShowRepeats();
    }
    Redraw();
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (nID) {
    case IDC_LINEAR:
    case IDC_RADIAL:
      m_data.nStyle = nID == IDC_RADIAL ? 1 : 0;
      ShowStyle();
      Redraw();
      return TRUE;
    case IDC_REPEAT:
    case IDC_REFLECT:
      m_data.nRepeatsStyle = nID == IDC_REFLECT ? 2 : 1;
      m_repeat.SetCheck(nID == IDC_REPEAT ? BST_CHECKED : BST_UNCHECKED);
      m_reflect.SetCheck(nID == IDC_REFLECT ? BST_CHECKED : BST_UNCHECKED);
      Redraw();
      return TRUE;
    case IDC_BOUNDING_BOX:
    case IDC_USER_SPACE:
      m_data.nSpacing = nID == IDC_USER_SPACE ? 1 : 0;
      m_boundingBox.SetCheck(nID == IDC_BOUNDING_BOX ? BST_CHECKED : BST_UNCHECKED);
      m_userSpace.SetCheck(nID == IDC_USER_SPACE ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case IDC_CREATE: OnCreateGradient(); return TRUE;
    case IDC_COPY: OnCopyGradient(); return TRUE;
    case IDC_EDIT: OnEditGradient(); return TRUE;
    case IDC_DELETE: OnDeleteGradient(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

void CFCStyleGradientSelect::OnHScroll(UINT nSBCode, UINT /*nPos*/, CWnd* pScrollBar) {
  // The cells are drawn again at the end of a slider movement, not at each step of a drag, because
  // a redraw renders the visible cells anew.
  if (pScrollBar != &m_horizontal || nSBCode != TB_ENDTRACK) return;
  m_data.nHorizontalOffset = m_horizontal.GetPos();
  Redraw();
}

void CFCStyleGradientSelect::OnVScroll(UINT nSBCode, UINT /*nPos*/, CWnd* pScrollBar) {
  if (pScrollBar != &m_vertical || nSBCode != TB_ENDTRACK) return;
  m_data.nVerticalOffset = m_vertical.GetPos();
  Redraw();
}

void CFCStyleGradientSelect::OnOK() {
  // The edits are committed and the selection is read while the controls still exist; the base
  // call then saves the slider positions and ends the dialog.
  m_angle.Commit();
  m_repeats.Commit();
  m_data.nIndex = m_list.GetCurSel();
  CDialog::OnOK();
}

TComPtr<VIVectorObject> CFCStyleGradientSelect::BuildCell(int nCell) {
  if (!m_data.pStyle || !CellExists(nCell)) return {};
  SGradientEntry entry;
  // FillEntry supplies the library gradient, and the page's settings then replace its styling
  // fields, so these assignments must stay after the call.
  if (!m_data.pStyle->FillEntry(nCell, &entry)) return {};
  entry.nHorizontalOffset = m_data.nHorizontalOffset;
  entry.nVerticalOffset = m_data.nVerticalOffset;
  entry.nStyle = m_data.nStyle;
  entry.nAngle = m_data.nAngle;
  entry.nRepeats = static_cast<unsigned>(m_data.nRepeats);
  entry.nUnits = m_data.nSpacing;
  entry.nRepeatsStyle = m_data.nRepeatsStyle;
  return CVectorPropertyUtility().CreateGradientFromSpec(entry);
}

HGLOBAL CFCStyleGradientSelect::CellPicture(int nCell, int cx, int cy) {
  return GuardedCell([&]() -> HGLOBAL {
    TComPtr<VIVectorObject> built = BuildCell(nCell);
    return built ? KRenderPreviewDib(built.Get(), cx, cy) : nullptr;
  });
}

std::string CFCStyleGradientSelect::CellTip(int nCell) {
  TComPtr<VIVectorObject> item = GetGradientCache().GetItem(nCell);
  return item ? CFCStyleGradient::GetGradientId(item.Get()) : std::string();
}

void CFCStyleGradientSelect::SelectCell(int nCell) {
  // The count is refreshed first because CellExists tests against it. When a tenth gradient is
  // added, nCount goes from 9 to 10 and cell 9 exists; with the old count it would stay blank.
  m_data.nCount = GetGradientCache().GetCount();
  m_list.SetDimensions(kGridColumns, kGridRows, std::max(1, m_data.nCount));
  m_list.SetCurSel(nCell);
  Redraw();
}

void CFCStyleGradientSelect::SelectLast() { SelectCell(GetGradientCache().GetCount() - 1); }

void CFCStyleGradientSelect::OnCreateGradient() {
  CGradientNew editor;
  if (editor.IsPrepared() && editor.DoModal() == IDOK) SelectLast();
}

void CFCStyleGradientSelect::OnEditGradient() {
  CGradientCache& library = GetGradientCache();
  TComPtr<VIVectorObject> item = library.GetItem(m_list.GetCurSel());
  if (!item) return;
  // The editor is given the gradient's file along with the element. After OK the last library item
  // is selected, not the cell that was edited.
  CGradientEdit editor(library.GetFileOfResource(item.Get()), item.Get());
  if (editor.IsPrepared() && editor.DoModal() == IDOK) SelectLast();
}

void CFCStyleGradientSelect::OnCopyGradient() {
  CGradientCache& library = GetGradientCache();
  TComPtr<VIVectorObject> item = library.GetItem(m_list.GetCurSel());
  if (!item) return;
  CVectorPropertyUtility util;
  CCacheFileDialog dialog;
  dialog.SetObjectName(CString(KLoadString(IDS_COPY_OF_PREFIX) + std::string(util.GetIdString(item.Get()))));
  if (dialog.DoModal() != IDOK) return;
  try {
    TComPtr<VIVectorObject> copy = item->CloneObject();
    if (!copy) return ReportLibraryError("The copy could not be made", kResultOutOfMemory);
    // The clone is cut loose from any parent, and its old id is removed before the new one is
    // added so that it does not carry two.
    copy->SetParent(nullptr);
    copy->RemoveProperty(kAttrId, kPropertyKindAttribute);
    if (TComPtr<VIVectorProperty> id = util.MakeStringProperty(kAttrId, dialog.GetObjectName()))
      copy->AddProperty(id.Get(), kPropertyKindAttribute);
    CSVGVectorEncoder encoder(GetResourceEncodeOptions());
    // The noted error is reset so that a message gives the reason for this write and not an
    // earlier one. The file is written before the library in memory is changed, so a failed write
    // adds no item that the file lacks.
    KNoteWriteErrno(0);
    int nResult = encoder.AppendToFile(dialog.GetPathName().c_str(), copy.Get());
    if (nResult == kResultOk) nResult = library.AddResourceToFile(copy.Get(), CString(dialog.GetPathName()));
    if (nResult != kResultOk) ReportLibraryWriteError("The copy could not be written to", dialog.GetPathName(), nResult);
  } catch (const CKException& e) {
    ReportLibraryError("The copy could not be written", e.GetErrorCode());
  }
  SelectLast();
}

void CFCStyleGradientSelect::OnDeleteGradient() {
  CGradientCache& library = GetGradientCache();
  const int nCell = m_list.GetCurSel();
  TComPtr<VIVectorObject> item = library.GetItem(nCell);
  if (!item) return;
  // The path is looked up before the removal, because afterwards the element is no longer found
  // under its file's root.
  const std::string strFile = library.GetFileOfResource(item.Get()).c_str();
  const char* pszLead = "The gradient could not be deleted from";
  // RemoveResource refuses shipped files too; testing here first lets the user see the reason
  // instead of an error code.
  if (!strFile.empty() && library.IsInDataFolder(CString(strFile))) {
    AfxMessageBox((std::string(pszLead) + "\n" + strFile + "\nThe shipped gradients are read-only.\n\nNothing was changed.").c_str(),
                  MB_OK | MB_ICONERROR);
    return;
  }
  KNoteWriteErrno(0);
  const int nResult = library.RemoveResource(item.Get());
  if (nResult != kResultOk) {
    // The file is as it was: the library is read from it again, the gradient in its cell.
    library.Flush();
    // RemoveResource takes the element out of memory before it writes, so a plain rescan is not
    // enough here. Flush has dropped the file cache, and the patterns must be given again: without
    // them the new cache would look for *.svg alone.
    library.Load(&CGradientCache::LoadPatterns());
    ReportLibraryWriteError(pszLead, strFile, nResult);
    SelectCell(nCell);
    return;
  }
  // Deleting cell 4 of 10 leaves 9 items and selects cell 3.
  SelectCell(nCell - 1);
}

// The pattern page
// ============================================================================================

CFCStylePatternSelect::CFCStylePatternSelect(const SPatternPickerData& data, CWnd* pParent)
    : VPickerPage(IDD, pParent), m_data(data) {}

BOOL CFCStylePatternSelect::OnInitDialog() {
  CDialog::OnInitDialog();
  MakeBitmapButton(m_boundingBox, IDC_BOUNDING_BOX, 172);
  MakeBitmapButton(m_userSpace, IDC_USER_SPACE, 1089);
  m_boundingBox.SetCheck(m_data.nSpacing == 1 ? BST_CHECKED : BST_UNCHECKED);
  m_userSpace.SetCheck(m_data.nSpacing == 0 ? BST_CHECKED : BST_UNCHECKED);
  CreateGrid(m_data.nCount, m_data.nIndex);
  // Set once the list exists: if the dialog is destroyed earlier, OnDestroy keeps the index it was
  // given instead of reading a list that was not created.
  m_bGridMade = true;
  EnableToolTips();
  return TRUE;
}

BOOL CFCStylePatternSelect::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT nID = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nID == IDC_BOUNDING_BOX || nID == IDC_USER_SPACE)) {
    m_data.nSpacing = nID == IDC_BOUNDING_BOX ? 1 : 0;
    m_boundingBox.SetCheck(m_data.nSpacing == 1 ? BST_CHECKED : BST_UNCHECKED);
    m_userSpace.SetCheck(m_data.nSpacing == 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
  }
  if (HIWORD(wParam) == EN_CHANGE && nID == IDC_ANGLE) {
    // Text that cannot be read as a number, an empty field included, gives 0, as no flag for a
    // failed conversion is asked for.
    m_data.nAngle = static_cast<int>(GetDlgItemInt(IDC_ANGLE, nullptr, FALSE));
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CFCStylePatternSelect::OnDestroy() {
  // The children, the grid among them, are gone by now; its selection is kept.
  if (m_bGridMade) m_data.nIndex = m_list.GetCurSel();
  CDialog::OnDestroy();
}

HGLOBAL CFCStylePatternSelect::CellPicture(int nCell, int cx, int cy) {
  if (!m_data.pStyle || !CellExists(nCell)) return nullptr;
  return GuardedCell([&]() -> HGLOBAL {
    SPatternStyleData data;
    if (!m_data.pStyle->FillData(nCell, &data)) return nullptr;
    TComPtr<VIVectorObject> pattern;
    // Attach takes over the reference FillData left in data.pPattern, so it is released when the
    // lambda ends, even if rendering throws.
    pattern.Attach(data.pPattern);
    return KRenderPreviewDib(pattern.Get(), cx, cy);
  });
}

std::string CFCStylePatternSelect::CellTip(int nCell) {
  TComPtr<VIVectorObject> item = GetPatternCache().GetItem(nCell);
  return item ? std::string(CVectorPropertyUtility().GetIdString(item.Get())) : std::string();
}
