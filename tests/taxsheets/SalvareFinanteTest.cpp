// The tax-office file "210_2010_<code>.txt": a copy that cannot be written is
// said as a failure of "date.txt" is, and the diskette command, which saves
// before it copies, never leaves the program's folder without the file, not
// even when its save fails or the program is killed in the middle of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <csignal>

#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"
#include "taxsheets/ComenziPrincipale.h"
#include "taxsheets/DocFise.h"
#include "tests/support/ChildProcess.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace salvare_finante_test {

using namespace taxsheets;
using namespace taxtest;

namespace {

const QString kDate = QStringLiteral("C:\\Quendel\\Ravenel\\date.txt");
const QString kFinante = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_4318720.txt");
const QString kDischeta = QStringLiteral("A:\\210_2010_4318720.txt");
const QString kVerificare = QStringLiteral("C:\\Program Files\\Fise fiscale 2010");
const QString kCopieVerificare = kVerificare + QStringLiteral("\\DeVerificatKYT\\210_2010_4318720.txt");

// The seven sheets on disk, as the last whole save left them: "date.txt"
// and the tax-office file.
void SapteFise(const testsupport::TempRoot& root) {
  root.WriteFile(kDate, Fixture("fise_sapte.txt"));
  root.WriteFile(kFinante, Fixture("fise_sapte.txt"));
}

// The change typed since: the second sheet's January base.
void Schimba(TDocFise& doc) { doc.Fise().Fisa(1)->VENIT[1] = I(1300); }

// The file as the changed document writes it.
QByteArray TextSchimbat() {
  testsupport::TempRoot root;
  SapteFise(root);
  TDocFise doc;
  doc.Incarca(kDate);
  Schimba(doc);
  const AnsiString text = doc.TextDocument();
  return QByteArray(text.data(), qsizetype(text.size()));
}

}  // namespace

TEST(SalvareFinante, ACopyOfTheTaxOfficeFileThatFailsIsSaid) {
  const QByteArray nou = TextSchimbat();
  ASSERT_NE(nou, Fixture("fise_sapte.txt"));
  struct Caz {
    const char* nume;
    std::function<void(const testsupport::TempRoot&)> strica;
    std::function<void(const testsupport::TempRoot&)> repara;
    QString fisier;  // the file the message names
    QString motiv;
  } cazuri[] = {
      {"a folder in its place",
       [](const testsupport::TempRoot& r) {
         QFile::remove(r.Native(kFinante));
         QDir().mkpath(r.Native(kFinante));
       },
       [](const testsupport::TempRoot& r) { QDir(r.Native(kFinante)).removeRecursively(); }, kFinante,
       QStringLiteral("in locul lui se afla un dosar cu acelasi nume")},
      {"the write fails",
       [](const testsupport::TempRoot&) {
         // "date.txt" is written by the first two calls, its write and its commit.
         platform::SetWriteFault([](int apel, qint64 marime) { return apel == 3 ? qint64(-1) : marime; });
       },
       [](const testsupport::TempRoot&) { platform::SetWriteFault({}); }, kFinante,
       QStringLiteral("scrierea pe disc a esuat")},
      {"the commit fails",
       [](const testsupport::TempRoot&) {
         platform::SetWriteFault([](int apel, qint64 marime) { return apel == 4 ? qint64(-1) : marime; });
       },
       [](const testsupport::TempRoot&) { platform::SetWriteFault({}); }, kFinante,
       QStringLiteral("scrierea pe disc a esuat")},
      {"the disk is full",
       [](const testsupport::TempRoot&) {
         qputenv("QUENDEL_FREE_DISK", "100");
         platform::SetWriteFault([](int apel, qint64 marime) { return apel == 3 ? marime / 2 : marime; });
       },
       [](const testsupport::TempRoot&) {
         qunsetenv("QUENDEL_FREE_DISK");
         platform::SetWriteFault({});
       },
       kFinante, QStringLiteral("discul este plin")},
      {"the checking copy", [](const testsupport::TempRoot& r) { QDir().mkpath(r.Native(kCopieVerificare)); },
       [](const testsupport::TempRoot& r) { QDir(r.Native(kCopieVerificare)).removeRecursively(); }, kCopieVerificare,
       QStringLiteral("in locul lui se afla un dosar cu acelasi nume")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    SapteFise(t.root);
    QDir().mkpath(t.root.Native(kVerificare));
    IncarcaDocumentul();
    Schimba(t.doc);
    c.strica(t.root);
    try {
      SalveazaDocumentul();
      ADD_FAILURE() << "no failure said";
    } catch (const EEroareFisierFinante& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Datele au fost salvate in ") + kDate +
                                 QStringLiteral(", dar fisierul pentru finante nu a putut fi scris:\r\n") + c.fisier +
                                 QStringLiteral(": ") + c.motiv +
                                 QStringLiteral("\r\nAcesta a ramas cu datele salvate anterior. Inlaturati cauza si "
                                                "salvati din nou (de exemplu deschideti si inchideti \"Configurare "
                                                "angajator\" cu OK)."));
    }
    c.repara(t.root);
    EXPECT_EQ(t.root.ReadFile(kDate), nou);
    if (c.fisier == kFinante) {
      if (platform::FileExists(kFinante)) {
        EXPECT_EQ(t.root.ReadFile(kFinante), Fixture("fise_sapte.txt"));
      }
      EXPECT_EQ(t.root.ReadFile(kCopieVerificare), nou);  // the other copy is written still
    } else {
      EXPECT_EQ(t.root.ReadFile(kFinante), nou);
    }
    // The cause gone, the next save writes every copy.
    EXPECT_TRUE(SalveazaDocumentul());
    EXPECT_EQ(t.root.ReadFile(kFinante), nou);
    EXPECT_EQ(t.root.ReadFile(kCopieVerificare), nou);
  }
}

