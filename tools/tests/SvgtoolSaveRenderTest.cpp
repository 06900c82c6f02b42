// Files whose first save must draw what the file draws: each is rendered, saved, its save
// rendered again, and the two pictures match within one step per channel. Where the file has a
// plainly written twin (the same drawing without the construct under test), the file also
// draws what the twin draws.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SvgtoolTestSupport.h"

namespace {

namespace fs = std::filesystem;

using svgtool_test::ReadPng;
using svgtool_test::SImage;

int Svgtool(const std::string& arguments) { return svgtool_test::RunSvgtool(arguments + " >/dev/null 2>&1"); }

// What svgtool check prints about a file: its problems, one a line; empty when it has none.
std::string Problems(const fs::path& file) {
  std::string strOut;
  if (std::FILE* p = popen((std::string("\"") + SVGTOOL_PATH + "\" check \"" + file.string() + "\"").c_str(), "r")) {
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) strOut.append(buf, n);
    if (pclose(p) != 0) strOut += "(check failed)";
  }
  return strOut;
}

fs::path Write(const std::string& strName, const std::string& strText) {
  const fs::path path = fs::path(TOOLS_OUT_DIR) / strName;
  std::ofstream(path, std::ios::binary) << strText;
  return path;
}

// Renders a file (at a time, when one is given) into a picture; false when svgtool fails.
bool Render(const fs::path& file, const std::string& strTime, SImage& out) {
  const fs::path png = fs::path(file).replace_extension(".png");
  std::string strArguments = "render \"" + file.string() + "\" \"" + png.string() + "\"";
  if (!strTime.empty()) strArguments += " --time " + strTime;
  return Svgtool(strArguments) == 0 && ReadPng(png, out);
}

// Channels that differ by more than one step.
int Differing(const SImage& a, const SImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) n += std::abs(a.rgba[i] - b.rgba[i]) > 1;
  return n;
}

// Pixels that are not fully transparent.
int Drawn(const SImage& a) {
  int n = 0;
  for (size_t i = 3; i < a.rgba.size(); i += 4) n += a.rgba[i] != 0;
  return n;
}

