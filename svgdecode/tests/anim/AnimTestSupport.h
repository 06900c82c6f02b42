#pragma once
// Animation tests decode small documents (the rect and g doubles of the decode tests stand in
// for the shape and group classes), run the animation manager at a time set by a test clock
// and read the values the animations stored.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "DecodeTestSupport.h"
#include "svgdecode/anim/CVectorAnimationManager.h"
#include "svgdecode/anim/VIVectorAnimation.h"
#include "svgdecode/base/AttributeNames.h"
#include "svgdecode/values/CVectorColorValue.h"
#include "svgdecode/values/CVectorCoordinateValue.h"
#include "svgdecode/values/CVectorLengthValue.h"
#include "svgdecode/values/CVectorPaintStyleValue.h"
#include "svgdecode/values/CVectorStringValue.h"
#include "svgdecode/values/CVectorTransformValue.h"
#include "svgdecode/values/CVectorValueFactory.h"
#include "svgdecode/values/VIVectorRealValue.h"

namespace anim_test {

using decode_test::SDecoded;

// A clock whose time the test sets.
class CTestClock final : public VVectorAnimContext {
 public:
  explicit CTestClock(double* pTime) : m_pTime(pTime) {}
  double GetCurrentTime() override { return *m_pTime; }
  void SetCurrentTime(double dSeconds, bool) override { *m_pTime = dSeconds; }
  int IsRunning() override { return m_bRunning; }
  void SetRunning(bool bRunning) override { m_bRunning = bRunning; }

 private:
  double* m_pTime;
  bool m_bRunning = false;
};

// A new coordinate value (user units).
inline TComPtr<VIVectorValue> NewCoordinate(double d) {
  TComPtr<VIVectorValue> value;
  CreateVectorValue(value, CVectorCoordinateValue::kTypeId);
  TComPtr<VIVectorCoordinateValue> coordinate;
  coordinate.QueryFrom(value.Get());
  if (coordinate) coordinate->SetLength(d, 0);
  return value;
}

inline std::string Problems(const SDecoded& d) {
  std::string s;
  for (const decode_test::SProblem& p : d.problems) s += std::to_string(p.nCode) + " " + p.detail + "\n";
  return s;
}

class AnimTest : public decode_test::DecodeTest {
 protected:
  void SetUp() override {
    decode_test::DecodeTest::SetUp();
    m_manager.SetContext(std::make_unique<CTestClock>(&m_dTime));
  }

  // Decodes <svg ...>body</svg> and keeps the svg element as the root; false on failure.
  bool Load(const std::string& strBody) {
    m_decoded = decode_test::DecodeSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'>" + strBody +
        "</svg>");
    m_root = decode_test::ChildAt(m_decoded.root.Get(), {0});
    EXPECT_EQ(m_decoded.nResult, 0) << Problems(m_decoded);
    return m_root && m_decoded.nResult == 0;
  }

  // Runs every animation at the time.
  void At(double dSeconds) {
    m_dTime = dSeconds;
    m_manager.Update(m_root.Get());
  }

  // The element with the id attribute, searched depth first below the root.
  TComPtr<VIVectorObject> Find(const char* pszId) { return Find(m_root.Get(), pszId); }

  static TComPtr<VIVectorObject> Find(VIVectorObject* pElement, const char* pszId) {
    TComPtr<VIVectorObject> found;
    TComPtr<VIVectorStringValue> id =
        KQueryPropertyValue<VIVectorStringValue>(pElement->FindProperty(kAttrId, kPropertyKindAll).Get());
    if (id && id->GetString() == CString(pszId)) {
      found = pElement;
      return found;
    }
    for (int i = 0; i < pElement->GetChildCount() && !found; ++i) {
      TComPtr<VIVectorObject> child;
      pElement->GetChildAt(child, i);
      if (child) found = Find(child.Get(), pszId);
    }
    return found;
  }

  template <class TAnimation = VIVectorAnimation>
  TComPtr<TAnimation> Animation(const char* pszId) {
    TComPtr<TAnimation> animation;
    animation.QueryFrom(Find(pszId).Get());
    EXPECT_TRUE(animation) << "no animation " << pszId;
    return animation;
  }

  // The current (animated, else base) value of an attribute of the element.
  static TComPtr<VIVectorValue> Current(VIVectorObject* pElement, int nAttributeId) {
    TComPtr<VIVectorValue> value;
    if (!pElement) return value;
    if (TComPtr<VIVectorProperty> property = pElement->FindProperty(nAttributeId, kPropertyKindAll))
      property->GetAnimatedValue(value, true);
    return value;
  }

  // The number of a coordinate, length or real value; NaN for anything else.
  static double Number(VIVectorValue* pValue) {
    TComPtr<VIVectorCoordinateValue> coordinate;
    coordinate.QueryFrom(pValue);
    if (coordinate) return coordinate->GetValue();
    TComPtr<VIVectorLengthValue> length;
    length.QueryFrom(pValue);
    if (length) return length->GetValue();
    TComPtr<VIVectorRealValue> real;
    real.QueryFrom(pValue);
    if (real) return real->GetValue();
    return std::nan("");
  }

  double NumberOf(const char* pszId, int nAttributeId) { return Number(Current(Find(pszId).Get(), nAttributeId).Get()); }

  // The items of a transform value as "rotate(45 50 50) translate(10 10)".
  static std::string Transform(VIVectorValue* pValue) {
    TComPtr<VIVectorTransformValue> list;
    list.QueryFrom(pValue);
    if (!list) return "none";
    static const char* const s_apszNames[] = {"matrix", "translate", "scale", "rotate", "skewX", "skewY"};
    std::string s;
    for (int i = 0; i < list->GetCount(); ++i) {
      std::vector<double> arguments;
      list->GetAt(i).GetArguments(arguments);
      if (!s.empty()) s += " ";
      const int nType = list->GetAt(i).GetType();
      s += nType >= 1 && nType <= 6 ? s_apszNames[nType - 1] : "?";
      s += "(";
      for (size_t k = 0; k < arguments.size(); ++k) {
        char sz[32];
        std::snprintf(sz, sizeof sz, "%s%.6g", k ? " " : "", std::fabs(arguments[k]) < 5e-9 ? 0.0 : arguments[k]);
        s += sz;
      }
      s += ")";
    }
    return s;
  }

  std::string TransformOf(const char* pszId) { return Transform(Current(Find(pszId).Get(), kAttrTransform).Get()); }

  double m_dTime = 0.0;
  CVectorAnimationManager m_manager;
  SDecoded m_decoded;
  TComPtr<VIVectorObject> m_root;
};

}  // namespace anim_test
