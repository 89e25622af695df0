#include "calculation/rules/CampuriAngajat.h"

#include "calculation/CatalogVariabile.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"

namespace calculation {

void InregistreazaCampurileAngajatului() {
  TCampuriAngajat campuri;
  campuri.Citeste = [](data::TAngajat* a, const AnsiString& camp) -> int64_t {
    if (!a) throw platform::Exception("X.Angajat=nil");
    auto* r = a->Inregistrare();
    const auto& m = r->Metadata();
    if (m.FindByName("Integer", camp, 1)) return r->GetIntegerByName(camp);
    if (m.FindByName("Int64", camp, 1)) return r->GetInt64ByName(camp);
    if (m.FindByName("Boolean", camp, 1)) return r->GetBooleanByName(camp) ? 1 : 0;
    // An enumeration (the employment kind, the health state) reads as its ordinal.
    for (const auto& c : m.Campuri())
      if (c->Nume == camp && c->Access.GetOrdinal) return c->Access.GetOrdinal(*r);
    // The record's own message names the missing field.
    return r->GetIntegerByName(camp);
  };
  campuri.Scrie = [](data::TAngajat* a, const AnsiString& camp, int32_t valoare) {
    if (!a) throw platform::Exception("X.Angajat=nil");
    auto* r = a->Inregistrare();
    const auto& m = r->Metadata();
    // Typed amounts and ticks go to fields of their own kind.
    if (m.FindByName("Int64", camp, 1))
      r->SetInt64ByName(camp, valoare);
    else if (m.FindByName("Boolean", camp, 1))
      r->SetBooleanByName(camp, valoare != 0);
    else {
      for (const auto& c : m.Campuri())
        if (c->Nume == camp && c->Access.SetOrdinal) return c->Access.SetOrdinal(*r, valoare);
      r->SetIntegerByName(camp, valoare);
    }
  };
  InregistreazaCampuriAngajat(std::move(campuri));
}

}  // namespace calculation
