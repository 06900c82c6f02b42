// Under an X server, by real input (XTEST, from the input helper's own process): a drawing of
// arcs, which the writer saves as cubic curves several times as long, saved with Ctrl+S while
// the largest file the program writes is lowered below that length (the limit is otherwise the
// decoder's 256 MB, too much to write in a test). A box says the drawing was not saved, names
// the limit and the file, and is answered with Return; the file on disk is byte for byte the
// original and no temporary file is left beside it.
// Exit status 0 on success, 1 on a failure (each printed).

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "app/doc/CSorvaleDoc.h"
#include "app/shell/CSorvaleApp.h"
#include "app/view/CSorvaleView.h"
#include "platform/CArchive.h"
#include "platform/ErrorMessage.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "ScreenCheck.h"
#include "StartUpQuiet.h"

#include <wx/wx.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace SaveLimitWindowTest_cpp {

namespace {

// Between the file's length and the length of its saved text.
constexpr size_t kLimit = 12000;

std::string ReadFile(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CSaveLimitCheck {
 public:
  CSaveLimitCheck(CSorvaleApp& app, std::string strPath) : m_app(app), m_strPath(std::move(strPath)), m_strOriginal(ReadFile(m_strPath)) {}

  void OnPresent(CWnd* pWnd) {
    auto* pView = dynamic_cast<CSorvaleView*>(pWnd);
    if (!pView || m_pView) return;
    m_pView = pView;
    WhenShown(m_pView, [this] { Save(); });
  }

 private:
  void Close() { CloseMainWindowUnchanged(m_app); }

  void Save() {
    // The drawing written out is longer than the limit, the file read was shorter.
    std::vector<BYTE> text;
    {
      CArchive archive(text, CArchive::store);
      CSVGVectorEncoder writer(&CSorvaleDoc::GetEncodeOptions());
      TComPtr<VIVectorObject> document;
      document.QueryFrom(m_pView->GetDocument()->GetSvgDocument().Get());
      writer.EncodeToArchive(archive, document.Get());
    }
    Check(m_strOriginal.size() < kLimit && text.size() > kLimit,
          "the file (" + std::to_string(m_strOriginal.size()) + " bytes) is shorter than the limit and its saved text (" +
              std::to_string(text.size()) + " bytes) longer");
    SendInput({"window", "Sorvale", "10", "key", "ctrl+s"}, [this](bool bSent) {
      Check(bSent, "Ctrl+S was sent");
      if (!bSent) return Close();
      WaitFor([] { return !ShownMessageBoxText().empty(); }, [this](bool bShown) {
        const std::string strText = ShownMessageBoxText();
        Check(bShown, "a box says the drawing was not saved");
        if (!bShown) return Close();
        Check(strText.find("not saved") != std::string::npos && strText.find(std::to_string(kLimit) + " bytes") != std::string::npos &&
                  strText.find(m_strPath) != std::string::npos,
              "the box says the drawing was not saved, why and which file is kept: " + strText);
        SendAndCheck({"window", KGetApplicationName(), "10", "key", "Return"}, [] { return ShownMessageBoxText().empty(); },
                     "Return answered the box", [this] { CheckTheFile(); }, [this] { Close(); });
      });
    });
  }

  void CheckTheFile() {
    Check(ReadFile(m_strPath) == m_strOriginal, "the file on disk is the original, byte for byte");
    int nFiles = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(std::filesystem::path(m_strPath).parent_path(), ec);
         it != std::filesystem::directory_iterator(); ++it)
      nFiles += it->path().extension() == ".svg" || it->path().filename().string().find(".sorvale-") != std::string::npos;
    Check(nFiles == 1, "no temporary file is left beside the drawing");
    Close();
  }

  CSorvaleApp& m_app;
  std::string m_strPath, m_strOriginal;
  CSorvaleView* m_pView = nullptr;
};

}  // namespace

int SaveLimitWindowTest(int argc, char** argv) {
  const std::filesystem::path folder = MakeQuietTestFolder("save-limit");
  if (folder.empty()) return 1;
  const std::string strPath = (folder / "arcs.svg").string();
  {
    std::ofstream out(strPath);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\">\n<path fill=\"none\" stroke=\"teal\" d=\"M20,150";
    for (int i = 0; i < 120; ++i) out << (i % 2 ? " a9,9 0 0 1 3,0" : " a9,9 0 1 0 3,0");
    out << "\"/>\n</svg>\n";
  }
  CSVGVectorEncoder::SetMaxFileBytes(kLimit);
  CSorvaleApp app;
  const char* args[] = {strPath.c_str()};
  app.SetCommandLine(1, args);
  CSaveLimitCheck check(app, strPath);
  const int nResult = RunWindowTest(app, argc, argv, [&check](CWnd* pWnd) { check.OnPresent(pWnd); }, "save limit window test",
                                    folder);
  CSVGVectorEncoder::SetMaxFileBytes(0);
  return nResult;
}

}  // namespace SaveLimitWindowTest_cpp
