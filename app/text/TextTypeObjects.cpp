/*
 * Creates or adopts SVG text and tspan elements, and keeps the character buffer, the position
 * lists and the layout rectangle in step while characters come and go. Create or Attach has to run
 * first, because editing works on the element, buffer and lists they set up. The right edge of the
 * layout rectangle is the pen: each insertion starts from it, and insertions, deletions and font
 * changes set it again from the last cell. Finishing lets go of the element and takes it out of
 * the drawing when its buffer is empty. Exceptions thrown while creating are caught there and
 * returned as result codes.
 */
#include "app/text/TextTypeObjects.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/commands/CActionVectorStyleUpdate.h"
#include "app/commands/CCmdVectorObjectCreate.h"
#include "app/doc/CSorvaleDoc.h"
#include "app/paint/CVectorPropertyUtility.h"
#include "platform/KResult.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKLength.h"
#include "svgdecode/base/ElementTypeIds.h"
#include "svgdecode/core/CVectorObjectFactory.h"
#include "svgdecode/core/CVectorProperties.h"
#include "svgdecode/core/VIVectorRender.h"
#include "svgdecode/elements/VIVectorSourceText.h"
#include "svgdecode/text/TextLayout.h"
#include "svgdecode/values/CVectorListOfCoordinatesValue.h"
#include "svgdecode/values/CVectorListOfLengthsValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorValueFactory.h"

namespace {

// Attributes after whose change ApplyProperty and RemoveProperty lay the characters out again;
// other attributes leave the cells as they are.
bool IsFontAttribute(int nId) {
  return nId == 63 || nId == kAttrFontFamily || nId == kAttrFontSize || nId == kAttrFontStyle || nId == kAttrFontWeight;
}

// A new list value of the type, as interface TList too; throws 102 when none can be made.
template <class TList>
TComPtr<VIVectorValue> NewList(VectorValueType nType) {
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, nType);
  TComPtr<TList> list;
  list.QueryFrom(value.Get());
  if (!list) throw CKException(KMakeError(kResultOutOfMemory));
  return value;
}

// The character data the editor types into: the element's first text that holds more than
// white space; a white-space-only one only when the element holds no runs (the indentation
// around a text's tspans is kept as read, and typing goes into a text of its own after them).
VIVectorObject* EditedSourceText(VIVectorObject* pElement) {
  VIVectorObject* pBlank = nullptr;
  bool bRuns = false;
  for (int i = 0; i < pElement->GetChildCount(); ++i) {
    TComPtr<VIVectorObject> child;
    pElement->GetChildAt(child, i);
    if (!child) continue;
    if (child->GetTypeId() != kTypeSourceText) {
      bRuns = true;
      continue;
    }
    TComPtr<VIVectorSourceText> text;
    text.QueryFrom(child.Get());
    CKWString strText;
    if (text) text->GetText(strText);
    const std::u16string_view chars(static_cast<const char16_t*>(strText), static_cast<size_t>(strText.GetLength()));
    // An empty string has no such character either, so an empty node counts as blank. The pointer
    // returned carries no reference of its own and is good only while the element holds the child.
    if (chars.find_first_not_of(u" \t\r\n") != std::u16string_view::npos) return child.Get();
    if (!pBlank) pBlank = child.Get();
  }
  // White space, a tspan and white space give null here; a lone white-space node is returned;
  // white space, a tspan and "ab" have already returned the "ab" node.
  return bRuns ? nullptr : pBlank;
}

}  // namespace

VTextTypeObject::~VTextTypeObject() = default;

void VTextTypeObject::AddCharacterData() {
  TComPtr<VIVectorObject> node;
  CreateVectorObject(node, kTypeSourceText);
  TComPtr<VIVectorSourceText> text;
  text.QueryFrom(node.Get());
  if (!text) throw CKException(KMakeError(kResultOutOfMemory));
  text->SetText(CKWString());
  // Written as escaped character data, never as a CDATA section.
  text->SetCData(false);
  node->SetParent(m_pElement.Get());
  if (m_pElement->AppendChild(node.Get()) != kResultOk) throw CKException(KMakeError(kResultOutOfMemory));
  // Create may have made the buffer already, in which case it is only pointed at the new node.
  // This comes after the append, so a failed append leaves the buffer without the node.
  if (!m_pBuffer) m_pBuffer = std::make_unique<CTextBuffer>();
  m_pBuffer->SetTextObject(text.Get());
}

