#pragma once
// A line of text that a palette draws itself, centred on the button face.

#include <string>

#include "platform/dc/CGdiObject.h"
#include "platform/ui/core/CWnd.h"

class CPaletteLabel : public CWnd {
  DECLARE_DYNAMIC(CPaletteLabel)
 public:
  CPaletteLabel();
  void SetText(const std::string& strText);
  const std::string& GetText() const { return m_strText; }

 protected:
  void OnPaint() override;

 private:
  std::string m_strText;
  CFont m_font;
};

// Dialog units to pixels in the GUI font: x * average character width / 4, y * height / 8.
RECT KDialogUnitsToPixels(int x, int y, int cx, int cy);
