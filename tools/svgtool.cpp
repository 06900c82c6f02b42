// svgtool: drives the object model from the command line.
//   svgtool check FILE          decodes FILE and prints each problem as "line:column: code message";
//                               exit status 1 when the load failed, 2 for a usage error.
//   svgtool save IN OUT [FLAGS] decodes IN and writes it to OUT through the SVG writer (gzip for
//                               .svgz and .svg.gz); FLAGS are the encode options (--css=0|1|2,
//                               --colbreak=N, --tabs=N, --spaces=N, --indent=0|1, --color=0|1|2,
//                               --newline=N, --omit-doctype, --encoding=NAME). Exit status 1 when
//                               the load or the save failed; OUT is then left as it was.
//   svgtool render IN OUT.png [--width W] [--height H] [--time SECONDS]
//                               decodes IN and renders it to a PNG with alpha, at the document's
//                               size or the one given (one side alone keeps the aspect); an svg
//                               without width and height fills a 500 x 500 viewport. Sizes above
//                               16384 x 16384 are refused. With --time the animations are applied
//                               as they stand at that time first. A drawing that nests deeper
//                               than the render allows, or draws more elements through
//                               references than one render may, or a shape whose outline takes
//                               more points than one shape may, is written as far as it was
//                               drawn, with a message, and exit status 3.
//   svgtool suite DIR [--out DIR]
//                               renders every SVG under DIR beside its reference PNG, each in a
//                               child process limited to 20 s, and prints the share that matches.
// Every command reads gzip-compressed input (.svgz, .svg.gz, or gzip bytes under any name).

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "kgdi/KOutlineBudget.h"
#include "platform/ErrorText.h"
#include "platform/FileExists.h"
#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/decode/CXercesSAXDecoder.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/EncodeOptionFlags.h"
#include "svgdecode/writer/GzipCoding.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/core/CVectorKelmWorld.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "render/CVectorKGDIRenderEngine.h"
#include "svgdecode/core/CVectorRenderGuard.h"
#include "tools/PngWrite.h"
#include "tools/SuiteRun.h"
#include "svgdecode/writer/VEncodeProfile.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: svgtool check FILE\n       svgtool save IN OUT [ENCODE-FLAGS]\n"
               "       svgtool render IN OUT.png [--width W] [--height H] [--time SECONDS]\n       svgtool suite DIR [--out DIR]\n");
  return 2;
}

std::string Narrow(const CKWString& s) { return KUtf16ToUtf8(static_cast<const char16_t*>(s)); }

// Decodes pszPath and prints its problems to out; the root object, or null when the load failed.
// Documents larger than the decoder reads are not read, compressed ones as plain ones.
constexpr size_t kMaxDocumentBytes = CXercesSAXDecoder::kMaxFileBytes;

enum class EFileKind { kUnreadable, kPlain, kGzip };

// Gzip data is recognised by its first two bytes. Only a regular file is read: a FIFO or a device
// is refused at once (strWhy says so), never waited on.
EFileKind FileKind(const char* pszPath, std::string& strWhy) {
  const int fd = KOpenRegularFile(pszPath);
  if (fd < 0) {
    strWhy = KUnreadableFileReason(pszPath);
    return EFileKind::kUnreadable;
  }
  unsigned char magic[2] = {};
  const bool bGzip = read(fd, magic, 2) == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
  close(fd);
  return bGzip ? EFileKind::kGzip : EFileKind::kPlain;
}

