#pragma once
// The one layout of a text's glyphs, which drawing, hit tests, bounds and conversion into paths
// all use: the characters of the text and of the tspans and trefs in it, in document order,
// white space folded over the whole text, each glyph placed from the x, y, dx and dy lists (the
// innermost run with an entry for the character gives it) or after the one before, each chunk
// moved by the text's anchor. Positions are in the text's user space; one glyph per character
// (a surrogate pair is one).

#include <string>
#include <unordered_map>
#include <vector>

#include "kgdi/CKGdiFont.h"

class VIVectorObject;
struct SVectorStyleTable;

// One run of a layout: the text itself (index 0), a tspan or a tref, the run it sits in (-1 for
// the text) and the font it measures and draws with.
struct STextRun {
  VIVectorObject* pElement;  // not owned
  int nParent;
  CKGdiFontRef font;
};

// One glyph: the run that draws it (index and element), the character as UTF-8 and its origin.
struct STextGlyph {
  VIVectorObject* pRun;  // not owned
  int nRun;
  std::string utf8;
  double x, y;
};

struct STextLayout {
  VIVectorObject* pText = nullptr;  // not owned
  std::vector<STextRun> runs;
  std::vector<STextGlyph> glyphs;
  std::unordered_map<VIVectorObject*, std::vector<size_t>> byRun;  // each run's glyphs in order
};

// The font record of a text (bText) or of a tspan or tref, from the style: they differ in
// character set, precisions and quality.
LOGFONTA KTextFontRecord(const SVectorStyleTable& styles, bool bText);

// Lays the text out with textStyle as the text's own style (the runs in it add their own).
// The elements are only read.
void KLayOutText(VIVectorObject* pText, const SVectorStyleTable& textStyle, STextLayout& out);

// How many layouts KLayOutText has made on this thread since it started.
long KTextLayoutsMade();

// While one is open on a thread, KSharedTextLayout keeps each text's layout for the next call:
// the opener promises that no text, no element above one and no style changes meanwhile (a hit
// test or a bounds query of the drawing). Passes nest; the outermost one's end forgets.
class CTextLayoutPass {
 public:
  CTextLayoutPass();
  ~CTextLayoutPass();
  CTextLayoutPass(const CTextLayoutPass&) = delete;
  CTextLayoutPass& operator=(const CTextLayoutPass&) = delete;
  // Whether one is open on this thread.
  static bool IsOpen();
};

// The layout of the text with the style its ancestors give it: kept for the pass while one is
// open, else made into scratch (whose contents the call may replace) and answered from there.
const STextLayout& KSharedTextLayout(VIVectorObject* pText, STextLayout& scratch);
