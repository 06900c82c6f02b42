/*
 * Implements a reference-counted UTF-16 string whose header lies directly in front of its
 * characters. Copies share one buffer, and a method that changes the text first makes sure the
 * buffer is not shared. A count below zero marks a buffer handed out by GetBuffer for direct
 * writing; it is copied instead of shared until ReleaseBuffer sets the count back to 1. Buffers of
 * up to 512 characters come from four pools and larger ones from the heap, and the capacity in the
 * header decides where a buffer is returned.
 */
#include "svgdecode/base/CKWString.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/CArchive.h"
#include "platform/StringTable.h"
#include "platform/Utf.h"

namespace {

// Header in front of the characters. A negative count marks a buffer locked by GetBuffer.
struct SData {
  std::atomic<int> nRefs;
  // Characters in use, without the terminating zero.
  int nDataLength;
  // Capacity without the terminating zero. FreeData finds the pool by this number, so it must stay
  // as NewData stored it.
  int nAllocLength;
  char16_t* Chars() { return reinterpret_cast<char16_t*>(this + 1); }
};
// Chars and Header step over exactly one header, and the empty buffer relies on the same layout to
// place its zeros.
static_assert(sizeof(SData) == 12, "a header of three 32-bit integers");

// The one buffer every empty string points to; it is never counted, written or freed.
struct SEmptyBuffer {
  SData header;
  // Lies where Chars() of the header points, so an empty string reads as terminated text.
  char16_t chZero[2];
};
SEmptyBuffer g_empty = {{{1}, 0, 0}, {0, 0}};

constexpr int kPoolCapacities[4] = {64, 128, 256, 512};
constexpr int kPoolGrowth = 64;  // buffers added to a pool at a time

// The extra character is the terminating zero: a capacity of 64 needs 12 + 65 * 2 = 142 bytes.
size_t BufferBytes(int nCapacity) {
  return sizeof(SData) + static_cast<size_t>(nCapacity + 1) * sizeof(char16_t);
}

// The pools' lock: held for a few instructions, so a waiter spins (yielding) rather than
// sleeping, and taking it free costs one atomic exchange instead of a mutex call.
class CSpinLock {
 public:
  void lock() {
    // After a failed exchange the inner loop only reads, so waiting threads do not keep taking the
    // cache line from the holder. The acquire pairs with the release in unlock, which makes the
    // free list changes of the last holder visible.
    while (m_bHeld.exchange(true, std::memory_order_acquire))
      while (m_bHeld.load(std::memory_order_relaxed)) std::this_thread::yield();
  }
  void unlock() { m_bHeld.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> m_bHeld{false};
};

// Fixed-size buffers handed out from chunks that are never returned to the heap.
class CKWStringPool {
 public:
  // Block sizes are rounded up to a multiple of 8, 142 bytes to 144 for instance, so that each
  // block of a chunk starts where a free list pointer can be stored.
  explicit CKWStringPool(int nCapacity) : m_nBlockBytes((BufferBytes(nCapacity) + 7) & ~size_t(7)) {}

  void* Alloc() {
    std::lock_guard<CSpinLock> lock(m_lock);
    if (!m_pFree) Grow();
    void* p = m_pFree;
    // A free block keeps the address of the next free one in its own first bytes, so the list
    // costs no extra memory.
    m_pFree = *static_cast<void**>(p);
    ++m_nInUse;
    return p;
  }

  void Free(void* p) {
    std::lock_guard<CSpinLock> lock(m_lock);
    *static_cast<void**>(p) = m_pFree;
    m_pFree = p;
    --m_nInUse;
  }

  int InUse() {
    std::lock_guard<CSpinLock> lock(m_lock);
    return m_nInUse;
  }

 private:
  // Runs with the lock already held and the free list empty.
  void Grow() {
    char* pChunk = static_cast<char*>(::operator new(m_nBlockBytes * kPoolGrowth));
    m_chunks.push_back(pChunk);
    // Linking from the last block to the first makes the list hand out a fresh chunk in rising
    // address order.
    for (int i = kPoolGrowth - 1; i >= 0; --i) {
      void* pBlock = pChunk + m_nBlockBytes * static_cast<size_t>(i);
      *static_cast<void**>(pBlock) = m_pFree;
      m_pFree = pBlock;
    }
  }

