#pragma once
// The filter editor's pages of the primitives with numbers, keywords, a colour or a reference,
// and the lighting and light-source pages.

#include "app/filtereditor/CFePropertyPage.h"

class CFeLightSourcePPG : public CFePropertyPage {
 public:
  CFeLightSourcePPG();
};

class CFeBlendPPG : public CFePropertyPage {
 public:
  CFeBlendPPG();
};

class CFeCompositePPG : public CFePropertyPage {
 public:
  CFeCompositePPG();
};

class CFeDiffuseLightingPPG : public CFePropertyPage {
 public:
  CFeDiffuseLightingPPG();
};

class CFeDisplacementMapPPG : public CFePropertyPage {
 public:
  CFeDisplacementMapPPG();
};

class CFeFloodPPG : public CFePropertyPage {
 public:
  CFeFloodPPG();
};

class CFeGaussianBlurPPG : public CFePropertyPage {
 public:
  CFeGaussianBlurPPG();
};

class CFeImagePPG : public CFePropertyPage {
 public:
  CFeImagePPG();
};

// No controls: its inputs are edited in the diagram.
class CFeMergePPG : public CFePropertyPage {
 public:
  CFeMergePPG();
  void UpdateFromPrimitive() override;
};

class CFeMorphologyPPG : public CFePropertyPage {
 public:
  CFeMorphologyPPG();
};

class CFeOffsetPPG : public CFePropertyPage {
 public:
  CFeOffsetPPG();
};

class CFeSpecularLightingPPG : public CFePropertyPage {
 public:
  CFeSpecularLightingPPG();
};

// No controls: its input is edited in the diagram.
class CFeTilePPG : public CFePropertyPage {
 public:
  CFeTilePPG();
};

class CFeTurbulencePPG : public CFePropertyPage {
 public:
  CFeTurbulencePPG();
};
