// The web engine's part of the preview, built as a module that the program loads only when a
// preview first shows, so that the engine is not loaded at start-up. Every call into the engine
// is in this file. The view runs no script, loads nothing but local files (a content filter
// blocks every other URL, and navigation to any other scheme is vetoed), and shows the file as
// an SVG image with the given folder as its base, so that names relative to the drawing resolve.

#include <wx/gtk/webview_webkit.h>
#include <wx/webview.h>
#include <wx/wx.h>

#include <webkit2/webkit2.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Block everything, then let file: URLs through again.
constexpr const char kFilterRules[] =
    "[{\"trigger\":{\"url-filter\":\".*\"},\"action\":{\"type\":\"block\"}},"
    "{\"trigger\":{\"url-filter\":\"^file:\"},\"action\":{\"type\":\"ignore-previous-rules\"}}]";

struct SFilterWait {
  WebKitUserContentFilter* pFilter = nullptr;
  bool bDone = false;
};

void OnFilterSaved(GObject* pStore, GAsyncResult* pResult, gpointer pData) {
  auto* pWait = static_cast<SFilterWait*>(pData);
  GError* pError = nullptr;
  pWait->pFilter = webkit_user_content_filter_store_save_finish(WEBKIT_USER_CONTENT_FILTER_STORE(pStore), pResult, &pError);
  if (pError) {
    wxLogDebug("content filter: %s", pError->message);
    g_error_free(pError);
  }
  pWait->bDone = true;
}

// Compiles the rules (the engine does it asynchronously; this waits) once for the process;
// null on failure, which is tried again with the next view.
WebKitUserContentFilter* CompileFilter() {
  static WebKitUserContentFilter* s_pFilter = nullptr;
  if (s_pFilter) return s_pFilter;
  gchar* pszFolder = g_build_filename(g_get_user_cache_dir(), "sorvale", "content-filters", nullptr);
  WebKitUserContentFilterStore* pStore = webkit_user_content_filter_store_new(pszFolder);
  g_free(pszFolder);
  GBytes* pRules = g_bytes_new_static(kFilterRules, sizeof kFilterRules - 1);
  SFilterWait wait;
  webkit_user_content_filter_store_save(pStore, "local-only", pRules, nullptr, &OnFilterSaved, &wait);
  while (!wait.bDone) g_main_context_iteration(nullptr, TRUE);
  g_bytes_unref(pRules);
  g_object_unref(pStore);
  s_pFilter = wait.pFilter;
  return s_pFilter;
}

bool IsAllowedUrl(const wxString& strUrl) { return strUrl.StartsWith("file:") || strUrl == "about:blank"; }

WebKitWebView* EngineOf(wxWindow* pWindow) {
  auto* pWeb = dynamic_cast<wxWebView*>(pWindow);
  return pWeb ? static_cast<WebKitWebView*>(pWeb->GetNativeBackend()) : nullptr;
}

}  // namespace

// The web view inside pParent, scripts off and restricted to local files; null when the
// filter cannot be made (the preview then shows nothing rather than an unfiltered page).
extern "C" __attribute__((visibility("default"))) wxWindow* SorvaleWebPreviewCreate(wxWindow* pParent) {
  WebKitUserContentFilter* pFilter = CompileFilter();
  if (!pFilter) return nullptr;
  auto* pWeb = new wxWebViewWebKit(pParent, wxID_ANY, "about:blank");
  WebKitWebView* pEngine = EngineOf(pWeb);
  WebKitSettings* pSettings = webkit_web_view_get_settings(pEngine);
  webkit_settings_set_enable_javascript(pSettings, FALSE);
  webkit_user_content_manager_add_filter(webkit_web_view_get_user_content_manager(pEngine), pFilter);
  pWeb->Bind(wxEVT_WEBVIEW_NAVIGATING, [](wxWebViewEvent& event) {
    if (!IsAllowedUrl(event.GetURL())) event.Veto();
  });
  return pWeb;
}

// Shows the file as an SVG image; its relative names resolve in strBaseFolder (the file's own
// folder when empty). False when the file cannot be read.
extern "C" __attribute__((visibility("default"))) bool SorvaleWebPreviewLoad(wxWindow* pWindow, const char* pszFile,
                                                                            const char* pszBaseFolder) {
  WebKitWebView* pEngine = EngineOf(pWindow);
  std::ifstream in(pszFile, std::ios::binary);
  if (!pEngine || !in) return false;
  const std::string strText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  gchar* pszBase = g_filename_to_uri(*pszBaseFolder ? pszBaseFolder : pszFile, nullptr, nullptr);
  if (!pszBase) return false;
  GBytes* pBytes = g_bytes_new(strText.data(), strText.size());
  webkit_web_view_load_bytes(pEngine, pBytes, "image/svg+xml", nullptr, pszBase);
  g_bytes_unref(pBytes);
  g_free(pszBase);
  return true;
}
