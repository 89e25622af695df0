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
#include "data/LimiteCampuri.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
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

// A value typed into the month changes the month only: the save hands the
// employee list's bytes of the previous save to the group writer without
// writing the list again, and the file still holds what the list writes.
TEST_F(SalvareNeschimbata, AValueOfTheMonthAloneLeavesTheListUnwritten) {
  const QByteArray lunaInainte = d.Fisier("luna curenta.bin");
  const int64_t scrise = ListeDeAngajatiScrise();
  TLunaCurentaDB& luna = d.stat->DateLunaCurenta();
  const AnsiString nume = Lista().GetAngajat(0)->Inregistrare()->GetNume1();
  luna.TimpLucrat->SetValoare(nume, luna.TimpLucrat->GetValoare(nume) == 3 ? 4 : 3);
  d.stat->SalveazaFisierele(TInstitutieDemoPeDisc::kFolder);
  EXPECT_EQ(ListeDeAngajatiScrise(), scrise);
  EXPECT_NE(d.Fisier("luna curenta.bin"), lunaInainte);
  EXPECT_EQ(d.Fisier("lista angajati.bin"), Serializata());
  EXPECT_EQ(CititaDinNou(), Serializata());
}

// One value of the field other than the one it holds, in its declared
// range, through the record's by-name road (an enumeration through its
// ordinal, as the statement's cells write it). Returns what puts the value
// back through the same road.
std::function<void()> SchimbaCampul(TImpObiectGeneric& r, const TCampDeDateMetadata& c) {
  const std::string n(c.Nume);
  const auto alta = [&c](int64_t v) -> int64_t {
    if (!c.Limita) return v + 1;
    return v != c.Limita->Minim ? c.Limita->Minim : std::min(c.Limita->Minim + 1, c.Limita->Maxim);
  };
  switch (c.Value()) {
    case ValueType::Integer: {
      const Integer v = r.GetIntegerByName(n);
      r.SetIntegerByName(n, static_cast<Integer>(alta(v)));
      return [&r, n, v] { r.SetIntegerByName(n, v); };
    }
    case ValueType::Int64: {
      const Int64 v = r.GetInt64ByName(n);
      r.SetInt64ByName(n, alta(v));
      return [&r, n, v] { r.SetInt64ByName(n, v); };
    }
    case ValueType::String: {
      const String v = r.GetStringByName(n);
      r.SetStringByName(n, v + "x");
      return [&r, n, v] { r.SetStringByName(n, v); };
    }
    case ValueType::Boolean: {
      const Boolean v = r.GetBooleanByName(n);
      r.SetBooleanByName(n, !v);
      return [&r, n, v] { r.SetBooleanByName(n, v); };
    }
    case ValueType::TDateTime: {
      const TDateTime v = r.GetTDateTimeByName(n);
      r.SetTDateTimeByName(n, v + 1);
      return [&r, n, v] { r.SetTDateTimeByName(n, v); };
    }
    case ValueType::Enumeration: {
      const int numar = static_cast<int>(dynamic_cast<const TEnumTypeHelper&>(*c.Helper).Valori().size());
      const int v = c.Access.GetOrdinal(r);
      c.Access.SetOrdinal(r, c.Limita ? static_cast<int>(alta(v)) : (v + 1) % numar);
      return [&r, &c, v] { c.Access.SetOrdinal(r, v); };
    }
    case ValueType::Set: {
      const TSurseDeVenituri v = r.GetTSurseDeVenituriByName(n);
      r.SetTSurseDeVenituriByName(n, v == TSurseDeVenituri{} ? TSurseDeVenituri{svAlteVenituri} : TSurseDeVenituri{});
      return [&r, n, v] { r.SetTSurseDeVenituriByName(n, v); };
    }
    case ValueType::None:
      break;
  }
  return [] {};
}

