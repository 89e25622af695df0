// Helpers of the employee window tests: showing a window so that it takes
// the focus, acting on the modal window that opens next, and saving grabs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace employees::test {

inline void Arata(QWidget& w) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QApplication::setActiveWindow(&w);
}

// Runs `pas` on the next modal window once it is shown (inside its loop).
inline void LaFereastraModala(std::function<void(QWidget*)> pas) {
  QTimer::singleShot(0, [pas = std::move(pas)] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    pas(w);
  });
}

// Saves a grab of the widget as <name>.png in QUENDEL_SCREENSHOTS (the test
// program's own temporary folder when unset) and checks that something was drawn in it.
inline QImage Captura(QWidget& w, const QString& nume) {
  QDir dir(qEnvironmentVariable("QUENDEL_SCREENSHOTS", QDir::tempPath() + QStringLiteral("/quendel-capturi")));
  dir.mkpath(QStringLiteral("."));
  const QImage img = w.grab().toImage();
  EXPECT_FALSE(img.isNull()) << nume.toStdString();
  EXPECT_TRUE(img.save(dir.filePath(nume + QStringLiteral(".png")))) << nume.toStdString();
  // A window drawn at all has more than one colour.
  bool variat = false;
  for (int y = 0; y < img.height() && !variat; y += 3)
    for (int x = 0; x < img.width() && !variat; x += 3) variat = img.pixel(x, y) != img.pixel(0, 0);
  EXPECT_TRUE(variat) << nume.toStdString();
  return img;
}

// Frees the windows of the lists, lines and sheets a test left open.
inline void InchideFerestreleAngajatilor() {
  QList<QPointer<QWidget>> l;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parentWidget() &&
        (w->inherits("employees::TListaAngajati2") || w->inherits("employees::TAngajatiListaForm") ||
         w->inherits("employees::TReferintaAngajat") || w->inherits("employees::TFisaPersonala")))
      l << w;
  for (const QPointer<QWidget>& w : l) delete w.data();
}

template <typename T>
T* Gaseste(QWidget* w, const char* nume) {
  T* c = w->findChild<T*>(QLatin1String(nume));
  EXPECT_NE(c, nullptr) << nume;
  return c;
}

}  // namespace employees::test
