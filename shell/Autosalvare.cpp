#include "shell/Autosalvare.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <cstdio>
#include <set>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/DateStat.h"
#include "data/LunaCurenta.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "shell/Anunturi.h"
#include "shell/DateUnitate.h"
#include "shell/Erori.h"
#include "shell/Unitate.h"

namespace shell {

namespace {

int g_exclusive = 0;
ObservatorAnunturi g_observator;

// The three files of the current statement as one group: the savers'
// refusals ("NU salvez automat", the location) first, then all three files
// or none.
void SalveazaGrupul() {
  platform::ClearLastWriteError();
  data::VerificaSalvarea().SalveazaFisierele(CaleDate);
}

// A failed save says what failed and that memory still holds everything;
// Urmare tells what the failure stopped.
// True when the disk holds a save that was not finished: this save failed
// after its marker, or a marker of an earlier one still stands beside the
// files (a later save that fails before its own marker leaves that as is).
bool SalvareNeterminataPeDisc() {
  if (platform::LastGroupSaveDecided()) return true;
  QStringList fisiere;
  for (const char* f : kFisiereDate) fisiere << platform::FromAnsi(CaleDate) + QString::fromLatin1(f);
  try {
    return !platform::MarkersOf(fisiere).isEmpty();
  } catch (const std::exception&) {
    return false;
  }
}

void ArataSalvareaEsuata(const std::exception& e, const QString& Urmare) {
  // A save stopped because another program took the folder over is told
  // once, not at every autosave that follows.
  if (Urmare.isEmpty() && !CaleDate.empty())
    if (const auto* p = dynamic_cast<const platform::Exception*>(&e))
      if (platform::FolderLock::TakenOver(platform::NativePath(platform::FromAnsi(CaleDate)))) {
        static std::set<QString> spuse;
        if (!spuse.insert(p->Message()).second) return;
      }
  // What the disk holds is said as it is: a save that failed after its
  // marker may have replaced some of the files already; the marker left
  // beside them completes the set at the next save or start.
  const QString peDisc =
      SalvareNeterminataPeDisc()
          ? QStringLiteral(
                "\r\nDatele din memorie au rămas neschimbate. Fişierele noi erau scrise întregi pe disc, dar nu au "
                "putut fi puse toate în locul celor vechi: unele fişiere de pe disc sunt deja cele noi, iar "
                "salvarea va fi terminată la următoarea salvare sau pornire.")
          : QStringLiteral(
                "\r\nDatele din memorie au rămas neschimbate; pe disc au rămas fişierele salvate "
                "anterior.");
  QString text = QStringLiteral("Fişierele de date nu au putut fi salvate: ") + MesajExceptie(e) + peDisc;
  if (!Urmare.isEmpty()) text += QStringLiteral("\r\n") + Urmare;
  platform::ShowMessage(text, QStringLiteral("Quendel"));
}

bool Salveaza(const QString& Urmare) {
  try {
    SalveazaGrupul();
    return true;
  } catch (const std::exception& e) {
    ArataSalvareaEsuata(e, Urmare);
    return false;
  }
}

void Anunta(const QString& text) {
  if (g_observator) g_observator(text);
  if (platform::IsHeadless()) {
    std::fprintf(stderr, "NOTICE|%s\n", text.toUtf8().constData());
    std::fflush(stderr);
  }
}

// Shows a notice without taking the focus from the active window.
void AfiseazaNotita(const QString& text, int sus) {
  QPointer<QWidget> activ = QApplication::activeWindow();
  auto* notita = new TForm36(text, sus);
  notita->show();
  if (activ) activ->activateWindow();
}

}  // namespace

bool SalveazaCeleTreiFisiere() { return Salveaza(QString()); }

bool SalveazaLaIesire() {
  try {
    SalveazaGrupul();
    return true;
  } catch (const std::exception& e) {
    ArataExceptiaGenerala(e);
    return false;
  }
}

QString TextSalvare(const QString& Inceput, qint64 Milisecunde) {
  const qint64 s = (Milisecunde / 1000) % 60;
  const qint64 z = Milisecunde % 1000;
  return Inceput + QString::number(s) + QStringLiteral(" secunde ") + QString::number(z) +
         QStringLiteral(" milisecunde");
}

bool Autosalveaza(const QString&) {
  QElapsedTimer t;
  t.start();
  // Called before a command: a failed save stops it.
  if (!Salveaza(QStringLiteral("Comanda a fost oprită."))) return false;
  const QString text = TextSalvare(QStringLiteral("Autosalvat in "), t.elapsed());
  Anunta(text);
  if (!platform::IsHeadless()) AfiseazaNotita(text, 0);
  return true;
}

void AnuntaAutosalvarea(const QString& Text) {
  if (!Text.isEmpty()) Anunta(Text);
  if (platform::IsHeadless()) return;
  QPointer<QWidget> activ = QApplication::activeWindow();
  (new TForm35())->show();
  if (!Text.isEmpty()) (new TForm36(Text, 15))->show();
  if (activ) activ->activateWindow();
}

bool SalvarePeriodica(bool Manual) {
  // A save skipped during a switch or an exclusive operation is not announced.
  if (SchimbareInCurs || OperatieExclusivaInCurs()) return false;
  QElapsedTimer t;
  t.start();
  if (!SalveazaCeleTreiFisiere()) return false;
  AnuntaAutosalvarea(
      TextSalvare(Manual ? QStringLiteral("Salvat MANUAL in ") : QStringLiteral("Autosalvat in "), t.elapsed()));
  return true;
}

void ReincarcaStatulCurent() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  stat.IncarcaFisierele(CaleDate);
  stat.ActualizeazaColoanele(0, false);
}

