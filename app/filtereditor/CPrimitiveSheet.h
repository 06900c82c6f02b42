#pragma once
// The filter editor's modeless property sheet of one primitive: it holds one page of every
// kind and shows those of the primitive's type (a lighting primitive's light first, then its
// own page). Changes are committed by the pages as they happen; the sheet's Apply Now only
// runs the pages' OnOK, and its Cancel (or Escape) takes back the changes committed since the
// sheet opened. It opens where it was last closed (Workspace\FeProperties), as large
// as the largest of its pages needs for its controls, with its tab row, frame and buttons.

#include "app/filtereditor/FeMatrixPages.h"
#include "app/filtereditor/FePages.h"

class CPrimitiveSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CPrimitiveSheet)
 public:
  // The pages of the primitive's type; the pages' commands go to pHistory (may be null).
  CPrimitiveSheet(const char* pszCaption, VIVectorObject* pPrimitive, CHistory* pHistory, CWnd* pParent = nullptr,
                  UINT nSelectPage = 0);
  ~CPrimitiveSheet() override;

  // Holds the primitive and adds the pages of its element type, in tab order. A page whose
  // template is not among the resources is left out.
  void AddPrimitivePages(VIVectorObject* pPrimitive);
  // Every page that has its window loads the primitive again (the others load when shown).
  void RefreshPages();
  // Commits the typing the field with the keyboard holds, saves the position, then destroys the
  // window.
  BOOL DestroyWindow() override;

  // The pages for an element type, in tab order (none for types without pages).
  std::vector<CFePropertyPage*> PagesForType(int nElementType);
  // The pixels a page of the template needs: its visible controls (a drop list by its field)
  // with the template's left and top margins again right of and below them, at most the
  // template's size.
  static SIZE PageSizeNeeded(UINT nTemplate);

  int m_bInChange = 0;
  int m_bLive = 0;  // set by the creator once the window exists

 protected:
  BOOL OnInitDialog() override;
  // Undoes the property changes committed since the sheet opened, then closes as any sheet
  // does.
  void OnCancel() override;
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  // PSM_CHANGED: presses Apply Now and tells the parent; always 1.
  LRESULT OnChanged(WPARAM wParam, LPARAM lParam);
  // Shrinks the tab's frame to the largest size its pages need (at least its tab row and the
  // buttons), moves the buttons under it, sizes the sheet around them and the pages made to the
  // frame's area.
  void FitToPages();

 private:
  // The history's change count when the sheet opened: Cancel undoes back to it.
  int m_nOpenChangeCount = 0;
  CFeLightSourcePPG m_lightSource;
  CFeBlendPPG m_blend;
  CFeColorMatrixPPG m_colorMatrix;
  CFeFuncRComponentTransferPPG m_funcR;
  CFeFuncGComponentTransferPPG m_funcG;
  CFeFuncBComponentTransferPPG m_funcB;
  CFeFuncAComponentTransferPPG m_funcA;
  CFeCompositePPG m_composite;
  CFeConvolveMatrixPPG m_convolve;
  CFeConvolveMatrix2PPG m_convolve2;
  CFeDiffuseLightingPPG m_diffuse;
  CFeDisplacementMapPPG m_displacement;
  CFeFloodPPG m_flood;
  CFeGaussianBlurPPG m_blur;
  CFeImagePPG m_image;
  CFeMergePPG m_merge;
  CFeMorphologyPPG m_morphology;
  CFeOffsetPPG m_offset;
  CFeSpecularLightingPPG m_specular;
  CFeTilePPG m_tile;
  CFeTurbulencePPG m_turbulence;
};

// The profile section and entries of the sheet's position.
inline constexpr const char* kFePropertiesSection = "Workspace\\FeProperties";
