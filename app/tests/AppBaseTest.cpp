// The application base: the installation check, the user directory, program paths, colours,
// custom colours, the colour table, and the file formats reading the user's settings.
#include <cstring>
#include <fstream>

#include "AppFixture.h"
#include "app/res/AppStrings.h"
#include "platform/ui/core/Resources.h"
#include "raster/fileformat/CFileUtility.h"
#include "raster/fileformat/FileFormatRecords.h"

namespace AppBaseTest_cpp {

namespace {


TEST_F(AppTest, AWrongBuildIsReportedOnceAndTheProgramStarts) {
  // Puts a build resource in place that does not match the program, which the check reports as
  // 110. KRegisterAppStrings below brings the matching one back, and the check then gives 0.
  KLoadResourceText("BUILD 9");
  EXPECT_EQ(m_pApp->CheckBuildResource(), 110);
  m_host.ExpectMessageBox("Build incorrect - BUILDVERN not consistent", IDOK);
  EXPECT_FALSE(m_pApp->CheckInstallation());  // a second box would fail the test
  EXPECT_EQ(m_host.GetLastMessageBoxType(), MB_OK | MB_ICONERROR);
  KRegisterAppStrings();
  EXPECT_EQ(m_pApp->CheckBuildResource(), 0);
  // The failed check earlier does not keep the program from starting.
  ASSERT_TRUE(Start());
  EXPECT_NE(MainFrame(), nullptr);
  EXPECT_EQ(m_pApp->GetVersionText(), "1.02");
}

TEST_F(AppTest, TheUserDirectoryComesFromTheProfileWithItsSlash) {
  const std::string strDocs = Path("docs");
  std::filesystem::create_directories(strDocs);
  // The user's own WRITE.TST is never touched by the write test.
  const std::string strMine = strDocs + "/WRITE.TST";
  std::ofstream(strMine) << "mine";
  // The entry is written without a closing slash and before Start. The slash is then expected both
  // in the directory the application gives and in the profile, so the corrected form is stored.
  m_profile.WriteProfileString("General", "UserDirectory", strDocs.c_str());
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pApp->GetUserDirectory(), strDocs + "/");
  EXPECT_EQ(m_profile.GetProfileString("General", "UserDirectory", ""), strDocs + "/");
  std::ifstream in(strMine);
  std::string strText;
  in >> strText;
  EXPECT_EQ(strText, "mine");
  // One entry in the folder means that only the user's own file is left: the write test has
  // removed whatever it created.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(strDocs), std::filesystem::directory_iterator()), 1);
}

TEST_F(AppTest, TheDefaultUserDirectoryIsCreatedAndNotWritten) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(m_pApp->GetUserDirectory(), Path("user-data") + "/sorvale/");
  EXPECT_TRUE(std::filesystem::is_directory(m_pApp->GetUserDirectory()));
  // The fallback "none" comes back only if the profile has no such entry, so the default directory
  // was used without being recorded.
  EXPECT_EQ(m_profile.GetProfileString("General", "UserDirectory", "none"), "none");
}

TEST_F(AppTest, ProgramFilePathsFitTheirBufferOrLeaveIt) {
  const std::string strFolder = m_pApp->GetProgramFolder();
  ASSERT_FALSE(strFolder.empty());
  // The exact size is the folder, the 10 characters of the name and the closing zero. One byte
  // less has to be refused with the buffer untouched, which the 'x' at its start shows.
  const size_t nExact = strFolder.size() + std::strlen("readme.htm") + 1;
  std::vector<char> buffer(nExact + 4, 'x');
  EXPECT_FALSE(m_pApp->MakeProgramFilePath(buffer.data(), "readme.htm", nExact - 1));
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_TRUE(m_pApp->MakeProgramFilePath(buffer.data(), "readme.htm", nExact));
  EXPECT_EQ(std::string(buffer.data()), strFolder + "readme.htm");
  // Once the resources are released the path call fails even for a one-letter name, and the
  // display depth reads 8.
  m_pApp->ReleaseResources();
  EXPECT_FALSE(m_pApp->MakeProgramFilePath(buffer.data(), "a", 100));
  EXPECT_EQ(m_pApp->GetDisplayDepth(), 8);
}

