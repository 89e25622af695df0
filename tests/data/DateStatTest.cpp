#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <QDir>
#include <QTemporaryDir>

#include "AngajatTestSupport.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace date_stat_test {

using namespace data;
using namespace monthtest;

namespace {

// The demo school written into C:\Date\ and loaded as statement 0, current.
class Demo {
 public:
  // The positions stay from the demo object until "salar.bin" is read with the rest.
  Demo() : stat(tools::CreeazaInstitutiaDemo(0)) {
    QDir().mkpath(root.Native("C:\\Date"));
    tools::ScrieInstitutiaDemo("C:\\Date\\");
    InregistreazaStatele([this](int32_t i) -> IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                         [this]() -> IStatDePlata* { return stat.get(); });
    CaleDate = "C:\\Date\\";
  }
  ~Demo() {
    InregistreazaStatele({}, {});
    CaleDate.clear();
  }
  QByteArray Fisier(const char* nume) { return root.ReadFile(QStringLiteral("C:\\Date\\") + nume); }

  testsupport::TempRoot root;
  std::unique_ptr<TDateStatDePlata> stat;
};

}  // namespace

TEST(DateStat, DemoFilesWrittenReadAndWrittenAgainAreIdentical) {
  Demo d;
  const QByteArray salar = d.Fisier("salar.bin");
  const QByteArray angajati = d.Fisier("lista angajati.bin");
  const QByteArray luna = d.Fisier("luna curenta.bin");
  d.stat->IncarcaFisierele("C:\\Date\\");
  EXPECT_EQ(d.stat->ListaSporuri()->NumarSporuri(), 3);
  EXPECT_EQ(d.stat->ListaRetineri()->Count(), 2);
  EXPECT_EQ(d.stat->ListaFunctii()->NumarFunctii(), 8);
  TListaAngajati& l = d.stat->ListaAngajati();
  ASSERT_EQ(l.NumarAngajati(), 12);
  EXPECT_EQ(l.GetAngajat(2)->Inregistrare()->GetNume1(), platform::Utf8ToAnsi("Ştefănescu"));
  EXPECT_EQ(d.stat->DateLunaCurenta().Luna(), 10);
  d.stat->SalveazaFisierele("C:\\Date\\");
  EXPECT_EQ(d.Fisier("salar.bin"), salar);
  EXPECT_EQ(d.Fisier("lista angajati.bin"), angajati);
  EXPECT_EQ(d.Fisier("luna curenta.bin"), luna);
  SalveazaListaAngajati("C:\\Date\\lista angajati.bin");
  SalveazaLunaCurenta("C:\\Date\\luna curenta.bin");
  EXPECT_EQ(d.Fisier("lista angajati.bin"), angajati);
  EXPECT_EQ(d.Fisier("luna curenta.bin"), luna);
}

