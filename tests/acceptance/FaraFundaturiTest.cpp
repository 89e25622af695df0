// No dead ends: every window that hides the window it was opened from (the
// main menu's, the configuration menu's, the lists', the month's) brings it
// back however it ends: Escape, the close box (what Alt+F4 also asks), its
// OK or "Renunt". A table over the windows and their endings, with the
// program's registrations and the window guards the programs install;
// after each ending a window must be on the screen, and the one that gave
// way when the ending closed its window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/StatementServices.h"
#include "employees/FisaPersonala.h"
#include "employees/Inregistrare.h"
#include "employees/ListaAngajati2.h"
#include "foundation/WindowGuards.h"
#include "month/InregistrareStat.h"
#include "month/StatDePlata.h"
#include "platform/MessageSink.h"
#include "printing/Form4.h"
#include "shell/Deschizatori.h"
#include "shell/MeniuConfigurare.h"
#include "shell/MeniuPrincipal.h"
#include "shell/Tiparire.h"
#include "shell/Unitate.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace acceptance {
namespace {

QSet<QWidget*> Vizibile() {
  QSet<QWidget*> r;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)) r.insert(w);
  return r;
}

// How long a window that went away may take to bring back the one it hid.
constexpr int kRevenire = 120000;

void Asteapta() {
  for (int i = 0; i < 4; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

// Closes every window on the screen but `pastrat` (closing one may bring
// back the one it hid, which is closed in its turn): a window left hidden
// would never be freed.
void InchideTot(QWidget* pastrat) {
  for (int runda = 0; runda < 10; ++runda) {
    QList<QPointer<QWidget>> deschise;
    for (QWidget* w : Vizibile())
      if (w != pastrat) deschise << w;
    if (deschise.isEmpty()) break;
    for (const QPointer<QWidget>& w : deschise)
      if (w) w->close();
    Asteapta();
  }
  if (pastrat) pastrat->hide();
  Asteapta();
}

// How a window ends.
enum class Sfarsit { Escape, Inchidere, Buton };
struct TSfarsit {
  Sfarsit Fel;
  const char* Buton = nullptr;  // object name, for Buton
  const char* Text() const {
    switch (Fel) {
      case Sfarsit::Escape:
        return "Escape";
      case Sfarsit::Inchidere:
        return "close box";
      default:
        return Buton;
    }
  }
};

// A window opened from `deschizator`, which hides as the program's callers
// hide it; answers the window opened.
using Deschidere = std::function<void(QWidget* deschizator)>;
struct TCaz {
  const char* Fereastra;
  Deschidere Deschide;
  std::vector<TSfarsit> Sfarsituri;
  // Opened from the configuration menu, which gave way to it last: that
  // menu comes back when it ends, the opener stays hidden behind the menu.
  bool DinConfigurare = false;
};

// Questions on the way (a closing that would lose edits) are answered "yes, close".
class Raspunsuri {
 public:
  Raspunsuri() {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Texte << q.Lines.join(QLatin1Char('\n'));
      return 1;  // the first button: "OK", close
    });
  }
  ~Raspunsuri() { platform::SetQuestionHandler(vechi_); }
  QStringList Texte;

 private:
  platform::QuestionHandler vechi_;
};

void Termina(QWidget* w, const TSfarsit& s) {
  switch (s.Fel) {
    case Sfarsit::Escape: {
      QWidget* tinta = w->focusWidget() ? w->focusWidget() : w;
      QTest::keyClick(tinta, Qt::Key_Escape);
      break;
    }
    case Sfarsit::Inchidere:
      // The close box and Alt+F4 both ask the window to close, as this does.
      w->close();
      break;
    case Sfarsit::Buton: {
      auto* b = w->findChild<QWidget*>(QString::fromLatin1(s.Buton));
      ASSERT_NE(b, nullptr) << s.Buton;
      QTest::mouseClick(b, Qt::LeftButton);
      break;
    }
  }
}

class FaraFundaturi : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::InregistreazaTiparirea();
    shell::InregistreazaConfigurarea();
    employees::Inregistreaza();
    month::InregistreazaFerestreleStatului();
    employees::InregistreazaPasGhidat([](int) {});
    shell::InregistreazaIdentitatea();
    foundation::InstallWindowGuards(*qApp);
    // The demo school in C:\Quendel\Demo of this test's own root, the data
    // folder named before its files are written: the month's writer puts
    // "TheNewFile.txt" in the data folder the program has open, and one
    // left from another suite would point into a root that is gone.
    const char* dosar = "C:\\Quendel\\Demo\\";
    data::CaleDate = dosar;
    tools::ScrieInstitutiaDemo(dosar);
    calculation::SetStatCurent(&calculation::CreeazaStatDePlata(dosar));
  }
  void TearDown() override {
    for (QWidget* w : Vizibile()) w->hide();
    Asteapta();
    foundation::RemoveWindowGuards(*qApp);
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    data::CaleDate.clear();
  }
  testsupport::TempRoot root;
  Raspunsuri raspunsuri;
};

