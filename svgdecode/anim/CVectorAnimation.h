#pragma once
// The base of the five animation elements: an element of the document tree whose attributes
// describe an animation. It keeps no timing state; the timing model reads the attributes at
// each call (CVectorAnimation.cpp), the value at a time is computed in
// CVectorAnimationApply.cpp, the blending of two values in CVectorAnimationInterpolate.cpp and
// the key edits in CVectorAnimationKeys.cpp.

#include "platform/WinTypes.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/core/TVectorObjectConstructor.h"
#include "svgdecode/core/VVectorObject.h"

class VIVectorListOfNumbersValue;
class VIVectorValueListValue;

class CVectorAnimation : public VVectorObject, public virtual VIVectorAnimation {
 public:
  static constexpr EVObjectType kTypeId = kTypeAnimate;

  // Own operations.
  // The target element's property of the target attribute (any list), with a reference.
  virtual TComPtr<VIVectorProperty> GetTargetProperty();
  virtual TComPtr<VIVectorValue> GetTargetBaseValue();
  virtual EVObjectType GetTargetElementType();      // 0 without a target
  virtual VectorValueType GetTargetValueType();     // 0 without a base value
  // Per channel (bits 0-7, 8-15, 16-23): (1 - t) * from + t * to, with to + from as the end
  // when bAsOffset; clamped to 0..255 and truncated. Bits 24-31 of the answer are 0.
  virtual COLORREF BlendColor(COLORREF from, COLORREF to, double t, bool bAsOffset);
  // The value between pFrom (t = 0) and pTo (t = 1); with bAsOffset the end is pFrom + pTo, so
  // t = 1 adds the two and t = k adds k times pTo. May answer one of the operands. A kind that
  // does not blend answers pFrom; path data whose nodes do not match answers null. Throws
  // KelmErrorCode 102 or 110 when a colour value cannot be made.
  virtual TComPtr<VIVectorValue> Interpolate(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                             bool bAsOffset);
  // Coordinates, lengths (in pFrom's unit, numbers as stored) and reals of one kind; else null.
  virtual TComPtr<VIVectorValue> InterpolateNumber(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                   bool bAsOffset);
  // Two colours, or two paints holding colours; else null.
  virtual TComPtr<VIVectorValue> InterpolateColor(VIVectorValue* pFrom, VIVectorValue* pTo, double t,
                                                  bool bAsOffset);

  // VIVectorAnimation
  int GetTarget(TComPtr<VIVectorObject>& out) override;
  TComPtr<VIVectorObject> GetTargetObject() override;
  bool ApplyAtTime(const CClockValue& time) override;
  int SetKeyValueAtTime(double dTime, VIVectorValue* pValue, VIVectorProperties* pChanges) override;
  bool GetActiveDurationMs(double& dMilliseconds, bool& bIndefinite) override;
  int ConvertToValues(bool bUseTargetValue, VIVectorProperties* pChanges) override;
  int InitializeFromProperty(VIVectorObject* pElement, VIVectorProperty* pProperty, double dBegin) override;
  int SetEndpointFromProperty(VIVectorProperty* pSource, bool bTo, VIVectorProperties* pChanges) override;
  bool GetTimeSinceFirstBegin(double dTime, double& dOut) override;
  int GetBeginList(CTriggerCollection& list, VectorValueType nFilter) override;
  int GetDur(CClockValue& out, bool& bIndefinite) override;
  int GetEndList(CTriggerCollection& list, VectorValueType nFilter) override;
  int GetRepeatCount(double& dOut, bool& bIndefinite) override;
  int GetRepeatDur(CClockValue& out, bool& bIndefinite) override;
  int GetFill(int& nCode) override;
  int GetCalcMode(int& nCode) override;
  int GetFrom(TComPtr<VIVectorValue>& out) override;
  int GetTo(TComPtr<VIVectorValue>& out) override;
  int GetBy(TComPtr<VIVectorValue>& out) override;
  int GetAdditive(int& nCode) override;
  int GetAccumulate(int& nCode) override;
  int GetActiveDuration(CClockValue& out, bool& bIndefinite, int nIndex) override;
  int GetTargetAttributeId() override;

  // VVectorObject
  EVObjectType GetType() override { return kTypeId; }
  // The element interfaces, then VIVectorAnimation.
  HRESULT QueryInterface(REFIID riid, void** ppv) override;

  // How many animation elements the program holds (in any tree, history or clipboard).
  static int GetLiveCount();

