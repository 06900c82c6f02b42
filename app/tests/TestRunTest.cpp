// The batch test switches and the file list a run collects from its list file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "TempFolder.h"
#include "app/shell/CSVGTestRun.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/writer/GzipCoding.h"

namespace TestRunTest_cpp {

namespace {

// Follows a batch run from its switches to its verdict. Parse feeds ParseParam one argument at a
// time, with a leading dash cut off and passed on as a flag, and marks the last argument as last.
// The parsed result goes either straight to the flag checks or to CSVGTestRun::Prepare, which
// fills m_files and m_errors. The decoding test fills m_files itself and steps through it with
// TestNextFile, after which the counts and HasFailed give the outcome.
CSVGCommandLineInfo Parse(std::initializer_list<const char*> args) {
  CSVGCommandLineInfo info;
  size_t n = 0;
  for (const char* pszArg : args) {
    const bool bFlag = pszArg[0] == '-';
    // The count goes up before the comparison, so for two arguments the calls get false and then
    // true.
    info.ParseParam(bFlag ? pszArg + 1 : pszArg, bFlag, ++n == args.size());
  }
  return info;
}

TEST(TestRunTest, SwitchesInAnyCaseSetTheirFlagsAndKeepTheFrameworksRules) {
  // The second row gives two plain arguments and the later one, b.txt, becomes the list name. In
  // the third, -exit alone sets its flag without asking for a test run.
  const struct {
    std::initializer_list<const char*> args;
    bool bRun, bSvg, bDib, bExit;
    const char* pszArgument;
  } kCases[] = {
      {{"-SVG", "X.SVG"}, true, true, false, false, "X.SVG"},
      {{"-dib", "-Exit", "a.txt", "b.txt"}, true, false, true, true, "b.txt"},
      {{"-exit"}, false, false, false, true, ""},
      {{"-nologo", "a.svg"}, false, false, false, false, "a.svg"},
  };
  for (const auto& c : kCases) {
    const CSVGCommandLineInfo info = Parse(c.args);
    EXPECT_EQ(info.m_bTestRun, c.bRun) << *c.args.begin();
    EXPECT_EQ(info.m_bSvgMode, c.bSvg) << *c.args.begin();
    EXPECT_EQ(info.m_bDibMode, c.bDib) << *c.args.begin();
    EXPECT_EQ(info.m_bExit, c.bExit) << *c.args.begin();
    EXPECT_EQ(info.m_strArgument, c.pszArgument) << *c.args.begin();
  }
  EXPECT_FALSE(Parse({"-nologo", "a.svg"}).m_bShowSplash);
  EXPECT_EQ(Parse({"-svg", "X.SVG"}).m_strFileName, "X.SVG");
}

TEST(TestRunTest, FileNameIndexFollowsTheLastSlash) {
  EXPECT_EQ(GetFileNameIndex("a.svg"), 0);
  EXPECT_EQ(GetFileNameIndex("in/a.svg"), 3);
  // The last slash is at 4, so the index is 5, the length of the path: the file name is empty.
  EXPECT_EQ(GetFileNameIndex("/x/y/"), 5);
}

TEST(TestRunTest, AListFileCollectsMatchesAndReportsWhatItCannotFind) {
  CTempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  std::filesystem::create_directory(folder.Path() / "in");
  for (const char* pszName : {"a.svg", "B.SVG", "c_QLV.svg", "d.txt", "in/e.svg"}) std::ofstream(folder.Path() / pszName) << "x";
  // The list holds a pattern padded with blanks, an empty line, a pattern that fits nothing and an
  // absolute path whose upper-case E has to find e.svg.
  std::ofstream(folder.Path() / "list.txt") << "  *.svg  \n\n in/*.zz\n" << (folder.Path() / "in" / "E.*").string() << "\n";
  // The relative patterns are looked up from the working directory. That belongs to the whole
  // process, so it is put back right after Prepare, before the results are checked.
  char szOld[4096];
  ASSERT_TRUE(getcwd(szOld, sizeof szOld));
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  CSVGTestRun run;
  run.Prepare(Parse({"-svg", "-exit", "list.txt"}));
  ASSERT_EQ(chdir(szOld), 0);
  const std::string strRoot = folder.Path().string();
  // The paths come back absolute, with B before a as in byte order (66 before 97). c_QLV.svg fits
  // *.svg too, yet it is expected to be left out.
  EXPECT_EQ(run.m_files, (std::vector<std::string>{strRoot + "/B.SVG", strRoot + "/a.svg", strRoot + "/in/e.svg"}));
  EXPECT_EQ(run.m_errors, std::vector<std::string>{"Input file: 'in/*.zz' does not exist or could not be opened."});
  EXPECT_TRUE(run.m_bSvgMode);
  EXPECT_TRUE(run.m_bExit);

  // One .svg file (any case) is the list; a list that cannot be read gives the system's text.
  CSVGTestRun single;
  single.Prepare(Parse({"-svg", "X.SVG"}));
  EXPECT_EQ(single.m_files, std::vector<std::string>{"X.SVG"});
  CSVGTestRun missing;
  missing.Prepare(Parse({"-dib", (folder.Path() / "none.txt").string().c_str()}));
  EXPECT_TRUE(missing.m_files.empty());
  EXPECT_EQ(missing.m_errors, std::vector<std::string>{"No such file or directory"});
}

// Each file is decoded: one that does not parse fails with the decoder's place and message,
// one that cannot be read with the reason; the run counts them and does not pass.
TEST(TestRunTest, EachFileIsDecodedAndAFailureSaysWhichAndWhy) {
  ASSERT_EQ(0, KStartObjectModel());
  CTempFolder folder;
  const std::string strGood = (folder.Path() / "good.svg").string(), strBroken = (folder.Path() / "broken.svg").string(),
                    strMissing = (folder.Path() / "missing.svg").string();
  std::ofstream(strGood) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"5\"/></svg>\n";
  std::ofstream(strBroken) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\">\n<rect width=\"5\"</svg>\n";
  EXPECT_EQ(CSVGTestRun::TestFile(strGood), "");
  // Compressed under a plain name, as File > Open reads it.
  const std::string strPacked = (folder.Path() / "packed.svg").string();
  std::vector<BYTE> packed;
  const std::string strText = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";
  ASSERT_EQ(KGzipCompressBuffer(strText.data(), strText.size(), packed), 0);
  std::ofstream(strPacked, std::ios::binary).write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  EXPECT_EQ(CSVGTestRun::TestFile(strPacked), "");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the column open.
  EXPECT_EQ(CSVGTestRun::TestFile(strBroken).rfind("line 2, column ", 0), 0u) << CSVGTestRun::TestFile(strBroken);
  EXPECT_EQ(CSVGTestRun::TestFile(strMissing), "The file cannot be read: " + strMissing + " (No such file or directory)");

  CSVGTestRun run;
  run.m_files = {strGood, strBroken, strMissing};
  // A run with files still waiting counts as failed, so one that stops early cannot read as
  // passed.
  EXPECT_TRUE(run.HasFailed()) << "nothing tested yet";
  EXPECT_EQ(run.TestNextFile(), std::vector<std::string>{"passed: " + strGood});
  const std::vector<std::string> broken = run.TestNextFile();
  ASSERT_EQ(broken.size(), 2u);
  EXPECT_EQ(broken[0], "FAILED: " + strBroken);
  EXPECT_EQ(broken[1], "    " + CSVGTestRun::TestFile(strBroken));
  EXPECT_EQ(run.TestNextFile().front(), "FAILED: " + strMissing);
  EXPECT_TRUE(run.IsDone());
  // A call past the last file returns no lines and leaves the counts at three tested and two
  // failed.
  EXPECT_TRUE(run.TestNextFile().empty());
  EXPECT_EQ(run.GetTestedCount(), 3u);
  EXPECT_EQ(run.GetFailedCount(), 2);
  EXPECT_TRUE(run.HasFailed());

  // Every file decoded: the run passes, unless the list named something it could not find.
  CSVGTestRun passing;
  passing.m_files = {strGood};
  passing.TestNextFile();
  EXPECT_FALSE(passing.HasFailed());
  // HasFailed takes m_errors into account when it is asked, so an entry added after the last file
  // still turns the verdict.
  passing.m_errors.push_back("Input file: 'x/*.svg' does not exist or could not be opened.");
  EXPECT_TRUE(passing.HasFailed());
}

}  // namespace

}  // namespace TestRunTest_cpp
