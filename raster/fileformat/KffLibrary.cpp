/*
 * Identifies picture formats and releases the memory blocks that decoders hand over. One table
 * ties each format id to its description and extensions, and serves both the text lookup for file
 * filters and detection by file name. Detection by content ignores that table and compares
 * signatures at the start and end of the file. Both detections report an unrecognized picture as
 * success with the unknown id, and keep error codes for bad arguments or failed reads.
 */
#include "raster/fileformat/KffLibrary.h"

#include <cstring>
#include <string>

#include "platform/CString.h"
#include "platform/KResult.h"
#include "raster/fileformat/CKFileDisk.h"

namespace {

// Passed with the line number to each KML_GlobalFree call here, to name the place of the release.
constexpr const char kSource[] = "raster/fileformat/KffLibrary";

// Extensions are separated by semicolons and carry no dot, the form ListHasExtension parses.
struct SFormatText {
  int nId;
  const char* pszText;  // description|extensions
};

// Every id of the capability table, in ascending order; detection by name takes the first id
// that claims an extension.
constexpr SFormatText kFormatTexts[] = {
    {1, "Windows Bitmap|bmp"},
    {3, "Clipboard Picture|clp"},
    {4, "CUT Picture|cut"},
    {5, "Multi-page PCX Picture|dcx"},
    {6, "Device-Independent Bitmap|dib"},
    {7, "Enhanced Metafile|emf"},
    {8, "Encapsulated PostScript|eps;epsf"},
    {9, "FlashPix Picture|fpx"},
    {10, "GIF Picture|gif"},
    {11, "IFF Picture|iff"},
    {12, "GEM Image|img"},
    {14, "Computer Graphics Metafile|cgm"},
    {15, "PIC Picture|pic"},
    {17, "JPEG Picture|jpg;jpeg;jpe"},
    {18, "KDC Camera Picture|kdc"},
    {19, "Interleaved Bitmap|lbm"},
    {20, "MacPaint Picture|mac"},
    {21, "MSP Picture|msp"},
    {22, "Portable Bitmap|pbm"},
    {23, "Photo CD Picture|pcd"},
    {24, "PCX Picture|pcx"},
    {25, "Portable Greymap|pgm"},
    {26, "PIC Chart|pic"},
    {27, "PICT Picture|pct;pict"},
    {28, "PNG Picture|png"},
    {29, "Portable Pixmap|ppm;pnm"},
    {30, "PSD Layered Picture|psd"},
    {31, "QRT Picture|qrt"},
    {32, "Sun Raster Picture|ras;sun"},
    {33, "RLE Picture|rle"},
    {34, "Scitex Picture|sct"},
    {35, "Targa Picture|tga"},
    {36, "TIFF Picture|tif;tiff"},
    {37, "Windows Metafile|wmf"},
    {38, "WPG Graphic|wpg"},
    {39, "SGI Picture|rgb;sgi"},
    {100, "SVG Drawing|svg;svgz"},
    {101, "Camera Raw Picture|crw;cr2;nef"},
    {102, "WebP Picture|webp"},
    {104, "Windows Icon|ico"},
    {105, "Windows Cursor|cur"},
    {106, "Animated Cursor|ani"},
    {107, "Portable Document|pdf"},
    {108, "JPEG 2000 Picture|jp2;j2k"},
    {109, "Paint Picture|pnt"},
};

// Unlike the table texts this is a complete filter entry, with its pattern and closing bar.
constexpr char kAllFilesText[] = "All Files (*.*)|*.*|";

// The first text is a slice of a list without its own terminator, hence the length. Comparing
// lengths first keeps tif from matching tiff and keeps the loop inside both texts. Only ASCII
// letters are folded.
bool EqualNoCase(const char* a, std::size_t nA, const char* b) {
  if (std::strlen(b) != nA) return false;
  for (std::size_t i = 0; i < nA; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Looks only behind the bar, so words of the description cannot match. For JPEG in "jpg;jpeg;jpe"
// the first entry fails on length and the second matches.
bool ListHasExtension(const char* pszText, const char* pszExtension) {
  const char* p = std::strchr(pszText, '|');
  if (!p) return false;
  ++p;
  while (*p) {
    const char* pEnd = std::strchr(p, ';');
    std::size_t n = pEnd ? static_cast<std::size_t>(pEnd - p) : std::strlen(p);
    if (EqualNoCase(p, n, pszExtension)) return true;
    if (!pEnd) break;
    p = pEnd + 1;
  }
  return false;
}

// The length is passed because some signatures contain zero bytes, where strlen would stop early.
bool Starts(const std::uint8_t* p, std::size_t n, const char* pszMagic, std::size_t nMagic) {
  return n >= nMagic && std::memcmp(p, pszMagic, nMagic) == 0;
}

// Returns at the first match. Weak signatures of a byte or two are backed by further conditions,
// since ordinary data could begin the same way.
int DetectByContent(const std::uint8_t* p, std::size_t n, const std::uint8_t* pTail, std::size_t nTail) {
  if (Starts(p, n, "\x89PNG\r\n\x1A\n", 8)) return keFileFormatPNG;
  if (Starts(p, n, "\xFF\xD8\xFF", 3)) return keFileFormatJPG;
  if (Starts(p, n, "GIF87a", 6) || Starts(p, n, "GIF89a", 6)) return keFileFormatGIF;
  if (Starts(p, n, "II*\0", 4) || Starts(p, n, "MM\0*", 4)) return keFileFormatTIFF;
  if (Starts(p, n, "8BPS", 4)) return keFileFormatPSD;
  // Two letters alone would match plain text, so a minimum length is asked as well.
  if (Starts(p, n, "BM", 2) && n >= 18) return keFileFormatBMP;
  if (n >= 3 && p[0] == 'P' && p[1] >= '1' && p[1] <= '6' &&
      (p[2] == ' ' || p[2] == '\t' || p[2] == '\n' || p[2] == '\r' || p[2] == '#')) {
    // The digit names the kind in both text and binary form: P2 and P5 are greymaps, P3 and P6
    // pixmaps.
    int nKind = p[1] - '0';
    return nKind == 1 || nKind == 4 ? keFileFormatPBM : nKind == 2 || nKind == 5 ? keFileFormatPGM : keFileFormatPPM;
  }
  if (Starts(p, n, "\xB1\x68\xDE\x3A", 4)) return keFileFormatDCX;
  // The first byte is also a line feed, so version, encoding and bit depth must all be plausible
  // too.
  if (n >= 4 && p[0] == 0x0A && p[1] <= 5 && p[2] == 1 && (p[3] == 1 || p[3] == 2 || p[3] == 4 || p[3] == 8))
    return keFileFormatPCX;
  if (Starts(p, n, "\x59\xA6\x6A\x95", 4)) return keFileFormatRAS;
  if (n >= 4 && p[0] == 0x01 && p[1] == 0xDA && p[2] <= 1) return keFileFormatRGB;
  // This is the placeable header; a metafile without it is not recognized by content.
  if (Starts(p, n, "\xD7\xCD\xC6\x9A", 4)) return keFileFormatWMF;
  // The leading record type 1 is too common by itself; the signature at offset 40 decides, which
  // needs 44 bytes.
  if (n >= 44 && p[0] == 1 && p[1] == 0 && p[2] == 0 && p[3] == 0 && std::memcmp(p + 40, " EMF", 4) == 0)
    return keFileFormatEMF;
  if (Starts(p, n, "\xC5\xD0\xD3\xC6", 4) || Starts(p, n, "%!PS-Adobe", 10)) return keFileFormatEPS;
  // FORM is a general container, so the type at offset 8 must name a bitmap.
  if (n >= 12 && Starts(p, n, "FORM", 4) && (std::memcmp(p + 8, "ILBM", 4) == 0 || std::memcmp(p + 8, "PBM ", 4) == 0))
    return keFileFormatIFF;
  // Targa has no signature at its start, only this optional 18-byte footer, so files without it
  // stay unknown.
  if (nTail >= 18 && std::memcmp(pTail + nTail - 18, "TRUEVISION-XFILE.\0", 18) == 0) return keFileFormatTGA;
  return keFileFormatUnknown;
}

}  // namespace

// Returns the characters copied without the terminator. A text too long is cut but still
// terminated: "PNG Picture|png" in a buffer of 8 becomes "PNG Pic" and returns 7. An unknown id
// leaves an empty text and returns 0.
int LoadKFFFilterString(int nId, char* pszBuffer, int nSize) {
  if (!pszBuffer || nSize <= 0) return 0;
  const char* pszText = nullptr;
  if (nId == kAllFilesTextId) pszText = kAllFilesText;
  for (const SFormatText& t : kFormatTexts)
    if (t.nId == nId) pszText = t.pszText;
  if (!pszText) {
    pszBuffer[0] = '\0';
    return 0;
  }
  std::size_t n = std::strlen(pszText);
  if (n > static_cast<std::size_t>(nSize - 1)) n = static_cast<std::size_t>(nSize - 1);
  std::memcpy(pszBuffer, pszText, n);
  pszBuffer[n] = '\0';
  return static_cast<int>(n);
}

int ImageTypeByFilename(const char* pszName, int* pnId) {
  if (!pnId) return KMakeError(kResultBadArgument);
  *pnId = keFileFormatUnknown;
  if (!pszName) return KMakeError(kResultBadArgument);
  const char* pDot = std::strrchr(pszName, '.');
  // A slash after the last dot means the dot belongs to a folder, as in "/a.b/c", and the name has
  // no extension.
  if (!pDot || std::strchr(pDot, '/')) return kResultOk;
  CString strExtension = pDot + 1;
  strExtension.TrimRight();
  if (strExtension.IsEmpty()) return kResultOk;
  // Table order settles shared extensions: pic is claimed by ids 15 and 26, and 15 wins.
  for (const SFormatText& t : kFormatTexts) {
    if (ListHasExtension(t.pszText, strExtension.c_str())) {
      *pnId = t.nId;
      break;
    }
  }
  return kResultOk;
}

int ImageTypeByKFile(vcKFile* pFile, int* pnId) {
  if (!pnId) return KMakeError(kResultBadArgument);
  *pnId = keFileFormatUnknown;
  if (!pFile) return KMakeError(kResultBadArgument);
  try {
    bool bWasOpen = pFile->IsOpen();
    if (!bWasOpen) pFile->Open(kFileOpenRead);
    std::uint64_t nSize = pFile->GetFileSize();
    // The furthest test on the head ends at byte 44, so 64 bytes are enough; the tail is the size
    // of the Targa footer.
    std::uint8_t head[64] = {}, tail[18] = {};
    pFile->Seek(0);
    std::size_t nHead = pFile->Read(head, sizeof head);
    std::size_t nTail = 0;
    // A shorter file has no room for the footer, and the subtraction would wrap below zero.
    if (nSize >= sizeof tail) {
      pFile->Seek(nSize - sizeof tail);
      nTail = pFile->Read(tail, sizeof tail);
    }
    // A file that was already open stays open, positioned at its start and not where the caller
    // had left it.
    pFile->Seek(0);
    if (!bWasOpen) pFile->Close();
    *pnId = DetectByContent(head, nHead, tail, nTail);
  } catch (const CKException& e) {
    if (pFile->IsOpen()) pFile->Close();
    return KMakeError(e.GetErrorCode());
  }
  return kResultOk;
}

// Releases the three blocks but not the record itself. Clearing each handle makes a second call
// harmless.
void FreeLayer(SLayerData* pLayer) {
  if (!pLayer) return;
  for (HGLOBAL* ph : {&pLayer->hPixels, &pLayer->hTransparency, &pLayer->hMask}) {
    if (*ph) KML_GlobalFree(*ph, kSource, __LINE__);
    *ph = nullptr;
  }
}

// Follows the same rule as FreeLayer: the record stays with the caller, and its cleared handle is
// skipped next time.
void FreeShape(SShapeData* pShape) {
  if (!pShape) return;
  if (pShape->hData) KML_GlobalFree(pShape->hData, kSource, __LINE__);
  pShape->hData = nullptr;
}
