#pragma once
// The value encoder classes, one per value type, and their constructors. Only the facility
// creates them; the writer knows them through VVectorValueEncoder.

#include <new>

#include "platform/CString.h"
#include "svgdecode/writer/VVectorValueEncoder.h"

class CClockValue;
class VIVectorColorValue;

// The constructor of TEncoder: answers TEncoder::kValueType and nothing else.
template <class TEncoder>
class TVectorValueEncoderConstructor final : public VVectorValueEncoderConstructor {
 public:
  static const TVectorValueEncoderConstructor s_instance;
  VVectorValueEncoder* Create(VectorValueType nValueType) const override {
    return nValueType == TEncoder::kValueType ? new (std::nothrow) TEncoder : nullptr;
  }
};
template <class TEncoder>
const TVectorValueEncoderConstructor<TEncoder> TVectorValueEncoderConstructor<TEncoder>::s_instance;

// Shared pieces of the encoders.
// The colour in the form nColorOption asks for; false for an unknown option (nothing appended).
bool KAppendColor(CString& out, const VIVectorColorValue& color, int nColorOption);
// The clock value in a form the clock parser reads back: seconds in plain decimals and "s"
// (h:mm:ss.ffffff past an int of seconds).
CString KFormatSeconds(const CClockValue& clock);
// The id of an element that a reference names; false when it has none.
bool KGetReferencedElementId(VIVectorUnknown* pElement, CString& out);

#define SORVALE_DECLARE_VALUE_ENCODER(Name, nType)                                  \
  class CVectorValueEncoder##Name final : public VVectorValueEncoder {              \
   public:                                                                          \
    static constexpr VectorValueType kValueType = nType;                            \
    int Encode(CString& out) override;                                              \
  };                                                                                \
  using CVectorValueEncoder##Name##Constructor =                                    \
      TVectorValueEncoderConstructor<CVectorValueEncoder##Name>

// An encoder that breaks its long values over lines itself.
#define SORVALE_DECLARE_LAYOUT_VALUE_ENCODER(Name, nType)                           \
  class CVectorValueEncoder##Name final : public VVectorValueEncoder {              \
   public:                                                                          \
    static constexpr VectorValueType kValueType = nType;                            \
    int Encode(CString& out) override;                                              \
    bool LaysOutLines() const override { return true; }                             \
  };                                                                                \
  using CVectorValueEncoder##Name##Constructor =                                    \
      TVectorValueEncoderConstructor<CVectorValueEncoder##Name>

// Timing values.
SORVALE_DECLARE_VALUE_ENCODER(AnimAccessKey, 3);
SORVALE_DECLARE_VALUE_ENCODER(AnimBeginList, 6);
SORVALE_DECLARE_VALUE_ENCODER(AnimClock, 14);
SORVALE_DECLARE_VALUE_ENCODER(AnimEndList, 8);
SORVALE_DECLARE_VALUE_ENCODER(AnimEvent, 9);
SORVALE_DECLARE_VALUE_ENCODER(AnimMediaMarker, 13);
SORVALE_DECLARE_VALUE_ENCODER(AnimRepeat, 16);
SORVALE_DECLARE_VALUE_ENCODER(AnimSyncBase, 20);
SORVALE_DECLARE_VALUE_ENCODER(AnimSyncToPrev, 21);
SORVALE_DECLARE_VALUE_ENCODER(AnimTrigger, 24);
SORVALE_DECLARE_VALUE_ENCODER(AnimWallClock, 25);
// Flags, placeholders and text.
SORVALE_DECLARE_VALUE_ENCODER(Bool, 30);
SORVALE_DECLARE_VALUE_ENCODER(ClipPath, 31);
SORVALE_DECLARE_VALUE_ENCODER(Inherit, 61);
SORVALE_DECLARE_VALUE_ENCODER(None, 75);
SORVALE_DECLARE_VALUE_ENCODER(Frequency, 59);
SORVALE_DECLARE_VALUE_ENCODER(LightSource, 68);
SORVALE_DECLARE_VALUE_ENCODER(Marker, 73);
SORVALE_DECLARE_VALUE_ENCODER(PreserveAspectRatio, 82);
SORVALE_DECLARE_VALUE_ENCODER(String, 87);
SORVALE_DECLARE_VALUE_ENCODER(Stub, 88);
SORVALE_DECLARE_VALUE_ENCODER(Style, 89);
SORVALE_DECLARE_VALUE_ENCODER(Enum, 104);
SORVALE_DECLARE_VALUE_ENCODER(URI, 105);
SORVALE_DECLARE_VALUE_ENCODER(WString, 109);
// Numbers, colours and references.
SORVALE_DECLARE_VALUE_ENCODER(Color, 33);
SORVALE_DECLARE_VALUE_ENCODER(Coordinate, 37);
SORVALE_DECLARE_VALUE_ENCODER(Filter, 54);
SORVALE_DECLARE_VALUE_ENCODER(Integer, 62);
SORVALE_DECLARE_VALUE_ENCODER(Length, 65);
SORVALE_DECLARE_VALUE_ENCODER(PaintStyle, 78);
SORVALE_DECLARE_VALUE_ENCODER(Real, 83);
SORVALE_DECLARE_VALUE_ENCODER(Transform, 103);
SORVALE_DECLARE_VALUE_ENCODER(Percent, 80);
SORVALE_DECLARE_VALUE_ENCODER(Opacity, 76);
SORVALE_DECLARE_VALUE_ENCODER(ValueList, 106);
// Path data, points and lists.
SORVALE_DECLARE_LAYOUT_VALUE_ENCODER(Path, 39);
SORVALE_DECLARE_LAYOUT_VALUE_ENCODER(Points, 81);
SORVALE_DECLARE_VALUE_ENCODER(DashArray, 40);
SORVALE_DECLARE_VALUE_ENCODER(ListOfNumbers, 72);
SORVALE_DECLARE_VALUE_ENCODER(ListOfIntegers, 70);
SORVALE_DECLARE_VALUE_ENCODER(ListOfLengths, 71);
SORVALE_DECLARE_VALUE_ENCODER(ListOfCoordinates, 69);

#undef SORVALE_DECLARE_VALUE_ENCODER
#undef SORVALE_DECLARE_LAYOUT_VALUE_ENCODER

// The keyTimes attribute's list of numbers, joined by "; ". The writer makes it itself for the
// keyTimes attribute; the facility does not register it.
class CVectorValueEncoderKeyTimes final : public VVectorValueEncoder {
 public:
  int Encode(CString& out) override;
};

// Breaks path data and points longer than nColBreak at blanks into lines that continue with a
// line feed and nIndentLevel + 2 tabs; nColBreak 0 leaves the text whole. Only the text from
// nFrom on (what an encoder appended) is broken, its columns counted from there.
void KBreakLongText(CString& text, int nColBreak, int nIndentLevel, size_t nFrom = 0);
