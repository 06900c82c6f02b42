// The gradient and pattern picker pages, run modally over libraries made for each test: what the
// grid shows and gives back, how the page's settings style its cells, and how its library
// buttons change the library and its files.

#include <functional>
#include <string>

#include "LibraryFixture.h"
#include "app/paint/PickerPages.h"
#include "platform/ui/core/DialogControls.h"
#include "platform/ui/core/Resources.h"

namespace PickerPageTest_cpp {

namespace fs = std::filesystem;

namespace {

// The page tests write small library files, load a style over them and call EditStyle, which opens
// the picker page modally. A function queued beforehand plays the user, so checks on the page sit
// inside that function, while checks on the style and the files follow EditStyle. Answers to
// message boxes, file dialogs and nested dialogs must be queued before the page asks for them.
// Library changes reach the files at once, whereas the chosen cell and settings reach the style on
// OK. Pattern makes a 10 by 10 tile of one colour, so that a single pixel identifies its cell.
std::string Pattern(const std::string& strId, const std::string& strFill) {
  return "<pattern id=\"" + strId + "\" width=\"10\" height=\"10\" patternUnits=\"userSpaceOnUse\"><rect width=\"10\" height=\"10\" fill=\"" +
         strFill + "\"/></pattern>\n";
}

class PickerPageTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    // A failed assertion here skips the test body, so no page opens with pictures missing.
    ASSERT_EQ(KRegisterPickerPages(), 10);  // every button picture is there
  }
  // A style over the library at index 0.
  void LoadStyle(CFCStyleGradient& style) {
    // The index goes in through the profile because LoadSettings reads it from there; both calls
    // must name the same section.
    m_profile.WriteProfileInt("Fill", "GradientIndex", 0);
    style.LoadSettings("Fill");
  }
  // The page runs modally through the style; fn acts on it, then OK (or Cancel) ends it.
  void ExpectPage(std::function<void(CFCStyleGradientSelect&)> fn, UINT nEnd = IDOK) {
    // The lambda copies fn and nEnd because it runs later, inside EditStyle, when ExpectPage has
    // already returned. References that fn itself holds to a test's locals stay valid as long as
    // that test calls EditStyle before it ends.
    m_ui.ExpectDialog(CFCStyleGradientSelect::IDD, [fn, nEnd](CDialog& dialog) {
      // The cast is unchecked and relies on the dialog id belonging to this page class.
      fn(static_cast<CFCStyleGradientSelect&>(dialog));
      dialog.SendMessage(WM_COMMAND, nEnd);
    });
  }
  // The message goes straight to the page rather than through the button, so it arrives even while
  // the button is disabled.
  static void Click(CWnd& page, UINT nID) { page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED)); }
  static std::string Tip(CWnd& page, int nCell) {
    // The page answers with an array that the caller must release with delete[], hence the copy
    // first. A cell that does not exist gives null, shown as "(none)"; delete[] on null does
    // nothing.
    char* pszText = reinterpret_cast<char*>(page.SendMessage(kDropListItemText, static_cast<WPARAM>(nCell)));
    const std::string strText = pszText ? pszText : "(none)";
    delete[] pszText;
    return strText;
  }
};

TEST_F(PickerPageTest, TheGridShowsTheLibraryAndOkGivesTheChosenCellToTheStyle) {
  ThreeGradients();
  CFCStyleGradient style;
  LoadStyle(style);
  ExpectPage([this](CFCStyleGradientSelect& page) {
    EXPECT_EQ(page.List().GetItemCount(), 3);
    EXPECT_EQ(page.List().GetCurSel(), 0);
    // With three gradients, cells 0 to 2 exist and 3 is the first index past the end.
    for (int nCell : {0, 1, 2, 3}) EXPECT_EQ(page.SendMessage(kDropListItemExists, nCell) != 0, nCell < 3) << nCell;
    EXPECT_EQ(Tip(page, 1), "g1");
    EXPECT_EQ(Tip(page, 3), "(none)");
    int size[2] = {30, 20};
    // The wanted size travels as a pointer to two ints in LPARAM. A cell past the end answers 0
    // instead of a picture.
    EXPECT_EQ(page.SendMessage(kDropListItemPicture, 3, reinterpret_cast<LPARAM>(size)), 0);
    // Selecting does not touch the style yet; the OK sent after this function returns hands cell 2
    // over.
    page.List().SetCurSel(2);
  });
  EXPECT_TRUE(style.EditStyle());
  EXPECT_EQ(style.Entry().nIndex, 2);
  EXPECT_EQ(style.GetDescription(), "g2");
  EXPECT_EQ(m_ui.GetDialogsLeft(), 0u);

  // Cancel keeps the style as it was.
  ExpectPage([](CFCStyleGradientSelect& page) { page.List().SetCurSel(1); }, IDCANCEL);
  EXPECT_FALSE(style.EditStyle());
  EXPECT_EQ(style.GetDescription(), "g2");
}

