// The filter-effect editor on a 30-primitive filter over a 200 x 150 rectangle, time per step:
// - Render40: one render of the element with its filter fitted to 40 x 40 (the reference);
// - PreviewsAfterLink: a link added (or taken away again) through the editor's command, which
//   renders every result's 40 x 40 preview and lays each over white; goal: within 1.5 x Render40;
// - OpenEditor: a new editor document loaded on the element (working copy, previews) and its
//   diagram built and laid out; goal: within Render40 + 16 ms;
// - NodeDrag: one mouse move of a dragged node with the diagram drawn again; goal: within 16 ms.
// - ChooserOpen: the Effects chooser opened over a library of 20 effects not read before (the
//   folder walk, every file parsed, the dialog and its items built, the first 136 x 84 thumbnail
//   rendered); goal: within six 16 ms frames;
// - ChooserParameter: a new value typed into the chooser's numeric edit and the current thumbnail
//   rendered again; goal: within 16 ms.
// - PageSwitch: in the property sheet of a specular lighting primitive, the tab switched from
//   the light source to the lighting page, made and loaded on its first show (a new sheet each
//   time); goal: within 16 ms. No peer edits filter primitives in a sheet: printed beside one
//   40 x 40 render of the element with that primitive as its filter (PageSwitchReference).
// Peers in the same run: rsvg-convert renders the same drawing at 40 x 40, and the blurred
// rectangle at 136 x 84, in a new process, cold (its whole run, process start included, against
// our render).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/commands/CCmdVectorMixins.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/filtereditor/CFeDiagram.h"
#include "app/filtereditor/CFeEditorDoc.h"
#include "app/filtereditor/CFilterEffectDlg.h"
#include "app/filtereditor/CPrimitiveSheet.h"
#include "app/filtereditor/FeCommands.h"
#include "app/paint/EffectCache.h"
#include "app/paint/ResourceCache.h"
#include "app/res/AppStrings.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "platform/memory/KMemoryManager.h"
#include "bench/FilterPeers.h"
#include "platform/dc/CDC.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/decode/DecodeSVG.h"

namespace {

using namespace filter_bench;

double g_dRender = 0, g_dPreviews = 0, g_dOpen = 0, g_dDrag = 0, g_dRsvg = 0;
double g_dChooserOpen = 0, g_dChooserParameter = 0, g_dRsvgThumb = 0;
double g_dPageSwitch = 0, g_dPageReference = 0;

// Thirty primitives in ten rounds of blur, offset and composite, each round reading the last.
std::string Document(bool bFilter) {
  std::string strFilter = "<filter id='f'>";
  std::string strLast = "SourceGraphic";
  for (int i = 0; i < 10; ++i) {
    const std::string n = std::to_string(i);
    strFilter += "<feGaussianBlur in='" + strLast + "' stdDeviation='1.5' result='b" + n + "'/>";
    strFilter += "<feOffset in='b" + n + "' dx='1' dy='1' result='o" + n + "'/>";
    strFilter += "<feComposite in='o" + n + "' in2='SourceGraphic' operator='over' result='c" + n + "'/>";
    strLast = "c" + n;
  }
  strFilter += "</filter>";
  return "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='190'><defs>" + strFilter +
         "</defs><rect x='20' y='20' width='200' height='150' fill='teal' stroke='navy' stroke-width='4'" +
         (bFilter ? " filter='url(#f)'" : "") + "/></svg>";
}

// The drawing as the editor meets it: decoded into a drawing document, references resolved.
struct SDrawing {
  std::unique_ptr<CSorvaleDoc> doc;
  TComPtr<VIVectorObject> rect;
  SDrawing() {
    KStartObjectModel();
    if (!GetDefaultRenderEngineFactory()) KStartRenderEngine();
    doc = std::make_unique<CSorvaleDoc>();
    const std::string text = Document(true);
    TComPtr<VIVectorSVGDocument> decoded;
    if (DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), &decoded, false,
                        nullptr, "fe.svg") != 0 ||
        doc->AttachParsedDocument(decoded.Get()) != 0)
      return;
    if (VIVectorObject* pRoot = doc->GetRoot()) rect = KHold(KChildAt(pRoot, 1));
  }
};

