// A drawing window's canvas, source and preview tabs, saving from them, Revert, Duplicate,
// export and the external programs.

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <list>
#include <regex>

#include "AppFixture.h"
#include "FifoWatch.h"
#include "SvgtoolRender.h"
#include "app/commands/CCmdVectorMixins.h"
#include "app/notify/AppUIHints.h"
#include "app/shell/CChildFrame.h"
#include "app/shell/COpenFileErrorDlg.h"
#include "app/shell/CSourceColorsDlg.h"
#include "app/shell/CSorvaleSourceDoc.h"
#include "app/shell/CWebPreviewDoc.h"
#include "platform/files/KPrivateTemp.h"
#include "platform/settings/Repository.h"
#include "platform/ui/controls/CPropertySheet.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CMenu.h"
#include "platform/ui/core/CPaneStatusBar.h"
#include "app/view/ViewSettings.h"
#include "svgdecode/writer/GzipCoding.h"

namespace ChildFrameTest_cpp {

namespace {

// The double space before width is there on purpose: a text written anew from the tree would
// hardly keep it, so a comparison with this string tells the file's own text from an exported one.
const std::string kDrawing =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"  width=\"200\" height=\"100\">\n"
    "  <rect x=\"5\" y=\"5\" width=\"10\" height=\"10\" fill=\"red\"/>\n</svg>\n";

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an error here.
std::string ReadBytes(const std::string& strPath) {
  std::ifstream file(strPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A reverse search that starts at 0 can match at 0 alone, which makes it a prefix test; a file
// shorter than two bytes gives false. The two bytes are the gzip signature.
bool IsGzip(const std::string& strPath) { return ReadBytes(strPath).rfind("\x1f\x8b", 0) == 0; }

// The document's text in its transfer format 0. The caller owns the object CreateTransferData
// returns, so the smart pointer frees it after the characters are copied out. Data of another type
// gives an empty string.
std::string ExportText(CSorvaleDoc* pDoc) {
  std::unique_ptr<VDocTransferData> data(pDoc->CreateTransferData(0));
  auto* pText = dynamic_cast<CTextBufferTransferData*>(data.get());
  return pText ? std::string(pText->GetText().begin(), pText->GetText().end()) : std::string();
}

// Opens drawings as child frames and works their three tabs by index: 0 is the canvas, 1 the
// source, 2 the preview. The application starts with the first Open, so a test can store settings
// before it. A test that calls Start itself must set m_bStarted, or the next Open would run
// InitInstance a second time.
class ChildFrameTest : public AppTest {
 protected:
  // Writes the text to a file of the test's folder and opens it. The new frame is taken from the
  // end of the tab list; a refused open gives null, which callers check before they go on.
  CChildFrame* Open(const std::string& strName, const std::string& strText = kDrawing) {
    if (!m_bStarted) {
      EXPECT_TRUE(Start());
      m_bStarted = true;
    }
    CDocument* pDoc = m_pApp->OpenDocumentFile(WriteFile(strName, strText).c_str());
    return pDoc ? dynamic_cast<CChildFrame*>(Tabs().back()) : nullptr;
  }
  static CEditModel& Model(CChildFrame* pFrame) { return pFrame->GetSourceDocument()->GetEditModel(); }
  // Types into the source tab: the text as the editor hands it over.
  static void Type(CChildFrame* pFrame, const std::string& strText) {
    // The source tab must be in front before the edit, since that is how the source document gets
    // the drawing's text. A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(pFrame->SelectViewTab(1));
    Model(pFrame).UserEdit(strText);
  }
  // kDrawing 300 wide instead of 200.
  static std::string WiderDrawing() {
    std::string strText = kDrawing;
    // The five characters are the number with both its quotes. The quotes keep the search from
    // matching digits inside a longer number.
    strText.replace(strText.find("\"200\""), 5, "\"300\"");
    return strText;
  }
  // a.svg opened and made wider through its source, back on its canvas: a change for Revert.
  CChildFrame* OpenWidened() {
    CChildFrame* pFrame = Open("a.svg");
    if (!pFrame) return nullptr;
    Type(pFrame, WiderDrawing());
    return pFrame->SelectViewTab(0) ? pFrame : nullptr;
  }
  // Stores the two lists the program menus read, matched by position: the path at index 0 gets the
  // name P1, the next one P2. Save runs in the same expression as the constructor, so the
  // temporary key name is still alive when it is used.
  void SetPrograms(const char* pszPrefix, const std::vector<std::string>& paths) {
    std::list<std::string> pathList(paths.begin(), paths.end()), nameList;
    for (size_t i = 0; i < paths.size(); ++i) nameList.push_back("P" + std::to_string(i + 1));
    CRegStringList("FileLocations", (std::string(pszPrefix) + "Paths").c_str(), &pathList, false).Save();
    CRegStringList("FileLocations", (std::string(pszPrefix) + "Names").c_str(), &nameList, false).Save();
  }
  bool m_bStarted = false;
};

TEST_F(ChildFrameTest, TheSourceShowsTheFilesOwnTextAndARoundTripWithoutTypingChangesNothing) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  for (int nTab = 0; nTab < 3; ++nTab) EXPECT_NE(pFrame->GetTabView(nTab), nullptr);
  CSorvaleDoc* pDrawing = pFrame->GetDrawingDocument();
  ASSERT_TRUE(pFrame->SelectViewTab(1));
  EXPECT_EQ(Model(pFrame).GetText(), kDrawing);
  EXPECT_EQ(pFrame->GetActiveView(), pFrame->GetTabView(1));
  // The view in front carries the first pane's ID, by which an MFC frame finds the window that
  // fills the room its bars leave.
  EXPECT_EQ(pFrame->GetTabView(1)->GetDlgCtrlID(), static_cast<UINT>(AFX_IDW_PANE_FIRST));
  VDocTransferData* pFirst = pFrame->FindTransferData(0);
  for (int nRound = 0; nRound < 2; ++nRound) {
    // Each round is a full trip to the canvas and back. Two rounds also cover a source tab that
    // has been left and filled once already.
    ASSERT_TRUE(pFrame->SelectViewTab(0));
    ASSERT_TRUE(pFrame->SelectViewTab(1));
  }
  // The holder was asked once: the text read from the file is still the one shown.
  EXPECT_EQ(pFrame->FindTransferData(0), pFirst);
  EXPECT_EQ(Model(pFrame).GetText(), kDrawing);
  EXPECT_FALSE(pDrawing->IsModified());
  // An empty history shows that the trips applied no update to the tree; the modified flag alone
  // would not tell that.
  EXPECT_EQ(pDrawing->GetHistory().GetCount(), 0);
  EXPECT_TRUE(pFrame->SelectViewTab(1));  // the current tab: nothing to do
}

TEST_F(ChildFrameTest, OneTypedCharacterBecomesOneUndoableUpdateOfTheDrawing) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  CSorvaleDoc* pDrawing = pFrame->GetDrawingDocument();
  // Taken before the edit, so that the undo at the end can be measured against the whole text and
  // not just against the width.
  const std::string strSavedBefore = ExportText(pDrawing);
  std::string strText = kDrawing;
  strText.replace(strText.find("\"200\""), 5, "\"2000\"");
  Type(pFrame, strText);
  // The mark and the change of holder come with the edit itself, before any tab switch hands the
  // text to the drawing.
  EXPECT_TRUE(pDrawing->IsModified());
  EXPECT_EQ(pFrame->GetHolder(), pFrame->GetSourceDocument());
  ASSERT_TRUE(pFrame->SelectViewTab(0));
  EXPECT_DOUBLE_EQ(pDrawing->GetDocumentWidth(), 2000);
  ASSERT_EQ(pDrawing->GetHistory().GetCount(), 1);
  // One undo has to take back the whole switch: the width goes from 2000 to 200 and the exported
  // text is again the one from before the edit.
  pDrawing->OnEditUndo();
  EXPECT_DOUBLE_EQ(pDrawing->GetDocumentWidth(), 200);
  EXPECT_EQ(ExportText(pDrawing), strSavedBefore);
}

TEST_F(ChildFrameTest, TextWithAnErrorKeepsTheSourceTabAndListsItsProblems) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  Type(pFrame, "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g></h>\n</svg>\n");
  const int nBeeps = m_host.GetBeeps();
  // The answer is queued before the switch, because the dialog opens and closes inside
  // SelectViewTab.
  m_host.ExpectDialog(IDD_OPEN_FILE_ERROR, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });  // the decoder's problems
  EXPECT_FALSE(pFrame->SelectViewTab(0));
  EXPECT_EQ(m_host.GetBeeps(), nBeeps + 1);
  EXPECT_EQ(pFrame->GetCurrentTab(), 1);
  EXPECT_TRUE(pFrame->IsOutputShown());
  // Only the line is pinned; the column and the wording are left to the decoder.
  EXPECT_EQ(pFrame->GetOutputText().rfind("Line 3, Column ", 0), 0u) << pFrame->GetOutputText();
  // The preview shows what a browser makes of the text.
  EXPECT_TRUE(pFrame->SelectViewTab(2));
  // The output goes with the source tab: showing another tab hides it, though the problems are
  // still there.
  EXPECT_FALSE(pFrame->IsOutputShown());
  // With no collection the frame answers 0. The later message passes one and is answered with 1,
  // the source tab in front and the output filled from the records.
  EXPECT_EQ(pFrame->SendMessage(WM_SHOWSOURCEERRORS, 3, 0), 0);
  CSAXErrorCollection errors;
  CSAXParseException record;
  record.nLine = 3;
  record.nColumn = 5;
  record.strMessage = "bad";
  errors.Add(record);
  // The collection is a local passed by address, which is sound because SendMessage returns only
  // after the frame has handled it.
  EXPECT_EQ(pFrame->SendMessage(WM_SHOWSOURCEERRORS, 1, reinterpret_cast<LPARAM>(&errors)), 1);
  EXPECT_EQ(pFrame->GetCurrentTab(), 1);
  EXPECT_EQ(pFrame->GetOutputText(), "Line 3, Column 5: bad\n");
  EXPECT_TRUE(pFrame->IsOutputShown());
}