namespace {

QString CaleJurnal(const AnsiString& Cale) {
  return platform::FromAnsi(Cale) + QStringLiteral("inchidere luna.jurnal");
}

}  // namespace

void IncepeOperatiaLunii(const AnsiString& Cale, TOperatieLuna Operatie, int32_t Luna, int32_t An) {
  const QByteArray fel = Operatie == TOperatieLuna::Inchidere ? "inchidere" : "pas inapoi";
  platform::WriteFileAtomically(CaleJurnal(Cale),
                                fel + ' ' + QByteArray::number(Luna) + ' ' + QByteArray::number(An) + "\r\n");
}

void TerminaOperatiaLunii(const AnsiString& Cale) {
  const QString jurnal = CaleJurnal(Cale);
  if (platform::FileExists(jurnal)) platform::DeleteFile(jurnal);
}

QString OperatiaLuniiIntrerupta(const AnsiString& Cale, int32_t Luna, int32_t An) {
  const QString jurnal = CaleJurnal(Cale);
  if (!platform::FileExists(jurnal)) return {};
  QFile f;
  const QList<QByteArray> campuri = platform::OpenForReading(f, platform::NativePath(jurnal))
                                        ? f.readAll().trimmed().split(' ')
                                        : QList<QByteArray>();
  const bool inapoi = campuri.size() == 4 && campuri[0] == "pas";
  const int32_t luna = campuri.value(campuri.size() - 2).toInt(), an = campuri.value(campuri.size() - 1).toInt();
  if (campuri.size() >= 3 && (luna != Luna || an != An)) {
    // The month was moved and saved: the operation ended.
    f.close();
    TerminaOperatiaLunii(Cale);
    return {};
  }
  const QString lunaText = QStringLiteral("%1/%2").arg(Luna).arg(An);
  if (inapoi)
    return QStringLiteral(
               "Pasul înapoi din luna %1 a fost întrerupt: arhiva lunii precedente poate fi deja ştearsă, "
               "dar fişierele de date au rămas în luna %1.\r\nReluaţi pasul înapoi în timp pentru a-l "
               "termina.")
        .arg(lunaText);
  return QStringLiteral(
             "Închiderea lunii %1 a fost întreruptă: luna poate fi deja arhivată, dar fişierele de date au "
             "rămas în luna %1.\r\nReluaţi închiderea lunii (trecerea la luna următoare) pentru a o "
             "termina.")
      .arg(lunaText);
}

TOperatieExclusiva::TOperatieExclusiva() { ++g_exclusive; }
TOperatieExclusiva::~TOperatieExclusiva() { --g_exclusive; }
bool OperatieExclusivaInCurs() { return g_exclusive > 0; }

ObservatorAnunturi SetObservatorAnunturi(ObservatorAnunturi Observator) {
  std::swap(g_observator, Observator);
  return Observator;
}

}  // namespace shell
