#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "platform/Help.h"
#include "platform/WindowMessages.h"
#include "shell/Ajutor.h"
#include "shell/DenumireAfisata.h"
#include "shell/MeniuPrincipal.h"
#include "shell/QuickChangeSDP.h"
#include "shell/RegistryClass.h"
#include "shell/Unitate.h"
#include "tests/shell/Capturi.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

TEST(TurGhidat, StepsFollowTheTable) {
  struct Caz {
    int Grup, Cheie;
    bool Gasit;
    int Subiect, GrupDupa;
    bool Blocheaza;
  };
  const std::vector<Caz> cazuri = {
      {0, 1000, true, 1188, 1, false},  // the help file starts the tour
      {0, 1, false, 0, 0, false},       // no tour: the button acts
      {1, 1, true, 1189, 2, false},     // Angajati: on to group 2, the list opens
      {1, 2, true, 1190, 1, true},      // Configurare blocked; "next 0" keeps the group
      {1, 4, true, 1192, 1, true},     {1, 5, true, 1193, 1, true},
      {2, 6, true, 1203, 3, false},    {2, 12, true, 1199, 2, false},
      {3, -2, true, 1203, 3, false},   {3, 18, true, 1217, 3, false},  // listed last in its group
      {3, 6, false, 0, 3, false},                                      // a key of another group does nothing
      {2, 99, false, 0, 2, false},
  };
  for (const Caz& c : cazuri) {
    TTurGhidat t;
    t.Grup = c.Grup;
    const auto r = t.Pas(c.Cheie);
    EXPECT_EQ(r.Gasit, c.Gasit) << c.Grup << "/" << c.Cheie;
    EXPECT_EQ(r.Subiect, c.Subiect) << c.Grup << "/" << c.Cheie;
    EXPECT_EQ(t.Grup, c.GrupDupa) << c.Grup << "/" << c.Cheie;
    EXPECT_EQ(r.Blocheaza, c.Blocheaza) << c.Grup << "/" << c.Cheie;
  }
  EXPECT_EQ(TabelulTurului().size(), 31u);
}

class Meniu : public test::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    stat = &Porneste(0);
    prevHelp =
        platform::SetHelpHandler([this](const QString&, int c, platform::HelpCommand) { Subiecte.push_back(c); });
  }
  void TearDown() override {
    platform::SetHelpHandler(prevHelp);
    InchideFerestreleDeAjutor();
    ShellFixture::TearDown();
  }
  data::ITTStructuraConfigurareV2_Ver1& Cfg() { return *stat->Configurare()->Inregistrare(); }
  // What the January 2010 command leaves: every employee's December 2009 block holds a figure.
  void CompleteazaBlocurile() {
    for (int i = 0; i < stat->ListaAngajati().NumarAngajati(); ++i) {
      data::TAngajat& a = *stat->ListaAngajati().GetAngajat(i);
      a.Inregistrare()->SetBazaDec2009_11(1000);
      if (a.EsteSecondat()) a.Inregistrare()->SetBazaDec2009_21(500);
    }
  }

  calculation::TImageColection* stat = nullptr;
  std::vector<int> Subiecte;
  platform::HelpHandler prevHelp;
};

TEST_F(Meniu, ButtonsWithoutTheirWindowSayItAndTheMenuStays) {
  TMeniuPrincipal m;
  m.show();
  EXPECT_EQ(m.windowTitle(), "Quendel - Meniul Principal");
  EXPECT_EQ(m.RzBitBtn2->text(), "Angajaţi");
  EXPECT_EQ(m.RzBitBtn4->text(), "Luna Curentă");
  EXPECT_EQ(m.MeniuCumFacSa.size(), 13);
  for (const char* b : {"RzBitBtn2", "RzBitBtn3", "RzBitBtn4"})
    QTest::mouseClick(m.findChild<QPushButton*>(b), Qt::LeftButton);
  EXPECT_EQ(Mesaje, QStringList(3, MesajIndisponibil()));
  EXPECT_TRUE(m.isVisible());
  test::Captura(&m, "meniu-principal");
}