TEST(DateStat, DemoCoversEveryKindAndItsInputs) {
  Demo d;
  d.stat->IncarcaFisierele("C:\\Date\\");
  TListaAngajati& l = d.stat->ListaAngajati();
  bool tipuri[7] = {};
  int sot = 0, copii = 0, diferente = 0;
  for (int i = 0; i < l.NumarAngajati(); ++i) {
    TAngajat& a = *l.GetAngajat(i);
    tipuri[a.Inregistrare()->GetTipIncadrare1()] = true;
    sot += a.SotInIntretinere() != nullptr;
    copii += a.Inregistrare()->GetListaPersoaneIntretinute1()->Count();
    diferente += a.ListaDiferente().Count();
    EXPECT_GT(a.Vechime()->VechimeTotala(), 0);
    EXPECT_GE(a.IndexFunctieBaza(), 0);
    if (a.EsteSecondat()) {
      EXPECT_GE(a.IndexFunctieSecundara(), 0);
    }
  }
  for (int t = 0; t < 6; ++t) EXPECT_TRUE(tipuri[t]) << t;
  // Each employment's bonus entries name configured bonuses.
  TAngajat& primul = *l.GetAngajat(0);
  primul.ActualizeazaIndexSporuri();
  EXPECT_EQ(primul.GetFunctiaDidacticaBaza()->IndexSporuri, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(primul.GetFunctiaDidacticaBaza()->GetVariantaSpor(1), 1);
  EXPECT_GT(sot, 0);
  EXPECT_GT(copii, sot);
  EXPECT_GT(diferente, 0);
  TLunaCurentaDB& luna = d.stat->DateLunaCurenta();
  EXPECT_GT(luna.NumarOre->Numar(), 0);
  EXPECT_GT(luna.Avans->Numar(), 0);
  EXPECT_GT(luna.ConcediiMedicaleLunii->Count(), 0);
  EXPECT_EQ(luna.Retineri->NumarListe(), 2);
  // Days worked plus medical leave stay within the month.
  for (int i = 0; i < luna.ConcediiMedicaleLunii->Count(); ++i) {
    const TConcediiMedicaleItem& cm = *luna.ConcediiMedicaleLunii->GetItem(i);
    EXPECT_LE(cm.NumarZile() + luna.TimpLucrat->GetValoare(cm.Nume), luna.ZileLucratoare());
  }
}

// The demo's positions stand in their staff groups as a school's do: the
// teaching ones "Didactic", the others never, so that the documents grouped by
// staff group (advance list, summaries) show the non-teaching staff apart.
TEST(DateStat, DemoPositionsStandInTheirStaffGroups) {
  Demo d;
  d.stat->IncarcaFisierele("C:\\Date\\");
  const TListaFunctii& f = *d.stat->ListaFunctii();
  const std::pair<const char*, int32_t> grupe[] = {{"Profesor", 0}, {"Invatator", 0},   {"Educatoare", 0},
                                                   {"Secretar", 5}, {"Bibliotecar", 5}, {"Administrator", 7},
                                                   {"Paznic", 9},   {"Ingrijitor", 9}};
  ASSERT_EQ(f.NumarFunctii(), int32_t(std::size(grupe)));
  for (const auto& [nume, grupa] : grupe) {
    const int32_t i = f.IndexDupaNume(nume);
    ASSERT_GE(i, 0) << nume;
    EXPECT_EQ(f.GetFunctie(i)->Grupa, grupa) << nume;
  }
}

// A damaged employee record: the employees before it load, the message names
// the record, and the first save keeps the original as "lista angajati.bin.corupt"
// so that the employees after it are not lost.
TEST(DateStat, DamagedEmployeeFileIsKeptBeforeTheFirstSave) {
  Demo d;
  QByteArray original = d.Fisier("lista angajati.bin");
  // Cut the file inside the sixth employee.
  d.stat->IncarcaFisierele("C:\\Date\\");
  QByteArray primele5;
  {
    TListaAngajati cinci;
    for (int i = 0; i < 5; ++i)
      cinci.Add(d.stat->ListaAngajati().GetAngajat(i)->Cloneaza(
          d.stat->ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1()));
    primele5 = Written([&](TWriter& w) { cinci.SaveToWriter(w); });
  }
  const QByteArray taiat = original.left(primele5.size() + 40);
  d.root.WriteFile("C:\\Date\\lista angajati.bin", taiat);
  Mesaje m;
  d.stat->IncarcaFisierele("C:\\Date\\");
  EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 5);
  ASSERT_EQ(m.shown.size(), 1);
  EXPECT_TRUE(m.shown[0].contains("inregistrarea 6 din 12")) << m.shown[0].toStdString();
  SalveazaListaAngajati("C:\\Date\\lista angajati.bin");
  EXPECT_EQ(d.Fisier("lista angajati.bin.corupt"), taiat);
  EXPECT_EQ(d.Fisier("lista angajati.bin").left(2), primele5.left(2));
  // The next save does not touch the kept copy again.
  d.root.WriteFile("C:\\Date\\lista angajati.bin.corupt", "kept");
  SalveazaListaAngajati("C:\\Date\\lista angajati.bin");
  EXPECT_EQ(d.Fisier("lista angajati.bin.corupt"), "kept");
}

