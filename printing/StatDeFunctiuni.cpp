/*
 * Builds the staff table from the current lists: one row per calculated position of an employee,
 * ordered by position group, with group totals and a general total. ListaCampuriStat chooses the
 * columns from the bonuses and display settings, and TListaPozitii finds where the pay calculation
 * keeps their amounts. ConstruiesteStatDeFunctiuni connects the two, has TLinieCentralizata store
 * the texts and numbers of each calculation, and lays the lines out as text cells, a number matrix
 * and print definitions. Total columns draw on other columns through the shared list, so Pozitii
 * and Campuri have to be set before values are asked for.
 */
#include "printing/StatDeFunctiuni.h"

#include <QString>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/GrupeFunctii.h"
#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "calculation/ReducereSalarii.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace printing {

using platform::FromAnsi;
using platform::ToAnsi;

namespace {

AnsiString AStatDeFunctiuni(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

// Shown by the columns that describe the base employment when the row is for another position, so
// that the employee's data isn't repeated there.
const AnsiString kUnsprezeceSpatii(11, ' ');

QString NumeAngajat(const data::TAngajat* a) { return FromAnsi(a->Inregistrare()->GetNume1()); }

// Null stands for an index outside the list. Callers test for it, so an employee without a valid
// position matches no row.
data::TFunctie* FunctiaDeLa(int32_t index) {
  data::TListaFunctii& f = calculation::ListaFunctiiCurenta();
  if (index < 0 || index >= f.NumarFunctii()) return nullptr;
  return f.GetFunctie(index);
}

// A row whose position is the employee's base position.
bool LinieDeBaza(data::TAngajat* a, const AnsiString& numeFunctie) {
  // Positions are matched by name, not by index: two list entries with the same name count as the
  // same position.
  const data::TFunctie* f = FunctiaDeLa(a->IndexFunctieBaza());
  return f && f->Nume == numeFunctie;
}

// The row of the secondary position of a seconded employee.
bool LinieSecundara(data::TAngajat* a, const AnsiString& numeFunctie) {
  // The base test comes first, so when both positions have the same name the row counts as the
  // base one and the secondary norm is not used for it.
  if (!a->EsteSecondat() || LinieDeBaza(a, numeFunctie)) return false;
  const data::TFunctie* f = FunctiaDeLa(a->IndexFunctieSecundara());
  return f && f->Nume == numeFunctie;
}

// The result is in months. An employee without seniority data counts as 0 months, which
// TransaVechime shows as "0 - 2" and DurataInLuni as "0 luni".
int32_t LuniVechime(data::TAngajat* a, int fel) {
  data::TCalculVechime* v = a->Vechime();
  if (!v) return 0;
  switch (fel) {
    case 0:
      return v->VechimeTotala();
    case 1:
      return v->VechimeInInvatamant();
    default:
      return v->VechimeLaCatedra();
  }
}

// The n-th text (1 to 5) of the employee's base non-didactic employment.
AnsiString TextNondidactic(data::TAngajat* a, int n) {
  // Employees without a non-didactic base employment get the same blanks as a row of another
  // position.
  const data::TIncadrareNondidactica* inc = a->GetFunctiaNondidacticaBaza();
  if (!inc) return kUnsprezeceSpatii;
  const auto* r = inc->Inregistrare();
  switch (n) {
    case 1:
      return r->Gets11();
    case 2:
      return r->Gets21();
    case 3:
      return r->Gets31();
    case 4:
      return r->Gets41();
    default:
      return r->Gets51();
  }
}

data::TSpor* Spor(int32_t i) { return calculation::ListaSporuriCurenta().GetSpor(i); }

// Bonus and night columns stand under "ALTE SPORURI" when some bonus is not
// a base-salary one or the night bonus is shown.
bool AlteSporuriInTitlu() {
  if (calculation::DateLunaCurenta().AfisezSporulDeNoapte) return true;
  const data::TListaSporuri& s = calculation::ListaSporuriCurenta();
  for (int32_t i = 0; i < s.NumarSporuri(); ++i)
    if (!s.GetSpor(i)->Inregistrare()->GetSalarDeBaza1()) return true;
  return false;
}

int32_t ValoareTotalDrepturi(TListaCampuri* c, data::TAngajat* a, const TCalculOIncadrare& k, const AnsiString& f,
                             int32_t i) {
  // The first total column in the list is used. Without a list or such a column the result is 0,
  // and a cut worked out from it is 0 as well.
  for (int32_t j = 0; c && j < c->Count(); ++j)
    if (auto* t = dynamic_cast<TCampTotalDrepturi*>(c->Camp(j))) return static_cast<int32_t>(t->Valoare(a, k, f, i));
  return 0;
}

}  // namespace

// Adds 1 when the remainder is above Prag, so Prag decides where a half goes. With d = 100 and
// Prag = 50, 250 gives 2 and 251 gives 3. A negative q has no positive remainder and is simply cut
// toward zero. d must not be 0.
int64_t RotunjesteDiv(int64_t q, int64_t d, int64_t Prag) { return q / d + (q % d > Prag ? 1 : 0); }

// A negative position means that the calculation has no such column; the table then shows 0
// instead of failing.
int64_t ValoareLaColoana(const TCalculOIncadrare& Calcul, int32_t Coloana) {
  return Coloana < 0 ? 0 : Calcul.GetValoare(Coloana);
}

// Adds n to the first id of the class: class 2 with n = 3 gives 2301 + 3 = 2304. A class outside 0
// to 15 gives 0, which callers take as no id and don't search for.
int32_t IdSporClasa(int32_t Clasa, int32_t n) {
  static constexpr int32_t kBaza[16] = {1501, 1901, 2301, 2701, 3101, 3501, 3901, 7001,
                                        7401, 7801, 8201, 8601, 9001, 9401, 9801, 9901};
  if (Clasa < 0 || Clasa > 15) return 0;
  return kBaza[Clasa] + n;
}

// ------------------------------------------------------------ TListaPozitii

TListaPozitii::TListaPozitii(const calculation::TLinieDeCalcul& Linie, const data::TListaSporuri& Sporuri) {
  // Runs in two parts: one pass over the calculation columns notes the fixed ids, then each bonus
  // gets its amount and percentage columns by an id worked out from its class and its place among
  // the earlier bonuses. The order of the bonus list therefore matters: moving a bonus changes the
  // ids looked for.
  const int32_t N = Linie.Count();
  std::vector<int32_t> ids(static_cast<size_t>(N));
  for (int32_t j = 0; j < N; ++j) {
    const int32_t s = Linie.Coloana(j).GetSpecialIdVariabila();
    ids[static_cast<size_t>(j)] = s;
    // If an id occurs more than once, the last column with it stays, because later ones overwrite
    // the position.
    switch (s) {
      case 901: Salar2009 = j; break;
      case 902: Vechime2009 = j; break;
      case 904: Compensatii = j; break;
      case 906: SalarLege = j; break;
      case 1000: SalarIncadrare = j; break;
      case 9200: NrOre = j; break;
      case 9250: NrOre50 = j; break;
      case 9300: NrOre100 = j; break;
      case 9400: SumaPCO = j; break;
      case 9700: OreNoapte = j; break;
      case 9800: SporNoapte = j; break;
      default: break;
    }
  }
  // A missing column is reported and read as 0, never as another column's amounts.
  if (OreNoapte < 0) platform::ShowMessage(QStringLiteral("Nu gasesc Numarul Orelor De Noapte!"));
  if (SporNoapte < 0) platform::ShowMessage(QStringLiteral("Nu gasesc Sporul De Noapte!"));
  if (SalarIncadrare < 0) platform::ShowMessage(QStringLiteral("Nu gasesc Salar Conform Incadrarii!"));

  // The same id can stand on several columns. Percentages take the first of them, amounts the
  // last, hence two searches.
  auto prima = [&](int32_t id) {
    for (int32_t j = 0; j < N; ++j)
      if (ids[static_cast<size_t>(j)] == id) return j;
    return -1;
  };
  auto ultima = [&](int32_t id) {
    for (int32_t j = N - 1; j >= 0; --j)
      if (ids[static_cast<size_t>(j)] == id) return j;
    return -1;
  };
  const int32_t n = Sporuri.NumarSporuri();
  // Both lists have one entry per bonus, at the bonus's own index, so that a column can look
  // itself up with IndexSpor. -1 means not found.
  ColoanaSpor.assign(static_cast<size_t>(n), -1);
  ColoanaProcent.assign(static_cast<size_t>(n), -1);
  for (int32_t i = 0; i < n; ++i) {
    const auto* r = Sporuri.GetSpor(i)->Inregistrare();
    const int32_t clasa = r->GetAsimilatClasei1();
    const int32_t cls = r->GetClasificareIan20101();
    // Counts over the earlier bonuses: toate has those of the same class, clasificate those of the
    // same class with a classification of at most 1, and prime2010 those with classification 1 in
    // whatever class.
    int32_t toate = 0, clasificate = 0, prime2010 = 0;
    for (int32_t k = 0; k < i; ++k) {
      const auto* q = Sporuri.GetSpor(k)->Inregistrare();
      if (q->GetAsimilatClasei1() == clasa) {
        ++toate;
        if (q->GetClasificareIan20101() <= 1) ++clasificate;
      }
      if (q->GetClasificareIan20101() == 1) ++prime2010;
    }
    // Counts the whole class, also bonuses whose classification is above 1: the third bonus of
    // class 0 has toate = 2 and looks for 1501 + 2 = 1503. A missing percentage column is not
    // reported.
    const int32_t idProcent = IdSporClasa(clasa, toate);
    ColoanaProcent[static_cast<size_t>(i)] = idProcent ? prima(idProcent) : -1;
    // Classifications above 1 skip the search and its message. ListaCampuriStat makes bonus
    // columns for classifications 0 and 1 only, so its columns don't read the 0 stored here.
    if (cls > 1) {
      ColoanaSpor[static_cast<size_t>(i)] = 0;
      continue;
    }
    int32_t id;
    if (cls == 1) {
      // Numbered across classes: the first such bonus looks for 802, the fifth for 806, and from
      // the sixth on they share 801.
      const int32_t k = prime2010 + 1;
      id = k > 5 ? 801 : 801 + k;
    } else {
      id = IdSporClasa(clasa, clasificate);
    }
    // An id of 0, from an unknown class, goes straight to -1 and is reported like a column that
    // wasn't found.
    const int32_t j = id ? ultima(id) : -1;
    if (j < 0)
      platform::ShowMessage(
          QStringLiteral("Ups! Nu gasesc sporul %1 in statul de plata!").arg(FromAnsi(r->GetNumeSpor1())));
    ColoanaSpor[static_cast<size_t>(i)] = j;
  }
}

// ------------------------------------------------------------ base kinds

AnsiString TCampStatDeFunctiuni::Text(data::TAngajat*, const TCalculOIncadrare&, const AnsiString&, int32_t) {
  // Stands in the cell if a column kind has no text of its own.
  return "?";
}
int64_t TCampStatDeFunctiuni::Valoare(data::TAngajat*, const TCalculOIncadrare&, const AnsiString&, int32_t) {
  return -1;
}
void TCampStatDeFunctiuni::GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const {
  G1.clear();
  G2.clear();
  G3.clear();
}

// Gives the grid its longer title and falls back on the short one. The key is the short title
// itself, letter for letter, so changing one in the lists further down without changing it here
// loses the long title without any message.
AnsiString TCampStatDeFunctiuni::TitluColoana() const {
  static const char* const kTitluri[][2] = {
      {"Nume si prenume", "Numele si prenumele"},
      {"Studii", "Studii|absolvite"},
      {"Titular suplinitor detasat", "Titular suplinitor|detasat"},
      {"Salar conform legii la decembrie 2009", "Salar conf.|legii 2009"},
      {"Sporul de vechime la decembrie 2009", "Spor vech.|decembrie 2009"},
      {"Salar conform legii", "Salar conf.|legii"},
      {"Salar conform încadrării", "Salar conf.|încadrării"},
      {"Ore de noapte", "Ore|noapte"},
      {"Spor noapte", "Spor|noapte"},
      {"Total fara PCO", "TOTAL FARA|PLATA CU ORA"},
      {"Total inclusiv PCO", "TOTAL INCLUSIV|PLATA CU ORA"},
      {"COMPENSATII TRANZITORII", "COMPENSATII|TRANZITORII"},
      {"TOTAL DREPTURI", "TOTAL|DREPTURI"},
      {"REDUCERE 25%", "REDUCERE|25%"},
      {"TOTAL DREPTURI REDUSE CU 25%", "TOTAL DREPTURI|REDUSE CU 25%"},
  };
  // Both sides are compared in ANSI, as the table is written in UTF-8 and TitluScurt has already
  // converted its text.
  const AnsiString scurt = TitluScurt();
  for (const auto& t : kTitluri)
    if (scurt == AStatDeFunctiuni(t[0])) return AStatDeFunctiuni(t[1]);
  return scurt;
}

AnsiString TBasicNumberFunc::Text(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString& f, int32_t i) {
  // Kind 1 is printed as a whole amount and kind 2 as hundredths. ConstruiesteStatDeFunctiuni maps
  // the kinds the same way for the totals, so a new kind has to be added in both places.
  switch (TipValoare()) {
    case 1:
      return calculation::ValoareInText(0, Valoare(a, c, f, i));
    case 2:
      return calculation::ValoareInText(2, Valoare(a, c, f, i));
    default:
      throw platform::Exception(QStringLiteral("Tipul variabilei este text sau necunoscut!"));
  }
}

// ------------------------------------------------------------ text kinds

#define QUENDEL_TITLU_TEXT(Nume, Titlu, g1, g2)                                 \
  AnsiString Nume::TitluScurt() const { return AStatDeFunctiuni(Titlu); }       \
  void Nume::GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const { \
    G1 = AStatDeFunctiuni(g1);                                                  \
    G2 = AStatDeFunctiuni(g2);                                                  \
    G3.clear();                                                                 \
  }
// The last two arguments become the first two parts of the print heading. A "*" in the first goes
// straight in front of the title, and equal second parts, as with "VECHIMI", name the same group.
QUENDEL_TITLU_TEXT(TCampNumeSiPrenume, "Nume si prenume", "*", "")
QUENDEL_TITLU_TEXT(TCampFunctia, "Functia", "*", "")
QUENDEL_TITLU_TEXT(TCampStudiiAbsolvite, "Studii", "*", "")
QUENDEL_TITLU_TEXT(TCampSpecialitatea, "Specialitatea", "", "")
QUENDEL_TITLU_TEXT(TCampModIncadrare, "Titular suplinitor detasat", "", "")
QUENDEL_TITLU_TEXT(TCampGrad, "Grad didactic", "", "")
QUENDEL_TITLU_TEXT(TCampTransaVechime, "Tranşa vechime", "", "VECHIMI")
QUENDEL_TITLU_TEXT(TCampVechimeInMunca, "Vechime munca", "", "VECHIMI")
QUENDEL_TITLU_TEXT(TCampVechimeInInvatamant, "Vechime invatamant", "", "VECHIMI")
QUENDEL_TITLU_TEXT(TCampVechimeLaCatedra, "Vechime catedra", "", "VECHIMI")
QUENDEL_TITLU_TEXT(TContinutulNormei, "Continut norma", "", "")
#undef QUENDEL_TITLU_TEXT

AnsiString TransaVechime(int32_t m) {
  // Bounds are the last month inside a band, so 23 months is still "0 - 2" and 24 is "2 - 6"; 480
  // falls past the table. The first match wins, so the rows have to stay in rising order.
  static const struct {
    int32_t pina;
    const char* text;
  } kTranse[] = {{23, "0 - 2"},    {71, "2 - 6"},    {119, "6 - 10"},  {167, "10 - 14"},
                 {215, "14 - 18"}, {263, "18 - 22"}, {299, "22 - 25"}, {359, "25 - 30"},
                 {419, "30 - 35"}, {479, "35 - 40"}};
  for (const auto& t : kTranse)
    if (m <= t.pina) return t.text;
  return "peste 40";
}

AnsiString DurataInLuni(int32_t m) {
  // Twelve months are still written as months: 12 gives "12 luni", 13 gives "1 ani 1 luni" and 30
  // gives "2 ani 6 luni".
  if (m < 13) return ToAnsi(QStringLiteral("%1 luni").arg(m));
  return ToAnsi(QStringLiteral("%1 ani %2 luni").arg(m / 12).arg(m % 12));
}

AnsiString TCampNumeSiPrenume::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString&, int32_t) {
  return a->Inregistrare()->GetNume1();
}