// The tab strip sits on top with the output under it when shown; the view takes the rest. The
// source bar and the output are made when the source's problems are first shown, not with the
// drawing.
TEST_F(ChildFrameTest, ClicksOnTheTabStripSwitchViewsAndARefusalPutsTheTabBack) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  EXPECT_EQ(pFrame->GetDlgItem(IDD_SOURCE_BAR), nullptr);
  EXPECT_EQ(pFrame->GetDlgItem(IDD_OUTPUT), nullptr);
  CTabCtrl& tabs = pFrame->GetTabBar().m_tabCtrl;
  ASSERT_EQ(tabs.GetItemCount(), 3);
  const char* pszTexts[] = {"Canvas", "Source", "Preview"};
  for (int i = 0; i < 3; ++i) {
    TCITEM item;
    item.mask = TCIF_TEXT;
    ASSERT_TRUE(tabs.GetItem(i, &item));
    EXPECT_EQ(item.strText, pszTexts[i]);
  }
  EXPECT_EQ(tabs.GetCurSel(), 0);
  // Presses the mouse in the middle of a tab, in the strip's own coordinates, so the switch takes
  // the path a user's click takes and not a direct call of SelectViewTab.
  auto click = [&](int nTab) {
    RECT rc;
    ASSERT_TRUE(tabs.GetItemRect(nTab, &rc));
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, KPointToLParam((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
  };
  // Gives both the top and the bottom edge, so that one window's top can be compared with the
  // bottom of the one above it.
  auto top = [](CWnd& wnd) {
    RECT rc;
    wnd.GetWindowRect(&rc);
    return std::make_pair(rc.top, rc.bottom);
  };
  click(1);
  EXPECT_EQ(pFrame->GetCurrentTab(), 1);
  EXPECT_EQ(pFrame->GetActiveView(), pFrame->GetTabView(1));
  EXPECT_EQ(pFrame->GetDlgItem(IDD_OUTPUT), nullptr) << "the source tab without problems makes no output";
  // The mask looks at two bits together: 0x0800 must be set and 0x0200 must be clear.
  EXPECT_EQ(pFrame->GetTabBar().GetBarStyle() & 0x0A00u, 0x0800u) << "the strip keeps its height: no top border is added";
  EXPECT_EQ(top(pFrame->GetTabBar()).first, 0);
  EXPECT_EQ(top(*pFrame->GetTabView(1)).first, top(pFrame->GetTabBar()).second);

  Model(pFrame).UserEdit("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g></h>\n</svg>\n");
  // The refused switch opens the problem dialog, so its answer has to wait before the click is
  // sent.
  m_host.ExpectDialog(IDD_OPEN_FILE_ERROR, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
  click(0);
  EXPECT_EQ(pFrame->GetCurrentTab(), 1);
  // The frame's current tab and the control's selection are two separate values. A refusal has to
  // leave both at 1, or the strip would show Canvas over the source view.
  EXPECT_EQ(tabs.GetCurSel(), 1);
  ASSERT_TRUE(pFrame->IsOutputShown());
  EXPECT_NE(pFrame->GetDlgItem(IDD_OUTPUT), nullptr);
  EXPECT_NE(pFrame->GetDlgItem(IDD_SOURCE_BAR), nullptr);
  CString strShown;
  // Reads the control in the bar and not the frame's stored text, so it checks what the user sees.
  pFrame->GetOutputBar().GetDlgItemText(IDC_OUTPUT_TEXT, strShown);
  EXPECT_EQ(std::string(strShown).rfind("Line 3, Column ", 0), 0u) << std::string(strShown);
  EXPECT_EQ(top(pFrame->GetOutputBar()).first, top(pFrame->GetTabBar()).second);
  EXPECT_EQ(top(*pFrame->GetTabView(1)).first, top(pFrame->GetOutputBar()).second);

  click(2);
  EXPECT_EQ(pFrame->GetCurrentTab(), 2);
  EXPECT_FALSE(pFrame->IsOutputShown());
  EXPECT_EQ(top(*pFrame->GetTabView(2)).first, top(pFrame->GetTabBar()).second);
  RECT rcFrame, rcView;
  pFrame->GetClientRect(&rcFrame);
  pFrame->GetTabView(2)->GetWindowRect(&rcView);
  // With the output hidden again, the view takes back the room down to the frame's lower edge.
  EXPECT_EQ(rcView.bottom, rcFrame.bottom);
}

// The source bar's Validate lists the text's problems, or hides the output when there are none.
TEST_F(ChildFrameTest, ValidateListsTheSourcesProblemsOrHidesTheOutput) {
  const struct {
    const char* pszText;
    const char* pszOutputStart;  // null: no problems
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g></h>\n</svg>\n", "Line 3, Column "},
      {"<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"/>\n", nullptr},
  };
  for (const auto& c : cases) {
    // The distance from the start of the array is the case's index, so the cases open v0.svg and
    // v1.svg and neither overwrites the other's file.
    CChildFrame* pFrame = Open("v" + std::to_string(&c - cases) + ".svg");
    ASSERT_NE(pFrame, nullptr);
    // Without an output already on show, the case without problems would pass even if Validate did
    // nothing.
    pFrame->ShowSourceErrors(nullptr, true);  // an earlier listing, shown
    Type(pFrame, c.pszText);
    // The command goes to the bar, as from its button. No dialog is queued: Validate lists the
    // problems in the output and stays on the source tab.
    pFrame->GetSourceBar().SendMessage(WM_COMMAND, IDC_SOURCE_VALIDATE);
    EXPECT_EQ(pFrame->GetCurrentTab(), 1);
    if (c.pszOutputStart) {
      EXPECT_TRUE(pFrame->IsOutputShown());
      CString strShown;
      pFrame->GetOutputBar().GetDlgItemText(IDC_OUTPUT_TEXT, strShown);
      EXPECT_EQ(std::string(strShown).rfind(c.pszOutputStart, 0), 0u) << std::string(strShown);
    } else {
      EXPECT_FALSE(pFrame->IsOutputShown());
      EXPECT_EQ(pFrame->GetOutputText(), "");
    }
  }
}

// Settings... opens the source view's font and colours; the bar is made second and stays hidden
// on every tab, so the view starts right under the strip.
TEST_F(ChildFrameTest, TheSourceBarOpensTheColoursAndTakesNoRoomUnderTheStrip) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  // Asking for the bar is enough to have its window: no problem has been shown in this test, yet
  // the handle is there on the next line.
  CSourceDlgBar& bar = pFrame->GetSourceBar();
  ASSERT_TRUE(bar.m_hWnd);
  EXPECT_EQ(bar.GetDlgCtrlID(), IDD_SOURCE_BAR);
  CString strText;
  bar.GetDlgItemText(IDC_SOURCE_VALIDATE, strText);
  EXPECT_EQ(std::string(strText), "&Validate");
  bar.GetDlgItemText(IDC_SOURCE_SETTINGS, strText);
  EXPECT_EQ(std::string(strText), "&Settings...");
  bool bOpened = false;
  // The flag is set inside the dialog's handler, so the test can tell that the command opened this
  // dialog. Cancel leaves the colours as they are.
  m_host.ExpectDialog(IDD_SOURCE_COLORS, [&](CDialog& dialog) {
    bOpened = true;
    dialog.SendMessage(WM_COMMAND, IDCANCEL);
  });
  bar.SendMessage(WM_COMMAND, IDC_SOURCE_SETTINGS);
  EXPECT_TRUE(bOpened);

  auto top = [](CWnd& wnd) {
    RECT rc;
    wnd.GetWindowRect(&rc);
    return std::make_pair(rc.top, rc.bottom);
  };
  // The canvas comes back where it was: the strip keeps its height through the first switch.
  const auto canvasBefore = top(*pFrame->GetTabView(0));
  // The frame starts on tab 0, so the loop goes to the source first and then back; choosing 0
  // first would be a switch to the current tab, which does nothing.
  for (int nTab : {1, 0}) {
    ASSERT_TRUE(pFrame->SelectViewTab(nTab));
    EXPECT_FALSE(bar.IsWindowVisible()) << nTab;
    EXPECT_EQ(bar.GetBarStyle() & 0x0A00u, 0u) << nTab;
    EXPECT_EQ(top(*pFrame->GetTabView(nTab)).first, top(pFrame->GetTabBar()).second) << nTab;
  }
  EXPECT_EQ(top(*pFrame->GetTabView(0)), canvasBefore);
}

TEST_F(ChildFrameTest, LoneCarriageReturnsArriveAsLineFeedsAndPairsStay) {
  // In the fourth case the first return is followed by another return and so is a lone one: it
  // becomes a line feed, while the second forms a pair with the line feed after it and stays. The
  // result is one character longer than a plain pair.
  const struct {
    const char* pszIn;
    const char* pszOut;
  } cases[] = {{"a\rb", "a\nb"}, {"a\r\nb", "a\r\nb"}, {"a\r", "a\n"}, {"\r\r\n", "\n\r\n"}, {"a\n", "a\n"}};
  for (const auto& c : cases) {
    CSorvaleSourceDoc doc;
    const std::string strIn = c.pszIn;
    CTextBufferTransferData data(std::vector<unsigned char>(strIn.begin(), strIn.end()));
    // Text that arrives as transfer data is a load and not an edit, so the document must stay
    // unmodified even where line ends were changed.
    ASSERT_TRUE(doc.ApplyTransferData(&data));
    EXPECT_EQ(doc.GetEditModel().GetText(), c.pszOut);
    EXPECT_FALSE(doc.IsModified());
  }
}

TEST_F(ChildFrameTest, ClosingAFrameWithThreeModifiedDocumentsAsksOnce) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  // A comment after the root element is still well-formed XML, so the text differs from the file
  // while the drawing stays readable.
  Type(pFrame, kDrawing + "<!-- -->");
  EXPECT_TRUE(pFrame->GetDrawingDocument()->IsModified());
  EXPECT_TRUE(pFrame->GetPreviewDocument()->IsModified());
  m_host.ExpectMessageBox("Save changes", IDNO);  // a second question would fail the test
  pFrame->SendMessage(WM_CLOSE);
  EXPECT_TRUE(Tabs().empty());
  // The answer No closes the frame without a save, so the file still has its first bytes.
  EXPECT_EQ(ReadBytes(Path("a.svg")), kDrawing);
}

TEST_F(ChildFrameTest, ThePreviewShowsASavedFileItselfAndOnlyTheLatestTemporaryCopy) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  CWebPreviewDoc* pPreview = pFrame->GetPreviewDocument();
  ASSERT_TRUE(pFrame->SelectViewTab(2));
  // With nothing changed the preview needs no copy: it points at the drawing's own file.
  EXPECT_EQ(pPreview->GetPreviewPath(), Path("a.svg"));
  auto* pView = dynamic_cast<CWebPreviewView*>(pFrame->GetTabView(2));
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->GetRequest().strFile, Path("a.svg"));
  // The base folder ends in a slash, so that a relative link in the drawing resolves inside the
  // folder and not beside it.
  EXPECT_EQ(pView->GetRequest().strBaseFolder, m_folder.string() + "/");
  std::vector<std::string> temporary;
  // Two edits, each followed by a look at the preview, make two temporary copies; the paths are
  // kept to see which of them outlives the next.
  for (const char* pszEdit : {"<!-- 1 -->", "<!-- 2 -->"}) {
    Type(pFrame, kDrawing + pszEdit);
    m_host.AdvanceClock(1);
    ASSERT_TRUE(pFrame->SelectViewTab(2));
    temporary.push_back(pPreview->GetPreviewPath());
    EXPECT_EQ(temporary.back().rfind(KGetPrivateTempFolder() + "~tmp", 0), 0u) << temporary.back();
    // The copy holds the text as typed, down to the comment after the root, and not an export of
    // the tree.
    EXPECT_EQ(ReadBytes(temporary.back()), kDrawing + pszEdit);
  }
  EXPECT_NE(temporary[0], temporary[1]);
  // Making the second copy removed the first, so at most one of these two is on the disk.
  EXPECT_FALSE(std::filesystem::exists(temporary[0]));
  EXPECT_TRUE(std::filesystem::exists(temporary[1]));
  m_host.ExpectMessageBox("Save changes", IDNO);
  pFrame->SendMessage(WM_CLOSE);
  // Closing deletes the last copy. The drawing's own file was also a preview path once, at the
  // start, and must not go the same way.
  EXPECT_FALSE(std::filesystem::exists(temporary[1]));
  EXPECT_TRUE(std::filesystem::exists(Path("a.svg")));
}

