#pragma once
// What the writer reads of the tree's node kinds that are not elements: text runs, comments,
// processing instructions, and the tag of a kept unknown element.

#include "platform/CString.h"

class VIVectorObject;

// Element type ids the writer treats apart.
enum : int {
  kTypeSvg = 74,
  kTypeDocument = 75,
  kTypeText = 78,
  kTypeTspan = 82,
  kTypeComment = 91,
  kTypeDocumentType = 95,
  kTypeInstruction = 107,
  kTypeSourceText = 110,
  kTypeStub = 112,
  kTypeAnimateTransform = 11,
};

// The run of a source-text node as UTF-8, and whether it came from a CDATA section.
bool KGetSourceText(VIVectorObject* pNode, CString& out, bool& bCData);
bool KGetCommentText(VIVectorObject* pNode, CString& out);
// Target, one blank and data.
bool KGetInstructionText(VIVectorObject* pNode, CString& out);
// The tag a kept unknown element was read with; false when it has none.
bool KGetStubTagName(VIVectorObject* pNode, CString& out);
