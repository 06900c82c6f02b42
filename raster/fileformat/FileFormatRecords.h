#pragma once
// Records exchanged between the file utility, the format decoders and the read conduit. Each
// begins with a size tag that its receiver checks. Records without blocks or pointers keep
// their packed byte layout, so the tag is their size; records that carry memory blocks or
// pointers hold them at native width and keep their tag as the name of their kind.

#include <cstddef>
#include <cstdint>

#include "platform/WinTypes.h"
#include "platform/BitmapInfo.h"
#include "platform/memory/KMemoryManager.h"

struct SConduit;
class vcKFile;

// File format ids.
enum tagKelmFileFormats : int {
  keFileFormatUnknown = 0,
  keFileFormatBMP = 1,
  keFileFormatCLP = 3,
  keFileFormatCUT = 4,
  keFileFormatDCX = 5,
  keFileFormatDIB = 6,
  keFileFormatEMF = 7,
  keFileFormatEPS = 8,
  keFileFormatFPX = 9,
  keFileFormatGIF = 10,
  keFileFormatIFF = 11,
  keFileFormatIMG = 12,
  keFileFormatCGM = 14,
  keFileFormatPIC = 15,
  keFileFormatJPG = 17,
  keFileFormatKDC = 18,
  keFileFormatLBM = 19,
  keFileFormatMAC = 20,
  keFileFormatMSP = 21,
  keFileFormatPBM = 22,
  keFileFormatPCD = 23,
  keFileFormatPCX = 24,
  keFileFormatPGM = 25,
  keFileFormatLPIC = 26,
  keFileFormatPICT = 27,
  keFileFormatPNG = 28,
  keFileFormatPPM = 29,
  keFileFormatPSD = 30,
  keFileFormatQRT = 31,
  keFileFormatRAS = 32,
  keFileFormatRLE = 33,
  keFileFormatSCT = 34,
  keFileFormatTGA = 35,
  keFileFormatTIFF = 36,
  keFileFormatWMF = 37,
  keFileFormatWPG = 38,
  keFileFormatRGB = 39,
  keFileFormatSVG = 100,  // the program's own documents: never an image
  keFileFormatRAW = 103,
};

#pragma pack(push, 1)

// What a decoder knows of a picture.
struct SGraphicAttributes {
  std::uint32_t nSize;             // 61
  std::int32_t nHeight;
  std::int32_t nWidth;
  double dResolution;
  std::int32_t nResolutionUnit;    // 1 per inch, 2 per centimetre
  std::uint16_t nBitCount;         // 1, 4, 8 or 24; larger counts are taken as 24
  std::uint16_t nBitCount2;
  std::uint16_t nValue28;
  std::uint16_t nValue30;
  BYTE bGrey;                      // 1: the picture is grey
  BYTE reserved33[2];
  std::uint32_t nPass35;
  std::uint32_t nPass39;
  std::uint32_t nFileSize;
  BYTE reserved47[2];
  std::uint32_t nBuiltByProgram;   // 1 when the program filled the record itself
  BYTE reserved53[8];
};
static_assert(sizeof(SGraphicAttributes) == 61, "packed record");
constexpr std::uint32_t kGraphicAttributesTag = 61;

// The options of one read or write of a format.
struct SFormatOptions {
  std::uint32_t nSize;             // 642
  std::int32_t nFormatId;
  std::int32_t nVariant;
  std::int32_t nCompression;
  std::int32_t nCompressionMath;
  std::int16_t nCompressionFactor;
  BYTE nJpgWriteFlag;              // 1 after the JPEG write defaults
  std::int32_t nJpgWriteWord;      // 0 after the JPEG write defaults
  std::int32_t nPlanes;
  BYTE bMonochrome;
  BYTE bPreview;
  BYTE bInterlace;
  BYTE bInvertLines;
  BYTE bColorOrder;
  BYTE bInterleaving;
  BYTE bHeader;
  std::int32_t nHeaderLength;
  BYTE nDepth;
  BYTE bPrompt;                    // the decoder may show its options dialog
  BYTE bVectorData;
  std::int32_t nReqWidth;
  std::int32_t nReqHeight;
  std::int32_t nLoadSize;
  BYTE bOptimizeSize;
  float fPageSizeX1;
  float fPageSizeX2;
  float fPageSizeY1;
  float fPageSizeY2;
  std::int32_t nResolution;
  std::int32_t nAntialias;
  std::int32_t nReturnAlpha;
  BYTE reserved86[539];
  std::int16_t nVersion;
  BYTE reserved627[2];
  std::int32_t nFitFilter;
  float fFitValue;
  BYTE reserved637[3];
  BYTE bKeepOptions;
  BYTE bSmoothVectorData;
};
static_assert(sizeof(SFormatOptions) == 642, "packed record");
static_assert(offsetof(SFormatOptions, bPrompt) == 43 && offsetof(SFormatOptions, nLoadSize) == 53 &&
                  offsetof(SFormatOptions, nVersion) == 625 && offsetof(SFormatOptions, bKeepOptions) == 640,
              "option places");
constexpr std::uint32_t kFormatOptionsTag = 642;

// Extra facts a decoder may deliver; the block belongs to the receiver.
struct SAuxiliaryInfo {
  std::uint32_t nSize;             // 32
  BYTE data[20];
  std::uint32_t nBlockSize;
  HGLOBAL hBlock;
};
constexpr std::uint32_t kAuxiliaryInfoTag = 32;

struct SExtendedInfo {
  std::uint32_t nSize;             // 2964
  BYTE data[2960];
};
static_assert(sizeof(SExtendedInfo) == 2964, "packed record");
constexpr std::uint32_t kExtendedInfoTag = 2964;