TEST_F(PickerPageTest, CellsAreStyledWithThePagesSettings) {
  ThreeGradients();
  CFCStyleGradient style;
  LoadStyle(style);
  ExpectPage([this](CFCStyleGradientSelect& page) {
    page.AngleEdit().SetValue(90, TRUE);
    // The page's data follows the edit immediately, without waiting for OK.
    EXPECT_EQ(page.Data().nAngle, 90);
    EXPECT_FALSE(page.HorizontalSlider().IsWindowVisible());
    // The two kinds use different controls: radial disables the angle and shows the offset
    // sliders, linear does the reverse.
    Click(page, CFCStyleGradientSelect::IDC_RADIAL);
    EXPECT_FALSE(page.AngleEdit().IsWindowEnabled());
    EXPECT_TRUE(page.HorizontalSlider().IsWindowVisible() && page.HorizontalSlider().IsWindowEnabled());
    // Only the end of a slider's move counts.
    page.HorizontalSlider().OnUserScroll(TB_THUMBTRACK, 25);
    EXPECT_EQ(page.Data().nHorizontalOffset, 50);
    // The 0 that comes with TB_ENDTRACK is not a position: the offset becomes 25, from the
    // tracking step before it.
    page.HorizontalSlider().OnUserScroll(TB_ENDTRACK, 0);
    page.VerticalSlider().OnUserScroll(TB_THUMBTRACK, 75);
    page.VerticalSlider().OnUserScroll(TB_ENDTRACK, 0);
    EXPECT_EQ(page.Data().nHorizontalOffset, 25);
    EXPECT_EQ(page.Data().nVerticalOffset, 75);
    const std::string strCell = ElementFile(page.BuildCell(0).Get());
    EXPECT_NE(strCell.find("<radialGradient id=\"g0\" cx=\"25%\" cy=\"75%\""), std::string::npos) << strCell;
    // The cell's picture: black at the focal point (the middle); the circle's centre lies to the
    // lower left, so the ramp is longer towards it than away from it.
    int size[2] = {40, 40};
    CDib32 cell;
    DrawPackedPicture(reinterpret_cast<HGLOBAL>(page.SendMessage(kDropListItemPicture, 0, reinterpret_cast<LPARAM>(size))), 40, 40, cell);
    EXPECT_LT(GetRValue(cell.GetPixel(20, 20)), 40);
    // In a 40 by 40 picture the centre at 25%, 75% is pixel 10, 30 and the focal point is 20, 20.
    // The two samples lie 8 pixels either side of the focal point on that diagonal: 12, 28 towards
    // the centre, where the ramp is stretched and still dark, and 28, 12 away from it, where red
    // has risen by over 100 more.
    EXPECT_GT(GetRValue(cell.GetPixel(28, 12)), GetRValue(cell.GetPixel(12, 28)) + 100);
    // Back to linear: the angle typed before returns.
    Click(page, CFCStyleGradientSelect::IDC_LINEAR);
    EXPECT_TRUE(page.AngleEdit().IsWindowEnabled());
    // An angle of 90 gives a line from 0%, 0% to 0%, 100%, top to bottom. Cell 1 is built although
    // cell 0 is selected, which shows that the settings style unselected cells too.
    const std::string strLinear = ElementFile(page.BuildCell(1).Get());
    EXPECT_NE(strLinear.find("<linearGradient id=\"g1\" x1=\"0%\" y1=\"0%\" x2=\"0%\" y2=\"100%\""), std::string::npos) << strLinear;
  });
  EXPECT_TRUE(style.EditStyle());
  EXPECT_EQ(style.Entry().nAngle, 90);
  // The offsets are handed over even though the page ended on linear, which does not use them.
  EXPECT_EQ(style.Entry().nHorizontalOffset, 25);
  EXPECT_EQ(style.Entry().nVerticalOffset, 75);
}

