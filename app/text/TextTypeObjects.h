#pragma once
// The in-place editor's handle on one text or tspan element: creates the element (or attaches
// to one), owns the buffer that mirrors its character data, places a cell for every inserted
// character, keeps the element's x, y, dx and dy lists at hand and applies style properties.

#include <memory>
#include <string>

#include "app/text/CTextBuffer.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"

class CSorvaleDoc;
class VIVectorValue;

class VTextTypeObject {
 public:
  VTextTypeObject() = default;
  virtual ~VTextTypeObject();
  VTextTypeObject(const VTextTypeObject&) = delete;
  VTextTypeObject& operator=(const VTextTypeObject&) = delete;

  // Builds the element under the parent with a copy of the style; 0 or an error code.
  virtual int Create(VIVectorProperties* pStyle, VIVectorObject* pParent) = 0;
  // Takes an existing element over: its lists, its first character-data node into a buffer.
  virtual int Attach(VIVectorObject* pElement) = 0;
  // Places the character's cell after the pen (explicit positions shift it and enter the
  // lists) and inserts it into the buffer at the caret. 0 without a buffer.
  virtual int InsertChar(char32_t ch, double x, double y, double dx, double dy);
  virtual int DeleteChar(int nIndex);
  // Drops the index's entry from x and y (while they hold more than one) and from dx and dy.
  virtual int RemovePositionsAt(int nIndex);
  // The edit ended: an element whose character data is empty leaves its parent (announced
  // once); the object lets go of the element.
  virtual int Finish() = 0;
  // Keeps the set and merges it into the element.
  virtual void SetStyle(VIVectorProperties* pStyle);
  // The element takes the property in place of its own of that attribute (consumes no
  // reference); a font property lays the characters out again.
  virtual int ApplyProperty(VIVectorProperty* pProperty);
  // The element loses its own property of the attribute; a font attribute lays out again.
  int RemoveProperty(int nAttributeId);
  TComPtr<VIVectorProperties> GetStyle() const { return m_pStyle; }
  void SetBuffer(std::unique_ptr<CTextBuffer> pBuffer) { m_pBuffer = std::move(pBuffer); }
  CTextBuffer* GetBuffer() const { return m_pBuffer.get(); }
  // The element's bounds in document units, rounded outward; all zero without an element.
  virtual RECT GetBounds() const;
  int SetXList(VIVectorValue* pList);
  int SetYList(VIVectorValue* pList);
  int SetDxList(VIVectorValue* pList);
  int SetDyList(VIVectorValue* pList);
  // Append one value of the unit to the list; 102 without a list or value.
  int AppendX(double dValue, int nUnit);
  int AppendY(double dValue, int nUnit);
  int AppendDx(double dValue, int nUnit);
  int AppendDy(double dValue, int nUnit);
  // The entry's value in user units; false without the list or entry.
  bool GetXValue(int nIndex, double& out) const;
  bool GetYValue(int nIndex, double& out) const;

  // Left and top: the start; bottom: the baseline; right: the pen.
  RECT GetLayoutRect() const { return m_layout; }
  VIVectorObject* GetElement() const { return m_pElement.Get(); }
  VIVectorObject* GetParent() const { return m_pParent; }
  int GetTypeId() const { return m_nTypeId; }
  int GetFontSize() const { return m_nFontSize; }
  const CString& GetFontFamily() const { return m_strFontFamily; }
  // Where a new text starts (document units); where the pen returns when no cell is left.
  void SetPosition(int x, int y) {
    m_x = x;
    m_y = y;
  }
  POINT GetPosition() const { return POINT{m_x, m_y}; }
  // The drawing whose history records the creation and that hears of changes.
  void SetDocument(CSorvaleDoc* pDoc) { m_pDoc = pDoc; }

 protected:
  // Gives the element an empty character-data child (written escaped) and the buffer its node.
  void AddCharacterData();
  // Font family and size from the element (and its ancestors, for the size).
  void ReadFontProperties();
  void ReleaseLists();
  // Reads the font again and measures every cell with it.
  void LayOutAgain();
  // Attach for an element of the type: 101 for another type.
  int AttachElement(VIVectorObject* pElement, int nType);
  // Removes an empty element from its parent and the selection and announces it; then lets go.
  int FinishElement();

  std::unique_ptr<CTextBuffer> m_pBuffer;
  VIVectorObject* m_pParent = nullptr;
  // A reference, so that an element an undo took out of the drawing is never a dangling one.
  TComPtr<VIVectorObject> m_pElement;
  TComPtr<VIVectorListOfCoordinatesValue> m_pXList, m_pYList;
  TComPtr<VIVectorListOfLengthsValue> m_pDxList, m_pDyList;
  TComPtr<VIVectorRender> m_pRender;
  TComPtr<VIVectorProperties> m_pStyle;
  RECT m_layout{0, 0, 0, 0};
  int m_nTypeId = 0;
  CString m_strFontFamily;
  int m_nFontSize = -1;
  int m_x = 0, m_y = 0;
  CSorvaleDoc* m_pDoc = nullptr;
};

// A text element (type 78) at a given point.
class CTextObject : public VTextTypeObject {
 public:
  // The text gets x and y in px as single entries, the style, an empty character-data child,
  // and enters the drawing under the parent through one undoable create step (command 3011).
  int Create(VIVectorProperties* pStyle, VIVectorObject* pParent) override;
  int Attach(VIVectorObject* pElement) override;
  int Finish() override;
};

// A tspan element (type 82) under a text element.
class CTspanObject : public VTextTypeObject {
 public:
  // 101 for a parent that is not a text element (nothing is created). With a style the tspan
  // is inserted through an insertion action, else appended and announced.
  int Create(VIVectorProperties* pStyle, VIVectorObject* pParent) override;
  int Attach(VIVectorObject* pElement) override;
  int Finish() override;
};
