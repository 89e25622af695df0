/*
 * Finds the name typed in an institution's configuration and, for the current statement, hands it
 * on as a one-line text file. The lookup searches the loaded statements first and opens the stored
 * payroll file when none of them belongs to the folder. Both routes and the writer use one helper,
 * whose empty result means that no name was typed: the lookup then falls back on the list's name,
 * and the writer removes its file.
 */
#include "shell/DenumireAfisata.h"

#include <QFile>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/ValueStream.h"
#include "foundation/DebugLog.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "shell/Pornire.h"

namespace shell {

namespace {

// Empty for a null configuration or record and also for a name of blanks, because simplified()
// trims the ends and folds inner whitespace; callers need just isEmpty().
QString Tastata(const data::TStructuraConfigurare* c) {
  if (!c || !c->Inregistrare()) return {};
  return platform::FromAnsi(c->Inregistrare()->GetA_Denumire1()).simplified();
}

}  // namespace

QString DenumireAfisata(const platform::AnsiString& DenumireLista, const platform::AnsiString& Cale) {
  const QString dinLista = platform::FromAnsi(DenumireLista);
  try {
    const platform::AnsiString cale = CaleInDiscuri(Cale, QStringLiteral("lista unităţilor"));
    // A statement loaded for the folder holds what was typed this run too.
    for (int i = 0; i < calculation::NumarStateIncarcate(); ++i) {
      const calculation::TImageColection* s = calculation::ImgCollectionArray(i);
      // The first statement with this folder decides, even when its typed name is empty: the file
      // is not opened then, as it may hold an older name.
      if (s && s->CaleDate() == cale) {
        const QString t = Tastata(s->Configurare());
        return t.isEmpty() ? dinLista : t;
      }
    }
    QFile f;
    if (!platform::OpenForReading(f, platform::NativePath(platform::FromAnsi(cale) + QStringLiteral("salar.bin")))) return dinLista;
    data::TReader reader(f, 1024);
    // Read for no statement (-1): the configuration reaches no loaded one.
    const data::TFisierSalar salar = data::CitesteSalar(reader, -1);
    const QString t = Tastata(salar.Configurare.get());
    return t.isEmpty() ? dinLista : t;
  } catch (...) {
    // A folder that cannot be read is named as the list names it.
    return dinLista;
  }
}

void ScrieDenumireaPentruFiseFiscale(const platform::AnsiString& CaleDate) {
  const QString fisier = platform::FromAnsi(CaleDate) + QString::fromLatin1(kFisierDenumireUnitate);
  try {
    const calculation::TImageColection* stat = calculation::StatCurent();
    const QString t = stat ? Tastata(stat->Configurare()) : QString();
    if (t.isEmpty()) {
      if (platform::FileExists(fisier)) platform::DeleteFile(fisier);
      return;
    }
    // The line break is part of the file's single line.
    const platform::AnsiString linie = platform::ToAnsi(t) + "\r\n";
    platform::WriteFileAtomically(fisier, QByteArray(linie.data(), qsizetype(linie.size())));
  } catch (const std::exception& e) {
    foundation::ScrieInJurnal(
        platform::ToAnsi(QStringLiteral("Nu am scris %1: %2").arg(fisier, QString::fromUtf8(e.what()))));
  }
}

}  // namespace shell
