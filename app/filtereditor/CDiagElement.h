#pragma once
// The filter diagram's elements: nodes (a box with input ports on the left and output ports on
// the right), ports, and links from an output port to an input port. Coordinates are view
// pixels in document space; Draw draws at document coordinates, HitTest takes a client point
// and the scroll position and tests their sum. Nodes own their ports, not their links; links
// hook themselves into both nodes and unhook when destroyed.

#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "platform/ui/core/CObject.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/VIVectorObject.h"

class CDC;
class CImageList;
class CDiagNode;
class CDiagConnection;

enum : int { kDiagKindNode = 1, kDiagKindLink = 2, kDiagKindPort = 3 };
enum : int { kPortInput = 0, kPortOpenInput = 1, kPortOutput = 2, kPortDragEnd = 3 };

class CDiagElement : public CObject {
 public:
  explicit CDiagElement(int nKind) : m_nKind(nKind) {}
  ~CDiagElement() override = default;

  // An empty hook.
  virtual void TrackDrag(void* /*pWnd*/, POINT /*pt*/) {}
  virtual void Draw(CDC* /*pDC*/, POINT /*offset*/) {}
  virtual void DrawSelection(CDC* /*pDC*/, POINT /*offset*/) {}
  // The element hit by the client point plus the scroll position, or null.
  virtual CDiagElement* HitTest(POINT /*client*/, POINT /*scroll*/) { return nullptr; }
  virtual void GetRect(RECT& /*rect*/) const {}
  virtual void Offset(int /*dx*/, int /*dy*/) {}
  virtual void SetHidden(int nHidden) { m_nHidden = nHidden; }

  int GetKind() const { return m_nKind; }
  bool IsNode() const { return m_nKind == kDiagKindNode; }
  bool IsLink() const { return m_nKind == kDiagKindLink; }
  bool IsPort() const { return m_nKind == kDiagKindPort; }

  int m_nKind;
  CString m_strName;
  int m_nSelected = 0;
  int m_nHidden = 0;
};

// A port of a node, or the loose end of a link being dragged (kind kPortDragEnd).
class CDiagConnectionPoint : public CDiagElement {
 public:
  // Stores owner and kind and asks the owner to place the port; the creator names it and adds
  // it to the owner with CDiagNode::AddPort.
  CDiagConnectionPoint(CDiagNode* pOwner, int nPortKind);
  // A drag end gives back what it added to its origin's and target's counts.
  ~CDiagConnectionPoint() override;

  void Draw(CDC* pDC, POINT offset) override;
  CDiagElement* HitTest(POINT client, POINT scroll) override;
  void GetRect(RECT& rect) const override { rect = m_rect; }
  void Offset(int dx, int dy) override;

  // Where links attach: the right edge of an output port, the left edge of any other, at the
  // vertical middle.
  POINT GetAnchor() const;
  // On a drag end: moves its count from the previous target to the port (null: none); the
  // origin is never a target.
  void SetDragTarget(CDiagConnectionPoint* pPort);
  // The drag end a press on the port starts: from an output port, or from a linked input port
  // (starting at that link's producer); null for an unlinked input port.
  static CDiagConnectionPoint* BeginLinkDrag(CDiagConnectionPoint* pPressed);

  bool IsInput() const { return m_nPortKind == kPortInput || m_nPortKind == kPortOpenInput; }

  int m_nPortKind;
  CDiagNode* m_pOwner;  // not owned
  RECT m_rect{0, 0, 0, 0};
  int m_nLinkCount = 0;
  CDiagConnectionPoint* m_pOrigin = nullptr;  // drag end: the output port the link starts at
  CDiagConnectionPoint* m_pTarget = nullptr;  // drag end: the input port under the mouse

 private:
  void DrawGlyph(CDC* pDC, bool bClosedBack);
};

// A link from the producer's first output port to an input port of the consumer.
class CDiagConnection : public CDiagElement {
 public:
  // Hooks into both nodes (updating the consumer's levels). The input number is 1-based as in
  // CDiagNode::FindFreeInputPort (0: the first free port). When the consumer has no free port
  // the link stays unhooked: IsHooked answers false and the creator deletes it.
  CDiagConnection(CDiagNode* pProducer, CDiagNode* pConsumer, int nInputNumber);
  ~CDiagConnection() override;

  void Draw(CDC* pDC, POINT offset) override;
  void DrawSelection(CDC* pDC, POINT offset) override;
  CDiagElement* HitTest(POINT client, POINT scroll) override;
  void SetHidden(int nHidden) override;

