// svgtool: drives the object model from the command line.
//   svgtool check FILE          decodes FILE and prints each problem as "line:column: code message";
//                               exit status 1 when the load failed, 2 for a usage error.
//   svgtool save IN OUT [FLAGS] decodes IN and writes it to OUT through the SVG writer (gzip for
//                               .svgz and .svg.gz); FLAGS are the encode options (--css=0|1|2,
//                               --colbreak=N, --tabs=N, --spaces=N, --indent=0|1, --color=0|1|2,
//                               --newline=N, --omit-doctype, --encoding=NAME). Exit status 1 when
//                               the load or the save failed; OUT is then left as it was.

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "platform/ErrorText.h"
#include "platform/KResult.h"
#include "platform/Utf.h"
#include "svgdecode/ObjectModel.h"
#include "svgdecode/decode/CSVGDecoder3.h"
#include "svgdecode/writer/CEncodeOptions.h"
#include "svgdecode/writer/CSVGVectorEncoder.h"
#include "svgdecode/writer/EncodeOptionFlags.h"
#include "svgdecode/writer/VEncodeProfile.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: svgtool check FILE\n       svgtool save IN OUT [ENCODE-FLAGS]\n");
  return 2;
}

std::string Narrow(const CKWString& s) { return KUtf16ToUtf8(static_cast<const char16_t*>(s)); }

// Decodes pszPath and prints its problems to out; the root object, or null when the load failed.
TComPtr<VIVectorObject> Load(const char* pszPath, std::FILE* out) {
  CSVGDecoder3 decoder;
  const int nResult = decoder.ParseFile(pszPath);
  const CSAXErrorCollection& errors = decoder.Errors();
  for (int i = 0; i < errors.GetCount(); ++i) {
    const CSAXParseException& e = errors.GetAt(i);
    std::fprintf(out, "%d:%d: %d %s\n", e.nLine, e.nColumn, e.nCode, Narrow(e.strMessage).c_str());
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
      std::fprintf(stderr, "svgtool: unknown or malformed flag %s\n", ppszFlags[i]);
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
    std::fprintf(stderr, "svgtool: cannot save %s: %d %s\n", pszOut, nResult, KGetErrorText(nResult).c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool bCheck = argc == 3 && std::strcmp(argv[1], "check") == 0;
  const bool bSave = argc >= 4 && std::strcmp(argv[1], "save") == 0;
  if (!bCheck && !bSave) return Usage();
  if (KStartObjectModel() != kResultOk) {
    std::fprintf(stderr, "svgtool: the object model cannot start\n");
    return 1;
  }
  const int nStatus = bCheck ? Check(argv[2]) : Save(argv[2], argv[3], argc - 4, argv + 4);
  KStopObjectModel();
  return nStatus;
}