// Everything a caller learns of a file without its pixels.
struct SImageFileInfo {
  SGraphicAttributes attributes;
  SFormatOptions options;
  SAuxiliaryInfo auxiliary;
  SExtendedInfo extended;
  BYTE trailing[4];
};

// How a decode went: the layer mode and the warnings collected.
struct SDecodeReport {
  std::uint32_t nSize;             // 60
  std::uint32_t reserved[3];
  std::int32_t nFormatId;
  std::int32_t bWantsPixels;
  std::int32_t nLayerModePixels;   // layer mode when pixels are wanted (3: by format)
  std::int32_t nLayerModeOther;    // layer mode otherwise (3: by format)
  std::int32_t nLayerMode;         // resolved: 0 the finished picture, 1 no pixels, 2 every layer
  std::int32_t nWarningCount;
  std::int32_t nWarnings[5];
};
static_assert(sizeof(SDecodeReport) == 60, "packed record");
constexpr std::uint32_t kDecodeReportTag = 60;

// Size of a thumbnail, asked or offered.
struct SThumbnailSize {
  std::uint32_t nSize;             // 14
  std::uint32_t nWidth;
  std::uint32_t nHeight;
  std::uint16_t nBits;
};
static_assert(sizeof(SThumbnailSize) == 14, "packed record");
constexpr std::uint32_t kThumbnailSizeTag = 14;

#pragma pack(pop)

// A decoder's palette: a block of RGB quads and its entry count.
struct SPaletteRecord {
  std::uint32_t nSize;             // 12
  HGLOBAL hPalette;
  std::uint32_t nCount;
};
constexpr std::uint32_t kPaletteRecordTag = 12;

// What a caller wants of a thumbnail.
struct SThumbnailRequest {
  const RGBQUAD* pPalette;         // 256 entries, for bit counts below 24
  HGLOBAL hInverseMap;             // inverse colour map of that palette
  std::uint32_t nUnused;
  std::uint32_t nWidth;
  std::uint32_t nHeight;
  std::uint16_t nBits;             // 1, 4, 8 or 24
};

// A thumbnail a decoder delivers.
struct SThumbnailRecord {
  std::uint32_t nWord;
  HGLOBAL hDib;
  HGLOBAL hSecond;                 // freed by the receiver
};

// A named item of a file (a path, a page): the block passes to the receiver.
struct SNamedItem {
  std::uint32_t nSize;             // 281
  char szName[256];
  HGLOBAL hBlock;
  std::uint32_t nWords[4];
  BYTE bTrailing;
};
constexpr std::uint32_t kNamedItemTag = 281;

// Records whose blocks the receiver releases.
struct SBlockRecord {
  std::uint32_t nSize;
  HGLOBAL hBlock;
  std::uint32_t nWords[4];
};
struct STwoBlockRecord {
  std::uint32_t nSize;
  char szName[256];
  std::uint16_t nSize1;
  std::uint16_t nSize2;
  HGLOBAL hBlock1;
  HGLOBAL hBlock2;
};
struct SLongBlockRecord {
  BYTE data[517];
  HGLOBAL hBlock1;
  HGLOBAL hBlock2;                 // released only by the two-block release
};

// A vector shape a decoder delivers; the read conduit only releases it.
struct SShapeData {
  std::uint32_t nSize;
  HGLOBAL hData;
};

// One layer of a layered picture. The blocks are packed DIBs: the pixels at the picture's bit
// count, the transparency and the layer mask at 8 bits. Rectangles are in picture pixels.
struct SLayerData {
  std::uint32_t nSize;             // kLayerDataTag
  char szName[256];
  std::int32_t nKind;              // 0 pixels, 1 adjustment, 2 fill; others are not merged
  HGLOBAL hPixels;
  HGLOBAL hTransparency;           // 0: opaque
  RECT rcLayer;
  BYTE nFlags;                     // bit 0: visible
  BYTE nOpacity;                   // 0..255
  BYTE nBlendMode;                 // layer blend mode id
  HGLOBAL hMask;                   // 0: no layer mask
  RECT rcMask;
  BYTE bMaskDisabled;
  BYTE nMaskDefault;               // what lies outside the mask rectangle: 0 hidden, else shown
  // Blend ranges: grey, red, green, blue and a fifth channel; per channel four bytes for this
  // layer, then four for the picture underneath (black low, black high, white low, white high).
  BYTE blendRanges[40];
};
constexpr std::uint32_t kLayerDataTag = 334;
constexpr BYTE kLayerVisible = 1;

// The progress record of a request; the function answers non-zero to cancel.
struct SProgressRecord {
  std::uint32_t nReserved0;
  std::uint32_t nPosition;
  std::uint32_t nRange;
  std::uint32_t nReserved[3];
  int (*pfnProgress)(SProgressRecord* pRecord);
};

// One call of a decoder: the file, what is wanted and the conduit to deliver through.
struct tSFILEREQUEST {
  std::uint32_t nSize;             // 1174
  void* hOwnerWindow;
  void* hInstance;
  SProgressRecord progress;
  char szCaption[64];
  std::uint32_t nZero108;
  char szFileName[513];
  char szSecondFileName[513];
  std::uint32_t nZero1138;
  std::int32_t nImageHeight;       // wanted sizes, 0: none
  std::int32_t nImageWidth;
  std::int32_t nThumbnailHeight;
  std::int32_t nThumbnailWidth;
  std::int32_t bMayOpenByName;     // the file object may be made from the file name
  std::int32_t bOwnsFile;          // the file object is deleted after the decode
  vcKFile* pFile;
  SConduit* pConduit;
};
constexpr std::uint32_t kFileRequestTag = 1174;
