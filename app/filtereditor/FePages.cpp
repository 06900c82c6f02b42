#include "app/filtereditor/FePages.h"

CFeLightSourcePPG::CFeLightSourcePPG() : CFePropertyPage(27048) {}
CFeBlendPPG::CFeBlendPPG() : CFePropertyPage(472) {}
CFeCompositePPG::CFeCompositePPG() : CFePropertyPage(476) {}
CFeDiffuseLightingPPG::CFeDiffuseLightingPPG() : CFePropertyPage(477) {}
CFeDisplacementMapPPG::CFeDisplacementMapPPG() : CFePropertyPage(478) {}
CFeFloodPPG::CFeFloodPPG() : CFePropertyPage(473) {}
CFeGaussianBlurPPG::CFeGaussianBlurPPG() : CFePropertyPage(479) {}
CFeImagePPG::CFeImagePPG() : CFePropertyPage(480) {}
CFeMergePPG::CFeMergePPG() : CFePropertyPage(481) {}
CFeMorphologyPPG::CFeMorphologyPPG() : CFePropertyPage(482) {}
CFeOffsetPPG::CFeOffsetPPG() : CFePropertyPage(483) {}
CFeSpecularLightingPPG::CFeSpecularLightingPPG() : CFePropertyPage(484) {}
CFeTilePPG::CFeTilePPG() : CFePropertyPage(485) {}
CFeTurbulencePPG::CFeTurbulencePPG() : CFePropertyPage(486) {}

void CFeMergePPG::UpdateFromPrimitive() { s_bUpdating = 0; }
