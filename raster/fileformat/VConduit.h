#pragma once
// The conduit: the record of entry functions through which a decoder talks back to the
// program while it detects, decodes or describes a file. The record lives inside a conduit
// object; each entry is a plain function that checks the context it is called with (the
// address of the record's magic word), finds the owning object through the record and calls
// that object's operation for the entry. A bad context answers false for the yes/no entries
// and 101 for the others, without calling anything.
//
//   CallConduitEntry<kConduitWantsImage>(pRequest->pConduit)          // from a decoder
//   CallConduitEntry<kConduitPutImage>(pRequest->pConduit, hDib)

#include <cstdint>
#include <type_traits>

#include "platform/KResult.h"
#include "raster/fileformat/FileFormatRecords.h"

constexpr std::uint32_t kConduitTag = 292;
constexpr std::uint32_t kConduitMagic = 0xFF0C8680u;
constexpr int kConduitEntryCount = 68;

using KConduitEntry = void (*)();

// The record a decoder receives. Entry n is called with the context and its own arguments.
struct SConduit {
  std::uint32_t nSize;      // kConduitTag
  std::uint32_t nMagic;     // kConduitMagic; its address is the context of every call
  void* pOwner;             // the VConduit that carries the record
  std::uint32_t nReserved1;
  std::uint32_t nReserved2;
  KConduitEntry entries[kConduitEntryCount];
};

// Holds the record; the only thing it adds is a virtual destructor.
class CConduitWrapper : public SConduit {
 public:
  CConduitWrapper();
  virtual ~CConduitWrapper();
};

// One operation per entry. Entries the program does not use keep their places under names
// built from their entry numbers.
class VConduit : public CConduitWrapper {
 public:
  VConduit();
  ~VConduit() override;
  VConduit(const VConduit&) = delete;
  VConduit& operator=(const VConduit&) = delete;

  // The object behind a context, or null when the context does not carry the magic word or
  // the record has no owner.
  static VConduit* OwnerOfContext(void* pContext);
  SConduit* GetRecord() { return this; }

