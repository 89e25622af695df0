/*
 * Computes an employee's bonus amounts through the rules held in the catalogue's handler slots,
 * and picks the variable that fits the kind of employment. A variable's Fel is fixed at
 * construction, and Calculeaza turns it into one rule call or the sum of two. SporDupaIncadrare
 * returns a variable and computes nothing. The lists hold raw pointers to objects that
 * VariabileSporuri owns, so they are emptied together with it.
 */
#include "calculation/VariabilaReferintaSpor.h"

#include "calculation/CatalogVariabile.h"
#include "data/Angajat.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {

// Both tables are indexed by Fel. With IndexSpor 3, Fel 2 gives IdBaza + 600000 and Fel 3 gives
// IdBaza + 300000; with class 4, Fel 1 gives IdSpor 4008.
constexpr int32_t kPas[6] = {100000, 100000, 200000, 100000, 100000, 100000};
constexpr int32_t kCod[6] = {1, 8, 2, 3, 4, 5};

int32_t Intreg32(int64_t v) {
  if (v < INT32_MIN || v > INT32_MAX) throw platform::EIntOverflow("Integer overflow");
  return static_cast<int32_t>(v);
}

}  // namespace

// Keeps the addresses of the rule slots, not copies, so a rule filled in after construction is
// still found. The slots must stay in place for as long as the variable is used.
TVariabilaReferintaSpor::TVariabilaReferintaSpor(TCatalogVariabile& Owner, int32_t IdBaza, int32_t Fel,
                                                 int32_t IndexSpor, const AnsiString& NumeSpor, int32_t AsimilatClasei,
                                                 const data::TSpor* Spor)
    : fel_(Fel),
      indexSpor_(IndexSpor),
      spor_(Spor),
      didacticBaza_(&Owner.Handlere.Valoare["SporDidacticBaza.value"]),
      nondidacticBaza_(&Owner.Handlere.Valoare["SporNondidacticBaza.value"]),
      secundar_(&Owner.Handlere.Valoare["SporNondidacticSecundar.value"]) {
  // Has to come before the table reads below: kPas and kCod have entries for 0 to 5 only.
  if (Fel < 0 || Fel > 5) throw platform::Exception("NU cunosc fel cont!");
  Tag = IndexSpor;
  NumeVariabila = NumeSpor;
  IDVariabila = Intreg32(platform::CheckedAdd(IdBaza, platform::CheckedMul(IndexSpor, kPas[Fel])));
  IdSpor = Intreg32(platform::CheckedAdd(kCod[Fel], platform::CheckedMul(AsimilatClasei, 1000)));
}

namespace {
[[noreturn, gnu::cold, gnu::noinline]] void RegulaIndisponibila(const char* cheie) {
  throw platform::Exception(
      QStringLiteral("Regula de calcul \"%1\" nu este disponibila").arg(QString::fromLatin1(cheie)));
}
}  // namespace

// Inline: every bonus value of every employee goes through it; the failure
// stays out of line.
inline int64_t TVariabilaReferintaSpor::Aplica(Regula* regula, const char* cheie, TContextBaza* X) {
  if (!*regula) [[unlikely]]
    RegulaIndisponibila(cheie);
  return (*regula)(this, X);
}

int64_t TVariabilaReferintaSpor::Calculeaza(TContextBaza* X) {
  switch (fel_) {
    case 0:
    case 1:
      return Aplica(didacticBaza_, "SporDidacticBaza.value", X);
    case 2:
      return Aplica(nondidacticBaza_, "SporNondidacticBaza.value", X);
    case 3:
      return Aplica(secundar_, "SporNondidacticSecundar.value", X);
    case 4: {
      // The base employment first, then the secondary one.
      const int64_t baza = Aplica(didacticBaza_, "SporDidacticBaza.value", X);
      // The base value sits in a local because the language leaves the order of evaluating
      // arguments open; with both calls nested here, the secondary rule could run first.
      return platform::CheckedAdd(baza, Aplica(secundar_, "SporNondidacticSecundar.value", X));
    }
    case 5: {
      const int64_t baza = Aplica(nondidacticBaza_, "SporNondidacticBaza.value", X);
      return platform::CheckedAdd(baza, Aplica(secundar_, "SporNondidacticSecundar.value", X));
    }
    default:
      throw platform::Exception("NU cunosc fel spor");
  }
}

// A null v ends in the same error as a wrong type, since dynamic_cast of null yields null; the
// result is the new entry's position.
int TListaVariabileReferintaSpor::Add(TVariabila* v) {
  auto* s = dynamic_cast<TVariabilaReferintaSpor*>(v);
  if (!s)
    throw platform::Exception(
        QStringLiteral("%1 nu este TVariabilaReferintaSpor!").arg(QString::fromLatin1(v ? v->ClassName() : "nil")));
  lista_.push_back(s);
  return Count() - 1;
}

TVariabilaReferintaSpor* TListaVariabileReferintaSpor::Items(int i) const {
  if (i < 0 || i >= Count()) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
  return lista_[i];
}

// The lists are cleared before the owner, so none of them is left pointing at a freed variable.
void TSporuriPeIncadrari::ElibereazaSporurile() {
  for (auto* l : {&SporuriDidacticBaza, &SporuriNondidacticBaza, &SporuriSecundar, &SporuriDidacticPlusNondidactic,
                  &SporuriNondidacticPlusNondidactic})
    l->Clear();
  VariabileSporuri.clear();
}

TVariabila* TSporuriPeIncadrari::SporDupaIncadrare(TVariabila* Sender, TContextBaza* X) const {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
  const TListaVariabileReferintaSpor* lista = nullptr;
  // While the summaries split an employee over his positions the switches
  // make another kind of him, as for every other forward by kind.
  const auto* r = X->Angajat->Inregistrare();
  switch ((r->GetFakeNorma1() || r->GetBlindMode1()) ? X->Angajat->TipIncadrareEfectiv() : r->GetTipIncadrare1()) {
    case data::tiDidactica:
    case data::tiDidacticaCompletata:
      lista = &SporuriDidacticBaza;
      break;
    case data::tiDidacticaSecondata:
    case data::tiDidacticaComletataSecondata:
      lista = &SporuriDidacticPlusNondidactic;
      break;
    case data::tiNondidactica:
      lista = &SporuriNondidacticBaza;
      break;
    case data::tiNondidacticaSecondata:
      lista = &SporuriNondidacticPlusNondidactic;
      break;
    default:
      throw platform::Exception("Tipul incadrarii este necunoscut");
  }
  // The Tag serves as a position, so each list must hold its bonuses in the same order. Tag 3
  // takes the fourth entry of the chosen list, and Items raises if there is none.
  return lista->Items(static_cast<int>(Sender->Tag));
}

}  // namespace calculation
