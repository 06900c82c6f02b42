// Printing through the toolkit: a printout whose one page is drawn by the view into CPrintDC
// bands of the printer's page size in pixels, each sent to the printer as it is done; the
// preview draws the page at the size it shows it.

#include "platform/ui/wx/CWxHost.h"

#include "platform/ui/core/CPrintInfo.h"
#include "platform/ui/core/PrintFile.h"
#include "platform/ui/wx/CWxPeer_p.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/weakref.h>

namespace {

// The printer and paper chosen last, for every later job of the session.
wxPrintData& SessionPrintData() {
  static wxPrintData s_data;
  return s_data;
}

// Whether the toolkit knows a printer other than its own virtual ones (a file, a command),
// asking for at most nSeconds. A print without the dialog to no printer at all waits for one
// for ever.
bool HasPrinter(int nSeconds) {
  struct SSearch {
    bool bFound = false;
    bool bDone = false;
  };
  // Shared with the toolkit's callbacks; left to them when the search outlives the wait.
  auto* pSearch = new SSearch;
  gtk_enumerate_printers(
      [](GtkPrinter* pPrinter, gpointer pData) -> gboolean {
        if (gtk_printer_is_virtual(pPrinter)) return FALSE;
        static_cast<SSearch*>(pData)->bFound = true;
        return TRUE;
      },
      pSearch, [](gpointer pData) { static_cast<SSearch*>(pData)->bDone = true; }, FALSE);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nSeconds);
  while (!pSearch->bDone && std::chrono::steady_clock::now() < deadline)
    if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool bFound = pSearch->bFound;
  if (pSearch->bDone) delete pSearch;
  return bFound;
}

wxWindow* TopWindowOf(CWnd* pOwner) {
  wxWindow* pWindow = CWxHost::GetNativeWindow(pOwner);
  return pWindow ? wxGetTopLevelParent(pWindow) : nullptr;
}

class CWxPrintout : public wxPrintout {
 public:
  CWxPrintout(const std::string& strTitle, FnDrawPage fnDraw) : wxPrintout(KToWx(strTitle)), m_fnDraw(std::move(fnDraw)) {}

  bool HasPage(int nPage) override { return nPage == 1; }
  void GetPageInfo(int* pMinPage, int* pMaxPage, int* pFrom, int* pTo) override {
    *pMinPage = *pMaxPage = *pFrom = *pTo = 1;
  }
  bool OnPrintPage(int nPage) override {
    wxDC* pDC = GetDC();
    if (nPage != 1 || !pDC) return false;
    int w = 0, h = 0, dpiX = 72, dpiY = 72;
    GetPageSizePixels(&w, &h);
    GetPPIPrinter(&dpiX, &dpiY);
    if (w < 1 || h < 1) return Fail(false);
    if (IsPreview()) return PreviewPage(*pDC, w, h, dpiX);
    // The printer gets the page at its own resolution, band by band: only one band's pixels
    // are held at a time.
    FitThisSizeToPaper(wxSize(w, h));
    AlignWithSheet(*pDC, w, h);
    const EPageBands result = KDrawPageInBands(w, h, dpiX, false, m_fnDraw, [pDC](const CDib32& band, int nTop) {
      pDC->DrawBitmap(wxBitmap(ToImage(band)), 0, nTop, false);
      return true;
    });
    return result == EPageBands::kDrawn || Fail(result == EPageBands::kCancelled);
  }
  bool Failed() const { return m_bFailed; }
  bool Cancelled() const { return m_bCancelled; }

 private:
  // The band's pixels as a toolkit image.
  static wxImage ToImage(const CDib32& band) {
    const int w = band.GetWidth(), h = band.GetHeight();
    wxImage image(w, h, false);
    unsigned char* pRgb = image.GetData();
    for (int y = 0; y < h; ++y) {
      const DWORD* pRow = band.GetRow(y);
      for (int x = 0; x < w; ++x, pRgb += 3) {
        pRgb[0] = static_cast<unsigned char>(pRow[x] >> 16);
        pRgb[1] = static_cast<unsigned char>(pRow[x] >> 8);
        pRgb[2] = static_cast<unsigned char>(pRow[x]);
      }
    }
    return image;
  }

  // The page, w x h of the printer's pixels, laid on the whole sheet as its context maps it: a
  // landscape page stood off-centre by the difference of two margins (KSheetAlignment).
  static void AlignWithSheet(wxDC& dc, int w, int h) {
    auto* cr = static_cast<cairo_t*>(dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr);
    if (!cr) return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const double m[6] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
    double dx = 0, dy = 0;
    KSheetAlignment(m, w, h, dx, dy);
    cairo_translate(cr, dx, dy);
  }

