// Every reader of a file the user names takes only a regular file: a FIFO with no writer in the
// place of a picture, a library, a list or a setting is refused at once, never waited on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "FifoWatch.h"
#include "TempFolder.h"
#include "app/paint/GradientFiles.h"
#include "app/res/AppStrings.h"
#include "app/shell/CSVGTestRun.h"
#include "app/tools/ImageImport.h"
#include "platform/settings/CSettingsStore.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/writer/CCompression.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/GzipCoding.h"

namespace FifoReadersTest_cpp {

// Runs each reader on a FIFO of its own that nobody writes to. The reader has to come back without
// the watcher's help and also report a refusal in its own way, by an error code, a message or a
// false result.
TEST(FifoReadersTest, EachReaderRefusesAFifoWithoutWaitingForAWriter) {
  ASSERT_EQ(0, KStartObjectModel());
  ASSERT_TRUE(KRegisterAppStrings());
  CTempFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const struct {
    const char* pszReader;
    const char* pszName;
    // True when the reader refused the file.
    std::function<bool(const std::string&)> refuses;
  } cases[] = {
      {"picture", "p.png",
       [](const std::string& strPath) {
         TComPtr<VIVectorObject> loaded;
         // An error code alone is not enough: the output pointer must also have stayed empty.
         return LoadRasterImage(strPath.c_str(), loaded) != 0 && !loaded;
       }},
      {"gradient library", "p.kgd",
       [](const std::string& strPath) {
         TComPtr<VIVectorObject> root;
         return LoadGradientFileRoot(strPath.c_str(), root) != 0 && !root;
       }},
      {"gzip mark", "p.svgz",
       [](const std::string& strPath) {
         int nIsGzip = -1;
         return CCompression::IsGzipFile(strPath.c_str(), nIsGzip) != 0;
       }},
      {"whole file", "p.svg",
       [](const std::string& strPath) {
         std::vector<BYTE> bytes;
         return KReadWholeFile(strPath.c_str(), bytes, 1 << 20) != 0;
       }},
      {"library append", "p.svg",
       [](const std::string& strPath) {
         TComPtr<VIVectorObject> rect;
         CreateVectorObject(rect, kTypeRect);
         CSVGVectorEncoder encoder(nullptr);
         // A rectangle that could not be created makes this false, so a failed preparation is not
         // taken for a refusal.
         return rect && encoder.AppendToFile(strPath.c_str(), rect.Get()) != 0;
       }},
      {"test run list", "list.txt",
       [](const std::string& strPath) {
         // The switch goes in first and the list's path after it as the last parameter, the order
         // of a command line. Preparing the run must then leave no files and exactly this one
         // error.
         CSVGCommandLineInfo info;
         info.ParseParam("svg", true, false);
         info.ParseParam(strPath.c_str(), false, true);
         CSVGTestRun run;
         run.Prepare(info);
         return run.m_files.empty() && run.m_errors == std::vector<std::string>{"not a regular file"};
       }},
      {"test run drawing", "p.svg",
       [](const std::string& strPath) {
         return CSVGTestRun::TestFile(strPath).find("not a regular file") != std::string::npos;
       }},
      {"settings", "sorvale.ini",
       [](const std::string& strPath) {
         CSettingsStore store;
         return !store.Open(strPath);
       }},
  };
  for (const auto& c : cases) {
    const std::filesystem::path fifo = folder.Path() / c.pszName;
    // Several cases use the name p.svg, and mkfifo fails on a path that already exists. Removing a
    // path that is not there does no harm.
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    bool bRefused = false;
    // The two checks are separate because a reader released by the watcher may still report a
    // refusal afterwards; only the first check catches that it waited.
    EXPECT_TRUE(ReturnsWithoutAWriter(fifo, [&] { bRefused = c.refuses(fifo.string()); })) << c.pszReader << " waited in the open";
    EXPECT_TRUE(bRefused) << c.pszReader;
  }
}

}  // namespace FifoReadersTest_cpp