// An empty family or a size that is not positive leaves the earlier value in place. The size is
// rounded to a whole number, so 12.5 is kept as 13.
void VTextTypeObject::ReadFontProperties() {
  if (!m_pElement) return;
  CString strFamily;
  int nSize = -1;
  FindInheritedFont(m_pElement.Get(), strFamily, nSize);
  if (!strFamily.IsEmpty()) m_strFontFamily = strFamily;
  const double dSize = KFontSizeOf(m_pElement.Get());
  if (dSize > 0) m_nFontSize = static_cast<int>(std::lround(dSize));
}

void VTextTypeObject::ReleaseLists() {
  m_pXList = nullptr;
  m_pYList = nullptr;
  m_pDxList = nullptr;
  m_pDyList = nullptr;
}

// Places the character's cell at the pen, offers it to the buffer, and records its positions once
// the buffer has taken it. Without a buffer it succeeds and does nothing.
int VTextTypeObject::InsertChar(char32_t ch, double x, double y, double dx, double dy) {
  if (!m_pBuffer) return kResultOk;
  // A tab is checked and measured as a space, but the buffer still receives the tab itself.
  if (!CTextBuffer::IsTextCharacter(ch == 9 ? U' ' : ch)) return KMakeError(kResultFailed);
  // An all-zero layout counts as not started. It becomes an empty rectangle at the insertion
  // point, so the first cell starts at m_x and stands on m_y.
  if (m_layout.left == 0 && m_layout.top == 0 && m_layout.right == 0 && m_layout.bottom == 0) {
    m_layout = RECT{m_x, m_y, m_x, m_y};
  }
  VIVectorProperties* pFont = m_pElement ? static_cast<VIVectorProperties*>(m_pElement.Get()) : m_pStyle.Get();
  const SGlyphStep step = KMeasureGlyphStep(ch == 9 ? U' ' : ch, pFont);
  LONG h = step.nHeight;
  // The fallback height is negative because y grows downwards and the cell stands on its bottom
  // edge: size 24 on a bottom of 100 gives a top of 76. The maximum with 0 keeps a negative font
  // size from turning the cell below the line.
  if (h == 0) h = -std::max(0, m_nFontSize);
  RECT cell;
  // With the pen at 40, x 0, dx 2 and an advance of 12.6, the cell runs from 42 to 55; each part
  // is rounded separately.
  cell.left = std::lround(dx) + std::lround(x) + m_layout.right;
  cell.right = cell.left + std::lround(step.dAdvance);
  cell.bottom = std::lround(y) + std::lround(dy) + m_layout.bottom;
  cell.top = cell.bottom + h;
  // A negative advance or a positive height would reverse the edges, so they are put in order
  // before the buffer sees the cell.
  if (cell.left > cell.right) std::swap(cell.left, cell.right);
  if (cell.top > cell.bottom) std::swap(cell.top, cell.bottom);
  const int nResult = m_pBuffer->InsertChar(ch, cell, x, y, dx, dy, step.dAdvance);
  if (nResult != kResultOk) return nResult;
  // Zero means that the character has no position of its own, so typing with four zeros adds no
  // list entries. A character the buffer refused has returned above and adds none either.
  if (x != 0) AppendX(x, kUnitPx);
  if (y != 0) AppendY(y, kUnitPx);
  if (dx != 0) AppendDx(dx, kUnitPx);
  if (dy != 0) AppendDy(dy, kUnitPx);
  // The pen stands after the last cell (the new one may have gone in before others).
  m_layout.right = m_pBuffer->GetCharRect(m_pBuffer->GetCellCount() - 1).right;
  return nResult;
}

// An index of -1 stands for the buffer's caret index.
int VTextTypeObject::DeleteChar(int nIndex) {
  if (!m_pBuffer) return kResultOk;
  if (nIndex == -1) nIndex = m_pBuffer->GetCaretIndex();
  // Tested before the deletion, because the length shrinks with it: removing index 2 of 3
  // characters leaves length 2, and a later test would wrongly skip the character's positions.
  const bool bRemoves = nIndex >= 0 && nIndex < m_pBuffer->GetLength();
  int nResult = m_pBuffer->DeleteChar(nIndex);
  if (nResult == kResultOk && bRemoves) nResult = RemovePositionsAt(nIndex);
  // With no cells left the pen returns to the start x, ready for the next character.
  m_layout.right = m_pBuffer->GetCellCount() > 0 ? m_pBuffer->GetCharRect(m_pBuffer->GetCellCount() - 1).right : m_x;
  return nResult;
}

