#pragma once
// How the rubber-band tools follow a drag, edited per mouse button and modifier keys: the
// preferences sheet's Tool Drag page (the shared configuration, with Reset to the defaults)
// and the Tool Drag Configuration dialog a tool's Configure opens. Both take a snapshot when
// they open; OK writes only the behaviours that changed since, Cancel puts the snapshot back.

#include "platform/ui/controls/CPropertySheet.h"

class CRubberbandToolConfiguration;

enum : UINT {
  IDD_PREF_TOOL_DRAG = 106,
  IDD_TOOL_DRAG_CONFIGURATION = 228,
  IDC_DRAG_LEFT = 1153,
  IDC_DRAG_RIGHT = 1154,
  IDC_DRAG_SHIFT = 1155,
  IDC_DRAG_CTRL = 1156,
  IDC_DRAG_SQUARE = 1158,
  IDC_DRAG_RECTANGLE = 1159,
  IDC_DRAG_CORNER = 1161,
  IDC_DRAG_CENTRE = 1162,
  IDC_DRAG_AXIS = 1164,
  IDC_DRAG_FREE = 1165,
  IDC_DRAG_CONSTRAINED = 1166,
  IDC_DRAG_ANGLE = 1167,
  IDC_DRAG_RESET = 3302,
};

// What the page and the dialog share: the chosen entry and its controls.
class CToolDragEditor {
 public:
  explicit CToolDragEditor(CRubberbandToolConfiguration* pConfiguration) : m_pConfiguration(pConfiguration) {}

  // WM_INITDIALOG: snapshot, angle list, the entry of the left button without modifiers.
  void Init(CDialog& dialog);
  void Exchange(CDataExchange* pDX);
  // A button radio or a modifier box was clicked: show the entry it chooses.
  void Choose(CDialog& dialog);
  // An option changed: the controls go into the chosen entry.
  void ReadOptions(CDialog& dialog);
  void Reset(CDialog& dialog);
  void Save();
  void Restore();
  void Destroy();

 private:
  void ShowEntry(CDialog& dialog);
  CRubberbandToolConfiguration* m_pConfiguration;
  int m_nButton = 0;  // 0 left, 1 right
  int m_nShift = 0;
  int m_nCtrl = 0;
  int m_nCorner = 0;
  int m_nShape = 0;
  int m_nRotation = 0;
  int m_nAngle = 0;
};

class CPrefPageToolDrag : public CPropertyPage {
 public:
  // The shared configuration (GetRubberbandToolConfiguration) when none is given.
  explicit CPrefPageToolDrag(CRubberbandToolConfiguration* pConfiguration = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { m_editor.Exchange(pDX); }
  void OnDestroy() override;
  void OnChoose(UINT) { m_editor.Choose(*this); }
  void OnOption(UINT) { m_editor.ReadOptions(*this); }
  void OnAngle() { m_editor.ReadOptions(*this); }
  void OnReset() { m_editor.Reset(*this); }

 private:
  CToolDragEditor m_editor;

  DECLARE_MESSAGE_MAP()
};

class CRubberbandToolConfigurationDlg : public CDialog {
 public:
  CRubberbandToolConfigurationDlg(CRubberbandToolConfiguration* pConfiguration, CWnd* pParent = nullptr)
      : CDialog(IDD_TOOL_DRAG_CONFIGURATION, pParent), m_editor(pConfiguration) {}
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { m_editor.Exchange(pDX); }
  void OnDestroy() override;
  void OnChoose(UINT) { m_editor.Choose(*this); }
  void OnOption(UINT) { m_editor.ReadOptions(*this); }
  void OnAngle() { m_editor.ReadOptions(*this); }

 private:
  CToolDragEditor m_editor;

  DECLARE_MESSAGE_MAP()
};

// A tool's Configure: the dialog over the configuration, owned by the main window.
void KRunToolDragConfiguration(CRubberbandToolConfiguration* pConfiguration);
