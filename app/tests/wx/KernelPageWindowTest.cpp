// Under an X server, with real input through XTEST from the input helper's own process: a click
// selects a rectangle filtered by a convolve matrix; Object > Effect > Edit Effect typed on the
// keyboard opens the filter editor; a click on the convolve node opens its property sheet on the
// Kernel Matrix page, whose grid shows the kernel; a value typed into a cell with real keys and
// Enter writes the whole kernel into the editor's filter, the node's preview is rendered again,
// and the cell read back from the X server shows new text. Exit status 0 on success, 1 on a
// failure (each printed), 77 without a display.

#include "FilterEditorSteps.h"
#include "app/filtereditor/FeMatrixPages.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/values/CVectorListOfNumbersValue.h"
#include "StartUpQuiet.h"

#include <gdk/gdk.h>
#include <wx/grid.h>
#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KernelPageWindowTest_cpp {

namespace {

class CKernelPageCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  static std::vector<std::string> Words(const wxPoint& pt) { return {std::to_string(pt.x), std::to_string(pt.y)}; }

  void Start() override {
    SelectAndEdit(100, 80, [this] { return Convolve() && CountScreenDifferences(m_pEditor) == 0; },
                  "Edit Effect opened the editor with the convolve node on screen", [this] { OpenSheet(); });
  }

  CDiagNodeWithPreview* Convolve() { return NodeOfType(kTypeFeConvolveMatrix); }
  std::vector<double> Kernel() {
    std::vector<double> out;
    CDiagNodeWithPreview* pNode = Convolve();
    TComPtr<VIVectorProperty> property = pNode ? pNode->GetPrimitive()->FindProperty(kAttrKernelMatrix, kPropertyKindAll) : TComPtr<VIVectorProperty>();
    if (auto list = KQueryPropertyValue<VIVectorListOfNumbersValue>(property.Get()))
      for (int n = 0; n < list->GetCount(); ++n) out.push_back(list->GetAt(n));
    return out;
  }

  static wxGrid* GridIn(wxWindow* pWindow) {
    if (auto* pGrid = dynamic_cast<wxGrid*>(pWindow)) return pGrid;
    for (wxWindow* pChild : pWindow->GetChildren())
      if (wxGrid* pGrid = GridIn(pChild)) return pGrid;
    return nullptr;
  }
  static wxGrid* FindGrid() {
    for (wxWindow* pTop : wxTopLevelWindows)
      if (pTop->IsShown())
        if (wxGrid* pGrid = GridIn(pTop); pGrid && pGrid->IsShownOnScreen()) return pGrid;
    return nullptr;
  }

  void OpenSheet() {
    const POINT pt = NodeCentre(Convolve());
    m_preview = PreviewBytes("k");
    Then(std::vector<std::string>{"move"} + ScreenWords(m_pEditor, pt.x, pt.y) + std::vector<std::string>{"click", "1"},
         [this] {
           m_pGrid = FindGrid();
           return m_pGrid && m_pGrid->GetNumberRows() == 3 && m_pGrid->GetNumberCols() == 3 &&
                  m_pGrid->GetCellValue(1, 1) == "1.00" && m_pGrid->GetColLabelValue(2) == "2" &&
                  m_pGrid->GetCornerLabelValue() == "Y\\X" && TextPixels(CellOnScreen(0, 2)) > 0;
         },
         "a click on the node opened the Kernel Matrix page with the 3 x 3 kernel, its cells drawn on screen",
         [this] { EditCell(); });
  }

  // The inside of a cell as the X server shows it, row by row.
  std::vector<COLORREF> CellOnScreen(int nRow, int nColumn) {
    wxRect rc = m_pGrid->CellToRect(nRow, nColumn);
    rc.SetPosition(m_pGrid->CalcScrolledPosition(rc.GetPosition()));
    rc.Deflate(4);
    GdkPixbuf* pPixbuf = gdk_pixbuf_get_from_window(m_pGrid->GetGridWindow()->GTKGetDrawingWindow(), rc.x, rc.y, rc.width, rc.height);
    if (!pPixbuf) return {};
    const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
    const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < rc.height; ++y)
      for (int x = 0; x < rc.width; ++x) {
        const guchar* p = pPixels + y * nStride + x * nChannels;
        pixels.push_back(RGB(p[0], p[1], p[2]));
      }
    g_object_unref(pPixbuf);
    return pixels;
  }
  static int TextPixels(const std::vector<COLORREF>& pixels) {
    int n = 0;
    for (COLORREF c : pixels) n += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
    return n;
  }

  // Kernel row 0, column 2 gets 2.5: typed into its cell, Enter ends the edit.
  void EditCell() {
    m_cellBefore = CellOnScreen(0, 2);
    const wxRect rc = m_pGrid->CellToRect(0, 2);
    const wxPoint pt = m_pGrid->GetGridWindow()->ClientToScreen(wxPoint(rc.x + rc.width / 2, rc.y + rc.height / 2));
    Then(std::vector<std::string>{"move"} + Words(pt) +
             std::vector<std::string>{"click", "1", "key", "2", "key", "period", "key", "5", "key", "Return"},
         [this] {
           if (Kernel() != std::vector<double>{0, 0, 2.5, 0, 1, 0, 0, 0, 0} || m_pGrid->GetCellValue(0, 2) != "2.5" ||
               m_pGrid->IsCellEditControlShown() || PreviewBytes("k") == m_preview)
             return false;
           const std::vector<COLORREF> cell = CellOnScreen(0, 2);
           return !cell.empty() && cell != m_cellBefore && TextPixels(cell) > 0;
         },
         "the typed cell wrote the kernel and the node's preview, and the server shows the new text in the cell",
         [this] { Close(); });
  }

  wxGrid* m_pGrid = nullptr;
  std::vector<unsigned char> m_preview;
  std::vector<COLORREF> m_cellBefore;
};

}  // namespace

// A rect filtered by a 3 x 3 kernel that keeps every pixel as it is.
const char kKernelDrawing[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">\n"
    "<defs><filter id=\"f\"><feConvolveMatrix order=\"3\" kernelMatrix=\"0 0 0 0 1 0 0 0 0\" "
    "result=\"k\"/></filter></defs>\n"
    "<rect x=\"50\" y=\"40\" width=\"100\" height=\"80\" fill=\"teal\" filter=\"url(#f)\"/>\n</svg>\n";

int KernelPageWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "kernelpage", "kernel page window test", kKernelDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CKernelPageCheck>(app); });
}

}  // namespace KernelPageWindowTest_cpp
