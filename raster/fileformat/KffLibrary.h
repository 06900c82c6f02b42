#pragma once
// The format library: one decoder per format, each reading the request's file and delivering
// through the request's conduit the attributes, the options and the picture (or its layers).
// Decoders answer 0, 100 cancelled, 101 a file whose sizes, counts or offsets do not fit (or
// that is not of the format), 102 out of memory, 213 a format or variant no decoder here reads.
// Format texts, detection by name and content, and the release of delivered records live here
// too.

#include "raster/fileformat/FileFormatRecords.h"

// The largest picture (and layer) a decoder makes: 2^28 pixels unless set otherwise (0
// restores it). Larger ones are refused with 101 before anything is allocated.
constexpr std::uint64_t kDefaultDecodePixelLimit = std::uint64_t{1} << 28;
void SetDecodePixelLimit(std::uint64_t nPixels);
// The memory a decoded picture may take at the depth it is decoded to, rows padded as a
// bitmap's are, its transparency included: 512 MB. Larger ones are refused with 101 before
// they are allocated, and so is a load that would make one larger than that afterwards.
constexpr std::uint64_t kDecodeByteBudget = std::uint64_t{512} << 20;
// Whether a picture of this size and depth (with an 8-bit transparency beside it) fits.
bool KFitsDecodeBudget(std::int64_t nWidth, std::int64_t nHeight, int nBits, bool bMask = false);

// Formats read here.
int DecodeBMP(tSFILEREQUEST* pRequest);  // BMP and DIB, uncompressed, RLE4, RLE8, bit fields
int DecodeGIF(tSFILEREQUEST* pRequest);  // the first frame
int DecodeJPG(tSFILEREQUEST* pRequest);
int DecodePNG(tSFILEREQUEST* pRequest);
int DecodePSD(tSFILEREQUEST* pRequest);  // 8-bit RGB and grey, raw and RLE channels, layers
int DecodePXM(tSFILEREQUEST* pRequest);  // PBM, PGM, PPM, plain and raw
int DecodeTGA(tSFILEREQUEST* pRequest);
int DecodeTIF(tSFILEREQUEST* pRequest);  // the first page

// Formats of the capability table that no decoder here reads: each answers 213.
int DecodeCGM(tSFILEREQUEST* pRequest);
int DecodeCISRLE(tSFILEREQUEST* pRequest);
int DecodeCLP(tSFILEREQUEST* pRequest);
int DecodeCUT(tSFILEREQUEST* pRequest);
int DecodeDCX(tSFILEREQUEST* pRequest);
int DecodeEMF(tSFILEREQUEST* pRequest);
int DecodeEPS(tSFILEREQUEST* pRequest);
int DecodeFPX(tSFILEREQUEST* pRequest);
int DecodeIFF(tSFILEREQUEST* pRequest);
int DecodeIMG(tSFILEREQUEST* pRequest);
int DecodeKDC(tSFILEREQUEST* pRequest);
int DecodeLPIC(tSFILEREQUEST* pRequest);
int DecodeMAC(tSFILEREQUEST* pRequest);
int DecodeMSP(tSFILEREQUEST* pRequest);
int DecodePCD(tSFILEREQUEST* pRequest);
int DecodePCX(tSFILEREQUEST* pRequest);
int DecodePIC(tSFILEREQUEST* pRequest);
int DecodePICT(tSFILEREQUEST* pRequest);
int DecodeQRT(tSFILEREQUEST* pRequest);
int DecodeRAS(tSFILEREQUEST* pRequest);
int DecodeRGB(tSFILEREQUEST* pRequest);
int DecodeSCT(tSFILEREQUEST* pRequest);
int DecodeWMF(tSFILEREQUEST* pRequest);
int DecodeWPG(tSFILEREQUEST* pRequest);

constexpr BYTE kRleKindBmp = 1;
constexpr BYTE kRleKindCompuServe = 10;
// The kind of an RLE file: kRleKindBmp for a run-length BMP, kRleKindCompuServe otherwise.
int PickRLEType(tSFILEREQUEST* pRequest, BYTE* pnKind);

// The format id of a file name by its extension, or of a file by its content; 0 unknown.
int ImageTypeByFilename(const char* pszName, int* pnId);
int ImageTypeByKFile(vcKFile* pFile, int* pnId);

constexpr int kAllFilesTextId = 9000;
// The format's text, "description|ext;ext", into the buffer (cut to nSize - 1 characters);
// kAllFilesTextId gives the all-files filter. Answers the text's length, 0 for an unknown id.
int LoadKFFFilterString(int nId, char* pszBuffer, int nSize);

// Release what a decoder delivered: the blocks are freed and cleared.
void FreeLayer(SLayerData* pLayer);
void FreeShape(SShapeData* pShape);

// Gradient files (".kgd", ".grd"). The layout, little-endian throughout:
//   "KGD1", u16 gradient count, then per gradient:
//   u8 colour space (0 RGB; a gradient of any other space is skipped), u8 name length, the
//   UTF-8 name, u16 colour-stop count, u16 transparency-stop count, the colour stops (u32
//   colour, u32 kind, u16 location, u16 midpoint: 12 bytes each), the transparency stops (u8
//   opacity, u16 location, u16 midpoint: 5 bytes each).
// Every count and length is checked against the bytes that remain before anything is
// allocated; a short file, bytes after the last gradient or another magic is refused with 101.
struct SGradientColorStop {  // 12 bytes
  std::uint32_t nColor;
  std::uint32_t nKind;  // 0 the colour applies, 1 foreground colour, 2 background colour
  std::uint16_t nLocation;
  std::uint16_t nMidpoint;
};
#pragma pack(push, 1)
struct SGradientTransparencyStop {  // 5 bytes
  std::uint8_t nOpacity;
  std::uint16_t nLocation;
  std::uint16_t nMidpoint;
};
#pragma pack(pop)
constexpr int kGradientNameSize = 256;
// One gradient; the two stop blocks hold nColorCount and nTransparencyCount records.
struct SGradientRecord {
  char szName[kGradientNameSize];
  HGLOBAL hColorStops;
  HGLOBAL hTransparencyStops;
  std::uint16_t nColorCount;
  std::uint16_t nTransparencyCount;
};
constexpr std::uint32_t kGradientRequestSize = 22;
struct SGradientRequest {
  std::uint32_t nSize;      // kGradientRequestSize
  std::uint32_t nMode;      // 0: the only mode read and written
  std::uint32_t nReserved;
  vcKFile* pFile;           // the file read or written (a CKFileDisk to write)
  HGLOBAL hGradients;       // nCount SGradientRecords
  std::uint16_t nCount;
};
constexpr int kResultUnsupportedColorSpace = 340;
// Reads the request's file into gradient records: 0, 340 when gradients in another colour space
// were skipped (the others delivered), 207 an empty file, 101 a file not of this layout or cut
// short, 102 out of memory, 103 a mode other than 0. Nothing is delivered on failure.
int DecodeGRD(SGradientRequest* pRequest);
// Writes the request's records to its file (a CKFileDisk), replacing it whole: 0, 101 when
// there is no gradient, a gradient without colour or transparency stops, or the file is not a
// disk file; 118 when it cannot be written. A name is written up to its zero, at most 255
// bytes, cut at a UTF-8 character boundary.
int EncodeGRD(SGradientRequest* pRequest);
// Frees the records and their stop blocks and clears the request's handle and count.
void FreeGradientRequest(SGradientRequest* pRequest);
