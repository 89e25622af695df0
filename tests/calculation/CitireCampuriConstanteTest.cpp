// The employee's fields as the rules read them by constant names: every
// whole-number, amount, tick and enumeration field the record declares, for
// employees read in turn, against the record's own getters.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "calculation/CatalogVariabile.h"
#include "calculation/rules/CampuriAngajat.h"
#include "data/Angajat.h"
#include "tests/calculation/CalculTestSupport.h"

using namespace calculation;

namespace {

template <typename T>
constexpr bool kCitit = std::is_integral_v<T> || std::is_enum_v<T>;

// One declared field: its name, a value set into a record and the value the
// record's getter gives as the rules see it (a tick as 0 or 1, an
// enumeration as its ordinal), and the read by the constant.
struct TCampDeclarat {
  const char* Nume;
  void (*Seteaza)(data::TAngajatV2& r, int n);
  int64_t (*Getter)(const data::TAngajatV2& r);
  int64_t (*Constanta)(TContextBaza* X);
};

template <typename T>
T ValoareDeProba(int n) {
  if constexpr (std::is_same_v<T, bool>)
    return n % 2 == 1;
  else if constexpr (std::is_enum_v<T>)
    return static_cast<T>(n % 2);
  else if constexpr (sizeof(T) == 8)
    return static_cast<T>(5000000000LL + n);
  else
    return static_cast<T>(1000 + n);
}

// Only the fields read as numbers: the getter and setter, generic, are made
// for those alone.
template <typename T, typename Seteaza, typename Citeste, typename Constanta>
void AdaugaCamp(std::vector<TCampDeclarat>& campuri, const char* nume, Seteaza, Citeste, Constanta) {
  if constexpr (kCitit<T>)
    campuri.push_back({nume, [](data::TAngajatV2& r, int n) { Seteaza{}(r, ValoareDeProba<T>(n)); },
                       [](const data::TAngajatV2& r) -> int64_t { return static_cast<int64_t>(Citeste{}(r)); },
                       +Constanta{}});
}

#define CAMP_DECLARAT_FIELD(Name, Type)                                                                           \
  AdaugaCamp<std::remove_cvref_t<decltype(std::declval<const data::TAngajatV2&>().Get##Name##1())>>(              \
      campuri, #Name, [](auto& r, auto v) { r.Set##Name##1(v); }, [](const auto& r) { return r.Get##Name##1(); }, \
      [](TContextBaza* X) { return CitesteCampConstant(X, #Name); });
#define CAMP_DECLARAT_NOSTREAM(Name, Type)
#define CAMP_DECLARAT_LIST(Name, Type)
#define CAMP_DECLARAT_NONE(Name, Type)
#define CAMP_DECLARAT(KIND, Name, Type) CAMP_DECLARAT_##KIND(Name, Type)

std::vector<TCampDeclarat> CampurileDeclarate() {
  std::vector<TCampDeclarat> campuri;
  TANGAJATV2_FIELDS(CAMP_DECLARAT)
  return campuri;
}

}  // namespace

TEST(CitireCampuriConstante, EveryDeclaredFieldReadsWhatTheRecordHoldsForEachEmployeeInTurn) {
  const TCampuriAngajat vechi = CampuriAngajat();
  InregistreazaCampurileAngajatului();
  const std::vector<TCampDeclarat> campuri = CampurileDeclarate();
  ASSERT_GT(campuri.size(), 100u);
  data::TAngajat unu(1), doi(2);
  for (size_t i = 0; i < campuri.size(); ++i) {
    campuri[i].Seteaza(*unu.Inregistrare(), static_cast<int>(2 * i + 1));
    campuri[i].Seteaza(*doi.Inregistrare(), static_cast<int>(2 * i + 2));
  }
  // The kind of employment as the record holds it: the switches that split
  // an employee are off.
  unu.Inregistrare()->SetFakeNorma1(false);
  unu.Inregistrare()->SetBlindMode1(false);
  doi.Inregistrare()->SetFakeNorma1(false);
  doi.Inregistrare()->SetBlindMode1(false);
  test::ContextTest x;
  // Every field of one employee, then of the other, then of the first again,
  // so that each read meets the fields remembered for another employee.
  for (data::TAngajat* a : {&unu, &doi, &unu, &doi}) {
    x.Angajat = a;
    for (const TCampDeclarat& c : campuri) {
      const int64_t asteptat = c.Getter(*a->Inregistrare());
      EXPECT_EQ(c.Constanta(&x), asteptat) << c.Nume << " of " << a->Inregistrare()->GetNume1();
      EXPECT_EQ(CampuriAngajat().Citeste(a, c.Nume), asteptat) << c.Nume;
    }
  }
  // A split employee's kind is the one the switches make of him.
  doi.Inregistrare()->SetTipIncadrare1(data::tiNondidacticaSecondata);
  doi.Inregistrare()->SetBlindMode1(true);
  x.Angajat = &doi;
  EXPECT_EQ(CitesteCampConstant(&x, "TipIncadrare"), data::tiNondidactica);
  doi.Inregistrare()->SetBlindMode1(false);
  EXPECT_EQ(CitesteCampConstant(&x, "TipIncadrare"), data::tiNondidacticaSecondata);
  InregistreazaCampuriAngajat(vechi);
}
