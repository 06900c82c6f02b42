#pragma once
// Creates the decoding element class for an element type: the tags that need more than the
// plain CVectorXMLElement (svg, effect, the shapes and image, the animations) get their own
// class.

#include "svgdecode/base/ElementTypes.h"

class CVectorXMLElement;

class CVectorXMLElementFactory {
 public:
  // A new decoding element (one reference for the caller) whose element type is nType; the
  // plain class serves every type without a class of its own. Null when memory runs out.
  static CVectorXMLElement* Create(EVObjectType nType);
};
