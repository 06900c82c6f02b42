// Drawings that are small to write and costly to handle (scripts/make-hostile-drawings.py),
// each run through svgtool check, save and render as a child process: every run ends with a
// result or a message, and its peak memory (the kernel's count for the child) stays under a
// bound. Time is left to the benchmarks.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SRun {
  int nStatus = -1;  // exit status; -1 when killed by a signal
  long nPeakKb = 0;
  std::string strOutput;  // stdout and stderr
};

SRun RunSvgtool(const std::vector<std::string>& args) {
  const fs::path log = fs::path(HOSTILE_OUT_DIR) / "svgtool.log";
  SRun run;
  const pid_t pid = fork();
  if (pid == 0) {
    std::FILE* pLog = std::fopen(log.c_str(), "w");
    if (pLog) {
      dup2(fileno(pLog), 1);
      dup2(fileno(pLog), 2);
    }
    std::vector<char*> argv{const_cast<char*>(SVGTOOL_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(SVGTOOL_PATH, argv.data());
    _exit(127);
  }
  int nWait = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &nWait, 0, &usage) == pid) {
    run.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : -1;
    run.nPeakKb = usage.ru_maxrss;
  }
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  run.strOutput = text.str();
  return run;
}

struct SDrawing {
  const char* pszFile;
  // Render and save: 0, or 3 when a render limit was reached (told on stdout).
  bool bLimitReached;
  // Refused whole (check 1 with this message), or null.
  const char* pszRefusal;
};

class SvgtoolHostile : public ::testing::TestWithParam<SDrawing> {};

constexpr long kPeakKb = 1024 * 1024;

TEST_P(SvgtoolHostile, EachRunEndsWithinTheMemoryBound) {
  const SDrawing& d = GetParam();
  const std::string strIn = (fs::path(HOSTILE_DRAWINGS_DIR) / d.pszFile).string();
  ASSERT_TRUE(fs::exists(strIn)) << strIn;
  const std::string strSaved = (fs::path(HOSTILE_OUT_DIR) / "saved.svg").string();
  const std::string strPicture = (fs::path(HOSTILE_OUT_DIR) / "picture.png").string();
  // The save comes last: what it wrote is checked again below.
  const std::vector<std::vector<std::string>> runs{
      {"check", strIn}, {"render", strIn, strPicture}, {"save", strIn, strSaved}};
  for (const auto& args : runs) {
    fs::remove(strSaved);
    fs::remove(strPicture);
    const SRun run = RunSvgtool(args);
    SCOPED_TRACE(args[0] + " " + d.pszFile + ":\n" + run.strOutput.substr(0, 2000));
    EXPECT_LT(run.nPeakKb, kPeakKb);
    // In the sanitizer build a report ends the run with 1, which a refusal shares.
    EXPECT_EQ(std::string::npos, run.strOutput.find("Sanitizer"));
    EXPECT_EQ(std::string::npos, run.strOutput.find("runtime error"));
    if (d.pszRefusal) {
      EXPECT_EQ(1, run.nStatus);
      EXPECT_NE(std::string::npos, run.strOutput.find(d.pszRefusal));
      continue;
    }
    if (args[0] == "check") {
      EXPECT_EQ(0, run.nStatus);
    } else if (args[0] == "render") {
      EXPECT_EQ(d.bLimitReached ? 3 : 0, run.nStatus);
      EXPECT_TRUE(fs::exists(strPicture));
    } else {
      EXPECT_TRUE(run.nStatus == 0 || run.nStatus == 3) << run.nStatus;
      EXPECT_TRUE(fs::exists(strSaved));
    }
  }
  // What is saved decodes again.
  if (!d.pszRefusal) {
    const SRun again = RunSvgtool({"check", strSaved});
    EXPECT_EQ(0, again.nStatus) << again.strOutput.substr(0, 2000);
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, SvgtoolHostile,
                         ::testing::Values(SDrawing{"merge-nodes.svg", false, nullptr},
                                           SDrawing{"primitives.svg", false, nullptr},
                                           SDrawing{"tspans.svg", false, nullptr},
                                           SDrawing{"unknown-attributes.svg", false, nullptr},
                                           SDrawing{"namespaces.svg", false, nullptr},
                                           SDrawing{"animation-values.svg", false, nullptr},
                                           SDrawing{"text-chunks.svg", false, nullptr},
                                           SDrawing{"doubling-patterns.svg", true, nullptr},
                                           SDrawing{"doubling-images.svg", true, nullptr},
                                           SDrawing{"offset-chain.svg", false, nullptr},
                                           SDrawing{"turbulence-stitch.svg", false, nullptr},
                                           SDrawing{"composite-nan.svg", false, nullptr},
                                           SDrawing{"tspan-dy.svg", false, nullptr},
                                           SDrawing{"bomb.svgz", false, "too large"}),
                         [](const ::testing::TestParamInfo<SDrawing>& info) {
                           std::string s = info.param.pszFile;
                           for (char& c : s)
                             if (c == '-' || c == '.') c = '_';
                           return s;
                         });

}  // namespace