  // The preview shows the w x h page scaled into its own bitmap: the page is drawn at that
  // size (never larger than the printer's), once for each size the preview asks for.
  bool PreviewPage(wxDC& dc, int w, int h, int nDpi) {
    const wxSize shown = dc.GetSize();
    const double dScale = std::min({1.0, static_cast<double>(std::max(shown.x, 1)) / w, static_cast<double>(std::max(shown.y, 1)) / h});
    const int cx = std::max(1, static_cast<int>(w * dScale + 0.5)), cy = std::max(1, static_cast<int>(h * dScale + 0.5));
    if (!m_pPage || m_pPage->GetWidth() != cx || m_pPage->GetHeight() != cy) {
      m_pPage.reset();
      wxImage image(cx, cy, false);
      const EPageBands result =
          KDrawPageInBands(cx, cy, std::max(1, static_cast<int>(nDpi * dScale + 0.5)), true, m_fnDraw,
                           [&image](const CDib32& band, int nTop) {
                             image.Paste(ToImage(band), 0, nTop);
                             return true;
                           });
      if (result != EPageBands::kDrawn) return Fail(result == EPageBands::kCancelled);
      m_pPage = std::make_unique<wxBitmap>(image);
    }
    FitThisSizeToPaper(m_pPage->GetSize());
    dc.DrawBitmap(*m_pPage, 0, 0, false);
    return true;
  }
  // Records how the page ended; false, for OnPrintPage to return.
  bool Fail(bool bCancelled) {
    (bCancelled ? m_bCancelled : m_bFailed) = true;
    return false;
  }

  FnDrawPage m_fnDraw;
  std::unique_ptr<wxBitmap> m_pPage;  // the preview's page, drawn once for each size it is shown at
  bool m_bFailed = false;
  bool m_bCancelled = false;
};

// The preview's frame: it blocks the other windows while it shows, so it takes the keyboard as
// it shows (its Escape closes it), and gives the keyboard back where it was as it closes. It is
// shown at once at its size: shown first under a window manager, the toolkit's frame waits for
// the manager to tell the extents of its decorations at a size of a pixel or two, and is laid
// out there (each of its buttons and scroll bars, squeezed under its own size, warns).
class CWxPreviewFrame : public wxPreviewFrame {
 public:
  CWxPreviewFrame(wxPrintPreviewBase* pPreview, wxWindow* pParent, const wxString& strTitle)
      : wxPreviewFrame(pPreview, pParent, strTitle, wxDefaultPosition, wxSize(800, 700)),
        m_pFocusBefore(wxWindow::FindFocus()),
        m_pOwner(pParent) {
    m_deferShow = false;
    KTakeKeyboardWhenMapped(GetHandle());
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      // The preview's own handling enables the other windows and destroys the frame; then the
      // owner takes the keyboard back.
      event.Skip();
      wxTheApp->CallAfter([pOwner = m_pOwner, pFocus = m_pFocusBefore] {
        if (pOwner) pOwner->Raise();
        if (pFocus) pFocus->SetFocus();
        else if (pOwner) pOwner->SetFocus();
      });
    });
  }

 private:
  wxWeakRef<wxWindow> m_pFocusBefore, m_pOwner;
};

// The page written to a PDF file through the toolkit's export: the paper of the session's
// setup (A4 at first), the whole sheet, the page bitmap drawn at kFileDpi.
constexpr double kFileDpi = 150.0;

struct SFileJob {
  const FnDrawPage* pfnDraw;
  bool bFailed = false;
};

void DrawFilePage(GtkPrintOperation* /*pOperation*/, GtkPrintContext* pContext, gint nPage, gpointer pData) {
  auto* pJob = static_cast<SFileJob*>(pData);
  if (nPage != 0) return;
  const double cxPoints = gtk_print_context_get_width(pContext), cyPoints = gtk_print_context_get_height(pContext);
  const int cx = static_cast<int>(cxPoints / 72.0 * kFileDpi + 0.5), cy = static_cast<int>(cyPoints / 72.0 * kFileDpi + 0.5);
  cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
  if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pSurface);
    pJob->bFailed = true;
    return;
  }
  cairo_surface_flush(pSurface);
  unsigned char* pData8 = cairo_image_surface_get_data(pSurface);
  const int nStride = cairo_image_surface_get_stride(pSurface);
  const EPageBands result =
      KDrawPageInBands(cx, cy, static_cast<int>(kFileDpi), false, *pJob->pfnDraw, [&](const CDib32& band, int nTop) {
        for (int y = 0; y < band.GetHeight(); ++y) {
          auto* pOut = reinterpret_cast<std::uint32_t*>(pData8 + static_cast<size_t>(nTop + y) * static_cast<size_t>(nStride));
          const DWORD* pRow = band.GetRow(y);
          for (int x = 0; x < cx; ++x) pOut[x] = 0xFF000000u | (pRow[x] & 0xFFFFFFu);
        }
        return true;
      });
  if (result != EPageBands::kDrawn) {
    cairo_surface_destroy(pSurface);
    pJob->bFailed = true;
    return;
  }
  cairo_surface_mark_dirty(pSurface);
  cairo_t* cr = gtk_print_context_get_cairo_context(pContext);
  cairo_save(cr);
  cairo_scale(cr, cxPoints / cx, cyPoints / cy);
  cairo_set_source_surface(cr, pSurface, 0, 0);
  // Each page pixel stays one square of the sheet.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(pSurface);
}

