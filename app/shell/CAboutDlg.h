#pragma once
// Help > About: the program's picture (data/about.svg) with its version lines, an OK button
// and a System Information button, both drawn over the picture.

#include "platform/dc/CDib32.h"
#include "platform/dc/CDC.h"
#include "platform/ui/core/CDialog.h"

enum : UINT { IDD_ABOUT = 100, IDC_ABOUT_SYSINFO = 1090 };

// The picture the About box shows under its buttons.
class CAboutPicture : public CWnd {
 public:
  CDib32 m_art;
  std::string m_strVersion;  // the application's version text

 protected:
  void OnPaint() override;
};

class CAboutDlg : public CDialog {
 public:
  explicit CAboutDlg(CWnd* pParent = nullptr) : CDialog(IDD_ABOUT, pParent) {}

  BOOL OnInitDialog() override;
  CAboutPicture& GetPicture() { return m_picture; }

 protected:
  // The picture is the first child, so the buttons lie over it.
  int OnCreate() override;
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
  void OnSystemInfo();

 private:
  CAboutPicture m_picture;

  DECLARE_MESSAGE_MAP()
};

// Draws the text right-aligned at the top of the box of string nBoxId ("left top right bottom
// ..."), in a sans font nHeight pixels high and the light grey of the program's pictures.
void KDrawVersionText(CDC& dc, const std::string& strText, UINT nBoxId, int nHeight);