  size_t m_nBlockBytes;
  void* m_pFree = nullptr;
  std::vector<char*> m_chunks;  // keeps every chunk reachable for leak checkers
  int m_nInUse = 0;
  CSpinLock m_lock;
};

// The pools live until the process ends and are never destroyed, so strings in static
// objects of any translation unit may still release their buffers during exit.
CKWStringPool* Pools() {
  // The initializer of a local static runs once, even when several threads create their first
  // strings together. Only the pointer is static, so no pool destructor runs at exit.
  static CKWStringPool* s_pPools = [] {
    void* p = ::operator new(sizeof(CKWStringPool) * 4);
    CKWStringPool* pPools = static_cast<CKWStringPool*>(p);
    for (int i = 0; i < 4; ++i) new (&pPools[i]) CKWStringPool(kPoolCapacities[i]);
    return pPools;
  }();
  return s_pPools;
}

// A match proves that the buffer came from a pool: NewData rounds each request of up to 512 up to
// a pool capacity, so heap buffers are larger than that.
int PoolIndex(int nCapacity) {
  for (int i = 0; i < 4; ++i)
    if (nCapacity == kPoolCapacities[i]) return i;
  return -1;
}

// A real buffer with room for at least nLength characters; the count is 1 and the text empty.
SData* NewData(int nLength) {
  if (nLength < 0 || nLength > (INT_MAX - 64) / 2) throw std::bad_alloc();
  int nCapacity = nLength;
  void* p = nullptr;
  // The smallest pool that fits is used: 65 characters take a buffer of 128, while 513 match no
  // pool and get a heap buffer of exactly 513.
  for (int i = 0; i < 4; ++i) {
    if (nLength <= kPoolCapacities[i]) {
      nCapacity = kPoolCapacities[i];
      p = Pools()[i].Alloc();
      break;
    }
  }
  if (!p) p = ::operator new(BufferBytes(nCapacity));
  auto* pData = new (p) SData{{1}, 0, nCapacity};
  pData->Chars()[0] = 0;
  // A second zero at the far end still terminates the text when a caller of GetBuffer fills the
  // whole capacity without writing a zero.
  pData->Chars()[nCapacity] = 0;
  return pData;
}

// Kept out of line, so that Release, called for every string, saves no registers on its way.
[[gnu::noinline]] void FreeData(SData* pData) {
  // The capacity has to be read before the header is destroyed and the pool reuses its bytes.
  int nPool = PoolIndex(pData->nAllocLength);
  pData->~SData();
  if (nPool >= 0)
    Pools()[nPool].Free(pData);
  else
    ::operator delete(pData);
}

int Utf16Length(const char16_t* psz) {
  if (!psz) return 0;
  size_t n = 0;
  while (psz[n]) ++n;
  if (n > static_cast<size_t>(INT_MAX / 2)) throw std::bad_alloc();
  return static_cast<int>(n);
}

// Space and the controls from tab to carriage return; the no-break space and other Unicode spaces
// do not count.
bool IsWideSpace(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }

bool InSet(char16_t c, const char16_t* pszSet) {
  if (!pszSet) return false;
  for (; *pszSet; ++pszSet)
    if (*pszSet == c) return true;
  return false;
}

}  // namespace

// CKWString - Buffer management
// ============================================================================

namespace {

// Valid only for a pointer to the first character of a buffer, since it steps back exactly one
// header.
SData* Header(const char16_t* pch) { return reinterpret_cast<SData*>(const_cast<char16_t*>(pch)) - 1; }

char16_t* EmptyChars() { return g_empty.header.Chars(); }

bool IsEmptyBuffer(const char16_t* pch) { return pch == EmptyChars(); }

}  // namespace

CKWString::CKWString() : m_pchData(EmptyChars()) {}

CKWString::CKWString(const CKWString& other) : m_pchData(EmptyChars()) {
  SData* pOther = Header(other.m_pchData);
  if (IsEmptyBuffer(other.m_pchData)) return;
  // Someone may still write to a locked buffer through a raw pointer, so the new string takes its
  // own copy instead of a share.
  if (pOther->nRefs.load() < 0) {
    AssignCopy(other.m_pchData, pOther->nDataLength);
  } else {
    pOther->nRefs.fetch_add(1);
    m_pchData = other.m_pchData;
  }
}

CKWString::CKWString(const char16_t* psz) : m_pchData(EmptyChars()) {
  // A pointer value of at most 0xFFFF is taken as a string table id, not an address, in the manner
  // of Windows resource ids. An id that cannot be loaded leaves the string empty.
  if (psz && reinterpret_cast<std::uintptr_t>(psz) <= 0xFFFF) {
    LoadString(static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(psz)));
    return;
  }
  AssignCopy(psz, Utf16Length(psz));
}

