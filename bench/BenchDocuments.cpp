/*
 * Generates SVG test documents on demand and keeps them as files in a temporary folder that lives
 * as long as the object. Path picks a generator from the document's name, writes the text once and
 * remembers the path; the folder itself is made on first use. The generators use only counters, so
 * a name gives the same text on every run.
 */
#include "BenchDocuments.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr char kSvgOpen[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\" viewBox=\"0 0 1000 1000\">\n";

// A few lines of drawing: shapes with presentation attributes and styles, a short path.
void AppendShapes(std::string& out, int n) {
  // The inserted numbers have at most three digits and the colour six, so the three elements fit;
  // a longer line would be cut off by snprintf and break the markup.
  char line[256];
  // The unsigned product may wrap without harm, and the mask leaves the 24 bits that six hex
  // digits hold: n = 1 gives #2880e3.
  std::snprintf(line, sizeof line,
                "<rect x=\"%d\" y=\"%d\" width=\"10\" height=\"12\" fill=\"#%06x\" stroke=\"black\"/>\n"
                "<circle cx=\"%d\" cy=\"%d\" r=\"4.5\" style=\"fill:red;stroke:blue;stroke-width:2\"/>\n"
                "<path d=\"M%d %d L%d %d C1 2 3 4 5 6 z\"/>\n",
                n % 1000, n / 1000 % 1000, static_cast<unsigned>(n) * 2654435u & 0xffffffu, n % 997, n % 991, n % 500, n % 400,
                n % 300, n % 200);
  out += line;
}

// A million rects side by side, each on its own line: an element and a white-space text apiece.
std::string MillionRects() {
  std::string out = kSvgOpen;
  char line[96];
  for (int n = 0; n < 1000000; ++n) {
    // Fills a 1000 by 1000 grid row by row: n = 1234 lands at x 234, y 1.
    std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"1\" height=\"1\"/>\n", n % 1000, n / 1000);
    out += line;
  }
  out += "</svg>\n";
  return out;
}

std::string FlatDocument(size_t nBytes) {
  std::string out = kSvgOpen;
  // The size is tested before each block, so the text ends slightly above nBytes.
  for (int n = 0; out.size() < nBytes; ++n) AppendShapes(out, n);
  out += "</svg>\n";
  return out;
}

// Groups nested 500 deep (each with a transform), shapes at the bottom, over and over.
std::string DeepDocument(size_t nBytes) {
  constexpr int kDepth = 500;
  std::string out = kSvgOpen;
  for (int n = 0; out.size() < nBytes; ++n) {
    // The translations add up, so the shapes at the bottom sit 500 units right and down. Each
    // round closes all its groups before the size is tested again, which keeps the markup
    // balanced.
    for (int i = 0; i < kDepth; ++i) out += "<g transform=\"translate(1,1)\">\n";
    for (int i = 0; i < 20; ++i) AppendShapes(out, n * 20 + i);
    for (int i = 0; i < kDepth; ++i) out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace

CBenchDocuments::~CBenchDocuments() {
  // With an error code remove_all reports a failed deletion without throwing, which a destructor
  // must not do.
  std::error_code ec;
  if (!m_folder.empty()) fs::remove_all(m_folder, ec);
}

const std::string& CBenchDocuments::Folder() {
  if (m_folder.empty()) {
    std::string strTemplate = (fs::temp_directory_path() / "sorvale_bench.XXXXXX").string();
    // mkdtemp writes the final name over the X's, hence the writable string. On failure m_folder
    // stays empty and the next call tries again.
    if (mkdtemp(strTemplate.data())) m_folder = strTemplate;
  }
  return m_folder;
}

std::string CBenchDocuments::Scratch(const std::string& strName) { return (fs::path(Folder()) / strName).string(); }

const std::string& CBenchDocuments::Path(const std::string& strName) {
  auto it = m_paths.find(strName);
  if (it != m_paths.end()) return it->second;
  // "50MB" anywhere in the name selects 50 << 20 = 52428800 bytes, otherwise 1 << 20. An unknown
  // name gives a flat document, not an error.
  const size_t nMb = strName.find("50MB") != std::string::npos ? 50 : 1;
  const std::string strText = strName == "MillionRects"       ? MillionRects()
                              : strName.rfind("Deep", 0) == 0 ? DeepDocument(nMb << 20)
                                                              : FlatDocument(nMb << 20);
  const std::string strPath = Scratch(strName + ".svg");
  std::ofstream file(strPath, std::ios::binary);
  file << strText;
  // A file that could not be opened is remembered as an empty path, so later calls return that
  // without another attempt.
  return m_paths[strName] = file.good() ? strPath : std::string();
}

std::string KSelfPath() {
  // Relies on Linux's /proc; where the link cannot be read the result is empty.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}