// The diskette command saves and copies; the file it copies is in the
// program's folder at every moment of the save, and a save that fails or is
// declined copies nothing and leaves the file as it was.
TEST(SalvareFinante, TheDisketteCommandKeepsTheFileWhenItsSaveFails) {
  const QByteArray nou = TextSchimbat();
  {
    DocumentTest t;
    SapteFise(t.root);
    QDir().mkpath(t.root.Root() + QStringLiteral("/a"));
    IncarcaDocumentul();
    Schimba(t.doc);
    Intrebari intrebari;
    bool lipseste = false;
    platform::SetWriteFault([&](int, qint64 marime) {
      lipseste = lipseste || !platform::FileExists(kFinante);
      return marime;
    });
    CopiazaPeDischeta();
    platform::SetWriteFault({});
    EXPECT_FALSE(lipseste);
    EXPECT_EQ(intrebari.Texte.last(), QStringLiteral("Copierea pe discheta s-a finalizat cu succes."));
    EXPECT_EQ(t.root.ReadFile(kFinante), nou);
    EXPECT_EQ(t.root.ReadFile(kDischeta), nou);
  }
  struct Caz {
    const char* nume;
    int apel;  // the write call that fails
    QString inceput;
  } cazuri[] = {
      {"date.txt cannot be written", 1,
       QStringLiteral("Fisierul ") + kDate +
           QStringLiteral(" nu a putut fi scris: scrierea pe disc a esuat. El a ramas cum era.")},
      {"the tax-office file cannot be written", 3, QStringLiteral("Datele au fost salvate in ")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    SapteFise(t.root);
    QDir().mkpath(t.root.Root() + QStringLiteral("/a"));
    IncarcaDocumentul();
    Schimba(t.doc);
    Intrebari intrebari;
    platform::SetWriteFault([&](int apel, qint64 marime) { return apel == c.apel ? qint64(-1) : marime; });
    try {
      CopiazaPeDischeta();
      ADD_FAILURE();
    } catch (const platform::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(c.inceput)) << e.Message().toStdString();
    }
    platform::SetWriteFault({});
    EXPECT_EQ(t.root.ReadFile(kFinante), Fixture("fise_sapte.txt"));
    EXPECT_FALSE(platform::FileExists(kDischeta));
  }
  {
    // A document that lacks a damaged line: the user keeps the files.
    DocumentTest t;
    t.root.WriteFile(kDate, Fixture("fise_sapte_nenumar.txt"));
    t.root.WriteFile(kFinante, Fixture("fise_sapte.txt"));
    QDir().mkpath(t.root.Root() + QStringLiteral("/a"));
    Intrebari intrebari;
    IncarcaDocumentul();
    CopiazaPeDischeta();
    EXPECT_EQ(intrebari.Texte.last(),
              QStringLiteral("Documentul nu a fost salvat, asa ca nu a fost copiat nimic pe discheta."));
    EXPECT_EQ(t.root.ReadFile(kFinante), Fixture("fise_sapte.txt"));
    EXPECT_EQ(t.root.ReadFile(kDate), Fixture("fise_sapte_nenumar.txt"));
    EXPECT_FALSE(platform::FileExists(kDischeta));
  }
}

// The child of the test below: the diskette command over the changed seven
// sheets, killed (SIGKILL) just before the write call QUENDEL_OMOARA_LA.
TEST(SalvareFinante, CopilDischetaOmorat) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "run by KilledInTheMiddle";
  const int la = qEnvironmentVariableIntValue("QUENDEL_OMOARA_LA");
  TDocFise doc;
  DocumentFise() = &doc;
  IncarcaDocumentul();
  Schimba(doc);
  Intrebari intrebari;
  platform::SetWriteFault([la](int apel, qint64 marime) {
    if (apel == la) ::kill(::getpid(), SIGKILL);
    return marime;
  });
  CopiazaPeDischeta();
  DocumentFise() = nullptr;
}

// Killed at every write of the command in turn, the program leaves its
// folder with the tax-office file whole, old or new, and "date.txt" whole.
TEST(SalvareFinante, TheDisketteCommandKilledInTheMiddle) {
  if (testsupport::IsChildTest()) GTEST_SKIP();
  const QByteArray vechi = Fixture("fise_sapte.txt");
  const QByteArray nou = TextSchimbat();
  int omorari = 0;
  for (int la = 1; la <= 40; ++la) {
    SCOPED_TRACE(la);
    testsupport::TempRoot root;
    SapteFise(root);
    QDir().mkpath(root.Root() + QStringLiteral("/a"));
    QString iesire;
    const int cod = testsupport::RunChildTest(QStringLiteral("SalvareFinante.CopilDischetaOmorat"),
                                              {QStringLiteral("QUENDEL_OMOARA_LA=%1").arg(la)}, &iesire);
    ASSERT_TRUE(platform::FileExists(kFinante));
    const QByteArray finante = root.ReadFile(kFinante), date = root.ReadFile(kDate);
    EXPECT_TRUE(finante == vechi || finante == nou);
    EXPECT_TRUE(date == vechi || date == nou);
    if (cod == 0) {
      // The command ran to its end: this many writes are all it makes.
      EXPECT_EQ(finante, nou);
      EXPECT_EQ(root.ReadFile(kDischeta), nou);
      break;
    }
    ++omorari;
  }
  EXPECT_GE(omorari, 4);  // at least the two writes and commits of the save
}

}  // namespace salvare_finante_test