  bool IsHooked() const { return m_pSource && m_pTarget; }
  VIVectorObject* GetSourcePrimitive() const;
  // The consumer's primitive and the 0-based position of the target among its input ports.
  VIVectorObject* GetTargetPrimitive(int* pInputIndex) const;
  CDiagNode* GetProducer() const;
  CDiagNode* GetConsumer() const;

  // Draws a three-segment ridge from s to e (used by links and by a dragged link end) and
  // stores the four points.
  static void DrawPath(CDC* pDC, POINT s, POINT e, POINT out[4]);

  CDiagConnectionPoint* m_pSource = nullptr;  // not owned
  CDiagConnectionPoint* m_pTarget = nullptr;  // not owned
  POINT m_pts[4]{};  // start, first elbow, second elbow, end of the last draw
};

class CDiagNode : public CDiagElement {
 public:
  CDiagNode(int nIconWidth, int nIconHeight);
  // Deletes the ports; the links must have been removed first.
  ~CDiagNode() override;

  void Draw(CDC* pDC, POINT offset) override;
  void DrawSelection(CDC* pDC, POINT offset) override;
  CDiagElement* HitTest(POINT client, POINT scroll) override;
  void GetRect(RECT& rect) const override { rect = m_rcOuter; }
  void Offset(int dx, int dy) override;

  // The rectangle a new port of the kind takes (widening the box for a side's first port).
  void PlacePort(int nPortKind, RECT& rect);
  void AddPort(CDiagConnectionPoint* pPort);
  void AddOutgoing(CDiagConnection* pLink);
  // With an open input port as target, a new open port is added below when the target is the
  // last input port, so the node always offers one free port at the bottom.
  void AddIncoming(CDiagConnection* pLink, bool bUpdateLevels);
  void RemoveOutgoing(CDiagConnection* pLink);
  void RemoveIncoming(CDiagConnection* pLink, bool bUpdateLevels);

  CDiagConnection* FindLink(CDiagConnectionPoint* pPort, CDiagConnectionPoint* pSource) const;
  // k = 0: the first free input port; k >= 1: port k (1-based) when free, else the first free
  // one after it; null when none.
  CDiagConnectionPoint* FindFreeInputPort(int k) const;
  bool IsPortLinked(const CDiagConnectionPoint* pPort) const;
  int PortOrdinal(const CDiagConnectionPoint* pPort) const;
  int InputPortIndex(const CDiagConnectionPoint* pPort) const;
  int InputPortLinkCount(int nIndex) const;
  CDiagConnectionPoint* FirstOutputPort() const { return m_outputs.empty() ? nullptr : m_outputs.front(); }
  CDiagConnection* FirstLink() const;
  // Whether the node consumes this node's result, directly or further down.
  bool IsUpstreamOf(const CDiagNode* pNode) const;
  bool UpdateLevel();
  void UpdateLevels();

  int Width() const { return m_rcOuter.right - m_rcOuter.left; }
  int Height() const { return m_rcOuter.bottom - m_rcOuter.top; }

  int m_nIconWidth, m_nIconHeight;
  RECT m_rcOuter;
  RECT m_rcBody;
  int m_nTooltipId = 0;
  int m_nLevel = 0;
  std::vector<CDiagConnection*> m_incoming, m_outgoing;  // not owned
  std::vector<CDiagConnectionPoint*> m_inputs, m_outputs;  // owned

 protected:
  void DrawBox(CDC* pDC);
};

// The node the editor uses: the primitive it shows, its icon and its result's preview.
class CDiagNodeWithPreview : public CDiagNode {
 public:
  // A zero preview size (the editor's) sets the no-preview flag: the node draws as a plain
  // node followed by its icon.
  CDiagNodeWithPreview(int nIconWidth, int nIconHeight, int nPreviewWidth, int nPreviewHeight);

  void Draw(CDC* pDC, POINT offset) override;
  // Black bands three pixels wide just outside the body.
  void DrawSelection(CDC* pDC, POINT offset) override;

  void SetPrimitive(VIVectorObject* pPrimitive) { m_pPrimitive = pPrimitive; }
  VIVectorObject* GetPrimitive() const { return m_pPrimitive.Get(); }

  const CImageList* m_pImageList = nullptr;  // not owned
  int m_nIconIndex = -1;
  const void* m_hPreview = nullptr;  // the document's preview image, not owned
  int m_nNoPreview = 1;

 private:
  TComPtr<VIVectorObject> m_pPrimitive;
};
