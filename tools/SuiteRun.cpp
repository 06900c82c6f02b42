// svgtool suite: the comparison of renderings with their references.
//
// A pixel differs when its largest colour difference exceeds 48 against every reference pixel
// within 1 px; a file matches when at most 0.5 % of its pixels differ. Images are composited over
// white first; a size that differs from the reference's is a mismatch.

#include "tools/SuiteRun.h"

#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Utf.h"

namespace fs = std::filesystem;

namespace {

// Renders each SVG that has a PNG of the same name beside it and counts, per area, how many
// renderings match. KRunSuite gathers and sorts the files, then takes them one at a time:
// RenderInChild runs this same program on the file, the child leaves its picture in one scratch
// PNG, and ReadOverWhite and Compare judge it in the parent. The font configuration must be in
// place before the first child starts, because children receive it through the environment.
constexpr int kChannelTolerance = 48;
constexpr double kMaxDifferingShare = 0.005;
constexpr unsigned kTimeLimitSeconds = 20;

// Three bytes per pixel in packed rows, so pixel (x, y) starts at (y * width + x) * 3. A width of
// 0 means that no picture was read into it, which KRunSuite relies on.
struct SImage {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;  // over white
};

// The size is stored before the pixels are decoded, so after a false return the image may already
// have a width.
bool ReadOverWhite(const std::string& path, SImage& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  // The buffer size follows from image.format, which therefore has to be set first.
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  png_color white{255, 255, 255};
  // The requested format has no alpha, so libpng blends transparent pixels into the background
  // colour given here. A row stride of 0 means packed rows.
  const bool ok = png_image_finish_read(&image, &white, out.rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return ok;
}

bool WriteRgb(const std::string& path, const SImage& img) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(img.width);
  image.height = static_cast<png_uint_32>(img.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, img.rgb.data(), 0, nullptr) != 0;
}

// The share of differing pixels (1 for another size); the diff image marks them red.
double Compare(const SImage& actual, const SImage& expected, SImage& diff) {
  // Returning here leaves diff untouched with width 0, so no diff image is written for pictures of
  // different sizes.
  if (actual.width != expected.width || actual.height != expected.height || actual.width == 0) return 1.0;
  const int w = actual.width, h = actual.height;
  diff = actual;
  long nDiffering = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned char* a = &actual.rgb[(static_cast<size_t>(y) * w + x) * 3];
      // One close enough reference pixel settles it, and both loops stop there. This forgives
      // edges that are shifted by a single pixel.
      bool bNear = false;
      for (int dy = -1; dy <= 1 && !bNear; ++dy) {
        for (int dx = -1; dx <= 1 && !bNear; ++dx) {
          const int ex = x + dx, ey = y + dy;
          // Neighbours outside the picture are skipped, so a corner pixel has four candidates
          // instead of nine.
          if (ex < 0 || ey < 0 || ex >= w || ey >= h) continue;
          const unsigned char* e = &expected.rgb[(static_cast<size_t>(ey) * w + ex) * 3];
          int nMax = 0;
          for (int c = 0; c < 3; ++c) nMax = std::max(nMax, std::abs(a[c] - e[c]));
          // Example: (200, 100, 50) against (160, 148, 50) differs by 40, 48 and 0; the largest,
          // 48, still counts as near, while 49 would not.
          bNear = nMax <= kChannelTolerance;
        }
      }
      unsigned char* d = &diff.rgb[(static_cast<size_t>(y) * w + x) * 3];
      if (bNear) {
        // Matching pixels fade to the range 192 to 255 (0 becomes 192, 255 becomes 255), so the
        // red ones stand out.
        for (int c = 0; c < 3; ++c) d[c] = static_cast<unsigned char>(192 + d[c] / 4);
      } else {
        ++nDiffering;
        d[0] = 255;
        d[1] = d[2] = 0;
      }
    }
  }
  // Example: 50 differing pixels in a 100 x 100 picture give 0.005, which still passes.
  return static_cast<double>(nDiffering) / (static_cast<double>(w) * h);
}