CKWString::CKWString(const char16_t* pch, int nCount) : m_pchData(EmptyChars()) {
  if (pch && nCount > 0) AssignCopy(pch, nCount);
}

CKWString::CKWString(const char* psz) : m_pchData(EmptyChars()) { *this = psz; }

CKWString::~CKWString() { Release(); }

// Overwrites m_pchData without releasing it, so it may only be called on a string that holds the
// empty buffer. The characters stay unset apart from the zeros.
void CKWString::AllocBuffer(int nLength) {
  if (nLength == 0) {
    m_pchData = EmptyChars();
    return;
  }
  SData* pData = NewData(nLength);
  pData->nDataLength = nLength;
  pData->Chars()[nLength] = 0;
  m_pchData = pData->Chars();
}

void CKWString::Release() {
  if (!IsEmptyBuffer(m_pchData)) {
    SData* pData = Header(m_pchData);
    // A sole owner's count drops from 1 to 0 and a locked one from -1 to -2, so testing for zero
    // or less frees both.
    if (pData->nRefs.fetch_sub(1) - 1 <= 0) FreeData(pData);
  }
  m_pchData = EmptyChars();
}

void CKWString::AssignCopy(const char16_t* pch, int nCount) {
  SData* pData = Header(m_pchData);
  // A count of at most 1 covers the sole owner and the locked buffer; both may be written in place
  // if the text fits.
  bool bReuse = !IsEmptyBuffer(m_pchData) && pData->nRefs.load() <= 1 && nCount <= pData->nAllocLength;
  // Empty text gives the buffer back, except for a locked one, which stays because a caller may
  // still hold its address.
  if (nCount == 0 && !(bReuse && pData->nRefs.load() < 0)) {
    Release();
    return;
  }
  if (bReuse) {
    // The source may overlap the target, as when TrimLeft moves the rest of the text to the front.
    std::memmove(m_pchData, pch, sizeof(char16_t) * static_cast<size_t>(nCount));
    pData->nDataLength = nCount;
    m_pchData[nCount] = 0;
    return;
  }
  // The source may live in the old buffer: copy before releasing it.
  CKWString fresh;
  fresh.AllocBuffer(nCount);
  std::memcpy(fresh.m_pchData, pch, sizeof(char16_t) * static_cast<size_t>(nCount));
  Release();
  m_pchData = fresh.m_pchData;
  // The buffer now belongs to this string; without this reset the destructor of fresh would
  // release it as well.
  fresh.m_pchData = EmptyChars();
}

// Has to run before a write into a buffer that may be shared. A new buffer can replace the old
// one, so pointers and headers fetched earlier must be read again afterwards.
void CKWString::CopyBeforeWrite() {
  if (IsEmptyBuffer(m_pchData) || Header(m_pchData)->nRefs.load() <= 1) return;
  SData* pOld = Header(m_pchData);
  CKWString fresh;
  fresh.AllocBuffer(pOld->nDataLength);
  std::memcpy(fresh.m_pchData, m_pchData, sizeof(char16_t) * static_cast<size_t>(pOld->nDataLength));
  Release();
  m_pchData = fresh.m_pchData;
  fresh.m_pchData = EmptyChars();
}

