// Saves a window's picture when QUENDEL_SCREENSHOTS names a folder, so that
// the windows can be looked at after a test run.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace shell::test {

inline void Captura(QWidget* w, const QString& nume) {
  const QString folder = qEnvironmentVariable("QUENDEL_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  w->grab().save(folder + QLatin1Char('/') + nume + QStringLiteral(".png"));
}

}  // namespace shell::test
