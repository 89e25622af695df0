#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <array>
#include <csignal>

#include "AngajatTestSupport.h"
#include "data/Configurare.h"
#include "platform/MessageSink.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace salvare_grupata_test {

using namespace data;

namespace {

const AnsiString kFolder = "C:\\Date\\";
const std::array<const char*, 3> kFisiere = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
using Set = std::array<QByteArray, 3>;

// The demo statement (index 0, current) over the files of C:\Date\.
class Institutie {
 public:
  Institutie() : stat(tools::CreeazaInstitutiaDemo(0)) {
    InregistreazaStatele([this](int32_t i) -> IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                         [this]() -> IStatDePlata* { return stat.get(); });
    CaleDate = kFolder;
  }
  ~Institutie() {
    InregistreazaStatele({}, {});
    CaleDate.clear();
  }
  // The change that the saves under test write: one employee less, another
  // number of working days and another configuration flag, one in each file.
  void Schimba() {
    stat->IncarcaFisierele(kFolder);
    TListaAngajati& l = stat->ListaAngajati();
    TAngajat* ultimul = l.GetAngajat(l.NumarAngajati() - 1);
    l.Scoate(ultimul);
    delete ultimul;
    // More working days than the month's lists hold: fewer would be a month
    // the next load brings its days worked down to, and names.
    stat->DateLunaCurenta().FZileLucratoare = 24;
    auto* config = stat->Configurare()->Inregistrare();
    config->SetAutosalvare1(!config->GetAutosalvare1());
  }
  std::unique_ptr<TDateStatDePlata> stat;
};

Set Citeste(const testsupport::TempRoot& root) {
  Set set;
  for (size_t i = 0; i < kFisiere.size(); ++i) set[i] = root.ReadFile(platform::FromAnsi(kFolder) + kFisiere[i]);
  return set;
}

void Scrie(const testsupport::TempRoot& root, const Set& set) {
  for (size_t i = 0; i < kFisiere.size(); ++i) root.WriteFile(platform::FromAnsi(kFolder) + kFisiere[i], set[i]);
}

// What a save of the group left beside the files: its temporaries and marker.
QString Ramasite(const testsupport::TempRoot& root) {
  return QDir(root.Native("C:\\Date")).entryList({"*.new", "*.commit"}, QDir::Files, QDir::Name).join(", ");
}

// Old and new sets of the demo school: the files as written, and as saved
// after the change.
struct Seturi {
  Set vechi, nou;
};

Seturi PregatesteSeturile(const testsupport::TempRoot& root) {
  QDir().mkpath(root.Native("C:\\Date"));
  tools::ScrieInstitutiaDemo(kFolder);
  Seturi s;
  s.vechi = Citeste(root);
  {
    Institutie inst;
    inst.Schimba();
    inst.stat->SalveazaFisierele(kFolder);
  }
  s.nou = Citeste(root);
  for (size_t i = 0; i < kFisiere.size(); ++i) EXPECT_NE(s.vechi[i], s.nou[i]) << kFisiere[i];
  Scrie(root, s.vechi);
  return s;
}

// What the loader finds: the old set or the new one, whole ('o', 'n'), or a
// mixture ('?'). The statement is loaded, as the program would, which also
// completes a save interrupted after its files were whole.
char CeSetGaseste(const testsupport::TempRoot& root, const Seturi& s) {
  {
    Institutie inst;
    inst.stat->IncarcaFisierele(kFolder);
    const int32_t n = inst.stat->ListaAngajati().NumarAngajati();
    const Set gasit = Citeste(root);
    if (gasit == s.vechi && n == 12) return 'o';
    if (gasit == s.nou && n == 11) return 'n';
  }
  return '?';
}

// The fault hook's calls in a save of the changed statement, counted on a
// save that nothing disturbs; the last three are the renames of the files,
// which follow the marker.
int NumarPasi(const testsupport::TempRoot& root, const Seturi& s) {
  Scrie(root, s.vechi);
  int pasi = 0;
  {
    Institutie inst;
    inst.Schimba();
    platform::SetWriteFault([&pasi](int call, qint64 size) {
      pasi = call;
      return size;
    });
    inst.stat->SalveazaFisierele(kFolder);
    platform::SetWriteFault({});
  }
  return pasi;
}

}  // namespace

