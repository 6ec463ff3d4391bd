/*
 * Checks that CoveringSize scales a background evenly until it covers the view plus the overscan
 * on both sides of each axis.
 */
#include <gtest/gtest.h>

#include "game/play/CoverCameraView.h"

namespace {

using game::CoverCameraView;

TEST(CoverCameraViewTest, TheBackgroundGrowsEvenlyUntilItCoversTheViewWithItsOverscan) {
  const glm::vec2 base{16.0f, 14.4f};
  struct Case {
    glm::vec2 view;
    float overscan;
  };
  // For the 29.5 by 16.6 view, the overscan asks for 31 by 18.1. Width needs the larger scale, 31
  // / 16 = 1.9375, which makes the height 27.9.
  for (const Case c : {Case{{7.875f, 14.0f}, 0.75f}, Case{{29.5f, 16.6f}, 0.75f}, Case{{4.0f, 20.0f}, 0.5f},
                       Case{{2.0f, 2.0f}, 0.0f}}) {
    const glm::vec2 size = CoverCameraView::CoveringSize(base, c.view, c.overscan);
    SCOPED_TRACE(testing::Message() << c.view.x << "x" << c.view.y);
    EXPECT_GE(size.x + 1e-4f, c.view.x + 2.0f * c.overscan);
    EXPECT_GE(size.y + 1e-4f, c.view.y + 2.0f * c.overscan);
    EXPECT_NEAR(size.x / size.y, base.x / base.y, 1e-4f) << "never stretched";
    EXPECT_GE(size.x, base.x) << "never smaller than drawn";
  }
}

}  // namespace