  virtual bool WantsNamedItems() = 0;                                          // entry 0
  virtual bool Entry2Query() = 0;                                              // entry 2
  virtual bool WantsImage() = 0;                                               // entry 1
  virtual bool WantsThumbnail() = 0;                                           // entry 4
  virtual bool WantsPixels() = 0;                                              // entry 5
  virtual bool WantsVectorData() = 0;                                          // entry 6
  virtual bool Entry67Query() = 0;                                             // entry 67
  virtual bool GetPromptOption() = 0;                                          // entry 35
  virtual int GetLoadSize(std::int32_t* pnLoadSize) = 0;                       // entry 31
  virtual bool Entry15Query() = 0;                                             // entry 15
  virtual bool Entry10Query() = 0;                                             // entry 10
  virtual bool Entry9Query() = 0;                                              // entry 9
  virtual bool Entry7Query() = 0;                                              // entry 7
  virtual bool Entry8Query() = 0;                                              // entry 8
  virtual int SetGraphicAttributes(SGraphicAttributes* pAttributes) = 0;       // entry 44
  virtual int SetAuxiliaryInfo(SAuxiliaryInfo* pInfo) = 0;                     // entry 42
  virtual int SetExtendedInfo(SExtendedInfo* pInfo) = 0;                       // entry 40
  virtual int SetDescription(SFormatOptions* pOptions) = 0;                    // entry 41
  virtual int SetFormatId(int nFormatId) = 0;                                  // entry 43
  virtual int SetPalette(SPaletteRecord* pPalette) = 0;                        // entry 37
  virtual int Entry54Release(SBlockRecord* pRecord) = 0;                       // entry 54
  virtual int PutLayer(SLayerData* pLayer) = 0;                                // entry 46
  virtual int PutImage(HGLOBAL hDib) = 0;                                      // entry 38
  virtual int PutImageAndMask(HGLOBAL hDib, HGLOBAL hMask) = 0;                // entry 39
  virtual int Entry53Op(void* pArg) = 0;                                       // entry 53
  virtual int PutImageOnce(HGLOBAL hDib) = 0;                                  // entry 47
  virtual int PutImageOnceAndFree(HGLOBAL hDib, HGLOBAL hBlock) = 0;           // entry 48
  virtual int PutShape(SShapeData* pShape) = 0;                                // entry 49
  virtual int Entry3Op() = 0;                                                  // entry 3
  virtual int GetThumbnailSize(SThumbnailSize* pSize) = 0;                     // entry 20
  virtual bool IsSizeEnoughForThumbnail(SThumbnailSize* pSize, SThumbnailSize* pLimit) = 0;  // entry 63
  virtual int PutThumbnail(SThumbnailRecord* pThumbnail) = 0;                  // entry 55
  virtual int SetNamedItemCount(std::uint16_t nCount) = 0;                     // entry 36
  virtual int PutNamedItem(SNamedItem* pItem) = 0;                             // entry 45
  virtual int Entry50Release(STwoBlockRecord* pRecord) = 0;                    // entry 50
  virtual int Entry51Release(SLongBlockRecord* pRecord) = 0;                   // entry 51
  virtual int Entry52Release(SLongBlockRecord* pRecord) = 0;                   // entry 52
  virtual int Entry16Op(void* pArg) = 0;                                       // entry 16
  virtual int Entry57Op(void* pArg) = 0;                                       // entry 57
  virtual int Entry17Op(void* pArg) = 0;                                       // entry 17
  virtual int Entry18Op(void* pArg1, void* pArg2) = 0;                         // entry 18
  virtual int Entry61Op() = 0;                                                 // entry 61
  virtual int Entry26Op(void* pArg) = 0;                                       // entry 26
  virtual int Entry58Op(void* pArg) = 0;                                       // entry 58
  virtual int Entry27Op(void* pArg) = 0;                                       // entry 27
  virtual int Entry34Op(void* pArg) = 0;                                       // entry 34
  virtual int Entry60Op(void* pArg) = 0;                                       // entry 60
  virtual int Entry14Op(void* pArg) = 0;                                       // entry 14
  virtual int Entry32Op(void* pArg1, void* pArg2) = 0;                         // entry 32
  virtual int Entry25Op(void* pArg1, void* pArg2) = 0;                         // entry 25
  virtual int Entry56Op(void* pArg) = 0;                                       // entry 56
  virtual int Entry62Op() = 0;                                                 // entry 62
  virtual int Entry33Op(void* pArg) = 0;                                       // entry 33
  virtual int Entry59Op(void* pArg) = 0;                                       // entry 59
  virtual int Entry24Op(void* pArg) = 0;                                       // entry 24
  virtual int Entry22Op(void* pArg) = 0;                                       // entry 22
  virtual int GetDescription(SFormatOptions* pOptions) = 0;                    // entry 21
  virtual int GetFormatId(std::int32_t* pnFormatId) = 0;                       // entry 23
  virtual int Entry19Op(void* pArg) = 0;                                       // entry 19
  virtual int GetDecodeReport(SDecodeReport* pReport) = 0;                     // entry 64
  virtual int SetDecodeReport(SDecodeReport* pReport) = 0;                     // entry 65
  virtual int AttachDecodeReport(SDecodeReport* pReport) = 0;                  // entry 66
  virtual int Entry11Op(void* pArg) = 0;                                       // entry 11
  virtual int Entry12Op(void* pArg) = 0;                                       // entry 12
  virtual int Entry13Op(void* pArg) = 0;                                       // entry 13
  virtual int Entry28Op(void* pArg) = 0;                                       // entry 28
  virtual int Entry29Op(void* pArg) = 0;                                       // entry 29
  virtual int Entry30Op(void* pArg) = 0;                                       // entry 30

