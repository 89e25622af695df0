// A save that finds "lista angajati.bin" as this program last wrote it, and
// would write the same bytes again, leaves the file alone; every change to
// the employees, by whatever road it came, is written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "InstitutieDemoPeDisc.h"
#include "data/Incadrari.h"
#include "data/OverrideList.h"
#include "data/Vechime.h"

using namespace data;
using datatest::TInstitutieDemoPeDisc;

namespace salvareneschimbata {

// A file's identity and times: what any write, even of the same bytes,
// changes.
struct Identitate {
  ino_t ino = 0;
  timespec mtime{}, ctime{};
  bool operator==(const Identitate& o) const {
    return ino == o.ino && mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
           ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

Identitate IdentitateaFisierului(const TInstitutieDemoPeDisc& d, const char* nume) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(d.root.Native(d.Cale(nume))).constData(), &st), 0) << nume;
  return {st.st_ino, st.st_mtim, st.st_ctim};
}

class SalvareNeschimbata : public ::testing::Test {
 protected:
  // Loaded, then saved once: this program has written the files it compares.
  void SetUp() override {
    d.stat->IncarcaFisierele(TInstitutieDemoPeDisc::kFolder);
    d.stat->SalveazaFisierele(TInstitutieDemoPeDisc::kFolder);
  }
  TListaAngajati& Lista() { return d.stat->ListaAngajati(); }
  // What the employee list writes now.
  QByteArray Serializata() {
    return monthtest::Written([&](TWriter& w) { Lista().SaveToWriter(w); });
  }
  // The list a fresh statement loads from the files.
  QByteArray CititaDinNou() {
    auto alt = tools::CreeazaInstitutiaDemo(0);
    alt->IncarcaFisierele(TInstitutieDemoPeDisc::kFolder);
    return monthtest::Written([&](TWriter& w) { alt->ListaAngajati().SaveToWriter(w); });
  }
  TInstitutieDemoPeDisc d;
};

TEST_F(SalvareNeschimbata, LeavesEveryFileAloneAndTheSetLoadsTheSame) {
  const char* const fisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  std::vector<Identitate> inainte;
  for (const char* f : fisiere) inainte.push_back(IdentitateaFisierului(d, f));
  const std::vector<QByteArray> octeti = d.Fisierele();

  d.stat->SalveazaFisierele(TInstitutieDemoPeDisc::kFolder);

  for (size_t i = 0; i < std::size(fisiere); ++i)
    EXPECT_EQ(IdentitateaFisierului(d, fisiere[i]), inainte[i]) << fisiere[i];
  EXPECT_EQ(d.Fisierele(), octeti);
  EXPECT_TRUE(QDir(d.root.Native("C:\\Date")).entryList({"*.new", "*.commit"}, QDir::Files).isEmpty());
  EXPECT_EQ(CititaDinNou(), Serializata());
}

// Every road that changes an employee, each followed by a save: the file
// then holds exactly what the list writes, which differs from what it held,
// and a fresh load reads it back. The last roads change the file on disk
// behind the statement, which writes it again.
TEST_F(SalvareNeschimbata, EveryRoadThatChangesTheListIsWritten) {
  struct Drum {
    const char* ce;
    std::function<void(TInstitutieDemoPeDisc&, TListaAngajati&)> schimba;
    bool schimbaLista;  // false: only the file on disk was changed
  };
  const Drum drumuri[] = {
      {"a field edited in the employee's window",
       [](auto&, TListaAngajati& l) { l.GetAngajat(0)->Inregistrare()->SetPrenume1("Altul"); }, true},
      {"a dependant spouse ticked",
       [](auto&, TListaAngajati& l) {
         TAngajat* a = l.GetAngajat(1);
         const bool are = a->Inregistrare()->GetAreSotInIntretinere1();
         if (!are) a->SetSotInIntretinere(TPersoanaInIntretinere::Create());
         a->Inregistrare()->SetAreSotInIntretinere1(!are);
       },
       true},
      {"a statement cell typed over",
       [](auto&, TListaAngajati& l) { l.GetAngajat(2)->ListaDiferente().SeteazaValoare(7, "SPOR", 12345, "TSpor"); },
       true},
      {"the seniority changed through its own object",
       [](auto&, TListaAngajati& l) {
         TCalculVechime* v = l.GetAngajat(3)->Vechime();
         v->SetProcentCrestere(v->ProcentCrestere() + 5);
       },
       true},
      {"a function renamed in the employments that name it",
       [](auto&, TListaAngajati& l) {
         TAngajat* a = l.GetAngajat(0);
         a->RedenumesteFunctia(a->GetNumeFunctieBaza(), "Functie noua");
       },
       true},
      {"an employee deleted",
       [](auto&, TListaAngajati& l) {
         TAngajat* a = l.GetAngajat(l.NumarAngajati() - 1);
         l.Scoate(a);
         delete a;
       },
       true},
      {"an employee added, as an import adds him",
       [](auto&, TListaAngajati& l) { l.Add(l.GetAngajat(0)->Cloneaza("Nou Angajat")); }, true},
      {"the order changed", [](auto&, TListaAngajati& l) { l.Schimba(0, 1); }, true},
      {"the file cut short behind the statement",
       [](TInstitutieDemoPeDisc& d, auto&) {
         const QByteArray b = d.Fisier("lista angajati.bin");
         d.Scrie("lista angajati.bin", b.left(b.size() / 2));
       },
       false},
      {"the file removed behind the statement",
       [](TInstitutieDemoPeDisc& d, auto&) { ASSERT_TRUE(QFile::remove(d.root.Native(d.Cale("lista angajati.bin")))); },
       false},
  };
  for (const Drum& drum : drumuri) {
    SCOPED_TRACE(drum.ce);
    const QByteArray inainte = Serializata();
    drum.schimba(d, Lista());
    d.stat->SalveazaFisierele(TInstitutieDemoPeDisc::kFolder);
    const QByteArray acum = Serializata();
    EXPECT_EQ(d.Fisier("lista angajati.bin"), acum);
    EXPECT_EQ(acum != inainte, drum.schimbaLista);
    EXPECT_EQ(CititaDinNou(), acum);
  }
}

}  // namespace salvareneschimbata
