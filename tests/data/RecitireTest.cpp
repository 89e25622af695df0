// A statement loaded again reads its employees into those of the list an
// earlier load replaced (their texts and lists keep their room): whatever
// those held, each load gives the list a fresh statement reads from the same
// files, byte for byte and in what it computes.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/Angajat.h"
#include "data/DateStat.h"
#include "data/LunaCurenta.h"
#include "data/ValueStream.h"
#include "tests/data/AngajatTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace {

using namespace data;
using monthtest::ReadFrom;
using monthtest::Written;

// The list as its file holds it, and what the seniority computes for each.
struct Continut {
  QByteArray Octeti;
  std::vector<int32_t> Vechimi;
  bool operator==(const Continut&) const = default;
};

Continut ContinutulListei(const TListaAngajati& lista) {
  Continut c;
  c.Octeti = Written([&](TWriter& w) { lista.SaveToWriter(w); });
  for (int32_t i = 0; i < lista.NumarAngajati(); ++i) {
    TCalculVechime* v = lista.GetAngajat(i)->Vechime();
    c.Vechimi.push_back(v ? v->VechimeTotala() : -1);
    c.Vechimi.push_back(v ? v->VechimeLaCatedra() : -1);
  }
  return c;
}

class Recitire : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two demo schools of different sizes, and the small one with longer
    // texts, more deduction names and a dependant: what the employees read
    // before held differs from what is read into them in every part.
    ScrieDemo("C:\\Mica\\", 12);
    ScrieDemo("C:\\Mare\\", 30);
    ScrieDemo("C:\\Schimbata\\", 12);
    {
      auto stat = Incarca("C:\\Schimbata\\");
      TListaAngajati& lista = stat->ListaAngajati();
      for (int32_t i = 0; i < lista.NumarAngajati(); i += 2) {
        TAngajat& a = *lista.GetAngajat(i);
        a.Inregistrare()->SetAdrLocalitatea1("Localitatea cu un nume mult mai lung decat cele de pana acum");
        a.Inregistrare()->SetStrada1(std::string(300, 'S'));
        a.ListaRetineri.push_back("Retinerea adaugata pentru a lungi lista de nume a angajatului");
        a.ListaRetineri.push_back("CAR");
        auto* p = a.Inregistrare()->GetListaPersoaneIntretinute1()->AddNew();
        p->SetNume1("Intretinut");
        p->SetPrenume1("Copil");
        p->SetFactor1(-1);
      }
      data::CaleDate = "C:\\Schimbata\\";
      stat->SalveazaFisierele("C:\\Schimbata\\");
      data::CaleDate.clear();
    }
  }
  void TearDown() override { InregistreazaStatele({}, {}); }

  void ScrieDemo(const AnsiString& folder, int32_t angajati) {
    QDir().mkpath(root.Native(platform::FromAnsi(folder)));
    tools::OptiuniDemo o;
    o.NumarAngajati = angajati;
    tools::ScrieInstitutiaDemo(folder, o);
  }

  // A statement of its own, registered as the current one, loaded once.
  std::unique_ptr<TDateStatDePlata> Incarca(const AnsiString& folder) {
    auto stat = std::make_unique<TDateStatDePlata>(0);
    TDateStatDePlata* s = stat.get();
    InregistreazaStatele([s](int32_t i) -> IStatDePlata* { return i == 0 ? s : nullptr; },
                         [s]() -> IStatDePlata* { return s; });
    stat->IncarcaFisierele(folder);
    return stat;
  }

  testsupport::TempRoot root;
};

// The current month and configuration the rules read are the statement's as
// they are now: after every load and after a month set by hand.
TEST_F(Recitire, TheCurrentMonthAndConfigurationAreTheStatementsAfterEveryChangeOfThem) {
  auto stat = Incarca("C:\\Mica\\");
  struct Pas {
    const char* ce;
    std::function<void()> schimba;
  };
  const std::vector<Pas> pasi = {
      {"loaded", [] {}},
      {"loaded again from another folder", [&] { stat->IncarcaFisierele("C:\\Mare\\"); }},
      {"loaded again from the same folder", [&] { stat->IncarcaFisierele("C:\\Mare\\"); }},
      {"set by hand",
       [&] {
         auto luna = std::make_unique<TLunaCurentaDB>(0);
         luna->FLuna = 11;
         luna->FAn = 1999;
         luna->FZileLucratoare = 19;
         stat->SetLunaCurenta(std::move(luna));
       }},
  };
  for (const Pas& p : pasi) {
    p.schimba();
    const ILunaCurentaDate& luna = LunaCurentaStatuluiCurent();
    EXPECT_EQ(&luna, static_cast<const ILunaCurentaDate*>(&stat->DateLunaCurenta())) << p.ce;
    EXPECT_EQ(&luna, stat->LunaCurenta()) << p.ce;
    EXPECT_EQ(luna.An(), stat->DateLunaCurenta().An()) << p.ce;
    EXPECT_EQ(&LunaStatuluiCurent(), &stat->DateLunaCurenta()) << p.ce;
    // The configuration as well: the one of the last load.
    EXPECT_EQ(StatulCurent().ConfigurareaSa(), stat->Configurare()) << p.ce;
  }
  EXPECT_EQ(LunaCurentaStatuluiCurent().An(), 1999);
  EXPECT_EQ(LunaCurentaStatuluiCurent().Luna(), 11);
}