 protected:
  // Stores the 68 entry functions in the record.
  void InitEntries();
};

// The entry function of an operation: it checks the context and forwards to the owner.
template <typename TOp>
struct TConduitOp;
template <typename R, typename... A>
struct TConduitOp<R (VConduit::*)(A...)> {
  using Result = R;
  using Entry = R (*)(void*, A...);
  static R Default() {
    if constexpr (std::is_same_v<R, bool>)
      return false;
    else
      return kResultBadArgument;
  }
  template <R (VConduit::*Op)(A...)>
  static R Call(void* pContext, A... args) {
    VConduit* pOwner = VConduit::OwnerOfContext(pContext);
    if (!pOwner) return Default();
    return (pOwner->*Op)(args...);
  }
};

// Entry number to operation.
template <int N>
struct TConduitEntry;
#define SORVALE_CONDUIT_ENTRY(n, op)                  \
  template <>                                         \
  struct TConduitEntry<n> {                           \
    static constexpr auto kOp = &VConduit::op;        \
  };
SORVALE_CONDUIT_ENTRY(0, WantsNamedItems)
SORVALE_CONDUIT_ENTRY(1, WantsImage)
SORVALE_CONDUIT_ENTRY(2, Entry2Query)
SORVALE_CONDUIT_ENTRY(3, Entry3Op)
SORVALE_CONDUIT_ENTRY(4, WantsThumbnail)
SORVALE_CONDUIT_ENTRY(5, WantsPixels)
SORVALE_CONDUIT_ENTRY(6, WantsVectorData)
SORVALE_CONDUIT_ENTRY(7, Entry7Query)
SORVALE_CONDUIT_ENTRY(8, Entry8Query)
SORVALE_CONDUIT_ENTRY(9, Entry9Query)
SORVALE_CONDUIT_ENTRY(10, Entry10Query)
SORVALE_CONDUIT_ENTRY(11, Entry11Op)
SORVALE_CONDUIT_ENTRY(12, Entry12Op)
SORVALE_CONDUIT_ENTRY(13, Entry13Op)
SORVALE_CONDUIT_ENTRY(14, Entry14Op)
SORVALE_CONDUIT_ENTRY(15, Entry15Query)
SORVALE_CONDUIT_ENTRY(16, Entry16Op)
SORVALE_CONDUIT_ENTRY(17, Entry17Op)
SORVALE_CONDUIT_ENTRY(18, Entry18Op)
SORVALE_CONDUIT_ENTRY(19, Entry19Op)
SORVALE_CONDUIT_ENTRY(20, GetThumbnailSize)
SORVALE_CONDUIT_ENTRY(21, GetDescription)
SORVALE_CONDUIT_ENTRY(22, Entry22Op)
SORVALE_CONDUIT_ENTRY(23, GetFormatId)
SORVALE_CONDUIT_ENTRY(24, Entry24Op)
SORVALE_CONDUIT_ENTRY(25, Entry25Op)
SORVALE_CONDUIT_ENTRY(26, Entry26Op)
SORVALE_CONDUIT_ENTRY(27, Entry27Op)
SORVALE_CONDUIT_ENTRY(28, Entry28Op)
SORVALE_CONDUIT_ENTRY(29, Entry29Op)
SORVALE_CONDUIT_ENTRY(30, Entry30Op)
SORVALE_CONDUIT_ENTRY(31, GetLoadSize)
SORVALE_CONDUIT_ENTRY(32, Entry32Op)
SORVALE_CONDUIT_ENTRY(33, Entry33Op)
SORVALE_CONDUIT_ENTRY(34, Entry34Op)
SORVALE_CONDUIT_ENTRY(35, GetPromptOption)
SORVALE_CONDUIT_ENTRY(36, SetNamedItemCount)
SORVALE_CONDUIT_ENTRY(37, SetPalette)
SORVALE_CONDUIT_ENTRY(38, PutImage)
SORVALE_CONDUIT_ENTRY(39, PutImageAndMask)
SORVALE_CONDUIT_ENTRY(40, SetExtendedInfo)
SORVALE_CONDUIT_ENTRY(41, SetDescription)
SORVALE_CONDUIT_ENTRY(42, SetAuxiliaryInfo)
SORVALE_CONDUIT_ENTRY(43, SetFormatId)
SORVALE_CONDUIT_ENTRY(44, SetGraphicAttributes)
SORVALE_CONDUIT_ENTRY(45, PutNamedItem)
SORVALE_CONDUIT_ENTRY(46, PutLayer)
SORVALE_CONDUIT_ENTRY(47, PutImageOnce)
SORVALE_CONDUIT_ENTRY(48, PutImageOnceAndFree)
SORVALE_CONDUIT_ENTRY(49, PutShape)
SORVALE_CONDUIT_ENTRY(50, Entry50Release)
SORVALE_CONDUIT_ENTRY(51, Entry51Release)
SORVALE_CONDUIT_ENTRY(52, Entry52Release)
SORVALE_CONDUIT_ENTRY(53, Entry53Op)
SORVALE_CONDUIT_ENTRY(54, Entry54Release)
SORVALE_CONDUIT_ENTRY(55, PutThumbnail)
SORVALE_CONDUIT_ENTRY(56, Entry56Op)
SORVALE_CONDUIT_ENTRY(57, Entry57Op)
SORVALE_CONDUIT_ENTRY(58, Entry58Op)
SORVALE_CONDUIT_ENTRY(59, Entry59Op)
SORVALE_CONDUIT_ENTRY(60, Entry60Op)
SORVALE_CONDUIT_ENTRY(61, Entry61Op)
SORVALE_CONDUIT_ENTRY(62, Entry62Op)
SORVALE_CONDUIT_ENTRY(63, IsSizeEnoughForThumbnail)
SORVALE_CONDUIT_ENTRY(64, GetDecodeReport)
SORVALE_CONDUIT_ENTRY(65, SetDecodeReport)
SORVALE_CONDUIT_ENTRY(66, AttachDecodeReport)
SORVALE_CONDUIT_ENTRY(67, Entry67Query)
#undef SORVALE_CONDUIT_ENTRY

