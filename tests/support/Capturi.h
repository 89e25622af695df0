// Pictures of windows that tests take for a look: saved in the folder
// QUENDEL_SCREENSHOTS names when it is set, otherwise in the test program's
// own temporary folder (see TestMain.cpp), which goes when the program ends.
// Never anywhere else: a test writes nothing outside its own folders.
#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace testsupport {

inline QString FolderulCapturilor() {
  const QString ales = qEnvironmentVariable("QUENDEL_SCREENSHOTS");
  const QString folder = ales.isEmpty() ? QDir::tempPath() : ales;
  QDir().mkpath(folder);
  return folder;
}

// Saves the picture as <nume>.png; false when it could not be written.
inline bool SalveazaCaptura(const QImage& poza, const QString& nume) {
  return poza.save(FolderulCapturilor() + QLatin1Char('/') + nume + QStringLiteral(".png"));
}
inline bool SalveazaCaptura(const QPixmap& poza, const QString& nume) {
  return poza.save(FolderulCapturilor() + QLatin1Char('/') + nume + QStringLiteral(".png"));
}

}  // namespace testsupport