TComPtr<VIVectorObject> Load(const char* pszPath, std::FILE* out) {
  CSVGDecoder3 decoder;
  int nResult;
  // Compressed documents are recognised by their bytes, whatever the name says, and inflated
  // in memory; a plain file is read by the decoder as it parses.
  std::string strWhy;
  const EFileKind kind = FileKind(pszPath, strWhy);
  if (kind != EFileKind::kPlain) {
    std::vector<BYTE> bytes, inflated;
    if (kind == EFileKind::kUnreadable || KReadWholeFile(pszPath, bytes, kMaxDocumentBytes) != 0) {
      std::fprintf(out, "svgtool: cannot read %s%s%s\n", KEscapeControls(pszPath).c_str(), strWhy.empty() ? "" : ": ", strWhy.c_str());
      return TComPtr<VIVectorObject>();
    }
    // The inflated text is held to the limit of a plain file, checked as it inflates.
    const int nInflated = KGzipDecompressBuffer(bytes.data(), bytes.size(), inflated, kMaxDocumentBytes);
    if (nInflated == kGzipTooLarge) {
      std::fprintf(out, "svgtool: %s is too large: it inflates to more than %zu MB\n", KEscapeControls(pszPath).c_str(), kMaxDocumentBytes >> 20);
      return TComPtr<VIVectorObject>();
    }
    if (nInflated != 0) {
      std::fprintf(out, "svgtool: %s is not valid gzip data\n", KEscapeControls(pszPath).c_str());
      return TComPtr<VIVectorObject>();
    }
    bytes.clear();
    bytes.shrink_to_fit();
    nResult = decoder.ParseBuffer(inflated.data(), inflated.size(), pszPath);
  } else {
    nResult = decoder.ParseFile(pszPath);
  }
  const CSAXErrorCollection& errors = decoder.Errors();
  for (int i = 0; i < errors.GetCount(); ++i) {
    const CSAXParseException& e = errors.GetAt(i);
    std::fprintf(out, "%d:%d: %d %s\n", e.nLine, e.nColumn, e.nCode, KEscapeControls(Narrow(e.strMessage)).c_str());
  }
  TComPtr<VIVectorObject> root;
  if (nResult == kResultOk) root = decoder.GetRootObject();
  return root;
}

// The tool's settings: only the output character set, from --encoding.
class CToolProfile : public VEncodeProfile {
 public:
  explicit CToolProfile(CString strEncoding) : m_strEncoding(std::move(strEncoding)) {}
  int GetProfileInt(const char*, const char*, int nDefault) const override { return nDefault; }
  CString GetProfileString(const char* pszSection, const char* pszEntry,
                           const char* pszDefault) const override {
    if (std::strcmp(pszSection, "Debug") == 0 && std::strcmp(pszEntry, "OutputEncoding") == 0 &&
        !m_strEncoding.IsEmpty())
      return m_strEncoding;
    return pszDefault;
  }
  int WriteProfileInt(const char*, const char*, int) override { return kResultOk; }

 private:
  CString m_strEncoding;
};

int Check(const char* pszPath) { return Load(pszPath, stdout) ? 0 : 1; }

int Save(const char* pszIn, const char* pszOut, int nFlags, char** ppszFlags) {
  CEncodeOptions options;
  CString strEncoding;
  for (int i = 0; i < nFlags; ++i) {
    if (!KApplyEncodeOptionFlag(ppszFlags[i], options, strEncoding)) {
      std::fprintf(stderr, "svgtool: unknown or malformed flag %s\n", KEscapeControls(ppszFlags[i]).c_str());
      return 2;
    }
  }
  TComPtr<VIVectorObject> root = Load(pszIn, stderr);
  if (!root) return 1;
  CToolProfile profile(strEncoding);
  KSetEncodeProfile(&profile);
  CSVGVectorEncoder writer(&options);
  const int nResult = writer.SaveToFile(pszOut, root.Get());
  KSetEncodeProfile(nullptr);
  if (nResult != kResultOk) {
    std::fprintf(stderr, "svgtool: cannot save %s: %d %s\n", KEscapeControls(pszOut).c_str(), nResult, KGetErrorText(nResult).c_str());
    return 1;
  }
  return 0;
}

// The root svg element's width or height in user units; fallback when it has none.
double DocumentSide(VIVectorObject* pSvg, int nAttributeId, int nAxis, const CVectorUnitContext& units,
                    double dFallback) {
  TComPtr<VIVectorLengthValue> length =
      KQueryCurrentValue<VIVectorLengthValue>(pSvg->FindProperty(nAttributeId, kPropertyKindAll).Get());
  if (!length) return dFallback;
  const double d = length->GetUserValue(nAxis, &units);
  return std::isfinite(d) && d > 0 ? d : 0;
}

