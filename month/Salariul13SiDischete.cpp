#include "month/Salariul13SiDischete.h"

#include <QWidget>

#include "foundation/WindowGuards.h"
#include "month/ComenziLunii.h"
#include "month/Dischete.h"
#include "month/FelPrestatii.h"
#include "month/Salariul13.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace month {

namespace {

// An error inside a command is shown; the month window stays as it was.
template <typename F>
void ArataSalariul13SiDischete(F&& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    platform::ShowMessage(e.Message());
  } catch (const std::exception& e) {
    platform::ShowMessage(QString::fromUtf8(e.what()));
  }
}

// The month window hides while the command's window is open and is shown
// again afterwards, an error included.
template <typename F>
void AscunsaPeDurata(QWidget* fereastra, F&& f) {
  struct Reafiseaza {
    QWidget* w;
    ~Reafiseaza() {
      if (w) w->show();
    }
  } reafiseaza{fereastra};
  if (fereastra) foundation::GiveWay(fereastra);
  ArataSalariul13SiDischete(f);
}

}  // namespace

void InregistreazaSalariul13SiDischete() {
  InregistreazaComandaLunii(ComandaFelPrestatii, [](const TCerereLuna& c) {
    AscunsaPeDurata(c.Fereastra, [&] {
      TConfigurareFelPrestatii f(c.Fereastra);
      f.ShowModal();
    });
  });
  InregistreazaComandaLunii(ComandaSalariul13, [](const TCerereLuna& c) {
    AscunsaPeDurata(c.Fereastra, [&] {
      TS13F f(c.Fereastra);
      f.ShowModal();
    });
  });
  InregistreazaComandaLunii(ComandaCopiazaCentralizare, [](const TCerereLuna& c) {
    ArataSalariul13SiDischete([&] { CopiazaPentruCentralizare(c.Fereastra); });
  });
}

}  // namespace month
