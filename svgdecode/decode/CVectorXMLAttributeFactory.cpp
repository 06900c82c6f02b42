/*
 * Finds the creator function for an attribute kind and calls it. Creators registered at run time
 * live in one shared list that is searched before the fixed class table, so they can replace a
 * table row without changing it.
 */
#include "svgdecode/decode/CVectorXMLAttributeFactory.h"

#include <vector>

namespace {

struct SCreatorItem {
  EVAttributeType nKind;
  PFNCreateXMLAttribute pfnCreate;
};

// Registered creators come first; the table's rows follow. The user-interface thread only.
std::vector<SCreatorItem>& Overrides() {
  static std::vector<SCreatorItem> s_items;
  return s_items;
}

PFNCreateXMLAttribute FindCreator(EVAttributeType nKind) {
  for (const SCreatorItem& item : Overrides())
    if (item.nKind == nKind) return item.pfnCreate;
  const SXMLAttributeClass* pRow = KFindAttributeClass(nKind);
  return pRow ? pRow->pfnCreate : nullptr;
}

}  // namespace

CVectorXMLAttribute* CVectorXMLAttributeFactory::Create(EVAttributeType nKind) {
  PFNCreateXMLAttribute pfnCreate = FindCreator(nKind);
  CVectorXMLAttribute* pAttribute = pfnCreate ? pfnCreate() : nullptr;
  // The kind is set here, so a creator need not do it.
  if (pAttribute) pAttribute->SetKind(nKind);
  return pAttribute;
}

void CVectorXMLAttributeFactory::RegisterCreator(EVAttributeType nKind,
                                                 PFNCreateXMLAttribute pfnCreate) {
  std::vector<SCreatorItem>& items = Overrides();
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->nKind == nKind) {
      // The old entry goes first, which keeps one entry per kind; with a null creator nothing
      // replaces it and the table's row serves again.
      items.erase(it);
      break;
    }
  }
  if (pfnCreate) items.insert(items.begin(), {nKind, pfnCreate});
}
