/*
 * Checks the placement of forms on a work area: first the centring arithmetic and size limits on
 * plain rectangles, then real widgets centred or maximised on the monitor that MonitorulDeSubMouse
 * reports. A watch thread waits for a form to become visible, so its tests join the thread first
 * and only then look at the form, running the event loop where a result may still be queued.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "foundation/WindowPlacement.h"

using namespace foundation;

TEST(WindowPlacement, CentringOnAWorkArea) {
  struct Caz {
    QRect zona;
    QSize fereastra;
    QPoint pozitie;
  };
  // Half the free space is added to the area's corner, with fractions dropped: 1280 - 401 leaves
  // 879, so x is 439. In the third row x is 1280 + 560 = 1840. A side larger than the area falls
  // back to the corner on its own axis only: 1000x500 in the 800x600 area gives x 100 but y 50 +
  // 50.
  const Caz cazuri[] = {
      {QRect(0, 0, 1280, 1024), QSize(400, 300), QPoint(440, 362)},
      {QRect(0, 0, 1280, 1024), QSize(401, 301), QPoint(439, 361)},
      {QRect(1280, 40, 1920, 1160), QSize(800, 600), QPoint(1840, 320)},
      {QRect(100, 50, 800, 600), QSize(1000, 700), QPoint(100, 50)},  // larger: kept at the corner
      {QRect(100, 50, 800, 600), QSize(1000, 500), QPoint(100, 100)},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(PozitieCentrata(c.zona, c.fereastra), c.pozitie);
}

TEST(WindowPlacement, WhenToMaximise) {
  const QRect zona(0, 0, 1000, 700);
  // The limit lies 12 below each side of the area: 988x688 is still small enough for 1000x700, one
  // pixel more on both sides is not.
  EXPECT_FALSE(PreaMarePentru(zona, QSize(988, 688)));
  EXPECT_TRUE(PreaMarePentru(zona, QSize(989, 689)));
  EXPECT_FALSE(PreaMarePentru(zona, QSize(989, 600)));  // both sides must be too large
  EXPECT_TRUE(DoarCentrare(QRect(0, 0, 1920, 1200)));
  EXPECT_TRUE(DoarCentrare(QRect(0, 0, 1200, 1200)));
  EXPECT_FALSE(DoarCentrare(QRect(0, 0, 1280, 1024)));
  EXPECT_FALSE(DoarCentrare(QRect(0, 0, 1200, 1920)));  // portrait
}

TEST(WindowPlacement, FormsOnTheScreen) {
  const Monitor m = MonitorulDeSubMouse();
  ASSERT_FALSE(m.ZonaDeLucru.isEmpty());
  QWidget mic;
  mic.resize(200, 100);
  CentreazaFereastra(&mic, true);
  EXPECT_EQ(mic.pos(), PozitieCentrata(m.ZonaDeLucru, QSize(200, 100)));

  QWidget mare;
  mare.resize(m.ZonaDeLucru.width() + 100, m.ZonaDeLucru.height() + 100);
  CentreazaFereastra(&mare, false);
  EXPECT_EQ(mare.pos(), m.ZonaDeLucru.topLeft());
}

TEST(WindowPlacement, MaximisingASmallMonitorSizesAndShowsMaximisedOnceVisible) {
  const Monitor m = MonitorulDeSubMouse();
  if (DoarCentrare(m.Geometrie)) GTEST_SKIP() << "the test screen is large";
  QWidget form;
  form.resize(300, 200);
  MaximizeazaFereastra(&form);
  // A margin of 15 on every side takes 30 off each dimension. Size and position are set before
  // show; the maximised state has to wait until the form is visible.
  EXPECT_EQ(form.size(), QSize(m.ZonaDeLucru.width() - 30, m.ZonaDeLucru.height() - 30));
  EXPECT_EQ(form.pos(), m.ZonaDeLucru.topLeft() + QPoint(15, 15));
  EXPECT_FALSE(form.isMaximized());
  form.show();
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.isMaximized(); }, 5000));
}

TEST(WindowPlacement, WatchGivesUpOnAWindowNeverShown) {
  QWidget form;
  TCentreazaSiRedimensioneazaFormThread fir(&form);
  fir.LimitaMs = 150;
  fir.PrimaFazaMs = 50;
  fir.PauzaLungaMs = 20;
  fir.start();
  ASSERT_TRUE(fir.wait(5000));
  EXPECT_FALSE(fir.AAfisat());
  // Lets anything the watch queued take effect, so that a late show would be caught below.
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.isVisible());
}

TEST(WindowPlacement, WatchShowsAVisibleWindowMaximised) {
  QWidget form;
  form.show();
  TCentreazaSiRedimensioneazaFormThread fir(&form);
  fir.start();
  ASSERT_TRUE(fir.wait(5000));
  EXPECT_TRUE(fir.AAfisat());
  // wait held up the GUI thread, so whatever was queued to it is handled only while qWaitFor runs
  // events.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.isMaximized(); }, 5000));
}

// The watch saw the window visible, but it was hidden before its word
// arrived (a list hidden while its editor is open): it stays hidden, and
// comes back maximised when shown.
TEST(WindowPlacement, AWindowHiddenBeforeTheWatchActsStaysHidden) {
  QWidget w;
  w.resize(300, 200);
  w.show();
  w.hide();
  ArataMaximizata(&w);
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
  w.show();
  EXPECT_TRUE(w.isMaximized());
  QWidget vizibila;
  vizibila.show();
  ArataMaximizata(&vizibila);
  EXPECT_TRUE(vizibila.isVisible());
  EXPECT_TRUE(vizibila.isMaximized());
  ArataMaximizata(nullptr);
}

TEST(WindowPlacement, WatchEndsWhenTheWindowIsGoneOrWhenAskedToStop) {
  auto* form = new QWidget;
  TCentreazaSiRedimensioneazaFormThread fir(form);
  fir.start();
  delete form;
  ASSERT_TRUE(fir.wait(5000));
  EXPECT_FALSE(fir.AAfisat());

  QWidget alta;
  TCentreazaSiRedimensioneazaFormThread oprit(&alta);
  oprit.start();
  oprit.Opreste();
  ASSERT_TRUE(oprit.wait(5000));
  EXPECT_FALSE(oprit.AAfisat());
}