AnsiString TCampFunctia::Text(data::TAngajat*, const TCalculOIncadrare&, const AnsiString& f, int32_t) { return f; }

AnsiString TCampStudiiAbsolvite::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString& f, int32_t) {
  if (!LinieDeBaza(a, f)) return kUnsprezeceSpatii;
  if (!a->EsteDidactic()) return TextNondidactic(a, 1);
  // The grade number holds both studies and teaching grade, in blocks of four: 1 to 4 is the first
  // block, 5 to 8 the second, 9 to 12 the third. Grade 6 gives g = 5 and so "SSD", while TCampGrad
  // reads "II" from the same number.
  int32_t g = a->Inregistrare()->GetGradDidactic1() - 1;
  // Moves a grade of 0 into the first block: g is -1, then 2.
  if (g < 0) g += 3;
  if (g >= 0 && g <= 3) return "Universitate";
  if (g >= 4 && g <= 7) return "SSD";
  if (g >= 8 && g <= 11) return "Medii";
  return " -?- ";
}

AnsiString TCampSpecialitatea::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString& f, int32_t) {
  if (!LinieDeBaza(a, f)) return kUnsprezeceSpatii;
  return a->EsteDidactic() ? a->Inregistrare()->GetSpecialitatea1() : TextNondidactic(a, 2);
}

