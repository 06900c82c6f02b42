// Saves that would lose work: a file changed on disk since it was read or written, a file
// another tab holds; and what a failed save (or library store) tells the user.

#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "AppFixture.h"
#include "app/util/WriteFailure.h"
#include "platform/KResult.h"
#include "platform/files/KReplaceFile.h"

namespace SaveSafetyTest_cpp {

namespace {

std::string ReadAll(const std::string& strPath) {
  std::ifstream in(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Another program's save: a new file moved over the old one.
void ReplaceFromOutside(const std::string& strPath, const std::string& strText) {
  const std::string strNew = strPath + ".new";
  std::ofstream(strNew, std::ios::binary) << strText;
  std::filesystem::rename(strNew, strPath);
}

CSorvaleDoc* DrawingOf(CSorvaleView* pView) { return pView ? dynamic_cast<CSorvaleDoc*>(pView->GetDocument()) : nullptr; }

const char kOther[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><desc>theirs</desc></svg>\n";

}  // namespace

TEST(SaveFailure, EachErrnoSaysWhatStoppedTheWrite) {
  const struct {
    int nErrno;
    bool bFileReadOnly;
    const char* pszSays;
  } cases[] = {
      {EACCES, false, "The folder /home/u/d is read-only"},
      {EPERM, false, "The folder /home/u/d is read-only"},
      {EACCES, true, "The file is read-only"},
      {EROFS, false, "read-only disk"},
      {ENOENT, false, "The folder /home/u/d does not exist"},
      {ENOTDIR, false, "The folder /home/u/d does not exist"},
      {ENOSPC, false, "The disk is full"},
      {EDQUOT, false, "disk quota"},
      {EINVAL, false, "not a plain file"},
  };
  for (const auto& c : cases)
    EXPECT_NE(KWriteFailureReason("/home/u/d/a.svg", c.nErrno, c.bFileReadOnly).find(c.pszSays), std::string::npos)
        << c.nErrno << ": " << KWriteFailureReason("/home/u/d/a.svg", c.nErrno, c.bFileReadOnly);
  EXPECT_NE(KWriteFailureReason("a.svg", ENOENT, false).find("The current folder"), std::string::npos);
  EXPECT_EQ(KWriteFailureReason("/home/u/d/a.svg", 0, false), "");
}

// The message of a failed save names the file and the reason, and says the drawing stays open
// for Save As; a refused write is never called an empty file.
TEST(SaveFailure, TheMessageNamesTheFileTheReasonAndSaveAs) {
  KNoteWriteErrno(ENOSPC);
  std::string strText = KSaveFailureText("/home/u/d/a.svg", kResultFileWriteFailed);
  EXPECT_NE(strText.find("/home/u/d/a.svg"), std::string::npos) << strText;
  EXPECT_NE(strText.find("The disk is full"), std::string::npos) << strText;
  EXPECT_NE(strText.find("still open"), std::string::npos) << strText;
  EXPECT_NE(strText.find("Save As"), std::string::npos) << strText;
  KNoteWriteErrno(0);
  strText = KSaveFailureText("/home/u/d/a.svg", kResultAccessDenied);
  EXPECT_EQ(strText.find("empty"), std::string::npos) << strText;
  EXPECT_NE(strText.find("refused"), std::string::npos) << strText;
}

// Real failures of the drawing's own save, which hold for root too: a folder that is missing,
// a folder that is a file; then the permission cases for an ordinary user.
TEST_F(AppTest, AFailedSaveNotesWhyAndLeavesTheFileAsItWas) {
  ASSERT_TRUE(Start());
  CSorvaleDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  const std::string strFile = WriteFile("plain.txt", "text");
  struct SCase {
    std::string strPath;
    int nErrno;
    std::string strSays;
  };
  std::vector<SCase> cases = {{Path("gone/a.svg"), ENOENT, "does not exist"}, {strFile + "/a.svg", ENOTDIR, "does not exist"}};
  const std::string strLocked = Path("locked"), strReadOnly = WriteFile("readonly.svg", kOther);
  if (::geteuid() != 0) {
    std::filesystem::create_directory(strLocked);
    ::chmod(strLocked.c_str(), 0555);
    ::chmod(strReadOnly.c_str(), 0444);
    cases.push_back({strLocked + "/a.svg", EACCES, "The folder " + strLocked + " is read-only"});
    cases.push_back({strReadOnly, EACCES, "The file is read-only"});
  }
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.strPath);
    EXPECT_NE(doc.SaveFile(c.strPath.c_str(), true), 0);
    EXPECT_EQ(KLastWriteErrno(), c.nErrno);
    EXPECT_NE(KSaveFailureText(c.strPath, kResultFileWriteFailed).find(c.strSays), std::string::npos)
        << KSaveFailureText(c.strPath, kResultFileWriteFailed);
  }
  EXPECT_EQ(ReadAll(strReadOnly), kOther);
  ::chmod(strLocked.c_str(), 0755);
}

// Save over a file another program replaced asks first: Cancel keeps theirs, Yes writes ours, No
// saves under another name; a save after ours asks nothing.
TEST_F(AppTest, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
  const std::string strA = WriteFile("a.svg", DrawingText("width=\"20\" height=\"10\""));
  ASSERT_TRUE(Start({strA}));
  CSorvaleDoc* pDoc = DrawingOf(ViewOf(Tabs()[0]));
  ASSERT_NE(pDoc, nullptr);

  ReplaceFromOutside(strA, kOther);
  pDoc->SetModifiedFlag(TRUE);
  m_host.ExpectMessageBox("has changed on disk", IDCANCEL);
  EXPECT_FALSE(pDoc->DoFileSave());
  EXPECT_EQ(ReadAll(strA), kOther);
  EXPECT_TRUE(pDoc->IsModified());

  // No: Save As; the copy goes where the user says, the changed file stays theirs.
  const std::string strB = Path("b.svg");
  m_host.ExpectMessageBox("has changed on disk", IDNO);
  m_host.ExpectFileDialog(strB);
  EXPECT_TRUE(pDoc->DoFileSave());
  EXPECT_EQ(ReadAll(strA), kOther);
  EXPECT_EQ(pDoc->GetPathName(), strB);
  EXPECT_NE(ReadAll(strB).find("<rect"), std::string::npos);

  // The file saved is the one seen: saved again, nothing is asked; changed again, it is.
  pDoc->SetModifiedFlag(TRUE);
  EXPECT_TRUE(pDoc->DoFileSave());
  ReplaceFromOutside(strB, kOther);
  m_host.ExpectMessageBox("has changed on disk", IDYES);
  EXPECT_TRUE(pDoc->DoFileSave());
  EXPECT_NE(ReadAll(strB).find("<rect"), std::string::npos);
  // A deleted file is simply saved again.
  std::filesystem::remove(strB);
  EXPECT_TRUE(pDoc->DoFileSave());
  EXPECT_TRUE(std::filesystem::exists(strB));
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);
}

// Save As onto a file another tab holds says so: No saves nothing; Yes closes that tab first.
TEST_F(AppTest, SaveAsOntoAFileAnotherTabHoldsClosesThatTabFirst) {
  const std::string strA = WriteFile("a.svg", kOther);
  const std::string strB = WriteFile("b.svg", DrawingText("width=\"20\" height=\"10\""));
  ASSERT_TRUE(Start({strA}));
  ASSERT_NE(m_pApp->OpenDocumentFile(strB.c_str()), nullptr);
  ASSERT_EQ(Tabs().size(), 2u);
  CSorvaleDoc* pB = DrawingOf(ViewOf(Tabs()[1]));
  ASSERT_NE(pB, nullptr);
  ASSERT_EQ(pB->GetPathName(), strB);

  m_host.ExpectFileDialog(strA);
  m_host.ExpectMessageBox("is open in another tab", IDNO);
  EXPECT_FALSE(pB->DoSave(nullptr, TRUE));
  EXPECT_EQ(ReadAll(strA), kOther);
  EXPECT_EQ(Tabs().size(), 2u);

  m_host.ExpectFileDialog(strA);
  m_host.ExpectMessageBox("is open in another tab", IDYES);
  EXPECT_TRUE(pB->DoSave(nullptr, TRUE));
  Drain();
  ASSERT_EQ(Tabs().size(), 1u);
  EXPECT_EQ(pB->GetPathName(), strA);
  EXPECT_NE(ReadAll(strA).find("<rect"), std::string::npos);
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);
}

}  // namespace SaveSafetyTest_cpp
