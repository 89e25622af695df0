// The rules of the personal sheets without their widgets: the texts of
// coefficients, amounts and norms, the live recomputation of the employment's
// norms and salaries, and the acceptance that turns the sheet's values into a
// new employee in the statement's list.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/Enumerations.h"
#include "platform/CodePage.h"

namespace data {
class TAngajat;
class TFunctie;
class TListaAngajati;
class TOverrideList;
class TDateStatDePlata;
}  // namespace data

namespace employees {

using platform::AnsiString;

class TSablonCifreDec2009;

// A dependant's coefficient (hundred-thousandths) as "d,ddddd".
QString TextCoeficient(int64_t n);
// The coefficient a dependant row's edit holds, or nothing when it is not
// completely typed (a blank or '*' left in it).
std::optional<int64_t> CoeficientDinText(const QString& text);
// Digits grouped by three with ".", "-" in front of a negative value.
QString SumaCuPuncte(int64_t v);
// Hours typed as "hours,hundredths" to hundredths of an hour; at most two
// digits of the fraction count.
int64_t TextInNorma(const QString& text);
// Hundredths of an hour as "hours,hh".
QString TextOre(int64_t sute);
// A fraction of a norm in hundredths as the sheet writes it: "0, 05", "0, 75",
// "1, 00".
QString TextFractieNorma(int64_t n);

// An amount typed in an edit counts only when its text is not empty and
// shorter than 9 characters.
int64_t SumaTastata(const QString& text);

// ------------------------------------------------------------ recomputation

// What the recomputation reads of the sheet.
struct TIntrariRecalculare {
  const data::TFunctie* Baza = nullptr;
  AnsiString NumeBaza;
  int32_t Vechime = 0;  // months in education
  int32_t Grad = 12;    // study level 1..12
  int64_t ReferintaDidactici = 0;
  // An institution computing in RON keeps the reference salary with four
  // more decimals: the salary is scaled down by 10000 as the engine does.
  bool CalculezInRON = false;
  int64_t NormaIntrodusa = 0;  // hundredths of an hour
  bool Completare = false;     // the completion question answered "Da"
  int64_t NormaCompletare = 0;
  // Non-teaching base: hours typed and the salary method.
  QString TextOre;
  bool SalarSpecificat = false;
  QString TextSalar;
  // Secondary employment.
  bool Secundara = false;  // question answered "Da"
  const data::TFunctie* FunctieSecundara = nullptr;
  QString TextOreSecundar;
  bool SalarSecundarSpecificat = false;
  QString TextSalarSecundar;
  bool Primarie = false;
  QString TextNormaAnterior;  // kept where the sheet leaves the norm text
  // The run keeps the secondary employment where the norm would remove it
  // (the user chose to keep it): it is shown and computed as any other.
  bool PastreazaSecundara = false;
  // The run only shows (loading, OK): it keeps both answers, the completion
  // and the secondary employment, and says nothing. Opening a sheet never
  // changes the employee it shows.
  bool DoarAfisare = false;
};

struct TMesajFisa {
  QString Titlu;
  QString Text;
  bool Eroare = false;  // error icon, else warning
};

// What the window shows after a recomputation. A visibility left empty is
// not touched by that run.
struct TRezultatRecalculare {
  using Vizibil = std::optional<bool>;
  QString TextNorma;
  Vizibil Detalii, PanouNormaDidactica, PanouGrad, Sporuri, IntrebareCompletare, SectiuneCompletare, PanouOre,
      PanouSalar, IntrebareSecundara, PanouFunctieSecundara, PanouNormaSecundara, PanouSalarSecundar, SporuriSecundare;
  QString TitluDetalii;
  QString TextNormaCalculata, TextSalarBaza, TextSalarCompletare;
  QString TextOreNondidactic, TextMetoda1, TextSalarNondidactic;
  QString TextOreSecundar, TextMetodaSecundar, TextSalarSecundar;
  bool NormaRosie = false, CompletareRosie = false;
  int64_t NormaCalculata = 0;
  int64_t MaximCompletare = -1;  // -1: unchanged
  // The full norm of the non-teaching employments in hundredths of an hour,
  // and what it means in words: the hours typed go no higher. 0 when the
  // employment is none or its position has no hours.
  int64_t OreNormaIntreaga = 0, OreNormaIntreagaSecundara = 0;
  QString TextNormaIntreaga, TextNormaIntreagaSecundara;
  // The answers after the corrections the run made.
  bool Completare = false;
  bool Secundara = false;
  std::vector<TMesajFisa> Mesaje;
  // "Salarul nu trebuie sa rezulte negativ...": the run stopped there.
  QString Eroare;
};

TRezultatRecalculare Recalculeaza(const TIntrariRecalculare& in);

// An employment of a non-teaching position holds at most the position's full
// norm: the words that say the norm ("o normă întreagă a funcţiei Referent
// înseamnă 168 ore pe lună"), and why hours typed above it are refused (empty
// when they are not, or when the position has no hours).
QString TextNormaIntreaga(const data::TFunctie& f);
QString MotivOrePesteNorma(int64_t sute, const data::TFunctie& f);

// A norm edit changed: the completion that follows.
struct TSchimbareNorma {
  int64_t MaximCompletare = -1;  // -1 unchanged
  bool CompletareAnulata = false;
  std::optional<TMesajFisa> Mesaj;
};
TSchimbareNorma NormaSchimbata(int64_t normaIntrodusa, int64_t normaCalculata, bool completare);

// The seniority texts of the sheet: "m luni, adică a ani şi l luni."
QString TextLuni(int32_t m);

// ------------------------------------------------------------ bonus items

// An item of a bonus list: bonus index × 1000 + variant × 10 + granted.
inline int32_t ElementSpor(int32_t spor, int32_t varianta, bool acordat) {
  return spor * 1000 + varianta * 10 + (acordat ? 1 : 0);
}
inline int32_t SporulElementului(int32_t v) { return v / 1000; }
inline int32_t VariantaElementului(int32_t v) { return (v % 1000) / 10; }
inline bool ElementAcordat(int32_t v) { return v % 10 == 1; }

// The bonuses a list offers: category normal and at least one variant, in
// the order of the statement's bonus list.
std::vector<int32_t> SporuriOferite();
// The items of a list marked from an employment's bonus entries (two digits
// of variant, then the name); a variant beyond the bonus's variants is 0.
std::vector<int32_t> MarcheazaSporurile(const std::vector<int32_t>& oferite, const std::vector<AnsiString>& intrari);
// Why a bonus item granted on a non-teaching employment (its base one, or the
// secondary one) could not pay: its variant takes a percent of a base the
// non-teaching rules do not compute. Empty when it can pay.
QString MotivSporNeplatibil(int32_t element, bool secundara);
// The item's text: name, " ( ", variant, " )" (or " (" and " )" when filled).
QString TextElementSpor(int32_t element, bool laUmplere);

// ------------------------------------------------------------ acceptance

using TValoareCamp = std::variant<bool, int32_t, int64_t, AnsiString, double>;

struct TPersoanaFisa {
  AnsiString Nume, Prenume, CNP;
  int32_t Grad = 0, Stare = 0;
  QString Coeficient;
  // The dependant of the employee's list this row was loaded from, or -1 for
  // a row the user added.
  int32_t Origine = -1;
  bool operator==(const TPersoanaFisa&) const = default;
};

// The sheet's values as OK reads them.
struct TValoriFisa {
  // The controls of the field table, by field name, negations applied.
  std::vector<std::pair<std::string, TValoareCamp>> Campuri;
  data::TStareDeSanatate Stare = data::ssNormal;
  data::TSurseDeVenituri Venituri;
  std::vector<AnsiString> Retineri;
  std::vector<TPersoanaFisa> Persoane;
  AnsiString Nume;
  AnsiString CNP;

