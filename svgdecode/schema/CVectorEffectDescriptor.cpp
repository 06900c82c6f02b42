/*
 * Answers the schema questions for filter-effect documents with switches over a few element types
 * and attribute ids that return static tables. An element's attributes come in two parts, its own
 * list and the groups it shares with others, and the kind of a value is then looked up by
 * attribute id and narrowed by element type. A type or id outside this small schema gets null,
 * while effect and effectDocument, which take no attributes, get an empty list. The tables are
 * static, so the caller never frees them.
 */
#include "svgdecode/schema/CVectorEffectDescriptor.h"

#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/base/ElementTypeIds.h"

namespace {

const int s_aChildrenEffectDocument[] = {kTypeEffect, kTypeListEnd};
const int s_aChildrenEffect[] = {kTypeSvg, kTypeDialog, kTypeListEnd};
const int s_aChildrenDialog[] = {kTypeColorControl, kTypeIntegerControl, kTypeLabel,
                                 kTypeNumberControl, kTypeListEnd};
const int s_aNone[] = {kAttrListEnd};

const int s_aAttributesCaption[] = {kAttrCaption, kAttrListEnd};
const int s_aAttributesColorControl[] = {kAttrXlinkHref, kAttrAttributeName, kAttrListEnd};
const int s_aAttributesIntegerControl[] = {kAttrXlinkHref, kAttrAttributeName, kAttrMin,
                                           kAttrMax,       kAttrType,          kAttrListEnd};
const int s_aAttributesNumberControl[] = {kAttrXlinkHref, kAttrAttributeName, kAttrValueOffset,
                                          kAttrMin,       kAttrMax,           kAttrType,
                                          kAttrListEnd};
const int s_aGroupPlacement[] = {kAttrX, kAttrY, kAttrWidth, kAttrHeight, kAttrListEnd};
const int* const s_apPlacement[] = {s_aGroupPlacement, nullptr};
const int* const s_apNoGroups[] = {nullptr};

// Kind pairs are matched on element type; kTypeAnyOther stands last because it covers whatever the
// pairs before it did not.
const SAttributeKindPair s_aKindsAttributeName[] = {{kTypeAnyOther, 21}};
const SAttributeKindPair s_aKindsCaption[] = {{kTypeAnyOther, 80}};
const SAttributeKindPair s_aKindsHref[] = {{kTypeAnyOther, 64}};
const SAttributeKindPair s_aKindsInteger[] = {{kTypeAnyOther, 53}};
// The same attribute changes kind with its element: min is 74 on a number control and 53 on an
// integer control.
const SAttributeKindPair s_aKindsMinMax[] = {
    {kTypeNumberControl, 74}, {kTypeIntegerControl, 53}, {kTypeAnyOther, 112}};
const SAttributeKindPair s_aKindsType[] = {
    {kTypeNumberControl, 31}, {kTypeIntegerControl, 31}, {kTypeAnyOther, 112}};

}  // namespace

// The controls and the label have no child list and fall to the default null, and so does svg,
// whose children this schema does not describe.
const int* CVectorEffectDescriptor::GetChildTypes(EVObjectType nType) const {
  switch (nType) {
    case kTypeEffectDocument: return s_aChildrenEffectDocument;
    case kTypeEffect: return s_aChildrenEffect;
    case kTypeDialog: return s_aChildrenDialog;
    default: return nullptr;
  }
}

const int* CVectorEffectDescriptor::GetAttributeList(EVObjectType nType) const {
  switch (nType) {
    case kTypeEffectDocument:
    case kTypeEffect: return s_aNone;
    case kTypeDialog:
    case kTypeLabel: return s_aAttributesCaption;
    case kTypeColorControl: return s_aAttributesColorControl;
    case kTypeIntegerControl: return s_aAttributesIntegerControl;
    case kTypeNumberControl: return s_aAttributesNumberControl;
    default: return nullptr;
  }
}

// The dialog, its label and its controls share one group, x, y, width and height. The effect types
// get an array that ends at once.
const int* const* CVectorEffectDescriptor::GetAttributeGroups(EVObjectType nType) const {
  switch (nType) {
    case kTypeEffectDocument:
    case kTypeEffect: return s_apNoGroups;
    case kTypeDialog:
    case kTypeLabel:
    case kTypeColorControl:
    case kTypeIntegerControl:
    case kTypeNumberControl: return s_apPlacement;
    default: return nullptr;
  }
}

const SAttributeKindPair* CVectorEffectDescriptor::GetAttributeKinds(int nAttributeId) const {
  switch (nAttributeId) {
    case kAttrAttributeName: return s_aKindsAttributeName;
    case kAttrCaption: return s_aKindsCaption;
    case kAttrXlinkHref: return s_aKindsHref;
    case kAttrX:
    case kAttrY:
    case kAttrWidth:
    case kAttrHeight:
    case kAttrValueOffset: return s_aKindsInteger;
    case kAttrMin:
    case kAttrMax: return s_aKindsMinMax;
    case kAttrType: return s_aKindsType;
    default: return nullptr;
  }
}