int PrintPageToFile(const std::string& strPath, const std::string& strTitle, const FnDrawPage& fnDraw) {
  GtkPrintOperation* pOperation = gtk_print_operation_new();
  gtk_print_operation_set_job_name(pOperation, strTitle.c_str());
  gtk_print_operation_set_n_pages(pOperation, 1);
  gtk_print_operation_set_use_full_page(pOperation, TRUE);
  gtk_print_operation_set_unit(pOperation, GTK_UNIT_POINTS);
  gtk_print_operation_set_export_filename(pOperation, strPath.c_str());
  SFileJob job{&fnDraw};
  g_signal_connect(pOperation, "draw-page", G_CALLBACK(DrawFilePage), &job);
  GError* pError = nullptr;
  const GtkPrintOperationResult result = gtk_print_operation_run(pOperation, GTK_PRINT_OPERATION_ACTION_EXPORT, nullptr, &pError);
  if (pError) g_error_free(pError);
  g_object_unref(pOperation);
  return result == GTK_PRINT_OPERATION_RESULT_APPLY && !job.bFailed ? kPrintDone : kPrintFailed;
}

}  // namespace

int CWxHost::PrintPage(CWnd* pOwner, const std::string& strTitle, bool bDialog, const FnDrawPage& fnDraw) {
  // A named file printer takes the jobs printed without the dialog.
  if (!bDialog && !KGetPrintFile().empty()) return PrintPageToFile(KGetPrintFile(), strTitle, fnDraw);
  // The dialog lets the user choose a printer or a file; without it there must be a printer.
  constexpr int kPrinterSearchSeconds = 5;
  if (!bDialog && !HasPrinter(kPrinterSearchSeconds)) return kPrintFailed;
  wxPrintDialogData data(SessionPrintData());
  data.SetMinPage(1);
  data.SetMaxPage(1);
  data.SetFromPage(1);
  data.SetToPage(1);
  wxPrinter printer(&data);
  CWxPrintout printout(strTitle, fnDraw);
  // The toolkit's print dialog leaves the keyboard nowhere as it closes (without a window
  // manager, on the screen's root): it goes back as after the program's own dialogs.
  CWxFocusReturn focusBefore;
  const bool bPrinted = printer.Print(TopWindowOf(pOwner), &printout, bDialog);
  if (bDialog) focusBefore.GiveBack(TopWindowOf(pOwner));
  SessionPrintData() = printer.GetPrintDialogData().GetPrintData();
  if (bPrinted && !printout.Failed() && !printout.Cancelled()) return kPrintDone;
  if (printout.Cancelled()) return kPrintCancelled;
  return !printout.Failed() && wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? kPrintCancelled : kPrintFailed;
}

int CWxHost::PrintPreview(CWnd* pOwner, const std::string& strTitle, const FnDrawPage& fnDraw) {
  wxPrintDialogData data(SessionPrintData());
  auto* pPreview = new wxPrintPreview(new CWxPrintout(strTitle, fnDraw), new CWxPrintout(strTitle, fnDraw), &data);
  if (!pPreview->IsOk()) {
    delete pPreview;
    return kPrintFailed;
  }
  auto* pFrame = new CWxPreviewFrame(pPreview, TopWindowOf(pOwner), KToWx(strTitle));
  pFrame->InitializeWithModality(wxPreviewFrame_AppModal);
  pFrame->Centre(wxBOTH);
  pFrame->Show();
  return kPrintDone;
}

BOOL CWxHost::PrintSetup(CWnd* pOwner) {
  wxPageSetupDialogData data(SessionPrintData());
  wxPageSetupDialog dialog(TopWindowOf(pOwner), &data);
  CWxFocusReturn focusBefore;
  const int nAnswer = dialog.ShowModal();
  focusBefore.GiveBack(TopWindowOf(pOwner));
  if (nAnswer != wxID_OK) return FALSE;
  SessionPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
  return TRUE;
}
