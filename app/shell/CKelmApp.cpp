/*
 * Holds the state the whole application shares: its folders, current colours, custom colours and
 * the 256-colour table with what is derived from it. CheckInstallation runs the start-up checks
 * and settles the user directory. The palette and the inverse colour map are built from
 * KColorTable on first request and then kept by the application, which lends them to callers.
 * CKelmFileFmtHook forwards the picture readers' requests to the application and falls back to
 * defaults or an error code when there is none.
 */
#include "app/shell/CKelmApp.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/ErrorMessage.h"
#include "platform/KResult.h"
#include "platform/files/KDataFolder.h"
#include "platform/settings/CSettingsStore.h"
#include "platform/ui/core/Resources.h"
#include "platform/ui/core/VUiHost.h"
#include "raster/fileformat/CStoreFileFmtHook.h"

IMPLEMENT_DYNAMIC(CKelmApp, CWinApp)

namespace {

constexpr const char kBuildIncorrect[] = "Build incorrect - BUILDVERN not consistent between exe and res file";
constexpr const char kCustomColorsSection[] = "CustomColors";
constexpr const char kCustomColorsEntry[] = "ColorRefs";
constexpr size_t kCustomColorBytes = 16 * sizeof(DWORD);

std::string WithSlash(std::string strFolder) {
  if (!strFolder.empty() && strFolder.back() != '/') strFolder += '/';
  return strFolder;
}

// Creates a file of our own in the folder (never one that exists) and deletes it; errors are
// ignored: the folder is used all the same.
void WriteTest(const std::string& strFolder) {
  // mkstemp replaces the six X's in place, so it needs a writable string with the X's at its very
  // end.
  std::string strTemplate = strFolder + "WRITE.TST.XXXXXX";
  const int fd = mkstemp(strTemplate.data());
  if (fd < 0) return;
  close(fd);
  unlink(strTemplate.c_str());
}

}  // namespace

const std::array<RGBQUAD, 256>& KColorTable() {
  // Built once, on the first call, and kept until the program ends, so pointers into the table
  // stay valid.
  static const std::array<RGBQUAD, 256> s_table = [] {
    std::array<RGBQUAD, 256> table{};
    size_t n = 0;
    // RGBQUAD stores blue first, so the arguments are swapped here. Entries beyond the 256th are
    // dropped.
    const auto add = [&](int r, int g, int b) {
      if (n < table.size()) table[n++] = RGBQUAD{static_cast<BYTE>(b), static_cast<BYTE>(g), static_cast<BYTE>(r), 0};
    };
    // Black, white, red, green, blue, yellow, magenta, cyan.
    const int primaries[8][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
    for (const auto& p : primaries) add(p[0], p[1], p[2]);
    // Twenty-two greys from 16 to 240, then the 6 x 6 x 6 cube, then greys between.
    for (int k = 0; k < 22; ++k) add(16 + k * 224 / 21, 16 + k * 224 / 21, 16 + k * 224 / 21);
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) add(51 * r, 51 * g, 51 * b);
    // 8 primaries, 22 greys and 216 cube colours make 246 entries, so k runs from 1 to 10 and adds
    // the greys 23 to 230.
    for (int k = 1; n < table.size(); ++k) add(k * 23, k * 23, k * 23);
    return table;
  }();
  return s_table;
}

std::string CKelmApp::DefaultUserFolder() {
  const char* pszData = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset, here and for HOME. With HOME as /home/u the folder is
  // /home/u/.local/share/sorvale/.
  if (pszData && *pszData) return WithSlash(pszData) + "sorvale/";
  const char* pszHome = std::getenv("HOME");
  return WithSlash(pszHome && *pszHome ? pszHome : "/tmp") + ".local/share/sorvale/";
}

CKelmApp::CKelmApp() : m_strProgramFolder(KGetDataFolder()), m_strUserDirectory(DefaultUserFolder()) {}

CKelmApp::~CKelmApp() {
  if (m_hColorMap) KML_GlobalFree(m_hColorMap, __FILE__, __LINE__);
}

int CKelmApp::CheckBuildResource() const {
  const int nBuild = KGetResourceBuild();
  if (nBuild == 0) return kResultBadArgument;
  return nBuild == kExpectedBuild ? kResultOk : 110;
}