const char kHead[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                     "width=\"100\" height=\"100\">";

TEST(SvgtoolSaveRender, FirstSaveDrawsWhatTheFileDraws) {
  const std::string head = kHead;
  const std::string tail = "</svg>";
  const std::string path = "<path fill=\"none\" stroke=\"black\" stroke-width=\"2\" d=\"";
  const std::string rect = "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"blue\"/>";
  const std::string use = "<defs><rect id=\"r\" width=\"30\" height=\"40\" fill=\"blue\"/></defs>";
  const std::string animated = "<rect width=\"10\" height=\"10\" fill=\"green\"><animate attributeName=\"x\" "
                               "from=\"0\" to=\"80\" fill=\"freeze\" ";
  struct SText {
    std::string name, text, twin, time;
  };
  const std::vector<SText> cases = {
      // A curve right after a close starts at the closed triangle's start.
      {"curve-after-close", head + path + "M10 10 L50 10 L50 50 z C 30 0 60 0 90 90\"/>" + tail,
       head + path + "M10 10 L50 10 L50 50 z M10 10 C 30 0 60 0 90 90\"/>" + tail, ""},
      {"line-after-close", head + path + "M10 10 h40 v40 z l 30 60\"/>" + tail,
       head + path + "M10 10 h40 v40 z M10 10 l 30 60\"/>" + tail, ""},
      // SVG elements under a prefix, in a prefixed document and in a plain one.
      {"prefixed-document",
       "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><svg:g><svg:rect x=\"10\" "
       "y=\"20\" width=\"30\" height=\"40\" fill=\"blue\"/></svg:g></svg:svg>",
       head + "<g>" + rect + "</g>" + tail, ""},
      {"prefixed-element",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:x=\"http://www.w3.org/2000/svg\" width=\"100\" "
       "height=\"100\"><x:rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"blue\"/></svg>",
       head + rect + tail, ""},
      // XLink under another prefix.
      {"other-xlink-prefix",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:l=\"http://www.w3.org/1999/xlink\" width=\"100\" "
       "height=\"100\">" + use + "<use l:href=\"#r\" x=\"10\" y=\"20\"/></svg>",
       head + use + "<use xlink:href=\"#r\" x=\"10\" y=\"20\"/>" + tail, ""},
      // Clock values the old writer put in exponent form.
      {"clock-values", head + animated + "begin=\"0.00001s\" dur=\"2.00001s\"/></rect>" + tail,
       head + animated + "begin=\"0s\" dur=\"2s\"/></rect>" + tail, "1"},
  };
  for (const SText& c : cases) {
    const fs::path file = Write(c.name + ".svg", c.text);
    const fs::path saved = fs::path(TOOLS_OUT_DIR) / (c.name + "-saved.svg");
    SImage original, again;
    ASSERT_TRUE(Render(file, c.time, original)) << c.name;
    EXPECT_GT(Drawn(original), 0) << c.name << ": draws nothing";
    ASSERT_EQ(0, Svgtool("save \"" + file.string() + "\" \"" + saved.string() + "\"")) << c.name;
    EXPECT_EQ(Problems(file), "") << c.name;
    EXPECT_EQ(Problems(saved), "") << c.name;
    ASSERT_TRUE(Render(saved, c.time, again)) << c.name;
    EXPECT_EQ(0, Differing(original, again)) << c.name << ": the first save draws otherwise, " << saved;
    SImage twin;
    ASSERT_TRUE(Render(Write(c.name + "-twin.svg", c.twin), c.time, twin)) << c.name;
    EXPECT_EQ(0, Differing(original, twin)) << c.name << ": draws otherwise than its plain twin";
  }
}

// A save onto a FIFO or a device fails with its message and leaves the node as it was (a
// device of our own, made where the process may: never the system's own).
TEST(SvgtoolSaveRender, SaveRefusesFifosAndDevices) {
  const fs::path file = Write("small.svg", std::string(kHead) + "</svg>");
  const fs::path fifo = fs::path(TOOLS_OUT_DIR) / "save-target.fifo";
  const fs::path device = fs::path(TOOLS_OUT_DIR) / "save-target.device";
  fs::remove(fifo);
  fs::remove(device);
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  std::vector<fs::path> targets = {fifo};
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) targets.push_back(device);  // as root
  for (const fs::path& target : targets) {
    EXPECT_EQ(1, Svgtool("save \"" + file.string() + "\" \"" + target.string() + "\" 2>/dev/null")) << target;
    struct stat st {};
    ASSERT_EQ(0, lstat(target.c_str(), &st)) << target;
    EXPECT_FALSE(S_ISREG(st.st_mode)) << target << " was replaced by a regular file";
    fs::remove(target);
  }
}

// A FIFO with no writer, or a device, given as the drawing is refused at once with exit status 1
// (a check blocked in the open would be ended by the bounded wait, status 124).
TEST(SvgtoolSaveRender, CheckRefusesFifosAndDevicesWithoutWaiting) {
  const fs::path fifo = fs::path(TOOLS_OUT_DIR) / "check-source.fifo";
  fs::remove(fifo);
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  for (const std::string& strSource : {fifo.string(), std::string("/dev/zero")}) {
    const int nStatus = std::system(("timeout 10 \"" + std::string(SVGTOOL_PATH) + "\" check \"" + strSource + "\" >/dev/null").c_str());
    EXPECT_EQ(1, WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1) << strSource;
  }
  fs::remove(fifo);
}

