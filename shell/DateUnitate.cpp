#include "shell/DateUnitate.h"

#include <QFileInfo>
#include <QStringList>

#include "data/DateStat.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "shell/BlocareUnitate.h"

namespace shell {

QString ObiectStrainInDate(const QString& Dosar) {
  const QString dosar = platform::IncludeTrailingBackslash(Dosar);
  QString nativ = platform::NativePath(dosar);
  while (nativ.size() > 1 && nativ.endsWith(QLatin1Char('/'))) nativ.chop(1);
  const QString legatura = platform::LinkOnPath(nativ);
  if (!legatura.isEmpty()) return platform::ForeignObjectText(legatura, platform::FsKind::Link);
  // A special file in the folder's place (or in a folder's place on its way).
  for (QString sus = nativ; !sus.isEmpty();) {
    const platform::FsKind fel = platform::KindAt(sus);
    if (fel == platform::FsKind::Special) return platform::ForeignObjectText(sus, fel);
    if (fel != platform::FsKind::Missing) break;
    const QString parinte = QFileInfo(sus).absolutePath();
    if (parinte == sus) break;
    sus = parinte;
  }
  for (const char* f : kFisiereDate) {
    const QString fisier = platform::NativePath(dosar + QString::fromLatin1(f));
    const platform::FsKind fel = platform::KindAt(fisier);
    if (fel == platform::FsKind::Link || fel == platform::FsKind::Special)
      return platform::ForeignObjectText(fisier, fel);
  }
  return QString();
}

QString LipsaDatelorUnitatii(const platform::AnsiString& Denumire, const platform::AnsiString& Cale, QString* Refuz,
                             bool* Strain) {
  const QString nume = platform::FromAnsi(Denumire);
  const QString dosar = platform::IncludeTrailingBackslash(platform::FromAnsi(Cale));
  if (Strain) *Strain = false;
  // A link or a special file is named as what it is, never taken for a
  // missing file, a disk that cannot be read or a missing right.
  if (!Cale.empty()) {
    const QString strain = ObiectStrainInDate(dosar);
    if (!strain.isEmpty()) {
      if (Strain) *Strain = true;
      return strain;
    }
  }
  const QString sfat = QStringLiteral(
      "\r\nCopiati in acest dosar fisierele de date ale unitatii (salar.bin, lista angajati.bin, luna curenta.bin) "
      "sau alegeti alta unitate.");
  if (Cale.empty() || !platform::DirectoryExists(dosar))
    return QStringLiteral("Unitatea \"%1\" nu are fisiere de date: dosarul ei de date, \"%2\", nu exista.")
               .arg(nume, dosar) +
           sfat;
  try {
    data::RecupereazaSalvareaIntrerupta(platform::ToAnsi(dosar));
  } catch (const data::ESalvareInCurs& e) {
    // Another program holds the institution and its save stands: the lock
    // that follows names that program; a caller without the lock takes this
    // refusal as the folder's.
    if (Refuz) *Refuz = e.Message();
  }
  QStringList lipsa;
  for (const char* f : kFisiereDate)
    if (!platform::FileExists(dosar + QString::fromLatin1(f))) lipsa << QString::fromLatin1(f);
  if (lipsa.isEmpty()) return QString();
  if (lipsa.size() == int(std::size(kFisiereDate)))
    return QStringLiteral("Unitatea \"%1\" nu are fisiere de date in dosarul \"%2\".").arg(nume, dosar) + sfat;
  return QStringLiteral("Unitatea \"%1\" nu are toate fisierele de date in dosarul \"%2\": %3 %4.")
             .arg(nume, dosar, lipsa.size() == 1 ? QStringLiteral("lipseste") : QStringLiteral("lipsesc"),
                  lipsa.join(QStringLiteral(", "))) +
         sfat;
}

QString BlocheazaDateleUnitatii(const platform::AnsiString& Denumire, const platform::AnsiString& Cale, bool* Luata) {
  if (Luata) *Luata = false;
  const QString dosar = platform::IncludeTrailingBackslash(platform::FromAnsi(Cale));
  // Nothing is written (not the lock either) into a folder a link leads to.
  if (Cale.empty() || !platform::DirectoryExists(dosar) || !ObiectStrainInDate(dosar).isEmpty())
    return LipsaDatelorUnitatii(Denumire, Cale);
  QStringList fisiere;
  bool toate = true;
  for (const char* f : kFisiereDate) {
    fisiere << dosar + QString::fromLatin1(f);
    if (!platform::FileExists(fisiere.back())) toate = false;
  }
  // Missing files that no save's marker can bring back: said as they are,
  // the folder left as it was found.
  if (!toate && platform::MarkersOf(fisiere).isEmpty()) return LipsaDatelorUnitatii(Denumire, Cale);
  const bool luata = BlocheazaUnitatea(Cale);
  QString lipsa;
  try {
    lipsa = LipsaDatelorUnitatii(Denumire, Cale);
  } catch (...) {
    if (luata) ElibereazaUnitatea(Cale);
    throw;
  }
  if (!lipsa.isEmpty() && luata) ElibereazaUnitatea(Cale);
  if (Luata) *Luata = luata && lipsa.isEmpty();
  return lipsa;
}

}  // namespace shell
