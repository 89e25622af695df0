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

namespace foundation {

namespace {

const QLatin1String kSufix(".corupt");

// The entries beside the file that are its kept copies (or stand where one
// would go): the highest number used, and the plain files with their paths.
struct CopiiExistente {
  int Maxim = -1;  // -1: none; 0: "X.corupt"; n: "X.corupt.n"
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
  QDir dosar(info.absolutePath());
  const QFileInfoList intrari =
      dosar.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  const QString windows = platform::ExtractFilePath(fisier);
  for (const QFileInfo& e : intrari) {
    // Names are found without regard to case, as every path of the programs.
    if (!e.fileName().startsWith(prefix, Qt::CaseInsensitive)) continue;
    const int n = NumarulCopiei(e.fileName().mid(prefix.size()));
    if (n < 0) continue;
    r.Maxim = std::max(r.Maxim, n);
    if (e.isFile() && !e.isSymLink()) r.Fisiere.push_back({windows + e.fileName(), e.absoluteFilePath()});
  }
  return r;
}

QString NumeCopie(const QString& fisier, int n) {
  return fisier + kSufix + (n > 0 ? QStringLiteral(".%1").arg(n) : QString());
}

// The kept copy that already holds these bytes, or empty.
QString CopiaCuAcelasiContinut(const CopiiExistente& e, const QByteArray& continut) {
  for (const auto& [windows, nativ] : e.Fisiere) {
    if (QFileInfo(nativ).size() != continut.size()) continue;
    QFile f(nativ);
    if (f.open(QIODevice::ReadOnly) && f.readAll() == continut) return windows;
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
  QFile f(platform::NativePath(fisier));
  if (!e.Fisiere.empty() && f.open(QIODevice::ReadOnly)) {
    const QString aceeasi = CopiaCuAcelasiContinut(e, f.readAll());
    if (!aceeasi.isEmpty()) return aceeasi;
  }
  return NumeCopie(fisier, e.Maxim + 1);
}

TCopieDeteriorata PastreazaCopiaDeteriorata(const QString& fisier) {
  TCopieDeteriorata r;
  QFile f(platform::NativePath(fisier));
  if (!platform::FileExists(fisier) || !f.open(QIODevice::ReadOnly)) {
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
    ScrieInJurnal(platform::ToAnsi(QStringLiteral("Fisierul deteriorat %1 este deja pastrat in %2").arg(fisier, r.Cale)));
    return r;
  }
  const QString copie = NumeCopie(fisier, e.Maxim + 1);
  platform::ClearLastWriteError();
  try {
    // Written at once, also inside a group save: it copies what the disk
    // holds now, before the group replaces it.
    platform::AtomicFileWriter w(copie);
    w.Write(continut);
    w.Commit();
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
