/*
 * Runs the diskette copy as one sequence: the drive is checked, old exports on it are deleted, the
 * current month is exported, and then the export found in each folder is copied and read back. The
 * deletion comes before the export, so an old file that cannot be removed stops the command early.
 * Copy failures are gathered and shown together, and they end the command. Only a full success
 * leads on to the optional budget-centre dump, which goes through the same verified copy.
 */
#include "month/Dischete.h"

#include <QFile>
#include <QWidget>

#include "calculation/ImageColection.h"
#include "data/StatementServices.h"
#include "foundation/WinUtil.h"
#include "foundation/WindowGuards.h"
#include "month/DumpCeb.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "shell/ExportLunar.h"

namespace month {

namespace {

const QString kInstalare = QStringLiteral("C:\\Quendel");
const QString kMarcaj = QStringLiteral("C:\\Quendel\\centrul1.txt");
const AnsiString kCeb = "C:\\ceb.Z";
const AnsiString kCebText = "C:\\Temp\\ceb.Z.txt";
const QString kCebDischeta = QStringLiteral("A:\\Ceb.z");

// Returns the number of the chosen button counted from 1, so callers compare with 1 to mean the
// first one and treat every other answer as a refusal.
int Intreaba(const QString& caption, const QString& text, const QStringList& butoane) {
  platform::Question q;
  q.Caption = caption;
  q.Lines = {text};
  q.Buttons = butoane;
  return platform::Ask(q);
}

void Eroare(const QString& text) { platform::ShowMessage(text, QStringLiteral("Error")); }

// The budget-centre step: the dump into "C:\ceb.Z", then onto a diskette.
void DischetaCentruBugetar() {
  const QString ceb = platform::FromAnsi(kCeb);
  // The old dump must be gone before the new one is written: the existence test after ScrieDumpCeb
  // could otherwise take a leftover file for a fresh result.
  if (platform::FileExists(ceb)) platform::DeleteFile(ceb);
  if (platform::FileExists(ceb)) return Eroare(QStringLiteral("Nu pot sterge fisierul C:\\ceb.Z"));
  ScrieDumpCeb(kCeb, kCebText);
  if (!platform::FileExists(ceb)) return Eroare(QStringLiteral("Fisierul \"C:\\ceb.Z\" nu a fost generat!"));
  // Asks until the drive reports state 2. State 0 and the other states differ only in their
  // message, and both ask again, so a refusal is the only other way out.
  for (;;) {
    if (Intreaba(QStringLiteral("Information"), QStringLiteral("Va rog introduceti o discheta in unitate"),
                 {QStringLiteral("OK"), QStringLiteral("Cancel")}) != 1)
      return;
    const int stare = foundation::StareDischeta();
    if (stare == 2) break;
    if (stare == 0)
      Eroare(QStringLiteral("Nu exista nici o discheta in unitate!"));
    else
      Eroare(
          QStringLiteral("Discheta din unitate este defecta sau nu este formatata\n\rIntroduceti o alta discheta "
                         "in unitate"));
  }
  if (platform::FileExists(kCebDischeta)) platform::DeleteFile(kCebDischeta);
  if (platform::FileExists(kCebDischeta)) return Eroare(QStringLiteral("Nu pot sterge fisierul A:\\ceb.Z"));
  if (!CopiazaSiVerifica(ceb, kCebDischeta)) Eroare(QStringLiteral("Nu pot genera fisierul A:\\Ceb.Z!"));
}

}  // namespace

// The folder keeps its trailing backslash, so callers append a file name directly.
// "C:\Quendel\2010\x.export" gives "C:\Quendel\2010\"; dropping the 10 characters of the install
// folder leaves "\2010\", and the result is "A:\2010\". A path outside the install folder comes
// back unchanged.
QString FolderPeDischeta(const QString& FisierExport) {
  const QString folder = platform::ExtractFilePath(FisierExport);
  if (folder.startsWith(kInstalare, Qt::CaseInsensitive)) return QStringLiteral("A:") + folder.mid(kInstalare.size());
  return folder;
}

// Holds the whole source in memory, so the final comparison is against the bytes that were meant
// to be written. A platform exception while writing becomes false, which lets the caller go on
// with its other files.
bool CopiazaSiVerifica(const QString& Sursa, const QString& Tinta) {
  QFile in;
  if (!platform::OpenForReading(in, platform::NativePath(Sursa))) return false;
  const QByteArray continut = in.readAll();
  in.close();
  try {
    platform::WriteFileAtomically(Tinta, continut);
  } catch (const platform::Exception&) {
    return false;
  }
  QFile copie;
  return platform::OpenForReading(copie, platform::NativePath(Tinta)) && copie.readAll() == continut;
}

void CopiazaPentruCentralizare(QWidget* FereastraLunii) {
  if (Intreaba(QStringLiteral("Information"), QStringLiteral("Introduceti o discheta in unitate"),
               {QStringLiteral("OK")}) != 1)
    return;
  for (;;) {
    const int stare = foundation::StareDischeta();
    if (stare == 2) break;
    if (stare == 1) return;
    if (Intreaba(QStringLiteral("Error"),
                 QStringLiteral("Nu exista nici o discheta in unitate. Introduceti o discheta in \r\nunitate si "
                                "apasati OK."),
                 {QStringLiteral("OK"), QStringLiteral("Cancel")}) != 1)
      return;
  }
  for (const AnsiString& f : foundation::GasesteFisiere("A:\\", {"export"})) {
    const QString fisier = platform::FromAnsi(f);
    platform::DeleteFile(fisier);
    if (platform::FileExists(fisier))
      throw platform::Exception(QStringLiteral("Nu pot sterge fisierul %1").arg(fisier));
  }
  // Runs before the install folder is searched, so that an export it writes there is found by the
  // loop below.
  shell::ExportaLunaCurenta(data::CaleDate);
  // Every copy is read back: a failed one is named and no success is shown.
  QStringList esuate;
  QStringList tinte;
  // A file found here only points to its folder: what is copied is the "zev.export" beside it, and
  // a folder without one is skipped.
  for (const AnsiString& f : foundation::GasesteFisiere(platform::ToAnsi(kInstalare + QLatin1Char('\\')), {"export"})) {
    const QString fisier = platform::FromAnsi(f);
    const QString sursa = platform::ExtractFilePath(fisier) + QStringLiteral("zev.export");
    if (!platform::FileExists(sursa)) continue;
    const QString folder = FolderPeDischeta(fisier);
    const QString tinta = folder + QStringLiteral("zev.export");
    // The copy is not tried when its folder cannot be made. Two exports in one folder lead to the
    // same target, so a target already in tinte is not reported twice.
    if (!foundation::CreeazaDirectoarele(platform::ToAnsi(folder)) || !CopiazaSiVerifica(sursa, tinta))
      if (!tinte.contains(tinta, Qt::CaseInsensitive)) {
        tinte << tinta;
        esuate << sursa + QStringLiteral(" -> ") + tinta;
      }
  }
  if (!esuate.isEmpty()) {
    Eroare(QStringLiteral("Urmatoarele fisiere nu au putut fi copiate pe discheta:\r\n") +
           esuate.join(QStringLiteral("\r\n")));
    return;
  }
  platform::ShowMessage(
      QStringLiteral("Copierea s-a finalizat cu succes. Va recomandam sa copiati \r\ntotul pe 2 dischete."),
      QStringLiteral("Information"));
  // Only the presence of the marker file counts; its content is not read.
  if (!platform::FileExists(kMarcaj)) return;
  if (Intreaba(QStringLiteral("Information"), QStringLiteral("Doriti sa copiati discheta pentru centrul bugetar acum?"),
               {QStringLiteral("Yes"), QStringLiteral("No")}) != 1)
    return;
  if (FereastraLunii) foundation::GiveWay(FereastraLunii);
  // The destructor shows the window again however the step ends, by return or by exception. A null
  // window is allowed.
  struct Arata {
    QWidget* w;
    ~Arata() {
      if (w) w->show();
    }
  } arata{FereastraLunii};
  try {
    DischetaCentruBugetar();
  } catch (const platform::EAbort&) {
    // Stopped by a failed save, which its message already told.
  } catch (const platform::Exception& e) {
    Eroare(e.Message());
  }
}

}  // namespace month
