// Coordinated documents and saving a drawing.

#include <fstream>
#include <iterator>

#include "AppFixture.h"
#include "svgdecode/writer/GzipCoding.h"

namespace DocumentTest_cpp {

namespace {

// A coordinated document that counts its exports and remembers what it was given.
class CCountingDoc : public CCoordinatedDocument {
 public:
  VDocTransferData* CreateTransferData(int nKind) override {
    ++m_nExports;
    return nKind == 0 ? new CTextBufferTransferData({'<', 's', '/', '>'}) : nullptr;
  }
  bool ApplyTransferData(VDocTransferData* pData) override {
    m_pApplied = pData;
    return true;
  }
  int m_nExports = 0;
  VDocTransferData* m_pApplied = nullptr;
};

TEST(Coordinator, DocumentsShareTitleAndFlagAndContentMovesFromTheLastModified) {
  CCountingDoc drawing, source;
  drawing.AddTransferKind(0);
  source.AddTransferKind(0);
  CDocCoordinator coordinator;
  coordinator.AddDocument(&drawing);
  coordinator.AddDocument(&source);
  coordinator.AddDocument(&drawing);
  coordinator.AddDocument(nullptr);
  EXPECT_EQ(coordinator.GetPrimaryDocument(), &drawing);
  EXPECT_TRUE(coordinator.ContainsDocument(&source));

  source.SetTitle("a.svg");
  EXPECT_EQ(drawing.GetTitle(), "a.svg");

  // The source is brought up to date from the drawing once; the export is then reused.
  EXPECT_TRUE(coordinator.BringUpToDate(&source));
  EXPECT_TRUE(coordinator.BringUpToDate(&source));
  EXPECT_EQ(drawing.m_nExports, 1);
  EXPECT_TRUE(coordinator.BringUpToDate(&drawing));  // the holder itself: no transfer
  EXPECT_EQ(drawing.m_pApplied, nullptr);

  // An edit in the source makes it the holder and throws the cache away; clearing the flag
  // after a save keeps both.
  source.SetModifiedFlag(TRUE);
  EXPECT_TRUE(drawing.IsModified());
  EXPECT_EQ(coordinator.GetHolder(), &source);
  EXPECT_EQ(coordinator.FindTransferData(0), nullptr);
  EXPECT_TRUE(coordinator.BringUpToDate(&drawing));
  EXPECT_EQ(source.m_nExports, 1);
  drawing.SetModifiedFlag(FALSE);
  EXPECT_FALSE(source.IsModified());
  EXPECT_EQ(coordinator.GetHolder(), &source);
  EXPECT_NE(coordinator.FindTransferData(0), nullptr);
}

TEST(Coordinator, WithNothingRegisteredThereIsNoContent) {
  CDocCoordinator coordinator;
  CCountingDoc doc;
  EXPECT_EQ(coordinator.GetTransferData(0), nullptr);
  EXPECT_FALSE(coordinator.BringUpToDate(&doc));
}

std::string ReadAll(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// File > New's drawing has no declarations of its own: it is saved in the SVG namespace.
TEST_F(AppTest, ANewDrawingIsSavedInTheSvgNamespace) {
  ASSERT_TRUE(Start());
  CSorvaleDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  const std::string strPath = Path("new.svg");
  ASSERT_EQ(doc.SaveFile(strPath.c_str(), true), 0);
  const std::string strText = ReadAll(strPath);
  const size_t nRoot = strText.find("<svg");
  ASSERT_NE(nRoot, std::string::npos) << strText;
  EXPECT_LT(strText.find("xmlns=\"http://www.w3.org/2000/svg\"", nRoot), strText.find('>', nRoot)) << strText;
}

// The name's suffix decides compression: .svg plain, .svgz and .svg.gz gzip; a name that no
// suffix ends (.SVGZ, .txt) keeps the flag of the last file read or written.
TEST_F(AppTest, SavingCompressesByTheNamesSuffix) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"200\" height=\"100\""));
  ASSERT_TRUE(Start({strA}));
  auto* pDoc = dynamic_cast<CSorvaleDoc*>(ViewOf(Tabs()[0])->GetDocument());
  ASSERT_NE(pDoc, nullptr);
  const struct {
    const char* pszName;
    bool bCompressed;
  } cases[] = {{"b.svgz", true}, {"c.svg", false}, {"d.svg.gz", true}, {"e.SVGZ", true}, {"f.svg", false}, {"g.txt", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const std::string strPath = Path(c.pszName);
    ASSERT_EQ(pDoc->SaveFile(strPath.c_str(), true), 0);
    EXPECT_EQ(pDoc->IsCompressed(), c.bCompressed);
    const std::string strBytes = ReadAll(strPath);
    ASSERT_GE(strBytes.size(), 2u);
    EXPECT_EQ(strBytes[0] == '\x1F' && strBytes[1] == '\x8B', c.bCompressed);
  }
  // Compressed or not, the same text.
  std::vector<BYTE> inflated;
  const std::string strPacked = ReadAll(Path("b.svgz"));
  ASSERT_EQ(KGzipDecompressBuffer(strPacked.data(), strPacked.size(), inflated), 0);
  EXPECT_EQ(std::string(inflated.begin(), inflated.end()), ReadAll(Path("c.svg")));
}

}  // namespace

}  // namespace DocumentTest_cpp