// The three files written together: an employee that cannot be written stops
// the save before any file is replaced.
TEST(DateStat, InvalidEmployeeStopsTheSaveOfEveryFile) {
  Demo d;
  d.stat->IncarcaFisierele("C:\\Date\\");
  const QByteArray angajati = d.Fisier("lista angajati.bin");
  const QByteArray luna = d.Fisier("luna curenta.bin");
  auto a = TAngajat::Create(0);
  a->SetTipIncadrare(tiNondidactica);
  d.stat->ListaAngajati().Add(std::move(a));
  d.stat->DateLunaCurenta().FZileLucratoare = 20;
  EXPECT_THROW(d.stat->SalveazaFisierele("C:\\Date\\"), platform::Exception);
  EXPECT_EQ(d.Fisier("lista angajati.bin"), angajati);
  EXPECT_EQ(d.Fisier("luna curenta.bin"), luna);
}

// A load keeps nothing of the files it read: the files emptied, cut or
// written over in place after it, the statement saves the bytes it loaded.
// An empty or missing file stops the next load and leaves the statement held.
TEST(DateStat, TheLoadedStatementKeepsItsValuesWhateverBecomesOfTheFiles) {
  Demo d;
  const char* const fisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  QByteArray originale[3];
  for (int i = 0; i < 3; ++i) originale[i] = d.Fisier(fisiere[i]);
  d.stat->IncarcaFisierele("C:\\Date\\");
  for (int i = 0; i < 3; ++i) {
    QFile f(d.root.Native(QStringLiteral("C:\\Date\\") + fisiere[i]));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.write(QByteArray(f.size(), '\x7f')) == f.size());
    f.close();
  }
  d.stat->SalveazaFisierele("C:\\Date\\");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Fisier(fisiere[i]), originale[i]) << fisiere[i];

  struct Caz {
    const char* fisier;
    bool sters;  // missing rather than empty
    const char* mesaj;
  };
  const Caz cazuri[] = {
      // Named with the file and a Romanian reason; the class library's
      // words only go to the log.
      {"lista angajati.bin", false,
       "Fisierul \"C:\\Date\\lista angajati.bin\" este deteriorat: fişierul se termină înaintea datelor"},
      {"luna curenta.bin", false,
       "Fisierul \"C:\\Date\\luna curenta.bin\" este deteriorat: fişierul se termină înaintea datelor"},
      {"lista angajati.bin", true,
       "Fisierul \"C:\\Date\\lista angajati.bin\" nu poate fi deschis: fişierul nu există."},
      {"luna curenta.bin", true, "Fisierul \"C:\\Date\\luna curenta.bin\" nu poate fi deschis: fişierul nu există."},
  };
  Mesaje m;
  for (const Caz& c : cazuri) {
    const QString cale = d.root.Native(QStringLiteral("C:\\Date\\") + c.fisier);
    if (c.sters)
      ASSERT_TRUE(QFile::remove(cale));
    else
      d.root.WriteFile(QStringLiteral("C:\\Date\\") + c.fisier, QByteArray());
    try {
      d.stat->IncarcaFisierele("C:\\Date\\");
      ADD_FAILURE() << c.fisier << " " << c.sters;
    } catch (const std::exception& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.mesaj))) << c.fisier << ": " << e.what();
    }
    EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), 12) << c.fisier;
    d.stat->SalveazaFisierele("C:\\Date\\");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Fisier(fisiere[i]), originale[i]) << c.fisier << " " << fisiere[i];
  }
}