TEST_F(PickerPageTest, RepeatsEnableTheRepeatButtonsWhichActAsAPair) {
  ThreeGradients();
  CFCStyleGradient style;
  LoadStyle(style);
  ExpectPage([this](CFCStyleGradientSelect& page) {
    CWnd* pRepeat = page.GetDlgItem(CFCStyleGradientSelect::IDC_REPEAT);
    CWnd* pReflect = page.GetDlgItem(CFCStyleGradientSelect::IDC_REFLECT);
    ASSERT_TRUE(pRepeat && pReflect);
    EXPECT_FALSE(pRepeat->IsWindowEnabled());
    EXPECT_FALSE(pReflect->IsWindowEnabled());
    EXPECT_EQ(page.IsDlgButtonChecked(CFCStyleGradientSelect::IDC_REPEAT), BST_CHECKED);
    Click(page, CFCStyleGradientSelect::IDC_REFLECT);  // kept although repeats is 0
    // The click is accepted while the button is disabled, and 2 is the stored value for reflect.
    EXPECT_EQ(page.Data().nRepeatsStyle, 2);
    EXPECT_EQ(page.IsDlgButtonChecked(CFCStyleGradientSelect::IDC_REPEAT), BST_UNCHECKED);
    EXPECT_EQ(page.IsDlgButtonChecked(CFCStyleGradientSelect::IDC_REFLECT), BST_CHECKED);
    // With 0 repeats the chosen style is held back and the cell is written with pad. Once repeats
    // becomes 2 below, the same stored choice comes out as reflect without another click.
    EXPECT_NE(ElementFile(page.BuildCell(0).Get()).find("spreadMethod=\"pad\""), std::string::npos);
    page.RepeatsEdit().SetValue(2, TRUE);
    EXPECT_TRUE(pRepeat->IsWindowEnabled());
    EXPECT_NE(ElementFile(page.BuildCell(0).Get()).find("spreadMethod=\"reflect\""), std::string::npos);
    Click(page, CFCStyleGradientSelect::IDC_USER_SPACE);
    // On the gradient page 1 means user space, and it reaches the style as nUnits. The pattern
    // page numbers the same pair of buttons the other way round.
    EXPECT_EQ(page.Data().nSpacing, 1);
    EXPECT_EQ(page.IsDlgButtonChecked(CFCStyleGradientSelect::IDC_BOUNDING_BOX), BST_UNCHECKED);
  });
  EXPECT_TRUE(style.EditStyle());
  EXPECT_EQ(style.Entry().nRepeats, 2u);
  EXPECT_EQ(style.Entry().nRepeatsStyle, 2);
  EXPECT_EQ(style.Entry().nUnits, 1);
}

TEST_F(PickerPageTest, AnEmptyLibraryShowsOneEmptyCell) {
  CFCStyleGradient style;
  LoadStyle(style);
  ExpectPage([](CFCStyleGradientSelect& page) {
    // The list keeps one item even with no gradients, so its item count is not the number of
    // gradients. Whether a cell is real has to be asked with kDropListItemExists.
    EXPECT_EQ(page.List().GetItemCount(), 1);
    EXPECT_EQ(page.SendMessage(kDropListItemExists, 0), 0);
    EXPECT_EQ(page.CellPicture(0, 20, 20), nullptr);
  }, IDCANCEL);
  EXPECT_FALSE(style.EditStyle());
}