TEST_F(Meniu, ButtonsOpenTheirRegisteredWindowsAndHideTheMenu) {
  QStringList deschise;
  for (const char* c : {"TListaAngajati2", "TAngajatiListaForm", "TMeniuConfigurare", "TLunaCurenta"})
    InregistreazaDeschizator(c, [&deschise, c](QWidget* meniu) {
      deschise << c;
      EXPECT_NE(meniu, nullptr);
    });
  TMeniuPrincipal m;
  m.show();
  QTest::mouseClick(m.RzBitBtn2, Qt::LeftButton);  // no setting yet: the tree list
  EXPECT_FALSE(m.isVisible());
  m.show();
  TKytRegistryClass::Create<TV2Config>()->ListaAngajatiV2 = "NU";
  QTest::mouseClick(m.RzBitBtn2, Qt::LeftButton);
  m.show();
  TKytRegistryClass::Create<TV2Config>()->ListaAngajatiV2 = "DA";
  QTest::mouseClick(m.RzBitBtn2, Qt::LeftButton);
  m.show();
  QTest::mouseClick(m.RzBitBtn3, Qt::LeftButton);
  m.show();
  QTest::mouseClick(m.RzBitBtn4, Qt::LeftButton);
  EXPECT_EQ(deschise, (QStringList{"TListaAngajati2", "TAngajatiListaForm", "TListaAngajati2", "TMeniuConfigurare",
                                   "TLunaCurenta"}));
  EXPECT_TRUE(Mesaje.isEmpty());
}

TEST_F(Meniu, TheTourBlocksConfigurationButLetsTheEmployeeListOpen) {
  int configurare = 0, angajati = 0;
  InregistreazaDeschizator("TMeniuConfigurare", [&](QWidget*) { ++configurare; });
  InregistreazaDeschizator("TListaAngajati2", [&](QWidget*) { ++angajati; });
  TMeniuPrincipal m;
  m.show();
  m.MesajCardInstruire(TMeniuPrincipal::HELP_TCARD_DATA, 1000);
  EXPECT_EQ(m.GrupTur(), 1);
  QTest::mouseClick(m.RzBitBtn3, Qt::LeftButton);
  EXPECT_EQ(configurare, 0);
  EXPECT_EQ(m.GrupTur(), 1);
  QTest::mouseClick(m.RzBitBtn2, Qt::LeftButton);
  EXPECT_EQ(angajati, 1);
  EXPECT_EQ(m.GrupTur(), 2);
  EXPECT_TRUE(m.PasGhidat(7));  // a personal-sheet field of group 2 that blocks
  EXPECT_EQ(Subiecte, (std::vector<int>{1188, 1190, 1189, 1194}));
  m.MesajCardInstruire(TMeniuPrincipal::IDCLOSE, 0);
  EXPECT_EQ(m.GrupTur(), 0);
}

TEST_F(Meniu, EndingTheTourOrClosingTheMenuClosesOurHelpWindows) {
  platform::SetHelpHandler({});
  InstaleazaAjutorul();
  TMeniuPrincipal m;
  m.show();
  m.MesajCardInstruire(TMeniuPrincipal::HELP_TCARD_DATA, 1000);
  EXPECT_EQ(FerestreDeAjutorDeschise(), 1);
  m.MesajCardInstruire(TMeniuPrincipal::IDCANCEL, 0);
  EXPECT_EQ(FerestreDeAjutorDeschise(), 0);
  m.MesajCardInstruire(TMeniuPrincipal::HELP_TCARD_DATA, 1000);
  QSignalSpy inchis(&m, &TMeniuPrincipal::Inchis);
  QTest::mouseClick(m.RzBitBtn6, Qt::LeftButton);  // Exit is blocked in group 1: one more card
  EXPECT_EQ(inchis.count(), 0);
  EXPECT_EQ(FerestreDeAjutorDeschise(), 2);
  m.close();
  EXPECT_EQ(inchis.count(), 1);
  EXPECT_EQ(FerestreDeAjutorDeschise(), 0);
  platform::SetHelpHandler({});
}