SDrawing& Drawing() {
  static SDrawing s_drawing;
  return s_drawing;
}

void BM_Render40(benchmark::State& state) {
  VIVectorObject* pRect = Drawing().rect.Get();
  if (!pRect) return state.SkipWithError("the drawing did not load");
  CKRect rect;
  rect.right = rect.bottom = 40;
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    CVectorKGDIRenderEngine engine;
    engine.RenderPreviewInRect(rect, pRect, nullptr, true);
    runs.push_back(Now() - t0);
  }
  g_dRender = Median(runs);
  state.counters["ms"] = g_dRender * 1e3;
}
BENCHMARK(BM_Render40)->Unit(benchmark::kMillisecond);

void BM_PreviewsAfterLink(benchmark::State& state) {
  if (!Drawing().rect) return state.SkipWithError("the drawing did not load");
  CFeEditorDoc doc;
  doc.Load(Drawing().rect.Get(), nullptr);
  // The last composite's second input: linked to the first blur and to SourceGraphic in turn
  // (a composite without it would disable the whole filter).
  VIVectorObject* pFilter = doc.GetWorkingFilter();
  VIVectorObject* pSources[2] = {KChildAt(pFilter, 0), KChildAt(doc.GetStandardInputs(), 0)};
  VIVectorObject* pTarget = KChildAt(pFilter, pFilter->GetChildCount() - 1);
  std::vector<double> runs;
  int nStep = 0;
  for (auto _ : state) {
    const double t0 = Now();
    auto* pCreate = new CFeCmdCreate(&doc.GetCommandContext());
    pCreate->SetLink(pSources[nStep++ % 2], pTarget, 1);
    doc.ExecuteCommand(pCreate);
    runs.push_back(Now() - t0);
  }
  if (doc.GetPreviews().size() < 30) state.SkipWithError("the previews were not rendered");
  g_dPreviews = Median(runs);
  state.counters["ms"] = g_dPreviews * 1e3;
  state.counters["previews"] = static_cast<double>(doc.GetPreviews().size());
}
BENCHMARK(BM_PreviewsAfterLink)->Unit(benchmark::kMillisecond);

