#pragma once
// The interface of the animation elements (id 106): the timing read from their attributes, the
// value they give their target at a presentation time, and the edits that record keys.
// Nothing is cached: every operation reads the element's property set when it is called.

#include "platform/KResult.h"
#include "svgdecode/base/CClockValue.h"
#include "svgdecode/base/TComPtr.h"
#include "svgdecode/core/CKelmCollection.h"
#include "svgdecode/values/VIVectorTriggerValue.h"
#include "svgdecode/values/VIVectorValue.h"

class VIVectorObject;
class VIVectorProperties;
class VIVectorProperty;

// Begin and end instances: one reference per trigger, 256 slots at first, growing by 256.
using CTriggerCollection = CKelmExtendedCollection<VIVectorTriggerValue>;

// The timing getters answer this when their attribute is absent (dur, repeatCount, repeatDur).
constexpr int kResultTimingAttributeAbsent = kResultElementNotAllowed;
// An indefinite time, where a number is still needed.
constexpr double kIndefiniteSeconds = 1e18;

class VIVectorAnimation : public virtual VIVectorUnknown {
 public:
  static constexpr VectorInterfaceId kInterfaceId = 106;

  // The element the animation changes: the element its xlink:href resolved to, else its
  // parent. Always 0; out stays empty without a target.
  virtual int GetTarget(TComPtr<VIVectorObject>& out) = 0;
  virtual TComPtr<VIVectorObject> GetTargetObject() = 0;
  // Stores the animated value of the target attribute at the time; true when a value was
  // stored. Never throws.
  virtual bool ApplyAtTime(const CClockValue& time) = 0;
  // Records a key value at a time in seconds from the begin, growing dur, keyTimes and values
  // (and moving begin for negative times); every change goes into pChanges. 0, 101 or 102.
  virtual int SetKeyValueAtTime(double dTime, VIVectorValue* pValue, VIVectorProperties* pChanges) = 0;
  // The active duration with min and max applied; true (and 0 ms) when it is indefinite.
  virtual bool GetActiveDurationMs(double& dMilliseconds, bool& bIndefinite) = 0;
  // Turns from and to into a values list (into pChanges, or the element itself without one).
  virtual int ConvertToValues(bool bUseTargetValue, VIVectorProperties* pChanges) = 0;
  // Gives a new animation the attributes that animate pProperty from dBegin seconds on.
  // pElement is used by animateTransform only. 0, 101 or 102.
  virtual int InitializeFromProperty(VIVectorObject* pElement, VIVectorProperty* pProperty,
                                     double dBegin) = 0;
  // Sets to (bTo) or from to a copy of pSource's current value. 0, or 102.
  virtual int SetEndpointFromProperty(VIVectorProperty* pSource, bool bTo, VIVectorProperties* pChanges) = 0;
  // dTime less the first begin when that is a clock offset; false otherwise.
  virtual bool GetTimeSinceFirstBegin(double dTime, double& dOut) = 0;
  // The begin instances of value type nFilter (0: all) in list order; one offset of 0 s when
  // the element has no begin list.
  virtual int GetBeginList(CTriggerCollection& list, VectorValueType nFilter) = 0;
  // 0 s and indefinite when absent (572) or unreadable (110); indefinite holds 1e18 s.
  virtual int GetDur(CClockValue& out, bool& bIndefinite) = 0;
  // End instances are never made: the list is emptied and the answer is 110.
  virtual int GetEndList(CTriggerCollection& list, VectorValueType nFilter) = 0;
  // 1 when absent (572) or unreadable (110); indefinite holds 1e18.
  virtual int GetRepeatCount(double& dOut, bool& bIndefinite) = 0;
  // 0 s and definite when absent (572) or unreadable (110); indefinite holds 1e18 s.
  virtual int GetRepeatDur(CClockValue& out, bool& bIndefinite) = 0;
  // Keyword codes; the default when the attribute is absent or holds another kind (answer 0).
  virtual int GetFill(int& nCode) = 0;        // 1 remove, 2 freeze
  virtual int GetCalcMode(int& nCode) = 0;    // 1 discrete (set's default), 2 linear, 3 paced, 4 spline
  virtual int GetFrom(TComPtr<VIVectorValue>& out) = 0;
  virtual int GetTo(TComPtr<VIVectorValue>& out) = 0;
  virtual int GetBy(TComPtr<VIVectorValue>& out) = 0;
  virtual int GetAdditive(int& nCode) = 0;    // 1 replace, 2 sum
  virtual int GetAccumulate(int& nCode) = 0;  // 1 none, 2 sum
  // The active duration of the begin instance nIndex; 110 for an index outside the list.
  virtual int GetActiveDuration(CClockValue& out, bool& bIndefinite, int nIndex) = 0;
  // The attribute id attributeName names, or 0 (no target, no attributeName).
  virtual int GetTargetAttributeId() = 0;
};