TEST_F(PickerPageTest, DeleteRemovesTheUsersGradientAndRefusesAShippedOneOnce) {
  Write("data/Gradients/shipped.svg", Library(Linear("s0")));
  Write("user/Gradients/a.svg", Library(Linear("u0") + Linear("u1")));
  const std::string strShipped = Read("data/Gradients/shipped.svg");
  CFCStyleGradient style;
  LoadStyle(style);
  // Cells run across both folders: s0 is 0, u0 is 1 and u1 is 2.
  ASSERT_EQ(GetGradientCache().GetCount(), 3);
  // The refusal names the file and why, as an error.
  m_ui.ExpectMessageBox("could not be deleted from\n" + (m_root.Path() / "data/Gradients/shipped.svg").string() +
                            "\nThe shipped gradients are read-only.",
                        IDOK);
  ExpectPage([&](CFCStyleGradientSelect& page) {
    ASSERT_EQ(Tip(page, 0), "s0");  // the shipped folder is read first
    Click(page, CFCStyleGradientSelect::IDC_DELETE);
    EXPECT_EQ(page.Data().nCount, 3);
    EXPECT_EQ(page.List().GetCurSel(), 0);
    // Checked straight after the click, so the box is known to come from the shipped gradient and
    // not from the second delete below.
    EXPECT_EQ(m_ui.GetMessageBoxesLeft(), 0u);
    EXPECT_EQ(m_ui.GetLastMessageBoxType(), static_cast<UINT>(MB_OK | MB_ICONERROR));
    // The user's gradient in cell 1 goes; the selection moves back to cell 0.
    page.List().SetCurSel(1);
    Click(page, CFCStyleGradientSelect::IDC_DELETE);
    EXPECT_EQ(page.Data().nCount, 2);
    EXPECT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(page.List().GetCurSel(), 0);
    // Later cells move down by one: u1 was cell 2 and is now cell 1, so an index held across a
    // delete is stale.
    EXPECT_EQ(Tip(page, 1), "u1");
  }, IDCANCEL);
  EXPECT_FALSE(style.EditStyle());
  EXPECT_EQ(Read("data/Gradients/shipped.svg"), strShipped);
  // The page was cancelled, yet the deletion is in the file: Cancel drops the choice of cell, not
  // changes made to the library.
  const std::string strUser = Read("user/Gradients/a.svg");
  EXPECT_EQ(Count(strUser, "id=\"u0\""), 0) << strUser;
  EXPECT_EQ(Count(strUser, "id=\"u1\""), 1) << strUser;
}

// A user's library that cannot be written (its name taken by a folder since it was read, which
// holds for root too): the message names the file and why, as an error; the list is read again.
TEST_F(PickerPageTest, ADeleteThatCannotBeWrittenNamesTheFileAndWhy) {
  Write("user/Gradients/a.svg", Library(Linear("u0") + Linear("u1")));
  Write("user/Gradients/b.svg", Library(Linear("b0")));
  CFCStyleGradient style;
  LoadStyle(style);
  ASSERT_EQ(GetGradientCache().GetCount(), 3);
  const std::filesystem::path library = m_root.Path() / "user/Gradients/a.svg";
  m_ui.ExpectMessageBox("could not be deleted from\n" + library.string() + "\nThe name is taken by something that is not a plain file",
                        IDOK);
  ExpectPage([&](CFCStyleGradientSelect& page) {
    ASSERT_EQ(Tip(page, 0), "u0");
    // Done while the page is open, so the cache still lists u0 from a file that has since become a
    // folder.
    std::filesystem::remove(library);
    std::filesystem::create_directory(library);
    Click(page, CFCStyleGradientSelect::IDC_DELETE);
    EXPECT_EQ(m_ui.GetMessageBoxesLeft(), 0u);
    EXPECT_EQ(m_ui.GetLastMessageBoxType(), static_cast<UINT>(MB_OK | MB_ICONERROR));
    // The count drops from 3 to 1, not to 2: on the new read a.svg, now a folder, yields nothing,
    // and b0 alone is left.
    EXPECT_EQ(page.Data().nCount, 1);
    EXPECT_EQ(Tip(page, 0), "b0");
  }, IDCANCEL);
  EXPECT_FALSE(style.EditStyle());
  // The failed write must leave whatever took the name in place.
  EXPECT_TRUE(std::filesystem::is_directory(library));
}

