// Fuzz target: the bytes choose filter primitives and the values of their attributes, so that
// numbers at and past the edges of their range (huge, tiny, negative, zero, not finite as
// text, long lists) reach every operator through the filter elements. Each primitive takes a
// kind byte, then per attribute a selector byte: a value from a table of edge cases, or eight
// bytes read as a double. Results link to earlier ones by name, so chains and fan-outs form.
// The first value is the filter's filterRes; the drawing renders at 48 x 48.
//   build-fuzz/fuzz/filter_values -max_len=2048 build-fuzz/corpus-values

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "RenderDocument.h"

namespace {

// One primitive: its element name and the attributes the fuzzer sets on it.
struct SPrimitive {
  const char* pszName;
  const char* pszAttributes[6];
};

const SPrimitive kPrimitives[] = {
    {"feTurbulence", {"baseFrequency", "numOctaves", "seed", "stitchTiles", "type", nullptr}},
    {"feComposite", {"k1", "k2", "k3", "k4", "operator", nullptr}},
    {"feOffset", {"dx", "dy", nullptr}},
    {"feGaussianBlur", {"stdDeviation", nullptr}},
    {"feMorphology", {"radius", "operator", nullptr}},
    {"feConvolveMatrix", {"order", "kernelMatrix", "divisor", "bias", "targetX", "targetY"}},
    {"feColorMatrix", {"values", "type", nullptr}},
    {"feDisplacementMap", {"scale", "xChannelSelector", "yChannelSelector", nullptr}},
    {"feFlood", {"flood-opacity", "flood-color", nullptr}},
    {"feTile", {nullptr}},
    {"feSpecularLighting", {"surfaceScale", "specularConstant", "specularExponent", "kernelUnitLength", nullptr}},
    {"feDiffuseLighting", {"surfaceScale", "diffuseConstant", "kernelUnitLength", nullptr}},
    {"feBlend", {"mode", nullptr}},
    {"feComponentTransfer", {nullptr}},
    {"feMerge", {nullptr}},
};

const char* const kEdgeValues[] = {
    "0", "-0", "1", "-1", "0.5", "1e-300", "-1e-300", "1e308", "-1e308", "1.7976931348623157e308",
    "3e9", "-3e9", "2147483647", "-2147483648", "4294967296", "1e20", "nan", "inf", "-inf", "",
    "1 1", "0 0", "-1 -1", "1e308 -1e308", "stitch", "noStitch", "fractalNoise", "turbulence",
    "arithmetic", "xor", "dilate", "erode", "R", "A", "multiply", "screen", "hueRotate", "luminanceToAlpha",
    "saturate", "3 3", "1 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0", "1 1 1 1 1 1 1 1 1", "100000",
};

// Reads the bytes in order; past the end every read answers 0.
class CReader {
 public:
  CReader(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
  bool AtEnd() const { return m_i >= m_n; }
  uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
  double Double() {
    uint8_t bytes[8] = {};
    for (uint8_t& b : bytes) b = Byte();
    double d;
    std::memcpy(&d, bytes, sizeof d);
    return d;
  }

 private:
  const uint8_t* m_p;
  size_t m_n;
  size_t m_i = 0;
};

std::string Value(CReader& in) {
  const uint8_t nChoice = in.Byte();
  constexpr size_t kEdges = sizeof(kEdgeValues) / sizeof(kEdgeValues[0]);
  if (nChoice < kEdges) return kEdgeValues[nChoice];
  // The rest: one or two doubles as text (the decoder reads what text says, never raw bits).
  char buffer[80];
  const double a = in.Double();
  if (nChoice & 1) {
    std::snprintf(buffer, sizeof buffer, "%.17g", a);
  } else {
    const double b = in.Double();
    std::snprintf(buffer, sizeof buffer, "%.17g %.17g", a, b);
  }
  return buffer;
}

std::string Primitives(CReader& in) {
  std::string strOut;
  constexpr size_t kKinds = sizeof(kPrimitives) / sizeof(kPrimitives[0]);
  for (int nIndex = 0; !in.AtEnd() && nIndex < 64; ++nIndex) {
    const SPrimitive& p = kPrimitives[in.Byte() % kKinds];
    strOut += '<';
    strOut += p.pszName;
    for (const char* pszAttribute : p.pszAttributes) {
      if (!pszAttribute) break;
      strOut += ' ';
      strOut += pszAttribute;
      strOut += "='" + Value(in) + '\'';
    }
    // Inputs: none (the previous result), a standard input, or an earlier result.
    const uint8_t nLink = in.Byte();
    if (nIndex > 0 && nLink % 4 == 1) strOut += " in='r" + std::to_string(nLink % nIndex) + '\'';
    if (nLink % 4 == 2) strOut += " in='SourceAlpha'";
    if (nIndex > 0) strOut += " in2='r" + std::to_string((nLink / 4) % nIndex) + '\'';
    strOut += " result='r" + std::to_string(nIndex) + "'>";
    if (std::strcmp(p.pszName, "feMerge") == 0) {
      for (int k = in.Byte() % 5; k > 0; --k) strOut += "<feMergeNode in='r" + std::to_string(in.Byte() % (nIndex + 1)) + "'/>";
    } else if (std::strcmp(p.pszName, "feComponentTransfer") == 0) {
      strOut += "<feFuncA type='table' tableValues='" + Value(in) + "'/><feFuncR type='gamma' amplitude='" +
                Value(in) + "' exponent='" + Value(in) + "' offset='" + Value(in) + "'/>";
    } else if (std::strstr(p.pszName, "Lighting")) {
      strOut += "<feSpotLight x='" + Value(in) + "' y='" + Value(in) + "' z='" + Value(in) +
                "' specularExponent='" + Value(in) + "' limitingConeAngle='" + Value(in) + "'/>";
    }
    strOut += "</";
    strOut += p.pszName;
    strOut += '>';
  }
  return strOut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CReader in(pData, nSize);
  const std::string strRegion = Value(in);
  const std::string strDocument =
      "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
      "<filter id='f' filterRes='" + strRegion + "'>" + Primitives(in) +
      "</filter><rect x='4' y='4' width='36' height='30' fill='#3a6' filter='url(#f)'/></svg>";
  KFuzzRenderDocument(strDocument, "/fuzz/values.svg", 48);
  return 0;
}
