// Under an X server, with real input through XTEST from the input helper's own process: the
// filter editor opened on a blurred rectangle (a click, then Object > Effect > Edit Effect typed)
// gets an offset node (the Offset button and a click on its canvas); File > Close typed asks
// whether to apply the changes in the toolkit's question box: the program's name as its title,
// the question icon on the screen, and No, Cancel, Yes in the toolkit's order from left to right. A click on
// Yes applies the filter and closes the tab: the drawing's DOM palette shows the new filter
// element at once, and the Tool Options zoom field works again.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

#include "FilterEditorSteps.h"
#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFeEditorFrm.h"
#include "platform/ui/core/CDocTemplate.h"
#include "app/filtereditor/FilterAccess.h"
#include "app/palettes/CDOMDlg.h"
#include "app/palettes/CPaletteBars.h"
#include "app/palettes/CToolOptionsDlg.h"
#include "app/shell/CMainFrame.h"
#include "app/tools/CToolManager.h"
#include "app/tools/ToolDialogs.h"
#include "platform/ErrorMessage.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/ui/wx/CWxHost.h"
#include "TextFit.h"

#include <gtk/gtk.h>
#include <wx/wx.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace FilterCloseWindowTest_cpp {

namespace {

constexpr int kZoomTool = 3000;

// The box's buttons from left to right, named by their answers.
std::vector<std::pair<std::string, GtkWidget*>> Buttons(GtkWidget* pBox) {
  std::vector<std::pair<int, std::pair<std::string, GtkWidget*>>> found;
  const std::pair<int, const char*> answers[] = {{GTK_RESPONSE_YES, "Yes"}, {GTK_RESPONSE_NO, "No"}, {GTK_RESPONSE_CANCEL, "Cancel"}};
  for (const auto& [nResponse, pszName] : answers) {
    GtkWidget* pButton = gtk_dialog_get_widget_for_response(GTK_DIALOG(pBox), nResponse);
    if (!pButton) continue;
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(pButton, pBox, 0, 0, &x, &y);
    found.push_back({x, {pszName, pButton}});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::pair<std::string, GtkWidget*>> buttons;
  for (auto& f : found) buttons.push_back(f.second);
  return buttons;
}

// The box's shown picture of the icon name: how many of the screen's pixels over it differ
// plainly from its corner (the box's background); 0 when the box shows no such picture.
int IconInk(GtkWidget* pBox, const char* pszIcon) {
  GtkWidget* pImage = nullptr;
  std::vector<GtkWidget*> todo{pBox};
  while (!todo.empty() && !pImage) {
    GtkWidget* pWidget = todo.back();
    todo.pop_back();
    if (GTK_IS_IMAGE(pWidget) && gtk_widget_get_mapped(pWidget) &&
        gtk_image_get_storage_type(GTK_IMAGE(pWidget)) == GTK_IMAGE_ICON_NAME) {
      const gchar* pszName = nullptr;
      gtk_image_get_icon_name(GTK_IMAGE(pWidget), &pszName, nullptr);
      if (pszName && std::string(pszName) == pszIcon) pImage = pWidget;
    }
    if (GTK_IS_CONTAINER(pWidget)) {
      GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
      for (GList* p = pChildren; p; p = p->next) todo.push_back(GTK_WIDGET(p->data));
      g_list_free(pChildren);
    }
  }
  if (!pImage) return 0;
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(pImage, pBox, 0, 0, &x, &y);
  const int w = gtk_widget_get_allocated_width(pImage), h = gtk_widget_get_allocated_height(pImage);
  GdkPixbuf* pPixbuf = w > 0 && h > 0 ? gdk_pixbuf_get_from_window(gtk_widget_get_window(pBox), x, y, w, h) : nullptr;
  if (!pPixbuf) return 0;
  const int nStride = gdk_pixbuf_get_rowstride(pPixbuf), nChannels = gdk_pixbuf_get_n_channels(pPixbuf);
  const guchar* pPixels = gdk_pixbuf_get_pixels(pPixbuf);
  int nInk = 0;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const guchar* p = pPixels + row * nStride + col * nChannels;
      if (std::abs(p[0] - pPixels[0]) + std::abs(p[1] - pPixels[1]) + std::abs(p[2] - pPixels[2]) > 60) ++nInk;
    }
  g_object_unref(pPixbuf);
  return nInk;
}

class CFilterCloseCheck : public CFilterEditorSteps {
 public:
  using CFilterEditorSteps::CFilterEditorSteps;

