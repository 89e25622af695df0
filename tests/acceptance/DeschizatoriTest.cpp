// Every door a lower folder leaves to a higher one is registered once the
// program has made its registrations: the windows the shell opens by class
// name, the current month's commands, the payroll line the employee lists
// open, the bank properties of the figures form, the monthly lists' grid,
// the hours window, the seniority bands, the institution's identity for the
// printed documents, the root object of the utility libraries and ravenel's
// own windows. The names are those the code asks for, in a table here that a
// scan of the source keeps complete; asking any of them never shows
// "Aceasta parte a programului nu este inca disponibila.".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <memory>

#include "calculation/ImageColection.h"
#include "calculation/rules/Ore.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "employees/FisaPersonala.h"
#include "employees/Inregistrare.h"
#include "employees/ListaAngajati2.h"
#include "month/ComenziLunii.h"
#include "month/InregistrareStat.h"
#include "month/LunaCurenta.h"
#include "platform/MessageSink.h"
#include "printing/BankProp.h"
#include "printing/IdentitateUnitate.h"
#include "shell/Deschizatori.h"
#include "shell/MeniuConfigurare.h"
#include "shell/Tiparire.h"
#include "shell/TranseVechimeCifre.h"
#include "shell/Unitate.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/FiseFiscale2005Main.h"
#include "tests/acceptance/Drum.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace acceptance {
namespace {

// The windows the shell and the employee windows open by class name, and
// where the code asks for each.
struct TCerut {
  const char* Nume;
  const char* Unde;
};
const TCerut kDeschizatori[] = {
    {"TLunaCurenta", "main menu, \"Luna curenta\""},
    {"TMeniuConfigurare", "main menu, \"Configurare\""},
    {"TListaAngajati2", "main menu, \"Angajati\" (setting DA); the old list's switch"},
    {"TAngajatiListaForm", "main menu, \"Angajati\" (setting NU); the tree list's switch"},
    {"TFuncList", "configuration menu, positions"},
    {"TListaRetineri", "configuration menu, deductions"},
    {"TListaRealaSporuri", "configuration menu, bonuses"},
    {"TTransferDate", "main menu, transfer import"},
    {"ConversieLeuNou", "main menu, new leu"},
    {"CompleteazaIan2010", "main menu, January 2010 tables"},
    {"ImparteNormeleLa4", "main menu, norms divided by 4"},
};
// Those that open a window and change no data: asked for real here.
const char* const kFerestreDeschise[] = {"TLunaCurenta",      "TMeniuConfigurare", "TListaAngajati2",
                                         "TAngajatiListaForm", "TFuncList",         "TListaRetineri",
                                         "TListaRealaSporuri"};

// The current month's commands (month/ComenziLunii.h).
const QString kComenziLunii[] = {month::ComandaStateDeAvans,   month::ComandaFluturasi,
                                 month::ComandaBorderouBanca,  month::ComandaListaNominala,
                                 month::ComandaListaSemnaturi, month::ComandaFelPrestatii,
                                 month::ComandaSalariul13,     month::ComandaCopiazaCentralizare};

// The kept windows the start-up makes through the higher layers' creators
// (the other classes of its fixed order are made on demand by their users).
const char* const kFerestreDePornire[] = {"TForm6",  "TForm7",  "TForm8",  "TForm12",
                                          "TForm13", "TForm14", "TForm15", "TForm19",
                                          "TListaNominalaView", "TBankProp", "TFollowGeneratorRaport"};

// What apps/zev/main.cpp registers before its program block, and the
// identity the program block registers first.
const char* const kInregistrariProgram[] = {"shell::InregistreazaTiparirea();", "shell::InregistreazaConfigurarea();",
                                            "employees::Inregistreaza();",
                                            "month::InregistreazaFerestreleStatului();",
                                            "employees::InregistreazaPasGhidat("};
void InregistrarileProgramului() {
  shell::InregistreazaTiparirea();
  shell::InregistreazaConfigurarea();
  employees::Inregistreaza();
  month::InregistreazaFerestreleStatului();
  employees::InregistreazaPasGhidat([](int) {});
  shell::InregistreazaIdentitatea();
}

QString Citeste(const QString& fisier) {
  QFile f(fisier);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Every name the sources of a folder ask for through the pattern's first group.
QSet<QString> CeruteInSurse(const QStringList& dosare, const QRegularExpression& tipar) {
  QSet<QString> r;
  for (const QString& dosar : dosare) {
    QDirIterator it(testsupport::SourceDir() + QLatin1Char('/') + dosar, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files);
    while (it.hasNext()) {
      const QString text = Citeste(it.next());
      for (auto m = tipar.globalMatch(text); m.hasNext();) r.insert(m.next().captured(1));
    }
  }
  return r;
}

// Collects every message and question; answers with the default button.
class TMesaje {
 public:
  TMesaje() {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Texte << q.Lines.join(QLatin1Char('\n'));
      return q.DefaultButton;
    });
  }
  ~TMesaje() { platform::SetQuestionHandler(vechi_); }
  QStringList Texte;
  bool Indisponibil() const { return Texte.contains(shell::MesajIndisponibil()); }