// kPass says only that the child exited with 0; whether the picture matches is decided afterwards
// by Compare.
enum class EOutcome { kPass, kFail, kCrash, kTimeout, kNoOutput };

EOutcome RenderInChild(const char* pszSelf, const std::string& svg, const std::string& png) {
  const pid_t pid = fork();
  if (pid < 0) return EOutcome::kCrash;
  if (pid == 0) {
    // The alarm survives exec: the child ends itself when the limit passes.
    alarm(kTimeLimitSeconds);
    std::freopen("/dev/null", "w", stderr);
    execl(pszSelf, pszSelf, "render", svg.c_str(), png.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit keeps the child from flushing output buffers copied from
    // the parent, and 127 is reported as kNoOutput.
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return EOutcome::kCrash;
  // SIGALRM is the time limit running out; death by another signal, such as a segmentation fault,
  // is a crash.
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? EOutcome::kTimeout : EOutcome::kCrash;
  // Any other exit status gives kNoOutput, including the 3 of a render that stopped at a limit, so
  // that picture is not compared.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? EOutcome::kPass : EOutcome::kNoOutput;
}

// The suite's own fonts folder: "fonts" in the folder or the nearest folder above it; empty
// without one.
fs::path FindSuiteFonts(const fs::path& dir) {
  std::error_code ec;
  // The path is made absolute first, since the parents of a relative path would run out at its
  // first component.
  for (fs::path p = fs::absolute(dir, ec); !p.empty(); p = p.parent_path()) {
    if (fs::is_directory(p / "fonts", ec)) return p / "fonts";
    // The file system root is its own parent; without this check the loop would not end.
    if (p == p.parent_path()) break;
  }
  return fs::path();
}

// A font configuration that holds only the suite's fonts, with the generic families the
// references were drawn with; a family the folder lacks falls back to sans-serif. Every child
// renderer reads it through FONTCONFIG_FILE. False when it cannot be written.
bool UseSuiteFonts(const fs::path& fonts, const std::string& scratch) {
  // The process id keeps simultaneous runs apart. KRunSuite builds the same name again to delete
  // the file, so the two must change together.
  const std::string config = scratch + "/svgtool-fonts-" + std::to_string(getpid()) + ".conf";
  std::FILE* f = std::fopen(config.c_str(), "w");
  if (!f) return false;
  std::fprintf(f,
               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
               "  <dir>%s</dir>\n  <cachedir>%s/svgtool-fontcache</cachedir>\n"
               "  <match target=\"pattern\"><edit name=\"family\" mode=\"append_last\">"
               "<string>sans-serif</string></edit></match>\n"
               "  <alias binding=\"same\"><family>serif</family><prefer><family>Noto Serif</family></prefer></alias>\n"
               "  <alias binding=\"same\"><family>sans-serif</family><prefer><family>Noto Sans</family></prefer></alias>\n"
               "  <alias binding=\"same\"><family>monospace</family><prefer><family>Noto Mono</family></prefer></alias>\n"
               "</fontconfig>\n",
               fonts.string().c_str(), scratch.c_str());
  // Buffered text may reach the disk only on closing, so a failed write can first show here.
  const bool ok = std::fclose(f) == 0;
  return ok && setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
}

// The area of a suite file: the folder under "tests", else the first folder under the root.
std::string AreaOf(const fs::path& relative) {
  // Examples: "tests/shapes/a.svg" gives "shapes", and "filters/a.svg" gives "filters".
  auto it = relative.begin();
  if (it != relative.end() && *it == "tests") ++it;
  return it != relative.end() ? it->string() : std::string("(none)");
}

}  // namespace

// Answers 2 for a bad flag, 1 when the folder cannot be walked or the font configuration cannot be
// written, and otherwise 0, even when files mismatch or crash.
int KRunSuite(const char* pszSelf, const char* pszDir, int nFlags, char** ppszFlags) {
  std::string outDir;
  for (int i = 0; i < nFlags; ++i) {
    if (std::strcmp(ppszFlags[i], "--out") == 0 && i + 1 < nFlags) {
      outDir = ppszFlags[++i];
    } else {
      std::fprintf(stderr, "svgtool: unknown or malformed flag %s\n", KEscapeControls(ppszFlags[i]).c_str());
      return 2;
    }
  }
  const fs::path root(pszDir);
  std::error_code ec;
  std::vector<fs::path> files;
  // The error code overloads do not throw; an error ends the loop and is reported just after it.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
  }
  if (ec) {
    std::fprintf(stderr, "svgtool: cannot walk %s\n", KEscapeControls(pszDir).c_str());
    return 1;
  }
  // Directory order is unspecified; sorting makes the crash and timeout lists come out in the same
  // order each run.
  std::sort(files.begin(), files.end());
  const std::string scratch = outDir.empty() ? fs::temp_directory_path().string() : outDir;
  fs::create_directories(scratch, ec);
  const std::string actualPath = scratch + "/svgtool-suite-" + std::to_string(getpid()) + ".png";
  const fs::path fonts = FindSuiteFonts(root);
  if (!fonts.empty() && !UseSuiteFonts(fonts, scratch)) {
    std::fprintf(stderr, "svgtool: cannot write the font configuration for %s\n", KEscapeControls(fonts.string()).c_str());
    return 1;
  }

  struct SCount {
    int nPass = 0, nTotal = 0;
  };
  std::map<std::string, SCount> areas;
  SCount total;
  std::vector<std::string> crashes, timeouts;
  for (const fs::path& file : files) {
    fs::path reference = file;
    reference.replace_extension(".png");
    // A file without a reference is left out of the totals altogether.
    if (!fs::exists(reference)) continue;
    const fs::path relative = fs::relative(file, root);
    SCount& area = areas[AreaOf(relative)];
    ++area.nTotal;
    ++total.nTotal;
    // Without this, a child that writes nothing could be judged by the previous file's picture.
    fs::remove(actualPath, ec);
    const EOutcome outcome = RenderInChild(pszSelf, file.string(), actualPath);
    if (outcome == EOutcome::kCrash) crashes.push_back(relative.string());
    if (outcome == EOutcome::kTimeout) timeouts.push_back(relative.string());
    SImage actual, expected, diff;
    bool bPass = false;
    if (outcome == EOutcome::kPass && ReadOverWhite(actualPath, actual) && ReadOverWhite(reference.string(), expected))
      bPass = Compare(actual, expected, diff) <= kMaxDifferingShare;
    if (bPass) {
      ++area.nPass;
      ++total.nPass;
    } else if (!outDir.empty() && actual.width > 0) {
      // The output mirrors the suite's folders: "shapes/a.svg" becomes "shapes/a-actual.png" and
      // "shapes/a-diff.png" under the output folder.
      fs::path stem = fs::path(outDir) / relative;
      fs::create_directories(stem.parent_path(), ec);
      stem.replace_extension();
      WriteRgb(stem.string() + "-actual.png", actual);
      if (diff.width > 0) WriteRgb(stem.string() + "-diff.png", diff);
    }
  }
  fs::remove(actualPath, ec);
  if (!fonts.empty()) fs::remove(scratch + "/svgtool-fonts-" + std::to_string(getpid()) + ".conf", ec);
  for (const auto& [name, count] : areas)
    std::printf("%-16s %4d / %4d  %5.1f %%\n", KEscapeControls(name).c_str(), count.nPass, count.nTotal,
                count.nTotal ? 100.0 * count.nPass / count.nTotal : 0.0);
  std::printf("%-16s %4d / %4d  %5.1f %%\n", "total", total.nPass, total.nTotal,
              total.nTotal ? 100.0 * total.nPass / total.nTotal : 0.0);
  std::printf("crashes: %zu\n", crashes.size());
  for (const std::string& s : crashes) std::printf("  %s\n", KEscapeControls(s).c_str());
  std::printf("timeouts: %zu\n", timeouts.size());
  for (const std::string& s : timeouts) std::printf("  %s\n", KEscapeControls(s).c_str());
  return 0;
}
