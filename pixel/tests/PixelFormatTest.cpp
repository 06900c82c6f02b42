/*
 * Pins down the format queries, channel sets, packed colour words and premultiplication helpers
 * with exact values. The functions are called directly and the tests share no state, so their
 * order does not matter. Several expected numbers depend on where a fraction is dropped, so a
 * change of rounding in a table or a weight shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "pixel/PixelFormat.h"

TEST(PixelFormat, FormatTable) {
  struct SCase { int nFormat; const char* pszName; int nBits; int nChannels; bool bAlpha; bool bIndexed; };
  const SCase cases[] = {
      {-2, "keFormatCustom", -1, 0, false, false}, {-1, "keFormatNone", -1, 0, false, false},
      {0, "keFormatGrey", 8, 1, false, false},     {1, "keFormatGreyA", 16, 2, true, false},
      {2, "keFormatBGR", 24, 3, false, false},     {3, "keFormatBGRA", 32, 4, true, false},
      {4, "keFormatBGRxA", 32, 4, true, false},    {5, "keFormatIndex1", 1, 0, false, true},
      {6, "keFormatIndex4", 4, 0, false, true},    {7, "keFormatIndex8", 8, 0, false, true},
      {8, "<unknown", -1, 0, false, false},        {-3, "<unknown", -1, 0, false, false},
  };
  for (const SCase& c : cases) {
    KPixelFormat f = static_cast<KPixelFormat>(c.nFormat);
    EXPECT_STREQ(c.pszName, KFormatName(f)) << c.nFormat;
    EXPECT_EQ(c.nBits, BitsPerPixel(f)) << c.nFormat;
    EXPECT_EQ(c.nChannels, KFormatChannelCount(f)) << c.nFormat;
    EXPECT_EQ(c.bAlpha, KFormatHasAlpha(f)) << c.nFormat;
    EXPECT_EQ(c.bIndexed, KIsIndexedFormat(f)) << c.nFormat;
  }
  EXPECT_EQ(keFormatBGRxA, KGetDefaultPixelFormat());
}

TEST(PixelFormat, ChannelOffsetsAndSets) {
  // The result is a byte offset inside one pixel. BGR answers 0 for its absent alpha, which is
  // also a valid colour offset, so 0 alone does not prove that a channel exists.
  EXPECT_EQ(1, KFormatChannelOffset(keFormatGreyA, 3));
  EXPECT_EQ(0, KFormatChannelOffset(keFormatGreyA, 2));
  EXPECT_EQ(0, KFormatChannelOffset(keFormatBGR, 3));
  EXPECT_EQ(2, KFormatChannelOffset(keFormatBGR, 2));
  EXPECT_EQ(3, KFormatChannelOffset(keFormatBGRxA, 3));
  EXPECT_EQ(0, KFormatChannelOffset(keFormatIndex8, 2));
  EXPECT_EQ(0, KFormatChannelOffset(keFormatBGRA, -2));

  // Zero and up name one channel, -1 is the empty set, -2 the three colours and -3 the colours
  // plus alpha.
  EXPECT_EQ(3, KChannelSetCount(-2));
  EXPECT_EQ(4, KChannelSetCount(-3));
  EXPECT_EQ(1, KChannelSetCount(2));
  EXPECT_EQ(0, KChannelSetCount(-1));
  EXPECT_EQ(-1, KChannelSetFirst(-1));
  EXPECT_EQ(0, KChannelSetFirst(-3));
  EXPECT_EQ(2, KChannelSetFirst(2));
  EXPECT_EQ(3, KChannelSetNext(-3, 2));
  EXPECT_EQ(-1, KChannelSetNext(-2, 2));
  EXPECT_EQ(-1, KChannelSetNext(2, 1));
  // Walking a set visits exactly its channels.
  std::string visited;
  for (int c = KChannelSetFirst(-3); c != -1; c = KChannelSetNext(-3, c)) visited += char('0' + c);
  EXPECT_EQ("0123", visited);
}

TEST(PixelFormat, ColourWords) {
  EXPECT_EQ(0x80808080u, KPremultiplyColor(0x80FFFFFFu));
  EXPECT_EQ(0u, KPremultiplyColor(0x00FFFFFFu));
  EXPECT_EQ(0xFF123456u, KPremultiplyColor(0xFF123456u));
  EXPECT_EQ(0xFE0000FEu, KPremultiplyColor(0xFE0000FFu));  // 255 at alpha 254 gives 254
  EXPECT_EQ(0x01000001u, KPremultiplyColor(0x010000FFu));  // 255 at alpha 1 gives 1
  EXPECT_EQ(0x80563412u, KSwapRedBlue(0x80123456u));
  // In a colour word channel 0 is bits 16 to 23, although it is byte 0 of a BGR pixel in memory.
  EXPECT_EQ(0x00FF0000u, KChannelMask(0));
  EXPECT_EQ(0xFF000000u, KChannelMask(3));
  EXPECT_EQ(0xFFFFFFFFu, KChannelMask(-3));
}

TEST(PixelFormat, PremultiplyRoundTripOfRows) {
  // Alpha 128, 0 and 255 in turn. 200 * 128 / 255 = 100.4 is stored as 100, and alpha 0 wipes the
  // colour, which unpremultiplying cannot bring back.
  std::uint8_t px[] = {50, 100, 200, 128, 10, 20, 30, 0, 1, 2, 3, 255};
  PremultiplyRow(px, 3);
  const std::uint8_t premul[] = {25, 50, 100, 128, 0, 0, 0, 0, 1, 2, 3, 255};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(premul[i], px[i]) << i;
  UnpremultiplyRow(px, 3);
  // The table truncates: 50 at alpha 128 comes back as 99, not 100.
  const std::uint8_t back[] = {49, 99, 199, 128, 0, 0, 0, 0, 1, 2, 3, 255};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(back[i], px[i]) << i;

  // One row of 256 entries per alpha, indexed alpha * 256 + colour.
  const std::uint8_t* t = GetUnpremultiplyTable();
  EXPECT_EQ(0xFF, t[0x80 * 256 + 0x80]);
  EXPECT_EQ(0, t[0x37 * 256 + 0]);
  EXPECT_EQ(0, t[0 * 256 + 200]);
  EXPECT_EQ(200, t[255 * 256 + 200]);
  EXPECT_EQ(255, t[10 * 256 + 200]) << "colour above its alpha saturates";

  std::uint8_t ga[] = {64, 128, 7, 0};
  UnpremultiplyGreyARow(ga, 2);
  EXPECT_EQ(127, ga[0]);
  EXPECT_EQ(0, ga[2]);
}

TEST(PixelFormat, GreyWeightsTruncate) {
  // (77, 151, 28) x 255 >> 8: the weights sum to 256, so white stays 255 and the primaries
  // lose their fraction.
  EXPECT_EQ(76, KGreyValue(255, 0, 0));
  // 151 * 255 >> 8 = 150 and 28 * 255 >> 8 = 27, so the three primaries add up to 253, while white
  // is summed before the shift and keeps 255.
  EXPECT_EQ(150, KGreyValue(0, 255, 0));
  EXPECT_EQ(27, KGreyValue(0, 0, 255));
  EXPECT_EQ(255, KGreyValue(255, 255, 255));
}
