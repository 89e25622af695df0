#include "foundation/forms/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>

#include "platform/MessageSink.h"
#include "platform/SafeFs.h"

namespace foundation {

namespace {

QHash<QString, QString>& Remembered() {
  static QHash<QString, QString> folders;
  return folders;
}

// A folder reached without following a link below its drive folder.
bool IsFolder(const QString& f) { return !f.isEmpty() && platform::SafeDir::Open(f) != nullptr; }

}  // namespace

QString StartFolder(const FileChoice& choice) {
  const QString last = Remembered().value(choice.Name);
  if (IsFolder(last)) return QDir::cleanPath(QFileInfo(last).absoluteFilePath());
  if (IsFolder(choice.Folder)) return QDir::cleanPath(QFileInfo(choice.Folder).absoluteFilePath());
  return QDir::homePath();
}

QString ChooseFile(QWidget* parent, const FileChoice& choice) {
  if (platform::IsHeadless()) return {};
  QFileDialog d(parent, choice.Caption, StartFolder(choice), choice.Filter);
  d.setObjectName(choice.Name);
  d.setAcceptMode(choice.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(choice.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!choice.Suffix.isEmpty()) d.setDefaultSuffix(choice.Suffix);
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  const QString f = d.selectedFiles().front();
  if (!choice.Name.isEmpty()) Remembered().insert(choice.Name, QFileInfo(f).absolutePath());
  return f;
}

void ForgetChosenFolders() { Remembered().clear(); }

}  // namespace foundation
