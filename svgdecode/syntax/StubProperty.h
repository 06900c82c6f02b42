#pragma once
// A property that keeps a declaration the program has no value class for: its name and its
// text, under the stub id, written back as read.

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"

class VIVectorProperty;
class VIVectorValue;

// Makes the property and its value holding the name and the text; false when a factory has
// no class for them.
bool KMakeStubProperty(const CString& strName, const CString& strText, TComPtr<VIVectorProperty>& property,
                       TComPtr<VIVectorValue>& value);
