#include "data/LimiteCampuri.h"

#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/DateStat.h"
#include "data/Enumerations.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "data/TextCase.h"
#include "data/ValueStream.h"
#include "data/ZileCedate.h"

namespace data {

namespace {

using F = TFelLimita;

// Amounts (lei; whole old lei or ten-thousandths of a new leu where the
// configuration says so): nine digits either way, as in the month's file.
constexpr int32_t kSuma = kSumaMaxima;
// Amounts kept in 64 bits (the evaluation adds them in 64 bits): thirteen
// digits, so that one times a percent in ten-thousandths (10^6 for 100 %)
// stays within 64 bits.
constexpr int64_t kSuma64 = 4'000'000'000'000;
// A value whose meaning nothing in the program gives (stored only): as wide
// as two of them can be added in 32 bits.
constexpr int32_t kLarg = 999999999;
// Hours, in hundredths or whole: the month's bound for hours.
constexpr int32_t kOre = kOreMaxim;
// Whole percents (a bonus of 1000 % is beyond any rule).
constexpr int32_t kProcent = 1000;
// Months of seniority in the bands of a table (the last band ends at 99999).
constexpr int32_t kLuniVechime = 99999;
// Months of the seniority bands of the positions' salary methods.
constexpr int32_t kLuniTranse = 999999;
// A choice among the items of a list the windows show (-1 for none): kept to
// one digit, a value past the list's items showing as no choice.
constexpr int32_t kAlegere = 9;
// Months of a seniority's correction, either way.
constexpr int32_t kCorectieVechime = 12000;
// The modes of employment: "Contract de munca", "Completare norma", "Cumul
// intern", "Cumul extern", "Plata cu ora intern", "Plata cu ora extern".
constexpr int32_t kModuriIncadrare = 6;
// Rows of a table, positions, bonuses: far above any institution.
constexpr int32_t kRanduri = 10000;

class TTabel {
 public:
  TTabel();
  const TLimita* Cauta(std::string_view clasa, std::string_view camp) const {
    auto it = limite_.find(Cheie(clasa, camp));
    return it == limite_.end() ? nullptr : &it->second;
  }

 private:
  // The class without the record layer's "V2" and with the configuration's
  // record under both its names; the field without regard to case.
  static std::string Cheie(std::string_view clasa, std::string_view camp) {
    if (clasa.ends_with("V2")) clasa.remove_suffix(2);
    if (clasa == "TStructuraConfigurare") clasa = "TTStructuraConfigurare";
    std::string k(clasa);
    k += '.';
    k += LowerAscii(camp);
    return k;
  }
  void A(std::string_view clasa, std::string_view camp, std::string ce, F fel, int64_t minim, int64_t maxim,
         TRegulaLunii regula = TRegulaLunii::Niciuna) {
    texte_.push_back(std::move(ce));
    limite_.emplace(Cheie(clasa, camp), TLimita{texte_.back().c_str(), fel, minim, maxim, regula});
  }
  // A choice among `valori` items (0 to valori - 1, -1 for none): a damaged
  // code is brought to `implicit`, the default of a new record.
  void C(std::string_view clasa, std::string_view camp, std::string ce, int32_t valori, int32_t implicit,
         int32_t minim = -1) {
    texte_.push_back(std::move(ce));
    limite_.emplace(Cheie(clasa, camp),
                    TLimita{texte_.back().c_str(), F::Cod, minim, valori - 1, TRegulaLunii::Niciuna, true, implicit});
  }
  // An enumeration field: its ordinals, from the value table.
  void E(std::string_view clasa, std::string_view camp, std::string ce, std::string_view tip) {
    const EnumerationInfo* e = FindEnumeration(tip);
    A(clasa, camp, std::move(ce), F::Cod, 0, e ? static_cast<int32_t>(e->Values.size()) - 1 : 0);
  }
  // The default a damaged code of a declared field is brought to.
  void Implicit(std::string_view clasa, std::string_view camp, int64_t implicit) {
    TLimita& l = limite_.at(Cheie(clasa, camp));
    l.AreImplicit = true;
    l.Implicit = implicit;
  }
  // A figure typed for one month (TLimita::PeLuna).
  void PeLuna(std::string_view clasa, std::string_view camp) { limite_.at(Cheie(clasa, camp)).PeLuna = true; }
  void Angajat();
  void Configurare();
  void Altele();

