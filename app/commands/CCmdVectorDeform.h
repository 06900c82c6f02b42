#pragma once
// The deform command: moves, scales, rotates or skews the listed elements by appending items to
// their transform attributes, or mirrors, flips or turns them by 90 degrees through their own
// transform operations (a shape without a transform may take those into its coordinates).
// While the document records animation a deformation becomes one additive animateTransform
// per appended item instead.

#include "app/commands/CCmdVectorPropertySet.h"
#include "geometry/CKDeformOp.h"

class CCmdVectorDeform : public CCmdVectorOperationMixin, public CCmdVectorPropertySetWithAnimation {
 public:
  enum { kFixedNone = 0, kFixedMirror = 1, kFixedFlip = 2, kFixedRotateLeft = 3, kFixedRotateRight = 4 };

  // The name comes from the id's string: "Deform" for ID_CMD_DEFORM, none for the
  // Transformation entries of the Object menu.
  explicit CCmdVectorDeform(int nStringId = ID_CMD_DEFORM);

  // Used when m_nFixedOperation is kFixedNone; points and offsets in drawing coordinates.
  CKDeformOp m_op;
  // Mirror and flip act about the centre of the listed elements' bounds, and so do the turns
  // by 90 degrees (left is counter-clockwise on screen).
  int m_nFixedOperation = kFixedNone;
  // A translation adds to the translate an element's transform list ends with, in place of a
  // new item (an arrow nudge after one of the same selection); never while recording.
  bool m_bAddToLastTranslate = false;
  // Set on the arrow keys' nudges, so the next nudge knows what it follows.
  bool m_bNudge = false;
  // A nudge of exactly the selection's elements, in its order.
  bool IsNudgeOf(VIVectorObject* pSelection) const;

  // Elements without a render or transformable interface are skipped; always 0.
  int Execute(CSorvaleDoc* pDoc) override;
  // Repaints the elements' area before and after the base's undo.
  int Undo() override;
  // A transform list: one animateTransform for each item the last run appended, from its
  // neutral value to its own. Other kinds as the base; 102 when no element can be made.
  int CreateAnimationFor(VIVectorObject* pElement, VIVectorProperty* pProperty) override;

 private:
  // The element's transform with the deformation's items appended (and, while recording, the
  // same number of neutral items appended to its current value), put into the override set.
  void BuildTransform(VIVectorObject* pElement, VIVectorProperties* pOverrides);

  int m_nAppendedCount = 0;
};