TEST_F(Recitire, EachLoadReadsTheListAFreshStatementReadsWhateverTheEarlierEmployeesHeld) {
  // Each load after the second reads into the employees the load two before
  // it read: fewer, more, longer texts, shorter ones, the same again.
  const std::vector<AnsiString> incarcari = {"C:\\Mica\\",      "C:\\Mare\\", "C:\\Mare\\", "C:\\Mica\\",
                                             "C:\\Schimbata\\", "C:\\Mica\\", "C:\\Mare\\", "C:\\Schimbata\\"};
  std::map<AnsiString, Continut> proaspete;
  for (const AnsiString& f : incarcari)
    if (!proaspete.count(f)) proaspete[f] = ContinutulListei(Incarca(f)->ListaAngajati());
  // The three schools differ, so that a read keeping a part of what the
  // employee held before would show.
  ASSERT_FALSE(proaspete["C:\\Mica\\"] == proaspete["C:\\Mare\\"]);
  ASSERT_FALSE(proaspete["C:\\Mica\\"] == proaspete["C:\\Schimbata\\"]);

  auto stat = std::make_unique<TDateStatDePlata>(0);
  TDateStatDePlata* s = stat.get();
  InregistreazaStatele([s](int32_t i) -> IStatDePlata* { return i == 0 ? s : nullptr; },
                       [s]() -> IStatDePlata* { return s; });
  for (size_t k = 0; k < incarcari.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "load " << k + 1 << " of " << incarcari[k]);
    stat->IncarcaFisierele(incarcari[k]);
    EXPECT_TRUE(stat->FisiereDeteriorate.isEmpty());
    EXPECT_TRUE(ContinutulListei(stat->ListaAngajati()) == proaspete[incarcari[k]]);
  }
}

// Read straight over a spare list: its employees are taken in its order, one
// for each employee read (the first read into its first), and those of
// another statement are not taken. Read into employees of other kinds (the
// spare list turned by one), the list is the same.
TEST_F(Recitire, TheSpareListGivesOneEmployeeForEachReadAndOnlyOfTheSameStatement) {
  const QByteArray mare = root.ReadFile(QStringLiteral("C:\\Mare\\lista angajati.bin"));
  const QByteArray mica = root.ReadFile(QStringLiteral("C:\\Mica\\lista angajati.bin"));
  auto stat = Incarca("C:\\Mica\\");
  const auto citeste = [](const QByteArray& b, int32_t id, TListaAngajati* rezerva) {
    return ReadFrom(b, [&](TReader& r) { return TListaAngajati::CreateFromReader(r, id, {}, rezerva); });
  };
  const int32_t nMare = citeste(mare, 0, nullptr)->NumarAngajati();
  const int32_t nMica = citeste(mica, 0, nullptr)->NumarAngajati();
  ASSERT_GT(nMare, nMica);
  struct Caz {
    const char* Ce;
    const QByteArray* Rezerva;
    int32_t IdRezerva;
    bool Rotita;  // the spare list's first employee moved to its end
    const QByteArray* Citit;
    int32_t RamasiInRezerva;
  };
  const Caz cazuri[] = {
      {"more spare than read", &mare, 0, false, &mica, nMare - nMica},
      {"fewer spare than read", &mica, 0, false, &mare, 0},
      {"spare of another statement", &mare, 1, false, &mica, nMare},
      {"spare turned by one", &mica, 0, true, &mica, 0},
      {"more spare, turned by one", &mare, 0, true, &mica, nMare - nMica},
  };
  for (const Caz& caz : cazuri) {
    SCOPED_TRACE(caz.Ce);
    auto rezerva = citeste(*caz.Rezerva, caz.IdRezerva, nullptr);
    if (caz.Rotita)
      for (int32_t i = 0; i + 1 < rezerva->NumarAngajati(); ++i) rezerva->Schimba(i, i + 1);
    std::vector<const TAngajat*> dinRezerva;
    for (int32_t i = 0; i < rezerva->NumarAngajati(); ++i) dinRezerva.push_back(rezerva->GetAngajat(i));
    auto citit = citeste(*caz.Citit, 0, rezerva.get());
    EXPECT_EQ(rezerva->NumarAngajati(), caz.RamasiInRezerva);
    const int32_t luati = caz.IdRezerva == 0 ? static_cast<int32_t>(dinRezerva.size()) - caz.RamasiInRezerva : 0;
    for (int32_t i = 0; i < citit->NumarAngajati(); ++i) {
      if (i < luati)
        EXPECT_EQ(citit->GetAngajat(i), dinRezerva[static_cast<size_t>(i)]) << i;
      else
        EXPECT_EQ(std::count(dinRezerva.begin(), dinRezerva.end(), citit->GetAngajat(i)), 0) << i;
    }
    EXPECT_TRUE(ContinutulListei(*citit) == ContinutulListei(*citeste(*caz.Citit, 0, nullptr)));
  }
}

}  // namespace
