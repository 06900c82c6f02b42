#pragma once
// The spatial primitives, which move, spread or sample the pixels of their input:
// feGaussianBlur (33), feMorphology (37), feConvolveMatrix (24), feOffset (38), feTile (42) and
// feDisplacementMap (26, its map from in2). Each builds its record from its attributes; a
// missing attribute keeps the record's default. Lengths stay in user units.

#include "svgdecode/filter/CVectorFilterPrimitive.h"

#define SORVALE_FILTER_PRIMITIVE(Class, Type)                                 \
  class Class final : public CVectorFilterPrimitive {                         \
   public:                                                                    \
    static constexpr EVObjectType kTypeId = Type;                             \
    EVObjectType GetType() override { return kTypeId; }                       \
    VIVectorUnknown* Clone() override { return KCloneElement(this); }         \
    CKEffectRecord* CreateEffectRecord() override;                            \
  };                                                                          \
  using Class##Constructor = TVectorObjectConstructor<Class>;

// "stdDeviation" as a number pair.
SORVALE_FILTER_PRIMITIVE(CVectorFeGaussianBlur, kTypeFeGaussianBlur)
// "operator"; "radius" as a number pair, each number truncated toward zero.
SORVALE_FILTER_PRIMITIVE(CVectorFeMorphology, kTypeFeMorphology)
// Orders 3 and 3 unless "order" (a pair) says otherwise; "kernelMatrix" row by row (more than
// 256 numbers refuse the primitive: no record); "divisor", "bias", "targetX", "targetY",
// "edgeMode", "kernelUnitLength" (kept, not used), "preserveAlpha".
SORVALE_FILTER_PRIMITIVE(CVectorFeConvolveMatrix, kTypeFeConvolveMatrix)
// "dx", "dy".
SORVALE_FILTER_PRIMITIVE(CVectorFeOffset, kTypeFeOffset)
// No attributes.
SORVALE_FILTER_PRIMITIVE(CVectorFeTile, kTypeFeTile)
// "scale", "xChannelSelector", "yChannelSelector".
SORVALE_FILTER_PRIMITIVE(CVectorFeDisplacementMap, kTypeFeDisplacementMap)