TEST_F(ChildFrameTest, SavesCompressByNameInAnyCaseAndAFailedSaveAsLeavesTheFileAlone) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  CSorvaleDoc* pDrawing = pFrame->GetDrawingDocument();
  // Case must not matter in the ending, and .svg.gz counts as compressed too. On a file system
  // that tells case apart, x.svgz and X.SVGZ are two files, so neither check reads the other's
  // result.
  const struct {
    const char* pszName;
    bool bGzip;
  } cases[] = {{"x.svgz", true}, {"X.SVGZ", true}, {"x.svg", false}, {"y.SVG.GZ", true}, {"Y.SVG", false}};
  for (const auto& c : cases) {
    m_host.ExpectFileDialog(Path(c.pszName));
    // A null path makes DoSave ask for the name, which the queued file dialog supplies; TRUE makes
    // the chosen path the document's own, as the check below needs.
    ASSERT_TRUE(pDrawing->DoSave(nullptr, TRUE)) << c.pszName;
    EXPECT_EQ(IsGzip(Path(c.pszName)), c.bGzip) << c.pszName;
    EXPECT_EQ(pDrawing->GetPathName(), Path(c.pszName));
  }
  // A save that fails is reported once and deletes nothing; the drawing stays modified.
  pDrawing->SetModifiedFlag(TRUE);
  // A FIFO has a name in the folder but is no regular file, so the save has something to refuse.
  // That it is still a FIFO afterwards shows it was neither deleted nor replaced.
  ASSERT_EQ(::mkfifo(Path("b.svg").c_str(), 0644), 0);
  m_host.ExpectFileDialog(Path("b.svg"));
  m_host.ExpectMessageBox("", IDOK);
  EXPECT_FALSE(pDrawing->DoSave(nullptr, TRUE));
  EXPECT_TRUE(std::filesystem::is_fifo(Path("b.svg")));
  EXPECT_TRUE(pDrawing->IsModified());
  // The document keeps the path of the last save that worked, which is Y.SVG from the table.
  EXPECT_NE(pDrawing->GetPathName(), Path("b.svg"));
}

