#pragma once
// The gradient editor dialogs: a private gradient shown on a stop bar with the selected stop's
// colour and opacity, stops added and deleted; the library and its files change only at OK.
// CGradientNew makes a new black-to-white gradient and stores it in the SVG file the user
// chooses; CGradientEdit edits a library gradient: in place in the user's own SVG file, or,
// for a gradient of the user's ".grd"/".kgd" file, into an SVG file the user chooses. A
// shipped gradient (read only) is edited at once, and a gradient that cannot be stored where it
// belongs is never dropped: OK says why and offers to save it in the user's own library file
// under a name no library gradient has; declined, the editor stays open with the edit.

#include "app/paint/CGradientSlider.h"
#include "platform/CString.h"
#include "platform/ui/controls/CFC.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/core/CDialog.h"

class VGradientSelect : public CDialog {
 public:
  enum : UINT { IDD = 337, IDC_PREVIEW = 1047, IDC_ADD = 1223, IDC_DELETE = 1239, IDC_COLOR = 1611, IDC_OPACITY = 1094 };
  VGradientSelect();
  // Whether preparing (choosing a file) went through: only then is the dialog run.
  bool IsPrepared() const { return m_bPrepared; }
  TComPtr<VIVectorObject> GetEditedGradient() const { return m_edited; }
  // The file the gradient is stored in (once OK went through).
  const std::string& GetPath() const { return m_strPath; }
  CGradientSlider& Bar() { return m_bar; }
  CFC& ColorControl() { return m_colorControl; }
  CKNumEdit& OpacityEdit() { return m_opacityEdit; }

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Shows the selected stop's colour and opacity, or disables the two controls.
  void ShowSelection();
  // Writes the edited gradient where it belongs: 0, or the error (OnOK says it once).
  virtual int Store() = 0;
  // Whether the gradient's place cannot take the edit at all (a shipped library): nothing is
  // tried there.
  virtual bool IsPlaceReadOnly() const { return false; }
  void OnOK() override;

  TComPtr<VIVectorObject> m_edited;
  CString m_strCaption;
  std::string m_strPath;
  bool m_bPrepared = false;

 private:
  // Says why (the text given), asks to store the gradient in the user's own library file under
  // a free name, and stores it there: true when it is stored.
  bool OfferOwnLibrary(const std::string& strWhy);

  CGradientSlider m_bar;
  CFC m_colorControl;
  CFCStyleSolid24 m_solid;
  CKNumEdit m_opacityEdit;
  bool m_bShowing = false;
};

class CGradientNew : public VGradientSelect {
 public:
  // Asks for the file and the name (CCacheFileDialog).
  CGradientNew();

 protected:
  int Store() override;
};

class CGradientEdit : public VGradientSelect {
 public:
  // The library gradient and the file that holds it; a gradient file of the user's (not SVG)
  // asks for an SVG file (and a name) first.
  CGradientEdit(const CString& strFile, VIVectorObject* pSource);

 protected:
  int Store() override;
  bool IsPlaceReadOnly() const override { return m_bShipped; }

 private:
  TComPtr<VIVectorObject> m_source;
  bool m_bInPlace = false;
  bool m_bShipped = false;
};
