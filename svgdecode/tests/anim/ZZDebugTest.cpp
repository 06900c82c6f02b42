/*
 * Prints the load problems, target, duration and composed transform of an endless additive
 * rotation on a translated group; only the load is asserted.
 */
#include "AnimTestSupport.h"
namespace anim_test { namespace {
TEST_F(AnimTest, DebugGrowth) {
  ASSERT_TRUE(Load("<g id='g' transform='translate(1,1)'>"
            "<animateTransform id='t' attributeName='transform' type='rotate' from='0 10 10' to='360 10 10' dur='4s' "
            "additive='sum' repeatCount='indefinite'/></g>"));
  printf("%s", Problems(m_decoded).c_str());
  auto a = Animation("t");
  printf("target attr %d apply %d\n", a->GetTargetAttributeId(), a->ApplyAtTime(CClockValue()));
  CClockValue c; bool b; printf("dur %d ", a->GetActiveDuration(c, b, 0)); printf("indef %d\n", b);
  // The times are 0, 0.05 and 0.1 s; 0.05 of the 4 s turn is 4.5 degrees.
  for (int i = 0; i < 3; ++i) { At(i * 0.05); printf("%s | kind4 %d\n", TransformOf("g").c_str(), Find("g")->GetPropertyCount(4)); }
}
}}
