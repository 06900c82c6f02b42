/*
 * Keeps recorded glyph edges within a memory limit. A list holds the entries in order of use and a
 * hash index maps each key to its place in the list; both must always change together. Lookups and
 * stores bring an entry to the front, and trimming drops entries from the back.
 */
#include "kgdi/CKGlyphEdgeCache.h"

#include <bit>
#include <cstdint>
#include <new>

namespace {

// Every input bit reaches every output bit (the finaliser of splitmix64).
size_t Mix(size_t h, std::uint64_t v) {
  std::uint64_t z = h + v + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

size_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

}  // namespace

size_t CKGlyphEdgeCache::SHash::operator()(const KGlyphEdgeKey& k) const {
  size_t h = 0xCBF29CE484222325ull;
  h = Mix(h, k.code);
  h = Mix(h, Bits(k.xScale));
  h = Mix(h, Bits(k.yScale));
  h = Mix(h, Bits(k.fy));
  // The fill rule takes the lowest bit: n = 4 with even-odd gives 9, without it 8.
  return Mix(h, static_cast<std::uint64_t>(k.n) * 2 + (k.bEvenOdd ? 1 : 0));
}

const KEdgeSnapshot* CKGlyphEdgeCache::Find(const KGlyphEdgeKey& key) {
  const auto found = m_index.find(key);
  if (found == m_index.end()) return nullptr;
  // Splicing relinks the node without moving the entry, so the iterators in the index stay valid.
  m_entries.splice(m_entries.begin(), m_entries, found->second);
  return &found->second->snapshot;
}

void CKGlyphEdgeCache::Store(const KGlyphEdgeKey& key, KEdgeSnapshot&& snapshot) {
  const size_t bytes = sizeof(SEntry) + 4 * sizeof(void*) + snapshot.edges.capacity() * sizeof(KEdge) +
                       snapshot.crossings.capacity() * sizeof(KCrossing) + snapshot.lineStart.capacity() * sizeof(int);
  // This comes before the lookup, so an older entry under the same key survives a refused one.
  if (bytes > m_nCapacity) return;
  try {
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
      m_nBytes -= found->second->bytes;
      m_entries.erase(found->second);
      m_index.erase(found);
    }
    m_entries.push_front(SEntry{key, std::move(snapshot), bytes});
    try {
      m_index.emplace(key, m_entries.begin());
    } catch (const std::bad_alloc&) {
      // Without its index entry the node could never be found, so it is taken out again; its bytes
      // have not been counted yet.
      m_entries.pop_front();
      return;
    }
  } catch (const std::bad_alloc&) {
    return;
  }
  m_nBytes += bytes;
  Trim();
}

void CKGlyphEdgeCache::Trim() {
  while (m_nBytes > m_nCapacity && !m_entries.empty()) {
    m_nBytes -= m_entries.back().bytes;
    // The index goes first, because the key is read from the entry about to be destroyed.
    m_index.erase(m_entries.back().key);
    m_entries.pop_back();
  }
}

void CKGlyphEdgeCache::Clear() {
  m_index.clear();
  m_entries.clear();
  m_nBytes = 0;
}

void CKGlyphEdgeCache::SetCapacity(size_t bytes) {
  m_nCapacity = bytes;
  Trim();
}