bool CKelmApp::CheckInstallation() {
  // The build comes first, so that a mismatch leaves the disk and the profile untouched. Only 110
  // stops the start; resources without a build number go on.
  if (CheckBuildResource() == 110) {
    AfxMessageBox(kBuildIncorrect, MB_OK | MB_ICONERROR);
    return false;
  }
  if (!CheckLibraryVersions()) return false;
  const std::string strDefault = m_strUserDirectory;
  std::error_code ec;
  // Only the default folder is created, and a failure lands in ec instead of being thrown.
  std::filesystem::create_directories(strDefault, ec);
  const std::string strDirectory = GetProfileString("General", "UserDirectory", strDefault.c_str());
  WriteTest(WithSlash(strDirectory));
  // A folder from the profile is taken over and written back with its closing slash, since file
  // names are appended to it directly: "/data/k" becomes "/data/k/".
  if (strDirectory != strDefault && !strDirectory.empty()) {
    m_strUserDirectory = WithSlash(strDirectory);
    WriteProfileString("General", "UserDirectory", m_strUserDirectory.c_str());
  }
  return true;
}

bool CKelmApp::MakeProgramFilePath(char* pszBuffer, const char* pszName, size_t nSize) const {
  if (!pszBuffer || !pszName || m_strProgramFolder.empty()) return false;
  const size_t nFolder = m_strProgramFolder.size(), nName = std::strlen(pszName);
  // The size is checked before any copying, so a refusal leaves the buffer as it was. A
  // 7-character folder and a 5-character name need 13 bytes.
  if (nFolder + nName + 1 > nSize) return false;
  std::memcpy(pszBuffer, m_strProgramFolder.data(), nFolder);
  std::memcpy(pszBuffer + nFolder, pszName, nName + 1);
  return true;
}

void CKelmApp::ReleaseResources() {
  if (m_hColorMap) KML_GlobalFree(m_hColorMap, __FILE__, __LINE__);
  // Cleared so that the destructor does not free the map again and the next GetInverseColorMap
  // builds a new one. Handles given out earlier are no longer valid.
  m_hColorMap = nullptr;
  m_strProgramFolder.clear();
  m_strUserDirectory.clear();
  m_nDisplayDepth = 8;
}

COLORREF CKelmApp::SetForeColor(COLORREF cr) {
  const COLORREF crOld = GetForeColor();
  SetForeColorRGB(GetRValue(cr), GetGValue(cr), GetBValue(cr));
  return crOld;
}

COLORREF CKelmApp::SetBackColor(COLORREF cr) {
  const COLORREF crOld = GetBackColor();
  SetBackColorRGB(GetRValue(cr), GetGValue(cr), GetBValue(cr));
  return crOld;
}

COLORREF CKelmApp::GetForeColor() const { return RGB(m_fore[0], m_fore[1], m_fore[2]); }
COLORREF CKelmApp::GetBackColor() const { return RGB(m_back[0], m_back[1], m_back[2]); }
void CKelmApp::SetForeColorRGB(BYTE r, BYTE g, BYTE b) { m_fore = {r, g, b}; }
void CKelmApp::SetBackColorRGB(BYTE r, BYTE g, BYTE b) { m_back = {r, g, b}; }

void CKelmApp::GetForeColorRGB(BYTE* pr, BYTE* pg, BYTE* pb) const {
  if (pr) *pr = m_fore[0];
  if (pg) *pg = m_fore[1];
  if (pb) *pb = m_fore[2];
}

void CKelmApp::GetBackColorRGB(BYTE* pr, BYTE* pg, BYTE* pb) const {
  if (pr) *pr = m_back[0];
  if (pg) *pg = m_back[1];
  if (pb) *pb = m_back[2];
}

void CKelmApp::SaveCustomColors(const COLORREF* pColors) {
  CSettingsStore* pStore = GetProfileStore();
  if (!pStore || !pColors) return;
  std::uint8_t bytes[kCustomColorBytes];
  // Each colour is stored lowest byte first, whatever the machine's byte order: 0x00332211 becomes
  // 11 22 33 00. LoadCustomColors reassembles it the same way.
  for (size_t i = 0; i < 16; ++i)
    for (size_t k = 0; k < 4; ++k) bytes[i * 4 + k] = static_cast<std::uint8_t>(pColors[i] >> (8 * k));
  pStore->WriteProfileBinary(kCustomColorsSection, kCustomColorsEntry, bytes, sizeof bytes);
}

void CKelmApp::LoadCustomColors(COLORREF* pColors) const {
  CSettingsStore* pStore = GetProfileStore();
  std::vector<std::uint8_t> bytes;
  if (!pStore || !pColors || !pStore->GetProfileBinary(kCustomColorsSection, kCustomColorsEntry, &bytes)) return;
  // Only a complete record replaces the colours: a shorter one would leave bytes unread.
  if (bytes.size() != kCustomColorBytes) return;
  for (size_t i = 0; i < 16; ++i) {
    COLORREF cr = 0;
    for (size_t k = 0; k < 4; ++k) cr |= static_cast<COLORREF>(bytes[i * 4 + k]) << (8 * k);
    pColors[i] = cr;
  }
}