TEST_F(PickerPageTest, DeletingCellZeroLeavesNoSelection) {
  ThreeGradients();
  CFCStyleGradient style;
  LoadStyle(style);
  ExpectPage([](CFCStyleGradientSelect& page) {
    Click(page, CFCStyleGradientSelect::IDC_DELETE);
    // After a delete the selection moves back by one, so from cell 0 it becomes -1, which means no
    // cell is selected.
    EXPECT_EQ(page.List().GetCurSel(), -1);
    EXPECT_EQ(page.Data().nCount, 2);
  }, IDCANCEL);
  EXPECT_FALSE(style.EditStyle());
  EXPECT_EQ(Count(Read("user/Gradients/a.svg"), "<linearGradient"), 2);
}

TEST_F(PickerPageTest, CopyWritesACopyOfTheGradientIntoTheChosenFileAndTheLibrary) {
  ThreeGradients();
  Write("user/Gradients/mine.svg", Library(Linear("other")));
  CFCStyleGradient style;
  LoadStyle(style);
  const fs::path target = m_root.Path() / "user/Gradients/mine.svg";
  // File dialog answers are used in the order queued: this one serves the copy of g1, the one
  // further down serves the copy that fails.
  m_ui.ExpectFileDialogField(target.string(), {"Copy_Of_g1"});
  m_ui.ExpectMessageBox("could not be written", IDOK);
  fs::create_directories(m_root.Path() / "folder.svg");  // no file can be written there
  m_ui.ExpectFileDialogField((m_root.Path() / "folder.svg").string(), {"Lost"});
  ExpectPage([&](CFCStyleGradientSelect& page) {
    page.List().SetCurSel(1);
    Click(page, CFCStyleGradientSelect::IDC_COPY);
    // The name the dialog offers is built from the gradient's own id, with Copy_Of_ in front of
    // g1.
    EXPECT_EQ(m_ui.GetLastFieldShown(), "Copy_Of_g1");
    // Three gradients from a.svg and one from mine.svg make 4; the copy makes 5 and takes the last
    // cell, index 4.
    EXPECT_EQ(page.Data().nCount, 5);
    EXPECT_EQ(page.List().GetCurSel(), 4);
    EXPECT_EQ(Tip(page, 4), "Copy_Of_g1");
    // A copy that cannot be written is reported and not added; the last cell is selected.
    page.List().SetCurSel(0);
    Click(page, CFCStyleGradientSelect::IDC_COPY);
    EXPECT_EQ(page.Data().nCount, 5);
    // The selection moves from 0 to the last cell although nothing was added. That cell is still
    // the first copy, which is why OK gives Copy_Of_g1 to the style.
    EXPECT_EQ(page.List().GetCurSel(), 4);
  });
  EXPECT_TRUE(style.EditStyle());
  EXPECT_EQ(style.GetDescription(), "Copy_Of_g1");
  EXPECT_EQ(m_ui.GetMessageBoxesLeft(), 0u);
  const std::string strTarget = Read("user/Gradients/mine.svg");
  EXPECT_EQ(Count(strTarget, "id=\"other\""), 1) << strTarget;
  EXPECT_EQ(Count(strTarget, "id=\"Copy_Of_g1\""), 1) << strTarget;
  EXPECT_EQ(Count(strTarget, "rgb(255,0,0)"), 1) << strTarget;  // g1's red stop
  EXPECT_EQ(Count(Read("user/Gradients/a.svg"), "id=\"g1\""), 1);  // the source stays
}