// The rows of the context's picture, for the PNG writer.
class CImageRows : public VPngRowSource {
 public:
  CImageRows(CRowIterator& image, int nWidth) : m_image(image), m_nWidth(nWidth) {}
  const std::uint8_t* GetRow(int y) const override {
    std::uint8_t* pRow = nullptr;
    return m_image.GetRow(&pRow, y, 0, m_nWidth) == 0 ? pRow : nullptr;
  }
  void ReleaseRow(int y) const override { m_image.ReleaseRow(y); }

 private:
  CRowIterator& m_image;
  int m_nWidth;
};

// Writes the context's pixels as a PNG with alpha.
bool WritePng(CKGdiContext& gc, int nWidth, int nHeight, const char* pszPath) {
  CRowIterator* pImage = gc.GetDibSurface() ? gc.GetDibSurface()->GetImage() : nullptr;
  if (!pImage || pImage->GetWidth() < nWidth || pImage->GetHeight() < nHeight) return false;
  return KWritePremultipliedPng(pszPath, nWidth, nHeight, CImageRows(*pImage, nWidth));
}

int Render(const char* pszIn, const char* pszOut, int nFlags, char** ppszFlags) {
  double dWantWidth = 0, dWantHeight = 0, dTime = 0;
  bool bTime = false;
  for (int i = 0; i < nFlags; ++i) {
    const bool bTimeFlag = std::strcmp(ppszFlags[i], "--time") == 0;
    double* pTarget = std::strcmp(ppszFlags[i], "--width") == 0    ? &dWantWidth
                      : std::strcmp(ppszFlags[i], "--height") == 0 ? &dWantHeight
                      : bTimeFlag                                  ? &dTime
                                                                   : nullptr;
    if (!pTarget || i + 1 >= nFlags) {
      std::fprintf(stderr, "svgtool: unknown or malformed flag %s\n", KEscapeControls(ppszFlags[i]).c_str());
      return 2;
    }
    char* pszEnd = nullptr;
    *pTarget = std::strtod(ppszFlags[++i], &pszEnd);
    if (bTimeFlag) {
      bTime = true;
      if (pszEnd == ppszFlags[i] || *pszEnd || !std::isfinite(dTime) || dTime < 0) {
        std::fprintf(stderr, "svgtool: --time needs a number of seconds, 0 or more\n");
        return 2;
      }
    } else if (!(*pTarget > 0)) {
      std::fprintf(stderr, "svgtool: %s needs a positive size\n", KEscapeControls(ppszFlags[i - 1]).c_str());
      return 2;
    }
  }
  TComPtr<VIVectorObject> document = Load(pszIn, stderr);
  if (!document) return 1;
  if (bTime) {
    // The drawing as it stands at that presentation time.
    CVectorAnimationManager manager;
    manager.SetContext(std::make_unique<CVectorHeldAnimContext>());
    manager.SetCurrentTime(dTime, false);
    manager.Update(document.Get());
  }
  TComPtr<VIVectorObject> svg;
  for (int i = 0; i < document->GetChildCount() && !svg; ++i) {
    TComPtr<VIVectorObject> child;
    document->GetChildAt(child, i);
    if (child && child->GetTypeId() == kTypeSvg) svg = child;
  }
  if (!svg) {
    std::fprintf(stderr, "svgtool: %s has no svg element\n", KEscapeControls(pszIn).c_str());
    return 1;
  }
  CVectorKGDIRenderEngine engine;
  if (!engine.GetWorld() || !engine.GetContext()) return 1;
  CVectorUnitContext& units = engine.GetWorld()->GetUnitContext();
  const double dDocWidth = DocumentSide(svg.Get(), kAttrWidth, 0, units, units.ToUserUnits(100, kUnitPercent, 0));
  const double dDocHeight = DocumentSide(svg.Get(), kAttrHeight, 1, units, units.ToUserUnits(100, kUnitPercent, 1));
  if (!(dDocWidth > 0) || !(dDocHeight > 0)) {
    std::fprintf(stderr, "svgtool: %s has an empty size\n", KEscapeControls(pszIn).c_str());
    return 1;
  }
  if (dWantWidth > 0 && !(dWantHeight > 0)) dWantHeight = dDocHeight * dWantWidth / dDocWidth;
  if (dWantHeight > 0 && !(dWantWidth > 0)) dWantWidth = dDocWidth * dWantHeight / dDocHeight;
  const double dWidth = dWantWidth > 0 ? dWantWidth : dDocWidth, dHeight = dWantHeight > 0 ? dWantHeight : dDocHeight;
  constexpr double kMaxSide = 16384;
  if (dWidth > kMaxSide || dHeight > kMaxSide) {
    std::fprintf(stderr, "svgtool: %g x %g is larger than %g x %g\n", dWidth, dHeight, kMaxSide, kMaxSide);
    return 1;
  }
  const int nWidth = std::max(1, static_cast<int>(std::ceil(dWidth))),
            nHeight = std::max(1, static_cast<int>(std::ceil(dHeight)));
  CKMatrix3x3 scale;
  const bool bScaled = dWidth != dDocWidth || dHeight != dDocHeight;
  if (bScaled) {
    scale.Scale(dWidth / dDocWidth, dHeight / dDocHeight);
    engine.GetWorld()->GetMatrixStack().Push(scale);
  }
  CKRect rect;
  rect.right = nWidth;
  rect.bottom = nHeight;
  engine.RenderObjectInRect(rect, svg.Get(), true, nullptr);
  const int nLimits = CVectorRenderGuard::GetLimitsReached();
  if (bScaled) engine.GetWorld()->GetMatrixStack().Pop();
  if (nLimits & CVectorRenderGuard::kLimitDepth)
    std::fprintf(stderr, "svgtool: %s: elements and references nest deeper than %d levels; what lies deeper is not drawn\n",
                 KEscapeControls(pszIn).c_str(), CVectorRenderGuard::kMaxDepth);
  if (nLimits & CVectorRenderGuard::kLimitInstances)
    std::fprintf(stderr, "svgtool: %s: more than %lld elements are drawn through references; drawing stopped there\n",
                 KEscapeControls(pszIn).c_str(), CVectorRenderGuard::kInstanceBudget);
  if (nLimits & CVectorRenderGuard::kLimitOutline)
    std::fprintf(stderr, "svgtool: %s: a shape's outline takes more than %zu points; it is drawn only that far\n",
                 KEscapeControls(pszIn).c_str(), KGetOutlineBudget());
  // The picture is written on a thread of its own while the document is released here: the
  // object model stays on this thread, and the writer reads nothing but the context's pixels.
  bool bWritten = false;
  auto write = [&] { bWritten = WritePng(*engine.GetContext(), nWidth, nHeight, pszOut); };
  std::thread writer;
  try {
    writer = std::thread(write);
  } catch (const std::system_error&) {
    write();
  }
  svg.Release();
  document.Release();
  if (writer.joinable()) writer.join();
  if (!bWritten) {
    std::fprintf(stderr, "svgtool: cannot write %s\n", KEscapeControls(pszOut).c_str());
    return 1;
  }
  return nLimits ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool bCheck = argc == 3 && std::strcmp(argv[1], "check") == 0;
  const bool bSave = argc >= 4 && std::strcmp(argv[1], "save") == 0;
  const bool bRender = argc >= 4 && std::strcmp(argv[1], "render") == 0;
  const bool bSuite = argc >= 3 && std::strcmp(argv[1], "suite") == 0;
  if (!bCheck && !bSave && !bRender && !bSuite) return Usage();
  if (bSuite) return KRunSuite(argv[0], argv[2], argc - 3, argv + 3);
  if (KStartObjectModel() != kResultOk || KStartRenderEngine() != kResultOk) {
    std::fprintf(stderr, "svgtool: the object model cannot start\n");
    return 1;
  }
  int nStatus;
  if (bCheck)
    nStatus = Check(argv[2]);
  else if (bSave)
    nStatus = Save(argv[2], argv[3], argc - 4, argv + 4);
  else
    nStatus = Render(argv[2], argv[3], argc - 4, argv + 4);
  DestroyDefaultRenderEngineFactory();
  KStopObjectModel();
  return nStatus;
}
