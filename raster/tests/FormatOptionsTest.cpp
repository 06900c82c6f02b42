// Options records filled from the profile, and the application hook they are read through.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/KResult.h"
#include "platform/settings/CSettingsStore.h"
#include "raster/fileformat/CFormatOptionKeys.h"
#include "raster/fileformat/CStoreFileFmtHook.h"

namespace {

// Keeps every key the options ask the profile for.
class CRecordingHook : public CStoreFileFmtHook {
 public:
  explicit CRecordingHook(CSettingsStore& store) : CStoreFileFmtHook(store, "/opt/sorvale/", "Sorvale") {}
  // Records the key and then forwards to the store-backed hook, so a test can check both which
  // keys are asked for, and in what order, and the values that come back. A key is kept even when
  // the store has no such entry and the default is returned.
  CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault) override {
    keys.push_back(std::string(pszSection) + "/" + pszEntry);
    return CStoreFileFmtHook::GetProfileString(pszSection, pszEntry, pszDefault);
  }
  int GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault) override {
    keys.push_back(std::string(pszSection) + "/" + pszEntry);
    return CStoreFileFmtHook::GetProfileInt(pszSection, pszEntry, nDefault);
  }
  std::vector<std::string> keys;
};

// Runs the loader against an empty store unless the test writes entries first. The recorded keys
// pile up across loads within a test, so they have to be checked before the next load.
class FormatOptions : public ::testing::Test {
 protected:
  SFormatOptions Load(int nDirection, int nFormatId) {
    SFormatOptions options;
    // The record is filled with a pattern other than zero first, so that a field the loader leaves
    // untouched shows up as 0xCC instead of passing for a cleared one.
    std::memset(&options, 0xCC, sizeof options);
    EXPECT_EQ(kResultOk, CFormatOptionKeys().LoadOptions(&m_hook, nDirection, nFormatId, &options, nullptr));
    return options;
  }
  // The store must be declared ahead of the hook, because the hook is constructed from it.
  CSettingsStore m_store;
  CRecordingHook m_hook{m_store};
};

TEST_F(FormatOptions, ReadingAJpegAppliesNoOption) {
  SFormatOptions options = Load(kDirectionRead, keFileFormatJPG);
  // The unary plus passes gtest a copy of the value. Its macros take references, and a reference
  // cannot be bound to a field of a packed record.
  EXPECT_EQ(642u, +options.nSize);
  EXPECT_EQ(17, +options.nFormatId);
  const auto* p = reinterpret_cast<const std::uint8_t*>(&options);
  // Size and format id are not zero, so they must lie in the first 8 bytes, and the check starts
  // behind them. Given the 0xCC fill, zeros here mean that the loader cleared the rest itself.
  for (std::size_t i = 8; i < sizeof options; ++i) ASSERT_EQ(0, p[i]) << "byte " << i;
  EXPECT_TRUE(m_hook.keys.empty());
}

TEST_F(FormatOptions, ReadingAnEnhancedMetafileUsesTheMetafileKeys) {
  SFormatOptions options = Load(kDirectionRead, keFileFormatEMF);
  // The record carries the id of the plain metafile and not the one asked for, so code that reads
  // the record back must not expect the enhanced id.
  EXPECT_EQ(keFileFormatWMF, +options.nFormatId);
  EXPECT_EQ((std::vector<std::string>{"Decoding/WMFPrompt", "Decoding/WMFReqHeight", "Decoding/WMFReqWidth",
                                      "Decoding/WMFReadVectorData", "Decoding/WMFReadSmoothVectorData"}),
            m_hook.keys);
  // The store is empty here, so these values are the loader's own defaults.
  EXPECT_EQ(1, +options.bPrompt);
  EXPECT_EQ(100, +options.nReqWidth);
  EXPECT_EQ(1, +options.bSmoothVectorData);
}

TEST_F(FormatOptions, ProfileValuesOverrideTheDefaults) {
  ASSERT_TRUE(m_store.WriteProfileInt("Decoding", "EPSAntialias", 5));
  ASSERT_TRUE(m_store.WriteProfileString("Decoding", "EPSPageSizeX2", "8,5"));
  ASSERT_TRUE(m_store.WriteProfileInt("Decoding", "EPSResolution", 300));
  SFormatOptions options = Load(kDirectionRead, keFileFormatEPS);
  EXPECT_EQ(1, +options.nAntialias);  // a 0/1 option stores 1
  EXPECT_EQ(8.0f, +options.fPageSizeX2);  // the conversion stops at the comma
  EXPECT_EQ(300, +options.nResolution);
  // Only the entries written above change. This one was not in the profile and keeps its default
  // of 11.
  EXPECT_EQ(11.0f, +options.fPageSizeY2);
  EXPECT_EQ(152, +options.nVariant);

  // A second, empty store shows the values that the entries above replaced: 8.5 against 8 for the
  // page width and 72 against 300 for the resolution.
  CSettingsStore empty;
  CRecordingHook defaults(empty);
  SFormatOptions plain;
  ASSERT_EQ(kResultOk, CFormatOptionKeys().LoadOptions(&defaults, kDirectionRead, keFileFormatEPS, &plain, nullptr));
  EXPECT_EQ(8.5f, +plain.fPageSizeX2);
  EXPECT_EQ(72, +plain.nResolution);
}