TEST_F(Meniu, F12InAnotherWindowSavesAndAnnounces) {
  TMeniuPrincipal m;
  QWidget alta;
  alta.show();
  Sterge(kA, "salar.bin");
  QTest::keyClick(&alta, Qt::Key_F12);
  EXPECT_TRUE(Exista(kA, "salar.bin"));
  ASSERT_EQ(Anunturi.size(), 1);
  EXPECT_TRUE(Anunturi[0].startsWith("Salvat MANUAL in "));
}

TEST_F(Meniu, AutosaveTimerFollowsTheConfiguration) {
  struct Caz {
    bool Activ;
    int Secunde;
    bool Porneste;
  };
  for (const Caz& c : std::vector<Caz>{{false, 30, false}, {true, 0, false}, {true, 7, true}}) {
    Cfg().SetAutosalvare1(c.Activ);
    Cfg().SetIntervalAutoSalvare1(c.Secunde);
    TMeniuPrincipal m;
    EXPECT_EQ(m.Timer1Activ(), c.Activ);
    EXPECT_EQ(m.Timer1Interval(), c.Secunde * 1000);
    EXPECT_EQ(m.Timer1->isActive(), c.Porneste) << c.Activ << " " << c.Secunde;
  }
}

TEST_F(Meniu, OneOffButtonsAppearByMonthAndConfiguration) {
  struct Caz {
    int An, Luna;
    bool InRON, NuAplic;
    bool Leu, Ian2010;
  };
  const std::vector<Caz> cazuri = {
      {2005, 3, false, false, false, false}, {2005, 4, false, false, true, false},
      {2008, 10, true, false, false, false}, {2010, 1, true, false, false, true},
      {2010, 1, true, true, false, false},   {2010, 2, true, false, false, false},
  };
  for (const Caz& c : cazuri) {
    stat->DateLunaCurenta().FAn = c.An;
    stat->DateLunaCurenta().FLuna = c.Luna;
    Cfg().SetCalculezInRON1(c.InRON);
    Cfg().SetNuAplicOrdinul42din20101(c.NuAplic);
    TMeniuPrincipal m;
    EXPECT_EQ(!m.RzBitBtn1->isHidden(), c.Leu) << c.An << "/" << c.Luna;
    EXPECT_EQ(!m.RzBitBtn9->isHidden(), c.Ian2010) << c.An << "/" << c.Luna;
  }
}

// The month closed in another window while the menu gave way: shown again,
// the menu names the new month and offers its command at once; after the
// command its caption is the menu's again and the button stays hidden.
TEST_F(Meniu, ShownAgainAfterTheMonthChangedItShowsThatMonthAndItsCommands) {
  int rulari = 0;
  InregistreazaDeschizator(QStringLiteral("CompleteazaIan2010"), [&rulari, this](QWidget* meniu) {
    ++rulari;
    meniu->setWindowTitle(QStringLiteral("Procesez: 12 / 12"));
    CompleteazaBlocurile();
  });
  InregistreazaDeschizator(QStringLiteral("TLunaCurenta"), [](QWidget*) {});
  Cfg().SetCalculezInRON1(true);
  Cfg().SetNuAplicOrdinul42din20101(false);
  stat->DateLunaCurenta().FAn = 2009;
  stat->DateLunaCurenta().FLuna = 12;
  TMeniuPrincipal m;
  m.show();
  const QString bannerDecembrie = m.QuickChangeSDP1->Label1->text();
  EXPECT_TRUE(m.RzBitBtn9->isHidden());
  QTest::mouseClick(m.RzBitBtn4, Qt::LeftButton);
  EXPECT_FALSE(m.isVisible());
  // The month window closes December.
  stat->DateLunaCurenta().FAn = 2010;
  stat->DateLunaCurenta().FLuna = 1;
  m.show();
  EXPECT_NE(m.QuickChangeSDP1->Label1->text(), bannerDecembrie);
  EXPECT_EQ(m.QuickChangeSDP1->Label1->text(), platform::FromAnsi(EtichetaUnitatii()));
  EXPECT_FALSE(m.RzBitBtn9->isHidden());
  QTest::mouseClick(m.RzBitBtn9, Qt::LeftButton);
  EXPECT_EQ(rulari, 1);
  EXPECT_EQ(m.windowTitle(), "Quendel - Meniul Principal");
  EXPECT_TRUE(m.RzBitBtn9->isHidden());
  // Hidden for the rest of the run, also when the menu shows again.
  m.hide();
  m.show();
  EXPECT_TRUE(m.RzBitBtn9->isHidden());
}

