#include <gtest/gtest.h>

#include "foundation/forms/WaitWin.h"
#include "tests/support/Capturi.h"

namespace {

TEST(WaitWinTest, ClosingHidesAndShowingAgainReusesTheWindow) {
  foundation::TWaitWin& window = foundation::WaitWin();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Asteptati"));
  EXPECT_EQ(window.size(), QSize(326, 113));
  EXPECT_EQ(window.Text()->text(), QStringLiteral("Vă rog să aşteptaţi puţin ..."));
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
  window.Arata();
  EXPECT_TRUE(window.isVisible());
  testsupport::SalveazaCaptura(window.grab(), QStringLiteral("hforms-wait"));
  window.Inchide();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(&foundation::WaitWin(), &window);
  foundation::WaitWin().Arata();
  EXPECT_TRUE(window.isVisible());
  window.Inchide();
}

}  // namespace

namespace {

// A wait that explains itself shows its text whole under the notice, the
// window grown to hold it; the next plain wait is the plain window again.
TEST(WaitWinTest, AnExplainedWaitShowsItsTextWholeAndThePlainOneComesBack) {
  foundation::TWaitWin& window = foundation::WaitWin();
  const QString text = QStringLiteral(
      "Fişierul de blocare \"C:\\Quendel\\B\\quendel.lock\" al unităţii din folderul C:\\Quendel\\B\\ numeşte alt "
      "calculator.\r\nProgramul urmăreşte dacă acel fişier mai este reînnoit.");
  window.Arata(text);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Explicatie()->isVisible());
  EXPECT_EQ(window.Explicatie()->text(), QString(text).replace("\r\n", "\n"));
  EXPECT_EQ(window.Text()->text(), QStringLiteral("Vă rog să aşteptaţi puţin ..."));
  // Every line of the text inside the window, below the notice.
  const QRect r = window.Explicatie()->geometry();
  EXPECT_GE(r.top(), window.Text()->geometry().bottom());
  EXPECT_LE(r.bottom(), window.height());
  EXPECT_GE(r.height(), window.Explicatie()->heightForWidth(r.width()));
  EXPECT_GT(window.height(), 113);
  testsupport::SalveazaCaptura(window.grab(), QStringLiteral("hforms-wait-explained"));
  window.Inchide();
  EXPECT_FALSE(window.isVisible());
  window.Arata();
  EXPECT_EQ(window.size(), QSize(326, 113));
  EXPECT_FALSE(window.Explicatie()->isVisible());
  window.Inchide();
}

}  // namespace
