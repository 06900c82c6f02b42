#pragma once
// Reading and writing a node's text kept as the string value of one of its properties.

#include "platform/CString.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/CKWString.h"

class VIVectorObject;


// The string of the property's value; empty when the property or the value is missing.
CString KGetNodeString(VIVectorObject* pNode, int nAttributeId);
// Creates the property (list 0) and a string value when missing, then sets the string.
void KSetNodeString(VIVectorObject* pNode, int nAttributeId, const CString& strText);
// The same with a wide-string value.
CKWString KGetNodeWString(VIVectorObject* pNode, int nAttributeId);
void KSetNodeWString(VIVectorObject* pNode, int nAttributeId, const CKWString& strText);
