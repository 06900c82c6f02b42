#pragma once
// The base of the text family: a drawable element whose character data lives in source-text
// children (VIVectorTextNode) and whose display name is always its tag name. VVectorSilentText
// is the member of the family that draws nothing, takes no transformation and converts into
// nothing (textPath, the alternate-glyph and glyph elements).

#include "svgdecode/core/VVectorShape.h"
#include "svgdecode/elements/CVectorTextNodeImpl.h"
#include "svgdecode/elements/VIVectorTextNode.h"

class VVectorTextShape : public VVectorShape, public virtual VIVectorTextNode {
 public:
  // VIVectorTextNode
  void AddText(const CKWString& strText) override { m_textNode.AddText(strText); }
  void GetText(CKWString& out) override { m_textNode.GetText(out); }
  void SetText(const CKWString& strText) override { m_textNode.SetText(strText); }

  // The tag name, never the id.
  void GetDisplayName(CString& out) override;

 protected:
  // The text node works on this very element, also in a clone.
  VVectorTextShape() : m_textNode(this) {}
  ~VVectorTextShape() override = default;

 private:
  CVectorTextNodeImpl m_textNode;
};

class VVectorSilentText : public VVectorTextShape {
 public:
  int RenderChildren(VVectorRenderEngine*, bool) override { return 0; }
  int Transform(const CKMatrix3x3&, bool, VIVectorProperties*) override { return 0; }

 protected:
  VVectorSilentText() = default;
  ~VVectorSilentText() override = default;
};