// Hostile pictures named by a drawing: a GIF and a BMP that declare a screen past the decode
// budget, a layered picture whose mask lies past the last coordinate, and a 2 GB file that no
// reader takes. Each is refused and reported; the drawing renders.
TEST(SvgtoolSaveRender, HostileReferencedFilesAreRefusedAndReported) {
  const std::string gif("GIF89a\xFF\xFF\x00\x10\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                        "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x4C\x01\x00\x3B", 35);
  Write("bomb.gif", gif);
  std::string bmp("BM\x00\x00\x00\x00\x00\x00\x00\x00\x36\x04\x00\x00\x28\x00\x00\x00"
                  "\xFF\xFF\x00\x00\x00\x10\x00\x00\x01\x00\x08\x00\x01\x00\x00\x00", 34);
  bmp.resize(54 + 1024, '\0');
  bmp += std::string("\x00\x01", 2);
  Write("bomb.bmp", bmp);
  const fs::path psd = fs::path(SORVALE_SOURCE_DIR) / "fuzz/corpus/raster_decode/psd-mask-offset-overflow.psd";
  fs::copy_file(psd, fs::path(TOOLS_OUT_DIR) / "overflow.psd", fs::copy_options::overwrite_existing);
  const fs::path large = Write("large.bin", "");
  fs::resize_file(large, std::uintmax_t{2} << 30);
  const fs::path doc = Write("hostile.svg", std::string(kHead) +
                                                "<rect width=\"10\" height=\"10\" fill=\"red\"/>"
                                                "<image xlink:href=\"bomb.gif\" width=\"50\" height=\"50\"/>"
                                                "<image xlink:href=\"bomb.bmp\" width=\"50\" height=\"50\"/>"
                                                "<image xlink:href=\"overflow.psd\" width=\"50\" height=\"50\"/>"
                                                "<image xlink:href=\"large.bin\" width=\"50\" height=\"50\"/></svg>");
  const std::string strProblems = Problems(doc);
  for (const char* pszName : {"bomb.gif", "bomb.bmp", "overflow.psd", "large.bin"})
    EXPECT_NE(strProblems.find(pszName), std::string::npos) << pszName << " not reported:\n" << strProblems;
  SImage picture;
  ASSERT_TRUE(Render(doc, "", picture));
  EXPECT_EQ(100, Drawn(picture));  // the red square, nothing of the pictures
  fs::remove(large);
}

// Every message that names a file shows its control bytes escaped, whatever went wrong with it:
// data that is not gzip behind the gzip mark, gzip data that inflates past the limit, a save that
// cannot be written, a drawing of no size.
TEST(SvgtoolSaveRender, MessagesEscapeControlBytesInNames) {
  const std::string strTag = "\x1b[31m\x07";
  const fs::path bad = Write("bad" + strTag + ".svgz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03garbage", 18));
  const fs::path huge = fs::path(TOOLS_OUT_DIR) / ("huge" + strTag + ".svgz");
  if (gzFile pOut = gzopen(huge.c_str(), "wb1")) {
    const std::vector<char> zeros(1 << 20, '\0');
    for (int i = 0; i <= 256; ++i) gzwrite(pOut, zeros.data(), static_cast<unsigned>(zeros.size()));
    gzclose(pOut);
  }
  const fs::path empty = Write("empty" + strTag + ".svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>");
  const fs::path missing = fs::path(TOOLS_OUT_DIR) / ("missing" + strTag) / "out.svg";
  const struct {
    std::string strArguments;
    const char* pszSaid;
  } cases[] = {
      {"check \"" + bad.string() + "\"", "is not valid gzip data"},
      {"check \"" + huge.string() + "\"", "is too large"},
      {"save \"" + empty.string() + "\" \"" + missing.string() + "\"", "cannot save"},
      {"render \"" + empty.string() + "\" \"" + missing.string() + "\"", "has an empty size"},
  };
  const fs::path log = fs::path(TOOLS_OUT_DIR) / "escape.log";
  for (const auto& c : cases) {
    svgtool_test::RunSvgtool(c.strArguments + " >\"" + log.string() + "\" 2>&1");
    std::ifstream in(log, std::ios::binary);
    const std::string strOut((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(strOut.find(c.pszSaid), std::string::npos) << c.strArguments << ":\n" << strOut;
    EXPECT_NE(strOut.find("\\x1B[31m\\x07"), std::string::npos) << c.strArguments << ":\n" << strOut;
    EXPECT_EQ(strOut.find('\x1b'), std::string::npos) << c.strArguments << ": a raw control byte";
    EXPECT_EQ(strOut.find('\x07'), std::string::npos) << c.strArguments << ": a raw control byte";
  }
  for (const fs::path& made : {bad, huge, empty, log}) fs::remove(made);
}

}  // namespace