data::TAngajat* PrimulAngajat() { return calculation::StatDePlataCurent().ListaAngajati().GetAngajat(0); }

TEST_F(FaraFundaturi, FiecareFereastraCareAscundeAltaOAduceInapoiOricumSeIncheie) {
  const TSfarsit esc{Sfarsit::Escape}, x{Sfarsit::Inchidere};
  // As the main menu and the current-month window open their windows: the
  // opener gives way once the window is open.
  auto prin = [](const char* clasa) {
    return [clasa](QWidget* m) {
      ASSERT_TRUE(shell::Deschide(QString::fromLatin1(clasa), m)) << clasa;
      foundation::GiveWay(m);
    };
  };
  // The payroll figures come from the configuration menu's own button.
  auto cifre = [](QWidget* m) {
    ASSERT_TRUE(shell::Deschide(QStringLiteral("TMeniuConfigurare"), m));
    foundation::GiveWay(m);
    shell::TMeniuConfigurare* c = shell::MeniuConfigurare();
    ASSERT_NE(c, nullptr);
    c->ActiveazaCifre();
  };
  const std::vector<TCaz> cazuri = {
      {"TMeniuConfigurare", prin("TMeniuConfigurare"), {esc, x}},
      {"TFormConfigurareCifre", cifre, {esc, x, {Sfarsit::Buton, "BitBtnRenunt"}, {Sfarsit::Buton, "BitBtnOK"}}, true},
      {"TLunaCurenta", prin("TLunaCurenta"), {esc, x}},
      {"TListaAngajati2", prin("TListaAngajati2"), {esc, x, {Sfarsit::Buton, "RzBitBtn1"}}},
      {"TAngajatiListaForm", prin("TAngajatiListaForm"), {esc, x}},
      {"TFuncList", prin("TFuncList"), {esc, x}},
      {"TListaRetineri", prin("TListaRetineri"), {esc, x}},
      {"TListaRealaSporuri", prin("TListaRealaSporuri"), {esc, x}},
      {"TFisaPersonala",
       [](QWidget* m) { employees::DeschideFisaPersonala(PrimulAngajat(), m, false); },
       {esc, x, {Sfarsit::Buton, "BitBtnRenunt"}}},
      {"TReferintaAngajat", [](QWidget* m) { employees::DeschideReferinta(PrimulAngajat(), m); }, {esc, x}},
      {"TStatDePlata", [](QWidget* m) { month::DeschideStatulDePlata(m); }, {esc, x}},
      {"TForm4",
       [](QWidget* m) {
         if (printing::StatDeFunctiuni([m] { m->show(); })) foundation::GiveWay(m);
       },
       {esc, x}},
  };
  for (const TCaz& caz : cazuri) {
    for (const TSfarsit& s : caz.Sfarsituri) {
      SCOPED_TRACE(std::string(caz.Fereastra) + " ended by " + s.Text());
      // The window it comes from: what the main menu or a list is to it.
      QWidget meniu;
      meniu.setWindowTitle(QStringLiteral("Deschizator"));
      meniu.show();
      const QSet<QWidget*> inainte = Vizibile();
      caz.Deschide(&meniu);
      Asteapta();
      const QSet<QWidget*> dupa = Vizibile();
      QList<QPointer<QWidget>> noi;
      for (QWidget* w : dupa)
        if (!inainte.contains(w)) noi << w;
      ASSERT_EQ(noi.size(), 1) << "windows shown: " << noi.size();
      QPointer<QWidget> f = noi.front();
      EXPECT_EQ(QString::fromLatin1(f->metaObject()->className()).section(QStringLiteral("::"), -1),
                QString::fromLatin1(caz.Fereastra));
      ASSERT_FALSE(meniu.isVisible()) << "the window it came from stays on the screen";
      Termina(f, s);
      Asteapta();
      const bool inchisa = !f || !f->isVisible();
      const QSet<QWidget*> ramase = Vizibile();
      EXPECT_FALSE(ramase.isEmpty()) << "no window left on the screen: a dead end";
      // What comes back may follow work the window left to the event loop
      // or to a thread of its own: waited for while the loop turns, up to a
      // limit only a window that never comes back reaches.
      if (inchisa && caz.DinConfigurare) {
        QPointer<QWidget> configurare = shell::MeniuConfigurare();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (configurare = shell::MeniuConfigurare()) && configurare->isVisible(); }, kRevenire))
            << "the configuration menu did not come back";
        EXPECT_FALSE(meniu.isVisible()) << "the opener came back over the configuration menu";
      } else if (inchisa)
        EXPECT_TRUE(QTest::qWaitFor([&] { return meniu.isVisible(); }, kRevenire))
            << "the window it came from did not come back";
      else
        EXPECT_FALSE(meniu.isVisible()) << "both on the screen";
      // Whatever stayed open closes now, and the next case starts clean:
      // the window is freed once closed (the configuration menu's figures
      // go with the menu).
      InchideTot(&meniu);
      EXPECT_TRUE(f.isNull()) << "a closed window is never freed";
    }
  }
}

