// Gradient files: the reader and writer of the layout described in KffLibrary.h.

#include <cstring>
#include <string>
#include <vector>

#include "platform/KResult.h"
#include "raster/fileformat/CKFileDisk.h"
#include "raster/fileformat/KffLibrary.h"

namespace {

constexpr const char* kSource = "KffLibraryGradients.cpp";
constexpr char kMagic[4] = {'K', 'G', 'D', '1'};
// One colour stop in the file takes 4 + 4 + 2 + 2 bytes. ParseFile multiplies this and the next
// size by the stop counts to bound a gradient before allocating it.
constexpr std::size_t kColorStopBytes = 12;
constexpr std::size_t kTransparencyStopBytes = 5;
// A gradient file is small; a larger one is not of this layout.
constexpr std::uint64_t kMaxFileBytes = std::uint64_t{64} << 20;

// Bounded reading over the file's bytes: every read first checks what remains.
class CReader {
 public:
  // The vector is held by reference, so it must outlive the reader and must not be resized while
  // it is read.
  CReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
  std::size_t Remaining() const { return m_bytes.size() - m_nAt; }
  // Comparing n with what remains, instead of adding it to the position first, cannot overflow; a
  // refused skip leaves the position unchanged.
  bool Skip(std::size_t n) {
    if (n > Remaining()) return false;
    m_nAt += n;
    return true;
  }
  bool U8(std::uint8_t& n) {
    if (Remaining() < 1) return false;
    n = m_bytes[m_nAt++];
    return true;
  }
  bool U16(std::uint16_t& n) {
    if (Remaining() < 2) return false;
    n = static_cast<std::uint16_t>(m_bytes[m_nAt] | (m_bytes[m_nAt + 1] << 8));
    m_nAt += 2;
    return true;
  }
  bool U32(std::uint32_t& n) {
    if (Remaining() < 4) return false;
    n = 0;
    // Starts at the highest byte, so 78 56 34 12 in the file comes out as 0x12345678.
    for (int i = 3; i >= 0; --i) n = (n << 8) | m_bytes[m_nAt + i];
    m_nAt += 4;
    return true;
  }
  const std::uint8_t* Here() const { return m_bytes.data() + m_nAt; }