int CKelmApp::GetInverseColorMap(HGLOBAL* phMap) {
  if (!phMap) return kResultBadArgument;
  *phMap = nullptr;
  if (!m_hColorMap) {
    HGLOBAL h = nullptr;
    // A failed build stores nothing, so the caller gets a null handle and the next call tries
    // again. On success the application keeps ownership and the caller must not free the map.
    if (KBuildInverseColorMap(KColorTable().data(), &h) != kResultOk) return kResultOutOfMemory;
    m_hColorMap = h;
  }
  *phMap = m_hColorMap;
  return kResultOk;
}

int CKelmApp::GetPalette(const SLogPalette** ppPalette) {
  if (!ppPalette) return kResultBadArgument;
  *ppPalette = nullptr;
  if (!m_pPalette) {
    const RGBQUAD* pTable = nullptr;
    if (int nResult = GetColorTable(&pTable)) return nResult;
    auto pPalette = std::make_unique<SLogPalette>();
    pPalette->entries.resize(256);
    // The table has blue first and the palette red first, so the channels are copied by name.
    for (size_t i = 0; i < 256; ++i) pPalette->entries[i] = SPaletteEntry{pTable[i].rgbRed, pTable[i].rgbGreen, pTable[i].rgbBlue, 0};
    // Kept only once it is filled; later calls answer the same object, which the application owns.
    m_pPalette = std::move(pPalette);
  }
  *ppPalette = m_pPalette.get();
  return kResultOk;
}

int CKelmApp::GetColorTable(const RGBQUAD** ppTable) const {
  if (!ppTable) return kResultBadArgument;
  *ppTable = KColorTable().data();
  return kResultOk;
}

CKelmApp* CKelmFileFmtHook::App() {
  // The search repeats until an application of this class is found, and the pointer is then kept.
  // Until then each method of the hook takes its fallback.
  if (!m_pApp) m_pApp = dynamic_cast<CKelmApp*>(AfxGetApp());
  return m_pApp;
}

bool CKelmFileFmtHook::GetPathInAppFolder(const char* pszName, CString* pstrPath) {
  CKelmApp* pApp = App();
  if (!pApp || !pszName || !*pszName || !pstrPath) return false;
  // Exactly the folder, the name and the terminator, so the size test in MakeProgramFilePath
  // passes and only an empty program folder makes it fail.
  std::vector<char> buffer(pApp->GetProgramFolder().size() + std::strlen(pszName) + 1);
  if (!pApp->MakeProgramFilePath(buffer.data(), pszName, buffer.size())) return false;
  *pstrPath = buffer.data();
  return true;
}

CString CKelmFileFmtHook::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) {
  CKelmApp* pApp = App();
  // A null default is turned into an empty string on both paths, so no string is built from a null
  // pointer.
  return pApp ? CString(pApp->GetProfileString(pszSection, pszEntry, pszDefault ? pszDefault : "").c_str())
              : CString(pszDefault ? pszDefault : "");
}

void CKelmFileFmtHook::WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue) {
  if (CKelmApp* pApp = App()) pApp->WriteProfileString(pszSection, pszEntry, pszValue);
}

int CKelmFileFmtHook::GetInverseColorMap(HGLOBAL* phMap) {
  CKelmApp* pApp = App();
  // Without an application the caller's handle is not written, so the result must be checked
  // before it is used.
  return pApp ? pApp->GetInverseColorMap(phMap) : kResultBadArgument;
}

int CKelmFileFmtHook::GetStandardPalette(const RGBQUAD** ppPalette) {
  CKelmApp* pApp = App();
  return pApp ? pApp->GetColorTable(ppPalette) : kResultBadArgument;
}

CString CKelmFileFmtHook::GetAppFolder() {
  CKelmApp* pApp = App();
  return CString(pApp ? pApp->GetProgramFolder().c_str() : "");
}

int CKelmFileFmtHook::GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) {
  CKelmApp* pApp = App();
  return pApp ? pApp->GetProfileInt(pszSection, pszEntry, nDefault) : nDefault;
}

void CKelmFileFmtHook::WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue) {
  if (CKelmApp* pApp = App()) pApp->WriteProfileInt(pszSection, pszEntry, nValue);
}

CString CKelmFileFmtHook::GetCaption() { return CString(KGetApplicationName().c_str()); }
