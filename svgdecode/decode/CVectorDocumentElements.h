#pragma once
// The decoding elements that stand for a whole document: they own the schema of their kind of
// document and are the bottom of the decoder's stack.

#include "svgdecode/schema/CVectorEffectDescriptor.h"
#include "svgdecode/schema/CVectorSVGDescriptor.h"
#include "svgdecode/sax/CVectorXMLElement.h"

class CVectorSVGDocumentElement : public CVectorXMLElement {
 public:
  explicit CVectorSVGDocumentElement(VIVectorObject* pRoot);
  const VVectorXMLDescriptor* GetDescriptor() override { return &m_descriptor; }

 private:
  CVectorSVGDescriptor m_descriptor;
};

class CVectorEffectDocumentElement : public CVectorXMLElement {
 public:
  explicit CVectorEffectDocumentElement(VIVectorObject* pRoot);
  const VVectorXMLDescriptor* GetDescriptor() override { return &m_descriptor; }

 private:
  CVectorEffectDescriptor m_descriptor;
};
