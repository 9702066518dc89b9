#include <gtest/gtest.h>

#include "platform/base/math.h"

using eng::smoothDamp;

TEST(SmoothDamp, ApproachesWithoutPassingAndEndsExactlyOnTheTarget) {
  // Long smoothing times stall a rounding step short of the target unless the step lands.
  for (float smoothTime : {0.05f, 0.3f, 3.0f, 10.0f}) {
    SCOPED_TRACE(smoothTime);
    float v = 0, c = 0;
    float previous = c;
    int steps = 0;
    while (c != 1.0f && steps < 100000) {
      c = smoothDamp(c, 1.0f, v, smoothTime, 1.0f / 60);
      ASSERT_GE(c, previous);
      ASSERT_LE(c, 1.0f);
      previous = c;
      ++steps;
    }
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_GT(steps, 2);  // the smoothing takes frames, not one
  }
}

TEST(SmoothDamp, FirstStepMatchesTheFormulaAndWorksDownwards) {
  // One step from 10 towards 0 with T = 0.5 over 0.1 s, worked by hand from the formula.
  float v = 0;
  const float omega = 4, x = 0.4f;
  const float k = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float temp = (0 + omega * 10) * 0.1f;
  const float out = smoothDamp(10, 0, v, 0.5f, 0.1f);
  EXPECT_FLOAT_EQ(out, (10 + temp) * k);
  EXPECT_FLOAT_EQ(v, (0 - omega * temp) * k);
  EXPECT_LT(out, 10);
  EXPECT_GT(out, 0);
}

TEST(SmoothDamp, ZeroTimeStepAndTinySmoothingTime) {
  float v = 0;
  EXPECT_FLOAT_EQ(smoothDamp(3, 5, v, 0.2f, 0), 3);
  v = 0;
  const float snapped = smoothDamp(3, 5, v, 0, 1.0f / 60);  // the 0.0001 s floor applies
  EXPECT_LE(snapped, 5.0f);
  EXPECT_NEAR(snapped, 5.0f, 1e-3f);
}