  std::deque<std::string> texte_;
  std::unordered_map<std::string, TLimita> limite_;
};

TTabel::TTabel() {
  Angajat();
  Configurare();
  Altele();
}

void TTabel::Angajat() {
  const char* c = "TAngajat";
  E(c, "TipIncadrare", "tipul incadrarii", "TTipIncadrare");
  E(c, "Stare", "starea de sanatate", "TStareDeSanatate");
  // The choices by their lists' items, each brought to its default when damaged.
  C(c, "IncadrareVenit", "tipul de venit (conditii de munca)", 3, 0);
  A(c, "SalarReferintaPlataCuOra", "salarul de referinta pentru plata cu ora secundar", F::Suma, -kSuma64, kSuma64);
  A(c, "NrOreReferinta", "numarul de ore la care se raporteaza plata cu ora secundar", F::Numar, 0, kOre);
  A(c, "Sporuri1", "procentul sporurilor la plata cu ora 1", F::Procent, -100, kProcent);
  A(c, "Sporuri2", "procentul sporurilor la plata cu ora 2", F::Procent, -100, kProcent);
  C(c, "Formula", "formula de calcul a platii cu ora", 2, 0);
  A(c, "NrOreRaportSporSpecial", "numarul de ore la care se raporteaza sporul special", F::Numar, 0, kOre);
  A(c, "ProcentSporSpecial", "procentul sporului special", F::Procent, 0, kProcent);
  A(c, "SalarSporSpecial", "salarul la care se raporteaza sporul special", F::Suma, -kSuma, kSuma);
  C(c, "MetodaSporSpecial", "salarul sporului special (grila sau specificat)", 2, 0);
  C(c, "ModIncadrareBaza", "modul de incadrare al functiei de baza", kModuriIncadrare, 0);
  C(c, "ModIncadrareSecundar", "modul de incadrare al functiei secundare", kModuriIncadrare, 0);
  C(c, "ModIncadrarePCO1", "modul de incadrare pentru plata cu ora 1", kModuriIncadrare, 4);
  C(c, "ModIncadrarePCO2", "modul de incadrare pentru plata cu ora 2", kModuriIncadrare, 4);
  C(c, "ModIncadrareCumul", "modul de incadrare pentru cumul", kModuriIncadrare, 2);
  C(c, "ModIncadrareChPersonal", "modul de incadrare (fisa veche)", kModuriIncadrare, 0);
  // Positions by their 1-based number in the position list (0 none), and the
  // cached 0-based indexes (-1 none).
  A(c, "IncadrarePCO", "functia pentru plata cu ora 2", F::Cod, -1, kRanduri);
  A(c, "IncadrareCumul", "functia pentru rubrica cumul de functii", F::Cod, -1, kRanduri);
  A(c, "IndexFunctie", "indexul functiei de baza", F::Cod, -1, kRanduri);
  A(c, "IndexFunctie2", "indexul functiei secundare", F::Cod, -1, kRanduri);
  // Typed in the statement: a day of the month beside the days worked and
  // the leaves, and the month's hours (hundredths).
  A(c, "NrZileFaraPlataIngrijireCopil", "zilele de ingrijire copil fara plata", F::Zile, 0, kZileMaxim,
    TRegulaLunii::ZileAngajare);
  // "Salariat", "Colaborator", "Alta situatie", "Nu apare in declaratie".
  C(c, "ApareInDeclaratieSanatate", "modul in care apare in declaratia de sanatate", 4, 0);
  // The medical-leave calculator: month code month + 100 x year.
  A(c, "cm_cod_luna", "luna cifrelor concediului medical", F::Cod, 0, 12 + 100 * kAnMaxim);
  for (int i = 1; i <= 6; ++i)
    A(c, "cm_salar_" + std::to_string(i),
      "salariul lunii " + std::to_string(i) + " pentru calculul concediului medical", F::Suma, -kSuma, kSuma);
  A(c, "cm_procent", "procentul pentru calculul concediului medical", F::Procent, 0, 100);
  A(c, "cm_zile_fs", "zilele de concediu medical platite din fondul de salarii", F::Zile, 0, kZileMaxim);
  A(c, "cm_zile_cas", "zilele de concediu medical platite din fondul CAS", F::Zile, 0, kZileMaxim);
  A(c, "cm_fs", "suma concediului medical din fondul de salarii", F::Suma, -kSuma, kSuma);
  A(c, "cm_cas", "suma concediului medical din fondul CAS", F::Suma, -kSuma, kSuma);
  A(c, "cm_automat", "indicatorul de calcul automat al concediului medical", F::Numar, -kLarg, kLarg);
  A(c, "SalarPentru85procente", "salariul pentru ingrijire copil", F::Suma, -kSuma, kSuma);
  A(c, "NrOreSuplimentare75", "orele suplimentare 75%", F::Ore, 0, kOre, TRegulaLunii::OreLunii);
  A(c, "NrOreSuplimentare100", "orele suplimentare 100%", F::Ore, 0, kOre, TRegulaLunii::OreLunii);
  A(c, "SalarBazaOreSuplimentare", "salarul de baza al orelor suplimentare", F::Suma, -kSuma, kSuma);
  A(c, "BrutAlteScoliDeducere", "brutul de la alte scoli pentru deducere", F::Suma, -kSuma, kSuma);
  A(c, "SindicatAlteScoliDeducere", "sindicatul de la alte scoli pentru deducere", F::Suma, -kSuma, kSuma);
  // 2 the town hall's sheet, any other the school's.
  A(c, "ModelFisaPersonala", "modelul fisei personale", F::Cod, -1, kAlegere);
  Implicit(c, "ModelFisaPersonala", 0);
  A(c, "ProcentPrima", "procentul primei", F::Procent, 0, 100);
  A(c, "ProcentPrima2", "procentul primei a doua", F::Procent, 0, 100);
  A(c, "ProcentPrima3", "procentul primei a treia", F::Procent, 0, 100);
  A(c, "ProcentSporNoapte", "procentul sporului de noapte", F::Procent, 0, kProcent);
  // 1 to 12 (studies and grade), 0 when the list was left without a choice.
  A(c, "GradDidactic", "gradul didactic", F::Cod, 0, 12);
  A(c, "NrOreSambataDuminica", "orele lucrate sambata si duminica", F::Ore, 0, kOre, TRegulaLunii::OreLunii);
  A(c, "PrimaDeVacanta", "prima de vacanta", F::Suma, -kSuma64, kSuma64);
  for (int i = 1; i <= 20; ++i)
    A(c, "UserPCO" + std::to_string(i) + "NrOre", "orele coloanei de plata cu ora " + std::to_string(i), F::Ore, 0,
      kOre, TRegulaLunii::OreLunii);
  A(c, "ValAlteSporuri", "alte sporuri", F::Suma, -kSuma, kSuma);
  A(c, "ValAlteSporuri2", "alte sporuri 2", F::Suma, -kSuma, kSuma);
  A(c, "ValPrimaDeInstalare", "prima de instalare", F::Suma, -kSuma, kSuma);
  A(c, "ValAltePrime", "alte prime", F::Suma, -kSuma, kSuma);
  A(c, "ValAltePrime2", "alte prime 2", F::Suma, -kSuma, kSuma);
  for (int i = 1; i <= 4; ++i)
    A(c, "Dif" + std::to_string(i) + "Valoare", "diferenta " + std::to_string(i), F::Suma, -kSuma64, kSuma64);
  for (int k = 1; k <= 2; ++k) {
    const std::string s = "_" + std::to_string(k);
    const std::string unde = k == 1 ? " (functia de baza)" : " (functia secundara)";
    A(c, "BazaDec2009" + s, "salarul de baza din decembrie 2009" + unde, F::Suma, -kSuma64, kSuma64);
    A(c, "VechimeDec2009" + s, "sporul de vechime din decembrie 2009" + unde, F::Suma, -kSuma64, kSuma64);
    for (int i = 1; i <= 5; ++i)
      A(c, "ValSporDec2009" + s + "_idx_" + std::to_string(i),
        "sporul " + std::to_string(i) + " din decembrie 2009" + unde, F::Suma, -kSuma64, kSuma64);
    A(c, "CompensareTranzitorie" + s, "compensarea tranzitorie" + unde, F::Suma, -kSuma64, kSuma64);
  }

  // Amounts typed in the statement for the month they are paid in.
  for (const char* camp : {"PrimaDeVacanta", "ValPrimaDeInstalare", "ValAltePrime", "ValAltePrime2", "Dif1Valoare",
                           "Dif2Valoare", "Dif3Valoare", "Dif4Valoare"})
    PeLuna(c, camp);

  // Dependants.
  c = "TPersoanaInIntretinere2";
  // The sheet's list of kinships has 11 items (0 to 10), the one of health
  // states 3; -1 for a list left without a choice.
  A(c, "GradRudenie", "gradul de rudenie al persoanei in intretinere", F::Cod, -1, 10);
  A(c, "StareSanatate", "starea de sanatate a persoanei in intretinere", F::Cod, -1, 2);
  // In hundred-thousandths; -1 takes it from the configuration's table.
  A(c, "Factor", "coeficientul de deducere al persoanei in intretinere", F::Numar, -1, 1000000);
  c = "TPersoanaInIntretinere";
  E(c, "Stare", "starea de sanatate a persoanei in intretinere", "TStareDeSanatate");
  E(c, "GradRudenie", "gradul de rudenie al persoanei in intretinere", "TGradRudenie");

  // Employments.
  c = "TIncadrareDidacticaSimpla";
  // Hours in hundredths (an older layout kept whole hours).
  A(c, "NormaDidactica", "norma didactica", F::Sutimi, 0, 100000);
  A(c, "NumarSporuri", "numarul sporurilor incadrarii", F::Numar, 0, kRanduri);
  c = "TIncadrareNondidactica";
  A(c, "DimensiuneNorma", "dimensiunea normei", F::Sutimi, 0, kOre);
  A(c, "ValoareAsociata", "salarul incadrarii", F::Suma, -kSuma64, kSuma64);
  A(c, "NumarSporuri", "numarul sporurilor incadrarii", F::Numar, 0, kRanduri);
  E(c, "MetodaCalcul", "metoda de calcul a incadrarii", "TMetodaCalculNondidactica");
}

void TTabel::Configurare() {
  const char* c = "TTStructuraConfigurare";
  A(c, "RotunjescLa", "rotunjirea salariilor", F::Numar, 0, 100000);
  A(c, "ProcentPco50", "procentul (1) al orelor suplimentare", F::Procent, 0, kProcent);
  A(c, "ProcentPco100", "procentul (2) al orelor suplimentare", F::Procent, 0, kProcent);
  A(c, "SalarMediuBrut", "salarul mediu brut pe economie", F::Suma, 0, kSuma);
  // Seconds; the timer counts them in milliseconds in 32 bits.
  A(c, "IntervalAutoSalvare", "intervalul de autosalvare (secunde)", F::Numar, 0, 2000000);
  // "Inainte de aprilie 2001", "Dupa aprilie 2001".
  C(c, "DataCalculSalarii", "metoda de calcul a salariilor", 2, 0);
  // Hundredths of a percent: 1167 is 11,67 %.
  A(c, "CoeficientContributieCas", "procentul contributiei CAS (sutimi)", F::Procent, 0, 10000);
  A(c, "CoeficientCompensare", "coeficientul de compensare (sutimi de procent)", F::Procent, 0, 10000);
  A(c, "SalarMinimProfesori", "salariul minim pentru o functie didactica", F::Suma, 0, kSuma);
  C(c, "MetodaRotunjire", "metoda de rotunjire", 3, 0);
  // The seniority table has 30 rows.
  A(c, "NumarCategorii", "numarul categoriilor de vechime", F::Numar, 0, 30);
  A(c, "Categorii", "categoriile", F::Numar, -kLarg, kLarg);
  A(c, "ReferintaDidactici", "salariul de referinta pentru functiile didactice", F::Suma, 0, kSuma64);
  A(c, "ReferintaNondidactici", "salariul de referinta pentru functiile nondidactice", F::Suma, 0, kSuma64);
  A(c, "DeducereaPersonalaDeBaza", "deducerea personala de baza", F::Suma, 0, kSuma);
  A(c, "DeduceriSuplimentare", "deducerile suplimentare", F::Numar, -kLarg, kLarg);
  A(c, "ImpozitPinaLa", "limita impozitului", F::Numar, -kLarg, kLarg);
  A(c, "ImpozitProcent", "procentul impozitului", F::Numar, -kLarg, kLarg);
  A(c, "Nr", "numarul", F::Numar, -kLarg, kLarg);
  // 1 and 2 the two choices, 0 until one was stored.
  A(c, "MetodaReducere15procente", "metoda de reducere cu 15%", F::Cod, -1, kAlegere);
  Implicit(c, "MetodaReducere15procente", 0);
  A(c, "NrOrePcoSpecificat", "numarul de ore specificat pentru plata cu ora", F::Sutimi, 0, kOre);
  A(c, "SporPcoSambataSiDuminica", "sporul pentru orele lucrate sambata si duminica", F::Procent, 0, kProcent);
  for (int i = 1; i <= 20; ++i) {
    const std::string p = "UserPco" + std::to_string(i);
    const std::string col = " (coloana de plata cu ora " + std::to_string(i) + ")";
    // -1 when no choice was made, else "Norma * nr. zile lucratoare" to "CONSTANTA".
    // Five ways, -1 none; the form shows no choice from 5 on, so those stay.
    A(c, p + "ModStabilireNrOre", "modul de stabilire a numarului de ore" + col, F::Cod, -1, kAlegere);
    Implicit(c, p + "ModStabilireNrOre", -1);
    A(c, p + "CifraStabilireNrOre", "constanta numarului de ore" + col, F::Sutimi, 0, kOre);
    A(c, p + "SporSuplimentarColoana", "sporul acordat pe coloana" + col, F::Sutimi, 0, kProcent * 100);
    A(c, p + "BazaCalculSalar", "baza de calcul a salarului" + col, F::Numar, -kLarg, kLarg);
  }
  // The tables the configuration keeps by hand beside its record.
  A(c, "CategorieVechimeDeLa", "inceputul categoriei de vechime (luni)", F::Numar, 0, kLuniTranse);
  A(c, "CategorieVechimePinaLa", "sfarsitul categoriei de vechime (luni)", F::Numar, 0, kLuniTranse);
  A(c, "CategorieVechimeValoare", "valoarea categoriei de vechime", F::Numar, -kLarg, kLarg);
  // Coefficients in hundred-thousandths (1 is 100000).
  A(c, "TabelDeduceriSuplimentare", "coeficientul din tabelul deducerilor suplimentare", F::Numar, 0, 10000000);
  A(c, "LimiteImpozit", "limita transei de impozit", F::Suma, 0, kSuma);
  A(c, "ProcenteImpozit", "procentul transei de impozit", F::Procent, 0, 100);
  A(c, "ConcediiMedicale", "cifra concediilor medicale", F::Numar, -kLarg, kLarg);
  A(c, "ListaAlteVenituri", "venitul de la alte scoli", F::Suma, -kSuma, kSuma);
  A(c, "Lg319_auto_luna", "luna reducerii automate a salariilor", F::Cod, 0, 12);
  A(c, "Lg319_auto_anul", "anul reducerii automate a salariilor", F::Cod, 0, kAnMaxim);
  // Four decimals: 25 % is 250000.
  A(c, "Lg319_auto_procent", "procentul reducerii automate a salariilor", F::Procent, 0, 1000000);
}

void TTabel::Altele() {
  // Bonuses and their calculation methods; percents of the methods in
  // ten-thousandths (25 % is 250000).
  const int32_t kProcentMetoda = kProcent * 10000;
  const char* c = "TSpor";
  E(c, "CategorieSpor", "categoria sporului", "TCategorieSpor");
  E(c, "Categorie", "categoria sporului", "TCategorieSpor");
  A(c, "V", "valoarea sporului", F::Suma, -kSuma64, kSuma64);
  A(c, "AsimilatClasei", "clasa la care este asimilat sporul", F::Cod, -1, kRanduri);
  C(c, "ClasificareIan2010", "clasificarea sporului din ianuarie 2010", 3, 0);
  c = "TMetodaCalculSporValoareSimpla";
  A(c, "Val", "valoarea sporului", F::Suma, -kSuma64, kSuma64);
  for (const char* m : {"TMetodaCalculSporProcentBaza", "TModDeCalcul"}) {
    E(m, "BazaDeCalcul", "baza de calcul a sporului", "TBazaDeCalcul");
    E(m, "ModDeCalcul", "modul de calcul al sporului", "TModDeCalcul");
  }
  A("TModDeCalcul", "Procent", "procentul sporului (zecimi de miime)", F::Procent, -kProcentMetoda, kProcentMetoda);
  A("TMetodaCalculSporProcent", "Procent", "procentul sporului (zecimi de miime)", F::Procent, -kProcentMetoda,
    kProcentMetoda);
  c = "TMetodaCalculSporProcentLista";
  A(c, "Count", "numarul de randuri al tabelului sporului", F::Numar, 0, kRanduri);
  // The bands are kept packed as five digits each.
  A(c, "DeLa", "inceputul transei sporului (luni)", F::Numar, 0, kLuniVechime);
  A(c, "PinaLa", "sfarsitul transei sporului (luni)", F::Numar, 0, kLuniVechime);
  A(c, "Procent", "procentul transei sporului (zecimi de miime)", F::Procent, -kProcentMetoda, kProcentMetoda);

  // The seniority's corrections, in months, read and written by hand beside
  // the employee's record: a thousand years either way.
  c = "TCalculVechime";
  A(c, "CorectieTotala", "corectia vechimii totale", F::Numar, -kCorectieVechime, kCorectieVechime);
  A(c, "CorectieInvatamant", "corectia vechimii in invatamant", F::Numar, -kCorectieVechime, kCorectieVechime);
  A(c, "CorectieCatedra", "corectia vechimii la catedra", F::Numar, -kCorectieVechime, kCorectieVechime);

  // Deductions.
  c = "TRetinere";
  E(c, "ModDeCalcul", "modul de calcul al retinerii", "TModDecalculRetinere");
  A(c, "Value", "valoarea retinerii", F::Suma, -kSuma64, kSuma64);
  // Named in the statement's variables as 980000 + code and 990000 + code.
  A(c, "Asociat", "codul asociat retinerii", F::Cod, -1, 9999);

  // Positions and their salary methods.
  c = "TFunctie";
  A(c, "IdFunctieStatoct", "codul functiei in statul de functiuni", F::Cod, -kLarg, kLarg);
  A(c, "Imagine", "imaginea functiei", F::Cod, -1, kRanduri);
  A(c, "Grupa", "grupa functiei", F::Cod, -1, kLarg);
  A("TFunctieDidactica", "SalarTotal", "salarul total al functiei", F::Suma, -kSuma, kSuma);
  c = "TFunctieNondidactica";
  A(c, "Salar", "salarul functiei", F::Suma, -kSuma, kSuma);
  A(c, "Ore", "orele functiei", F::Numar, 0, kOre);
  // 0 per working day, 1 per calendar day, 2 per month.
  A(c, "Pe", "unitatea orelor functiei", F::Cod, 0, 2);
  A("TMetodaCalcul", "Valoare", "valoarea metodei de calcul a salarului", F::Suma, -kSuma64, kSuma64);
  A("TValoareConstanta", "Valoare", "valoarea constanta a salarului", F::Suma, -kSuma64, kSuma64);
  A("TMetodaFDeVechime", "Count", "numarul transelor de vechime", F::Numar, 0, kRanduri);
  A("TMetodaFDeVechimeSiStudii", "Count", "numarul transelor de vechime", F::Numar, 0, kRanduri);
  // The bands of the methods by seniority, in months.
  A("TMetodaCalculV", "DeLa", "inceputul transei de vechime (luni)", F::Numar, 0, kLuniTranse);
  A("TMetodaCalculV", "PinaLa", "sfarsitul transei de vechime (luni)", F::Numar, 0, kLuniTranse);
}

const TTabel& Tabel() {
  static const TTabel tabel;
  return tabel;
}

}  // namespace

const TLimita* LimitaCampului(std::string_view clasa, std::string_view camp) { return Tabel().Cauta(clasa, camp); }

const TLimita& LimitaDeclarata(std::string_view clasa, std::string_view camp) {
  if (const TLimita* l = LimitaCampului(clasa, camp)) return *l;
  throw platform::Exception(QStringLiteral("Campul %1.%2 nu are limite declarate")
                                .arg(QString::fromLatin1(clasa.data(), static_cast<qsizetype>(clasa.size())),
                                     QString::fromLatin1(camp.data(), static_cast<qsizetype>(camp.size()))));
}

namespace {

QString Latin(std::string_view s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QString Descriere(const TLimita& l, const QString& unde, int64_t v) {
  return QStringLiteral("%1%2 are valoarea %3, în afara limitelor (între %4 şi %5)")
      .arg(unde.isEmpty() ? QString() : unde + QStringLiteral(": "), QString::fromUtf8(l.Ce), l.Text(v),
           l.Text(l.Minim), l.Text(l.Maxim));
}

}  // namespace

ECampInAfaraLimitelor::ECampInAfaraLimitelor(const TLimita& limita, QString clasa, QString camp, int64_t valoare)
    : platform::Exception(Descriere(limita, {}, valoare)),
      Limita(limita),
      Clasa(std::move(clasa)),
      Camp(std::move(camp)),
      Valoare(valoare) {}

void ECampInAfaraLimitelor::Localizeaza(const QString& unde) {
  if (!Unde.isEmpty()) return;
  Unde = unde;
  SetMessage(Descriere(Limita, Unde, Valoare));
}

QString MesajSalvareRefuzata(const ECampInAfaraLimitelor& e, const QString& fisier) {
  return QStringLiteral(
             "Datele nu au fost salvate: %1%2 are valoarea %3, în afara limitelor pe care fişierul \"%4\" le poate "
             "păstra (între %5 şi %6). Fişierele de pe disc au rămas neschimbate; corectaţi valoarea şi salvaţi din "
             "nou.")
      .arg(e.Unde.isEmpty() ? QString() : QStringLiteral("la %1, ").arg(e.Unde), QString::fromUtf8(e.Limita.Ce),
           e.Limita.Text(e.Valoare), fisier, e.Limita.Text(e.Limita.Minim), e.Limita.Text(e.Limita.Maxim));
}

namespace {
thread_local bool g_verificare = false;
}  // namespace

TVerificareLimite::TVerificareLimite() : anterior_(g_verificare) { g_verificare = true; }
TVerificareLimite::~TVerificareLimite() { g_verificare = anterior_; }
bool VerificareLimiteActiva() { return g_verificare; }

void CampInAfaraLimitelor(const TLimita& limita, std::string_view clasa, std::string_view camp, int64_t valoare) {
  if (g_verificare) throw ECampInAfaraLimitelor(limita, Latin(clasa), Latin(camp), valoare);
}

void VerificaInregistrarea(const TImpObiectGeneric& r) {
  for (const auto& c : r.Metadata().Campuri()) {
    if (!c->Limita) continue;
    const void* p = c->Access.Storage(const_cast<TImpObiectGeneric&>(r));
    int64_t v = 0;
    switch (c->ValoareStream) {
      case ValueType::Integer:
        v = *static_cast<const Integer*>(p);
        break;
      case ValueType::Int64:
        v = *static_cast<const Int64*>(p);
        break;
      case ValueType::Enumeration:
        v = c->Access.GetOrdinal(r);
        break;
      default:
        continue;
    }
    VerificaCampul(*c->Limita, r.ClassName(), c->Nume, v);
  }
}

void VerificaCampulTastat(std::string_view clasa, std::string_view camp, const AnsiString& angajat, int64_t valoare) {
  const TLimita* l = LimitaCampului(clasa, camp);
  if (!l) return;
  // Days and hours of the month: what the current statement's month leaves,
  // the narrower range, which the message names; then what the file keeps.
  if (l->Regula != TRegulaLunii::Niciuna) {
    const TLunaCurentaDB* luna = nullptr;
    try {
      luna = &LunaStatuluiCurent();
    } catch (const platform::Exception&) {
      // No statement, no month to keep to (a record edited on its own).
    }
    if (luna)
      VerificaLimitaLunii(LimitaLaTastare(*luna, *l, angajat), platform::ToAnsi(QString::fromUtf8(l->Ce)), angajat,
                          valoare);
  }
  if (!l->Contine(valoare)) throw EInAfaraLimitelor(*l, QString::fromUtf8(l->Ce), platform::FromAnsi(angajat), valoare);
  DupaVerificari();
}

int64_t AduceCampulInLimite(const TLimita& l, int64_t v) {
  if (l.Contine(v) || !CorectiiActive()) return v;
  const int64_t nou = l.AreImplicit ? l.Implicit : v < l.Minim ? l.Minim : l.Maxim;
  NoteazaCorectiaText(QStringLiteral("%1 = %2 (devine %3)").arg(QString::fromUtf8(l.Ce), l.Text(v), l.Text(nou)));
  return nou;
}

namespace {

void AduceCampurileInLimite(TImpObiectGeneric& r, const std::vector<const TCampDeDateMetadata*>& campuri) {
  NoteazaSchimbareInregistrare();
  for (const TCampDeDateMetadata* c : campuri) {
    void* p = c->Access.Storage(r);
    switch (c->ValoareStream) {
      case ValueType::Integer:
        AduceInLimite(*static_cast<Integer*>(p), *c->Limita);
        break;
      case ValueType::Int64:
        AduceInLimite(*static_cast<Int64*>(p), *c->Limita);
        break;
      case ValueType::Enumeration: {
        int v = c->Access.GetOrdinal(r);
        AduceInLimite(v, *c->Limita);
        c->Access.SetOrdinal(r, v);
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace

void AduceInregistrareaInLimite(TImpObiectGeneric& r) { AduceCampurileInLimite(r, r.Metadata().CampuriCuLimite()); }

void AduceInregistrareaCititaInLimite(TImpObiectGeneric& r, bool toateCitite) {
  const TGenericKytData& md = r.Metadata();
  AduceCampurileInLimite(r, toateCitite ? md.CampuriCuLimiteNecitite() : md.CampuriCuLimite());
}

}  // namespace data
