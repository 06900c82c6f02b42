#pragma once
// Creates the attribute class that parses an attribute kind. The registry fills itself from
// the attribute class table on the first request.

#include "svgdecode/syntax/AttributeClasses.h"

class CVectorXMLAttributeFactory {
 public:
  // A new attribute of the kind (one reference for the caller, kind set), or null when no
  // class serves the kind.
  static CVectorXMLAttribute* Create(EVAttributeType nKind);
  // Puts a creator in front of the table's for a kind (tests and extras); null removes it.
  static void RegisterCreator(EVAttributeType nKind, PFNCreateXMLAttribute pfnCreate);
};