TEST_F(ChildFrameTest, SavingFromTheSourceWritesTheTypedTextCompressedUnderACompressedName) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  // The doubled spaces inside the comment and the CR LF at the end are there to catch a save that
  // goes through the tree or changes line ends.
  const std::string strTyped = kDrawing + "<!--  kept as typed  -->\r\n";
  Type(pFrame, strTyped);
  ASSERT_TRUE(pFrame->GetSourceDocument()->DoSave(Path("s.svgz").c_str(), TRUE));
  ASSERT_TRUE(IsGzip(Path("s.svgz")));
  const std::string strPacked = ReadBytes(Path("s.svgz"));
  std::vector<BYTE> unpacked;
  // The file is unpacked again, so the comparison is on the text itself; the gzip bytes are not
  // compared, as they depend on the compressor.
  ASSERT_EQ(KGzipDecompressBuffer(strPacked.data(), strPacked.size(), unpacked), 0);
  EXPECT_EQ(std::string(unpacked.begin(), unpacked.end()), strTyped);
  // Source and drawing share one file here, so a save from the source clears the drawing's mark as
  // well.
  EXPECT_FALSE(pFrame->GetDrawingDocument()->IsModified());
  EXPECT_FALSE(pFrame->GetSourceDocument()->IsModified());
}

