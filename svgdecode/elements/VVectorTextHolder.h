#pragma once
// The base of the elements that hold character data as source-text children (title, desc,
// kept unknown elements): their text-node interface works on those children.

#include "svgdecode/elements/CVectorTextNodeImpl.h"
#include "svgdecode/elements/VIVectorTextNode.h"
#include "svgdecode/elements/VVectorNodeObject.h"

class VVectorTextHolder : public VVectorNodeObject, public virtual VIVectorTextNode {
 public:
  void AddText(const CKWString& strText) override { m_textNode.AddText(strText); }
  void GetText(CKWString& out) override { m_textNode.GetText(out); }
  void SetText(const CKWString& strText) override { m_textNode.SetText(strText); }

 protected:
  // The text node works on this very element, also in a clone.
  VVectorTextHolder() : m_textNode(this) {}
  ~VVectorTextHolder() override = default;

 private:
  CVectorTextNodeImpl m_textNode;
};