TEST_F(AppTest, ColoursByIndexAndTheCurrentColours) {
  struct SCase {
    int nIndex;
    bool bWrites;
    BYTE r, g, b, a;
  };
  // Index 7 writes four zeros, alpha included, while 8, 9 and -1 write nothing at all.
  const SCase cases[] = {{0, true, 255, 255, 255, 255}, {1, true, 0, 0, 0, 255}, {2, true, 255, 255, 255, 255},
                         {4, true, 255, 0, 0, 255},     {6, true, 0, 0, 255, 255}, {7, true, 0, 0, 0, 0},
                         {8, false, 0, 0, 0, 0},        {9, false, 0, 0, 0, 0},    {-1, false, 0, 0, 0, 0}};
  for (const SCase& c : cases) {
    // The starting values differ from the expected colours, so a written 0 can be told from a
    // channel that was left alone.
    BYTE rgba[4] = {11, 22, 33, 44};
    m_pApp->GetColorByIndex(c.nIndex, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    if (c.bWrites) {
      EXPECT_EQ(rgba[0], c.r) << c.nIndex;
      EXPECT_EQ(rgba[1], c.g) << c.nIndex;
      EXPECT_EQ(rgba[2], c.b) << c.nIndex;
      EXPECT_EQ(rgba[3], c.a) << c.nIndex;
    } else {
      EXPECT_EQ(rgba[0], 11) << c.nIndex;
      EXPECT_EQ(rgba[3], 44) << c.nIndex;
    }
  }
  // Each call returns the colour it replaces, white at first. A COLORREF keeps red in its lowest
  // byte, so 0x123456 reads back as red 0x56, green 0x34 and blue 0x12. The top byte 0xFF is
  // dropped, as the value returned by the second call shows.
  EXPECT_EQ(m_pApp->SetForeColor(0xFF123456u), RGB(255, 255, 255));
  BYTE r = 0, g = 0, b = 0;
  m_pApp->GetForeColorRGB(&r, &g, &b);
  EXPECT_EQ(r, 0x56);
  EXPECT_EQ(g, 0x34);
  EXPECT_EQ(b, 0x12);
  EXPECT_EQ(m_pApp->SetForeColor(0), 0x123456u);
}

TEST_F(AppTest, CustomColoursLoadOnlyAWholeRecord) {
  COLORREF colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = RGB(i, 2 * i, 3 * i);
  const std::uint8_t shortValue[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Ten bytes are too few for sixteen colours of four bytes each, 64 in all. The load has to leave
  // all sixteen entries at the 0xABCDEF marker and not fill the first two.
  m_profile.WriteProfileBinary("CustomColors", "ColorRefs", shortValue, sizeof shortValue);
  COLORREF loaded[16];
  for (COLORREF& cr : loaded) cr = 0xABCDEF;
  m_pApp->LoadCustomColors(loaded);
  for (COLORREF cr : loaded) EXPECT_EQ(cr, 0xABCDEFu);
  // A whole record goes out and comes back unchanged, replacing the short one.
  m_pApp->SaveCustomColors(colours);
  m_pApp->LoadCustomColors(loaded);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(loaded[i], colours[i]) << i;
}

TEST_F(AppTest, TheColourTableLeadsWithThePrimariesAndItsMapFindsThem) {
  // The table is asked for before Start, while the inverse map is asked for only after it. A null
  // pointer is answered with 101.
  const RGBQUAD* pTable = nullptr;
  ASSERT_EQ(m_pApp->GetColorTable(&pTable), 0);
  EXPECT_EQ(m_pApp->GetColorTable(nullptr), 101);
  const int primaries[8][3] = {{0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(pTable[i].rgbRed, primaries[i][0]) << i;
    EXPECT_EQ(pTable[i].rgbGreen, primaries[i][1]) << i;
    EXPECT_EQ(pTable[i].rgbBlue, primaries[i][2]) << i;
  }
  HGLOBAL hMap = nullptr;
  ASSERT_TRUE(Start());  // the memory manager
  ASSERT_EQ(m_pApp->GetInverseColorMap(&hMap), 0);
  const auto* pMap = static_cast<const BYTE*>(KML_GlobalLock(hMap, __FILE__, __LINE__));
  ASSERT_NE(pMap, nullptr);
  // The map is indexed by five bits each of red, green and blue: red * 1024 + green * 32 + blue.
  // Full red is 31 * 1024 = 31744 and leads to table entry 2; white is 32767, the last index, and
  // leads to entry 1.
  EXPECT_EQ(pMap[31 * 1024], 2);         // red
  EXPECT_EQ(pMap[31 * 32], 3);           // green
  EXPECT_EQ(pMap[31 * 1024 + 31 * 32 + 31], 1);  // white
  // Pairs with the lock above; pMap is not used after this.
  KML_GlobalUnlock(hMap, __FILE__, __LINE__);
  const SLogPalette* pPalette = nullptr;
  ASSERT_EQ(m_pApp->GetPalette(&pPalette), 0);
  ASSERT_EQ(pPalette->entries.size(), 256u);
  // The palette follows the colour table's order, so entry 4 is blue here as well.
  EXPECT_EQ(pPalette->entries[4].peBlue, 255);
  EXPECT_EQ(pPalette->entries[4].peRed, 0);
}

TEST_F(AppTest, ThePictureReadersUseTheUsersSettings) {
  // Both settings are written before Start, so they are in the profile when the application sets
  // up its file formats.
  m_profile.WriteProfileString("FileExtensions", "JPEG Picture", "jpeg;jfif");
  m_profile.WriteProfileInt("Decoding", "EPSResolution", 300);
  ASSERT_TRUE(Start());
  CFileUtility* pUtility = CFileUtility::GetCurrent();
  // The file formats reached through the global accessor are the application's own object, so the
  // checks below see what the readers use.
  ASSERT_EQ(pUtility, m_pApp->GetFileFormats());
  int nId = 0;
  ASSERT_EQ(pUtility->GetImportList().FindFormatByExtension("a.jfif", &nId, 0), 0);
  EXPECT_EQ(nId, keFileFormatJPG);
  ASSERT_NE(pUtility->GetFileFmtHook(), nullptr);
  // The fallback is 0, so 300 can only have come through the hook from the user's profile.
  EXPECT_EQ(pUtility->GetFileFmtHook()->GetProfileInt("Decoding", "EPSResolution", 0), 300);
}

}  // namespace

}  // namespace AppBaseTest_cpp