 protected:
  CVectorAnimation() = default;
  ~CVectorAnimation() override = default;

  // How the from, to and by forms are evaluated: the generic form adds the current value for
  // additive="sum" and accumulates repeats; the transform form does neither (its interpolation
  // composes with the element's transform itself).
  enum EEndpointForm : int { kEndpointsGeneric = 0, kEndpointsTransform = 1 };
  // The value at the time, stored into the target attribute; the body of ApplyAtTime.
  bool ApplyValueAtTime(const CClockValue& time, EEndpointForm nForm);
  // The property of the target's attribute that takes the animated value: the target's own;
  // else a copy of the nearest ancestor's (an inherited attribute animates from the inherited
  // value); else a new one (bCreated set for both, for the caller to add to the target's
  // animation list). transform is not inherited. Null when none can be made.
  TComPtr<VIVectorProperty> TargetPropertyToWrite(VIVectorObject* pTarget, bool& bCreated);
  virtual int GetDefaultCalcMode() { return 2; }

  // Key editing steps (CVectorAnimationKeys.cpp); each reads through pChanges first.
  // Moves every offset of begin by dDelta (never below 0); 101 without a begin attribute.
  int ShiftBegins(double dDelta, VIVectorProperties* pChanges);
  // The index of the key at normalised time s (bExists), or where a key at s goes; -1 for a
  // keyTimes value that is no list of numbers or is empty.
  int FindKeyIndex(VIVectorValueListValue* pValues, double s, bool& bExists, VIVectorProperties* pChanges);
  // Inserts s into keyTimes in order (creating even key times first when there are none).
  void InsertKeyTime(VIVectorValueListValue* pValues, int nIndex, double s, VIVectorProperties* pChanges);
  // A new keyTimes property with one even key time per value (all 0 below two values).
  TComPtr<VIVectorProperty> MakeEvenKeyTimes(VIVectorValueListValue* pValues, VIVectorProperties* pChanges);

 private:
  // Counts the animation elements alive, copies included.
  struct SLiveCount {
    SLiveCount();
    SLiveCount(const SLiveCount&);
    SLiveCount& operator=(const SLiveCount&) = default;
    ~SLiveCount();
  };
  SLiveCount m_live;
  struct SInstance;
  struct SFrame;

 protected:
  // dur, repeatCount, repeatDur, min and max as the active duration reads them (seconds); an
  // absent, indefinite or vanishing min or max is kIndefiniteSeconds (max) or 0 (min).
  struct STiming {
    double d = 0.0;
    bool bDurIndefinite = true;
    bool bCount = false, bCountIndefinite = false;
    double dCount = 1.0;
    bool bRepeatDur = false, bRepeatDurIndefinite = false;
    double dRepeatDur = 0.0;
    double dMin = 0.0;
    double dMax = kIndefiniteSeconds;
  };
  void ReadTiming(STiming& out);
  // The active duration of an instance that begins at b (and ends at e when bEnd), cut to max;
  // with bHonourMin raised to min as well. True when it is indefinite. The time min adds after
  // the repeats end shows what fill shows after the end, so the picture asks without min.
  static bool ComputeActiveDuration(const STiming& timing, double b, bool bEnd, double e, double& dOut,
                                    bool bHonourMin = true);

 private:
  bool SelectInstance(double t, int nFill, SInstance& out);
  bool ComputeValue(const SFrame& frame, const SInstance& instance, double t, VIVectorValue* pBase,
                    VIVectorValue* pCurrent, EEndpointForm nForm, TComPtr<VIVectorValue>& out);
  // The additive and accumulated sums of a values-list segment.
  void AddToSegment(VIVectorValue* pBase, VIVectorValue* pLast, double dRepeats, int nAdditive,
                    int nAccumulate, TComPtr<VIVectorValue>& a, TComPtr<VIVectorValue>& b);
  // The blend of two lists of one kind item by item; null when they differ in kind or length.
  TComPtr<VIVectorValue> InterpolateList(VIVectorValue* pFrom, VIVectorValue* pTo, double t, bool bAsOffset);
  // The base value of an attribute of this element as TValue, or null.
  template <class TValue>
  TComPtr<TValue> QueryOwnValue(int nAttributeId) {
    return KQueryPropertyValue<TValue>(FindProperty(nAttributeId, kPropertyKindAll).Get());
  }
  // The code of a keyword attribute read through its interface TKeyword, else nDefault.
  template <class TKeyword>
  int ReadKeyword(int nAttributeId, int nDefault, int& nCode);
};
