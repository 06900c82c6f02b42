#pragma once
// One font face found through the system's font configuration and read with FreeType. Glyph
// outlines and metrics come unhinted at an em of 1000 units, y pointing up, baseline at 0.
// A face name such as "Arial" finds its metric-compatible substitute.

#include <string>

// Metrics of one glyph in 1000-unit em space, y up (the Windows glyph metrics record).
struct SFontGlyphMetrics {
  double originX;        // left of the black box
  double originY;        // top of the black box
  double blackBoxWidth;
  double blackBoxHeight;
  double cellIncX;       // advance
  double cellIncY;
};

// Receives a glyph outline, one closed contour after the other.
class VGlyphOutlineSink {
 public:
  virtual ~VGlyphOutlineSink() = default;
  virtual void MoveTo(double x, double y) = 0;
  virtual void LineTo(double x, double y) = 0;
  virtual void QuadTo(double cx, double cy, double x, double y) = 0;
  virtual void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
  virtual void Close() = 0;
};

class CKFontFace {
 public:
  // The face that best matches the family name, weight (400 regular, 700 bold) and slant;
  // null when no face can be read.
  static CKFontFace* Open(const char* pszFamily, int weight, bool bItalic);
  ~CKFontFace();
  CKFontFace(const CKFontFace&) = delete;
  CKFontFace& operator=(const CKFontFace&) = delete;

  const std::string& GetFamily() const { return m_family; }
  const std::string& GetFile() const { return m_file; }
  // Metrics of the character (a Unicode code point) and, when a sink is given, its outline.
  // False when the character has no outline (the metrics are still filled) or on failure.
  bool GetGlyph(unsigned codePoint, SFontGlyphMetrics* pMetrics, VGlyphOutlineSink* pSink) const;

  // The open face (FreeType's), kept open a while for the next face of the same file after
  // its CKFontFace is gone.
  struct SImpl;

 private:
  CKFontFace() = default;
  SImpl* m_pImpl = nullptr;
  std::string m_family;
  std::string m_file;
};
