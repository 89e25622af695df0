// The main window, the employer settings and the import wizard, driven
// offscreen by clicks on their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "taxsheets/ComenziPrincipale.h"
#include "taxsheets/ConfigAngajator.h"
#include "taxsheets/Deschizatoare.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/EdFisaReguli.h"
#include "taxsheets/FiseFiscale2005Main.h"
#include "taxsheets/ImportCD2.h"
#include "taxsheets/PreluareFise.h"
#include "tests/taxsheets/BazaTestSupport.h"

namespace ferestre_test {

using namespace taxsheets;
using namespace taxtest;

namespace {

class Raspunsuri {
 public:
  explicit Raspunsuri(std::vector<int> r = {}) : r_(std::move(r)) {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Texte << q.Lines.join(QLatin1Char('\n'));
      if (q.Buttons.size() <= 1 || i_ >= r_.size()) return 1;
      return r_[i_++];
    });
  }
  ~Raspunsuri() { platform::SetQuestionHandler(vechi_); }
  QStringList Texte;

 private:
  std::vector<int> r_;
  size_t i_ = 0;
  platform::QuestionHandler vechi_;
};

// Saves a grab of a window for a look, when QUENDEL_SCREENSHOTS names a folder.
void Poza(QWidget& w, const char* nume) {
  const QByteArray dir = qgetenv("QUENDEL_SCREENSHOTS");
  if (dir.isEmpty()) return;
  w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(nume) + QStringLiteral(".png"));
}

std::unique_ptr<TInfoFisa> Fisa(const char* nume, const char* tip, long long cod, const char* adresa = "Str. 1") {
  auto f = std::make_unique<TInfoFisa>();
  f->DENUMIRE = T(nume);
  f->TIP = I(std::atoll(tip));
  f->COD = I(cod);
  f->ADRESA = T(adresa);
  return f;
}

}  // namespace

TEST(FiseFiscale2005Main, CaptionsButtonsAndTheSaveAtTheEnd) {
  DocumentTest t;
  t.doc.Angajator.CodFiscal = "RO 987";
  Raspunsuri r;
  {
    TFiseFiscale2005Main w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fise fiscale 2010 - ravenel"));
    EXPECT_TRUE(w.RzLabel2->text().startsWith(QStringLiteral("Fise Fiscale 2010 - Versiunea ")));
    EXPECT_EQ(w.RzLabel1->text(), QStringLiteral("Fise fiscale pentru anul 2010"));
    const char* butoane[] = {"RzBitBtn1", "RzBitBtn2", "RzBitBtn3", "RzBitBtn4",
                             "RzBitBtn5", "RzBitBtn6", "RzBitBtn7", "RzMenuButton1"};
    for (const char* b : butoane) EXPECT_NE(w.findChild<QPushButton*>(QLatin1String(b)), nullptr) << b;
    // The picture button beside "Preia date din Quendel" says in Romanian
    // what it does, not the payroll program's command-line word.
    EXPECT_EQ(w.RzBitBtn3->toolTip(),
              QStringLiteral("Pregateste datele pentru centralizator: programul de salarii exporta statele de plata "
                             "ale anului curent si ale anului anterior, din care se preiau apoi fisele fiscale"));
    QStringList meniu;
    for (QAction* a : w.PopupMenu2->actions()) meniu << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(meniu, (QStringList{QStringLiteral("Fisele fiscale tip 1"), QStringLiteral("Fisele fiscale tip 2"),
                                  QStringLiteral("Toate fisele fiscale"), QStringLiteral("-"),
                                  QStringLiteral("Borderou de insotire a dischetei")}));
    for (int k = 1; k <= 6; ++k) {
      EXPECT_NE(w.findChild<QAction*>(QStringLiteral("Alfabetic%1").arg(k)), nullptr);
      EXPECT_NE(w.findChild<QAction*>(QStringLiteral("DupaCNP%1").arg(k)), nullptr);
    }
    Poza(w, "FiseFiscale2005Main");
    EXPECT_TRUE(r.Texte.isEmpty());
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")));
  }
  // Destroying the window saved the document.
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")));
  EXPECT_TRUE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_987.txt")));
}

TEST(FiseFiscale2005Main, TheStartLoadsTheDocument) {
  DocumentTest t;
  t.doc.Angajator.Denumire = "Scoala";
  t.doc.Fise().Adauga(Fisa("Ion", "1", 1800101221144));
  SalveazaDocumentul();
  TDocFise gol;
  TDocFise* inainte = DocumentFise();
  DocumentFise() = &gol;
  {
    TFiseFiscale2005Main w;
    EXPECT_EQ(gol.Fise().Numar(), 1);
    EXPECT_EQ(gol.Angajator.Denumire, "SCOALA");
  }
  DocumentFise() = inainte;
}

