// Under an X server, with and without a window manager, with real input through XTEST from the
// input helper's own process: a drawing whose svg element gives a viewBox and no width or height
// shows at 500 by 500 pixels; File > Export > Raster Image with the name v.bmp typed into the
// chooser writes that picture at that size, its left half red as the drawing's rectangle covers
// it, and no box tells of a failure.
// Exit status 0 on success, 1 on a failure (each printed), 77 without a display.

// The application's headers come before the toolkit's, whose C headers define TRUE and FALSE.
#include "PaletteSteps.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ExportViewBoxWindowTest_cpp {

namespace {

// The picture's side at 100 %.
constexpr int kSide = 500;

std::string ReadBytes(const std::string& strPath) {
  std::ifstream file(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class CExportCheck : public CPaletteSteps {
 public:
  using CPaletteSteps::CPaletteSteps;

 private:
  void Start() override {
    const std::string strDrawing = m_pView->GetDocument()->GetPathName();
    m_strBmp = (std::filesystem::path(strDrawing).parent_path() / "v.bmp").string();
    // Export and Exit share their letter: X chooses Export, Right opens it.
    Then({"key", "alt+f", "wait", "300", "key", "x", "wait", "300", "key", "Right"}, [] { return ShownMenuItem("Raster Image...") != nullptr; },
         "Alt+F, X and Right open File's Export", [this] {
           Then({"key", "r"}, [] { return ServerShows(ShownFileChooser()); }, "File > Export > Raster Image shows the chooser",
                [this] { TypeTheName(); });
         });
  }

  void TypeTheName() {
    Then(std::vector<std::string>{"key", "ctrl+a"} + TypingOf("v.bmp") + std::vector<std::string>{"wait", "200", "key", "Return"},
         [this] { return !ShownFileChooser() && (ShownMessageBox() || ReadBytes(m_strBmp).size() == kBytes); },
         "the chooser closes and the export ends", [this] { CheckPicture(); });
  }

  void CheckPicture() {
    Check(ShownMessageBoxText().empty(), "no box tells of a failure: " + ShownMessageBoxText());
    const std::string strBmp = ReadBytes(m_strBmp);
    Check(strBmp.size() == kBytes, "v.bmp holds a picture of 500 by 500 pixels (" + std::to_string(strBmp.size()) + " bytes)");
    if (strBmp.size() == kBytes) {
      // Blue, green, red, rows from the bottom: the rectangle covers the left half.
      const auto Pixel = [&strBmp](int x, int y) {
        return strBmp.substr(54 + static_cast<size_t>(kSide - 1 - y) * kSide * 3 + static_cast<size_t>(x) * 3, 3);
      };
      Check(Pixel(20, 250) == std::string("\x00\x00\xff", 3) && Pixel(230, 480) == std::string("\x00\x00\xff", 3),
            "the left half of the picture is red");
      Check(Pixel(270, 250) == std::string("\xff\xff\xff", 3), "the right half of the picture is white");
    }
    Close();
  }

  static constexpr size_t kBytes = 54 + static_cast<size_t>(kSide) * kSide * 3;
  std::string m_strBmp;
};

}  // namespace

int ExportViewBoxWindowTest(int argc, char** argv) {
  return KRunPaletteTest<CExportCheck>(argc, argv, "export viewbox", "v.svg",
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 50 50\">\n"
                                       "<rect width=\"25\" height=\"50\" fill=\"red\"/>\n</svg>\n");
}

}  // namespace ExportViewBoxWindowTest_cpp