CKWString& CKWString::operator=(const CKWString& other) {
  // Covers self-assignment as well as two strings that already share a buffer.
  if (m_pchData == other.m_pchData) return *this;
  bool bLocked = !IsEmptyBuffer(m_pchData) && Header(m_pchData)->nRefs.load() < 0;
  bool bOtherLocked = !IsEmptyBuffer(other.m_pchData) && Header(other.m_pchData)->nRefs.load() < 0;
  // If either side is locked the text is copied, so that direct writes to one string cannot show
  // up in the other.
  if (bLocked || bOtherLocked) {
    AssignCopy(other.m_pchData, other.GetLength());
    return *this;
  }
  Release();
  if (!IsEmptyBuffer(other.m_pchData)) {
    Header(other.m_pchData)->nRefs.fetch_add(1);
    m_pchData = other.m_pchData;
  }
  return *this;
}

CKWString& CKWString::operator=(const char16_t* psz) {
  // Null acts as empty text: the length is 0 and the empty buffer supplies a valid source address.
  AssignCopy(psz ? psz : EmptyChars(), Utf16Length(psz));
  return *this;
}

CKWString& CKWString::operator=(const char* psz) {
  std::u16string wide = KUtf8ToUtf16(psz ? psz : "");
  // The length is measured up to the first zero, so anything behind an embedded zero is dropped.
  AssignCopy(wide.c_str(), Utf16Length(wide.c_str()));
  return *this;
}

int CKWString::GetLength() const { return Header(m_pchData)->nDataLength; }

int CKWString::GetAllocLength() const { return Header(m_pchData)->nAllocLength; }

// An index outside the text, including the position of the terminating zero, gives 0.
char16_t CKWString::GetAt(int nIndex) const {
  return (nIndex >= 0 && nIndex < GetLength()) ? m_pchData[nIndex] : 0;
}

void CKWString::Empty() {
  // A locked buffer is only cut to length 0, so the address handed out by GetBuffer stays valid.
  if (!IsEmptyBuffer(m_pchData) && Header(m_pchData)->nRefs.load() < 0) {
    Header(m_pchData)->nDataLength = 0;
    m_pchData[0] = 0;
    return;
  }
  Release();
}

int CKWString::GetPoolBuffersInUse(int nCapacity) {
  int nPool = PoolIndex(nCapacity);
  return nPool < 0 ? 0 : Pools()[nPool].InUse();
}

// CKWString - Appending and buffer access
// ============================================================================

void CKWString::ConcatInPlace(const char16_t* pch, int nCount) {
  if (nCount <= 0) return;
  int nOld = GetLength();
  // Subtracting on the right side avoids the overflow that adding the two lengths could cause.
  if (nOld > INT_MAX / 2 - nCount) throw std::bad_alloc();
  SData* pData = Header(m_pchData);
  if (!IsEmptyBuffer(m_pchData) && pData->nRefs.load() <= 1 && nOld + nCount <= pData->nAllocLength) {
    std::memmove(m_pchData + nOld, pch, sizeof(char16_t) * static_cast<size_t>(nCount));
    pData->nDataLength = nOld + nCount;
    m_pchData[nOld + nCount] = 0;
    return;
  }
  // A long string grows by half again, so that appending many pieces copies each character a
  // bounded number of times.
  const int nLength = nOld + nCount;
  // For example, 600 characters plus 10 get a capacity of 900. Up to 512 the exact length is
  // enough, because the pool sizes already leave room to grow. The upper limit keeps the enlarged
  // size within what NewData accepts.
  const int nCapacity = nOld > 512 && nOld <= (INT_MAX - 64) / 6 ? std::max(nLength, nOld + nOld / 2) : nLength;
  CKWString fresh;
  fresh.m_pchData = NewData(nCapacity)->Chars();
  std::memcpy(fresh.m_pchData, m_pchData, sizeof(char16_t) * static_cast<size_t>(nOld));
  std::memcpy(fresh.m_pchData + nOld, pch, sizeof(char16_t) * static_cast<size_t>(nCount));
  Header(fresh.m_pchData)->nDataLength = nLength;
  fresh.m_pchData[nLength] = 0;
  // Released only after both copies, because pch may point into the old buffer, as when a string
  // is appended to itself.
  Release();
  m_pchData = fresh.m_pchData;
  fresh.m_pchData = EmptyChars();
}