// A failure injected at each step of a save (each file's write and sync, the
// marker, each rename) leaves the whole old set or, once the marker stands,
// the whole new one; no temporary stays after the next save.
TEST(SalvareGrupata, AFailureAtAnyStepLeavesTheOldFilesOrTheNewOnes) {
  testsupport::TempRoot root;
  const Seturi s = PregatesteSeturile(root);
  const int kPasi = NumarPasi(root, s), kPasiInainteDeMarcaj = kPasi - 3;
  ASSERT_GE(kPasi, 12);
  for (int n = 1; n <= kPasi; ++n) {
    Scrie(root, s.vechi);
    {
      Institutie inst;
      inst.Schimba();
      platform::SetWriteFault([n](int call, qint64 size) { return call == n ? -1 : size; });
      EXPECT_THROW(inst.stat->SalveazaFisierele(kFolder), platform::EFilerError) << "step " << n;
      platform::SetWriteFault({});
    }
    EXPECT_EQ(CeSetGaseste(root, s), n <= kPasiInainteDeMarcaj ? 'o' : 'n') << "step " << n;
    {
      Institutie inst;
      inst.stat->IncarcaFisierele(kFolder);
      inst.stat->SalveazaFisierele(kFolder);
    }
    EXPECT_EQ(Ramasite(root), QString()) << "step " << n;
  }
}

TEST(SalvareGrupataCopil, SalveazaSiEsteOprit) {
  if (!testsupport::IsChildTest()) GTEST_SKIP() << "runs as a child process";
  const int pas = qEnvironmentVariableIntValue("QUENDEL_KILL_AT");
  Institutie inst;
  inst.Schimba();
  platform::SetWriteFault([pas](int call, qint64 size) {
    if (call == pas) std::raise(SIGKILL);
    return size;
  });
  inst.stat->SalveazaFisierele(kFolder);
  platform::SetWriteFault({});
}

// The saving process killed at each step: the next start finds the old set
// or the new one, never a mixture, and its first save leaves no temporary.
TEST(SalvareGrupata, AProcessKilledWhileSavingLeavesTheOldFilesOrTheNewOnes) {
  testsupport::TempRoot root;
  const Seturi s = PregatesteSeturile(root);
  const int kPasi = NumarPasi(root, s), kPasiInainteDeMarcaj = kPasi - 3;
  ASSERT_GE(kPasi, 12);
  for (int n = 1; n <= kPasi + 1; ++n) {
    Scrie(root, s.vechi);
    QString out;
    const int cod = testsupport::RunChildTest("SalvareGrupataCopil.SalveazaSiEsteOprit",
                                              {QStringLiteral("QUENDEL_KILL_AT=%1").arg(n)}, &out);
    EXPECT_EQ(cod, n <= kPasi ? -1 : 0) << "step " << n << "\n" << out.toStdString();
    EXPECT_EQ(CeSetGaseste(root, s), n <= kPasiInainteDeMarcaj ? 'o' : 'n') << "step " << n;
    {
      Institutie inst;
      inst.stat->IncarcaFisierele(kFolder);
      inst.stat->SalveazaFisierele(kFolder);
    }
    EXPECT_EQ(Ramasite(root), QString()) << "step " << n;
  }
}

// The three savers called one after the other inside a group scope (as an
// autosave does) write nothing until the commit, then all three files.
TEST(SalvareGrupata, TheThreeSaversInsideAGroupScopeWriteTogether) {
  testsupport::TempRoot root;
  const Seturi s = PregatesteSeturile(root);
  Institutie inst;
  inst.Schimba();
  {
    platform::FileGroup grup;
    SalveazaSalar(kFolder + "salar.bin", 0);
    SalveazaListaAngajati(kFolder + "lista angajati.bin");
    SalveazaLunaCurenta(kFolder + "luna curenta.bin");
    EXPECT_EQ(Citeste(root), s.vechi);
    grup.Commit();
  }
  EXPECT_EQ(Citeste(root), s.nou);
  EXPECT_EQ(Ramasite(root), QString());
}