void BM_OpenEditor(benchmark::State& state) {
  if (!Drawing().rect) return state.SkipWithError("the drawing did not load");
  std::vector<double> runs;
  size_t nNodes = 0;
  for (auto _ : state) {
    const double t0 = Now();
    auto pDoc = std::make_unique<CFeEditorDoc>();
    pDoc->Load(Drawing().rect.Get(), nullptr);
    CFeDiagramSync diagram;
    diagram.Build(*pDoc, RECT{0, 0, 800, 600});
    runs.push_back(Now() - t0);
    nNodes = diagram.Nodes().size();
  }
  g_dOpen = Median(runs);
  state.counters["ms"] = g_dOpen * 1e3;
  state.counters["nodes"] = static_cast<double>(nNodes);
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

void BM_NodeDrag(benchmark::State& state) {
  if (!Drawing().rect) return state.SkipWithError("the drawing did not load");
  CFeEditorDoc doc;
  doc.Load(Drawing().rect.Get(), nullptr);
  CFeDiagramSync diagram;
  const RECT client{0, 0, 800, 600};
  diagram.Build(doc, client);
  CDiagNodeWithPreview* pNode = diagram.FindNodeByName("c5");
  if (!pNode) return state.SkipWithError("no node to drag");
  CDib32 dib;
  dib.Create(800, 600);
  CDC dc(&dib);
  POINT pt{pNode->m_rcBody.left + 5, pNode->m_rcBody.top + 5};
  diagram.ButtonDown(doc, pt);
  std::vector<double> runs;
  int nStep = 0;
  for (auto _ : state) {
    const double t0 = Now();
    pt.x += (nStep++ / 50) % 2 ? -1 : 1;  // back and forth, so the node stays in the client area
    diagram.MouseMove(pt, client);
    dc.FillSolidRect(0, 0, 800, 600, RGB(255, 255, 255));
    diagram.Draw(&dc);
    runs.push_back(Now() - t0);
  }
  diagram.ButtonUp(doc, pt);
  g_dDrag = Median(runs);
  state.counters["ms"] = g_dDrag * 1e3;
}
BENCHMARK(BM_NodeDrag)->Unit(benchmark::kMillisecond);

// A library of 20 blur effects in a folder of its own, with a headless host and an in-memory
// profile for the chooser.
struct SChooserWorld {
  CHeadlessHost host;
  CSettingsStore profile;
  CWinApp app;
  std::string strFolder;
  SChooserWorld() {
    KRegisterAppStrings();  // the chooser's dialog template
    app.SetProfileStore(&profile);
    char szTemplate[] = "/tmp/fe-bench-effects-XXXXXX";
    if (!mkdtemp(szTemplate)) return;
    strFolder = szTemplate;
    const std::string strEffects = strFolder + "/data/Effects";
    std::filesystem::create_directories(strEffects);
    for (int i = 0; i < 20; ++i) {
      const std::string n = std::to_string(i);
      std::ofstream(strEffects + "/effect" + (i < 10 ? "0" : "") + n + ".xml")
          << "<effect xmlns:xlink='http://www.w3.org/1999/xlink'><svg><filter id='e" << n << "'>"
          << "<feGaussianBlur id='b' stdDeviation='" << 1 + i % 5 << "' result='blur'/>"
          << "<feOffset in='blur' dx='3' dy='3'/></filter></svg><dialog caption='Effect " << n << "'>"
          << "<label caption='Blur' x='0' y='2' width='40' height='14'/>"
          << "<numberControl xlink:href='#b' attributeName='stdDeviation' min='0' max='20' x='45' y='0' width='60' "
             "height='20'/></dialog></effect>";
    }
    SetResourceLibraryFolders((strFolder + "/data").c_str(), (strFolder + "/user").c_str());
  }
  ~SChooserWorld() {
    GetXMLFilterCache().Flush();
    SetResourceLibraryFolders("", "");
    std::error_code error;
    if (!strFolder.empty()) std::filesystem::remove_all(strFolder, error);
  }
};

// The first thumbnail, as the list asks for it.
void AskFirstThumbnail(CFilterEffectDlg& dialog) {
  int size[2] = {dialog.GetThumbnailSize().cx, dialog.GetThumbnailSize().cy};
  if (auto h = reinterpret_cast<HGLOBAL>(dialog.SendMessage(kDropListItemPicture, 0, reinterpret_cast<LPARAM>(size))))
    KML_GlobalFree(h, __FILE__, __LINE__);
}

void BM_ChooserOpen(benchmark::State& state) {
  if (!Drawing().rect) return state.SkipWithError("the drawing did not load");
  SChooserWorld world;
  std::vector<double> runs;
  int nEffects = 0;
  for (auto _ : state) {
    GetXMLFilterCache().Flush();  // every file read and parsed again
    double dOpened = 0;
    const double t0 = Now();
    world.host.ExpectDialog(CFilterEffectDlg::IDD, [&](CDialog& dialog) {
      auto& chooser = static_cast<CFilterEffectDlg&>(dialog);
      AskFirstThumbnail(chooser);
      dOpened = Now();
      nEffects = chooser.GetEffectCount();
      dialog.EndDialog(IDCANCEL);
    });
    CFilterEffectDlg dialog(Drawing().rect.Get(), Drawing().doc.get());
    dialog.DoModal();
    if (dOpened == 0) break;
    runs.push_back(dOpened - t0);
  }
  if (nEffects != 20 || runs.empty()) return state.SkipWithError("the library did not load");
  g_dChooserOpen = Median(runs);
  state.counters["ms"] = g_dChooserOpen * 1e3;
}
BENCHMARK(BM_ChooserOpen)->Unit(benchmark::kMillisecond);

void BM_ChooserParameter(benchmark::State& state) {
  if (!Drawing().rect) return state.SkipWithError("the drawing did not load");
  SChooserWorld world;
  std::vector<double> runs;
  int nRenders = 0;
  world.host.ExpectDialog(CFilterEffectDlg::IDD, [&](CDialog& dialog) {
    auto& chooser = static_cast<CFilterEffectDlg&>(dialog);
    AskFirstThumbnail(chooser);
    if (chooser.GetNumberItems().empty()) return dialog.EndDialog(IDCANCEL);
    CKNumEdit* pEdit = chooser.GetNumberItems()[0]->pEdit.get();
    int nStep = 0;
    const int nBefore = chooser.GetRenderCount();
    for (auto _ : state) {
      const double t0 = Now();
      pEdit->GetField()->OnUserText(nStep++ % 2 ? "2" : "3", 1, 1);
      AskFirstThumbnail(chooser);
      runs.push_back(Now() - t0);
    }
    nRenders = chooser.GetRenderCount() - nBefore;
    dialog.EndDialog(IDCANCEL);
  });
  CFilterEffectDlg dialog(Drawing().rect.Get(), Drawing().doc.get());
  dialog.DoModal();
  if (runs.empty() || nRenders != static_cast<int>(runs.size())) return state.SkipWithError("the thumbnail was not rendered again");
  g_dChooserParameter = Median(runs);
  state.counters["ms"] = g_dChooserParameter * 1e3;
}
BENCHMARK(BM_ChooserParameter)->Unit(benchmark::kMillisecond);

// A rectangle whose filter is one specular lighting primitive with a point light.
struct SLighting {
  std::unique_ptr<CSorvaleDoc> doc;
  TComPtr<VIVectorObject> rect;
  SLighting() {
    Drawing();  // the object model and the render engine
    doc = std::make_unique<CSorvaleDoc>();
    const std::string text =
        "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='190'><defs><filter id='f'>"
        "<feSpecularLighting surfaceScale='3' specularConstant='0.8' specularExponent='12' result='s'>"
        "<fePointLight x='60' y='40' z='90'/></feSpecularLighting></filter></defs>"
        "<rect x='20' y='20' width='200' height='150' fill='teal' filter='url(#f)'/></svg>";
    TComPtr<VIVectorSVGDocument> decoded;
    if (DecodeSVGBuffer(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), &decoded, false,
                        nullptr, "light.svg") != 0 ||
        doc->AttachParsedDocument(decoded.Get()) != 0)
      return;
    if (VIVectorObject* pRoot = doc->GetRoot()) rect = KHold(KChildAt(pRoot, 1));
  }
};

