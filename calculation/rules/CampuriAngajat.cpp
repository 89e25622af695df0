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
    // The record's own message names the missing field.
    return r->GetIntegerByName(camp);
  };
  campuri.Scrie = [](data::TAngajat* a, const AnsiString& camp, int32_t valoare) {
    if (!a) throw platform::Exception("X.Angajat=nil");
    a->Inregistrare()->SetIntegerByName(camp, valoare);
  };
  InregistreazaCampuriAngajat(std::move(campuri));
}

}  // namespace calculation
