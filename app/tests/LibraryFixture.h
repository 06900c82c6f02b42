#pragma once
// Tests over resource libraries made for each test: a folder of their own holding the shipped
// ("data") and the user's ("user") libraries, a profile and an application, the libraries'
// caches emptied before and after the test and the picker runners reset after it; and the
// helpers that write, read and draw what the libraries hold.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "app/paint/GradientEditor.h"
#include "app/paint/PaintStyles.h"
#include "app/paint/ResourceLibraries.h"
#include "app/res/AppStrings.h"
#include "platform/dc/CDib32.h"
#include "platform/memory/KMemoryManager.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/controls/CtlDraw.h"
#include "platform/ui/core/CHeadlessHost.h"
#include "platform/ui/core/CWinApp.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"

// A library file holding the elements.
inline std::string Library(const std::string& strBody) {
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n" + strBody + "</svg>\n";
}

// A linear gradient from black to the colour.
inline std::string Linear(const std::string& strId, const std::string& strTo = "#ffffff") {
  return "<linearGradient id=\"" + strId + "\"><stop offset=\"0%\" stop-color=\"#000000\"/><stop offset=\"100%\" stop-color=\"" +
         strTo + "\"/></linearGradient>\n";
}

// How often the text holds the other.
inline int Count(const std::string& strText, const std::string& strWhat) {
  int n = 0;
  for (size_t i = strText.find(strWhat); i != std::string::npos; i = strText.find(strWhat, i + 1)) ++n;
  return n;
}

// The packed picture drawn into a new bitmap of cx x cy; the picture is freed.
inline void DrawPackedPicture(HGLOBAL hDib, int cx, int cy, CDib32& out) {
  ASSERT_NE(hDib, nullptr);
  ASSERT_EQ(out.Create(cx, cy), 0);
  CDC dc(&out);
  EXPECT_TRUE(KDrawPackedDib(&dc, hDib, RECT{0, 0, cx, cy}));
  KML_GlobalFree(hDib, __FILE__, __LINE__);
}

class LibraryTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, KStartObjectModel());
    ASSERT_EQ(0, KStartRenderEngine());
    ASSERT_TRUE(KRegisterAppStrings());
    m_app.SetProfileStore(&m_profile);
    SetResourceLibraryFolders((m_root.Path() / "data").string().c_str(), (m_root.Path() / "user").string().c_str());
    GetGradientCache().Flush();
    GetPatternCache().Flush();
  }
  void TearDown() override {
    GetGradientCache().Flush();
    GetPatternCache().Flush();
    SetGradientPickerRunner(nullptr);
    SetPatternPickerRunner(nullptr);
    SetResourceLibraryFolders("", "");
  }
  // The file at the path (below the test's folder unless absolute), its folders made.
  void Write(const std::filesystem::path& path, const std::string& strText) {
    const std::filesystem::path full = m_root.Path() / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << strText;
  }
  // The text of the file at the path (below the test's folder unless absolute).
  std::string Read(const std::filesystem::path& path) const {
    std::ifstream in(m_root.Path() / path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  // The whole file the writer makes of the element alone; "?" when it cannot be written.
  std::string ElementFile(VIVectorObject* pElement) {
    const std::filesystem::path path = m_root.Path() / "element.svg";
    std::filesystem::remove(path);
    CSVGVectorEncoder encoder(nullptr);
    if (!pElement || encoder.AppendToFile(path.string().c_str(), pElement) != 0) return "?";
    return Read(path);
  }
  // Three gradients of the user's: g0 black-white, g1 black-red, g2 black-blue.
  void ThreeGradients() { Write("user/Gradients/a.svg", Library(Linear("g0") + Linear("g1", "#ff0000") + Linear("g2", "#0000ff"))); }

  CHeadlessHost m_ui;
  CSettingsStore m_profile;
  CWinApp m_app;
  CTempFolder m_root;
};
