#pragma once
// The file references of a drawing's pictures (xlink:href of image and feImage elements) and the
// folder they are read against. A drawing names a picture in or below its own folder by a path
// relative to that folder and any other by its absolute path; when the drawing goes to another
// folder, its references are expressed again for the new one, so that they name the same files.

#include <vector>

#include "platform/CString.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/values/CVectorURIValue.h"

class VIVectorObject;

struct SPictureReference {
  TComPtr<VIVectorURIValue> value;
  CString strText;  // the reference's text before the change
};

// Every picture reference of the tree that names a local file, made for a document in the folder
// strFrom, becomes the one a document in strTo makes for that file (KPathFromFolder): relative in
// or below strTo, else absolute. A relative reference without strFrom names no known file and is
// left alone, as are references to other schemes. What the value holds (the loaded picture, how
// it is written) stays. Answers the references changed, with their former texts.
std::vector<SPictureReference> KRebasePictureReferences(VIVectorObject* pRoot, const CString& strFrom, const CString& strTo);
// Gives the references their former texts back.
void KRestorePictureReferences(const std::vector<SPictureReference>& changed);