TEST_F(ChildFrameTest, RevertReloadsWithAnEmptyHistoryAndKeepsEverythingWhenTheFileIsNoDrawing) {
  CChildFrame* pFrame = OpenWidened();
  ASSERT_NE(pFrame, nullptr);
  CSorvaleDoc* pDrawing = pFrame->GetDrawingDocument();
  const std::string strText = WiderDrawing();
  ASSERT_EQ(pDrawing->GetHistory().GetCount(), 1);
  // The palettes hear that the whole drawing changed, and the selection names nothing of the
  // tree that went.
  struct SWholeDrawingChanges : VAppUIListener {
    // A hint without an element means the whole drawing; hints that name an element are not
    // counted.
    void OnDOMChange(const CUIHintDOMChange& hint) override { nCount += hint.m_pElement == nullptr ? 1 : 0; }
    int nCount = 0;
  } heard;
  // Something has to be selected before Revert, or an empty selection afterwards would say
  // nothing. The first child belongs to the tree that Revert replaces.
  pDrawing->GetSelection()->AppendChild(KChildAt(pDrawing->GetRoot(), 0));
  m_host.ExpectMessageBox("Lose all changes", IDYES);
  pFrame->SendMessage(WM_COMMAND, ID_FILE_REVERT);
  EXPECT_DOUBLE_EQ(pDrawing->GetDocumentWidth(), 200);
  EXPECT_EQ(pDrawing->GetHistory().GetCount(), 0);
  EXPECT_FALSE(pDrawing->IsModified());
  EXPECT_GE(heard.nCount, 1);
  EXPECT_EQ(pDrawing->GetSelectionCount(), 0);

  // The file became a picture (under its old name the decoder lists why it is no drawing, then
  // the failure is reported): the drawing and its mark stay.
  Type(pFrame, strText);
  ASSERT_TRUE(pFrame->SelectViewTab(0));
  SRenderedImage image;
  // Renders the drawing to a real PNG, whose bytes then take the place of the file's text under
  // the same name.
  ASSERT_TRUE(RenderWithSvgtool(Path("a.svg"), Path("a.png"), image));
  std::filesystem::copy_file(Path("a.png"), Path("a.svg"), std::filesystem::copy_options::overwrite_existing);
  m_host.ExpectMessageBox("Lose all changes", IDYES);
  m_host.ExpectDialog(IDD_OPEN_FILE_ERROR, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
  m_host.ExpectMessageBox("(571)", IDOK);
  pFrame->SendMessage(WM_COMMAND, ID_FILE_REVERT);
  EXPECT_DOUBLE_EQ(pDrawing->GetDocumentWidth(), 300);
  EXPECT_TRUE(pDrawing->IsModified());
  // The edit made after the first Revert is still there to undo: width 300 and one history entry,
  // as before the failed reload.
  EXPECT_EQ(pDrawing->GetHistory().GetCount(), 1);
}

// A drawing whose file has become a FIFO: Revert refuses it at once with the file's name and the
// reason, without waiting in its open for a writer; the drawing and its mark stay.
TEST_F(ChildFrameTest, RevertRefusesAFileThatBecameAFifoWithoutWaiting) {
  CChildFrame* pFrame = OpenWidened();
  ASSERT_NE(pFrame, nullptr);
  CSorvaleDoc* pDrawing = pFrame->GetDrawingDocument();
  // The drawing stays open while its file is swapped for a FIFO of the same name, so Revert meets
  // it at the path it already knows.
  std::filesystem::remove(Path("a.svg"));
  ASSERT_EQ(::mkfifo(Path("a.svg").c_str(), 0644), 0);
  m_host.ExpectMessageBox("Lose all changes", IDYES);
  m_host.ExpectMessageBox(Path("a.svg") + " (not a regular file)", IDOK);
  // Opening a FIFO to read normally blocks until something opens it to write. The command
  // therefore runs inside the helper, which watches for a call that hangs.
  EXPECT_TRUE(ReturnsWithoutAWriter(Path("a.svg"), [&] { pFrame->SendMessage(WM_COMMAND, ID_FILE_REVERT); }));
  // Both queued boxes must have been used up: the question and then the refusal.
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);
  EXPECT_EQ(m_host.GetLastMessageBoxType(), static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_DOUBLE_EQ(pDrawing->GetDocumentWidth(), 300);
  EXPECT_TRUE(pDrawing->IsModified());
}

TEST_F(ChildFrameTest, DuplicateCopiesTheDrawingAndItsModifiedMark) {
  for (bool bModified : {false, true}) {
    CChildFrame* pFrame = Open(bModified ? "m.svg" : "u.svg");
    ASSERT_NE(pFrame, nullptr);
    if (bModified) pFrame->GetDrawingDocument()->SetModifiedFlag(TRUE);
    // The tabs of the first round stay open, so the count is taken anew each time and compared
    // with itself plus one.
    const size_t nTabs = Tabs().size();
    pFrame->SendMessage(WM_COMMAND, ID_WINDOW_DUPLICATE);
    ASSERT_EQ(Tabs().size(), nTabs + 1);
    auto* pCopy = dynamic_cast<CChildFrame*>(Tabs().back());
    ASSERT_NE(pCopy, nullptr);
    CSorvaleDoc* pCopyDoc = pCopy->GetDrawingDocument();
    EXPECT_EQ(pCopyDoc->IsModified() != FALSE, bModified);
    // Different roots with equal text mean a copy of the tree; a shared root would let an edit in
    // one window change the other.
    EXPECT_NE(pCopyDoc->GetRoot(), pFrame->GetDrawingDocument()->GetRoot());
    EXPECT_EQ(ExportText(pCopyDoc), ExportText(pFrame->GetDrawingDocument()));
    EXPECT_TRUE(pCopyDoc->GetPathName().empty());
  }
}

TEST_F(ChildFrameTest, ExportOffersTheStoredFormatAndWritesTheDrawingAsRendered) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  // The stored value 17 stands for JPEG and offers the first file type; 0 and 5 both fall back to
  // the second, which is BMP.
  const struct {
    int nStored, nIndex;
  } offers[] = {{17, 1}, {0, 2}, {5, 2}};
  for (const auto& c : offers) {
    m_profile.WriteProfileInt("Export", "ExportAsRasterFormat", c.nStored);
    m_host.ExpectFileDialog("");
    pFrame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_RASTER);
    EXPECT_EQ(m_host.GetLastFileDialog().nFilterIndex, c.nIndex) << c.nStored;
  }
  m_host.ExpectFileDialog(Path("out.bmp"));
  pFrame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_RASTER);
  // The name out.bmp decides the format, and the value stored for the next export becomes 1.
  EXPECT_EQ(m_profile.GetProfileInt("Export", "ExportAsRasterFormat", 0), 1);
  SRenderedImage expected;
  // The picture to compare with comes from a separate run of the tool on the same file, not from
  // the window's own bitmap.
  ASSERT_TRUE(RenderWithSvgtool(Path("a.svg"), Path("a.png"), expected));
  const std::string strBmp = ReadBytes(Path("out.bmp"));
  ASSERT_GT(strBmp.size(), 54u);
  // Joins two bytes, low byte first, which is enough for sizes below 65536. The width 200 is
  // stored as C8 00.
  auto Int32 = [&](size_t nAt) { return static_cast<int>(static_cast<unsigned char>(strBmp[nAt]) | static_cast<unsigned char>(strBmp[nAt + 1]) << 8); };
  ASSERT_EQ(Int32(18), 200);
  ASSERT_EQ(Int32(22), 100);
  ASSERT_EQ(expected.nWidth, 200);
  ASSERT_EQ(expected.nHeight, 100);
  int nWorst = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      for (int c = 0; c < 3; ++c) {
        // The pixels follow a 54-byte header, with the bottom row first and blue, green, red in
        // each pixel. A row is 200 x 3 = 600 bytes, a multiple of four, so it has no padding. Red
        // of the top left pixel (x, y and c all 0) is at 54 + 99 x 600 + 2 = 59456.
        const int nBmp = static_cast<unsigned char>(strBmp[54 + static_cast<size_t>(99 - y) * 600 + x * 3 + (2 - c)]);
        nWorst = std::max(nWorst, std::abs(nBmp - expected.rgb[static_cast<size_t>(y * 200 + x) * 3 + c]));
      }
  // One step per channel is allowed for rounding between the two ways of rendering.
  EXPECT_LE(nWorst, 1);

  // From a changed source, the text as it stands; a huge size is refused before rendering.
  for (const char* pszWidth : {"120", "40000"}) {
    std::string strText = kDrawing;
    strText.replace(strText.find("\"200\""), 5, "\"" + std::string(pszWidth) + "\"");
    Type(pFrame, strText);
    const std::string strOut = Path(std::string("w") + pszWidth + ".jpg");
    m_host.ExpectFileDialog(strOut);
    // Only the huge width brings up a box. It must also leave no file behind, which the existence
    // check below covers for both widths.
    if (std::string(pszWidth) == "40000") m_host.ExpectMessageBox("", IDOK);
    pFrame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_RASTER);
    EXPECT_EQ(std::filesystem::exists(strOut), std::string(pszWidth) == "120") << pszWidth;
  }
  // In a JFIF file the name follows the start marker, the segment marker and the length, two bytes
  // each, so it begins at byte 6.
  EXPECT_EQ(ReadBytes(Path("w120.jpg")).substr(6, 4), "JFIF");
  EXPECT_EQ(m_profile.GetProfileInt("Export", "ExportAsRasterFormat", 0), 17);
}

