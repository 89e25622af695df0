#include "foundation/CopieDeteriorata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "foundation/DebugLog.h"
#include "foundation/TextFisier.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace foundation {

namespace {

const QLatin1String kSufix(".corupt");

// The entries beside the file that are its kept copies (or stand where one
// would go): the highest number used, and the plain files with their paths.
struct CopiiExistente {
  int Maxim = -1;                                    // -1: none; 0: "X.corupt"; n: "X.corupt.n"
  std::vector<std::pair<QString, QString>> Fisiere;  // (Windows path, native path)
};

// The number of a copy's name ("" is 0, ".7" is 7); -1 when the name is not
// one of the copies' names.
int NumarulCopiei(const QString& rest) {
  if (rest.isEmpty()) return 0;
  if (!rest.startsWith(QLatin1Char('.')) || rest.size() < 2 || rest.size() > 10) return -1;
  bool ok = false;
  const int n = rest.mid(1).toInt(&ok);
  for (const QChar c : rest.mid(1))
    if (!c.isDigit()) return -1;
  return ok && n > 0 ? n : -1;
}

CopiiExistente Existente(const QString& fisier) {
  CopiiExistente r;
  const QFileInfo info(platform::NativePath(fisier));
  const QString prefix = info.fileName() + kSufix;
  const QString windows = platform::ExtractFilePath(fisier);
  // Every entry counts (a link, a dangling one, a FIFO too), none followed;
  // only regular files are read as copies.
  const std::unique_ptr<platform::SafeDir> dosar = platform::SafeDir::Open(info.absolutePath());
  if (!dosar) return r;
  for (const platform::SafeDir::Entry& e : dosar->List()) {
    // Names are found without regard to case, as every path of the programs.
    if (!e.Name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const int n = NumarulCopiei(e.Name.mid(prefix.size()));
    if (n < 0) continue;
    r.Maxim = std::max(r.Maxim, n);
    if (e.Kind == platform::FsKind::File) r.Fisiere.push_back({windows + e.Name, dosar->PathOf(e.Name)});
  }
  std::sort(r.Fisiere.begin(), r.Fisiere.end());
  return r;
}

QString NumeCopie(const QString& fisier, int n) {
  return fisier + kSufix + (n > 0 ? QStringLiteral(".%1").arg(n) : QString());
}

// The kept copy that already holds these bytes, or empty.
QString CopiaCuAcelasiContinut(const CopiiExistente& e, const QByteArray& continut) {
  for (const auto& [windows, nativ] : e.Fisiere) {
    // The size of what was opened (never through a link) first: most copies
    // differ in it.
    QFile f;
    if (platform::OpenForReading(f, nativ) && f.size() == continut.size() && f.readAll() == continut) return windows;
  }
  return QString();
}

}  // namespace

QString TCopieDeteriorata::Propozitie() const {
  if (!Cale.isEmpty())
    return Scrisa ? QStringLiteral("O copie a fişierului aşa cum era a fost păstrată ca \"%1\".").arg(Cale)
                  : QStringLiteral("Fişierul aşa cum este a fost păstrat deja ca \"%1\".").arg(Cale);
  return Eroare;
}

QString NumeleCopieiDeteriorate(const QString& fisier) {
  const CopiiExistente e = Existente(fisier);
  QFile f;
  if (!e.Fisiere.empty() && platform::OpenForReading(f, platform::NativePath(fisier))) {
    const QString aceeasi = CopiaCuAcelasiContinut(e, f.readAll());
    if (!aceeasi.isEmpty()) return aceeasi;
  }
  // The name PastreazaCopiaDeteriorata takes: after the highest number, or,
  // when there is none after it, the lowest free one.
  if (e.Maxim < 999999999) return NumeCopie(fisier, e.Maxim + 1);
  int n = 1;
  while (n < 999999999 && platform::KindAt(platform::NativePath(NumeCopie(fisier, n))) != platform::FsKind::Missing)
    ++n;
  return NumeCopie(fisier, n);
}

TCopieDeteriorata PastreazaCopiaDeteriorata(const QString& fisier) {
  TCopieDeteriorata r;
  QFile f;
  if (!platform::FileExists(fisier) || !platform::OpenForReading(f, platform::NativePath(fisier))) {
    r.Eroare = QStringLiteral("Nu s-a putut păstra o copie a fişierului \"%1\": %2.")
                   .arg(fisier, MotivulCitiriiEsuate(fisier));
    ScrieInJurnal(platform::ToAnsi(r.Eroare));
    return r;
  }
  const QByteArray continut = f.readAll();
  f.close();
  const CopiiExistente e = Existente(fisier);
  r.Cale = CopiaCuAcelasiContinut(e, continut);
  if (!r.Cale.isEmpty()) {
    ScrieInJurnal(
        platform::ToAnsi(QStringLiteral("Fisierul deteriorat %1 este deja pastrat in %2").arg(fisier, r.Cale)));
    return r;
  }
  // A kept copy is never replaced: the name after the highest one is tried,
  // and when it is taken (or there is no number after it) the lowest free
  // one; a name is free when the copy can be made under it without
  // replacing anything.
  int n = e.Maxim < 999999999 ? e.Maxim + 1 : 1;
  QString copie = NumeCopie(fisier, n);
  platform::ClearLastWriteError();
  try {
    // Written at once, also inside a group save: it copies what the disk
    // holds now, before the group replaces it.
    // The writer is opened for the file itself (a regular file, just read),
    // then its content is given the copy's free name.
    platform::AtomicFileWriter w(fisier);
    w.Write(continut);
    int incercari = 0;
    while (!w.CommitAsNew(copie)) {
      if (++incercari > 100000) throw platform::EWriteError(QStringLiteral("nu mai este nici un nume liber"));
      n = incercari == 1 ? 1 : n + 1;
      copie = NumeCopie(fisier, n);
    }
    r.Cale = copie;
    r.Scrisa = true;
    ScrieInJurnal(platform::ToAnsi(QStringLiteral("Copia fisierului deteriorat pastrata in ") + copie));
  } catch (const std::exception&) {
    const QString dosar = QFileInfo(platform::NativePath(copie)).absolutePath();
    r.Eroare = QStringLiteral("Copia fişierului deteriorat \"%1\" nu a putut fi scrisă ca \"%2\": %3.")
                   .arg(fisier, copie, platform::RomanianReasonForFolder(dosar, platform::LastWriteError()));
    ScrieInJurnal(platform::ToAnsi(r.Eroare));
  }
  return r;
}

}  // namespace foundation