void BM_PageSwitch(benchmark::State& state) {
  SLighting lighting;
  if (!lighting.rect) return state.SkipWithError("the drawing did not load");
  SChooserWorld world;  // the host, the profile and the page templates
  CFeEditorDoc doc;
  doc.Load(lighting.rect.Get(), nullptr);
  VIVectorObject* pPrimitive = KChildAt(doc.GetWorkingFilter(), 0);
  std::vector<double> runs;
  for (auto _ : state) {
    doc.OpenProperties(pPrimitive);
    CPrimitiveSheet* pSheet = CFeEditorDoc::GetPropertySheet();
    if (!pSheet || pSheet->GetPageCount() != 2) return state.SkipWithError("the sheet has no lighting pages");
    const double t0 = Now();
    pSheet->SetActivePage(1);
    runs.push_back(Now() - t0);
    if (pSheet->GetActiveIndex() != 1 || !pSheet->GetPage(1)->m_hWnd) return state.SkipWithError("the page did not show");
  }
  doc.OpenProperties(nullptr);
  g_dPageSwitch = Median(runs);
  state.counters["ms"] = g_dPageSwitch * 1e3;
}
BENCHMARK(BM_PageSwitch)->Unit(benchmark::kMillisecond);

void BM_PageSwitchReference(benchmark::State& state) {
  SLighting lighting;
  if (!lighting.rect) return state.SkipWithError("the drawing did not load");
  CKRect rect;
  rect.right = rect.bottom = 40;
  std::vector<double> runs;
  for (auto _ : state) {
    const double t0 = Now();
    CVectorKGDIRenderEngine engine;
    engine.RenderPreviewInRect(rect, lighting.rect.Get(), nullptr, true);
    runs.push_back(Now() - t0);
  }
  g_dPageReference = Median(runs);
  state.counters["ms"] = g_dPageReference * 1e3;
}
BENCHMARK(BM_PageSwitchReference)->Unit(benchmark::kMillisecond);

