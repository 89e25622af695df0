#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "employees/AngajatiListaReguli.h"
#include "employees/FisaPersonala.h"
#include "employees/Inregistrare.h"
#include "employees/ListaAngajati2.h"
#include "employees/ReferintaAngajat.h"
#include "platform/MessageSink.h"
#include "shell/Deschizatori.h"
#include "shell/MeniuPrincipal.h"
#include "shell/RegistryClass.h"
#include "tests/employees/Suport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace employees::lista_angajati2_test {
namespace {

using platform::AnsiString;

AnsiString A(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

std::unique_ptr<data::TAngajat> Angajat(const char* nume) {
  auto a = data::TAngajat::Create(0);
  a->Inregistrare()->SetNume1(A(nume));
  return a;
}

// A list of named employees the rules can work on.
struct Lista {
  data::TListaAngajati l;
  explicit Lista(std::initializer_list<const char*> nume) {
    for (const char* n : nume) l.Add(Angajat(n));
  }
  std::vector<std::string> Nume() const {
    std::vector<std::string> r;
    for (int i = 0; i < l.NumarAngajati(); ++i) r.push_back(l.GetAngajat(i)->Inregistrare()->GetNume1());
    return r;
  }
};

std::vector<std::string> NumeGasite(const data::TListaAngajati& l, const char* text) {
  std::vector<std::string> r;
  for (data::TAngajat* a : AngajatiGasiti(l, A(text))) r.push_back(a->Inregistrare()->GetNume1());
  return r;
}

TEST(CautareAngajati, WordsInAnyOrderInsideLongerWords) {
  Lista l{"POPESCU ION", "ION VASILE", "VASILESCU MARIA", "ŞTEFĂNESCU ANA", "TEFAN ION"};
  struct Caz {
    const char* text;
    std::vector<std::string> gasiti;
  };
  const std::vector<Caz> cazuri = {
      {"  ion   POP ", {"POPESCU ION"}},
      {"pop ion", {"POPESCU ION"}},
      {"", {"POPESCU ION", "ION VASILE", "VASILESCU MARIA", A("ŞTEFĂNESCU ANA"), "TEFAN ION"}},
      {" 12, .- ", {"POPESCU ION", "ION VASILE", "VASILESCU MARIA", A("ŞTEFĂNESCU ANA"), "TEFAN ION"}},
      {"vasile", {"ION VASILE", "VASILESCU MARIA"}},
      // S with cedilla is dropped: "tefan" alone is searched, inside other names too.
      {"Ştefan", {"TEFAN ION"}},
      {"nescu", {A("ŞTEFĂNESCU ANA")}},
      {"ion maria", {}},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(NumeGasite(l.l, A(c.text).c_str()), c.gasiti) << c.text;
  EXPECT_EQ(NormalizeazaCautarea("  ion   POP "), "ion pop");
  EXPECT_EQ(CuvinteCautare(A("Ştefan-ion")), (std::vector<AnsiString>{"tefan", "ion"}));
}

TEST(InfoRapida, AddressPartsOnlyWhenPresentAndDependants) {
  auto a = Angajat("X");
  auto& r = *a->Inregistrare();
  r.SetCodNumericPersonal1("1800101123456");
  r.SetAdrLocalitatea1("Sibiu");
  EXPECT_EQ(TextInfoRapida(TInfoRapida::CNPAdresa, *a), "1800101123456 / Sibiu");
  r.SetAdrLocalitatea1("");
  r.SetStrada1("Lunga");
  EXPECT_EQ(TextInfoRapida(TInfoRapida::CNPAdresa, *a), "1800101123456 /  str. Lunga");
  r.SetAdrLocalitatea1(" Sibiu ");
  r.SetNumar1("3");
  r.SetBloc1("A");
  r.SetScara1("2");
  r.SetApartament1("14");
  r.SetCodPostal1("550");
  r.SetEtaj1("4");  // the floor is never shown
  EXPECT_EQ(TextInfoRapida(TInfoRapida::CNPAdresa, *a),
            "1800101123456 /  Sibiu  str. Lunga nr. 3 bloc A scara 2 ap. 14 cod postal 550");
  EXPECT_EQ(TextInfoRapida(TInfoRapida::PersoaneInIntretinere, *a), "");
  r.GetListaPersoaneIntretinute1()->AddNew();
  r.GetListaPersoaneIntretinute1()->AddNew();
  EXPECT_EQ(TextInfoRapida(TInfoRapida::PersoaneInIntretinere, *a), "2: ");
  EXPECT_EQ(TextInfoRapida(TInfoRapida::ContBancar, *a), "");
  EXPECT_EQ(TextInfoRapida(TInfoRapida::Incadrare, *a), "");
}

TEST(Studii, LevelAndGradeFromTheStudiesNumber) {
  struct Caz {
    int32_t g;
    const char* text;
    bool valid;
  };
  for (const Caz& c : std::vector<Caz>{{1, "S - I", true},
                                       {4, "S - Deb", true},
                                       {5, "SSD - I", true},
                                       {7, "SSD - Def", true},
                                       {12, "M - Deb", true},
                                       {0, "?", false},       // remainder -1: the whole text
                                       {-3, "? - I", false},  // -4 / 4 is -1: a bad level, grade 0
                                       {13, "? - I", false},  // a bad level only replaces its part
                                       {16, "? - Deb", false}}) {
    const TStudii s = TextStudii(c.g);
    EXPECT_EQ(s.Text, c.text) << c.g;
    EXPECT_EQ(s.Valid, c.valid) << c.g;
  }
}

TEST(OrdineAlfabetica, StableOnThePlainLetterKey) {
  Lista l{"Popa", "  babes", "Ştefan", "Bălan A", "Balan A", "stan", "Albu"};
  EXPECT_GT(OrdoneazaAlfabetic(l.l), 0);
  // "Bălan A" and "Balan A" have one key: they keep their order.
  EXPECT_EQ(l.Nume(),
            (std::vector<std::string>{"Albu", "  babes", A("Bălan A"), "Balan A", "Popa", "stan", A("Ştefan")}));
  EXPECT_EQ(OrdoneazaAlfabetic(l.l), 0);
  Lista gol{};
  EXPECT_EQ(OrdoneazaAlfabetic(gol.l), 0);
}

TEST(LatimiColoane, SixIntegersOrNone) {
  EXPECT_EQ(LatimiColoane("100,80,30,60,90,120"), (std::array<int, 6>{100, 80, 30, 60, 90, 120}));
  for (const char* rau : {"", "1,2,3", "1,2,3,4,5,6,7", "1,2,x,4,5,6", "1,2,3,4,5,"})
    EXPECT_FALSE(LatimiColoane(QString::fromLatin1(rau)).has_value()) << rau;
  EXPECT_EQ(TextLatimiColoane({1, 2, 3, 4, 5, 6}), "1,2,3,4,5,6");
}

TEST(Redenumire, OtherRowSameNameAnyCase) {
  const std::vector<QString> nume = {"Pop", "Ion", "Dan", "ion"};
  EXPECT_EQ(RandCuAcelasiNume(nume, 0, "ION"), 1);
  EXPECT_EQ(RandCuAcelasiNume(nume, 1, "ION"), 3);  // searched after the edited row first
  EXPECT_EQ(RandCuAcelasiNume(nume, 3, "ion"), 1);
  EXPECT_EQ(RandCuAcelasiNume(nume, 0, "pop"), -1);  // the row itself does not count
  EXPECT_EQ(RandCuAcelasiNume(nume, 2, "Ana"), -1);
}

TEST(ComparaNume, RomanianOrder) {
  EXPECT_LT(ComparaNumeRomanesc("Albu", "Bălan"), 0);
  EXPECT_LT(ComparaNumeRomanesc("Sava", QString::fromUtf8("Şerban")), 0);
  EXPECT_LT(ComparaNumeRomanesc(QString::fromUtf8("Şerban"), "Tudor"), 0);
}

// ---- The window on the demo school

const char* kFolder = "C:\\ScoalaLista\\";

class ListaAngajati2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    calculation::ElibereazaStatele();
    shell::StergeDeschizatorii();
    tools::ScrieInstitutiaDemo(kFolder);
    s = &calculation::CreeazaStatDePlata(kFolder);
    calculation::SetStatCurent(s);
    Inregistreaza();
    vechi = platform::SetQuestionHandler([this](const platform::Question& q) {
      mesaje << q.Caption + QLatin1Char('|') + q.Lines.join(QLatin1Char('\n'));
      return raspuns;
    });
  }
  void TearDown() override {
    platform::SetQuestionHandler(std::move(vechi));
    test::InchideFerestreleAngajatilor();
    shell::StergeDeschizatorii();
    calculation::ElibereazaStatele();
  }
  QStringList Afisati(TListaAngajati2& w) {
    QStringList r;
    for (int i = 0; i < w.Model()->rowCount(); ++i) r << w.Model()->index(i, 0).data().toString();
    return r;
  }
  void Selecteaza(TListaAngajati2& w, int rand) {
    w.VT->setCurrentIndex(w.Model()->index(rand, 0));
    w.VT->selectionModel()->select(w.Model()->index(rand, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }

  testsupport::TempRoot root;
  calculation::TImageColection* s = nullptr;
  platform::QuestionHandler vechi;
  QStringList mesaje;
  int raspuns = 1;
};

TEST_F(ListaAngajati2Test, TypedSearchFiltersAndQuickInformationShows) {
  QWidget meniu;
  ASSERT_TRUE(shell::Deschide("TListaAngajati2", &meniu));
  TListaAngajati2* w = nullptr;
  for (QWidget* x : QApplication::topLevelWidgets())
    if (auto* l = qobject_cast<TListaAngajati2*>(x)) w = l;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Lista Angajati");
  EXPECT_EQ(Afisati(*w).size(), 12);
  test::Arata(*w);
  QTest::keyClicks(w->RzEdit1, "  esc   ION");
  EXPECT_EQ(Afisati(*w), QStringList{"Ionescu"});
  w->RzEdit1->clear();
  QTest::keyClicks(w->RzEdit1, "ESCU  a");
  EXPECT_EQ(Afisati(*w), (QStringList{"Vasilescu", "Constantinescu", "Marinescu"}));
  w->InfoAngajati->actions()[0]->trigger();
  EXPECT_TRUE(w->InfoAngajati->actions()[0]->isChecked());
  EXPECT_FALSE(w->InfoAngajati->actions()[3]->isChecked());
  EXPECT_TRUE(w->Model()->index(0, 1).data().toString().contains(QString::fromUtf8(" / Râmnicu Vâlcea str. ")));
  w->InfoAngajati->actions()[2]->trigger();
  for (int i = 0; i < 3; ++i) {
    const int n = w->Intrari()[size_t(i)]->Angajat->Inregistrare()->GetListaPersoaneIntretinute1()->Count();
    EXPECT_EQ(w->Model()->index(i, 1).data().toString(), n ? QString::number(n) + ": " : QString());
  }
  w->RzEdit1->setText("Popescu");  // a spouse and two children
  EXPECT_EQ(w->Model()->index(0, 1).data().toString(), "3: ");
  test::Captura(*w, "lista-angajati-2");
  // Exit shows the main menu again.
  meniu.hide();
  QTest::mouseClick(w->RzBitBtn1, Qt::LeftButton);
  EXPECT_TRUE(meniu.isVisible());
}

TEST_F(ListaAngajati2Test, DeleteAsksAndTakesTheEmployeeOutOfTheStatement) {
  TListaAngajati2 w;
  data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  QTest::mouseClick(w.RzBitBtn3, Qt::LeftButton);  // nothing selected: nothing asked
  EXPECT_TRUE(mesaje.isEmpty());
  Selecteaza(w, 1);
  data::TAngajat* ales = w.AngajatSelectat();
  ASSERT_EQ(ales, l.GetAngajat(1));
  raspuns = 2;  // "&Renunt"
  testsupport::ScopedEnv h("QUENDEL_HEADLESS", "1");
  platform::ResetHeadlessAnswers();
  {
    testsupport::ScopedEnv a("QUENDEL_ANSWERS", "2");
    QTest::mouseClick(w.RzBitBtn3, Qt::LeftButton);
  }
  EXPECT_EQ(l.NumarAngajati(), 12);
  platform::ResetHeadlessAnswers();
  {
    testsupport::ScopedEnv a("QUENDEL_ANSWERS", "1");
    QTest::mouseClick(w.RzBitBtn3, Qt::LeftButton);
  }
  EXPECT_EQ(l.NumarAngajati(), 11);
  EXPECT_EQ(l.IndexOf(ales), -1);
  EXPECT_EQ(Afisati(w).size(), 11);
  EXPECT_FALSE(Afisati(w).contains("Ionescu"));
}

// An empty institution can still add its first employee and switch lists:
// only the commands on an employee need a selected row.
TEST_F(ListaAngajati2Test, EmptyInstitutionAddsItsFirstEmployeeAndSwitchesLists) {
  data::TListaAngajati& l = calculation::ListaAngajatiCurenta();
  while (l.NumarAngajati() > 0) {
    data::TAngajat* a = l.GetAngajat(0);
    l.Scoate(a);
    s->PastreazaAngajatInlocuit(std::unique_ptr<data::TAngajat>(a));
  }
  QWidget meniu;
  auto* w = new TListaAngajati2(&meniu);
  w->show();
  EXPECT_TRUE(Afisati(*w).isEmpty());
  for (QPushButton* b : {w->RzBitBtn3, w->RzBitBtn4, w->RzBitBtn5}) QTest::mouseClick(b, Qt::LeftButton);
  EXPECT_TRUE(mesaje.isEmpty());
  QTest::mouseClick(w->RzBitBtn2, Qt::LeftButton);
  TFisaPersonala* fisa = nullptr;
  for (QWidget* x : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<TFisaPersonala*>(x); f && f->isVisible()) fisa = f;
  ASSERT_NE(fisa, nullptr);
  EXPECT_FALSE(fisa->Primarie());
  EXPECT_FALSE(w->isVisible());
  delete fisa;

  // "Lista veche" writes the setting and opens the older list with the same menu.
  QWidget* meniuPrimit = nullptr;
  shell::InregistreazaDeschizator("TAngajatiListaForm", [&](QWidget* m) { meniuPrimit = m; });
  QPointer<TListaAngajati2> pw(w);
  QTest::mouseClick(w->RzBitBtn6, Qt::LeftButton);
  EXPECT_EQ(meniuPrimit, &meniu);
  EXPECT_EQ(shell::TKytRegistryClass::Create<shell::TV2Config>()->ListaAngajatiV2, "NU");
  QApplication::processEvents();
  EXPECT_TRUE(pw.isNull());         // closed and freed
  EXPECT_FALSE(meniu.isVisible());  // the switch does not show the menu
}

// "Referinta" opens the payroll line of the selected employee; the list
// hides meanwhile and comes back when the line closes.
TEST_F(ListaAngajati2Test, ReferintaOpensTheLineAndTheListComesBack) {
  auto* w = new TListaAngajati2;
  w->show();
  Selecteaza(*w, 3);
  QTest::mouseClick(w->RzBitBtn5, Qt::LeftButton);
  TReferintaAngajat* linia = nullptr;
  for (QWidget* x : QApplication::topLevelWidgets())
    if (auto* r = qobject_cast<TReferintaAngajat*>(x); r && r->isVisible()) linia = r;
  ASSERT_NE(linia, nullptr);
  EXPECT_EQ(linia->windowTitle(), "Linia de referinta: Georgescu");
  EXPECT_FALSE(w->isVisible());
  linia->close();
  EXPECT_TRUE(w->isVisible());
}

// The main menu's "Angajati" opens the list the setting names; switching
// lists keeps the menu hidden and the last list's Exit shows it again.
TEST_F(ListaAngajati2Test, MainMenuOpensTheChosenListAndComesBackAfterIt) {
  auto Vizibila = [](const char* clasa) -> QWidget* {
    for (QWidget* x : QApplication::topLevelWidgets())
      if (x->inherits(clasa) && x->isVisible()) return x;
    return nullptr;
  };
  shell::TMeniuPrincipal m;
  m.show();
  QTest::mouseClick(m.RzBitBtn2, Qt::LeftButton);
  EXPECT_FALSE(m.isVisible());
  auto* noua = qobject_cast<TListaAngajati2*>(Vizibila("employees::TListaAngajati2"));
  ASSERT_NE(noua, nullptr);
  QTest::mouseClick(noua->RzBitBtn6, Qt::LeftButton);  // "Lista veche"
  QApplication::processEvents();
  EXPECT_FALSE(m.isVisible());
  QWidget* veche = Vizibila("employees::TAngajatiListaForm");
  ASSERT_NE(veche, nullptr);
  QTest::mouseClick(veche->findChild<QPushButton*>("BitBtn6"), Qt::LeftButton);  // "Exit"
  EXPECT_TRUE(m.isVisible());
  // The setting now names the older list.
  QTest::mouseClick(m.RzBitBtn2, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_NE(Vizibila("employees::TAngajatiListaForm"), nullptr);
  EXPECT_EQ(Vizibila("employees::TListaAngajati2"), nullptr);
}

// The search box once took the panel's width less a margin as its own fixed
// width, which widened the panel, which widened the box: the window grew to
// the window system's limit by itself. It keeps every width it is given now.
TEST_F(ListaAngajati2Test, WindowKeepsTheWidthItIsGivenThroughResizesAndShows) {
  TListaAngajati2 w;
  test::Arata(w);
  // It opens maximised on a small screen; the widths below are the user's.
  (void)QTest::qWaitFor([&] { return w.isMaximized(); }, 2000);
  w.showNormal();
  for (const int latime : {700, 1100, 640, 900}) {
    w.resize(latime, 500);
    for (int runda = 0; runda < 3; ++runda) {
      QApplication::processEvents();
      w.hide();
      w.show();
      QApplication::processEvents();
    }
    EXPECT_EQ(w.width(), latime);
    EXPECT_LE(w.minimumSizeHint().width(), 640) << latime;
    // The box takes the panel's spare room and stays inside it.
    EXPECT_GT(w.RzEdit1->width(), 60) << latime;
    EXPECT_LE(w.RzEdit1->geometry().right(), w.RzBitBtn6->geometry().left()) << latime;
  }
}

}  // namespace
}  // namespace employees::lista_angajati2_test