TEST(TConfigAngajator, OkStoresTheTextsAsTypedAndRenuntKeepsThem) {
  TInfoAngajator a;
  a.CodFiscal = "123";
  a.Denumire = "Vechi";
  {
    TConfigAngajator w(a);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("123"));
    w.show();
    Poza(w, "ConfigAngajator");
    w.Edit1->clear();
    QTest::keyClicks(w.Edit1, QStringLiteral("4318725"));
    w.Edit2->clear();
    w.Edit2->insert(QStringLiteral("Şcoala Nouă"));  // typed through the input method
    QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
    EXPECT_EQ(w.result(), 2);
    EXPECT_EQ(a.CodFiscal, "123");
  }
  TConfigAngajator w(a);
  w.show();
  w.Edit1->clear();
  QTest::keyClicks(w.Edit1, QStringLiteral("4318725"));
  w.Edit2->clear();
  w.Edit2->insert(QStringLiteral("Şcoala Nouă"));  // typed through the input method
  QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
  EXPECT_EQ(w.result(), 1);
  EXPECT_EQ(a.CodFiscal, "4318725");
  EXPECT_EQ(a.Denumire, platform::Utf8ToAnsi("Şcoala Nouă"));
}

// The fiscal code is the employer's CIF, as the tax office reads it in the
// file's name and its employer line: a code that is none is refused, never
// turned into another by dropping its letters; the name and address go to
// 200 characters. The settings refuse what the tax-office file cannot hold,
// and keep the window open with the employer as it was.
TEST(TConfigAngajator, OkRefusesWhatTheTaxOfficeFileCannotHold) {
  const QString literaSauPrefix = QStringLiteral(
      "\" nu este un cod de identificare fiscala: acesta are numai cifre. Va rugam introduceti numai cifrele "
      "codului, fara \"RO\", spatii, litere sau numarul de inregistrare.");
  const QString control = QStringLiteral(
      "\" nu este valid: cifra lui de control nu corespunde celorlalte cifre. Va rugam verificati codul.");
  struct Caz {
    const char* nume;
    QString cod, denumire, adresa;
    QString mesaj;  // empty: stored
  } cazuri[] = {
      {"a CIF", QStringLiteral("4318725"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"), QString()},
      {"ten digits", QStringLiteral("1234567897"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"), QString()},
      {"control digit 10 counts as 0", QStringLiteral("1000050"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"),
       QString()},
      {"no code yet", QString(), QStringLiteral("Liceu"), QStringLiteral("Str. 1"), QString()},
      {"a letter inside", QStringLiteral("12a45"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"),
       QStringLiteral("Codul fiscal \"12a45") + literaSauPrefix},
      {"the VAT prefix", QStringLiteral("RO 4318725"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"),
       QStringLiteral("Codul fiscal \"RO 4318725") + literaSauPrefix},
      {"with the registration number", QStringLiteral("4318725 J38/123/2004"), QStringLiteral("Liceu"),
       QStringLiteral("Str. 1"), QStringLiteral("Codul fiscal \"4318725 J38/123/2004") + literaSauPrefix},
      {"wrong control digit", QStringLiteral("4318720"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"),
       QStringLiteral("Codul fiscal \"4318720") + control},
      {"eleven digits", QStringLiteral("12345678901"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"),
       QStringLiteral("Codul fiscal \"12345678901\" are 11 cifre, iar un cod de identificare fiscala are intre 2 "
                      "si 10 cifre. Va rugam verificati codul.")},
      {"one digit", QStringLiteral("7"), QStringLiteral("Liceu"), QStringLiteral("Str. 1"),
       QStringLiteral("Codul fiscal \"7\" are 1 cifre, iar un cod de identificare fiscala are intre 2 si 10 cifre. "
                      "Va rugam verificati codul.")},
      {"a name of 201", QStringLiteral("4318725"), QString(201, QLatin1Char('x')), QStringLiteral("Str. 1"),
       QStringLiteral("Denumirea angajatorului are 201 de caractere, iar fisierul pentru finante primeste cel mult "
                      "200. Va rugam scurtati denumirea.")},
      {"an address of 300", QStringLiteral("4318725"), QStringLiteral("Liceu"), QString(300, QLatin1Char('y')),
       QStringLiteral("Adresa angajatorului are 300 de caractere, iar fisierul pentru finante primeste cel mult 200. "
                      "Va rugam scurtati adresa.")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    t.doc.Angajator.CodFiscal = "123";
    Raspunsuri r;
    TConfigAngajator w(t.doc.Angajator);
    w.show();
    w.Edit1->setText(c.cod);
    w.Edit2->setText(c.denumire);
    w.Edit3->setText(c.adresa);
    QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
    EXPECT_EQ(r.Texte.value(0), c.mesaj);
    EXPECT_EQ(w.isVisible(), !c.mesaj.isEmpty());
    EXPECT_EQ(t.doc.Angajator.CodFiscal, c.mesaj.isEmpty() ? platform::ToAnsi(c.cod) : AnsiString("123"));
    // What the settings keep, the save writes.
    EXPECT_NO_THROW(SalveazaDocumentul());
  }
}

// The tax-office file is named after the code: after the code changes, the
// file of the old code stays in the folder (it is never deleted: it may have
// gone to the tax office), and the user hears which file it is and which one
// now holds the data. Unchanged, or without an old file, nothing is said.
TEST(FiseFiscale2005Main, AChangedFiscalCodeNamesTheFileOfTheOldCodeThatRemains) {
  DocumentTest t;
  t.doc.Angajator.CodFiscal = "1590082";
  SalveazaDocumentul();
  const QString vechi = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_1590082.txt");
  const QString nou = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_4318725.txt");
  ASSERT_TRUE(platform::FileExists(vechi));
  EXPECT_EQ(MesajFisierFinanteVechi("1590082", "1590082"), QString());
  EXPECT_EQ(MesajFisierFinanteVechi("", "4318725"), QString());
  EXPECT_EQ(MesajFisierFinanteVechi("14399840", "4318725"), QString());  // no file of that code
  EXPECT_EQ(MesajFisierFinanteVechi("1590082", ""),
            QStringLiteral("Codul fiscal al angajatorului a fost sters. Fisierul pentru finante al codului vechi, ") +
                vechi +
                QStringLiteral(", ramane in dosar si nu mai este actualizat; fara cod fiscal nu se scrie niciun "
                               "fisier pentru finante."));

  Raspunsuri r;
  TFiseFiscale2005Main w;
  w.show();
  const auto tasteaza = [](const QString& cod) {
    QTimer::singleShot(0, [cod] {
      auto* f = qobject_cast<TConfigAngajator*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      f->Edit1->clear();
      QTest::keyClicks(f->Edit1, cod);
      QTest::mouseClick(f->RzBitBtn1, Qt::LeftButton);
    });
  };
  tasteaza(QStringLiteral("1590082"));
  QTest::mouseClick(w.RzBitBtn7, Qt::LeftButton);
  EXPECT_TRUE(r.Texte.isEmpty()) << r.Texte.join('|').toStdString();
  tasteaza(QStringLiteral("4318725"));
  QTest::mouseClick(w.RzBitBtn7, Qt::LeftButton);
  EXPECT_EQ(t.doc.Angajator.CodFiscal, "4318725");
  EXPECT_TRUE(platform::FileExists(nou));
  EXPECT_TRUE(platform::FileExists(vechi));
  EXPECT_EQ(r.Texte, QStringList{QStringLiteral("Codul fiscal al angajatorului s-a schimbat. Fisierul pentru "
                                                "finante al codului vechi, ") +
                                 vechi +
                                 QStringLiteral(", ramane in dosar si nu mai este actualizat; datele sunt scrise "
                                                "de acum in ") +
                                 nou + QLatin1Char('.')});
}

// A save that fails as the program ends asks first: staying keeps the window
// and the document; only an explicit answer ends without the save.
TEST(FiseFiscale2005Main, AFailedSaveAtTheEndAsksBeforeClosing) {
  DocumentTest t;
  t.doc.Angajator.CodFiscal = "4318720";
  t.doc.Fise().Adauga(Fisa("Ion", "1", 1800101221144));
  QStringList texte;
  std::deque<int> raspunsuri{1, 2};
  platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    texte << q.Lines.join(QLatin1Char('\n'));
    const int a = raspunsuri.front();
    raspunsuri.pop_front();
    return a;
  });
  {
    TFiseFiscale2005Main w;
    w.show();
    // A sheet that no save can write (a code longer than its field).
    t.doc.Fise().Fisa(0)->COD = I(12345678901234);
    EXPECT_FALSE(w.close());  // "Raman in program"
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(
        texte[0].startsWith(QStringLiteral("Documentul nu a putut fi salvat:\nNumarul este prea lung pentru "
                                           "campul COD (12345678901234)")))
        << texte[0].toStdString();
    EXPECT_TRUE(w.close());  // "Inchid fara sa salvez"
    EXPECT_EQ(texte.size(), 2);
  }
  // Ended without a second question from the window's destruction.
  EXPECT_EQ(texte.size(), 2);
  platform::SetQuestionHandler(vechi);
}

// A tax-office file that cannot be written at the end is said, with what it
// means: "date.txt" holds the figures, the tax-office file the old ones.
TEST(FiseFiscale2005Main, ATaxOfficeFileNotWrittenAtTheEndIsSaid) {
  DocumentTest t;
  const QString finante = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_4318720.txt");
  QDir().mkpath(t.root.Native(finante));  // a folder where the file goes
  Raspunsuri r({1, 2});
  {
    TFiseFiscale2005Main w;
    t.doc.Angajator.CodFiscal = "4318720";
    t.doc.Fise().Adauga(Fisa("Ion", "1", 1800101221144));
    w.show();
    EXPECT_FALSE(w.close());  // "Raman in program"
    ASSERT_EQ(r.Texte.size(), 1);
    EXPECT_TRUE(r.Texte[0].startsWith(QStringLiteral("Datele au fost salvate in C:\\Quendel\\Ravenel\\date.txt, dar "
                                                     "fisierul pentru finante nu a putut fi scris:\r\n") +
                                      finante + QStringLiteral(": in locul lui se afla un dosar cu acelasi nume")))
        << r.Texte[0].toStdString();
    EXPECT_TRUE(
        r.Texte[0].endsWith(QStringLiteral("Daca inchideti programul acum, fisierul pentru finante ramane cu "
                                           "datele vechi pana la urmatoarea salvare reusita.")));
    EXPECT_TRUE(t.root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")).contains("#ION#"));
    EXPECT_TRUE(w.close());  // "Inchid programul"
  }
  EXPECT_EQ(r.Texte.size(), 2);
}

// A document loaded with a damaged line: the window's start says so, and its
// end keeps the file unless the user answers that it may go.
TEST(FiseFiscale2005Main, ADamagedLineKeepsTheFileAtTheEnd) {
  for (int raspuns : {1, 2}) {
    SCOPED_TRACE(raspuns);
    DocumentTest t;
    const QString date = QStringLiteral("C:\\Quendel\\Ravenel\\date.txt");
    const QByteArray fisier = Fixture("fise_sapte_valoare_in_plus.txt");
    t.root.WriteFile(date, fisier);
    Raspunsuri r({raspuns});
    {
      TFiseFiscale2005Main w;
      ASSERT_EQ(r.Texte.size(), 1);
      EXPECT_TRUE(r.Texte[0].startsWith(QStringLiteral("Linia 3 a fisierului ") + date));
      EXPECT_EQ(t.doc.Fise().Numar(), 6);
      w.show();
      EXPECT_TRUE(w.close());
    }
    ASSERT_EQ(r.Texte.size(), 2);
    EXPECT_TRUE(r.Texte[1].endsWith(QStringLiteral("Salvati documentul fara ce nu a putut fi citit?")));
    if (raspuns == 1) {
      EXPECT_EQ(t.root.ReadFile(date), fisier);
    } else {
      EXPECT_EQ(t.root.ReadFile(date).count("\r\n"), 7);
    }
  }
}

TEST(Comenzi, SelectionForTheReports) {
  TDocFise d;
  d.Fise().Adauga(Fisa("Popa", "2", 30));
  d.Fise().Adauga(Fisa("Albu", "1", 200));
  d.Fise().Adauga(Fisa("Zeta", "3", 1));
  d.Fise().Adauga(Fisa("Ban", "2", 4));
  struct Caz {
    bool t1, t2, alfabetic;
    std::vector<const char*> nume;
  } cazuri[] = {{true, false, true, {"Albu", "Zeta"}},
                {false, true, false, {"Zeta", "Popa", "Ban"}},  // by the text: "1", "30", "4"
                {true, true, true, {"Albu", "Ban", "Popa", "Zeta"}},
                {false, false, false, {"Zeta"}}};
  for (const Caz& c : cazuri) {
    auto l = SelecteazaFise(d, c.t1, c.t2, c.alfabetic);
    std::vector<std::string> r;
    for (int i = 0; i < l->Numar(); ++i) r.push_back(l->Fisa(i)->DENUMIRE.CaText());
    EXPECT_EQ(r, std::vector<std::string>(c.nume.begin(), c.nume.end()));
  }
  EXPECT_EQ(d.Fise().Numar(), 4);
}

TEST(Comenzi, DisketteCopyOfTheTaxOfficeFile) {
  {
    DocumentTest t;
    QDir().mkpath(t.root.Root() + QStringLiteral("/a"));
    t.doc.Angajator.CodFiscal = "fara cifre";
    Raspunsuri r({1, 1});
    CopiazaPeDischeta();
    EXPECT_EQ(r.Texte.last(), QStringLiteral("Nu ati introdus codul fiscal al angajatorului!"));
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")));
  }
  {
    DocumentTest t;
    QDir().mkpath(t.root.Root() + QStringLiteral("/a"));
    t.doc.Angajator.CodFiscal = "1234567";
    t.doc.Fise().Adauga(Fisa("Ion", "1", 1800101221144));
    t.root.WriteFile(QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_1234567.txt"), "vechi");
    Raspunsuri r({1, 1});
    CopiazaPeDischeta();
    EXPECT_EQ(r.Texte.size(), 3) << r.Texte.join("|").toStdString();  // advice, diskette, success
    EXPECT_EQ(r.Texte.last(), QStringLiteral("Copierea pe discheta s-a finalizat cu succes."));
    EXPECT_EQ(t.root.ReadFile(QStringLiteral("A:\\210_2010_1234567.txt")),
              t.root.ReadFile(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")));
  }
  {
    // Twelve flagged sheets: the first ten names and the note; No ends the command.
    DocumentTest t;
    t.doc.Angajator.CodFiscal = "1234567";
    for (int i = 0; i < 12; ++i)
      t.doc.Fise().Adauga(Fisa(("Nume " + std::to_string(i)).c_str(), "1", 1800101221144, "**adresa** X"));
    auto tip3 = Fisa("Bun", "1", 1800101221144);
    t.doc.Fise().Adauga(std::move(tip3));
    // A base with a Null tax does not stop the check.
    t.doc.Fise().Fisa(12)->VENIT[2] = I(100);
    Raspunsuri r({2});
    CopiazaPeDischeta();
    ASSERT_EQ(r.Texte.size(), 1);
    QString asteptat = QStringLiteral("Exista potentiale probleme la urmatoarele fise:\r\n\r\n");
    for (int i = 0; i < 10; ++i) asteptat += QStringLiteral("Nume %1\r\n").arg(i);
    asteptat += QStringLiteral(
        "<< numai primele 10 persoane sunt afisate in lista >>\r\n\r\n\r\nDoriti sa ignorati aceste "
        "probleme si sa continuati?");
    EXPECT_EQ(r.Texte[0], asteptat);
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\Ravenel\\date.txt")));
  }
}

TEST(Comenzi, ThePayrollProgramsExportMode) {
  testsupport::TempRoot root;
  const QString marturie = root.Native(QStringLiteral("C:\\Quendel")) + QStringLiteral("/argumente.txt");
  root.WriteFile(QStringLiteral("C:\\Quendel\\zev.exe"),
                 QByteArray("#!/bin/sh\necho \"$PWD|$*\" > '") + QFile::encodeName(marturie) + "'\n");
  QFile(root.Native(QStringLiteral("C:\\Quendel\\zev.exe")))
      .setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
  {
    Raspunsuri r({2});
    EXPECT_EQ(PornesteExportulZev(), nullptr);
    EXPECT_TRUE(r.Texte[0].startsWith(QStringLiteral("Aceasta comanda incarca si re-calculeaza")));
  }
  {
    // An open payroll program holds its one-instance mutex: nothing is
    // started, nothing asked, and the message says why and what to do.
    platform::NamedMutex zev(QStringLiteral("Quendel_mutex"));
    ASSERT_EQ(zev.Wait(0), platform::NamedMutex::WaitResult::Acquired);
    EXPECT_TRUE(ProgramulDeSalariiRuleaza());
    Raspunsuri r({1});
    EXPECT_EQ(PornesteExportulZev(), nullptr);
    ASSERT_EQ(r.Texte.size(), 1);
    EXPECT_EQ(r.Texte[0], MesajZevDeschis());
    EXPECT_TRUE(r.Texte[0].contains(QStringLiteral("Inchideti programul de salarii")));
    EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Quendel\\argumente.txt")));
  }
  // The look leaves the mutex free for the export mode it starts.
  EXPECT_FALSE(ProgramulDeSalariiRuleaza());
  {
    platform::NamedMutex urmatorul(QStringLiteral("Quendel_mutex"));
    EXPECT_EQ(urmatorul.Wait(0), platform::NamedMutex::WaitResult::Acquired);
  }
  Raspunsuri r({1});
  auto p = PornesteExportulZev();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Asteapta(-1));
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Quendel\\argumente.txt")),
            QFile::encodeName(root.Native(QStringLiteral("C:\\Quendel"))) + "|pregateste_centralizator\n");
}

// The import names each institution as the payroll program's windows do:
// the name typed there on "Unitatea scolara", which its export mode leaves
// beside the data files; the consolidation's own name stays the key.
TEST(TImportCD2, NamesTheInstitutionsByTheirTypedNames) {
  DocumentTest t;
  testsupport::ScopedEnv winver("QUENDEL_WINVER", "6.1");
  platform::ForceDirectories(DirectorCentralizator());
  BazaTest baza;
  for (int m = 1; m <= 12; ++m) baza.ColoaneLuna(m);
  baza.Stat(1, QStringLiteral("Scoala 1"), QStringLiteral("C:\\S1\\"), {1, 2});
  baza.Stat(2, QStringLiteral("Scoala Gimnaziala Nr. 5 Barlad"), QStringLiteral("C:\\S2\\"), {1});
  baza.Persoana(1, QStringLiteral("1800101221144"));
  baza.InStat(1, 2, 1, QVariant(), QStringLiteral("Mare"));
  baza.Luna(1, 2, 1, 1000, 800, 0, 128);
  baza.Db();
  const QString tastat = QString::fromUtf8("\u015Ecoala Gimnazial\u0103 nr. 5 B\u00E2rlad");
  platform::ForceDirectories(QStringLiteral("C:\\S2\\"));
  const platform::AnsiString ansi = platform::ToAnsi(tastat) + "\r\n";
  platform::WriteFileAtomically(QStringLiteral("C:\\S2\\denumire unitate.txt"),
                                QByteArray(ansi.data(), qsizetype(ansi.size())));
  EXPECT_EQ(platform::FromAnsi(DenumireTastataInZev("C:\\S2\\")), tastat);
  EXPECT_EQ(platform::FromAnsi(DenumireTastataInZev("C:\\S2")), tastat);
  EXPECT_TRUE(DenumireTastataInZev("C:\\S1\\").empty());
  Raspunsuri r;
  TImportCD2 w;
  w.Presetare(t.doc);
  w.show();
  ASSERT_EQ(w.CKL->count(), 2);
  EXPECT_EQ(w.CKL->item(0)->text(), QStringLiteral("Scoala 1: ian, feb"));
  EXPECT_EQ(w.CKL->item(1)->text(), tastat + QStringLiteral(": ian"));
  EXPECT_EQ(w.State()[1].Denumire, "Scoala Gimnaziala Nr. 5 Barlad");
  w.CKL->item(0)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
  ASSERT_EQ(w.Pagini->currentIndex(), 1);
  ASSERT_EQ(w.Preluate->count(), 1);
  EXPECT_EQ(w.Preluate->item(0)->text(), tastat);
  w.Preluate->setCurrentRow(0);
  EXPECT_EQ(w.EticLuni->text(), QStringLiteral("Preiau ") + tastat + QStringLiteral(" pentru lunile:"));
}

// The import hands the engine no name a link could stand at: a link in
// place of the consolidation database, or of its folder, is refused in
// Romanian and named, and the database outside is never opened; a real
// database is read from a private copy, the file itself left as it was.
TEST(TImportCD2, ALinkAtTheDatabaseOrItsFolderIsNamedAndNothingOutsideIsOpened) {
  testsupport::ScopedEnv winver("QUENDEL_WINVER", "6.1");
  const QString baza = QStringLiteral("C:\\Quendel\\DbCentralizator\\CENTRALIZATOR.FDB");
  const struct {
    const char* caz;
    bool folder;  // the folder is the link, else the database
  } cazuri[] = {{"the database", false}, {"its folder", true}};
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.caz);
    DocumentTest t;
    platform::ForceDirectories(DirectorCentralizator());
    QTemporaryDir afara;
    const QString externa = afara.filePath(QStringLiteral("CENTRALIZATOR.FDB"));
    {
      BazaTest b(externa);
      b.ColoaneLuna(1);
      b.Db();
    }
    const QByteArray inainte = [&] {
      QFile f(externa);
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    const QString legatura = c.folder ? QStringLiteral("C:\\Quendel\\DbCentralizator") : baza;
    if (!c.folder) platform::ForceDirectories(QStringLiteral("C:\\Quendel\\DbCentralizator\\"));
    ASSERT_TRUE(QFile::link(c.folder ? afara.path() : externa, platform::NativePath(legatura)));
    Raspunsuri r;
    try {
      TImportCD2 w;
      ADD_FAILURE() << "the import opened the database through a link";
    } catch (const platform::Exception& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("\"%1\"").arg(legatura))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8("legătură"))) << e.Message().toStdString();
      EXPECT_FALSE(e.Message().contains(afara.path())) << e.Message().toStdString();
    }
    QFile f(externa);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == inainte);
    EXPECT_EQ(QDir(afara.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("CENTRALIZATOR.FDB")});
  }
  // A real database: read, and left byte for byte as it was.
  DocumentTest t;
  platform::ForceDirectories(DirectorCentralizator());
  {
    BazaTest b;
    for (int m = 1; m <= 12; ++m) b.ColoaneLuna(m);
    b.Stat(1, QStringLiteral("Scoala 1"), QStringLiteral("C:\\S1\\"), {1});
    b.Db();
  }
  const QByteArray inainte = t.root.ReadFile(baza);
  {
    Raspunsuri r;
    TImportCD2 w;
    ASSERT_EQ(w.CKL->count(), 1);
  }
  EXPECT_TRUE(t.root.ReadFile(baza) == inainte);
}

TEST(TImportCD2, WalksItsPagesAndImports) {
  DocumentTest t;
  testsupport::ScopedEnv winver("QUENDEL_WINVER", "6.1");
  platform::ForceDirectories(DirectorCentralizator());
  BazaTest baza;
  for (int m = 1; m <= 12; ++m) baza.ColoaneLuna(m);
  baza.Stat(1, QStringLiteral("Scoala 1"), QStringLiteral("C:\\S1\\"), {1, 2});
  baza.Stat(2, QStringLiteral("Scoala 2"), QStringLiteral("C:\\S2\\"), {1});
  baza.Persoana(1, QStringLiteral("1800101221144"));
  for (int s : {1, 2})
    for (int m : {1, 2}) {
      baza.InStat(1, s, m, QVariant(), QStringLiteral("Mare"));
      baza.Luna(1, s, m, 1000, 800, 0, 128);
    }
  baza.Db();
  Raspunsuri r;
  TImportCD2 w;
  w.Presetare(t.doc);
  w.show();
  EXPECT_TRUE(w.CheckBox1->isChecked());
  EXPECT_FALSE(w.CheckBox2->isVisible());
  ASSERT_EQ(w.CKL->count(), 2);
  EXPECT_EQ(w.CKL->item(0)->text(), QStringLiteral("Scoala 1: ian, feb"));
  EXPECT_EQ(w.CKL->item(1)->checkState(), Qt::Checked);
  Poza(w, "ImportCD2-0");
  // Nothing to do, then no statement: the page stays.
  w.CheckBox1->setChecked(false);
  EXPECT_TRUE(w.CheckBox2->isVisible());
  QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
  EXPECT_EQ(r.Texte.last(), QStringLiteral("Va rugam selectati ceva la \"operatiuni de efectuat\""));
  w.CheckBox1->setChecked(true);
  w.CKL->item(0)->setCheckState(Qt::Unchecked);
  w.CKL->item(1)->setCheckState(Qt::Unchecked);
  QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
  EXPECT_TRUE(r.Texte.last().startsWith(QStringLiteral("Nu ati selectat nici un stat de plata pentru preluare!")));
  EXPECT_EQ(w.Pagini->currentIndex(), 0);
  w.CKL->item(0)->setCheckState(Qt::Checked);
  w.CKL->item(1)->setCheckState(Qt::Checked);
  QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
  ASSERT_EQ(w.Pagini->currentIndex(), 1);
  EXPECT_FALSE(w.PanouLuni->isVisible());
  w.Preluate->setCurrentRow(0);
  EXPECT_TRUE(w.PanouLuni->isVisible());
  EXPECT_EQ(w.EticLuni->text(), QStringLiteral("Preiau Scoala 1 pentru lunile:"));
  EXPECT_TRUE(w.L[1]->isEnabled() && w.L[1]->isChecked());
  EXPECT_FALSE(w.L[2]->isEnabled());
  Poza(w, "ImportCD2-1");
  QTest::mouseClick(w.L[1], Qt::LeftButton);  // February of the first statement not taken
  EXPECT_EQ(w.State()[0].Masca.substr(0, 3), "XO_");
  QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
  ASSERT_EQ(w.Pagini->currentIndex(), 2);
  Poza(w, "ImportCD2-2");
  QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
  EXPECT_EQ(w.result(), 1);
  ASSERT_EQ(t.doc.Fise().Numar(), 1);
  EXPECT_EQ(t.doc.Fise().Fisa(0)->BRUT[1], I(2000));
  EXPECT_EQ(t.doc.Fise().Fisa(0)->BRUT[2], I(0));
  EXPECT_EQ(t.doc.Fise().Fisa(0)->TIP, I(2));
  // With sheets in the document both boxes start unticked.
  TImportCD2 doi;
  doi.Presetare(t.doc);
  EXPECT_FALSE(doi.CheckBox1->isChecked());
  EXPECT_FALSE(doi.CheckBox2->isChecked());
}

TEST(TImportCD2, AMissingDatabaseStopsItsOpening) {
  testsupport::TempRoot root;
  testsupport::ScopedEnv winver("QUENDEL_WINVER", "5.1");
  platform::ForceDirectories(DirectorCentralizator());
  try {
    TImportCD2 w;
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(
        QStringLiteral("Nu gasesc baza de date cu centralizatorul de salarii. Va rugam executati aceasta "
                       "comanda de pe calculatorul pe care functioneaza centralizatorul de salarii!\r\n"
                       "C:\\Program Files\\Morvane SOFT\\Orbanel\\Db\\CENTRALIZATOR.FDB\r\n\r\n")))
        << e.Message().toStdString();
    // It says what fills the database.
    EXPECT_TRUE(e.Message().contains(QStringLiteral("zev pregateste_centralizator")));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("quendel-centralizator")));
  }
}

// On a machine where the consolidation program was never installed the
// import makes its folder and files itself, and a missing or unreadable
// database is told in Romanian with what fills it.
TEST(TImportCD2, AFreshMachineGetsItsFoldersAndAMessageThatSaysWhatToRun) {
  testsupport::TempRoot root;
  const QString locala = QStringLiteral("C:\\Quendel\\DbCentralizator\\CENTRALIZATOR.FDB");
  struct Caz {
    const char* nume;
    QByteArray baza;  // the local copy's content; empty: none
    QString inceput;
  } cazuri[] = {
      {"no database",
       {},
       QStringLiteral("Nu gasesc baza de date cu centralizatorul de salarii. Va rugam executati aceasta comanda de pe "
                      "calculatorul pe care functioneaza centralizatorul de salarii!\r\n") +
           locala},
      {"not a database", QByteArray("nu este o baza de date"),
       QStringLiteral("Nu pot citi baza de date cu centralizatorul de salarii ") + locala + QStringLiteral(":\r\n")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    if (!c.baza.isEmpty()) root.WriteFile(locala, c.baza);
    try {
      TImportCD2 w;
      ADD_FAILURE();
    } catch (const platform::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(c.inceput)) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("quendel-centralizator"))) << e.Message().toStdString();
    }
    EXPECT_TRUE(platform::FileExists(DirectorCentralizator() + QStringLiteral("dbname.txt")));
    EXPECT_TRUE(platform::FileExists(DirectorCentralizator() + QStringLiteral("dbparams.txt")));
  }
}