  // Employment.
  int32_t IndexBaza = -1;
  int32_t Grad = 12;
  int64_t NormaIntrodusa = 0;
  int64_t NormaCalculata = 0;
  std::vector<int32_t> NormeNivele;  // one per configured level, when more than one
  bool IntrebareCompletareVizibila = false;
  bool Completare = false;
  int64_t NormaCompletare = 0;
  QString TextOre, TextSalar;
  bool SalarSpecificat = false;
  bool IntrebareSecundaraVizibila = false;
  int32_t IndexSecundara = -1;
  QString TextOreSecundar, TextSalarSecundar;
  bool SalarSecundarSpecificat = false;
  std::vector<int32_t> SporuriBaza, SporuriCompletare, SporuriSecundare;

  const TSablonCifreDec2009* Dec1 = nullptr;
  const TSablonCifreDec2009* Dec2 = nullptr;

  bool Primarie = false;
  int32_t VechimeTastata = 0;  // town hall: total months typed

  // Every deduction the list offers, checked or not.
  std::vector<AnsiString> RetineriOferite;
  // The same values as the sheet showed them right after loading the
  // employee, or null. A value equal to what was loaded is the user's
  // untouched value: OK leaves the employee's own field as it stands, so
  // that a sheet accepted without an edit changes nothing, and a stored value
  // the control cannot show (a date behind an unticked check, a percent no
  // choice stands for) is kept.
  const TValoriFisa* Incarcate = nullptr;
};

// The employment's inputs of two readings of the sheet are the same: the
// employments are kept as stored instead of being built again.
bool IncadrareNeschimbata(const TValoriFisa& a, const TValoriFisa& b);
// The seniority's increase percent for a total norm P in ten-thousandths of
// a norm: P div 100, rounded up above 50. Seniority grows at most a month a
// month: a norm beyond a whole one (a second employment) counts as 100.
int32_t ProcentCrestereDinNorma(int64_t P);

struct TRezultatAcceptare {
  bool Acceptata = false;
  std::vector<TMesajFisa> Mesaje;
  data::TAngajat* Nou = nullptr;
  int32_t Pozitia = -1;
};

// OK of the sheet: every refusal leaves the list and the shown employee
// untouched. On success the new employee stands in the list, the shown one
// (when it stood there) is handed to the statement to keep, and the override
// list and the differences flag have moved. `listaInitiala` is the override
// list the sheet remembered at load.
TRezultatAcceptare AcceptaFisa(const TValoriFisa& v, data::TAngajat& aratat, const data::TOverrideList* listaInitiala);

// Employment kind by the sheet's choices.
data::TTipIncadrare TipIncadrareFisa(bool bazaDidactica, bool completare, bool secundara);

}  // namespace employees
