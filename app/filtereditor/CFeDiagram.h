#pragma once
// The filter diagram as the editor view keeps it, without a window: the element list (nodes
// and links, owned, newest at the head), building nodes and links from primitives and their
// result names, finding, selecting, moving and removing elements, hit testing, the scroll
// extent, the automatic layout in columns by depth, and drawing into a device context.
// A link that would close a cycle is never made, so level updates always end.

#include <vector>

#include "app/filtereditor/CDiagElement.h"
#include "platform/WinTypes.h"

class CDC;
class CImageList;

// The primitive kinds the editor creates and shows with an icon, in the order of its tool
// commands and icon rows.
extern const int kFePrimitiveTypes[16];

class CFeDiagram {
 public:
  CFeDiagram() = default;
  CFeDiagram(const CFeDiagram&) = delete;
  CFeDiagram& operator=(const CFeDiagram&) = delete;
  virtual ~CFeDiagram();

  // Input ports of a primitive's node by element type: 0, 1, 2, or -1 for one open port of a
  // variable count; -2 when the type gets no node.
  static int InputPortsOf(int nElementType);
  // The icon row of a type, else of a standard input's name; -1 for neither.
  static int IconRowOf(int nElementType, const CString& strName);

  // A node for the primitive with its top-left at the position; with links, linked to the
  // nodes its inputs name and to the nodes that read its result. Null for a type without node.
  CDiagNodeWithPreview* AddNode(VIVectorObject* pPrimitive, POINT position, bool bWithLinks);
  // A link into input number nIndex (0-based) of the consumer; nothing when a node is missing,
  // the port is taken or the link would close a cycle.
  CDiagConnection* AddLink(CDiagNode* pProducer, CDiagNode* pConsumer, int nIndex);
  // Links every node's named inputs (null: all; else only those reading that name).
  void LinkAll(const CString* pName);

  CDiagNodeWithPreview* FindNodeByName(const CString& strName) const;
  CDiagNodeWithPreview* FindNodeByPrimitive(const VIVectorObject* pPrimitive) const;
  CDiagNodeWithPreview* FindNodeByTooltipId(int nId) const;
  CDiagConnection* FindLinkElement(const VIVectorObject* pSource, const VIVectorObject* pTarget, int nInputIndex) const;
  // Takes the element out of the list (a node with all its links) and deletes it.
  void RemoveElement(CDiagElement* pElement);
  // Moves the selected flag; nothing while a drag end is active.
  void SetSelection(CDiagElement* pElement);
  // Offsets the node so that its outer top-left is the point.
  void MoveNodeTo(CDiagNode* pNode, POINT point);
  // Grows the scroll extent to x + 100 (or y + 100) where it is smaller than x (or y).
  void EnsureExtent(int x, int y);
  // The first element in list order the client point hits at the current scroll position.
  CDiagElement* HitTestAll(POINT client) const;
  // Places every node in columns by level inside the client rectangle (see the .cpp).
  void AutoLayout(const RECT& client);
  // Every element but the active one in list order, then the active one, at document
  // coordinates (the caller sets the origin).
  void Draw(CDC* pDC) const;

  const std::vector<CDiagElement*>& Elements() const { return m_elements; }
  std::vector<CDiagNodeWithPreview*> Nodes() const;
  CDiagElement* GetActive() const { return m_pActive; }
  void SetActive(CDiagElement* pElement) { m_pActive = pElement; }
  POINT GetScroll() const { return m_scroll; }
  void SetScroll(POINT scroll) { m_scroll = scroll; }
  SIZE GetExtent() const { return m_extent; }
  void SetExtent(SIZE extent) { m_extent = extent; }
  void SetImageList(const CImageList* pImages) { m_pImages = pImages; }

 protected:
  // Told when a node got its tooltip id or moved (the view keeps its tooltip rectangle).
  virtual void OnNodeAdded(CDiagNode* /*pNode*/) {}
  virtual void OnNodeMoved(CDiagNode* /*pNode*/) {}

 private:
  CDiagConnection* MakeLink(CDiagNode* pProducer, CDiagNode* pConsumer, int nInputNumber);
  void Spread(std::vector<CDiagNode*>& column);
  void Separate(CDiagNode* pUpper, CDiagNode* pLower, int nMode);
  void MoveBy(CDiagNode* pNode, int dx, int dy);

  std::vector<CDiagElement*> m_elements;  // owned; the head is index 0
  CDiagElement* m_pActive = nullptr;
  const CImageList* m_pImages = nullptr;
  int m_nTooltipCounter = 0;
  POINT m_scroll{0, 0};
  SIZE m_extent{100, 100};
};

class CFeEditorDoc;
class CDocCommand;

// Keeps a diagram in step with an editor document: built once from the document, then changed
// only by the document's hints (what the editor view does on its updates).
// It also turns mouse gestures (client pixels) into the document's commands: selecting,
// moving a node, creating a primitive, drawing, re-routing and removing a link, deleting.
class CFeDiagramSync : public CFeDiagram {
 public:
  enum : int { kCursorDefault = 0, kCursorCanDrop = 1, kCursorTaken = 3, kCursorCycle = 4 };

  ~CFeDiagramSync() override;
  // The standard inputs and the working filter's primitives, linked and laid out.
  void Build(CFeEditorDoc& doc, const RECT& client);
  void ApplyHint(CFeEditorDoc& doc, const CDocCommand& hint);

  // Answers whether the mouse should be captured.
  bool ButtonDown(CFeEditorDoc& doc, POINT client);
  void MouseMove(POINT client, const RECT& clientRect);
  void ButtonUp(CFeEditorDoc& doc, POINT client);
  // A select command from the active element to the element (none when it is already active).
  void Select(CFeEditorDoc& doc, CDiagElement* pElement);
  // Delete is enabled for an active node or link while no drag goes on.
  bool CanDelete() const;
  void DeleteActive(CFeEditorDoc& doc);
  bool IsDragging() const { return m_bDragging; }
  int GetCursorState() const { return m_nCursorState; }

  // Auto-scroll during a drag. The directions (kScroll bits) a drag at the client point asks
  // for: towards the start when the view is scrolled and the point is within 20 px of the left
  // or top edge; towards the end within 20 px of the right or bottom edge when a node is
  // dragged (its room grows) or the extent reaches beyond the visible part.
  enum : int { kScrollLeft = 1, kScrollUp = 2, kScrollRight = 4, kScrollDown = 8 };
  int AutoScrollDirections(POINT client, const RECT& clientRect) const;
  // The step of the directions: up to 20 px towards the start (never past 0), 20 px towards
  // the end.
  SIZE AutoScrollStep(int nDirections) const;
  // After the view scrolled by (dx, dy) under a pointer that stayed still: the dragged element
  // follows, so it stays under the pointer.
  void FollowScroll(SIZE scrolled, const RECT& clientRect);
  POINT GetLastPosition() const { return m_last; }

 private:
  bool m_bDragging = false;
  POINT m_dragStart{0, 0};
  POINT m_last{0, 0};
  CDiagConnection* m_pHiddenLink = nullptr;
  CDiagConnectionPoint* m_pDragEnd = nullptr;  // owned during a link drag
  int m_nCursorState = kCursorDefault;
};