// January 2010 without its December 2009 figures, after the command ran:
// an employee whose block was emptied, or the month stepped back to
// December and closed again without January's saved base. The command is
// offered again whenever a block is empty, and only then.
TEST_F(Meniu, TheJanuary2010CommandComesBackWheneverABlockIsEmpty) {
  InregistreazaDeschizator(QStringLiteral("CompleteazaIan2010"), [this](QWidget*) { CompleteazaBlocurile(); });
  InregistreazaDeschizator(QStringLiteral("TLunaCurenta"), [](QWidget*) {});
  Cfg().SetCalculezInRON1(true);
  Cfg().SetNuAplicOrdinul42din20101(false);
  auto& luna = stat->DateLunaCurenta();
  luna.FAn = 2010;
  luna.FLuna = 1;
  TMeniuPrincipal m;
  m.show();
  ASSERT_FALSE(m.RzBitBtn9->isHidden());
  QTest::mouseClick(m.RzBitBtn9, Qt::LeftButton);
  EXPECT_TRUE(m.RzBitBtn9->isHidden());
  data::TAngajat& primul = *stat->ListaAngajati().GetAngajat(0);
  // A new employee's empty block (or one emptied by hand) brings it back.
  primul.Inregistrare()->SetBazaDec2009_11(0);
  m.hide();
  m.show();
  EXPECT_FALSE(m.RzBitBtn9->isHidden());
  primul.Inregistrare()->SetBazaDec2009_11(1000);
  m.hide();
  m.show();
  EXPECT_TRUE(m.RzBitBtn9->isHidden());
  // A base set emptied beside a filled secondary one: the missing-amounts
  // message sends that employee's salary here, so the command is there.
  data::TAngajat* secondat = nullptr;
  for (int i = 0; i < stat->ListaAngajati().NumarAngajati() && !secondat; ++i)
    if (stat->ListaAngajati().GetAngajat(i)->EsteSecondat()) secondat = stat->ListaAngajati().GetAngajat(i);
  ASSERT_NE(secondat, nullptr);
  ASSERT_NE(secondat->Inregistrare()->GetBazaDec2009_21(), 0);
  secondat->Inregistrare()->SetBazaDec2009_11(0);
  m.hide();
  m.show();
  EXPECT_FALSE(m.RzBitBtn9->isHidden());
  secondat->Inregistrare()->SetBazaDec2009_11(1000);
  m.hide();
  m.show();
  EXPECT_TRUE(m.RzBitBtn9->isHidden());
  // Stepped back to December 2009: no command.
  QTest::mouseClick(m.RzBitBtn4, Qt::LeftButton);
  luna.FAn = 2009;
  luna.FLuna = 12;
  m.show();
  EXPECT_TRUE(m.RzBitBtn9->isHidden());
  // December closed again and January's saved base refused: every block empty.
  QTest::mouseClick(m.RzBitBtn4, Qt::LeftButton);
  for (int i = 0; i < stat->ListaAngajati().NumarAngajati(); ++i) {
    stat->ListaAngajati().GetAngajat(i)->Inregistrare()->SetBazaDec2009_11(0);
    stat->ListaAngajati().GetAngajat(i)->Inregistrare()->SetBazaDec2009_21(0);
  }
  luna.FAn = 2010;
  luna.FLuna = 1;
  m.show();
  EXPECT_FALSE(m.RzBitBtn9->isHidden());
}