// The x and y lists keep their last entry, which holds the start of the text: a single x of 40
// survives deleting character 0, while 10, 20, 30 without index 1 becomes 10, 30. The dx and dy
// lists may run empty. A list shorter than the text is left alone when the index lies past its
// end.
int VTextTypeObject::RemovePositionsAt(int nIndex) {
  try {
    if (m_pXList && m_pXList->GetCount() > 1 && nIndex < m_pXList->GetCount()) m_pXList->RemoveAt(nIndex);
    if (m_pYList && m_pYList->GetCount() > 1 && nIndex < m_pYList->GetCount()) m_pYList->RemoveAt(nIndex);
    if (m_pDxList && nIndex < m_pDxList->GetCount()) m_pDxList->RemoveAt(nIndex);
    if (m_pDyList && nIndex < m_pDyList->GetCount()) m_pDyList->RemoveAt(nIndex);
  } catch (const CKException& e) {
    return e.GetErrorCode();
  }
  return kResultOk;
}

// Keeps the caller's object itself, whereas Create keeps a copy. Null clears the stored style but
// takes nothing off the element.
void VTextTypeObject::SetStyle(VIVectorProperties* pStyle) {
  m_pStyle = pStyle;
  if (m_pElement && pStyle) m_pElement->MergeProperties(pStyle, nullptr);
}

int VTextTypeObject::ApplyProperty(VIVectorProperty* pProperty) {
  if (!pProperty || !m_pElement) return KMakeError(kResultBadArgument);
  const int nId = pProperty->GetId();
  m_pElement->RemoveProperty(nId, kPropertyKindAttribute);
  m_pElement->AddProperty(pProperty, kPropertyKindAttribute);
  // Runs after the element has the new property, because the font values are read back from the
  // element.
  if (IsFontAttribute(nId)) LayOutAgain();
  return kResultOk;
}

int VTextTypeObject::RemoveProperty(int nAttributeId) {
  if (!m_pElement) return KMakeError(kResultBadArgument);
  m_pElement->RemoveProperty(nAttributeId, kPropertyKindAttribute);
  if (IsFontAttribute(nAttributeId)) LayOutAgain();
  return kResultOk;
}

void VTextTypeObject::LayOutAgain() {
  ReadFontProperties();
  if (!m_pBuffer) return;
  m_pBuffer->Layout(m_pElement.Get());
  // The next character starts at the pen, so it has to follow the last cell's new right edge.
  // Without cells it stays where it was.
  if (m_pBuffer->GetCellCount() > 0) m_layout.right = m_pBuffer->GetCharRect(m_pBuffer->GetCellCount() - 1).right;
}

// Rounds outwards so that partly covered units are included: 10.2 to 19.1 becomes 10 to 20.
// Without a renderer or bounds the rectangle is all zero.
RECT VTextTypeObject::GetBounds() const {
  RECT rc{0, 0, 0, 0};
  if (!m_pRender) return rc;
  CKRect bounds;
  if (!m_pRender->GetBounds(bounds, nullptr, 2, 1)) return rc;
  rc.left = static_cast<LONG>(std::floor(bounds.left));
  rc.top = static_cast<LONG>(std::floor(bounds.top));
  rc.right = static_cast<LONG>(std::ceil(bounds.right));
  rc.bottom = static_cast<LONG>(std::ceil(bounds.bottom));
  return rc;
}

namespace {

// Adds a property of the attribute holding the list to the element (kind 0).
template <class TList>
int SetList(VIVectorObject* pElement, int nAttributeId, VIVectorValue* pList, TComPtr<TList>& field) {
  // A null list counts as success and leaves both the element and the field unchanged.
  if (!pList) return kResultOk;
  TComPtr<VIVectorProperty> property = CVectorPropertyUtility().MakePropertyFromValue(nAttributeId, pList, nullptr);
  if (!property) return KMakeError(kResultOutOfMemory);
  if (pElement) pElement->AddProperty(property.Get(), kPropertyKindAttribute);
  field.QueryFrom(pList);
  return kResultOk;
}

template <class TList>
int AppendTo(const TComPtr<TList>& list, double dValue, int nUnit) {
  // The list is not created on demand: it must have been set or attached before. A negative result
  // from AppendLength counts as a failure.
  if (!list) return KMakeError(kResultOutOfMemory);
  return list->AppendLength(CKLength(dValue, nUnit)) >= 0 ? kResultOk : KMakeError(kResultOutOfMemory);
}

template <class TList>
bool ValueAt(const TComPtr<TList>& list, int nIndex, double& out) {
  // When the index is out of range or the entry is missing, out keeps the caller's value. On
  // success the entry's unit is not passed on.
  if (!list || nIndex < 0 || nIndex >= list->GetCount()) return false;
  auto* pEntry = list->GetAt(nIndex);  // with a reference for us
  if (!pEntry) return false;
  int nUnit = 0;
  pEntry->GetLength(out, nUnit);
  pEntry->Release();
  return true;
}

}  // namespace