CKWString& CKWString::operator+=(const char16_t* psz) {
  ConcatInPlace(psz, Utf16Length(psz));
  return *this;
}

CKWString& CKWString::operator+=(char16_t ch) {
  ConcatInPlace(&ch, 1);
  return *this;
}

CKWString& CKWString::operator+=(const CKWString& other) {
  ConcatInPlace(other.m_pchData, other.GetLength());
  return *this;
}

CKWString operator+(const CKWString& a, const CKWString& b) {
  CKWString s(static_cast<const char16_t*>(a), a.GetLength());
  s += b;
  return s;
}

CKWString operator+(const CKWString& a, const char16_t* b) {
  CKWString s(static_cast<const char16_t*>(a), a.GetLength());
  s += b;
  return s;
}

CKWString operator+(const char16_t* a, const CKWString& b) {
  CKWString s;
  s += a;
  s += b;
  return s;
}

CKWString operator+(const CKWString& a, char16_t ch) {
  CKWString s(static_cast<const char16_t*>(a), a.GetLength());
  s += ch;
  return s;
}

char16_t* CKWString::GetBuffer(int nMinLength) {
  if (nMinLength < 0) nMinLength = 0;
  SData* pData = Header(m_pchData);
  if (IsEmptyBuffer(m_pchData) || pData->nRefs.load() > 1 || nMinLength > pData->nAllocLength) {
    int nOld = GetLength();
    // Even a request for 0 characters on an empty string gets a real buffer, of capacity 64,
    // because the shared empty one must not be written.
    SData* pNew = NewData(nMinLength > nOld ? nMinLength : nOld);
    std::memcpy(pNew->Chars(), m_pchData, sizeof(char16_t) * static_cast<size_t>(nOld));
    pNew->nDataLength = nOld;
    pNew->Chars()[nOld] = 0;
    Release();
    m_pchData = pNew->Chars();
  }
  // From here until ReleaseBuffer, copying or assigning this string duplicates the text instead of
  // sharing it.
  Header(m_pchData)->nRefs.store(-1);
  return m_pchData;
}

void CKWString::ReleaseBuffer(int nNewLength) {
  if (IsEmptyBuffer(m_pchData)) return;
  // Changes nothing after GetBuffer, whose buffer has one owner; it matters when this is called on
  // a string that still shares its text.
  CopyBeforeWrite();
  SData* pData = Header(m_pchData);
  // The scan and the length stay inside the buffer whatever the caller wrote or asked.
  if (nNewLength < 0) {
    nNewLength = 0;
    while (nNewLength < pData->nAllocLength && m_pchData[nNewLength]) ++nNewLength;
  }
  if (nNewLength > pData->nAllocLength) nNewLength = pData->nAllocLength;
  pData->nDataLength = nNewLength;
  m_pchData[nNewLength] = 0;
  // Ends the lock, so that later copies share the buffer again.
  if (pData->nRefs.load() < 0) pData->nRefs.store(1);
}

char16_t* CKWString::GetBufferSetLength(int nNewLength) {
  if (nNewLength < 0) nNewLength = 0;
  GetBuffer(nNewLength);
  // The buffer stays locked, and characters past the old length hold no defined text until the
  // caller writes them.
  Header(m_pchData)->nDataLength = nNewLength;
  m_pchData[nNewLength] = 0;
  return m_pchData;
}

// CKWString - Extraction, replacement and trimming
// ============================================================================

CKWString CKWString::Left(int nCount) const {
  if (nCount < 0) nCount = 0;
  // Asking for the whole text returns a copy of the string, which shares the buffer unless it is
  // locked.
  if (nCount >= GetLength()) return *this;
  return CKWString(m_pchData, nCount);
}

CKWString CKWString::Right(int nCount) const {
  if (nCount < 0) nCount = 0;
  int nLength = GetLength();
  if (nCount >= nLength) return *this;
  return CKWString(m_pchData + nLength - nCount, nCount);
}

CKWString CKWString::SpanIncluding(const char16_t* pszCharSet) const {
  int n = 0;
  int nLength = GetLength();
  while (n < nLength && InSet(m_pchData[n], pszCharSet)) ++n;
  return Left(n);
}