TEST_F(Meniu, HiddenPopupOpensOnCtrlAltShiftSpace) {
  TMeniuPrincipal m;
  m.show();
  QTest::keyClick(m.RzBitBtn2, Qt::Key_Space, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_TRUE(m.PopupMenu1->isVisible());
  ASSERT_EQ(m.PopupMenu1->actions().size(), 2);
  m.PopupMenu1->actions()[1]->trigger();
  EXPECT_EQ(Mesaje, QStringList{MesajIndisponibil()});
  m.PopupMenu1->hide();
}

TEST_F(Meniu, WakeUpMessageFromASecondStartReachesTheMenu) {
  TMeniuPrincipal m;
  m.show();
  QSignalSpy trezit(&m, &TMeniuPrincipal::Trezit);
  ASSERT_TRUE(platform::FindWindow("TMeniuPrincipal", "Quendel - Meniul Principal"));
  ASSERT_TRUE(platform::PostMessage("TMeniuPrincipal", "Quendel - Meniul Principal", 1034));
  EXPECT_TRUE(trezit.wait(5000));
}

TEST_F(Meniu, QuickSwitchFrameListsInstitutionsWithDataAndChecksTheActiveOne) {
  TMeniuPrincipal m;
  m.show();
  TQuickChangeSDP* f = m.QuickChangeSDP1;
  EXPECT_EQ(f->Label1->text(), "Scoala A (Octombrie 2008)");
  f->ConstruiesteMeniul();
  QStringList nume;
  for (QAction* a : f->PopupMenu1->actions()) nume << a->text() + (a->isChecked() ? "*" : "");
  EXPECT_EQ(nume, (QStringList{"Scoala A*", "Liceul B", "Scoala A bis"}));
  int schimbari = 0;
  f->OnChange = [&] { ++schimbari; };
  f->PopupMenu1->actions()[1]->trigger();
  EXPECT_EQ(schimbari, 1);
  EXPECT_EQ(f->Label1->text(), "Liceul B (Octombrie 2008)");
  // "Luna curenta" has nothing to offer: it is not shown.
  EXPECT_TRUE(f->SpeedButton1->isVisible());
  EXPECT_FALSE(f->SpeedButton2->isVisible());
  test::Captura(f, "cadru-schimbare-rapida");
}

// The switch names each institution as its windows and documents do: the
// name typed on "Unitatea scolara" (in this run or saved in its files), the
// list's own name only where none was typed; and the export mode leaves that
// name beside the data files for the tax sheets.
TEST_F(Meniu, TheSwitchNamesInstitutionsByTheirTypedNames) {
  const QString tastatA = QString::fromUtf8("\u015Ecoala Gimnazial\u0103 nr. 5 B\u00E2rlad");
  const QString tastatB = QString::fromUtf8("Liceul Teoretic B\u00E2rlad");
  {
    calculation::TImageColection& b = calculation::CreeazaStatDePlata(kB);
    b.Configurare()->Inregistrare()->SetA_Denumire1(platform::ToAnsi(tastatB));
    b.SalveazaFisierele(kB);
  }
  calculation::ElibereazaStatele();
  stat = &Porneste(0);
  EXPECT_EQ(DenumireAfisata("Liceul B", kB), tastatB);     // read from its files
  EXPECT_EQ(DenumireAfisata("Scoala A", kA), "Scoala A");  // none typed
  Cfg().SetA_Denumire1(platform::ToAnsi(QStringLiteral("  ") + tastatA + QStringLiteral(" ")));
  EXPECT_EQ(DenumireAfisata("Scoala A", kA), tastatA);  // typed in this run, not saved
  EXPECT_EQ(DenumireAfisata("Scoala fara date", kLipsa), "Scoala fara date");

  TQuickChangeSDP f;
  f.ConstruiesteMeniul();
  QStringList nume;
  for (QAction* a : f.PopupMenu1->actions()) nume << a->text() + (a->isChecked() ? "*" : "");
  EXPECT_EQ(nume, (QStringList{tastatA + "*", tastatB, tastatA}));

  ScrieDenumireaPentruFiseFiscale(kA);
  ASSERT_TRUE(Exista(kA, "denumire unitate.txt"));
  QFile fisier(root.Native(QString::fromLatin1(kA) + QStringLiteral("denumire unitate.txt")));
  ASSERT_TRUE(fisier.open(QIODevice::ReadOnly));
  const QByteArray continut = fisier.readAll();
  fisier.close();
  EXPECT_EQ(continut, QByteArray(platform::ToAnsi(tastatA).c_str()) + "\r\n");
  // A name cleared on the page takes the file away.
  Cfg().SetA_Denumire1("");
  ScrieDenumireaPentruFiseFiscale(kA);
  EXPECT_FALSE(Exista(kA, "denumire unitate.txt"));
}

}  // namespace
}  // namespace shell
