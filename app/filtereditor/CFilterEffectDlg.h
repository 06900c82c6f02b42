#pragma once
// The Effects chooser: thumbnails of the selected element under every effect of the effect
// library in a drop list, and the chosen effect's parameter controls, built from its dialog
// beside the list. A control's new value is written into the effect's filter at once and the
// current thumbnail is rendered again; nothing in the drawing changes (the thumbnails render a
// private copy of the element). After OK the caller applies GetCurrentEffect's filter.
//
// Item placement: a dialog item sits at its x, y (0 when missing) to the right of the list
// (5 px) and level with its top, width x height in size; an item without width or height is
// left out. A numeric item's range is its min and max, the whole range of its kind where one
// is missing.

#include <memory>
#include <vector>

#include "app/filtereditor/CRotationCtrl.h"
#include "platform/ui/controls/CDropListCtrl.h"
#include "platform/ui/controls/CFC.h"
#include "platform/ui/controls/CKNumEdit.h"
#include "platform/ui/core/CDialog.h"
#include "platform/ui/core/CStatic.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"
#include "svgdecode/filter/EffectDocument.h"

class CSorvaleDoc;

class CFilterEffectDlg : public CDialog {
 public:
  enum : UINT {
    IDD = 187,
    IDC_EFFECT_LIST = 1122,
    IDC_EFFECT_NAME = 1118,
    kFirstColorId = 1200,
    kFirstNumberId = 1500,
    kFirstDialId = 1700,
    kFirstLabelId = 1900,
    kItemIdRange = 100,
  };
  // The settings' thumbnail size is kept to 1 ... kMaxThumbnail on each side; an item's x, y,
  // width and height to 0 ... kMaxItemExtent. At most kItemIdRange items of each kind are built.
  enum : int { kDefaultThumbnailX = 136, kDefaultThumbnailY = 84, kMaxThumbnail = 512, kMaxItemExtent = 2000 };

  // Keeps a copy of the element (null: none) to render the thumbnails from.
  CFilterEffectDlg(VIVectorObject* pElement, CSorvaleDoc* pDocument, CWnd* pParent = nullptr);
  ~CFilterEffectDlg() override;

  // Loads the library (an empty one ends the dialog with IDCANCEL), lays out the list, the
  // name and the buttons, and builds the first effect's items.
  BOOL OnInitDialog() override;

  // The effect shown; after OK, the one chosen, carrying the values set.
  VIVectorEffect* GetCurrentEffect() const { return m_currentEffect.Get(); }
  int GetEffectCount() const { return static_cast<int>(m_effects.size()); }
  SIZE GetThumbnailSize() const { return m_thumbnail; }
  CDropListCtrl& GetDropList() { return m_dropList; }
  VIVectorObject* GetTargetElement() const { return m_target.Get(); }
  // How many thumbnails were rendered (not copied from the cache) since the dialog was made.
  int GetRenderCount() const { return m_nRenders; }
  // The thumbnail of the effect at the position as a packed DIB the caller frees; null when
  // none can be made.
  HGLOBAL GetThumbnail(int nIndex, int cx, int cy);

  struct SColorItem {
    TComPtr<VIVectorColorControl> control;
    std::unique_ptr<CFC> pWell;
    std::unique_ptr<CFCStyleSolid24> pStyle;
  };
  struct SNumberItem {
    TComPtr<VIVectorNumberControl> number;    // one of the two is set
    TComPtr<VIVectorIntegerControl> integer;
    std::unique_ptr<CKNumEdit> pEdit;
  };
  struct SDialItem {
    TComPtr<VIVectorNumberControl> number;
    TComPtr<VIVectorIntegerControl> integer;
    std::unique_ptr<CRotationCtrl> pDial;
  };
  struct SLabelItem {
    std::unique_ptr<CStatic> pLabel;
  };
  const std::vector<std::unique_ptr<SColorItem>>& GetColorItems() const { return m_colorItems; }
  const std::vector<std::unique_ptr<SNumberItem>>& GetNumberItems() const { return m_numberItems; }
  const std::vector<std::unique_ptr<SDialItem>>& GetDialItems() const { return m_dialItems; }
  const std::vector<std::unique_ptr<SLabelItem>>& GetLabelItems() const { return m_labelItems; }

 protected:
  LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void SizeToEffectDialogs();
  void BuildItems();
  void ClearItems();
  void OnSelectionChanged();
  void OnNumberChanged(int nIndex);
  void OnColorChanged(int nIndex);
  void OnDialChanged(int nIndex);
  // Forgets the thumbnail shown in the list and repaints it.
  void DropCurrentThumbnail();
  void FreeThumbnails();

  CDropListCtrl m_dropList;
  CDropListGrid m_dropGrid;
  std::vector<std::unique_ptr<SColorItem>> m_colorItems;
  std::vector<std::unique_ptr<SNumberItem>> m_numberItems;
  std::vector<std::unique_ptr<SDialItem>> m_dialItems;
  std::vector<std::unique_ptr<SLabelItem>> m_labelItems;
  std::vector<HGLOBAL> m_thumbnails;
  // The copy that wears each effect, and the copy drawn for a thumbnail: the same but for a
  // part of a text, drawn within a copy of its whole text.
  TComPtr<VIVectorObject> m_target;
  TComPtr<VIVectorObject> m_drawn;
  CSorvaleDoc* m_pDocument;
  TComPtr<VIVectorEffect> m_currentEffect;
  std::vector<TComPtr<VIVectorEffect>> m_effects;
  SIZE m_thumbnail{kDefaultThumbnailX, kDefaultThumbnailY};
  int m_nRenders = 0;
};

// Apply Effect on the element: the chooser, then on OK the chosen filter (a copy, whose
// descendants lose their ids) given to the element as one undoable drawing step; the drawing
// keeps the copy in defs under an id of its own.
void KRunApplyEffect(VIVectorObject* pElement, CSorvaleDoc* pDrawing);
// Gives the element a copy of the filter as one drawing step; false when the drawing refused.
bool KApplyEffectFilter(VIVectorObject* pElement, CSorvaleDoc* pDrawing, VIVectorObject* pFilter);
// Save Effect on a drawing's element: the filter it uses, or the element when it is a filter.
void KRunSaveEffect(VIVectorObject* pElement);