// A drawing sized by its viewBox alone shows at 500 by 500 and exports at that size, scaled as
// shown (its left half red); an export that fails tells which file and why in words, never a
// bare result code: the command's box, and the export function for each way it can fail.
TEST_F(ChildFrameTest, AViewBoxDrawingExportsAtItsShownSizeAndFailuresSayWhy) {
  // No width or height is given. At 500 pixels for 50 units the scale is 10, so the 25-unit
  // rectangle should end at x = 250.
  CChildFrame* pFrame = Open("v.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 50 50\">\n"
                                      "  <rect width=\"25\" height=\"50\" fill=\"red\"/>\n</svg>\n");
  ASSERT_NE(pFrame, nullptr);
  m_host.ExpectFileDialog(Path("v.bmp"));
  pFrame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_RASTER);
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);
  const std::string strBmp = ReadBytes(Path("v.bmp"));
  // A row of 500 x 3 = 1500 bytes needs no padding, so the file is exactly 54 + 750000 bytes.
  ASSERT_EQ(strBmp.size(), 54u + 500u * 500u * 3u);
  const auto Int32 = [&](size_t nAt) {
    return static_cast<int>(static_cast<unsigned char>(strBmp[nAt]) | static_cast<unsigned char>(strBmp[nAt + 1]) << 8);
  };
  EXPECT_EQ(Int32(18), 500);
  EXPECT_EQ(Int32(22), 500);
  // Blue, green, red of the point, rows from the bottom.
  const auto Pixel = [&](int x, int y) { return strBmp.substr(54 + static_cast<size_t>(499 - y) * 1500 + static_cast<size_t>(x) * 3, 3); };
  // Red is stored as 00 00 FF. The length is passed because the literal begins with a zero byte
  // and would otherwise end there. The points at x 10 and 240 lie left of the edge at 250, the one
  // at 260 right of it.
  EXPECT_EQ(Pixel(10, 250), std::string("\x00\x00\xff", 3));
  EXPECT_EQ(Pixel(240, 490), std::string("\x00\x00\xff", 3));
  // The part nothing was drawn on comes out white.
  EXPECT_EQ(Pixel(260, 250), std::string("\xff\xff\xff", 3));

  // The box names the file and the reason.
  const std::string strNoFolder = Path("gone/v.bmp");
  m_host.ExpectFileDialog(strNoFolder);
  m_host.ExpectMessageBox(strNoFolder + "\nThe folder " + Path("gone") + " does not exist", IDOK);
  pFrame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_RASTER);
  EXPECT_EQ(m_host.GetMessageBoxesLeft(), 0u);

  CSorvaleDoc* pDrawing = pFrame->GetDrawingDocument();
  ASSERT_NE(pDrawing, nullptr);
  CChildFrame* pHuge = Open("huge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40000\" height=\"10\"/>\n");
  ASSERT_NE(pHuge, nullptr);
  // Each row breaks the export in a different way: a missing folder, a folder given as the file, a
  // size that is too large, and no root. Path with an empty name gives the test's folder itself.
  // The roots belong to their documents, so both frames have to stay open while the table is in
  // use.
  const struct {
    VIVectorObject* pRoot;
    std::string strPath;
    std::string strWhy;
  } failures[] = {
      {pDrawing->GetRoot(), strNoFolder, "does not exist"},
      {pDrawing->GetRoot(), Path(""), "not a plain file"},
      {pHuge->GetDrawingDocument()->GetRoot(), Path("huge.bmp"), "40000 by 10 pixels"},
      {nullptr, Path("none.bmp"), "no drawing"},
  };
  for (const auto& c : failures) {
    SCOPED_TRACE(c.strWhy);
    // Called directly, without the command's dialogs, so the returned text can be searched for the
    // path on a line of its own and for the reason.
    const std::string strText = KExportRasterImage(c.pRoot, c.strPath, kExportFormatBMP);
    EXPECT_NE(strText.find("\n" + c.strPath + "\n"), std::string::npos) << strText;
    EXPECT_NE(strText.find(c.strWhy), std::string::npos) << strText;
    // Matches a whole number in round brackets, with or without a minus sign, such as (571).
    EXPECT_FALSE(std::regex_search(strText, std::regex("\\(-?[0-9]+\\)"))) << strText;
  }
}