// What a start finds after a save or a restore ended by a kill, and what its
// load leaves: a marker beside any of the three files completes the group;
// temporaries without a marker (the files', the marker's, a restore's, the
// month copies') are removed and the old set is read.
TEST(SalvareGrupata, AStartCompletesAnInterruptedGroupAndRemovesStrayTemporaries) {
  testsupport::TempRoot root;
  const Seturi s = PregatesteSeturile(root);
  const QString d = platform::FromAnsi(kFolder);
  struct Caz {
    const char* nume;
    const char* marcajLanga;  // the file the marker stands beside, or none
    QStringList temporare;    // further leftovers, below the data folder
    char asteptat;
  };
  const Caz cazuri[] = {
      {"marker beside the employee list", "lista angajati.bin", {}, 'n'},
      {"marker beside the month", "luna curenta.bin", {"salar.bin.commit.new"}, 'n'},
      {"no marker", nullptr, {"salar.bin.commit.new", "luna curenta.bin.restaurare"}, 'o'},
      {"month copies", nullptr, {"jmpdb\\1209-A.Z.nou", "jmpdb\\1209-B.Z.verificare"}, 'o'},
  };
  for (const Caz& c : cazuri) {
    Scrie(root, s.vechi);
    for (size_t i = 0; i < kFisiere.size(); ++i) root.WriteFile(d + kFisiere[i] + ".new", s.nou[i]);
    if (c.marcajLanga)
      root.WriteFile(d + c.marcajLanga + ".commit", "salar.bin\nlista angajati.bin\nluna curenta.bin\n");
    QDir().mkpath(root.Native(d + "jmpdb"));
    for (const QString& t : c.temporare) root.WriteFile(d + t, "partial");
    EXPECT_EQ(CeSetGaseste(root, s), c.asteptat) << c.nume;
    EXPECT_EQ(Ramasite(root), QString()) << c.nume;
    for (const QString& t : c.temporare)
      EXPECT_FALSE(QFile::exists(root.Native(d + t))) << c.nume << " " << t.toStdString();
  }
}

// One byte can set an employee's "do not save" flag, which nothing of the
// program sets: the save that leaves him out keeps the file that still
// holds him as ".corupt" and says so, once; a user's deletion alone does not.
TEST(SalvareGrupata, AnEmployeeLeftOutByHisFlagIsAnnouncedAndThePreviousFileKept) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native("C:\\Date"));
  tools::ScrieInstitutiaDemo(kFolder);
  const QString lista = platform::FromAnsi(kFolder) + "lista angajati.bin";
  QStringList mesaje;
  const platform::QuestionHandler vechi = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join('\n');
    return q.DefaultButton;
  });
  {
    // A deletion by the user: fewer employees, nothing to tell.
    Institutie inst;
    inst.Schimba();
    inst.stat->SalveazaFisierele(kFolder);
    EXPECT_TRUE(mesaje.isEmpty());
    EXPECT_FALSE(QFile::exists(root.Native(lista + ".corupt")));
  }
  // The file as the flipped byte leaves it: every employee written, the
  // fourth with his flag set.
  QByteArray cuSteag;
  AnsiString nume;
  {
    Institutie inst;
    inst.stat->IncarcaFisierele(kFolder);
    TListaAngajati& l = inst.stat->ListaAngajati();
    l.GetAngajat(3)->Inregistrare()->SetAngajatTemporarNuSalvez1(true);
    nume = l.GetAngajat(3)->Inregistrare()->GetNume1();
    cuSteag = ScrieInBufferulFisierului(1, [&](TWriter& w) {
      w.WriteInteger(0);
      w.WriteInteger(l.NumarAngajati());
      for (int32_t i = 0; i < l.NumarAngajati(); ++i) l.GetAngajat(i)->SaveToWriter(w);
    });
  }
  root.WriteFile(lista, cuSteag);
  {
    Institutie inst;
    inst.stat->IncarcaFisierele(kFolder);
    const int32_t incarcati = inst.stat->ListaAngajati().NumarAngajati();
    inst.stat->SalveazaFisierele(kFolder);
    ASSERT_EQ(mesaje.size(), 1);
    EXPECT_TRUE(mesaje[0].contains("lista angajati.bin.corupt")) << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[0].contains(platform::FromAnsi(nume))) << mesaje[0].toStdString();
    EXPECT_EQ(root.ReadFile(lista + ".corupt"), cuSteag);
    // The next save of the same statement tells nothing new.
    inst.stat->SalveazaFisierele(kFolder);
    EXPECT_EQ(mesaje.size(), 1);
    inst.stat->IncarcaFisierele(kFolder);
    EXPECT_EQ(inst.stat->ListaAngajati().NumarAngajati(), incarcati - 1);
  }
  platform::SetQuestionHandler(vechi);
}

}  // namespace salvare_grupata_test
