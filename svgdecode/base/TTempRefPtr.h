#pragma once
// Holder of a reference-counted object without interfaces (the decoder's open XML elements):
// the platform's counted-reference holder over VReferenceCountedObject's Retain and Release.

#include "platform/TRefPtr.h"
#include "svgdecode/base/VReferenceCountedObject.h"

template <class T>
using TTempRefPtr = TRefPtr<T, TRetainTraits<T>>;
