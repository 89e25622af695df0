#include "shell/Autosalvare.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <cstdio>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "platform/MessageSink.h"
#include "shell/Anunturi.h"
#include "shell/Erori.h"
#include "shell/Unitate.h"

namespace shell {

namespace {

int g_exclusive = 0;
ObservatorAnunturi g_observator;

using Saver = std::function<void()>;

std::array<Saver, 3> Saverii() {
  return {[] { data::SalveazaListaAngajati(CaleDate + "lista angajati.bin"); },
          [] { data::SalveazaSalar(CaleDate + "salar.bin", calculation::StatDePlataCurent().Index()); },
          [] { data::SalveazaLunaCurenta(CaleDate + "luna curenta.bin"); }};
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

bool SalveazaCeleTreiFisiere() {
  try {
    for (const Saver& s : Saverii()) s();
    return true;
  } catch (const std::exception& e) {
    ArataExceptia(e);
    return false;
  }
}

bool SalveazaLaIesire() {
  bool toate = true;
  for (const Saver& s : Saverii()) {
    try {
      s();
    } catch (const std::exception& e) {
      ArataExceptiaGenerala(e);
      toate = false;
    }
  }
  return toate;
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
  if (!SalveazaCeleTreiFisiere()) return false;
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

TOperatieExclusiva::TOperatieExclusiva() { ++g_exclusive; }
TOperatieExclusiva::~TOperatieExclusiva() { --g_exclusive; }
bool OperatieExclusivaInCurs() { return g_exclusive > 0; }

ObservatorAnunturi SetObservatorAnunturi(ObservatorAnunturi Observator) {
  std::swap(g_observator, Observator);
  return Observator;
}

}  // namespace shell