AnsiString TCampModIncadrare::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString& f, int32_t) {
  if (!LinieDeBaza(a, f)) return kUnsprezeceSpatii;
  return a->EsteDidactic() ? a->Inregistrare()->GetTitular1() : TextNondidactic(a, 3);
}

AnsiString TCampGrad::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString& f, int32_t) {
  if (!LinieDeBaza(a, f)) return kUnsprezeceSpatii;
  if (!a->EsteDidactic()) return TextNondidactic(a, 4);
  // The place inside the block of four: grade 6 gives 5 % 4 = 1, "II". Grade 0 gives -1, since the
  // remainder keeps the sign, and ends in the default.
  switch ((a->Inregistrare()->GetGradDidactic1() - 1) % 4) {
    case 0:
      return "I";
    case 1:
      return "II";
    case 2:
      return "definitiv";
    case 3:
      return "debutant";
    default:
      return " -?- ";
  }
}

AnsiString TCampTransaVechime::Text(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  // Goes by the position of the calculation, not by the base position, so a didactic row shows the
  // band even if it isn't the employee's base one. Other rows stay blank.
  const data::TFunctie* f = FunctiaDeLa(c.IndexFunctie);
  if (!f || !f->EsteDidactica()) return " ";
  return TransaVechime(LuniVechime(a, 1));
}

AnsiString TCampVechimeInMunca::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString&, int32_t) {
  return DurataInLuni(LuniVechime(a, 0));
}
AnsiString TCampVechimeInInvatamant::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString&, int32_t) {
  return DurataInLuni(LuniVechime(a, 1));
}
AnsiString TCampVechimeLaCatedra::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString&, int32_t) {
  return DurataInLuni(LuniVechime(a, 2));
}

AnsiString TContinutulNormei::Text(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString& f, int32_t) {
  if (!LinieDeBaza(a, f)) return kUnsprezeceSpatii;
  return a->EsteDidactic() ? a->Inregistrare()->GetContinutulNormei1() : TextNondidactic(a, 5);
}

// ------------------------------------------------------------ numeric kinds

#define QUENDEL_TITLU_NUMERIC(Nume, Titlu, Tip, Total)                    \
  AnsiString Nume::TitluScurt() const { return AStatDeFunctiuni(Titlu); } \
  int32_t Nume::TipValoare() const { return Tip; }                        \
  bool Nume::EsteTotal() const { return Total; }
// Separate from the title macro because some kinds need only one of the two: the night columns
// write their groups by hand, and the bonus columns take their title from the bonus.
#define QUENDEL_GRUPE(Nume, g2)                                                 \
  void Nume::GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const { \
    G1.clear();                                                                 \
    G2 = AStatDeFunctiuni(g2);                                                  \
    G3.clear();                                                                 \
  }
