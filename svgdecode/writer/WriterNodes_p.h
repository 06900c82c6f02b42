#pragma once
// What the writer reads of the tree's node kinds that are not elements: text runs, comments,
// processing instructions, and the tag of a kept unknown element.

#include "platform/CString.h"
#include "svgdecode/base/ElementTypeIds.h"

class VIVectorObject;


// The run of a source-text node as UTF-8, and whether it came from a CDATA section.
bool KGetSourceText(VIVectorObject* pNode, CString& out, bool& bCData);
bool KGetCommentText(VIVectorObject* pNode, CString& out);
// Target, one blank and data.
bool KGetInstructionText(VIVectorObject* pNode, CString& out);
// The tag a kept unknown element was read with; false when it has none.
bool KGetStubTagName(VIVectorObject* pNode, CString& out);