// The configuration lists give way to the windows their "Adauga" opens
// (the position wizard, the deduction and bonus editors): however those
// end, the list comes back.
TEST_F(FaraFundaturi, ListeleDeConfigurareRevinDupaFerestreleLor) {
  const TSfarsit esc{Sfarsit::Escape}, x{Sfarsit::Inchidere};
  struct TLista {
    const char* Clasa;
    std::vector<TSfarsit> Sfarsituri;
  };
  const TLista liste[] = {
      {"TFuncList", {esc, x, {Sfarsit::Buton, "BitBtn3"}}},
      {"TListaRetineri", {esc, x}},
      {"TListaRealaSporuri", {esc, x}},
  };
  for (const TLista& l : liste) {
    for (const TSfarsit& s : l.Sfarsituri) {
      SCOPED_TRACE(std::string(l.Clasa) + " > Adauga, ended by " + s.Text());
      QWidget meniu;
      meniu.show();
      ASSERT_TRUE(shell::Deschide(QString::fromLatin1(l.Clasa), &meniu));
      foundation::GiveWay(&meniu);
      Asteapta();
      ASSERT_EQ(Vizibile().size(), 1);
      QPointer<QWidget> lista = *Vizibile().begin();
      // A push button or a picture button of our own: clicked as a user does.
      auto* adauga = lista->findChild<QWidget*>(QStringLiteral("Adauga"));
      ASSERT_NE(adauga, nullptr);
      QTest::mouseClick(adauga, Qt::LeftButton);
      Asteapta();
      const QSet<QWidget*> deschise = Vizibile();
      ASSERT_EQ(deschise.size(), 1) << "the list stays beside its window, or none is shown";
      QPointer<QWidget> f = *deschise.begin();
      ASSERT_NE(f.data(), lista.data());
      Termina(f, s);
      Asteapta();
      EXPECT_FALSE(Vizibile().isEmpty()) << "no window left on the screen: a dead end";
      if (!f || !f->isVisible()) {
        EXPECT_TRUE(lista && lista->isVisible()) << "the list did not come back";
      }
      InchideTot(&meniu);
      EXPECT_TRUE(f.isNull()) << "the list's window is never freed once closed";
      EXPECT_TRUE(lista.isNull()) << "the list is never freed once closed";
    }
  }
}

// The road of the fault as a user walks it, from the real main menu: the
// configuration menu gives way to the payroll figures; Escape on the
// figures brings the menu back, Escape on the menu the main menu; never two
// at once, never none.
TEST_F(FaraFundaturi, EscapePeCifreApoiPeMeniuDuceInapoiLaMeniulPrincipal) {
  shell::TMeniuPrincipal principal;
  principal.show();
  Asteapta();
  QTest::mouseClick(principal.RzBitBtn3, Qt::LeftButton);
  Asteapta();
  ASSERT_FALSE(principal.isVisible());
  QPointer<shell::TMeniuConfigurare> m = shell::MeniuConfigurare();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->isVisible());
  QTest::mouseClick(m->RzBitBtn4, Qt::LeftButton);
  Asteapta();
  ASSERT_FALSE(m->isVisible());
  ASSERT_EQ(Vizibile().size(), 1);
  QWidget* cifre = *Vizibile().begin();
  EXPECT_EQ(cifre->windowTitle(), QStringLiteral("Quendel- Configurare Cifre"));
  QTest::keyClick(cifre, Qt::Key_Escape);
  Asteapta();
  ASSERT_TRUE(m && m->isVisible());
  EXPECT_FALSE(principal.isVisible());
  EXPECT_EQ(Vizibile().size(), 1);
  QTest::keyClick(m, Qt::Key_Escape);
  Asteapta();
  EXPECT_TRUE(principal.isVisible());
  EXPECT_EQ(Vizibile().size(), 1);
  // The month's window, left by its close box, also brings the menu back.
  QTest::mouseClick(principal.RzBitBtn4, Qt::LeftButton);
  Asteapta();
  ASSERT_FALSE(principal.isVisible());
  ASSERT_EQ(Vizibile().size(), 1);
  (*Vizibile().begin())->close();
  Asteapta();
  EXPECT_TRUE(principal.isVisible());
  principal.hide();
}

}  // namespace
}  // namespace acceptance
