// The payroll figures of the active institution as the form "Quendel-
// Configurare Cifre" shows them: what every control holds, read from the live
// configuration and month record, the OK's checks and storing order, the live
// tax texts and the list commands. No widgets here: the form's pages only
// show and edit these values.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/Configurare.h"

namespace data {
class TLunaCurentaDB;
}

namespace shell {

// One user PCO column as its frame shows it (TConfigUserPco).
struct TUserPco {
  QString Umbrela1, Umbrela2, DenumireColoana, NumeColoanaTotalizatoare;
  int ModStabilireNrOre = -1;      // index of the chosen line, -1 none
  QString CifraStabilireNrOre;     // two decimals
  QString SporSuplimentarColoana;  // two decimals
};
// The five ways the hours of a user PCO column are found.
QStringList ChoicesModStabilireNrOre();
void CitesteUserPco(TUserPco& Frame, int n, const data::ITTStructuraConfigurareV2_Ver1& Cfg);
void ScrieUserPco(const TUserPco& Frame, int n, data::ITTStructuraConfigurareV2_Ver1& Cfg);

// One other sum as its frame shows it (TFrmConfigAlteSume).
struct TAlteSume {
  QString Denumire;
  bool RetinImpozit = false, RetinSanatate = false, RetinSomaj = false, RetinPensii = false;
};
void CitesteAlteSume(TAlteSume& Frame, int n, const data::ITTStructuraConfigurareV2_Ver1& Cfg);
void ScrieAlteSume(const TAlteSume& Frame, int n, data::ITTStructuraConfigurareV2_Ver1& Cfg);

// One row of the seniority-band editor, as its operations give it back.
struct TTransaCifre {
  int DeLa = 0;
  int PinaLa = 0;
  QString EditareFactor;  // the factor cell's edit text, blanks included
};
inline const QString kMascaFactorVechime = QStringLiteral("99;0;*");

// The deduction table's cells: the hundred-thousands digit, ", " and the
// remainder below 100000 in five digits.
QString TextDeducereSuplimentara(int32_t Valoare);
int32_t ValoareDeducereSuplimentara(const QString& Text);
inline const QString kMascaDeducere = QStringLiteral("9, 99999;1;*");

// The texts of the tax grid that follow the nine edits.
struct TTexteImpozit {
  std::array<QString, 3> DeLa;        // brackets 2..4: "De la " + L(i-1) + 1
  QString Peste;                      // bracket 5: "Peste " + L4 + 1
  std::array<QString, 4> Depaseste;   // brackets 2..5: "pentru ce depăşeşte " + L(i-1)
  std::array<QString, 4> ImpozitSub;  // brackets 2..5: T1..T4 followed by " +"
};
TTexteImpozit CalculeazaTexteImpozit(const std::array<QString, 4>& Limite, const std::array<QString, 5>& Procente);

// The captions of the pages in their order; two of them have hidden tabs.
QStringList PaginiConfigurareCifre();
bool PaginaAscunsa(const QString& Caption);

// One numeric field of the form: the name its messages give it, its text in
// the model, how the text becomes the stored number (whole, or scaled by 100
// or 10000) and the range declared for what stores it, in the stored unit.
struct TCampNumeric {
  // Whole (a text of digits), whole with any decimals dropped, or scaled.
  enum class TFel { Intreg, FaraZecimale, Cu2, Cu4 };
  QString Nume;
  QString* Text = nullptr;
  TFel Fel = TFel::Intreg;
  int64_t Minim = INT32_MIN, Maxim = INT32_MAX;
  // A text that is no number is left to the field's own rule (a default, or
  // the form's own message), not refused here; so is one past 64 bits when
  // `DepasireProprie` is set.
  bool TextNenumericPermis = false, DepasireProprie = false;
  // An empty field stores the field's default; any other text is a number.
  bool GolImplicit = false;
  // A number as the field shows it ("14,5" for 1450 hundredths).
  QString Afisare(int64_t v) const;
  // The stored number of a text: nothing when the text is no number or is
  // past 64 bits (`depasit` then tells the sign of the overflow, 0 else).
  std::optional<int64_t> Valoare(const QString& t, int* depasit = nullptr) const;
};

// The declared range of a numeric field of the configuration
// (TStructuraConfigurare), by field name; the 32 bits of its storage when the
// table has none.
std::pair<int64_t, int64_t> DomeniuConfigurare(std::string_view Camp);

class TConfigurareCifre {
 public:
  // Reads everything from the configuration and month record (in the
  // creation order of the form) and sets ParolaSuperUser.
  TConfigurareCifre(data::TStructuraConfigurare& Cfg, data::TLunaCurentaDB& Luna);
  // The numeric fields point into the object itself.
  TConfigurareCifre(const TConfigurareCifre&) = delete;
  TConfigurareCifre& operator=(const TConfigurareCifre&) = delete;

