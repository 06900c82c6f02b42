#pragma once
// The filter editor's pages of the primitives with numbers, keywords, a colour or a reference,
// and the lighting and light-source pages. Each loads its controls from the primitive and
// writes every change as it is made (one command per attribute that changes): a typed number
// or reference when its field commits it (a second after the last key, or on leaving the
// field; a number also on Enter and each spin step), a keyword on each selection.

#include <memory>

#include "app/controls/CDelayedEdit.h"
#include "app/controls/CDelayedNumEdit.h"
#include "app/filtereditor/CFePropertyPage.h"
#include "platform/ui/controls/CFC.h"

// A page that edits two numbers of one list attribute (X and Y, "One Value" for a single
// number): both show the single number, Y only enabled for two; the list is written whole.
class CFePairPage : public CFePropertyPage {
 public:
  CFePairPage(UINT nIDTemplate, int nAttributeId, UINT nXID, UINT nYID, UINT nCheckID, double dMax, bool bWhole);
  CDelayedNumEdit m_x, m_y;

 protected:
  BOOL CreatePair();
  void LoadPair();
  // One Value clicked: Y follows the check; an unchecked box gives Y the value of X.
  void OnOneValue();
  void WritePair();
  bool IsOneValue() const;

  int m_nPairAttribute;
  UINT m_nXID, m_nYID, m_nCheckID;
  double m_dMax;
  bool m_bWhole;  // the radii: shown as whole numbers
};

// Light kinds of the light-source page's combo.
enum : int { kFeLightDistant = 0, kFeLightPoint = 1, kFeLightSpot = 2 };

class CFeLightSourcePPG : public CFePropertyPage {
 public:
  CFeLightSourcePPG();
  void UpdateFromPrimitive() override;
  // The first child of the primitive that is a light (a reference added), or null.
  static TComPtr<VIVectorObject> FindLight(VIVectorObject* pPrimitive);
  // The combo's entry for the kind of light (1 for anything else).
  static int LightEntry(VIVectorObject* pLight);
  CDelayedNumEdit m_azimuth, m_elevation, m_x, m_y, m_z, m_pointsAtX, m_pointsAtY, m_pointsAtZ, m_specularExponent, m_cone;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enables the fields of the entry's kind; outside a load, replaces the light by a new one of
  // that kind and writes every field of the kind into it.
  void OnTypeChange();
  // Writes the fields of the light's kind: only those changed since the load, or all.
  void WriteLight(VIVectorObject* pLight, bool bAll);
};

class CFeBlendPPG : public CFePropertyPage {
 public:
  CFeBlendPPG();
  void UpdateFromPrimitive() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CFeCompositePPG : public CFePropertyPage {
 public:
  CFeCompositePPG();
  void UpdateFromPrimitive() override;
  CDelayedNumEdit m_k[4];

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Enables k1 to k4 for "Arithmetic"; outside a load writes the operator.
  void OnOperatorChange();
};

// The lighting pages: real fields (1.0 when missing) and the lighting colour (white).
class CFeLightingPage : public CFePropertyPage {
 public:
  struct SField {
    UINT nID;
    int nAttributeId;
    double dMin, dMax;
  };
  CFeLightingPage(UINT nIDTemplate, std::vector<SField> fields, UINT nColourID);
  void UpdateFromPrimitive() override;
  CDelayedNumEdit* GetEdit(UINT nID);
  CFC m_colour;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  std::vector<SField> m_fields;
  std::vector<std::unique_ptr<CDelayedNumEdit>> m_edits;
  UINT m_nColourID;
  CFCStyleSolid24 m_colourStyle;
};

class CFeDiffuseLightingPPG : public CFeLightingPage {
 public:
  CFeDiffuseLightingPPG();
};

class CFeDisplacementMapPPG : public CFePropertyPage {
 public:
  CFeDisplacementMapPPG();
  void UpdateFromPrimitive() override;
  CDelayedNumEdit m_scale;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CFeFloodPPG : public CFePropertyPage {
 public:
  CFeFloodPPG();
  void UpdateFromPrimitive() override;
  CDelayedNumEdit m_opacity;
  CFC m_colour;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CFCStyleSolid24 m_colourStyle;
};

class CFeGaussianBlurPPG : public CFePairPage {
 public:
  CFeGaussianBlurPPG();
  void UpdateFromPrimitive() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CFeImagePPG : public CFePropertyPage {
 public:
  CFeImagePPG();
  void UpdateFromPrimitive() override;
  CDelayedEdit m_href;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// No controls: its inputs are edited in the diagram.
class CFeMergePPG : public CFePropertyPage {
 public:
  CFeMergePPG();
  void UpdateFromPrimitive() override;
};

class CFeMorphologyPPG : public CFePairPage {
 public:
  CFeMorphologyPPG();
  void UpdateFromPrimitive() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CFeOffsetPPG : public CFePropertyPage {
 public:
  CFeOffsetPPG();
  void UpdateFromPrimitive() override;
  CDelayedNumEdit m_dx, m_dy;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CFeSpecularLightingPPG : public CFeLightingPage {
 public:
  CFeSpecularLightingPPG();
};

// No controls: its input is edited in the diagram.
class CFeTilePPG : public CFePropertyPage {
 public:
  CFeTilePPG();
};

class CFeTurbulencePPG : public CFePairPage {
 public:
  CFeTurbulencePPG();
  void UpdateFromPrimitive() override;
  CDelayedNumEdit m_octaves, m_seed;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
