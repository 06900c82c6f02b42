#pragma once
// The edges of glyphs as the scan converter recorded them, per font: each entry is one glyph
// under one upright device scale, at one fraction of a pixel below a row boundary, for one
// sub-sample count and fill rule, with the crossings of each sub-scanline. Drawing the glyph
// again moves edges and crossings by whole pixels and by the fraction of a pixel to the right
// instead of flattening, recording and walking the outline anew, so the coverage is that of
// the outline drawn at the same place. The least recently
// used entries go once the entries' memory passes the capacity.

#include <cstddef>
#include <list>
#include <unordered_map>

#include "kgdi/KEdgeTable.h"

struct KGlyphEdgeKey {
  char32_t code = 0;
  double xScale = 0, yScale = 0;  // device pixels per output unit
  double fy = 0;                  // the origin's fraction of a pixel, 0 <= fy < 1
  int n = 0;                      // sub-samples per pixel
  bool bEvenOdd = false;
  bool operator==(const KGlyphEdgeKey&) const = default;
};

class CKGlyphEdgeCache {
 public:
  static constexpr size_t kDefaultCapacity = size_t{4} << 20;

  // The entry, now the most recently used; null when there is none. The pointer stays valid
  // until the next Store, SetCapacity or Clear.
  const KEdgeSnapshot* Find(const KGlyphEdgeKey& key);
  // Keeps the snapshot (taken over), then drops the least recently used entries until the
  // memory is within the capacity; an entry larger than the capacity is not kept.
  void Store(const KGlyphEdgeKey& key, KEdgeSnapshot&& snapshot);
  void Clear();
  void SetCapacity(size_t bytes);
  size_t GetCapacity() const { return m_nCapacity; }
  // Memory of the entries: their edges and bookkeeping.
  size_t GetBytes() const { return m_nBytes; }
  size_t GetCount() const { return m_index.size(); }

 private:
  struct SHash {
    size_t operator()(const KGlyphEdgeKey& k) const;
  };
  struct SEntry {
    KGlyphEdgeKey key;
    KEdgeSnapshot snapshot;
    size_t bytes;
  };
  void Trim();

  std::list<SEntry> m_entries;  // most recently used first
  std::unordered_map<KGlyphEdgeKey, std::list<SEntry>::iterator, SHash> m_index;
  size_t m_nBytes = 0;
  size_t m_nCapacity = kDefaultCapacity;
};
