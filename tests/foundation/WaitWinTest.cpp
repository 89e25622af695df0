#include <gtest/gtest.h>

#include "foundation/forms/WaitWin.h"

namespace {

TEST(WaitWinTest, ClosingHidesAndShowingAgainReusesTheWindow) {
  foundation::TWaitWin& window = foundation::WaitWin();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Asteptati"));
  EXPECT_EQ(window.size(), QSize(326, 113));
  EXPECT_EQ(window.Text()->text(), QStringLiteral("Vă rog să aşteptaţi puţin ..."));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  window.Arata();
  EXPECT_TRUE(window.isVisible());
  window.grab().save(QStringLiteral("/tmp/hforms-wait.png"));
  window.Inchide();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(&foundation::WaitWin(), &window);
  foundation::WaitWin().Arata();
  EXPECT_TRUE(window.isVisible());
  window.Inchide();
}

}  // namespace