// Loads one after the other on one thread of institutions of other sizes:
// each reads its own files' bytes and no more, whatever a load before it
// left behind (a longer file's tail after a shorter one's bytes would read
// as damage, and a longer file must be read whole after a shorter one).
TEST(DateStat, LoadsOfFilesOfOtherSizesReadEachFileWhole) {
  Demo d;
  struct Caz {
    const char* folder;
    int32_t angajati;
  };
  // "C:\\Larg\\" holds an employee list of a few MB, read a part at a time:
  // values stand across the parts' edges.
  const Caz cazuri[] = {{"C:\\Mare\\", 40}, {"C:\\Date\\", 12}, {"C:\\Larg\\", 400},
                        {"C:\\Mic\\", 3},   {"C:\\Mare\\", 40}, {"C:\\Larg\\", 400}};
  for (const Caz& c : cazuri) {
    if (c.angajati != 12 && !QFile::exists(d.root.Native(QString::fromLatin1(c.folder) + "lista angajati.bin"))) {
      tools::OptiuniDemo o;
      o.NumarAngajati = c.angajati;
      tools::ScrieInstitutiaDemo(c.folder, o);
    }
  }
  const char* const fisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  for (const Caz& c : cazuri) {
    QByteArray originale[3];
    for (int i = 0; i < 3; ++i) originale[i] = d.root.ReadFile(QString::fromLatin1(c.folder) + fisiere[i]);
    if (c.angajati == 400) {
      EXPECT_GT(originale[1].size(), 2 << 20);
    }
    Mesaje m;
    d.stat->IncarcaFisierele(c.folder);
    EXPECT_EQ(d.stat->ListaAngajati().NumarAngajati(), c.angajati) << c.folder;
    EXPECT_TRUE(d.stat->FisiereDeteriorate.isEmpty())
        << c.folder << ": " << d.stat->FisiereDeteriorate.join(", ").toStdString();
    EXPECT_TRUE(m.shown.isEmpty()) << c.folder << ": " << m.shown.join("\n").toStdString();
    d.stat->SalveazaFisierele(c.folder);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(d.root.ReadFile(QString::fromLatin1(c.folder) + fisiere[i]), originale[i]) << c.folder << fisiere[i];
  }
}

// A safety copy without "sign.txt" is dated by its "salar.Z": by that
// file's own time, never by the time of a file a link in its place names.
TEST(DateStat, ASafetyCopyIsDatedByItsOwnFileNotByWhatALinkNames) {
  testsupport::TempRoot root;
  QTemporaryDir afara;
  ASSERT_TRUE(afara.isValid());
  const QString tinta = afara.filePath(QStringLiteral("altceva"));
  for (const char* f : {"lista angajati.Z", "luna curenta.Z"})
    root.WriteFile(QStringLiteral("C:\\Date\\backup\\b1\\") + f, "copie");
  const QByteArray salar = QFile::encodeName(root.Native("C:\\Date\\backup\\b1\\salar.Z"));
  // 09.09.2001: a time no file of the test has of itself.
  utimbuf vechi{1000000000, 1000000000};
  const QString dataVeche = QDateTime::fromSecsSinceEpoch(1000000000).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
  struct Caz {
    const char* Nume;
    bool Legatura;
  };
  for (const Caz& caz : {Caz{"a file of its own", false}, Caz{"a link to a file outside", true}}) {
    SCOPED_TRACE(caz.Nume);
    ::unlink(salar.constData());
    if (caz.Legatura) {
      QFile t(tinta);
      ASSERT_TRUE(t.open(QIODevice::WriteOnly));
      t.close();
      ASSERT_EQ(::utime(QFile::encodeName(tinta).constData(), &vechi), 0);
      ASSERT_EQ(::symlink(QFile::encodeName(tinta).constData(), salar.constData()), 0);
    } else {
      root.WriteFile("C:\\Date\\backup\\b1\\salar.Z", "copie");
      ASSERT_EQ(::utime(salar.constData(), &vechi), 0);
    }
    const std::optional<TCopieDeSiguranta> c = CeaMaiNouaCopieDeSiguranta("C:\\Date\\");
    if (caz.Legatura) {
      EXPECT_TRUE(!c || c->Data != dataVeche) << "dated by the file the link names";
    } else {
      ASSERT_TRUE(c.has_value());
      EXPECT_EQ(c->Data, dataVeche);
    }
  }
}

}  // namespace date_stat_test