int VTextTypeObject::SetXList(VIVectorValue* pList) { return SetList(m_pElement.Get(), kAttrX, pList, m_pXList); }
int VTextTypeObject::SetYList(VIVectorValue* pList) { return SetList(m_pElement.Get(), kAttrY, pList, m_pYList); }
int VTextTypeObject::SetDxList(VIVectorValue* pList) { return SetList(m_pElement.Get(), kAttrDx, pList, m_pDxList); }
int VTextTypeObject::SetDyList(VIVectorValue* pList) { return SetList(m_pElement.Get(), kAttrDy, pList, m_pDyList); }

int VTextTypeObject::AppendX(double dValue, int nUnit) { return AppendTo(m_pXList, dValue, nUnit); }
int VTextTypeObject::AppendY(double dValue, int nUnit) { return AppendTo(m_pYList, dValue, nUnit); }
int VTextTypeObject::AppendDx(double dValue, int nUnit) { return AppendTo(m_pDxList, dValue, nUnit); }
int VTextTypeObject::AppendDy(double dValue, int nUnit) { return AppendTo(m_pDyList, dValue, nUnit); }

bool VTextTypeObject::GetXValue(int nIndex, double& out) const { return ValueAt(m_pXList, nIndex, out); }
bool VTextTypeObject::GetYValue(int nIndex, double& out) const { return ValueAt(m_pYList, nIndex, out); }

// Removes the element only when a buffer exists and is empty; without a buffer the element stays
// in the drawing. The members are reset in either case.
int VTextTypeObject::FinishElement() {
  if (m_pElement && m_pBuffer && m_pBuffer->GetLength() == 0) {
    m_pBuffer.reset();
    TComPtr<VIVectorObject> parent;
    m_pElement->GetParent(parent);
    // After an undo of the creation the parent may no longer list the element; it is then neither
    // removed nor announced again.
    const bool bInDrawing = parent && parent->IndexOfChild(m_pElement.Get()) >= 0;
    if (bInDrawing) {
      parent->RemoveChild(m_pElement.Get());
      if (m_pDoc) {
        // The selection lists its objects as children too, so the element has to leave it as well,
        // or the selection would go on holding a text that has left the drawing.
        if (VIVectorObject* pSelection = m_pDoc->GetSelection())
          if (pSelection->IndexOfChild(m_pElement.Get()) >= 0) pSelection->RemoveChild(m_pElement.Get());
        m_pDoc->BroadcastDomChange(m_pElement.Get(), 3);
      }
    }
  }
  m_pRender = nullptr;
  m_pBuffer.reset();
  m_pElement = nullptr;
  m_pParent = nullptr;
  // InsertChar reads the all-zero layout as not started and would begin again from the insertion
  // point.
  m_layout = RECT{0, 0, 0, 0};
  m_x = m_y = 0;
  m_nTypeId = 0;
  return kResultOk;
}

// Completes the element with style, character data and start position before the create command
// runs, so that one command brings in the finished text.
int CTextObject::Create(VIVectorProperties* pStyle, VIVectorObject* pParent) {
  try {
    m_pParent = pParent;
    m_nTypeId = kTypeText;
    if (!m_pBuffer) m_pBuffer = std::make_unique<CTextBuffer>();
    CreateVectorObject(m_pElement, kTypeText);
    if (!m_pElement) throw CKException(KMakeError(kResultOutOfMemory));
    if (pStyle) {
      CVectorProperties::CreateCopy(m_pStyle, pStyle);
      if (m_pStyle) m_pElement->MergeProperties(m_pStyle.Get(), nullptr);
    }
    AddCharacterData();
    // The list has to be set before its value is appended, because AppendX works on the field that
    // SetXList fills. The single x and y entries made here are the ones RemovePositionsAt
    // preserves.
    int nResult = SetXList(NewList<VIVectorListOfCoordinatesValue>(CVectorListOfCoordinatesValue::kTypeId).Get());
    if (nResult == kResultOk) nResult = AppendX(m_x, kUnitPx);
    if (nResult == kResultOk) nResult = SetYList(NewList<VIVectorListOfCoordinatesValue>(CVectorListOfCoordinatesValue::kTypeId).Get());
    if (nResult == kResultOk) nResult = AppendY(m_y, kUnitPx);
    if (nResult != kResultOk) throw CKException(nResult);
    ReadFontProperties();
    m_pRender.QueryFrom(m_pElement.Get());
    if (!m_pRender) throw CKException(KMakeError(kResultOutOfMemory));
    // Tested only now, so the element already exists when this fails, but no command has put it
    // into a drawing.
    if (!m_pDoc || !pParent) return KMakeError(kResultBadArgument);
    auto* pCreate = new CCmdVectorObjectCreate(3011);
    pCreate->AddObject(m_pElement.Get());
    pCreate->SetParent(pParent);
    if (!m_pDoc->DoCommand(pCreate, true)) return KMakeError(kResultFailed);
    return kResultOk;
  } catch (const CKException& e) {
    return e.GetErrorCode();
  }
}