void BM_RsvgThumbnail(benchmark::State& state) {
  // The blurred, offset rectangle at the thumbnail's size, as rsvg-convert renders it.
  const std::string strPath = WriteBenchFile(
      "<svg xmlns='http://www.w3.org/2000/svg' width='136' height='84' viewBox='20 20 200 150'><defs>"
      "<filter id='e'><feGaussianBlur stdDeviation='3' result='blur'/><feOffset in='blur' dx='3' dy='3'/></filter>"
      "</defs><rect x='20' y='20' width='200' height='150' fill='teal' stroke='navy' stroke-width='4' filter='url(#e)'/></svg>",
      "fe-bench-thumb");
  std::vector<double> runs;
  for (auto _ : state) {
    const double d = RunRsvg(strPath);
    if (d < 0) {
      state.SkipWithError("rsvg-convert did not run");
      break;
    }
    runs.push_back(d);
    state.SetIterationTime(d);
  }
  std::remove(strPath.c_str());
  g_dRsvgThumb = runs.empty() ? 0 : Median(runs);
  state.counters["ms"] = g_dRsvgThumb * 1e3;
}
BENCHMARK(BM_RsvgThumbnail)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

void BM_Rsvg40(benchmark::State& state) {
  // rsvg-convert sizes its output from the drawing: the 40 x 40 version says so itself. A new
  // process each run, cold; its whole run is set against our render.
  std::string text = Document(true);
  text.replace(text.find("width='240' height='190'"), 24, "width='40' height='40' viewBox='20 20 200 150'");
  const std::string strPath = WriteBenchFile(text, "fe-bench");
  std::vector<double> runs;
  for (auto _ : state) {
    const double d = RunRsvg(strPath);
    if (d < 0) {
      state.SkipWithError("rsvg-convert did not run");
      break;
    }
    runs.push_back(d);
    state.SetIterationTime(d);
  }
  std::remove(strPath.c_str());
  g_dRsvg = runs.empty() ? 0 : Median(runs);
  state.counters["ms"] = g_dRsvg * 1e3;
}
BENCHMARK(BM_Rsvg40)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv)) return 1;
  if (g_dRender > 0) {
    std::printf("previews after a link  %8.2f ms = %.2f x one 40 x 40 render (goal 1.5)\n", g_dPreviews * 1e3,
                g_dPreviews / g_dRender);
    std::printf("opening the editor     %8.2f ms = render + %.2f ms (goal 16)\n", g_dOpen * 1e3,
                (g_dOpen - g_dRender) * 1e3);
  }
  std::printf("node drag step         %8.2f ms (goal 16)\n", g_dDrag * 1e3);
  PrintRatio("40 x 40 render", g_dRender, g_dRsvg, "rsvg-convert");
  std::printf("chooser open (20)      %8.2f ms = %.1f frames of 16 ms (goal 6)\n", g_dChooserOpen * 1e3,
              g_dChooserOpen / 0.016);
  std::printf("chooser parameter      %8.2f ms (goal 16)\n", g_dChooserParameter * 1e3);
  PrintRatio("136 x 84 thumbnail", g_dChooserParameter, g_dRsvgThumb, "rsvg-convert");
  std::printf("sheet page switch      %8.2f ms (goal 16) = %.2f x one 40 x 40 render of its primitive (%.2f ms)\n",
              g_dPageSwitch * 1e3, g_dPageReference > 0 ? g_dPageSwitch / g_dPageReference : 0.0, g_dPageReference * 1e3);
  return 0;
}