TEST_F(FormatOptions, WritingGifAndJpeg) {
  SFormatOptions gif = Load(kDirectionWrite, keFileFormatGIF);
  // The keys are compared before the JPEG load below adds its own to the same list.
  EXPECT_EQ((std::vector<std::string>{"Encoding/GIFInterlace", "Encoding/GIFVariant"}), m_hook.keys);
  EXPECT_EQ(0, +gif.bInterlace);
  EXPECT_EQ(41, +gif.nVariant);
  SFormatOptions jpeg = Load(kDirectionWrite, keFileFormatJPG);
  EXPECT_EQ(15, +jpeg.nCompressionFactor);
  EXPECT_EQ(70, +jpeg.nVariant);
  EXPECT_EQ(1, +jpeg.nJpgWriteFlag);
  EXPECT_EQ(0, +jpeg.nJpgWriteWord);
}

TEST(FormatOptionKeys, KeysNeedAPrefixAndAnIndexInRange) {
  CFormatOptionKeys keys;
  CString strKey;
  // The section call picks the direction and the key prefix, and it has to come before OptionKey,
  // which only joins that prefix to the option's name.
  ASSERT_EQ(kResultOk, keys.SetSection(kDirectionWrite, nullptr, keFileFormatTIFF));
  EXPECT_EQ(kResultOk, keys.OptionKey(17, &strKey));
  EXPECT_EQ("TIFFReqFitsCValue", strKey);
  EXPECT_EQ(kResultBadArgument, keys.OptionKey(32, &strKey));
  // A refused index also clears the string, so the key from the previous call cannot be taken for
  // this one.
  EXPECT_EQ("", strKey);
  // Choosing a format without a prefix succeeds; the failure comes only when a key is asked for,
  // even with a valid index.
  ASSERT_EQ(kResultOk, keys.SetSection(kDirectionRead, nullptr, keFileFormatPSD));
  EXPECT_EQ(kResultBadArgument, keys.OptionKey(0, &strKey));
  EXPECT_EQ(kResultBadArgument, keys.SetSection(2, nullptr, keFileFormatJPG));
  CString strName;
  EXPECT_EQ(kResultBadArgument, FormatShortName(keFileFormatPSD, &strName));
  EXPECT_EQ(kResultOk, FormatShortName(keFileFormatPGM, &strName));
  // Formats can share a short name: PGM is stored under PBM, so both use the same profile keys.
  EXPECT_EQ("PBM", strName);
}

TEST(FileFmtHook, PaletteAndItsInverseColourMap) {
  CSettingsStore store;
  CStoreFileFmtHook hook(store, "/opt/sorvale", "Sorvale");
  // The folder was given without a closing slash and comes back with one, which is what lets the
  // file name below be appended directly.
  EXPECT_EQ("/opt/sorvale/", hook.GetAppFolder());
  CString strPath;
  ASSERT_TRUE(hook.GetPathInAppFolder("tips.txt", &strPath));
  EXPECT_EQ("/opt/sorvale/tips.txt", strPath);
  const RGBQUAD* pPalette = nullptr;
  ASSERT_EQ(kResultOk, hook.GetStandardPalette(&pPalette));
  HGLOBAL hMap = nullptr;
  ASSERT_EQ(kResultOk, hook.GetInverseColorMap(&hMap));
  // The map has one byte for each 5-5-5 colour, 32 x 32 x 32 = 32768, and each byte is a palette
  // index.
  ASSERT_EQ(32768u, KML_GlobalSize(hMap, __FILE__, __LINE__));
  auto* pMap = static_cast<const BYTE*>(KML_GlobalLock(hMap, __FILE__, __LINE__));
  // Every palette colour maps to an entry of the same colour within one 5-5-5 cell.
  for (int i = 0; i < 256; ++i) {
    const RGBQUAD& q = pPalette[i];
    // Each channel drops its low 3 bits, and red, green and blue then form a 15-bit index. White
    // gives 31 x 1024 + 31 x 32 + 31 = 32767, the last entry.
    const RGBQUAD& m = pPalette[pMap[(q.rgbRed >> 3) * 1024 + (q.rgbGreen >> 3) * 32 + (q.rgbBlue >> 3)]];
    // A cell spans 8 levels in each channel, so two colours that fall into the same cell differ by
    // 7 at most.
    EXPECT_LE(std::max({std::abs(q.rgbRed - m.rgbRed), std::abs(q.rgbGreen - m.rgbGreen), std::abs(q.rgbBlue - m.rgbBlue)}), 7)
        << i;
  }
  EXPECT_EQ(0, pMap[0]);        // black
  EXPECT_EQ(215, pMap[32767]);  // white
  KML_GlobalUnlock(hMap, __FILE__, __LINE__);
  HGLOBAL hAgain = nullptr;
  ASSERT_EQ(kResultOk, hook.GetInverseColorMap(&hAgain));
  // The second call hands out the same handle, so callers share one block and one of them freeing
  // it would affect the others.
  EXPECT_EQ(hMap, hAgain);
  hook.WriteProfileInt("General", "Value", 4);
  EXPECT_EQ(4, store.GetProfileInt("general", "value", 0));
}

}  // namespace