int CKWString::Replace(char16_t chOld, char16_t chNew) {
  if (chOld == chNew) return 0;
  int nCount = 0;
  int nLength = GetLength();
  for (int i = 0; i < nLength; ++i) {
    if (m_pchData[i] != chOld) continue;
    // The private copy is made at the first hit, so a string without chOld stays shared. The loop
    // indexes m_pchData afresh because this call may replace it.
    if (nCount++ == 0) CopyBeforeWrite();
    m_pchData[i] = chNew;
  }
  return nCount;
}

int CKWString::Replace(const char16_t* pszOld, const char16_t* pszNew) {
  int nOld = Utf16Length(pszOld);
  if (nOld == 0) return 0;
  // Both texts are copied first: either may point into this string's own buffer.
  std::u16string oldText(pszOld, static_cast<size_t>(nOld));
  std::u16string newText(pszNew ? pszNew : u"");
  std::u16string_view text(m_pchData, static_cast<size_t>(GetLength()));
  std::u16string result;
  int nCount = 0;
  size_t nPos = 0;
  for (;;) {
    size_t nFound = text.find(oldText, nPos);
    if (nFound == std::u16string_view::npos) break;
    result.append(text.substr(nPos, nFound - nPos));
    result.append(newText);
    // The search goes on behind the match in the old text, so inserted text is not searched again:
    // replacing "a" with "aa" in "aba" gives "aabaa" and a count of 2.
    nPos = nFound + oldText.size();
    ++nCount;
  }
  if (nCount == 0) return 0;
  result.append(text.substr(nPos));
  if (result.size() > static_cast<size_t>(INT_MAX / 2)) throw std::bad_alloc();
  int nNew = static_cast<int>(result.size());
  SData* pData = Header(m_pchData);
  if (IsEmptyBuffer(m_pchData) || pData->nRefs.load() > 1 || nNew > pData->nAllocLength) {
    AssignCopy(result.data(), nNew);
  } else {
    std::memcpy(m_pchData, result.data(), sizeof(char16_t) * static_cast<size_t>(nNew));
    pData->nDataLength = nNew;
    m_pchData[nNew] = 0;
  }
  return nCount;
}

void CKWString::TrimRight() {
  int nLength = GetLength();
  int n = nLength;
  while (n > 0 && IsWideSpace(m_pchData[n - 1])) --n;
  if (n == nLength) return;
  if (n == 0) {
    // Empty gives the buffer back but keeps a locked one in place.
    Empty();
    return;
  }
  CopyBeforeWrite();
  Header(m_pchData)->nDataLength = n;
  m_pchData[n] = 0;
}

void CKWString::TrimRight(const char16_t* pszTargets) {
  int nLength = GetLength();
  int n = nLength;
  while (n > 0 && InSet(m_pchData[n - 1], pszTargets)) --n;
  if (n == nLength) return;
  if (n == 0) {
    Empty();
    return;
  }
  CopyBeforeWrite();
  Header(m_pchData)->nDataLength = n;
  m_pchData[n] = 0;
}

void CKWString::TrimLeft() {
  int nLength = GetLength();
  int n = 0;
  while (n < nLength && IsWideSpace(m_pchData[n])) ++n;
  if (n == 0) return;
  // The source lies in this string's own buffer, which AssignCopy allows for. When everything was
  // trimmed the count is 0 and the string becomes empty.
  AssignCopy(m_pchData + n, nLength - n);
}

void CKWString::TrimLeft(const char16_t* pszTargets) {
  int nLength = GetLength();
  int n = 0;
  while (n < nLength && InSet(m_pchData[n], pszTargets)) ++n;
  if (n == 0) return;
  AssignCopy(m_pchData + n, nLength - n);
}

// CKWString - Conversion and comparison
// ============================================================================

bool CKWString::LoadString(unsigned nId) {
  std::string text;
  if (!KLoadString(nId, text)) return false;
  *this = text.c_str();
  return true;
}