TEST_F(PickerPageTest, CreateAndEditStoreTheGradientAndSelectTheLastCell) {
  ThreeGradients();
  CFCStyleGradient style;
  LoadStyle(style);
  const fs::path target = m_root.Path() / "user/Gradients/a.svg";
  m_ui.ExpectFileDialogField(target.string(), {"Fresh"});
  ExpectPage([&](CFCStyleGradientSelect& page) {
    page.List().SetCurSel(0);
    Click(page, CFCStyleGradientSelect::IDC_CREATE);
    EXPECT_EQ(page.Data().nCount, 4);
    EXPECT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(page.List().GetCurSel(), 3);
    EXPECT_EQ(Tip(page, 3), "Fresh");
    // The user's own gradient is edited in place and stored again at the end.
    page.List().SetCurSel(1);
    Click(page, CFCStyleGradientSelect::IDC_EDIT);
    // Editing moves the gradient and leaves the count alone: g0, g1, g2, Fresh becomes g0, g2,
    // Fresh, g1. That is why the selection is cell 3 afterwards and not cell 1.
    EXPECT_EQ(page.Data().nCount, 4);
    EXPECT_EQ(page.List().GetCurSel(), 3);
    EXPECT_EQ(Tip(page, 3), "g1");
  }, IDCANCEL);
  // Queued after the page because dialogs are expected in the order they open: the page first,
  // then the gradient editor for Create and again for Edit while the page is still up. OK ends
  // each editor with nothing changed.
  m_ui.ExpectDialog(VGradientSelect::IDD, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
  m_ui.ExpectDialog(VGradientSelect::IDD, [](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
  EXPECT_FALSE(style.EditStyle());
  EXPECT_EQ(m_ui.GetDialogsLeft(), 0u);
  const std::string strText = Read("user/Gradients/a.svg");
  EXPECT_EQ(Count(strText, "id=\"Fresh\""), 1) << strText;
  // One g1 shows that storing the edited gradient replaced the old element instead of adding a
  // second.
  EXPECT_EQ(Count(strText, "id=\"g1\""), 1) << strText;
}

TEST_F(PickerPageTest, TipsOfThePagesControlsUseTheTextAfterTheLastNewline) {
  std::string strLong;
  for (int i = 0; i < 40; ++i) strLong += "\xC3\xA9";  // 80 bytes of two-byte characters
  // The doubled backslash leaves a backslash and an n in the resource text, which the string table
  // turns into a newline.
  ASSERT_TRUE(KLoadResourceText("STRINGTABLE\n9801 \"Plain\"\n9802 \"\\nWhole\"\n9803 \"Prompt\\nMore\\nTip\"\n9804 \"" + strLong +
                                "\"\nEND\n"));
  const struct {
    UINT nID;
    std::string strExpected;
  } cases[] = {{9801, "Plain"}, {9802, "\nWhole"}, {9803, "Tip"}, {9804, strLong.substr(0, 78)}, {1069, "User Space On Use"}};
  for (const auto& c : cases) EXPECT_EQ(KPickerTipText(c.nID), c.strExpected) << c.nID;
}

TEST_F(PickerPageTest, ThePatternPageShowsThePatternsAndKeepsTheChosenCell) {
  Write("user/Patterns/p.svg", Library(Pattern("red", "#ff0000") + Pattern("green", "#00ff00")));
  CFCStylePattern style;
  // For patterns 1 means bounding box, so the page opens with that button checked; the click on
  // user space below turns it into 0.
  m_profile.WriteProfileInt("Pattern", "Spacing", 1);
  style.LoadSettings("Pattern");
  // Queued directly because ExpectPage is tied to the gradient page's id and class.
  m_ui.ExpectDialog(CFCStylePatternSelect::IDD, [](CDialog& dialog) {
    auto& page = static_cast<CFCStylePatternSelect&>(dialog);
    EXPECT_EQ(page.List().GetItemCount(), 2);
    EXPECT_EQ(page.IsDlgButtonChecked(VPickerPage::IDC_BOUNDING_BOX), BST_CHECKED);
    EXPECT_EQ(Tip(page, 1), "green");
    // The cell's picture is the pattern's: green.
    CDib32 cell;
    DrawPackedPicture(page.CellPicture(1, 20, 20), 20, 20, cell);
    // Pixel 10, 10 is the middle of the 20 by 20 picture, away from its edges.
    EXPECT_EQ(cell.GetPixel(10, 10), RGB(0, 255, 0));
    Click(page, VPickerPage::IDC_USER_SPACE);
    EXPECT_EQ(page.IsDlgButtonChecked(VPickerPage::IDC_BOUNDING_BOX), BST_UNCHECKED);
    page.List().SetCurSel(1);
    dialog.SendMessage(WM_COMMAND, IDOK);
  });
  EXPECT_TRUE(style.EditStyle());
  EXPECT_EQ(style.GetDescription(), "green");
  EXPECT_EQ(style.Data().nSpacing, 0);
}

}  // namespace

}  // namespace PickerPageTest_cpp