// The third argument is the kind of value, 1 for whole amounts and 2 for hundredths; the fourth
// marks total columns and ends up in ColoaneTotal.
QUENDEL_TITLU_NUMERIC(TNumarPosturi, "Posturi", 2, false)
QUENDEL_GRUPE(TNumarPosturi, "")
QUENDEL_TITLU_NUMERIC(TCampSalarConformLegii2009, "Salar conform legii la decembrie 2009", 1, false)
QUENDEL_GRUPE(TCampSalarConformLegii2009, "Decembrie 2009")
QUENDEL_TITLU_NUMERIC(TCampSalarVechime2009, "Sporul de vechime la decembrie 2009", 1, false)
QUENDEL_GRUPE(TCampSalarVechime2009, "Decembrie 2009")
QUENDEL_TITLU_NUMERIC(TCampSalarConformLegii, "Salar conform legii", 1, false)
QUENDEL_GRUPE(TCampSalarConformLegii, "SALARII")
QUENDEL_TITLU_NUMERIC(TCampNormaInScoala, "Norma in scoala", 2, false)
QUENDEL_GRUPE(TCampNormaInScoala, "")
QUENDEL_TITLU_NUMERIC(TCampNormaAiurea, "Norma alte scoli", 2, false)
QUENDEL_GRUPE(TCampNormaAiurea, "")
QUENDEL_TITLU_NUMERIC(TSalarCompensat, "Salar compensat", 1, false)
QUENDEL_GRUPE(TSalarCompensat, "")
QUENDEL_TITLU_NUMERIC(TCampNumarOreNoapte, "Ore de noapte", 1, false)
QUENDEL_TITLU_NUMERIC(TCampSporNoapte, "Spor noapte", 1, false)
QUENDEL_TITLU_NUMERIC(TCampTotalFaraPCO, "Total fara PCO", 1, true)
QUENDEL_GRUPE(TCampTotalFaraPCO, "")
QUENDEL_TITLU_NUMERIC(TCampNrOrePCO, "Nr ore PCO", 2, false)
QUENDEL_GRUPE(TCampNrOrePCO, "")
QUENDEL_TITLU_NUMERIC(TSumaOrePCO, "Suma ore PCO", 1, false)
QUENDEL_GRUPE(TSumaOrePCO, "")
QUENDEL_TITLU_NUMERIC(TCampNrOreCumul, "Nr ore cumul", 2, false)
QUENDEL_GRUPE(TCampNrOreCumul, "")
QUENDEL_TITLU_NUMERIC(TCampSumaOreCumul, "Suma ore cumul", 1, false)
QUENDEL_GRUPE(TCampSumaOreCumul, "")
QUENDEL_TITLU_NUMERIC(TCampTotalInclusivPCO, "Total inclusiv PCO", 1, true)
QUENDEL_GRUPE(TCampTotalInclusivPCO, "")
QUENDEL_TITLU_NUMERIC(TCampPrima2p, "Prima 2%", 1, false)
QUENDEL_GRUPE(TCampPrima2p, "")
QUENDEL_TITLU_NUMERIC(TCampCompensatiiTranzitorii, "COMPENSATII TRANZITORII", 1, false)
QUENDEL_GRUPE(TCampCompensatiiTranzitorii, "")
QUENDEL_TITLU_NUMERIC(TCampTotalDrepturi, "TOTAL DREPTURI", 1, true)
QUENDEL_GRUPE(TCampTotalDrepturi, "")
QUENDEL_TITLU_NUMERIC(TReducere25, "REDUCERE 25%", 1, false)
QUENDEL_GRUPE(TReducere25, "")
QUENDEL_TITLU_NUMERIC(TDrepturiReduseCu25, "TOTAL DREPTURI REDUSE CU 25%", 1, true)
QUENDEL_GRUPE(TDrepturiReduseCu25, "")
QUENDEL_GRUPE(TSalarCompensat2, "SPORURI INCLUSE IN SALARII DE BAZĂ")
QUENDEL_GRUPE(TCampSporInclusInBaza, "SPORURI INCLUSE IN SALARII DE BAZĂ")
QUENDEL_GRUPE(TProcentPentruSpor, "SPORURI INCLUSE IN SALARII DE BAZĂ")
#undef QUENDEL_TITLU_NUMERIC
#undef QUENDEL_GRUPE

AnsiString TSalarCompensat2::TitluScurt() const { return AStatDeFunctiuni("Salar conform încadrării"); }

void TCampNumarOreNoapte::GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const {
  G1.clear();
  // With other bonuses in the table, the night columns join their group and "Noapte" moves one
  // level down; otherwise it is the group itself.
  if (AlteSporuriInTitlu()) {
    G2 = "ALTE SPORURI";
    G3 = "Noapte";
  } else {
    G2 = "Noapte";
    G3.clear();
  }
}
void TCampSporNoapte::GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const {
  // Asks the hours column, so that the two night columns can't end up under different headings.
  TCampNumarOreNoapte().GrupeTitlu(G1, G2, G3);
}
void TCampAltSpor::GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const {
  G1.clear();
  G2 = AlteSporuriInTitlu() ? "ALTE SPORURI" : "";
  G3.clear();
}

// Share of a full post, in hundredths. The norm in hundredths times 100 is divided by the full
// norm, then by 100 with rounding: 9.00 hours of 18 is 900 * 100 / 18 = 5000, shown as 0.50. With
// 7.50 hours it is 4166, which gives 41 remainder 66 and so 42. Rows that are neither base nor
// secondary give 0.
int64_t TNumarPosturi::Valoare(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString& f, int32_t) {
  int64_t q = 0;
  auto cat = [&](int64_t N, int64_t D, const QString& mesaj) {
    // A full norm of 0 is reported and replaced by 1, so the build goes on; the resulting figure
    // is then the norm itself, not a share.
    if (D == 0) {
      platform::ShowMessage(mesaj);
      D = 1;
    }
    return static_cast<int32_t>(N / D);
  };
  if (LinieDeBaza(a, f)) {
    const data::TFunctie* functie = FunctiaDeLa(a->IndexFunctieBaza());
    const QString mesaj = QStringLiteral("iB = 0 la angajatul %1").arg(NumeAngajat(a));
    if (a->EsteDidactic()) {
      // A didactic norm of 0 (a seniority outside the position's intervals)
      // is reported like a non-didactic one and counts as 1.
      const int64_t N = static_cast<int64_t>(a->GetFunctiaDidacticaBaza()->NormaTotala()) * 100;
      // The full norm of a teaching position depends on seniority in education and on the grade,
      // so both have to be right for the share to be. A position missing from the list counts as
      // norm 0.
      const int64_t D = functie ? functie->Norma(LuniVechime(a, 1), a->Inregistrare()->GetGradDidactic1()) : 0;
      q = cat(N, D, mesaj);
    } else {
      const int64_t N = static_cast<int64_t>(a->GetFunctiaNondidacticaBaza()->Inregistrare()->GetDimensiuneNorma1()) * 100;
      // The cast gives null for a missing position as well as for one of another kind; both lead
      // to 0 and so to the message.
      const auto* nd = dynamic_cast<const data::TFunctieNondidactica*>(functie);
      q = cat(N, nd ? nd->Ore : 0, mesaj);
    }
  } else if (LinieSecundara(a, f)) {
    const data::TFunctie* functie = FunctiaDeLa(a->IndexFunctieSecundara());
    // A secondary position is read from the non-didactic employment only, and its message names
    // the position too, as the employee has two.
    const int64_t N = static_cast<int64_t>(a->GetFunctiaNondidacticaSecundara()->Inregistrare()->GetDimensiuneNorma1()) * 100;
    const auto* nd = dynamic_cast<const data::TFunctieNondidactica*>(functie);
    q = cat(N, nd ? nd->Ore : 0, QStringLiteral("Nume functie:%1, Angajat: %2").arg(FromAnsi(f), NumeAngajat(a)));
  }
  return RotunjesteDiv(q, 100, 50);
}