 private:
  const std::vector<std::uint8_t>& m_bytes;
  std::size_t m_nAt = 0;
};

// A zero-filled block of n bytes (at least one, so an empty list still has a handle).
HGLOBAL Alloc(std::size_t n) { return KML_GlobalAlloc(GHND, static_cast<std::uint32_t>(n ? n : 1), kSource, __LINE__); }

// The parsed form of one gradient before it is put into blocks.
struct SParsed {
  std::string strName;
  std::vector<SGradientColorStop> colors;
  std::vector<SGradientTransparencyStop> transparencies;
};

// On failure out may hold the gradients parsed so far, so the caller must drop it. bSkipped is set
// but not cleared here and has to come in false.
int ParseFile(const std::vector<std::uint8_t>& bytes, std::vector<SParsed>& out, bool& bSkipped) {
  CReader reader(bytes);
  if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    return kResultBadArgument;
  reader.Skip(sizeof(kMagic));
  std::uint16_t nCount = 0;
  if (!reader.U16(nCount)) return kResultBadArgument;
  // The smallest gradient takes 6 bytes: refuse a count the file cannot hold before reserving.
  if (std::size_t{nCount} * 6 > reader.Remaining()) return kResultBadArgument;
  out.reserve(nCount);
  for (unsigned i = 0; i < nCount; ++i) {
    std::uint8_t nSpace = 0, nNameLength = 0;
    if (!reader.U8(nSpace) || !reader.U8(nNameLength)) return kResultBadArgument;
    if (nNameLength > reader.Remaining()) return kResultBadArgument;
    // The name is copied before the skip, because Here() moves with the position.
    std::string strName(reinterpret_cast<const char*>(reader.Here()), nNameLength);
    reader.Skip(nNameLength);
    std::uint16_t nColors = 0, nTransparencies = 0;
    if (!reader.U16(nColors) || !reader.U16(nTransparencies)) return kResultBadArgument;
    // 2 colour and 3 transparency stops take 24 + 15 = 39 bytes. Even two counts of 65535 give
    // only 1114095, so the sum cannot overflow.
    const std::size_t nStopBytes = nColors * kColorStopBytes + nTransparencies * kTransparencyStopBytes;
    if (nStopBytes > reader.Remaining()) return kResultBadArgument;
    // A skipped gradient still has its name and counts read, since its stops must be stepped over
    // exactly for the next gradient to start at the right byte.
    if (nSpace != 0) {
      reader.Skip(nStopBytes);
      bSkipped = true;
      continue;
    }
    SParsed gradient;
    // Cuts the name at its first zero; without one, find answers npos and substr keeps the whole
    // name. The length came from one byte, so at most 255 bytes reach Deliver.
    gradient.strName = strName.substr(0, strName.find('\0'));
    gradient.colors.resize(nColors);
    // The read results can be ignored here and in the transparency loop: nStopBytes has already
    // been checked against the remaining bytes.
    for (SGradientColorStop& stop : gradient.colors) {
      reader.U32(stop.nColor);
      reader.U32(stop.nKind);
      reader.U16(stop.nLocation);
      reader.U16(stop.nMidpoint);
    }
    gradient.transparencies.resize(nTransparencies);
    for (SGradientTransparencyStop& stop : gradient.transparencies) {
      // The stop record is packed, so its 16-bit fields may lie at odd addresses and cannot be
      // bound to the reader's references; the values go through aligned locals.
      std::uint16_t nLocation = 0, nMidpoint = 0;
      reader.U8(stop.nOpacity);
      reader.U16(nLocation);
      reader.U16(nMidpoint);
      stop.nLocation = nLocation;
      stop.nMidpoint = nMidpoint;
    }
    out.push_back(std::move(gradient));
  }
  return reader.Remaining() == 0 ? kResultOk : kResultBadArgument;
}

// Copies n records of size nBytes each into a new block; null when memory runs out.
HGLOBAL Block(const void* pData, std::size_t nBytes) {
  // With nBytes 0 this still gives a handle, so a null result means only that memory ran out, not
  // that the list was empty.
  HGLOBAL h = Alloc(nBytes);
  if (!h) return nullptr;
  if (nBytes) {
    void* p = KML_GlobalLock(h, kSource, __LINE__);
    std::memcpy(p, pData, nBytes);
    KML_GlobalUnlock(h, kSource, __LINE__);
  }
  return h;
}

// Moves the parsed gradients into global blocks owned by the request. nCount rises with each
// record filled, so at any moment it tells FreeGradientRequest how many records hold handles.
int Deliver(const std::vector<SParsed>& parsed, SGradientRequest* pRequest) {
  HGLOBAL hRecords = Alloc(parsed.size() * sizeof(SGradientRecord));
  if (!hRecords) return kResultOutOfMemory;
  pRequest->hGradients = hRecords;
  pRequest->nCount = 0;
  auto* pRecords = static_cast<SGradientRecord*>(KML_GlobalLock(hRecords, kSource, __LINE__));
  int nResult = kResultOk;
  for (const SParsed& gradient : parsed) {
    SGradientRecord& record = pRecords[pRequest->nCount];
    std::memcpy(record.szName, gradient.strName.data(), gradient.strName.size());  // at most 255 bytes
    record.hColorStops = Block(gradient.colors.data(), gradient.colors.size() * sizeof(SGradientColorStop));
    record.hTransparencyStops =
        Block(gradient.transparencies.data(), gradient.transparencies.size() * sizeof(SGradientTransparencyStop));
    record.nColorCount = static_cast<std::uint16_t>(gradient.colors.size());
    record.nTransparencyCount = static_cast<std::uint16_t>(gradient.transparencies.size());
    // Counted before the handles are checked: if only one of the two blocks was made, the cleanup
    // below still reaches this record and frees it.
    ++pRequest->nCount;
    if (!record.hColorStops || !record.hTransparencyStops) {
      nResult = kResultOutOfMemory;
      break;
    }
  }
  // Unlocked before the cleanup, which locks the same block again and then frees it.
  KML_GlobalUnlock(hRecords, kSource, __LINE__);
  if (nResult != kResultOk) FreeGradientRequest(pRequest);
  return nResult;
}

// Writes the low 16 bits of n, low byte first: 0x1234 becomes 34 12. Higher bits are dropped,
// which Put32 relies on for its two halves.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t n) {
  out.push_back(static_cast<std::uint8_t>(n));
  out.push_back(static_cast<std::uint8_t>(n >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t n) {
  Put16(out, n & 0xFFFF);
  Put16(out, n >> 16);
}

// The name's length up to its zero, at most 255 bytes, without a UTF-8 character cut in two at
// its end.
std::size_t NameLength(const char* psz) {
  // The bound keeps the scan inside szName when the name fills it without a zero; that gives 256,
  // which is then cut to 255, the most a length byte can hold.
  std::size_t n = strnlen(psz, kGradientNameSize);
  if (n > 255) n = 255;
  // The start of the last character, and the length its lead byte announces.
  std::size_t nStart = n;
  while (nStart > 0 && (static_cast<unsigned char>(psz[nStart - 1]) & 0xC0) == 0x80) --nStart;
  // An empty name, or one made only of continuation bytes, has no lead byte to judge by and keeps
  // its length.
  if (nStart == 0) return n;
  const unsigned char lead = static_cast<unsigned char>(psz[nStart - 1]);
  // With 254 ASCII letters followed by C3 A9, n is 255 and the last byte kept is C3. It announces
  // 2 bytes, 254 + 2 exceeds 255, and the name is cut to 254.
  const std::size_t nWant = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return nStart - 1 + nWant > n ? nStart - 1 : n;
}

}  // namespace

// Reads the whole file into memory, parses it and only then delivers, so the request's handle and
// count stay untouched until the layout has been accepted.
int DecodeGRD(SGradientRequest* pRequest) {
  if (!pRequest || !pRequest->pFile) return kResultBadArgument;
  if (pRequest->nMode != 0) return kResultFormatUnknown;
  vcKFile* pFile = pRequest->pFile;
  std::vector<std::uint8_t> bytes;
  try {
    pFile->Open(kFileOpenRead);
    const std::uint64_t nSize = pFile->GetFileSize();
    if (nSize == 0) {
      pFile->Close();
      return kResultZeroSizedFile;
    }
    // Checked before the resize, so the reported size cannot ask for more than 64 MB.
    if (nSize > kMaxFileBytes) {
      pFile->Close();
      return kResultBadArgument;
    }
    bytes.resize(static_cast<std::size_t>(nSize));
    const std::size_t nRead = pFile->Read(bytes.data(), bytes.size());
    pFile->Close();
    if (nRead != bytes.size()) return kResultBadArgument;
  } catch (const CKException& e) {
    // The exception may come from Open itself or from a later call, so the file is closed only if
    // it is open.
    if (pFile->IsOpen()) pFile->Close();
    return KMakeError(e.GetErrorCode());
  }
  std::vector<SParsed> parsed;
  bool bSkipped = false;
  int nResult = ParseFile(bytes, parsed, bSkipped);
  if (nResult != kResultOk) return nResult;
  nResult = Deliver(parsed, pRequest);
  if (nResult != kResultOk) return nResult;
  // 340 comes with delivered records, which the caller must free just as after 0; if every
  // gradient was skipped, the count is 0 but the handle still exists.
  return bSkipped ? kResultUnsupportedColorSpace : kResultOk;
}

// Builds the complete file in memory and touches the disk only in the last call, so a record
// refused on the way leaves the existing file as it was.
int EncodeGRD(SGradientRequest* pRequest) {
  if (!pRequest) return kResultBadArgument;
  if (pRequest->nMode != 0) return kResultFormatUnknown;
  // The cast gives null both for a missing file and for one that is not a disk file; the next line
  // refuses either.
  auto* pDisk = dynamic_cast<CKFileDisk*>(pRequest->pFile);
  if (!pDisk || !pRequest->hGradients || pRequest->nCount == 0) return kResultBadArgument;
  std::vector<std::uint8_t> out(kMagic, kMagic + sizeof(kMagic));
  Put16(out, pRequest->nCount);
  auto* pRecords = static_cast<const SGradientRecord*>(KML_GlobalLock(pRequest->hGradients, kSource, __LINE__));
  if (!pRecords) return kResultBadArgument;
  int nResult = kResultOk;
  for (unsigned i = 0; i < pRequest->nCount && nResult == kResultOk; ++i) {
    const SGradientRecord& record = pRecords[i];
    if (!record.hColorStops || !record.hTransparencyStops || !record.nColorCount || !record.nTransparencyCount) {
      nResult = kResultBadArgument;
      break;
    }
    const std::size_t nName = NameLength(record.szName);
    // Colour space 0, RGB, the one that ParseFile delivers.
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(nName));
    out.insert(out.end(), record.szName, record.szName + nName);
    Put16(out, record.nColorCount);
    Put16(out, record.nTransparencyCount);
    auto* pColors = static_cast<const SGradientColorStop*>(KML_GlobalLock(record.hColorStops, kSource, __LINE__));
    auto* pAlphas =
        static_cast<const SGradientTransparencyStop*>(KML_GlobalLock(record.hTransparencyStops, kSource, __LINE__));
    // The counts are held against the real block sizes before any stop is read: 3 transparency
    // stops need at least 15 bytes. A larger block is accepted and its tail ignored.
    if (pColors && pAlphas &&
        KML_GlobalSize(record.hColorStops, kSource, __LINE__) >= record.nColorCount * sizeof(SGradientColorStop) &&
        KML_GlobalSize(record.hTransparencyStops, kSource, __LINE__) >=
            record.nTransparencyCount * sizeof(SGradientTransparencyStop)) {
      for (unsigned n = 0; n < record.nColorCount; ++n) {
        Put32(out, pColors[n].nColor);
        Put32(out, pColors[n].nKind);
        Put16(out, pColors[n].nLocation);
        Put16(out, pColors[n].nMidpoint);
      }
      for (unsigned n = 0; n < record.nTransparencyCount; ++n) {
        out.push_back(pAlphas[n].nOpacity);
        Put16(out, pAlphas[n].nLocation);
        Put16(out, pAlphas[n].nMidpoint);
      }
    } else {
      nResult = kResultBadArgument;
    }
    // Reached on success and refusal alike; each block is unlocked only if its lock succeeded.
    if (pColors) KML_GlobalUnlock(record.hColorStops, kSource, __LINE__);
    if (pAlphas) KML_GlobalUnlock(record.hTransparencyStops, kSource, __LINE__);
  }
  KML_GlobalUnlock(pRequest->hGradients, kSource, __LINE__);
  if (nResult != kResultOk) return nResult;
  return pDisk->ReplaceContents(out.data(), out.size());
}

// The stop blocks go first because their handles are stored in the record block. Clearing the
// handle makes a second call do nothing, and null stop handles left by a failed Deliver are passed
// over.
void FreeGradientRequest(SGradientRequest* pRequest) {
  if (!pRequest || !pRequest->hGradients) return;
  auto* pRecords = static_cast<SGradientRecord*>(KML_GlobalLock(pRequest->hGradients, kSource, __LINE__));
  if (pRecords) {
    for (unsigned i = 0; i < pRequest->nCount; ++i) {
      if (pRecords[i].hColorStops) KML_GlobalFree(pRecords[i].hColorStops, kSource, __LINE__);
      if (pRecords[i].hTransparencyStops) KML_GlobalFree(pRecords[i].hTransparencyStops, kSource, __LINE__);
    }
  }
  KML_GlobalFree(pRequest->hGradients, kSource, __LINE__);
  pRequest->hGradients = nullptr;
  pRequest->nCount = 0;
}