// Every field the employee list's records declare, changed through the
// records' own roads, then saved: the list was written again and the file
// holds what the list writes; then once more
// from the value it was left with. The records are those the demo's
// employees hold: the employee's, his employments', his dependants'.
TEST_F(SalvareNeschimbata, EveryDeclaredFieldOfTheListsRecordsChangedIsWritten) {
  std::vector<std::pair<std::string, TImpObiectGeneric*>> inregistrari;
  const auto adauga = [&](TImpObiectGeneric* r) {
    if (!r) return;
    for (const auto& [clasa, _] : inregistrari)
      if (clasa == r->ClassName()) return;
    inregistrari.emplace_back(r->ClassName(), r);
  };
  for (int i = 0; i < Lista().NumarAngajati(); ++i) {
    TAngajat* a = Lista().GetAngajat(i);
    adauga(a->Inregistrare());
    // Each employment the employee's kind holds (the others' accessors refuse).
    const auto incearca = [&](const std::function<TImpObiectGeneric*()>& f) {
      try {
        adauga(f());
      } catch (const std::exception&) {
      }
    };
    incearca([a]() -> TImpObiectGeneric* {
      auto* f = a->GetFunctiaDidacticaBaza();
      return f ? f->Inregistrare() : nullptr;
    });
    incearca([a]() -> TImpObiectGeneric* {
      auto* f = a->GetFunctiaDidacticaCompletare();
      return f ? f->Inregistrare() : nullptr;
    });
    incearca([a]() -> TImpObiectGeneric* {
      auto* f = a->GetFunctiaNondidacticaBaza();
      return f ? f->Inregistrare() : nullptr;
    });
    incearca([a]() -> TImpObiectGeneric* {
      auto* f = a->GetFunctiaNondidacticaSecundara();
      return f ? f->Inregistrare() : nullptr;
    });
    incearca([a]() -> TImpObiectGeneric* {
      auto* f = a->IncadrareCompletata();
      return f ? f->Inregistrare() : nullptr;
    });
    if (auto* p = a->SotInIntretinere(); p && a->Inregistrare()->GetAreSotInIntretinere1()) adauga(p->Inregistrare());
    auto* persoane = a->Inregistrare()->GetListaPersoaneIntretinute1();
    if (persoane->Count() > 0) adauga(persoane->GetElem(0));
  }
  // The demo holds every kind of record the list's file keeps.
  EXPECT_GE(inregistrari.size(), 4u);
  int campuri = 0, refuzate = 0, schimbate = 0;
  for (const auto& [clasa, r] : inregistrari)
    for (const auto& c : r->Metadata().Campuri()) {
      if (!c->ByName() || !c->Streamed()) continue;
      SCOPED_TRACE(clasa + "." + c->Nume);
      for (int pas = 0; pas < 2; ++pas) {
        (void)pas;
        const QByteArray inainte = Serializata();
        const int64_t scrise = ListeDeAngajatiScrise();
        // The second step changes the value the first one left.
        const std::function<void()> inapoi = SchimbaCampul(*r, *c);
        try {
          d.stat->SalveazaFisierele(TInstitutieDemoPeDisc::kFolder);
        } catch (const std::exception&) {
          // A value the employee's own checks refuse (a kind of employment
          // he holds no employment of) stops the save: back as it was, the
          // next save writes what the list writes.
          inapoi();
          d.stat->SalveazaFisierele(TInstitutieDemoPeDisc::kFolder);
          EXPECT_EQ(d.Fisier("lista angajati.bin"), Serializata());
          ++refuzate;
          break;
        }
        // A field the list writes in its own way (a count it takes from
        // the entries, a code cut to its length) may write the same bytes.
        const QByteArray acum = Serializata();
        if (acum != inainte) ++schimbate;
        EXPECT_EQ(d.Fisier("lista angajati.bin"), acum);
        EXPECT_EQ(ListeDeAngajatiScrise(), scrise + 1);
      }
      ++campuri;
    }
  EXPECT_GT(campuri, 100);
  EXPECT_GT(schimbate, 2 * campuri - 10);
  EXPECT_LT(refuzate, 5);
}

// The parts of an employee that his records do not hold, changed where they
// stand (the lists and members the windows, imports and month's commands
// reach), then saved: each is written.
TEST_F(SalvareNeschimbata, EveryPartOutsideTheRecordsChangedWhereItStandsIsWritten) {
  struct Drum {
    const char* ce;
    std::function<bool(TAngajat&)> schimba;  // false: the employee holds no such part
  };
  const Drum drumuri[] = {
      {"a deduction's name in the employee's list",
       [](TAngajat& a) {
         a.ListaRetineri.push_back("Alta retinere");
         return true;
       }},
      {"a bonus entry of an employment",
       [](TAngajat& a) {
         TSporuriIncadrare* f = nullptr;
         try {
           f = a.EsteDidactic() ? static_cast<TSporuriIncadrare*>(a.GetFunctiaDidacticaBaza())
                                : a.GetFunctiaNondidacticaBaza();
         } catch (const std::exception&) {
         }
         if (!f) return false;
         f->Sporuri.push_back("01Spor nou");
         return true;
       }},
      {"a level's norm of a teaching employment",
       [](TAngajat& a) {
         TIncadrareDidacticaSimpla* f = nullptr;
         try {
           f = a.GetFunctiaDidacticaBaza();
         } catch (const std::exception&) {
         }
         if (!f) return false;
         f->NormeNivele[0] = static_cast<uint16_t>(f->NormeNivele[0] == 7 ? 8 : 7);
         return true;
       }},
      {"a correction of the seniority",
       [](TAngajat& a) {
         a.Vechime()->CorectieTotala += 1;
         return true;
       }},
      {"a value typed over a computed one, changed where it stands",
       [](TAngajat& a) {
         if (a.ListaDiferente().Count() == 0) a.ListaDiferente().SeteazaValoare(7, "SPOR", 1, "TSpor");
         a.ListaDiferente().Item(0).NumeVariabila += "X";
         return true;
       }},
      {"a dependant added to the record's list",
       [](TAngajat& a) {
         a.Inregistrare()->GetListaPersoaneIntretinute1()->AddNew()->SetNume1("Copil Nou");
         return true;
       }},
  };
  for (const Drum& drum : drumuri) {
    SCOPED_TRACE(drum.ce);
    bool schimbat = false;
    const QByteArray inainte = Serializata();
    const int64_t scrise = ListeDeAngajatiScrise();
    for (int i = 0; i < Lista().NumarAngajati() && !schimbat; ++i) schimbat = drum.schimba(*Lista().GetAngajat(i));
    ASSERT_TRUE(schimbat) << "no employee of the demo holds the part";
    d.stat->SalveazaFisierele(TInstitutieDemoPeDisc::kFolder);
    const QByteArray acum = Serializata();
    EXPECT_NE(acum, inainte);
    EXPECT_EQ(d.Fisier("lista angajati.bin"), acum);
    EXPECT_EQ(ListeDeAngajatiScrise(), scrise + 1);
    EXPECT_EQ(CititaDinNou(), acum);
  }
}

}  // namespace salvareneschimbata
