// The files of one run of the export mode, held until the run ends: what
// each path will hold is planned as the run goes (read back by the run as
// if it were on the disk), and at the end only the files whose planned
// content differs from what the disk held are written, as one batch with
// one flush (platform::FileBatch); a planned removal of a file that is not
// there does nothing. Every folder the run reads is listed once.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>

#include "platform/FileBatch.h"
#include "platform/SafeFs.h"

namespace shell {

class TLotExport {
 public:
  TLotExport();
  ~TLotExport();
  TLotExport(const TLotExport&) = delete;
  TLotExport& operator=(const TLotExport&) = delete;

  // The native path of a path (a Windows path), resolved once a run.
  QString CaleNativa(const QString& cale);
  // What stood at a path (a Windows path) when the run began, never
  // following a link.
  platform::FsKind FelInitial(const QString& cale);
  // The content of the regular file that stood at the path when the run
  // began; none when there was none (or it could not be read).
  std::optional<QByteArray> ContinutInitial(const QString& cale);
  // What the path holds at this point of the run: its planned content, else
  // its content when the run began.
  std::optional<QByteArray> Continut(const QString& cale);

  // Plans the content of a path. A path whose content changes gets its
  // temporary at once, so that a target that cannot be written (a link, a
  // folder that cannot be made) raises here as a direct write would.
  void Scrie(const QString& cale, const QByteArray& continut);
  // Plans the removal of the regular file at a path.
  void Sterge(const QString& cale);
  // Plans the removal of every regular file of a folder tree whose
  // extension is one of those given (lower case) or whose name ends with one
  // of the endings, and of the temporaries a killed write left there; never
  // through a link, a link never removed.
  void StergeDinArbore(const QString& folder, const QStringList& extensii, const QStringList& terminatii = {});

  // Writes what the run planned and changed (see above).
  void Aplica();

  // The number of files written and removed by Aplica (the last one).
  int Scrise() const { return scrise_; }

 private:
  struct TIntrare;
  TIntrare& Intrare(const QString& cale);
  const std::map<QString, platform::FsKind>& Listare(const QString& folderNativ);
  std::map<QString, std::unique_ptr<TIntrare>> intrari_;            // by native path
  QHash<QString, TIntrare*> dupaCale_;                              // the same, by the Windows path as spelt
  std::map<QString, std::map<QString, platform::FsKind>> listari_;  // by native folder
  platform::FileBatch lot_;
  int scrise_ = 0;
};

}  // namespace shell