int VTextTypeObject::AttachElement(VIVectorObject* pElement, int nType) {
  // Checked before any member changes, so a refused element leaves the object as it was.
  if (!pElement || pElement->GetTypeId() != nType) return KMakeError(kResultBadArgument);
  m_nTypeId = nType;
  m_pElement = pElement;
  TComPtr<VIVectorObject> parent;
  pElement->GetParent(parent);
  m_pParent = parent.Get();
  m_pXList = KQueryPropertyValue<VIVectorListOfCoordinatesValue>(pElement->FindProperty(kAttrX, kPropertyKindAll).Get());
  m_pYList = KQueryPropertyValue<VIVectorListOfCoordinatesValue>(pElement->FindProperty(kAttrY, kPropertyKindAll).Get());
  m_pDxList = KQueryPropertyValue<VIVectorListOfLengthsValue>(pElement->FindProperty(kAttrDx, kPropertyKindAll).Get());
  m_pDyList = KQueryPropertyValue<VIVectorListOfLengthsValue>(pElement->FindProperty(kAttrDy, kPropertyKindAll).Get());
  // If no node qualifies and there is no earlier buffer, InsertChar and DeleteChar return success
  // without doing anything, and FinishElement leaves the element in place.
  if (VIVectorObject* pNode = EditedSourceText(pElement)) {
    TComPtr<VIVectorSourceText> text;
    text.QueryFrom(pNode);
    if (text && !m_pBuffer) {
      m_pBuffer = std::make_unique<CTextBuffer>();
      m_pBuffer->SetTextObject(text.Get());
    }
  }
  ReadFontProperties();
  m_pRender.QueryFrom(pElement);
  return m_pRender ? kResultOk : KMakeError(kResultOutOfMemory);
}

int CTextObject::Attach(VIVectorObject* pElement) { return AttachElement(pElement, kTypeText); }

int CTextObject::Finish() { return FinishElement(); }

int CTspanObject::Create(VIVectorProperties* pStyle, VIVectorObject* pParent) {
  m_nTypeId = kTypeTspan;
  // A run is accepted only directly under a text element, so a tspan inside another tspan is
  // refused.
  if (!pParent || pParent->GetTypeId() != kTypeText) return KMakeError(kResultBadArgument);
  try {
    m_pParent = pParent;
    CreateVectorObject(m_pElement, kTypeTspan);
    if (!m_pElement) throw CKException(KMakeError(kResultOutOfMemory));
    if (pStyle) {
      CVectorProperties::CreateCopy(m_pStyle, pStyle);
      if (m_pStyle) m_pElement->MergeProperties(m_pStyle.Get(), nullptr);
    }
    AddCharacterData();
    int nResult = kResultOk;
    // With a style, the update action places the run under the parent. Without one it is appended
    // as the last child, and the change is announced only when the append succeeded.
    if (pStyle) {
      CActionVectorStyleUpdate insert;
      insert.SetElement(m_pElement.Get());
      insert.SetParent(pParent);
      insert.SetRoot(pParent);
      insert.SetDocument(m_pDoc);
      insert.m_bPlacement = true;
      nResult = insert.Do();
    } else {
      m_pElement->SetParent(pParent);
      nResult = pParent->AppendChild(m_pElement.Get());
      if (nResult == kResultOk && m_pDoc) m_pDoc->BroadcastDomChange(m_pElement.Get(), 2);
    }
    m_pRender.QueryFrom(m_pElement.Get());
    if (!m_pRender) throw CKException(KMakeError(kResultOutOfMemory));
    // A failed placement is reported only here, after the renderer has been set; a missing
    // renderer throws first and its code is returned instead.
    return nResult;
  } catch (const CKException& e) {
    return e.GetErrorCode();
  }
}

int CTspanObject::Attach(VIVectorObject* pElement) { return AttachElement(pElement, kTypeTspan); }

int CTspanObject::Finish() {
  // From here on the append methods fail and the value getters return false until lists are set
  // again.
  ReleaseLists();
  return FinishElement();
}