// The offered name has no extension; the written file's format and name agree: a typed JPEG or
// BMP extension chooses the format whatever the type list shows, any other name gets the chosen
// type's extension.
TEST_F(ChildFrameTest, AnExportsNameAndFormatAgree) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  // With 0 stored, picture.png becomes picture.png.bmp, and with 17 stored picture.png.jpg: an
  // extension of neither kind is kept and added to. For p.JPEG and q.bmp the stored value says the
  // opposite of the name, and the name wins.
  const struct {
    int nStored;
    const char* pszTyped;
    const char* pszWritten;
    bool bJpeg;
  } cases[] = {{0, "picture.png", "picture.png.bmp", false}, {17, "picture.png", "picture.png.jpg", true},
               {0, "p.JPEG", "p.JPEG", true},                {0, "p2.jif", "p2.jif", true},
               {17, "q.bmp", "q.bmp", false},                {17, "r", "r.jpg", true},
               {0, "s", "s.bmp", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszTyped);
    m_profile.WriteProfileInt("Export", "ExportAsRasterFormat", c.nStored);
    m_host.ExpectFileDialog(Path(c.pszTyped));
    pFrame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_RASTER);
    // The suggestion is the drawing's path a.svg without its extension.
    EXPECT_EQ(m_host.GetLastFileDialog().strInitialPath, Path("a"));
    const std::string strBytes = ReadBytes(Path(c.pszWritten));
    // Stops here when the file is missing or too short, because substr throws when its start lies
    // beyond the end.
    ASSERT_GT(strBytes.size(), 10u);
    EXPECT_EQ(c.bJpeg ? strBytes.substr(6, 4) : strBytes.substr(0, 2), c.bJpeg ? "JFIF" : "BM");
    EXPECT_EQ(m_profile.GetProfileInt("Export", "ExportAsRasterFormat", 0), c.bJpeg ? 17 : 1);
    if (std::string(c.pszTyped) != c.pszWritten) {
      // The name as typed must not be left as a second, empty or partial file beside the one
      // written.
      EXPECT_FALSE(std::filesystem::exists(Path(c.pszTyped)));
    }
  }
}

// A write that fails half way (the file size limit stops it, as a full disk would) is reported,
// the picture that stood there stays whole, and nothing else is left in the folder.
TEST_F(ChildFrameTest, AnExportThatCannotBeWrittenKeepsTheOldPicture) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  for (const char* pszName : {"old.bmp", "old.jpg"}) {
    SCOPED_TRACE(pszName);
    const std::string strOld = Path(pszName);
    std::ofstream(strOld, std::ios::binary) << "the picture that was there";
    // The number of entries in the folder, taken once the old picture is there. The same count
    // afterwards means that no half-written file stayed behind.
    const auto before = std::distance(std::filesystem::directory_iterator(Path("")), std::filesystem::directory_iterator());
    m_host.ExpectFileDialog(strOld);
    m_host.ExpectMessageBox("", IDOK);
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    rlimit small = saved;
    small.rlim_cur = 200;  // far below a 200 x 100 picture
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error, which is the case under test.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    pFrame->SendMessage(WM_COMMAND, ID_FILE_EXPORT_RASTER);
    // The limit goes back as soon as the command returns, since it holds for every file this
    // process writes, a test report included.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ReadBytes(strOld), "the picture that was there");
    EXPECT_EQ(before, std::distance(std::filesystem::directory_iterator(Path("")), std::filesystem::directory_iterator()));
  }
}

TEST_F(ChildFrameTest, BrowsersStartWithTheTextInAPrivateFile) {
  CChildFrame* pFrame = Open("a.svg");
  ASSERT_NE(pFrame, nullptr);
  // None configured: the question, and Yes opens the preferences on the browsers.
  m_host.ExpectMessageBox("No external viewer", IDYES);
  m_host.ExpectDialog(IDD_PROPSHEET, [](CDialog& sheet) { sheet.SendMessage(WM_COMMAND, IDCANCEL); });
  pFrame->SendMessage(WM_COMMAND, 32835);
  EXPECT_EQ(m_profile.GetProfileInt("FileLocations", "CurShowFor", 0), 61472);
  EXPECT_TRUE(m_host.GetProgramsStarted().empty());

  SetPrograms("WebBrowsers", {"/opt/browser"});
  // Every numbered name taken: the fixed one.
  m_host.SetTickCount(0x5000);
  std::vector<std::string> taken;
  // Uses up the hundred names from ~prev_5000.svg to ~prev_5063.svg, which start at the tick count
  // set above.
  for (int i = 0; i < 100; ++i) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "~prev_%x.svg", 0x5000 + i);
    taken.push_back(KGetPrivateTempFolder() + szName);
    std::ofstream(taken.back()) << "x";
  }
  pFrame->SendMessage(WM_COMMAND, 32835);
  // Removed as soon as the command has run, so that the files do not stay in the private folder
  // when a later check fails.
  for (const std::string& strPath : taken) std::filesystem::remove(strPath);
  ASSERT_EQ(m_host.GetProgramsStarted().size(), 1u);
  // The program gets one argument, the path of the file with the text.
  const std::vector<std::string> expected = {"/opt/browser", KGetPrivateTempFolder() + "~prev_xxx.svg"};
  EXPECT_EQ(m_host.GetProgramsStarted()[0], expected);
  EXPECT_EQ(ReadBytes(expected[1]), kDrawing);

  m_host.SetProgramsStart(false);
  // The start now fails, but the host still records the attempt, so the count below goes up to
  // two.
  m_host.ExpectMessageBox("An error occurred trying to launch the Web browser.", IDOK);
  pFrame->SendMessage(WM_COMMAND, 32835);
  EXPECT_EQ(m_host.GetProgramsStarted().size(), 2u);

  // The preview tab offers neither the browsers nor the export.
  ASSERT_TRUE(pFrame->SelectViewTab(2));
  for (UINT nID : {32835u, 32800u, 32836u, 32837u}) {
    CCmdStateProbe state(nID, true);
    // Asks only for the command's state; nothing is run by this notification.
    pFrame->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
    EXPECT_FALSE(state.m_bEnabled) << nID;
  }
  m_host.ExpectMessageBox("Save changes", IDNO);
  pFrame->SendMessage(WM_CLOSE);
  // The file made for the browser lives as long as the frame and goes when it closes.
  EXPECT_FALSE(std::filesystem::exists(expected[1]));
}