TEST(FiseFiscale2005Main, RegisteredWindowsOpenWithTheMainWindowHidden) {
  DocumentTest t;
  Raspunsuri r;
  Deschizatoare vechi = DeschizatoareFise();
  std::vector<std::string> deschise;
  DeschizatoareFise().ListaFise = [&](QWidget* main) {
    deschise.push_back(main->isVisible() ? "lista, main visible" : "lista");
  };
  DeschizatoareFise().TabelLunar = [&](QWidget* main) {
    deschise.push_back("tabel");
    throw platform::Exception(QStringLiteral("tabel esuat"));
  };
  DeschizatoareFise().Rapoarte = [&](QWidget*, bool fise, bool t1, bool t2, bool alfabetic) {
    deschise.push_back(std::string(fise ? "fise" : "borderou") + (t1 ? " 1" : "") + (t2 ? " 2" : "") +
                       (alfabetic ? " alfabetic" : " cnp"));
  };
  {
    TFiseFiscale2005Main w;
    w.show();
    QTest::mouseClick(w.RzBitBtn1, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.RzBitBtn2, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());  // shown again after a failure too
    w.findChild<QAction*>(QStringLiteral("DupaCNP2"))->trigger();
    w.findChild<QAction*>(QStringLiteral("Alfabetic6"))->trigger();
  }
  DeschizatoareFise() = vechi;
  EXPECT_EQ(deschise, (std::vector<std::string>{"lista", "tabel", "fise 2 cnp", "borderou 1 2 alfabetic"}));
  EXPECT_EQ(r.Texte, QStringList{QStringLiteral("tabel esuat")});
}

}  // namespace ferestre_test