 private:
  platform::QuestionHandler vechi_;
};

// Closes the top-level windows that were not there before (those of one
// use free themselves; the kept ones stay hidden, as in the program).
void InchideNoile(const QSet<QWidget*>& inainte) {
  QList<QPointer<QWidget>> noi;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!inainte.contains(w)) noi << w;
  for (const QPointer<QWidget>& w : noi)
    if (w && w->isVisible()) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
QSet<QWidget*> Ferestre() {
  const QWidgetList l = QApplication::topLevelWidgets();
  return QSet<QWidget*>(l.begin(), l.end());
}

}  // namespace

// The table holds every name the code asks for, and the test registers what
// the program registers.
TEST(Deschizatori, TabelulCuprindeTotCeCereCodul) {
  QSet<QString> tabel;
  for (const TCerut& c : kDeschizatori) tabel.insert(QString::fromLatin1(c.Nume));
  const QSet<QString> cerute =
      CeruteInSurse({QStringLiteral("shell"), QStringLiteral("employees"), QStringLiteral("month"),
                     QStringLiteral("printing")},
                    QRegularExpression(QStringLiteral(R"re((?:Deschide|ComandaAscunsa)\(QStringLiteral\("(\w+)"\))re")));
  ASSERT_GE(cerute.size(), 8);
  for (const QString& n : cerute) EXPECT_TRUE(tabel.contains(n)) << n.toStdString() << " is asked for, not in the table";
  // The main menu's employee list goes by a setting to one of two names.
  EXPECT_TRUE(Citeste(testsupport::SourceDir() + QStringLiteral("/shell/MeniuPrincipal.cpp"))
                  .contains(QLatin1String("QStringLiteral(\"TListaAngajati2\")")));

  QSet<QString> comenzi;
  for (const QString& c : kComenziLunii) comenzi.insert(c);
  const QSet<QString> declarate = CeruteInSurse(
      {QStringLiteral("month")},
      QRegularExpression(QStringLiteral(R"re(inline const QString Comanda\w+ = QStringLiteral\("([^"]+)"\))re")));
  EXPECT_EQ(declarate, comenzi);

  const QString program = Citeste(testsupport::SourceDir() + QStringLiteral("/apps/zev/main.cpp"));
  ASSERT_FALSE(program.isEmpty());
  for (const char* r : kInregistrariProgram) EXPECT_TRUE(program.contains(QLatin1String(r))) << r;
}

TEST(Deschizatori, FiecareUsaCerutaEsteInregistrata) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  InregistrarileProgramului();
  const char* dosar = "C:\\Demo\\";
  tools::ScrieInstitutiaDemo(dosar);
  data::CaleDate = dosar;
  calculation::SetStatCurent(&calculation::CreeazaStatDePlata(dosar));
  TMesaje mesaje;

  for (const TCerut& c : kDeschizatori)
    EXPECT_TRUE(shell::AreDeschizator(QString::fromLatin1(c.Nume))) << c.Nume << ": " << c.Unde;
  // The window that opened them is shown again when they close; it stays
  // for the windows kept hidden after.
  static QWidget* meniu = new QWidget;
  for (const char* clasa : kFerestreDeschise) {
    const QSet<QWidget*> inainte = Ferestre();
    EXPECT_TRUE(shell::Deschide(QString::fromLatin1(clasa), meniu)) << clasa;
    EXPECT_GT(Ferestre().size(), inainte.size()) << clasa << " opened no window";
    InchideNoile(inainte);
  }
  meniu->hide();
  EXPECT_EQ(month::FereastraLunaCurenta, nullptr);
  for (const QString& c : kComenziLunii) EXPECT_TRUE(month::AreComandaLunii(c)) << c.toStdString();
  for (const char* clasa : kFerestreDePornire)
    EXPECT_TRUE(shell::AreFereastraDePornire(QString::fromLatin1(clasa))) << clasa;

  // The payroll line of an employee, from the lists' "Referinta".
  {
    const QSet<QWidget*> inainte = Ferestre();
    data::TAngajat* a = calculation::StatDePlataCurent().ListaAngajati().GetAngajat(0);
    EXPECT_TRUE(employees::DeschideReferinta(a, nullptr));
    InchideNoile(inainte);
  }
  // The bank properties of the figures form: made by the start-up.
  printing::ElibereazaBankProp();
  ASSERT_TRUE(shell::CreeazaFereastraDePornire(QStringLiteral("TBankProp")));
  EXPECT_NE(printing::BankProp(), nullptr);
  printing::ElibereazaBankProp();
  // A monthly list edited in its grid (headless it closes as it opened).
  EXPECT_NO_THROW(calculation::DateLunaCurenta().TimpLucrat->Editeaza("Timp lucrat", 0));
  // The hours window of the payroll line.
  const calculation::FereastraOreFn ore = calculation::SetFereastraOre({});
  EXPECT_TRUE(bool(ore));
  calculation::SetFereastraOre(ore);
  // The seniority bands of the figures form: the employee layer's grid, not the plain stand-in.
  {
    QWidget parinte;
    const auto transe = shell::CreeazaTranseVechime(&parinte);
    EXPECT_EQ(dynamic_cast<shell::TTranseVechimeSimple*>(transe.get()), nullptr);
  }
  // The printed documents read the shell's identity.
  shell::DenumireUnitate = "Scoala de proba";
  EXPECT_EQ(printing::IdentitateUnitate().DenumireUnitate, "Scoala de proba");
  shell::DenumireUnitate.clear();
  // The root object handed to utility libraries.
  EXPECT_NE(shell::InterfataRadacina(), nullptr);

  // ravenel's windows: its main window registers them when it is made.
  {
    taxsheets::Deschizatoare vechi = taxsheets::DeschizatoareFise();
    taxsheets::DeschizatoareFise() = taxsheets::Deschizatoare();
    {
      taxsheets::TFiseFiscale2005Main w;
      EXPECT_TRUE(bool(taxsheets::DeschizatoareFise().ListaFise));
      EXPECT_TRUE(bool(taxsheets::DeschizatoareFise().TabelLunar));
      EXPECT_TRUE(bool(taxsheets::DeschizatoareFise().Rapoarte));
    }
    delete taxsheets::DocumentFise();
    taxsheets::DocumentFise() = nullptr;
    taxsheets::DeschizatoareFise() = vechi;
  }

  EXPECT_FALSE(mesaje.Indisponibil()) << mesaje.Texte.join('\n').toStdString();
  calculation::SetStatCurent(nullptr);
  calculation::ElibereazaStatele();
  data::CaleDate.clear();
}

}  // namespace acceptance