CString CKWString::ToCString() const {
  const char16_t* p = m_pchData;
  size_t n = 0;
  size_t nLength = static_cast<size_t>(GetLength());
  bool bAscii = true;
  // Stops at an embedded zero, so n can be smaller than the stored length and the result ends
  // there in both branches.
  for (; n < nLength && p[n]; ++n) bAscii &= p[n] < 0x80;
  // Nearly every name and value is ASCII, whose UTF-8 is the same bytes.
  if (bAscii) {
    CString out;
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(p[i]);
    return out;
  }
  return CString(KUtf16ToUtf8(std::u16string_view(p, n)));
}

CString& CKWString::CopyToCString(CString& out) const {
  out = ToCString();
  return out;
}

bool CKWString::operator==(const CKWString& other) const {
  int n = GetLength();
  return n == other.GetLength() &&
         std::memcmp(m_pchData, other.m_pchData, sizeof(char16_t) * static_cast<size_t>(n)) == 0;
}

bool CKWString::operator==(const char16_t* psz) const {
  int n = GetLength();
  // Null has length 0 and so equals the empty string; the test of n keeps memcmp from being called
  // with a null pointer.
  return n == Utf16Length(psz) &&
         (n == 0 || std::memcmp(m_pchData, psz, sizeof(char16_t) * static_cast<size_t>(n)) == 0);
}

CKWString KWStringFromCString(const CString& text) { return CKWString(text.c_str()); }

CKWString KToWString(const CString& text) { return CKWString(text.c_str()); }

// CKWString - Archive form
// ============================================================================

CArchive& operator<<(CArchive& ar, const CKWString& text) {
  DWORD nLength = static_cast<DWORD>(text.GetLength());
  // This mark announces UTF-16 text. The length follows in the shortest of three forms: 5 is one
  // byte, 300 is 0xFF and a 16-bit value, and 70000 is 0xFF, 0xFFFF and a 32-bit value. 0xFFFE and
  // 0xFFFF stay out of the 16-bit form because they serve as marks.
  ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
  if (nLength < 0xFF) {
    ar << static_cast<BYTE>(nLength);
  } else if (nLength < 0xFFFE) {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(nLength);
  } else {
    ar << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << nLength;
  }
  std::vector<BYTE> bytes(2 * static_cast<size_t>(nLength));
  const char16_t* p = text;
  for (DWORD i = 0; i < nLength; ++i) {
    // Low byte first, so the stored form does not depend on the byte order of the machine.
    bytes[2 * i] = static_cast<BYTE>(p[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<BYTE>(p[i] >> 8);
  }
  ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  return ar;
}

namespace {

// Undoes the length forms of operator<< and also takes text without the mark, whose length then
// counts single bytes. bWide is only ever set here, so the caller must start it as false.
DWORD ReadStringLength(CArchive& ar, bool& bWide) {
  BYTE b;
  ar >> b;
  if (b < 0xFF) return b;
  WORD w;
  ar >> w;
  if (w == 0xFFFE) {
    bWide = true;
    ar >> b;
    if (b < 0xFF) return b;
    ar >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD dw;
  ar >> dw;
  return dw;
}

}  // namespace

CArchive& operator>>(CArchive& ar, CKWString& text) {
  bool bWide = false;
  DWORD nLength = ReadStringLength(ar, bWide);
  size_t nBytes = static_cast<size_t>(nLength) * (bWide ? 2 : 1);
  if (nLength > static_cast<DWORD>(INT_MAX / 2)) throw std::bad_alloc();
  // The length comes from the stream: read in chunks so that a false length meets the end of
  // the data before it can claim memory.
  std::vector<BYTE> bytes;
  constexpr size_t kChunk = 1 << 16;
  while (bytes.size() < nBytes) {
    size_t nOld = bytes.size();
    size_t n = nBytes - nOld < kChunk ? nBytes - nOld : kChunk;
    bytes.resize(nOld + n);
    ar.ReadExact(bytes.data() + nOld, n);
  }
  if (bWide) {
    std::u16string wide(nLength, u'\0');
    for (DWORD i = 0; i < nLength; ++i)
      wide[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    // Built with a count, so embedded zeros survive the round trip.
    text = CKWString(wide.data(), static_cast<int>(nLength));
  } else {
    std::string narrow(bytes.begin(), bytes.end());
    // Single-byte text is converted as UTF-8 and ends at its first zero.
    text = narrow.c_str();
  }
  return ar;
}