template <int N>
using TConduitEntryOp = TConduitOp<std::remove_const_t<decltype(TConduitEntry<N>::kOp)>>;

// Entries the program and the decoders call by name.
enum : int {
  kConduitWantsNamedItems = 0,
  kConduitWantsImage = 1,
  kConduitWantsThumbnail = 4,
  kConduitWantsPixels = 5,
  kConduitWantsVectorData = 6,
  kConduitGetThumbnailSize = 20,
  kConduitGetDescription = 21,
  kConduitGetFormatId = 23,
  kConduitGetPromptOption = 35,
  kConduitSetNamedItemCount = 36,
  kConduitSetPalette = 37,
  kConduitPutImage = 38,
  kConduitPutImageAndMask = 39,
  kConduitSetDescription = 41,
  kConduitSetFormatId = 43,
  kConduitSetGraphicAttributes = 44,
  kConduitPutNamedItem = 45,
  kConduitPutLayer = 46,
  kConduitGetDecodeReport = 64,
  kConduitAttachDecodeReport = 66,
};

// Calls entry N of a record the way a decoder does. A missing record or entry answers false
// for a yes/no entry and 101 for the others.
template <int N, typename... A>
typename TConduitEntryOp<N>::Result CallConduitEntry(const SConduit* pConduit, A... args) {
  using Op = TConduitEntryOp<N>;
  if (!pConduit || !pConduit->entries[N]) return Op::Default();
  auto pfn = reinterpret_cast<typename Op::Entry>(pConduit->entries[N]);
  return pfn(const_cast<std::uint32_t*>(&pConduit->nMagic), args...);
}