TEST_F(ChildFrameTest, ElevenBrowsersListTenTheTenthNumberedOneZero) {
  ASSERT_TRUE(Start());
  m_bStarted = true;
  // Eleven programs are cut to ten items, two give a sub-menu of two, and for one or none there is
  // nothing to choose, so the item stays a plain command.
  const struct {
    int nCount;
    int nItems;  // -1: the plain item
  } cases[] = {{11, 10}, {2, 2}, {1, -1}, {0, -1}};
  for (const auto& c : cases) {
    SetPrograms("WebBrowsers", std::vector<std::string>(static_cast<size_t>(c.nCount), "/opt/b"));
    CMenu popup;
    popup.AppendItem(57603, "&Save");
    popup.AppendItem(32835, "&Show in Browser\tF12");
    // The call gets the item's position, 1, and not its ID: an item that has become a sub-menu can
    // no longer be found by its command.
    KUpdateProgramSubmenu(popup, 1);
    ASSERT_EQ(popup.GetMenuItemCount(), 2);
    EXPECT_EQ(popup.GetMenuString(1, MF_BYPOSITION), "&Show in Browser\tF12");
    const CMenu* pSub = popup.GetSubMenu(1);
    if (c.nItems < 0) {
      EXPECT_EQ(pSub, nullptr);
      EXPECT_EQ(popup.GetMenuItemID(1), 32835u);
      continue;
    }
    ASSERT_NE(pSub, nullptr) << c.nCount;
    ASSERT_EQ(pSub->GetMenuItemCount(), c.nItems);
    EXPECT_EQ(pSub->GetMenuItemID(0), 32837u);
    EXPECT_EQ(pSub->GetMenuString(0, MF_BYPOSITION), "&1  P1");
    if (c.nItems == 10) {
      // The tenth item takes 0 as its access key, because 1 belongs to the first. Its ID follows
      // from the first one: 32837 + 9 = 32846.
      EXPECT_EQ(pSub->GetMenuString(9, MF_BYPOSITION), "1&0  P10");
      EXPECT_EQ(pSub->GetMenuItemID(9), 32846u);
    }
    // The sub-menu is found and rebuilt again when the menu opens next.
    KUpdateProgramSubmenu(popup, 1);
    EXPECT_EQ(popup.GetMenuItemCount(), 2);
  }
  // Opening the File menu of a drawing lists the browsers there.
  ASSERT_NE(Open("a.svg"), nullptr);
  SetPrograms("WebBrowsers", {"/opt/a", "/opt/b", "/opt/c"});
  CMenu& bar = MainFrame()->GetMenu();
  CMenu* pFile = bar.GetSubMenu(0);
  ASSERT_NE(pFile, nullptr);
  // The message carries the menu about to open, so the list is built at that moment from the
  // programs stored just above.
  MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFile), 0);
  // The third browser has the ID 32837 + 2 = 32839.
  const SMenuItem* pItem = MainFrame()->GetMenu().FindItem(32839);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->strText, "&3  P3");
  // The plain command is gone from the menu, its place taken by the sub-menu.
  EXPECT_EQ(MainFrame()->GetMenu().FindItem(32835), nullptr);
}

}  // namespace

namespace {

// The line and column pane is in the status bar while a source view is: it shows where the
// editor's caret stands, and leaves with the last source view.
TEST_F(ChildFrameTest, TheLineAndColumnPaneShowsTheCaretWhileASourceViewIsOpen) {
  ASSERT_TRUE(Start());
  m_bStarted = true;
  CPaneStatusBar* pBar = KGetViewStatusBar();
  ASSERT_NE(pBar, nullptr);
  CChildFrame* pFirst = Open("a.svg");
  CChildFrame* pSecond = Open("b.svg");
  ASSERT_TRUE(pFirst && pSecond);
  auto PaneOf = [&]() -> CColumnLinePane* {
    VBaseStatusPane* pPane = pBar->GetPane(kPaneColumnLine);
    if (pPane) pPane->Release();  // GetPane's own reference; the views keep theirs
    return dynamic_cast<CColumnLinePane*>(pPane);
  };
  // The pane is there before any source tab has been chosen, because a frame makes its source view
  // when the drawing is opened.
  ASSERT_NE(PaneOf(), nullptr);
  for (CChildFrame* pFrame : {pFirst, pSecond}) {
    ASSERT_TRUE(pFrame->SelectViewTab(1));
    auto* pView = dynamic_cast<CSorvaleSourceView*>(pFrame->GetTabView(1));
    ASSERT_NE(pView, nullptr);
    // Reports a caret position through the interface the editor uses. The two frames report
    // different columns, 7 and 12, so a pane still showing the first frame's caret would fail in
    // the second round.
    static_cast<VEditModelOwner*>(pView)->CaretMoved(3, pFrame == pFirst ? 7 : 12);
    EXPECT_EQ(PaneOf()->GetLine(), 3);
    EXPECT_EQ(PaneOf()->GetColumn(), pFrame == pFirst ? 7 : 12);
    EXPECT_EQ(PaneOf()->GetText(), pFrame == pFirst ? "Ln 3, Col 7" : "Ln 3, Col 12");
  }
  pSecond->SendMessage(WM_CLOSE);
  // The first frame's source view is still open, so closing the second one must leave the pane in
  // the bar; it goes only after the next close.
  EXPECT_NE(PaneOf(), nullptr);
  pFirst->SendMessage(WM_CLOSE);
  EXPECT_EQ(PaneOf(), nullptr);
}

}  // namespace

}  // namespace ChildFrameTest_cpp