  // Salarii de baza
  QString ReferintaDidactici, ReferintaNondidactici, SalarMinimProfesori;
  int MetodaRotunjire = -1;  // 0..2, -1 none
  int RotunjescLa = -1;      // index into 0, 10, 100, 1000, 10000; -1 none
  bool RotunjireNormala = true;
  bool CalculezAutomatDPCO = false;
  bool AfisezBifaPentruReducere15procente = false;
  bool Scad15Exact = false;  // "Scad exact 15%"; else the rule of three
  // Spor vechime
  std::vector<TTransaCifre> Transe;
  // Deduceri
  bool CalculezDeducereaEronat = false, AplicCorectFormulaLaDeducere200501 = false;
  QString DeducereaPersonalaDeBaza;
  std::array<std::array<QString, 3>, 11> DeduceriSuplimentare;
  // Impozit
  std::array<QString, 4> Limite;
  std::array<QString, 5> Procente;
  // Alte informatii
  QString Parola, ConfirmareParola;
  bool Calculez7Aiurea = false, Retin1si5Alba = false, CalculezSalarInOre = false;
  QString SalariulMinim, SalarMediuBrut;
  // Alte informatii (2)
  bool CalculezSomajInRaportCuNrOreEfectivLucrate = false, FaraSomajIngrijireCopil = false,
       FaraImpozitIngrijireCopil = false, FaraExplicatiiPtDiferenteLaRestDePlata = false,
       FolosescRestDePlataNumerarSiRestDePlataCont = false, FolosescFisaPersonalaScurta = false,
       NuAplicOrdinul42din2010 = false;
  // Concedii medicale (hidden)
  std::array<QString, 7> ConcediiMedicale;
  // Sarbatori legale, Nivele de invatamant, Banci
  QStringList SarbatoriLegale, Nivele, Banci;
  // Unitatea scolara
  QString A_Denumire, CodFiscalScoala, A_Localitatea, A_Strada, A_Nr, A_Judet, A_CodPostal, A_Telefon, A_Fax, B_C1,
      B_F1, NumarRegistruComertului;
  bool Autosalvare = false;
  QString IntervalAutoSalvare;
  QString AntetLinia1, AntetLinia2, Semnatura1Functia, Semnatura1Nume, Semnatura2Functia, Semnatura2Nume,
      Semnatura3Functia, Semnatura3Nume;
  // Metoda calcul
  int DataCalculSalarii = -1;  // 0 before April 2001, 1 after, -1 none
  QString CoeficientCompensare, CoeficientContributieCas;
  bool CalculezCOCompensat = false, Implicit2aniCompensat = false, PCOCompensat = false,
       CalculezOreleDeNoapteCompensat = false, Maschez829 = false, NuRetinCasLaPlataCuOra = false,
       CompensareaDupaBrut = false, PlafonezSanatatePentruIngrijireCopilLaSalarMinim = false;
  // Pco
  QString ProcentPco50, ProcentPco100;
  bool ProcenteCumulateSumaOre = false, RaportezPcoLaZileSpecificate = false;
  QString NrOrePcoSpecificat;
  bool AplicProcenteMajorateLaPCO = false, AfisezProcentSporPCO = false, AfisezSporPCO = false;
  std::array<TUserPco, 20> UserPco;
  // Denominare (hidden)
  bool CalculezInRON = false, RONcompatibilROL = false;
  // Pco sambata si duminica
  QString SporPcoSambataSiDuminica;
  // Alte sume
  QString Lg319_auto_luna, Lg319_auto_anul, Lg319_auto_procent;
  bool Lg319_auto_exclud_cas = false, Lg319_auto_exclus_fsalarii = false, Lg319_auto_exclus_suma_pre = false,
       Lg319_auto_exclus_ore_suplimentare = false, Lg319_auto_exclus_prime = false;
  std::array<bool, 4> Lg319_auto_exclus_sume_utilizator{};
  std::array<TAlteSume, 4> AlteSume;

