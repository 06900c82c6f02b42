#pragma once
// The properties palette over one open drawing: the palette's dialog, elements found by id,
// and the drawing's document. Each test opens its own drawing.

#include <fstream>
#include <iterator>
#include <string>

#include "AppFixture.h"
#include "app/palettes/CPaletteBars.h"

class PaletteDrawingTest : public AppTest {
 protected:
  // Starts the program and opens the drawing.
  void OpenDrawing(const char* pszDrawing) {
    AppTest::SetUp();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(m_pApp->OpenDocumentFile(WriteFile("p.svg", pszDrawing).c_str()));
    Drain();
    m_pDoc = ViewOf(Tabs().back())->GetDocument();
    ASSERT_NE(m_pDoc, nullptr);
  }
  CPropertiesDlg& Dlg() { return MainFrame()->GetPropertiesBar()->GetPropertiesDlg(); }
  virtual VIVectorObject* ById(const std::string& strId, VIVectorObject* pFrom = nullptr) {
    if (!pFrom) pFrom = m_pDoc->GetRoot();
    CVectorPropertyUtility utility;
    if (utility.GetIdString(pFrom) == strId) return pFrom;
    for (int i = 0; i < pFrom->GetChildCount(); ++i) {
      TComPtr<VIVectorObject> child;
      pFrom->GetChildAt(child, i);
      if (VIVectorObject* pFound = child ? ById(strId, child.Get()) : nullptr) return pFound;
    }
    return nullptr;
  }
  // The drawing as a Save writes it.
  std::string SavedText() {
    const std::string strPath = Path("saved.svg");
    if (m_pDoc->SaveFile(strPath.c_str(), false) != 0) return std::string();
    std::ifstream file(strPath);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  CSorvaleDoc* m_pDoc = nullptr;
};
