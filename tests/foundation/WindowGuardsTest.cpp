// The behaviour every window shares: placement inside the screen and the
// wheel over combos and spin boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include "foundation/WindowGuards.h"

using namespace foundation;

namespace {

QApplication& App() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

// The guards as the programs install them, for one test.
struct Garzi {
  Garzi() { InstallWindowGuards(App()); }
  ~Garzi() { RemoveWindowGuards(App()); }
};

// One notch of the wheel away from the user over the middle of w.
bool Roteste(QWidget* w) {
  const QPointF local(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
  return e.isAccepted();
}

}  // namespace

// Saved or computed frame rectangle against the work area it opens in.
TEST(WindowGuards, FitToAreaAsATable) {
  const QRect ecran(0, 0, 1600, 1000);
  const QRect cuBara(0, 30, 1600, 970);  // a panel at the top
  const QRect alDoilea(1600, 0, 1280, 1024);
  struct Caz {
    const char* ce;
    QRect zona;
    QRect salvat;
    QSize minim;
    QRect rezultat;
  };
  const Caz cazuri[] = {
      {"fits: unchanged", ecran, QRect(100, 80, 800, 600), {}, QRect(100, 80, 800, 600)},
      {"exactly the area", ecran, QRect(0, 0, 1600, 1000), {}, QRect(0, 0, 1600, 1000)},
      {"right of the screen", ecran, QRect(1500, 80, 800, 600), {}, QRect(800, 80, 800, 600)},
      {"below the screen", ecran, QRect(100, 900, 800, 600), {}, QRect(100, 400, 800, 600)},
      {"wholly off to the left and up", ecran, QRect(-3000, -2000, 800, 600), {}, QRect(0, 0, 800, 600)},
      {"the grown list: 13262 wide", ecran, QRect(15, 15, 13262, 940), {}, QRect(0, 15, 1600, 940)},
      {"the window system's limit", ecran, QRect(0, 0, 32767, 32767), {}, QRect(0, 0, 1600, 1000)},
      {"larger and off the corner", ecran, QRect(-50, -40, 2000, 1200), {}, QRect(0, 0, 1600, 1000)},
      {"under a top panel", cuBara, QRect(10, 0, 500, 400), {}, QRect(10, 30, 500, 400)},
      {"taller than the area under a panel", cuBara, QRect(10, 10, 500, 1000), {}, QRect(10, 30, 500, 970)},
      {"on the second monitor", alDoilea, QRect(2500, 100, 800, 600), {}, QRect(2080, 100, 800, 600)},
      {"minimum larger than the area: corner", ecran, QRect(300, 300, 1000, 600), QSize(1800, 500),
       QRect(0, 300, 1800, 600)},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(FitToArea(c.salvat, c.zona, c.minim), c.rezultat) << c.ce;
}

TEST(WindowGuards, AWindowPlacedOffTheScreenOrLargerThanItComesBackInside) {
  Garzi garzi;
  const QRect zona = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget mutata;
  mutata.setGeometry(zona.right() + 500, zona.bottom() + 500, 300, 200);
  mutata.show();
  EXPECT_TRUE(zona.contains(mutata.frameGeometry())) << mutata.frameGeometry().x() << "," << mutata.frameGeometry().y();
  EXPECT_EQ(mutata.size(), QSize(300, 200));

  QWidget mare;
  mare.setGeometry(zona.x() + 10, zona.y() + 10, zona.width() * 3, zona.height() * 2);
  mare.show();
  EXPECT_TRUE(zona.contains(mare.frameGeometry()));
  EXPECT_EQ(mare.frameGeometry().size(), zona.size());

  // Shown again after it was moved off the screen while hidden.
  mutata.hide();
  mutata.move(-5000, -5000);
  mutata.show();
  EXPECT_TRUE(zona.contains(mutata.frameGeometry()));

  // A window that fits is left where it was put.
  QWidget buna;
  buna.setGeometry(zona.x() + 40, zona.y() + 30, 200, 100);
  buna.show();
  EXPECT_EQ(buna.geometry(), QRect(zona.x() + 40, zona.y() + 30, 200, 100));
}

TEST(WindowGuards, TheWheelChangesComboAndSpinValuesOnlyWithTheFocus) {
  Garzi garzi;
  QWidget fereastra;
  auto* l = new QVBoxLayout(&fereastra);
  auto* combo = new QComboBox(&fereastra);
  combo->addItems({QStringLiteral("2%"), QStringLiteral("5%"), QStringLiteral("10%")});
  auto* spin = new QSpinBox(&fereastra);
  spin->setValue(7);
  auto* altul = new QLineEdit(&fereastra);
  l->addWidget(combo);
  l->addWidget(spin);
  l->addWidget(altul);
  fereastra.show();
  QApplication::setActiveWindow(&fereastra);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fereastra));

  // The wheel alone never gives them the focus.
  EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);

  altul->setFocus();
  // Left unaccepted, so that the window system's event goes on to the sheet that holds them.
  EXPECT_FALSE(Roteste(combo));
  EXPECT_EQ(combo->currentIndex(), 0);
  Roteste(spin);
  Roteste(spin->findChild<QLineEdit*>());
  EXPECT_EQ(spin->value(), 7);

  combo->setCurrentIndex(1);
  combo->setFocus();
  Roteste(combo);
  EXPECT_NE(combo->currentIndex(), 1);
  spin->setFocus();
  Roteste(spin);
  EXPECT_NE(spin->value(), 7);
}

// A window the program hides and shows again comes back where it stood, also
// one the window manager had placed.
TEST(WindowGuards, AWindowHiddenAndShownAgainKeepsItsPlace) {
  Garzi garzi;
  QWidget lista;
  lista.resize(300, 200);
  lista.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
  lista.windowHandle()->setFramePosition(QPoint(130, 70));  // as a window manager places it
  QApplication::processEvents();
  const QPoint loc = lista.frameGeometry().topLeft();
  for (int i = 0; i < 3; ++i) {
    lista.hide();
    QWidget copil;
    copil.show();
    copil.close();
    lista.show();
    QApplication::processEvents();
    EXPECT_EQ(lista.frameGeometry().topLeft(), loc) << i;
  }
  // Moved by the program while hidden, it goes where the program put it.
  lista.hide();
  lista.move(40, 30);
  lista.show();
  QApplication::processEvents();
  EXPECT_EQ(lista.frameGeometry().topLeft(), QPoint(40, 30));
}