int64_t TCampSalarConformLegii2009::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  // Pozitii is set only while the table is being built, so the amount columns must not be asked
  // for a value afterwards.
  return ValoareLaColoana(c, Pozitii->Salar2009);
}
int64_t TCampSalarVechime2009::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return ValoareLaColoana(c, Pozitii->Vechime2009);
}
int64_t TCampSalarConformLegii::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return ValoareLaColoana(c, Pozitii->SalarLege);
}

int64_t TCampNormaInScoala::Valoare(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString& f, int32_t) {
  // Either the base or the secondary norm is taken, never their sum, as one row stands for one
  // position.
  if (LinieDeBaza(a, f))
    return a->EsteDidactic() ? a->GetFunctiaDidacticaBaza()->NormaTotala()
                             : a->GetFunctiaNondidacticaBaza()->Inregistrare()->GetDimensiuneNorma1();
  if (LinieSecundara(a, f)) return a->GetFunctiaNondidacticaSecundara()->Inregistrare()->GetDimensiuneNorma1();
  return 0;
}

int64_t TCampNormaAiurea::Valoare(data::TAngajat* a, const TCalculOIncadrare&, const AnsiString&, int32_t) {
  const data::TTipIncadrare t = a->Inregistrare()->GetTipIncadrare1();
  // Only the two employment types with a completing didactic part have a norm elsewhere; for other
  // employees the second employment isn't even asked for.
  if (!a->EsteDidactic() || (t != data::tiDidacticaCompletata && t != data::tiDidacticaComletataSecondata)) return 0;
  const data::TIncadrareDidacticaSimpla* c = a->GetFunctiaDidacticaCompletare();
  return c ? c->NormaTotala() : 0;
}

int64_t TSalarCompensat::Valoare(data::TAngajat* a, const TCalculOIncadrare& k, const AnsiString&, int32_t) {
  const int64_t s = ValoareLaColoana(k, Pozitii->SalarIncadrare);
  if (!a->Inregistrare()->GetNuPrimesteCoeficientCompensare1()) return s;
  const auto* conf = calculation::ConfigurareCurenta().Inregistrare();
  // The coefficient counts in ten-thousandths: 2000 with 750 gives 1500000, and divided by 10000
  // an addition of 150. When compensation goes by gross pay, nothing is added here.
  const int64_t c = conf->GetCompensareaDupaBrut1() ? 0 : s * conf->GetCoeficientCompensare1();
  return s + RotunjesteDiv(c, 10000, 5000);
}

// Read from the bonus list at each call, so the title follows the bonus's current name. IndexSpor
// must be a valid index in that list.
AnsiString TCampSpor::TitluScurt() const { return Spor(IndexSpor)->Inregistrare()->GetNumeSpor1(); }

int64_t TCampSpor::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  // at() throws if the bonus list has grown since the positions were worked out, instead of
  // reading past the end.
  return ValoareLaColoana(c, Pozitii->ColoanaSpor.at(static_cast<size_t>(IndexSpor)));
}

int64_t TProcentPentruSpor::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return ValoareLaColoana(c, Pozitii->ColoanaProcent.at(static_cast<size_t>(IndexSpor)));
}

int64_t TCampNumarOreNoapte::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return ValoareLaColoana(c, Pozitii->OreNoapte);
}
int64_t TCampSporNoapte::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return ValoareLaColoana(c, Pozitii->SporNoapte);
}

namespace {
template <typename... T>
bool EsteUnul(const TCampStatDeFunctiuni* c) {
  // Tests the column against each listed kind; a class derived from a listed one matches as well.
  // Written as a plain function, it can be handed to Suma as the chooser.
  return ((dynamic_cast<const T*>(c) != nullptr) || ...);
}
bool PlataCuOraSeparata(data::TAngajat* a) {
  // Modes 2 and 3 send the hourly pay to the cumulation columns, other modes to the hourly-pay
  // columns. The two pairs of columns ask this same question, so for one row at least one pair is
  // 0 and a total may include both without counting an amount twice.
  const int32_t m = a->Inregistrare()->GetModIncadrarePCO11();
  return m != 2 && m != 3;
}
int64_t OrePCO(const TListaPozitii* p, const TCalculOIncadrare& c) {
  // Adds the three hour columns of the calculation; one that is missing counts as 0.
  return ValoareLaColoana(c, p->NrOre) + ValoareLaColoana(c, p->NrOre50) + ValoareLaColoana(c, p->NrOre100);
}
}  // namespace

int64_t TCampTotalFaraPCO::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString& f, int32_t i) {
  // The choice is made among the columns in the list, so a night bonus column that the settings
  // leave out adds nothing here. The same goes for the totals below.
  return Campuri->Suma(EsteUnul<TCampAltSpor, TCampSporNoapte>, a, c, f, i);
}
int64_t TCampNrOrePCO::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return PlataCuOraSeparata(a) ? OrePCO(Pozitii, c) : 0;
}
int64_t TSumaOrePCO::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return PlataCuOraSeparata(a) ? ValoareLaColoana(c, Pozitii->SumaPCO) : 0;
}
int64_t TCampNrOreCumul::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return PlataCuOraSeparata(a) ? 0 : OrePCO(Pozitii, c);
}
int64_t TCampSumaOreCumul::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString&, int32_t) {
  return PlataCuOraSeparata(a) ? 0 : ValoareLaColoana(c, Pozitii->SumaPCO);
}
int64_t TCampTotalInclusivPCO::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString& f,
                                       int32_t i) {
  // Takes the two hourly-pay sums, of which at most one is filled, but not the hour counts, which
  // are no amounts.
  return Campuri->Suma(EsteUnul<TCampAltSpor, TSumaOrePCO, TCampSumaOreCumul, TCampSporNoapte>, a, c, f, i);
}
int64_t TCampPrima2p::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString& f, int32_t i) {
  const int64_t s = Campuri->Suma(
      [](const TCampStatDeFunctiuni* k) {
        // Only other bonuses subject to social contributions count. The type test has to come
        // first, as IndexSpor exists only on bonus columns.
        const auto* alt = dynamic_cast<const TCampAltSpor*>(k);
        return alt && Spor(alt->IndexSpor)->Inregistrare()->GetContributiiSociale1();
      },
      a, c, f, i);
  // Two percent, with an exact half going down: a base of 1275 gives 2550, 25 remainder 50, and
  // stays 25; 1276 gives 26.
  return RotunjesteDiv(s * 2, 100, 50);
}
int64_t TCampCompensatiiTranzitorii::Valoare(data::TAngajat*, const TCalculOIncadrare& c, const AnsiString&,
                                             int32_t) {
  return ValoareLaColoana(c, Pozitii->Compensatii);
}
int64_t TCampTotalDrepturi::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString& f, int32_t i) {
  return Campuri->Suma(
      [](const TCampStatDeFunctiuni* k) {
        // Base-salary bonuses decide for themselves: those of 2009 are shown for comparison and
        // stay out of the total.
        if (const auto* b = dynamic_cast<const TCampSporInclusInBaza*>(k)) return !b->Spor2009;
        // Lists the single amounts and none of the total columns, which would count the same money
        // twice. TCampPrima2p sums other columns itself, so it must not in turn pick this total,
        // or the calls would never end.
        return EsteUnul<TCampAltSpor, TSumaOrePCO, TCampSumaOreCumul, TCampPrima2p, TCampSporNoapte, TSalarCompensat2,
                        TCampCompensatiiTranzitorii>(k);
      },
      a, c, f, i);
}
int64_t TReducere25::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString& f, int32_t i) {
  const int64_t v = ValoareTotalDrepturi(Campuri, a, c, f, i);
  // A quarter, where remainders 2 and 3 round up: 102 gives 25 remainder 2 and becomes 26, while
  // 101 stays at 25. Unlike in the other roundings, an exact half goes up.
  return RotunjesteDiv(v, 4, 1);
}
int64_t TDrepturiReduseCu25::Valoare(data::TAngajat* a, const TCalculOIncadrare& c, const AnsiString& f, int32_t i) {
  // Subtracts the cut as its own column shows it, rounding included, so the three printed figures
  // agree: 102 less 26 is 76. If the list has no cut column, the full total remains.
  int32_t r = 0;
  for (int32_t j = 0; j < Campuri->Count(); ++j)
    if (auto* t = dynamic_cast<TReducere25*>(Campuri->Camp(j))) {
      r = static_cast<int32_t>(t->Valoare(a, c, f, i));
      break;
    }
  return static_cast<int64_t>(ValoareTotalDrepturi(Campuri, a, c, f, i)) - r;
}

