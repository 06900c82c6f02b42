#pragma once
// The row procedures of the layer blend modes other than normal, and the hue-chroma-luma
// colour space of the hue, saturation, colour and luminosity modes. All integer arithmetic
// on the tables of LayerTables.h.

#include "raster/layer/LayerMerge.h"

// Darken, lighten, multiply, screen, overlay, hard light, difference, exclusion.
void BlendRowSeparableGrey(const SBlendRow& row);
void BlendRowSeparableRgb(const SBlendRow& row);
// Hue, saturation and colour (colour pixels only).
void BlendRowHueChromaLuma(const SBlendRow& row);
void BlendRowLuminosity(const SBlendRow& row);
void BlendRowDissolveGrey(const SBlendRow& row);
void BlendRowDissolveRgb(const SBlendRow& row);
// Soft light, dodge, burn.
void BlendRowDirectGrey(const SBlendRow& row);
void BlendRowDirectRgb(const SBlendRow& row);

// The per-channel function of a mode, or null when the mode is not of that family.
FSeparableBlend SeparableBlendOf(int nMode);
FDirectBlend DirectBlendOf(int nMode);
FHueChromaLumaBlend HueChromaLumaBlendOf(int nMode);

// Luma = (4800 r + 9440 g + 1760 b) / 1000, chroma = 16 (largest - smallest), hue by sector.
SHueChromaLuma RgbToHueChromaLuma(int nRed, int nGreen, int nBlue);
void HueChromaLumaToRgb(int nHue, int nChroma, int nLuma, BYTE* pRed, BYTE* pGreen, BYTE* pBlue);
