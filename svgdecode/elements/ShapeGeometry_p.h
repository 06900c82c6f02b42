#pragma once
// What the shape classes share: geometry attributes read and written in user units, the
// outline as a new "d" property, conversion into a path element, the steps of taking a
// transformation into the geometry, fitting, and markers at the vertices of a node list.

#include <span>
#include <vector>

#include "geometry/CKMatrix3x3.h"
#include "geometry/CKPoint.h"
#include "svgdecode/base/CVectorUnitContext.h"
#include "svgdecode/core/VIVectorProperty.h"
#include "svgdecode/core/VVectorTransformableObject.h"
#include "svgdecode/elements/ShapeOutline.h"
#include "svgdecode/values/VIVectorValue.h"

class CKRect;
class CVectorNodeCollection;
class VVectorRenderEngine;
class VVectorShape;

// Value types of geometry attributes.
constexpr VectorValueType kCoordinateValueType = 37;
constexpr VectorValueType kLengthValueType = 65;

// Axes of user-unit conversion: horizontal, vertical and the normalised diagonal.
enum : int { kAxisX = 0, kAxisY = 1, kAxisDiagonal = 2 };

// A context for an element's own geometry: the defaults, with em and ex from the nearest
// font-size up the tree.
CVectorUnitContext KElementUnits(VIVectorObject* pElement);


// The unit context of an element's own geometry, made only when a value needs it: em, ex and
// percentages depend on the ancestors (as KElementUnits gives them), every other unit converts
// alike in any context. A given context is used as it stands.
class CElementUnits {
 public:
  CElementUnits(VIVectorObject* pElement, const CVectorUnitContext* pGiven)
      : m_pElement(pElement), m_pGiven(pGiven) {}
  // A context that converts nUnit as the element's own context does.
  const CVectorUnitContext& For(int nUnit);

 private:
  VIVectorObject* m_pElement;
  const CVectorUnitContext* m_pGiven;
  CVectorUnitContext m_units;
  bool m_bResolved = false;
};

// The attribute's number (a coordinate or length, animated value first) in user units along
// the axis, converted in the element's context made on need; the override set is searched
// before the element. False, and dOut unchanged, when neither holds such a value.
bool KReadUserValue(VVectorObject* pElement, int nAttributeId, int nAxis, CElementUnits& units,
                    VIVectorProperties* pOverrides, double& dOut);

// Stores the number in user units into the attribute, which keeps its unit. The property is
// found or created through GetOrCreateProperty (in the override set when one is given); one
// without a number value gets a new value of nValueType with no unit.
void KWriteUserValue(VVectorObject* pElement, int nAttributeId, VectorValueType nValueType,
                     int nAxis, double dValue, const CVectorUnitContext& units,
                     VIVectorProperties* pOverrides);

// Appends a node whose control points lie on its anchor. False when the list is full.
bool KAppendPointNode(CVectorNodeCollection& nodes, const CKPoint& anchor);

// Makes the first node a subpath start and, with bClosed, gives the last the closing flag.
void KFinishOutline(CVectorNodeCollection& nodes, bool bClosed);

// The anchors of the nodes, in order.
std::vector<CKPoint> KNodeAnchors(const CVectorNodeCollection& nodes);

// A new path element assigned from the shape (attributes and children), with the outline as
// its "d" and without the shape's geometry attributes; one reference, null when the factory
// gives no path.
VIVectorObject* KConvertToPath(VVectorObject* pShape, VIVectorProperty* pOutline,
                               std::span<const int> geometryAttributes);

// The first steps of Transform. False when m is the identity (nothing to do). Otherwise local
// is m, brought into the element's space when bWorld is set, and bUntransformed tells whether
// the element's total transform is the identity, so its geometry can take the matrix.
bool KLocalTransform(VVectorTransformableObject& element, const CKMatrix3x3& m, bool bWorld,
                     CKMatrix3x3& local, bool& bUntransformed);

// The property an edit of the element changes: with an override set, the one found there or a
// duplicate of the element's own added to it; without one, the element's own. Null when
// neither has the attribute.
TComPtr<VIVectorProperty> KEditableProperty(VVectorObject* pElement, int nAttributeId,
                                            VIVectorProperties* pOverrides);

// Transform of the elements whose geometry is a node list (path data, points): with the
// element's total transform the identity, any matrix goes into the list of the attribute's value
// (an editable copy with an override set); otherwise into the transform attribute. Without the
// attribute a bakeable matrix changes nothing. TValue is the value's interface; its Transform
// maps the list.
template <class TValue>
int KTransformNodeData(VVectorTransformableObject& element, int nAttributeId, const CKMatrix3x3& m,
                       bool bWorld, VIVectorProperties* pOverrides) {
  CKMatrix3x3 local;
  bool bUntransformed = false;
  if (!KLocalTransform(element, m, bWorld, local, bUntransformed)) return 0;
  if (!bUntransformed) return element.ApplyMatrix(local, false, pOverrides);
  TComPtr<VIVectorProperty> property = KEditableProperty(&element, nAttributeId, pOverrides);
  if (TComPtr<TValue> value = KQueryCurrentValue<TValue>(property.Get())) value->Transform(local);
  return 0;
}

// FitAndApply through the element's own Transform: the fit matrix F is applied to the geometry,
// then the element's transform is conjugated by F. FitToRect's error is returned at once.
int KFitByTransform(VVectorTransformableObject& element, const CKRect& target,
                    VVectorRenderEngine* pEngine, int nMode, bool bKeepAspect, int nFlags,
                    VIVectorProperties* pOverrides);

// The marker pass over a node list's anchors, in a drawing pass of the engine only.
void KRenderNodeMarkers(VVectorShape& shape, const CVectorNodeCollection* pNodes,
                        VVectorRenderEngine* pEngine);