 private:
  void Start() override {
    m_pRect = nullptr;
    SelectAndEdit(150, 130, [this] { return CountScreenDifferences(m_pEditor) == 0; },
                  "Edit Effect opened the editor's tab", [this] {
                    if (VIVectorObject* pSelection = m_pCanvas->GetDocument()->GetSelection())
                      m_pRect = KChildAt(pSelection, 0);
                    ChangeAndAsk();
                  });
  }

  void ChangeAndAsk() {
    if (!m_pRect) {
      Check(false, "the rectangle is selected");
      return Close();
    }
    AddOffset([this] {
      // The zoom tool's options hold the zoom field.
      CToolManager::GetInstance().SetTool(kZoomTool);
      AskOnClose();
    });
  }

  void AskOnClose() {
    SendInput({"key", "alt+f", "key", "c"}, [this](bool bSent) {
      if (!bSent) return Close();
      WaitFor([] { return ShownMessageBox() != nullptr; }, [this](bool bShown) {
        Check(bShown, "File > Close asks whether to apply the changes");
        if (!bShown) return Close();
        GtkWidget* pBox = ShownMessageBox();
        const char* pszTitle = gtk_window_get_title(GTK_WINDOW(pBox));
        Check(pszTitle && KGetApplicationName() == pszTitle,
              std::string("the question's title is the program's name, not \"") + (pszTitle ? pszTitle : "") + "\"");
        GtkMessageType type = GTK_MESSAGE_OTHER;
        g_object_get(pBox, "message-type", &type, nullptr);
        Check(type == GTK_MESSAGE_QUESTION, "the question is the toolkit's question box");
        WaitFor([] { return ShownMessageBox() && IconInk(ShownMessageBox(), "dialog-question") > 100; },
                [this](bool bShown) {
                  Check(bShown, "the question shows the question icon on the screen");
                  AnswerYes();
                });
      });
    });
  }

  void AnswerYes() {
    GtkWidget* pBox = ShownMessageBox();
    if (!pBox) return Close();
    const auto buttons = Buttons(pBox);
    std::string strOrder;
    for (const auto& [strLabel, pButton] : buttons) strOrder += strLabel + " ";
    Check(strOrder == "No Cancel Yes ", "the buttons stand in the toolkit's order No, Cancel, Yes: " + strOrder);
    if (buttons.size() != 3) return Close();
    SaveShot(wxTheApp->GetTopWindow(), "apply-question");
    GtkWidget* pYes = buttons.back().second;
    SendInput(std::vector<std::string>{"move"} + WidgetMiddleWords(pYes) + std::vector<std::string>{"click", "1"}, [this](bool) {
      // The editor's view goes with its tab: the template's document list tells.
      WaitFor([] { return !ShownMessageBox() && GetFeEditorDocTemplate()->GetDocuments().empty(); }, [this](bool bClosed) {
        Check(bClosed, "Yes applied the filter and closed the editor's tab");
        if (!bClosed) return Close();
        m_pEditor = nullptr;
        AfterClose();
      });
    });
  }

  void AfterClose() {
    auto* pMain = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    TComPtr<VIVectorObject> filter = GetElementFilter(m_pRect);
    Check(filter && CActionVectorStyleUpdate::GetIdText(filter.Get()) == "f_1", "the rectangle wears the new filter f_1");
    WaitFor([pMain, filter] {
      auto* pTree = dynamic_cast<CDOMTreeCtrl*>(pMain->GetDOMBar()->GetDOMDlg().GetShownTree());
      return pTree && filter && pTree->FindItem(filter.Get()) != nullptr;
    }, [this, pMain](bool bShown) {
      Check(bShown, "the DOM palette shows the filter element Apply added");
      CToolDlg2* pToolDlg = pMain->GetToolOptionsBar()->GetToolOptionsDlg()->GetToolDialog();
      CWnd* pZoom = pToolDlg ? pToolDlg->GetDlgItem(IDC_TOOL_ZOOM) : nullptr;
      Check(pZoom != nullptr, "Tool Options shows the zoom tool's options");
      WaitFor([pZoom] { return pZoom && pZoom->IsWindowEnabled() && CWxHost::GetNativeWindow(pZoom)->IsEnabled(); },
              [this](bool bEnabled) {
                Check(bEnabled, "the Tool Options zoom field is enabled on the drawing's tab");
                Close();
              });
    });
  }

  VIVectorObject* m_pRect = nullptr;
};

}  // namespace

int FilterCloseWindowTest(int argc, char** argv) {
  return RunOnDrawing(argc, argv, "filter-close", "filter close window test", kBlurDrawing,
                      [](CSorvaleApp& app) { return std::make_unique<CFilterCloseCheck>(app); });
}

}  // namespace FilterCloseWindowTest_cpp