// ------------------------------------------------------------ lists and rows

TCampStatDeFunctiuni* TListaCampuri::Add(std::unique_ptr<TCampStatDeFunctiuni> Camp) {
  // The list owns the column. The returned pointer stays good while the list lives, since a
  // growing vector moves the owning pointers and not the columns.
  campuri_.push_back(std::move(Camp));
  return campuri_.back().get();
}

void TListaCampuri::Ordoneaza() {
  // Swaps neighbours until the text columns stand before the numeric ones, keeping the order
  // inside both kinds: N1 T1 N2 T2 becomes T1 T2 N1 N2.
  bool schimbat = true;
  while (schimbat) {
    schimbat = false;
    for (size_t i = 0; i + 1 < campuri_.size(); ++i)
      if (campuri_[i]->TipValoare() != 0 && campuri_[i + 1]->TipValoare() == 0) {
        std::swap(campuri_[i], campuri_[i + 1]);
        schimbat = true;
      }
  }
  // The number of numeric columns is what tells a row where they begin, so Ordoneaza has to run
  // after the last Add and before rows are filled.
  NumarNumerice = 0;
  for (const auto& c : campuri_) NumarNumerice += c->TipValoare() != 0 ? 1 : 0;
}

// There is one text per column but one number per numeric column only, so the two lists have
// different indexes.
TLinieCentralizata::TLinieCentralizata(int32_t NumarCampuri, int32_t NumarNumerice)
    : Texte(static_cast<size_t>(NumarCampuri), " "), Valori(static_cast<size_t>(NumarNumerice), 0) {}

void TLinieCentralizata::Completeaza(const TListaCampuri& Campuri, data::TAngajat* a, int32_t Index,
                                     const AnsiString& NumeFunctie, const TCalculOIncadrare& Calcul) {
  Angajat = a;
  const int32_t n = Campuri.Count();
  // Needs the order made by Ordoneaza. With 30 columns, 18 of them numeric, the first numeric one
  // is column 12 and its value goes to Valori[0].
  const int32_t primaNumerica = n - Campuri.NumarNumerice;
  for (int32_t i = 0; i < n; ++i) {
    TCampStatDeFunctiuni* c = Campuri.Camp(i);
    // Numeric columns deliver a text too, so the grid can be filled from Texte alone; Valori keeps
    // the same figures unformatted for the sums.
    Texte[static_cast<size_t>(i)] = c->Text(a, Calcul, NumeFunctie, Index);
    if (i >= primaNumerica) Valori[static_cast<size_t>(i - primaNumerica)] = c->Valoare(a, Calcul, NumeFunctie, Index);
  }
}

}  // namespace printing

// ------------------------------------------------------------ the build

namespace printing {

namespace {

using TContextStat = calculation::TEvaluareAngajat;

// Puts the employee's maternity-leave flag back however the split ends.
class TPastreazaMaternitate {
 public:
  explicit TPastreazaMaternitate(data::TAngajat* a) : a_(a), v_(a->Inregistrare()->GetConcediuMaternitate1()) {}
  ~TPastreazaMaternitate() { a_->Inregistrare()->SetConcediuMaternitate1(v_); }
  // A copy would write the flag back a second time, at a moment of its own.
  TPastreazaMaternitate(const TPastreazaMaternitate&) = delete;
  TPastreazaMaternitate& operator=(const TPastreazaMaternitate&) = delete;