  // The page shown first: the remembered one when its tab is visible, else
  // the first.
  QString PaginaActiva;

  // What the panels show: "Parametrii de calcul incepand cu Aprilie 2001"
  // only after April 2001; the compensation edit and the masking box not
  // while the compensation follows the gross; the 15% choice only while its
  // box is ticked.
  bool PanouAprilie2001Vizibil() const { return DataCalculSalarii == 1; }
  bool CompensareVizibila() const { return !CompensareaDupaBrut; }
  bool Reducere15Vizibila() const { return AfisezBifaPentruReducere15procente; }

  TTexteImpozit TexteImpozit() const { return CalculeazaTexteImpozit(Limite, Procente); }

  // OK: remembers the active page, stores and checks in the form's order.
  // Answers the message of the failed check (the form stays open, what the
  // steps before it stored stays stored), or nothing when all was stored.
  // A numeric field whose text is no number or lies past its declared range
  // is refused first, naming the field and its range, with nothing stored
  // and its previous text put back.
  std::optional<QString> Ok();

  // Every numeric field the form types, in the form's order: the one list
  // that the checks, the form's edits and the tests walk.
  const std::vector<TCampNumeric>& CampuriNumerice() const { return campuri_; }
  // The refusal of a field's text, naming the field, its range and the
  // previous text; nothing when the text is kept.
  std::optional<QString> VerificaCamp(const TCampNumeric& Camp) const;
  // Takes the field's current text as its last good one, or puts the last
  // good one back and answers the refusal.
  std::optional<QString> AcceptaCamp(const TCampNumeric& Camp);
  // The first field refused (its text put back), as AcceptaCamp.
  std::optional<QString> NumarInAfaraLimitelor();

  // The list commands, once the dialog or question has answered.
  // "ADAUGA" of the holidays: the line when day and month are both given
  // and lie within a month and a year.
  bool AdaugaSarbatoare(const QString& Ziua, const QString& Luna, const QString& Descriere);
  // Why a given day and month cannot be a holiday; nothing when they can.
  static std::optional<QString> RefuzSarbatoare(const QString& Ziua, const QString& Luna);
  static QStringList IntrebareStergereSarbatoare(const QString& Linie);
  static QString IntrebareStergereBanca(const QString& Nume);

 private:
  void ConstruiesteCampurile();
  data::TStructuraConfigurare& cfg_;
  data::TLunaCurentaDB& luna_;
  std::vector<TCampNumeric> campuri_;
  // The last good text of each numeric field, in the order of campuri_.
  std::vector<QString> anterioare_;
};

// An integer typed into an edit that takes digits only: 0 when empty, the
// conversion error (in Romanian, naming the text) for anything else that is
// not a number or lies past 64 bits.
int64_t IntregDinText(const QString& Text);

}  // namespace shell
