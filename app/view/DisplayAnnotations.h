#pragma once
// Overlays that tools hand to the drawing views, drawn over the rendered document after every
// paint: the selection's feedback, the in-place text editor's caret and selection, the node
// editor's handles. One slot per kind for the whole application; a slot owns its annotation
// and setting a new one deletes the previous one.

#include "geometry/CKRect.h"
#include "platform/WinTypes.h"

class CDC;
class CVectorKGDIRenderEngine;
class VIVectorObject;
class VViewPort;

class VDisplayAnnotation {
 public:
  virtual ~VDisplayAnnotation() = default;
};

class VSelectedShapeAnnotation : public VDisplayAnnotation {
 public:
  virtual void Draw(VViewPort* pViewPort, CVectorKGDIRenderEngine* pEngine, CDC* pDC, VIVectorObject* pSelection) = 0;
};

class VTextEditAnnotation : public VDisplayAnnotation {
 public:
  virtual void Draw(VViewPort* pViewPort, CVectorKGDIRenderEngine* pEngine, CDC* pDC) = 0;
  virtual void SetTextRect(const CKRect& rc) { m_textRect = rc; }
  virtual void SetCaret(int x, int y) {
    m_nCaretX = x;
    m_nCaretY = y;
  }
  int GetCaretX() const { return m_nCaretX; }
  int GetCaretY() const { return m_nCaretY; }
  // The pixels the caret line covers (client pixels); empty when no caret shows.
  RECT GetCaretLine() const;

  bool m_bHasSelection = false;
  RECT m_selectionRect{0, 0, 0, 0};  // client pixels; set directly by the owner

 protected:
  CKRect m_textRect{};
  int m_nCaretX = -1, m_nCaretY = -1;  // -1: no caret
};

class VNodeEditAnnotation : public VDisplayAnnotation {
 public:
  virtual void Draw(CVectorKGDIRenderEngine* pEngine, CDC* pDC, VIVectorObject* pSelection) = 0;
};

// The text editor's overlay: a caret line as high as the text rectangle and the inverted
// selection, both exclusive-or, so that drawing it twice in one place removes it.
class CTextEditAnnotation : public VTextEditAnnotation {
 public:
  // An empty text rectangle (rounded outward to pixels) hides the caret at (-1, -1).
  void Draw(VViewPort* pViewPort, CVectorKGDIRenderEngine* pEngine, CDC* pDC) override;
};

// The selection's overlay: with handles, the selection box and the handles of the current
// mode; without, only the box. Then the outlines of the selected elements, exclusive-or.
class CSelectionAnnotation : public VSelectedShapeAnnotation {
 public:
  explicit CSelectionAnnotation(bool bShowHandles) : m_bShowHandles(bShowHandles) {}
  void Draw(VViewPort* pViewPort, CVectorKGDIRenderEngine* pEngine, CDC* pDC, VIVectorObject* pSelection) override;
  bool m_bShowHandles;
};

// The node editor's overlay: the selected elements' outlines, with their nodes when exactly
// one element is selected; nothing while hidden. The engine's world carries the mapping.
class CNodeEditAnnotation : public VNodeEditAnnotation {
 public:
  void Draw(CVectorKGDIRenderEngine* pEngine, CDC* pDC, VIVectorObject* pSelection) override;
  virtual void SetShown(bool bShown) { m_bShown = bShown; }
  virtual bool IsShown() const { return m_bShown; }

 private:
  bool m_bShown = false;
};

// The application's three slots.
class CAnnotationSlots {
 public:
  static void SetSelectionAnnotation(VSelectedShapeAnnotation* pAnnotation);
  // The caller owns the annotation; the slot is empty afterwards.
  static VSelectedShapeAnnotation* TakeSelectionAnnotation();
  // Counts installations: each push needs a pop before the slot empties.
  static void PushNodeEditAnnotation(VNodeEditAnnotation* pAnnotation);
  // Null while pushes remain; the last pop hands the annotation to the caller.
  static VNodeEditAnnotation* PopNodeEditAnnotation();
  static void SetTextEditAnnotation(VTextEditAnnotation* pAnnotation);
  static VTextEditAnnotation* TakeTextEditAnnotation();

  static VSelectedShapeAnnotation* GetSelectionAnnotation();
  static VNodeEditAnnotation* GetNodeEditAnnotation();
  static VTextEditAnnotation* GetTextEditAnnotation();
  // Deletes all three (end of the program, tests).
  static void Clear();
};