 private:
  data::TAngajat* a_;
  bool v_;
};

}  // namespace

// Makes the columns in their printed order and notes in Index where the ones needed elsewhere
// ended up. Index may be null. Entries for columns that are left out keep the default of
// TIndexTransfer.
std::unique_ptr<TListaCampuri> ListaCampuriStat(TIndexTransfer* Index) {
  auto l = std::make_unique<TListaCampuri>();
  TIndexTransfer idx;
  // Takes over the new column and returns its index. That index is right only while later columns
  // are appended, not inserted.
  auto adauga = [&l](auto* c) {
    l->Add(std::unique_ptr<TCampStatDeFunctiuni>(c));
    return l->Count() - 1;
  };
  const data::TListaSporuri& sporuri = calculation::ListaSporuriCurenta();
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  // A town hall's table leaves off what only teaching staff have (the
  // teaching grade, the form-master bonus...) unless an employee has it.
  const bool primarie = calculation::PrimariaCurenta();
  const data::TListaAngajati* angajati = &calculation::ListaAngajatiCurenta();
  auto lasat = [&](int32_t i) { return calculation::SporLasatDeoparte(primarie, *sporuri.GetSpor(i), angajati); };
  // 1.
  idx.Nume = adauga(new TCampNumeSiPrenume);
  idx.Functia = adauga(new TCampFunctia);
  idx.Studii = adauga(new TCampStudiiAbsolvite);
  idx.Specialitatea = adauga(new TCampSpecialitatea);
  adauga(new TCampModIncadrare);
  // The norm at other schools, further down, hangs on this same test, so the two columns appear or
  // vanish together.
  if (!calculation::ColoanaLasataDeoparte(primarie, 700, angajati)) idx.Grad = adauga(new TCampGrad);
  idx.Transa = adauga(new TCampTransaVechime);
  adauga(new TCampVechimeInMunca);
  adauga(new TCampVechimeInInvatamant);
  adauga(new TCampVechimeLaCatedra);
  adauga(new TContinutulNormei);
  idx.Posturi = adauga(new TNumarPosturi);
  adauga(new TCampSalarConformLegii2009);
  // 2.
  for (int32_t i = 0; i < sporuri.NumarSporuri(); ++i) {
    const auto* r = sporuri.GetSpor(i)->Inregistrare();
    if (r->GetClasificareIan20101() == 1 && r->GetSalarDeBaza1() && !lasat(i)) {
      auto* c = new TCampSporInclusInBaza(i);
      // The mark keeps these columns out of TCampTotalDrepturi.
      c->Spor2009 = true;
      adauga(c);
    }
  }
  // 3.
  adauga(new TCampSalarVechime2009);
  idx.SalarLege = adauga(new TCampSalarConformLegii);
  idx.NormaInScoala = adauga(new TCampNormaInScoala);
  if (!calculation::ColoanaLasataDeoparte(primarie, 700, angajati)) adauga(new TCampNormaAiurea);
  adauga(new TSalarCompensat2);
  // Index just after the base-salary part. It starts after the salary column and moves on with
  // each base bonus, so it is also right when there is none.
  idx.DupaSporuriBaza = l->Count();
  auto clasa = [&](int32_t i, int32_t coloana) {
    const int32_t c = sporuri.GetSpor(i)->Inregistrare()->GetAsimilatClasei1();
    // Only classes listed in kClaseTransfer are noted. If two bonuses share a class, the later
    // column replaces the earlier one.
    for (int k = 0; k < 9; ++k)
      if (kClaseTransfer[k] == c) idx.Clase[k] = coloana;
  };
  // 4. and 5.
  for (const bool oug : {true, false})
    for (int32_t i = 0; i < sporuri.NumarSporuri(); ++i) {
      // The outer loop goes over the list twice, first for bonuses with SalarOug1231 set, then for
      // the rest; inside each half the list order stays.
      const auto* r = sporuri.GetSpor(i)->Inregistrare();
      if (r->GetClasificareIan20101() != 0 || !r->GetSalarDeBaza1() || r->GetSalarOug1231() != oug || lasat(i))
        continue;
      // The percentage has to be added before its amount, so that it stands directly to the left
      // of it.
      if (r->GetVreauProcentInStatulDePlata1()) adauga(new TProcentPentruSpor(i));
      auto* c = new TCampSporInclusInBaza(i);
      c->SporOug123 = oug;
      clasa(i, adauga(c));
      idx.DupaSporuriBaza = l->Count();
    }
  // 6.
  for (int32_t i = 0; i < sporuri.NumarSporuri(); ++i) {
    const auto* r = sporuri.GetSpor(i)->Inregistrare();
    // Bonuses of classification 0 outside the base salary. Together with the two loops above, a
    // bonus gets at most one amount column.
    if (r->GetClasificareIan20101() == 0 && !r->GetSalarDeBaza1() && !lasat(i)) clasa(i, adauga(new TCampAltSpor(i)));
  }
  // 7.
  if (luna.AfisezSporulDeNoapte) {
    // Leaving the night columns out here also takes the night bonus out of the totals, which sum
    // only columns in the list.
    adauga(new TCampNumarOreNoapte);
    adauga(new TCampSporNoapte);
  }
  if (luna.AfisezTotalFaraPlataCuOra) adauga(new TCampTotalFaraPCO);
  if (luna.AfisezPlataCuOra) {
    adauga(new TCampNrOrePCO);
    adauga(new TSumaOrePCO);
  }
  if (luna.AfisezCumulDeFunctii) {
    adauga(new TCampNrOreCumul);
    adauga(new TCampSumaOreCumul);
  }
  if (luna.AfisezTotalInclusivPlataCuOra) adauga(new TCampTotalInclusivPCO);
  if (luna.AfisezPrime2) idx.Prima2p = adauga(new TCampPrima2p);
  // 8.
  adauga(new TCampCompensatiiTranzitorii);
  // Has to be in the list for the two columns of the cut, which look it up there and would
  // otherwise work with 0.
  adauga(new TCampTotalDrepturi);
  // The cut is shown in the months it applies to only, whatever the box.
  if (luna.AfisezReducere25 &&
      calculation::LunaCuReducere(calculation::ConfigurareCurenta(), luna.Luna(), luna.An())) {
    adauga(new TReducere25);
    adauga(new TDrepturiReduseCu25);
  }
  // Texts already stand before numbers: the exchanges move nothing, the
  // indexes above stay right.
  l->Ordoneaza();
  if (Index) *Index = idx;
  return l;
}

TStatDeFunctiuni ConstruiesteStatDeFunctiuni() {
  // The steps depend on each other: the statement's columns are brought up to date before their
  // positions are read, and the columns are connected before a row is filled. On failure the
  // result comes back with Esuat set, no reports and no cells.
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  TStatDeFunctiuni r;
  // 1.
  stat.ActualizeazaColoanele(1, true);
  r.Campuri = ListaCampuriStat(&r.Index);
  TListaCampuri& campuri = *r.Campuri;
  TListaPozitii pozitii(stat.LiniaDeCalcul, calculation::ListaSporuriCurenta());
  for (int32_t i = 0; i < campuri.Count(); ++i) {
    // pozitii is a local object, so this pointer is of use only during the build. The list pointer
    // is different: the list is held by r.Campuri and stays in place when r is returned.
    campuri.Camp(i)->Pozitii = &pozitii;
    campuri.Camp(i)->Campuri = &campuri;
  }
  const int32_t nCampuri = campuri.Count();
  const int32_t nNumerice = campuri.NumarNumerice;
  const int32_t nGrupe = calculation::NumarGrupe();
  data::TListaAngajati& angajati = calculation::ListaAngajatiCurenta();
  data::TListaFunctii& functii = calculation::ListaFunctiiCurenta();
  // A list for each group, so that rows can be collected employee by employee and still come out
  // by group.
  std::vector<TGrupaFunctii> grupe(static_cast<size_t>(std::max(0, nGrupe)));

  // 2. and 3.
  {
    TContextStat c;
    TListaCalcule lista;
    for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
      data::TAngajat* a = angajati.GetAngajat(i);
      // Employees marked this way get no row and no report either.
      if (a->Inregistrare()->GetNuApareInStatulDeFunctiuni1()) continue;
      lista.clear();
      // The evaluator is shared by all employees and has to be set to the current one before c.X
      // is handed on.
      c.Angajat(a, false);
      {
        // The inner block ends before the rows are filled, so the columns already see the restored
        // flag.
        TPastreazaMaternitate pastreaza(a);
        if (a->EsteSecondat())
          CentralizeazaAngajatIncurcat(r.Esuat, a, lista, c.X, 1);
        else
          CentralizeazaAngajatSimplu(r.Esuat, a, lista, c.X, 1);
      }
      // Both none and several positions are reported. This doesn't stop the build; an employee
      // with two positions simply gets two rows.
      if (lista.size() != 1)
        r.Rapoarte.push_back(ToAnsi(QStringLiteral("Angajatul %1 apare cu la %2 pozitii")
                                        .arg(NumeAngajat(a))
                                        .arg(static_cast<int>(lista.size()))));
      // If the split itself failed, the loop is skipped and the test below ends the build.
      for (size_t v = 0; v < lista.size() && !r.Esuat; ++v) {
        const TCalculOIncadrare& k = *lista[v];
        const data::TFunctie* f = functii.GetFunctie(k.IndexFunctie);
        if (f->Grupa < 0 || f->Grupa >= nGrupe) {
          // No group list has room for it: the table would lose the row.
          platform::ShowMessage(
              QStringLiteral("La angajatul %1 functia a fost interpretata gresit").arg(NumeAngajat(a)));
          r.Esuat = true;
          break;
        }
        auto linie = std::make_unique<TLinieCentralizata>(nCampuri, nNumerice);
        // Texts and numbers are taken now, because lista is cleared for the next employee.
        linie->Completeaza(campuri, a, static_cast<int32_t>(v), f->Nume, k);
        grupe[static_cast<size_t>(f->Grupa)].push_back(std::move(linie));
      }
      if (r.Esuat) {
        platform::ShowMessage(QStringLiteral("Nu pot crea centralizatorul"));
        r.Rapoarte.clear();
        return r;
      }
    }
  }

  // 4.
  int32_t rinduri = 1;
  // Must count exactly the rows written below: a title row, each group that isn't empty plus its
  // total, and the general total. Groups of 3, 0 and 2 rows give 1 + 4 + 3 + 1 = 9.
  for (const TGrupaFunctii& g : grupe)
    if (!g.empty()) rinduri += static_cast<int32_t>(g.size()) + 1;
  ++rinduri;
  // One more than the list, as grid column 0 holds the running number and field c stands in column
  // c + 1.
  const int32_t coloane = nCampuri + 1;
  const int32_t primaNumerica = nCampuri - nNumerice;
  r.Celule.assign(static_cast<size_t>(rinduri), std::vector<AnsiString>(static_cast<size_t>(coloane)));
  // Stays null for the title and total rows, which belong to no employee.
  r.Angajati.assign(static_cast<size_t>(rinduri), nullptr);
  r.RanduriTotal.assign(static_cast<size_t>(rinduri), 0);
  // In this matrix numeric field j is simply column j. With 12 text columns, field 0 is thus
  // column 0 here but column 13 in Celule.
  r.Sume = std::make_unique<TSmartBloc>(coloane);
  r.Sume->SetRowCount(rinduri);
  std::vector<int32_t> tip(static_cast<size_t>(nNumerice));
  for (int32_t j = 0; j < nNumerice; ++j) {
    // Row 0 of the matrix tells its reader how to format a column: 0 for whole amounts, 2 for
    // hundredths. The same number formats the total rows.
    tip[static_cast<size_t>(j)] = campuri.Camp(primaNumerica + j)->TipValoare() == 1 ? 0 : 2;
    r.Sume->SetValoare(j, 0, tip[static_cast<size_t>(j)]);
  }
  // Writes a total row as text only, with the label in the name column and the number column left
  // empty. The amounts don't go into Sume, whose cells for such rows stay 0.
  auto rindSume = [&](int32_t rind, const AnsiString& eticheta, const std::vector<int64_t>& sume) {
    std::vector<AnsiString>& celule = r.Celule[static_cast<size_t>(rind)];
    celule[1] = eticheta;
    for (int32_t j = 0; j < nNumerice; ++j)
      celule[static_cast<size_t>(primaNumerica + j + 1)] =
          calculation::ValoareInText(tip[static_cast<size_t>(j)], sume[static_cast<size_t>(j)]);
  };

  // 5. and 6.
  int32_t rind = 1, numar = 1;
  std::vector<int64_t> general(static_cast<size_t>(nNumerice), 0);
  for (int32_t g = 0; g < nGrupe; ++g) {
    const TGrupaFunctii& grupa = grupe[static_cast<size_t>(g)];
    // Skipped together with its total, just as in the row count above.
    if (grupa.empty()) continue;
    std::vector<int64_t> sume(static_cast<size_t>(nNumerice), 0);
    for (const auto& linie : grupa) {
      std::vector<AnsiString>& celule = r.Celule[static_cast<size_t>(rind)];
      // The running number goes on from group to group and leaves out total rows.
      celule[0] = std::to_string(numar++);
      for (int32_t i = 0; i < nCampuri; ++i) celule[static_cast<size_t>(i + 1)] = linie->Texte[static_cast<size_t>(i)];
      for (int32_t j = 0; j < nNumerice; ++j) {
        const int64_t x = linie->Valori[static_cast<size_t>(j)];
        // The sums are taken from the numbers, not from the printed texts, so formatting can't
        // change a total.
        sume[static_cast<size_t>(j)] = platform::CheckedAdd(sume[static_cast<size_t>(j)], x);
        r.Sume->SetValoare(j, rind, x);
      }
      r.Angajati[static_cast<size_t>(rind)] = linie->Angajat;
      ++rind;
    }
    // Turned into a QString for the capitals, since accented letters in ANSI text would need the
    // right code page.
    rindSume(rind, "TOTAL " + ToAnsi(FromAnsi(calculation::NumeGrupaInStatulCurent(g)).toUpper()), sume);
    r.RanduriTotal[static_cast<size_t>(rind)] = 1;
    // The general total adds up group totals, so it agrees with the figures printed above it.
    for (int32_t j = 0; j < nNumerice; ++j)
      general[static_cast<size_t>(j)] = platform::CheckedAdd(general[static_cast<size_t>(j)], sume[static_cast<size_t>(j)]);
    ++rind;
  }
  rindSume(rind, "TOTAL GENERAL", general);

  // 7.
  for (int32_t c = 0; c < nCampuri; ++c) r.Celule[0][static_cast<size_t>(c + 1)] = campuri.Camp(c)->TitluColoana();

  // 9.
  r.ColoaneTotal.resize(static_cast<size_t>(nCampuri));
  // The running-number column has no field of its own and gets its definition here. The
  // definitions thus match the grid columns, while ColoaneTotal goes by field and is one shorter.
  r.DefinitiiTiparire.push_back({"Nr||", 0});
  for (int32_t c = 0; c < nCampuri; ++c) {
    const TCampStatDeFunctiuni* camp = campuri.Camp(c);
    r.ColoaneTotal[static_cast<size_t>(c)] = camp->EsteTotal();
    AnsiString g1, g2, g3;
    camp->GrupeTitlu(g1, g2, g3);
    // Title, group and subgroup are divided by bars, and empty parts keep theirs: the work
    // seniority column gives "Vechime munca|VECHIMI|", the position column "*Functia||".
    r.DefinitiiTiparire.push_back({g1 + camp->TitluScurt() + "|" + g2 + "|" + g3, 0});
  }
  // Counted in grid columns, hence one more than the field index.
  r.PrimaColoanaNumerica = primaNumerica + 1;

  // 10.
  if (r.Rapoarte.empty())
    r.Rapoarte = {"Nu aveti nici un angajat care sa apara de 2 ori in statul de functiuni",
                  "Nu aveti nici un angajat care sa nu apara in statul de functiuni",
                  "   cu exceptia celor marcati in fisa personala"};
  // The columns no longer read the positions that go with the build.
  for (int32_t i = 0; i < campuri.Count(); ++i) campuri.Camp(i)->Pozitii = nullptr;
  return r;
}

}  // namespace printing
