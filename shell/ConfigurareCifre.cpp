/*
 * Moves the configuration between its stored form, a record with tables beside it plus some values
 * of the current month, and the texts, flags and indexes that a form edits. The constructor loads
 * everything, then ConstruiesteCampurile lists the numeric texts with their kind and range and
 * remembers each text as the last accepted one. AcceptaCamp judges one text and puts the
 * remembered one back when it is refused. Ok runs that check over the whole list, makes its own
 * further checks and writes the values back. The free functions convert single groups and cells,
 * and the constructor and Ok use them in pairs, so a change to one side of a pair needs the same
 * change on the other.
 */
#include "shell/ConfigurareCifre.h"

#include <QRegularExpression>
#include <climits>

#include "calculation/ValoriText.h"
#include "data/Limite.h"
#include "data/LimiteCampuri.h"
#include "data/LunaCurenta.h"
#include "foundation/controls/EditRules.h"
#include "platform/Exceptions.h"
#include "platform/MaskEdit.h"
#include "shell/RegistryClass.h"

namespace shell {

using platform::AnsiString;
using platform::FromAnsi;
using platform::ToAnsi;

namespace {

// RotunjescLa holds a position in this list, while the record holds the amount itself: position 2
// is stored as 100. The order must therefore match the choices offered for it.
constexpr std::array<int32_t, 5> kRotunjiri{0, 10, 100, 1000, 10000};

// Changes the letters A to Z alone; other bytes, accented letters included, pass unchanged,
// whatever the locale. The argument is a copy, so the caller's string stays as it was.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// These four form two pairs, one for each number of decimals. A value written by one of a pair
// must be read by the other, or it changes scale on the way back to the record.
QString Cu2(int64_t v) { return foundation::NumTextFromScaled(v, 2); }
QString Cu4(int64_t v) { return foundation::NumTextFromScaled(v, 4); }
int64_t Din2(const QString& t) { return foundation::NumTextScaled(t, 2); }
int64_t Din4(const QString& t) { return foundation::NumTextScaled(t, 4); }
QString Nr(int64_t v) { return QString::number(v); }

// The number typed, or the default when the field was left empty.
int32_t IntregSauImplicit(const QString& t, int32_t implicit) {
  bool ok = false;
  const int v = t.trimmed().toInt(&ok);
  // The flag decides, not the value, so a typed 0 stays 0 and does not turn into the default. Text
  // that does not fit an int gets the default as well.
  return ok ? v : implicit;
}

}  // namespace

// Blank text counts as 0, while any other text that is not a whole number in 64 bits throws.
// Callers that narrow the result to 32 bits must have checked its range beforehand.
int64_t IntregDinText(const QString& Text) {
  const QString t = Text.trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (!ok) throw platform::EConvertError(QStringLiteral("„%1” nu este un număr întreg.").arg(Text));
  return v;
}

// Gives the smallest and largest value a stored field may take. A name that the limits table does
// not declare, or an empty one, gets the full 32-bit range, so the casts to int32_t made when
// storing such a field lose nothing.
std::pair<int64_t, int64_t> DomeniuConfigurare(std::string_view Camp) {
  if (!Camp.empty())
    if (const data::TLimita* l = data::LimitaCampului("TStructuraConfigurare", Camp)) return {l->Minim, l->Maxim};
  return {INT32_MIN, INT32_MAX};
}

// Writes a value in the notation its field uses, which also serves for the bounds quoted in a
// refusal. The two kinds without decimals share the default branch.
QString TCampNumeric::Afisare(int64_t v) const {
  switch (Fel) {
    case TFel::Cu2: return Cu2(v);
    case TFel::Cu4: return Cu4(v);
    default: return Nr(v);
  }
}

// Has three outcomes. A value means that the text was read; no value with *depasit at 0 means that
// it is not a number; no value with *depasit at 1 or -1 means that it was too large or too small
// to be read. The range of the field is not tested here but in VerificaCamp. The pointer may be
// null when the caller does not need the distinction.
std::optional<int64_t> TCampNumeric::Valoare(const QString& t, int* depasit) const {
  if (depasit) *depasit = 0;
  const QString x = t.trimmed();
  auto peste = [&]() -> std::optional<int64_t> {
    // The number itself could not be read, so its direction comes from the sign typed: a leading
    // minus gives -1, anything else 1.
    if (depasit) *depasit = x.startsWith(QLatin1Char('-')) ? -1 : 1;
    return std::nullopt;
  };
  if (Fel == TFel::Intreg) {
    if (x.isEmpty()) return 0;
    // The pattern separates the two failures before the conversion: "12a" fails here and is no
    // number, while a long row of digits passes here and fails in toLongLong, so it can only be
    // out of range.
    static const QRegularExpression cifre(QStringLiteral("^[+-]?\\d+$"));
    if (!cifre.match(x).hasMatch()) return std::nullopt;
    bool ok = false;
    const qlonglong v = x.toLongLong(&ok);
    if (!ok) return peste();
    return v;
  }
  // For the other kinds the readers signal failure by throwing, and each platform exception is
  // reported as a number out of range. Exceptions of other types go on to the caller.
  try {
    if (Fel == TFel::FaraZecimale) return foundation::NumTextFaraZecimale(x);
    return Fel == TFel::Cu2 ? Din2(x) : Din4(x);
  } catch (const platform::Exception&) {
    return peste();
  }
}

// The position in this list is the value stored in ModStabilireNrOre, from 0 to 4. Reordering or
// inserting entries would change the meaning of records already saved; a new choice belongs at the
// end.
QStringList ChoicesModStabilireNrOre() {
  return {QStringLiteral("Norma * nr.zile lucratoare in luna"),
          QStringLiteral("Norma * nr. zile calendaristice in luna"),
          QStringLiteral("CONSTANTA * nr zile lucratoare in luna"),
          QStringLiteral("CONSTANTA * nr zile calendaristice in luna"), QStringLiteral("CONSTANTA")};
}

// Fills one group from fields whose names are built from the prefix, the number and the suffix,
// then put in lower case: for n = 2, "Umbrela1" is read as "userpco2umbrela1". n counts from 1,
// while the caller's array counts from 0.
void CitesteUserPco(TUserPco& Frame, int n, const data::ITTStructuraConfigurareV2_Ver1& Cfg) {
  const std::string p = "UserPco" + std::to_string(n);
  auto text = [&](const char* s) { return FromAnsi(Cfg.GetStringByName(Lower(p + s))); };
  auto intreg = [&](const char* s) { return Cfg.GetIntegerByName(Lower(p + s)); };
  Frame.Umbrela1 = text("Umbrela1");
  Frame.Umbrela2 = text("Umbrela2");
  Frame.DenumireColoana = text("DenumireColoana");
  Frame.NumeColoanaTotalizatoare = text("NumeColoanaTotalizatoare");
  const int32_t mod = intreg("ModStabilireNrOre");
  // An index outside the list becomes -1, meaning that nothing is chosen. ScrieUserPco then stores
  // that -1, so the unusable index does not come back at the next save.
  Frame.ModStabilireNrOre = mod >= 0 && mod < ChoicesModStabilireNrOre().size() ? mod : -1;
  Frame.CifraStabilireNrOre = Cu2(intreg("CifraStabilireNrOre"));
  Frame.SporSuplimentarColoana = Cu2(intreg("SporSuplimentarColoana"));
}

// The counterpart of CitesteUserPco; both must build the same names and use the same two-decimal
// scale. The fields are set one by one, so an exception leaves those before it already changed in
// Cfg.
void ScrieUserPco(const TUserPco& Frame, int n, data::ITTStructuraConfigurareV2_Ver1& Cfg) {
  const std::string p = "UserPco" + std::to_string(n);
  auto text = [&](const char* s, const QString& v) { Cfg.SetStringByName(Lower(p + s), ToAnsi(v)); };
  // The form refuses what its fields cannot hold before it stores; past
  // 32 bits here is refused rather than cut.
  auto intreg = [&](const char* s, int64_t v) {
    // The argument is 64 bits wide so that the comparison sees the whole number. After a cast the
    // excess bits would already be gone and the test could never fail.
    if (v < INT32_MIN || v > INT32_MAX)
      throw platform::EConvertError(
          QStringLiteral("Valoarea %1 nu poate fi păstrată în câmpul „%2” al coloanei de plată cu ora %3.")
              .arg(v)
              .arg(QString::fromLatin1(s))
              .arg(n));
    Cfg.SetIntegerByName(Lower(p + s), int32_t(v));
  };
  text("Umbrela1", Frame.Umbrela1);
  text("Umbrela2", Frame.Umbrela2);
  text("DenumireColoana", Frame.DenumireColoana);
  text("NumeColoanaTotalizatoare", Frame.NumeColoanaTotalizatoare);
  intreg("ModStabilireNrOre", Frame.ModStabilireNrOre);
  intreg("CifraStabilireNrOre", Din2(Frame.CifraStabilireNrOre));
  intreg("SporSuplimentarColoana", Din2(Frame.SporSuplimentarColoana));
}

// Reads one of the other sums, a name with four withholding flags, under names such as
// "Dif3RetinImpozit" for n = 3. ScrieAlteSume uses the same names, so a suffix has to change in
// both.
void CitesteAlteSume(TAlteSume& Frame, int n, const data::ITTStructuraConfigurareV2_Ver1& Cfg) {
  const std::string p = "Dif" + std::to_string(n);
  Frame.Denumire = FromAnsi(Cfg.GetStringByName(p + "Denumire"));
  Frame.RetinImpozit = Cfg.GetBooleanByName(p + "RetinImpozit");
  Frame.RetinSanatate = Cfg.GetBooleanByName(p + "RetinSanatate");
  Frame.RetinSomaj = Cfg.GetBooleanByName(p + "RetinSomaj");
  Frame.RetinPensii = Cfg.GetBooleanByName(p + "RetinPensii");
}

void ScrieAlteSume(const TAlteSume& Frame, int n, data::ITTStructuraConfigurareV2_Ver1& Cfg) {
  const std::string p = "Dif" + std::to_string(n);
  Cfg.SetStringByName(p + "Denumire", ToAnsi(Frame.Denumire));
  Cfg.SetBooleanByName(p + "RetinImpozit", Frame.RetinImpozit);
  Cfg.SetBooleanByName(p + "RetinSanatate", Frame.RetinSanatate);
  Cfg.SetBooleanByName(p + "RetinSomaj", Frame.RetinSomaj);
  Cfg.SetBooleanByName(p + "RetinPensii", Frame.RetinPensii);
}

// Shows a value as its hundred-thousands, a comma with a space, and the rest padded to five
// digits: 145000 becomes "1, 45000" and 5000 becomes "0, 05000". Without the padding the second
// would read "0, 5000", and ValoareDeducereSuplimentara would turn it into the wrong number. The
// layout holds for values from 0 to 999999, which have one digit before the comma.
QString TextDeducereSuplimentara(int32_t Valoare) {
  return QString::number(Valoare / 100000) + QStringLiteral(", ") +
         QStringLiteral("%1").arg(Valoare % 100000, 5, 10, QLatin1Char('0'));
}

// Undoes TextDeducereSuplimentara by cutting the two characters after the first digit: "1, 45000"
// becomes "145000". The cut goes by position, not by looking for the comma, so the cell must keep
// the one-digit layout; Ok counts its six digits before calling this.
int32_t ValoareDeducereSuplimentara(const QString& Text) {
  QString t = Text;
  t.remove(1, 2);
  return int32_t(IntregDinText(t));
}

// Builds the captions of the tax grid from the limits and percents as typed. T[i] is the tax due
// at limit i: the tax at the limit before it plus the percent of the slice between the two. With
// limits 1000 and 3000 and percents 10 and 20, T[0] is 100 and T[1] is 100 + 400 = 500. The last
// percent applies above the last limit, so it enters no total.
TTexteImpozit CalculeazaTexteImpozit(const std::array<QString, 4>& Limite, const std::array<QString, 5>& Procente) {
  // Text that cannot be read counts as 0 instead of raising an error, so the captions can also be
  // worked out while a cell is empty or half typed.
  auto nr = [](const QString& t) {
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok ? int64_t(v) : int64_t(0);
  };
  // A remainder of exactly 50 is dropped.
  auto r = [](int64_t x) { return x / 100 + (x % 100 > 50 ? 1 : 0); };
  auto text = [](int64_t v) { return FromAnsi(calculation::ValoareInText(0, v)); };
  std::array<int64_t, 4> L{};
  std::array<int64_t, 5> P{};
  for (int i = 0; i < 4; ++i) L[i] = nr(Limite[i]);
  for (int i = 0; i < 5; ++i) P[i] = nr(Procente[i]);
  std::array<int64_t, 4> T{};
  T[0] = r(L[0] * P[0]);
  // Each slice is rounded on its own before it is added, so a total can differ from one rounding
  // of the whole sum. For example, 150 gives 1 and 151 gives 2.
  for (int i = 1; i < 4; ++i) T[i] = T[i - 1] + r(P[i] * (L[i] - L[i - 1]));
  TTexteImpozit t;
  // A bracket starts one unit above the limit that closes the one before it: after a limit of 1000
  // comes "De la" with 1001. The last limit opens the "Peste" bracket instead, hence three steps
  // here and four below.
  for (int i = 0; i < 3; ++i) t.DeLa[i] = QStringLiteral("De la ") + text(L[i] + 1);
  t.Peste = QStringLiteral("Peste ") + text(L[3] + 1);
  for (int i = 0; i < 4; ++i) {
    t.Depaseste[i] = QStringLiteral("pentru ce depăşeşte ") + text(L[i]);
    t.ImpozitSub[i] = text(T[i]) + QStringLiteral(" +");
  }
  return t;
}

// The captions also serve as keys: the page shown last is remembered by its caption, and
// PaginaAscunsa compares captions. Renaming one here must be matched there, and a page remembered
// under the old caption is then no longer found. The first entry is the page shown when none is
// remembered.
QStringList PaginiConfigurareCifre() {
  return {QStringLiteral("Salarii de baza"),
          QStringLiteral("Spor vechime"),
          QStringLiteral("Deduceri"),
          QStringLiteral("Impozit"),
          QStringLiteral("Alte informatii"),
          QStringLiteral("Alte informatii (2)"),
          QStringLiteral("Concedii medicale"),
          QStringLiteral("Sarbatori legale"),
          QStringLiteral("Unitatea scolara"),
          QStringLiteral("Nivele de invatamant"),
          QStringLiteral("Banci"),
          QStringLiteral("Metoda calcul"),
          QStringLiteral("Pco"),
          QStringLiteral("Denominare"),
          QStringLiteral("Pco sambata si duminica"),
          QStringLiteral("Alte sume")};
}

// A hidden page keeps its place in the list and its values. The medical-leave figures are still
// loaded, checked and written back by Ok; only opening on such a page is ruled out.
bool PaginaAscunsa(const QString& Caption) {
  return Caption == QLatin1String("Concedii medicale") || Caption == QLatin1String("Denominare");
}

// Keeps references to both arguments, which must outlive this object, and needs Cfg to hold a
// record, since the pointer is followed without a test. Nearly all the values come from Cfg; the
// minimum wage, the two child-care flags and the legal holidays come from the month.
TConfigurareCifre::TConfigurareCifre(data::TStructuraConfigurare& Cfg, data::TLunaCurentaDB& Luna)
    : cfg_(Cfg), luna_(Luna) {
  auto& r = *cfg_.Inregistrare();
  // 1. the automatic reduction, the headers and signatures
  Lg319_auto_luna = Nr(r.GetLg319_auto_luna1());
  Lg319_auto_anul = Nr(r.GetLg319_auto_anul1());
  Lg319_auto_procent = Cu4(r.GetLg319_auto_procent1());
  Lg319_auto_exclud_cas = r.GetLg319_auto_exclud_cas1();
  Lg319_auto_exclus_fsalarii = r.GetLg319_auto_exclus_fsalarii1();
  Lg319_auto_exclus_suma_pre = r.GetLg319_auto_exclus_suma_pre1();
  Lg319_auto_exclus_ore_suplimentare = r.GetLg319_auto_exclus_ore_suplimentare1();
  Lg319_auto_exclus_prime = r.GetLg319_auto_exclus_prime1();
  Lg319_auto_exclus_sume_utilizator = {
      r.GetLg319_auto_exclus_sume_utilizator_11(), r.GetLg319_auto_exclus_sume_utilizator_21(),
      r.GetLg319_auto_exclus_sume_utilizator_31(), r.GetLg319_auto_exclus_sume_utilizator_41()};
  AntetLinia1 = FromAnsi(r.GetAntetLinia11());
  AntetLinia2 = FromAnsi(r.GetAntetLinia21());
  Semnatura1Functia = FromAnsi(r.GetSemnatura1Functia1());
  Semnatura1Nume = FromAnsi(r.GetSemnatura1Nume1());
  Semnatura2Functia = FromAnsi(r.GetSemnatura2Functia1());
  Semnatura2Nume = FromAnsi(r.GetSemnatura2Nume1());
  Semnatura3Functia = FromAnsi(r.GetSemnatura3Functia1());
  Semnatura3Nume = FromAnsi(r.GetSemnatura3Nume1());
  // 2. the frames
  for (int n = 1; n <= 20; ++n) CitesteUserPco(UserPco[size_t(n - 1)], n, r);
  for (int n = 1; n <= 4; ++n) CitesteAlteSume(AlteSume[size_t(n - 1)], n, r);
  // 3. every other control
  CalculezInRON = r.GetCalculezInRON1();
  RONcompatibilROL = r.GetRONcompatibilROL1();
  // The two teaching salaries have four decimals when the record counts in RON and none otherwise.
  // ConstruiesteCampurile picks the kind of these fields by the same flag, so that text and check
  // agree.
  ReferintaDidactici = CalculezInRON ? Cu4(r.GetReferintaDidactici1()) : Nr(r.GetReferintaDidactici1());
  ReferintaNondidactici = Nr(r.GetReferintaNondidactici1());
  SalarMinimProfesori = CalculezInRON ? Cu4(r.GetSalarMinimProfesori1()) : Nr(r.GetSalarMinimProfesori1());
  {
    const int32_t m = r.GetMetodaRotunjire1();
    // -1 stands for no choice, both for an unknown method and for an amount missing from
    // kRotunjiri. Ok replaces it by method 2 and by the amount 1000.
    MetodaRotunjire = m >= 0 && m <= 2 ? m : -1;
    RotunjescLa = -1;
    for (size_t i = 0; i < kRotunjiri.size(); ++i)
      if (kRotunjiri[i] == r.GetRotunjescLa1()) RotunjescLa = int(i);
  }
  RotunjireNormala = r.GetRotunjireNormala1();
  CalculezAutomatDPCO = r.GetCalculezAutomatDPCO1();
  AfisezBifaPentruReducere15procente = r.GetAfisezBifaPentruReducere15procente1();
  // Only the value 1 sets the flag. Ok writes back 1 or 2, so any other stored value becomes 2 at
  // the next save.
  Scad15Exact = r.GetMetodaReducere15procente1() == 1;
  CalculezDeducereaEronat = r.GetCalculezDeducereaEronat1();
  AplicCorectFormulaLaDeducere200501 = r.GetAplicCorectFormulaLaDeducere2005011();
  DeducereaPersonalaDeBaza = Nr(r.GetDeducereaPersonalaDeBaza1());
  for (int i = 0; i < 4; ++i) Limite[size_t(i)] = Nr(cfg_.LimiteImpozit[size_t(i)]);
  for (int i = 0; i < 5; ++i) Procente[size_t(i)] = Nr(cfg_.ProcenteImpozit[size_t(i)]);
  // Both texts start from the stored password, so a user who does not touch them passes the
  // comparison in Ok.
  Parola = ConfirmareParola = FromAnsi(r.GetParola1());
  Calculez7Aiurea = r.GetCalculez7Aiurea1();
  Retin1si5Alba = r.GetRetin1si5Alba1();
  CalculezSalarInOre = r.GetCalculezSalarInOre1();
  SalariulMinim = Nr(luna_.SalariulMinim);
  SalarMediuBrut = Nr(r.GetSalarMediuBrut1());
  CalculezSomajInRaportCuNrOreEfectivLucrate = r.GetCalculezSomajInRaportCuNrOreEfectivLucrate1();
  FaraSomajIngrijireCopil = luna_.FaraSomajIngrijireCopil;
  FaraImpozitIngrijireCopil = luna_.FaraImpozitIngrijireCopil;
  FaraExplicatiiPtDiferenteLaRestDePlata = r.GetFaraExplicatiiPtDiferenteLaRestDePlata1();
  FolosescRestDePlataNumerarSiRestDePlataCont = r.GetFolosescRestDePlataNumerarSiRestDePlataCont1();
  FolosescFisaPersonalaScurta = r.GetFolosescFisaPersonalaScurta1();
  NuAplicOrdinul42din2010 = r.GetNuAplicOrdinul42din20101();
  for (int i = 0; i < 7; ++i) ConcediiMedicale[size_t(i)] = Nr(cfg_.ConcediiMedicale[size_t(i)]);
  A_Denumire = FromAnsi(r.GetA_Denumire1());
  CodFiscalScoala = FromAnsi(r.GetCodFiscalScoala1());
  A_Localitatea = FromAnsi(r.GetA_Localitatea1());
  A_Strada = FromAnsi(r.GetA_Strada1());
  A_Nr = FromAnsi(r.GetA_Nr1());
  A_Judet = FromAnsi(r.GetA_Judet1());
  A_CodPostal = FromAnsi(r.GetA_CodPostal1());
  A_Telefon = FromAnsi(r.GetA_Telefon1());
  A_Fax = FromAnsi(r.GetA_Fax1());
  B_C1 = FromAnsi(r.GetB_C11());
  B_F1 = FromAnsi(r.GetB_F11());
  NumarRegistruComertului = FromAnsi(r.GetNumarRegistruComertului1());
  Autosalvare = r.GetAutosalvare1();
  IntervalAutoSalvare = Nr(r.GetIntervalAutoSalvare1());
  DataCalculSalarii = r.GetDataCalculSalarii1() == 0 ? 0 : 1;
  CompensareaDupaBrut = r.GetCompensareaDupaBrut1();
  // When the compensation follows the gross amount, the coefficient is shown as 0 whatever the
  // record holds, and Ok then stores what is shown.
  CoeficientCompensare = Cu2(CompensareaDupaBrut ? 0 : r.GetCoeficientCompensare1());
  CoeficientContributieCas = Cu2(r.GetCoeficientContributieCas1());
  CalculezCOCompensat = r.GetCalculezCOCompensat1();
  Implicit2aniCompensat = r.GetImplicit2aniCompensat1();
  PCOCompensat = r.GetPCOCompensat1();
  CalculezOreleDeNoapteCompensat = r.GetCalculezOreleDeNoapteCompensat1();
  // The flag shows as set also when the compensation by gross amount forces it. What is shown may
  // then differ from what is stored, which is why Ok does not always write it back.
  Maschez829 = r.GetMaschez8291() || CompensareaDupaBrut;
  NuRetinCasLaPlataCuOra = r.GetNuRetinCasLaPlataCuOra1();
  PlafonezSanatatePentruIngrijireCopilLaSalarMinim = r.GetPlafonezSanatatePentruIngrijireCopilLaSalarMinim1();
  ProcentPco50 = Nr(r.GetProcentPco501());
  ProcentPco100 = Nr(r.GetProcentPco1001());
  ProcenteCumulateSumaOre = r.GetProcenteCumulateSumaOre1();
  RaportezPcoLaZileSpecificate = r.GetRaportezPcoLaZileSpecificate1();
  NrOrePcoSpecificat = Cu2(r.GetNrOrePcoSpecificat1());
  AplicProcenteMajorateLaPCO = r.GetAplicProcenteMajorateLaPCO1();
  AfisezProcentSporPCO = r.GetAfisezProcentSporPCO1();
  AfisezSporPCO = r.GetAfisezSporPCO1();
  SporPcoSambataSiDuminica = Nr(r.GetSporPcoSambataSiDuminica1());
  r.SetParolaSuperUser1(true);
  // 4. the lists
  for (const AnsiString& s : luna_.SarbatoriLegale) SarbatoriLegale << FromAnsi(s);
  for (const AnsiString& s : cfg_.ListaNivele) Nivele << FromAnsi(s);
  for (const AnsiString& s : cfg_.ListaBanci) Banci << FromAnsi(s);
  // The count comes from the record, so it is brought between 0 and the size of the table before
  // it drives the loop. A negative count gives an empty list.
  const int numar = std::max(0, std::min<int>(r.GetNumarCategorii1(), data::TStructuraConfigurare::kMaxCategorii));
  for (int i = 1; i <= numar; ++i) {
    const auto& c = cfg_.CategorieVechime(i);
    // The factor is padded to two digits, so 5 is shown as "05". Ok later refuses a factor that
    // still holds the mask's blank character.
    Transe.push_back({c.DeLa, c.PinaLa, QStringLiteral("%1").arg(c.Valoare, 2, 10, QLatin1Char('0'))});
  }
  for (int rand = 1; rand <= 11; ++rand)
    for (int col = 1; col <= 3; ++col)
      DeduceriSuplimentare[size_t(rand - 1)][size_t(col - 1)] =
          TextDeducereSuplimentara(cfg_.DeduceriSuplimentare(rand, col));
  // 6. the page shown last
  PaginaActiva = PaginiConfigurareCifre().first();
  {
    auto u = TKytRegistryClass::Create<TUltimaAfisareConfigurareCifre>();
    // The remembered caption is used only if the list still has it and the page is not hidden;
    // otherwise the first page, set above, stays.
    if (PaginiConfigurareCifre().contains(u->UltimaPaginaAfisata) && !PaginaAscunsa(u->UltimaPaginaAfisata))
      PaginaActiva = u->UltimaPaginaAfisata;
  }
  // Has to come after all the loading, because it copies the current texts as the last accepted
  // ones. Run earlier, it would remember empty texts, and a refused entry would be replaced by
  // nothing.
  ConstruiesteCampurile();
}

// Rebuilds the list of numeric fields and, beside it, the list of accepted texts. Each entry
// points to a text member of this object, so the checks see what is typed without copying it, and
// the entries are valid only while this object stays in place.
void TConfigurareCifre::ConstruiesteCampurile() {
  using F = TCampNumeric::TFel;
  campuri_.clear();
  campuri_.reserve(64);
  const bool inRON = cfg_.Inregistrare()->GetCalculezInRON1();
  // Adds one field, with the range declared for its stored name. The name is only looked up and
  // not kept, so a temporary string may be passed, as the hourly-pay fields below do.
  auto camp = [this](QString nume, QString& text, F fel, std::string_view stocat) {
    const auto [minim, maxim] = DomeniuConfigurare(stocat);
    TCampNumeric c;
    c.Nume = std::move(nume);
    c.Text = &text;
    c.Fel = fel;
    c.Minim = minim;
    c.Maxim = maxim;
    campuri_.push_back(c);
    // The pointer is good only until the next call, since a growing vector may move its elements.
    // The calls below that use it do so at once.
    return &campuri_.back();
  };
  // In the order of the form's pages.
  camp(QStringLiteral("Salariul de referință pentru funcțiile didactice"), ReferintaDidactici,
       inRON ? F::Cu4 : F::FaraZecimale, "ReferintaDidactici");
  {
    // Its own messages name a text that is no number or is too large.
    TCampNumeric* c = camp(QStringLiteral("Salariul de referință pentru funcțiile nondidactice"),
                           ReferintaNondidactici, F::Intreg, "ReferintaNondidactici");
    c->TextNenumericPermis = c->DepasireProprie = true;
  }
  camp(QStringLiteral("Salariul MINIM pentru o funcție didactică"), SalarMinimProfesori,
       inRON ? F::Cu4 : F::FaraZecimale, "SalarMinimProfesori");
  camp(QStringLiteral("Deducerea personală de bază"), DeducereaPersonalaDeBaza, F::Intreg,
       "DeducereaPersonalaDeBaza");
  // The tax grid and the medical-leave table are kept beside the record, in
  // its file: their own ranges when the table declares them, else those of
  // what they hold (amounts, percents).
  auto domeniu = [](TCampNumeric* c, std::string_view stocat, int64_t minim, int64_t maxim) {
    if (!data::LimitaCampului("TStructuraConfigurare", stocat)) {
      c->Minim = minim;
      c->Maxim = maxim;
    }
  };
  // The numbers in the field names start from 1 because the user reads them in the messages:
  // Limite[0] is "limita 1".
  for (size_t i = 0; i < Limite.size(); ++i)
    domeniu(camp(QStringLiteral("Impozit: limita %1").arg(i + 1), Limite[i], F::Intreg, "LimiteImpozit"),
            "LimiteImpozit", 0, data::kSumaMaxima);
  for (size_t i = 0; i < Procente.size(); ++i)
    domeniu(camp(QStringLiteral("Impozit: procentul %1").arg(i + 1), Procente[i], F::Intreg, "ProcenteImpozit"),
            "ProcenteImpozit", 0, 100);
  {
    // Stored in the month's file, which keeps amounts within its own range.
    TCampNumeric* c = camp(QStringLiteral("Salariul minim pe economie"), SalariulMinim, F::Intreg, {});
    c->Minim = data::limite::SalariulMinim.Minim;
    c->Maxim = data::limite::SalariulMinim.Maxim;
  }
  camp(QStringLiteral("Salar mediu brut pe economie"), SalarMediuBrut, F::Intreg, "SalarMediuBrut");
  for (size_t i = 0; i < ConcediiMedicale.size(); ++i)
    domeniu(camp(QStringLiteral("Concedii medicale: cifra %1").arg(i + 1), ConcediiMedicale[i], F::Intreg,
                 "ConcediiMedicale"),
            "ConcediiMedicale", 0, data::kSumaMaxima);
  camp(QStringLiteral("Interval autosalvare"), IntervalAutoSalvare, F::Intreg, "IntervalAutoSalvare");
  camp(QStringLiteral("Coeficient compensare"), CoeficientCompensare, F::Cu2, "CoeficientCompensare");
  camp(QStringLiteral("Procent CONTRIBUȚIE CAS"), CoeficientContributieCas, F::Cu2, "CoeficientContributieCas");
  // An empty field stores the default percent (50 and 100).
  camp(QStringLiteral("Procent (1)"), ProcentPco50, F::Intreg, "ProcentPco50")->GolImplicit = true;
  camp(QStringLiteral("Procent (2)"), ProcentPco100, F::Intreg, "ProcentPco100")->GolImplicit = true;
  camp(QStringLiteral("Numărul de ore al plății cu ora specificat"), NrOrePcoSpecificat, F::Cu2,
       "NrOrePcoSpecificat");
  for (size_t i = 0; i < UserPco.size(); ++i) {
    const std::string p = "UserPco" + std::to_string(i + 1);
    camp(QStringLiteral("Plata cu ora %1: cifra pentru numărul de ore").arg(i + 1), UserPco[i].CifraStabilireNrOre,
         F::Cu2, p + "CifraStabilireNrOre");
    camp(QStringLiteral("Plata cu ora %1: spor suplimentar").arg(i + 1), UserPco[i].SporSuplimentarColoana, F::Cu2,
         p + "SporSuplimentarColoana");
  }
  camp(QStringLiteral("Sporul pentru orele lucrate sâmbăta și duminica"), SporPcoSambataSiDuminica, F::Intreg,
       "SporPcoSambataSiDuminica");
  camp(QStringLiteral("Aplic automat pentru luna"), Lg319_auto_luna, F::Intreg, "Lg319_auto_luna");
  camp(QStringLiteral("Aplic automat pentru anul"), Lg319_auto_anul, F::Intreg, "Lg319_auto_anul");
  camp(QStringLiteral("Scad din BRUT un procent de"), Lg319_auto_procent, F::Cu4, "Lg319_auto_procent");
  // anterioare_ runs parallel to campuri_: the same index means the same field. Adding a field
  // after this point would break the pairing.
  anterioare_.clear();
  for (const TCampNumeric& c : campuri_) anterioare_.push_back(*c.Text);
}

// Judges the text of one field without changing anything, and returns the message to show or
// nothing when the text may stay. The message says that the earlier value has remained, which
// becomes true in AcceptaCamp, so the two belong together.
std::optional<QString> TConfigurareCifre::VerificaCamp(const TCampNumeric& Camp) const {
  // The index comes from the address, so Camp must be an element of campuri_ itself. A copy of an
  // element would give a meaningless index.
  const size_t i = size_t(&Camp - campuri_.data());
  const QString anterior = i < anterioare_.size() ? anterioare_[i] : QString();
  const QString tastat = Camp.Text->trimmed();
  const QString ramas = QStringLiteral(" A rămas valoarea anterioară, %1.")
                            .arg(anterior.trimmed().isEmpty() ? QStringLiteral("0") : anterior.trimmed());
  int depasit = 0;
  const std::optional<int64_t> v = Camp.Valoare(*Camp.Text, &depasit);
  if (!v && depasit == 0) {
    // A field with TextNenumericPermis passes here even though its text is no number, because Ok
    // has its own message for it in step 4.
    if (Camp.TextNenumericPermis || (Camp.GolImplicit && tastat.isEmpty())) return std::nullopt;
    // The typed text goes in through the form of arg that takes several strings at once, so a "%2"
    // typed by the user is not taken for a placeholder.
    return QStringLiteral("Valoarea „%1” nu poate fi introdusă în câmpul „%2”: se scrie un număr.").arg(tastat, Camp.Nume) +
           ramas;
  }
  // The same arrangement for a number too long to read: it is let through here, and step 4 of Ok
  // reports it as too large. A number that can be read but lies outside the range is still refused
  // below.
  if (!v && Camp.DepasireProprie) return std::nullopt;
  // Both bounds belong to the range. For fields with decimals they are in the same scaled integers
  // that Valoare returns, so they can be compared directly.
  if (v && *v >= Camp.Minim && *v <= Camp.Maxim) return std::nullopt;
  return QStringLiteral("Valoarea %1 nu poate fi introdusă în câmpul „%2”: sunt permise numai valori între %3 şi %4.")
             .arg(tastat, Camp.Nume, Camp.Afisare(Camp.Minim), Camp.Afisare(Camp.Maxim)) +
         ramas;
}

// Settles one field: a refused text is replaced by the last accepted one and the message returned,
// while a good text becomes the one to go back to. An empty result therefore means that the text
// on the form stands.
std::optional<QString> TConfigurareCifre::AcceptaCamp(const TCampNumeric& Camp) {
  const size_t i = size_t(&Camp - campuri_.data());
  // An element that has no remembered text is accepted unjudged, since there would be nothing to
  // put back.
  if (i >= anterioare_.size()) return std::nullopt;
  if (std::optional<QString> refuz = VerificaCamp(Camp)) {
    *Camp.Text = anterioare_[i];
    return refuz;
  }
  anterioare_[i] = *Camp.Text;
  return std::nullopt;
}

// Stops at the first refusal, in the order of the list. The refused text has been put back by
// then, so the next attempt gets past this field and shows the next problem, if there is one.
std::optional<QString> TConfigurareCifre::NumarInAfaraLimitelor() {
  for (const TCampNumeric& c : campuri_)
    if (std::optional<QString> refuz = AcceptaCamp(c)) return refuz;
  return std::nullopt;
}

// Returns nothing when all has been stored, else the message to show. Steps 3 to 6 are checks that
// come after the values of step 2 are in the record; what follows from step 7 on is written only
// once they pass. The int32_t casts rely on the range check of step 0, so a new numeric field must
// also be listed in ConstruiesteCampurile.
std::optional<QString> TConfigurareCifre::Ok() {
  auto& r = *cfg_.Inregistrare();
  // 0. Numbers past their fields' ranges are refused before anything is stored.
  if (auto problema = NumarInAfaraLimitelor()) return problema;
  // 1.
  {
    auto u = TKytRegistryClass::Create<TUltimaAfisareConfigurareCifre>();
    u->UltimaPaginaAfisata = PaginaActiva;
  }
  // 2.
  r.SetLg319_auto_luna1(int32_t(IntregDinText(Lg319_auto_luna)));
  r.SetLg319_auto_anul1(int32_t(IntregDinText(Lg319_auto_anul)));
  r.SetLg319_auto_procent1(int32_t(Din4(Lg319_auto_procent)));
  r.SetLg319_auto_exclud_cas1(Lg319_auto_exclud_cas);
  r.SetLg319_auto_exclus_fsalarii1(Lg319_auto_exclus_fsalarii);
  r.SetLg319_auto_exclus_suma_pre1(Lg319_auto_exclus_suma_pre);
  r.SetLg319_auto_exclus_ore_suplimentare1(Lg319_auto_exclus_ore_suplimentare);
  r.SetLg319_auto_exclus_prime1(Lg319_auto_exclus_prime);
  r.SetLg319_auto_exclus_sume_utilizator_11(Lg319_auto_exclus_sume_utilizator[0]);
  r.SetLg319_auto_exclus_sume_utilizator_21(Lg319_auto_exclus_sume_utilizator[1]);
  r.SetLg319_auto_exclus_sume_utilizator_31(Lg319_auto_exclus_sume_utilizator[2]);
  r.SetLg319_auto_exclus_sume_utilizator_41(Lg319_auto_exclus_sume_utilizator[3]);
  r.SetAntetLinia11(ToAnsi(AntetLinia1));
  r.SetAntetLinia21(ToAnsi(AntetLinia2));
  r.SetSemnatura1Functia1(ToAnsi(Semnatura1Functia));
  r.SetSemnatura1Nume1(ToAnsi(Semnatura1Nume));
  r.SetSemnatura2Functia1(ToAnsi(Semnatura2Functia));
  r.SetSemnatura2Nume1(ToAnsi(Semnatura2Nume));
  r.SetSemnatura3Functia1(ToAnsi(Semnatura3Functia));
  r.SetSemnatura3Nume1(ToAnsi(Semnatura3Nume));
  for (int n = 1; n <= 20; ++n) ScrieUserPco(UserPco[size_t(n - 1)], n, r);
  for (int n = 1; n <= 4; ++n) ScrieAlteSume(AlteSume[size_t(n - 1)], n, r);
  r.SetRONcompatibilROL1(RONcompatibilROL);
  r.SetCalculezInRON1(CalculezInRON);
  r.SetAplicCorectFormulaLaDeducere2005011(AplicCorectFormulaLaDeducere200501);
  r.SetProcentPco501(IntregSauImplicit(ProcentPco50, 50));
  r.SetProcentPco1001(IntregSauImplicit(ProcentPco100, 100));
  r.SetAplicProcenteMajorateLaPCO1(AplicProcenteMajorateLaPCO);
  r.SetAfisezProcentSporPCO1(AfisezProcentSporPCO);
  r.SetAfisezSporPCO1(AfisezSporPCO);
  r.SetProcenteCumulateSumaOre1(ProcenteCumulateSumaOre);
  r.SetRaportezPcoLaZileSpecificate1(RaportezPcoLaZileSpecificate);
  r.SetNrOrePcoSpecificat1(int32_t(Din2(NrOrePcoSpecificat)));
  r.SetSporPcoSambataSiDuminica1(int32_t(IntregDinText(SporPcoSambataSiDuminica)));
  // 3.
  if (Parola != ConfirmareParola) return QStringLiteral("Parola si confirmarea parolei difera");
  // 4.
  int64_t nondidactici = 0;
  {
    bool ok = false;
    // Read again from the text because the range check lets unreadable text through for this
    // field. Empty text passes that check as 0, and only here is it told apart from a typed 0.
    nondidactici = ReferintaNondidactici.trimmed().toLongLong(&ok);
    if (!ok)
      return ReferintaNondidactici.trimmed().isEmpty()
                 ? QStringLiteral("Trebuie sa specificati salarul de referinta pentru functiile nondidactice ...")
                 : QStringLiteral("Numarul specificat pentru Salarul de referinta Nondidactici este prea mare");
  }
  // 5.
  const platform::EditMask masca(kMascaFactorVechime);
  // A blank left by the mask means that a digit of the factor is missing. The test stands before
  // step 7 because the factors are read as numbers there. The message counts the brackets from 1.
  for (size_t i = 0; i < Transe.size(); ++i)
    if (Transe[i].EditareFactor.contains(masca.Blank()))
      return QStringLiteral("La sporul de vechime, transa a ") + QString::number(i + 1) +
             QStringLiteral("-a nu este completata!");
  // 6.
  for (const auto& rand : DeduceriSuplimentare)
    for (const QString& celula : rand) {
      int cifre = 0;
      for (QChar c : celula)
        if (c.isDigit()) ++cifre;
      // Six digits are the one before the comma and the five after it. With fewer,
      // ValoareDeducereSuplimentara would read a smaller number: "0, 4500" has five digits and
      // would give 4500.
      if (cifre != 6) return QStringLiteral("Tabelul cu indicii de deducere suplimentara nu a fost completat corect");
    }
  // 7.
  r.SetNumarCategorii1(int32_t(Transe.size()));
  for (size_t i = 0; i < Transe.size(); ++i) {
    // The table of the configuration counts from 1 and Transe from 0, as in the constructor.
    auto& c = cfg_.CategorieVechime(int(i + 1));
    c.DeLa = Transe[i].DeLa;
    c.PinaLa = Transe[i].PinaLa;
    c.Valoare = int32_t(IntregDinText(masca.TextOf(Transe[i].EditareFactor)));
  }
  r.SetReferintaDidactici1(CalculezInRON ? Din4(ReferintaDidactici)
                                         : foundation::NumTextFaraZecimale(ReferintaDidactici));
  r.SetReferintaNondidactici1(nondidactici);
  for (int rand = 1; rand <= 11; ++rand)
    for (int col = 1; col <= 3; ++col)
      cfg_.SetDeduceriSuplimentare(
          rand, col, ValoareDeducereSuplimentara(DeduceriSuplimentare[size_t(rand - 1)][size_t(col - 1)]));
  r.SetDeducereaPersonalaDeBaza1(int32_t(IntregDinText(DeducereaPersonalaDeBaza)));
  r.SetCalculezDeducereaEronat1(CalculezDeducereaEronat);
  for (int i = 0; i < 4; ++i) cfg_.LimiteImpozit[size_t(i)] = int32_t(IntregDinText(Limite[size_t(i)]));
  for (int i = 0; i < 5; ++i) cfg_.ProcenteImpozit[size_t(i)] = int32_t(IntregDinText(Procente[size_t(i)]));
  r.SetParola1(ToAnsi(Parola));
  r.SetCalculez7Aiurea1(Calculez7Aiurea);
  r.SetRetin1si5Alba1(Retin1si5Alba);
  r.SetCalculezSomajInRaportCuNrOreEfectivLucrate1(CalculezSomajInRaportCuNrOreEfectivLucrate);
  luna_.FaraSomajIngrijireCopil = FaraSomajIngrijireCopil;
  luna_.FaraImpozitIngrijireCopil = FaraImpozitIngrijireCopil;
  r.SetFaraExplicatiiPtDiferenteLaRestDePlata1(FaraExplicatiiPtDiferenteLaRestDePlata);
  r.SetFolosescRestDePlataNumerarSiRestDePlataCont1(FolosescRestDePlataNumerarSiRestDePlataCont);
  r.SetFolosescFisaPersonalaScurta1(FolosescFisaPersonalaScurta);
  r.SetNuAplicOrdinul42din20101(NuAplicOrdinul42din2010);
  r.SetCalculezSalarInOre1(CalculezSalarInOre);
  for (int i = 0; i < 7; ++i) cfg_.ConcediiMedicale[size_t(i)] = int32_t(IntregDinText(ConcediiMedicale[size_t(i)]));
  // The lists are emptied and filled again instead of compared, so removals and a changed order
  // are carried over too.
  luna_.SarbatoriLegale.clear();
  for (const QString& s : SarbatoriLegale) luna_.SarbatoriLegale.push_back(ToAnsi(s));
  luna_.SalariulMinim = int32_t(IntregDinText(SalariulMinim));
  cfg_.ListaNivele.clear();
  for (const QString& s : Nivele) cfg_.ListaNivele.push_back(ToAnsi(s));
  // A missing choice is stored as a usable value, never as -1: method 2 here and the amount 1000
  // on the next line.
  r.SetMetodaRotunjire1(MetodaRotunjire >= 0 ? MetodaRotunjire : 2);
  r.SetRotunjescLa1(RotunjescLa >= 0 ? kRotunjiri[size_t(RotunjescLa)] : 1000);
  // The flag is read from the record, where step 2 has already put the new value, so this salary
  // and the teaching reference above are read with the same number of decimals. Moving the setter
  // of CalculezInRON below this line would break that.
  r.SetSalarMinimProfesori1(int32_t(r.GetCalculezInRON1() ? Din4(SalarMinimProfesori)
                                                          : foundation::NumTextFaraZecimale(SalarMinimProfesori)));
  cfg_.ListaBanci.clear();
  for (const QString& s : Banci) cfg_.ListaBanci.push_back(ToAnsi(s));
  r.SetRotunjireNormala1(RotunjireNormala);
  r.SetCalculezAutomatDPCO1(CalculezAutomatDPCO);
  r.SetDataCalculSalarii1(DataCalculSalarii == 0 ? 0 : 1);
  r.SetCoeficientCompensare1(int32_t(Din2(CoeficientCompensare)));
  r.SetCoeficientContributieCas1(int32_t(Din2(CoeficientContributieCas)));
  r.SetCalculezCOCompensat1(CalculezCOCompensat);
  r.SetImplicit2aniCompensat1(Implicit2aniCompensat);
  r.SetPCOCompensat1(PCOCompensat);
  r.SetCalculezOreleDeNoapteCompensat1(CalculezOreleDeNoapteCompensat);
  // Tests the flag as it was before this save, because SetCompensareaDupaBrut1 comes further down.
  // If it was set, Maschez829 was shown as set by force, and storing it would overwrite the user's
  // own choice. The two calls must keep this order.
  if (!r.GetCompensareaDupaBrut1()) r.SetMaschez8291(Maschez829);
  r.SetA_Denumire1(ToAnsi(A_Denumire));
  r.SetCodFiscalScoala1(ToAnsi(CodFiscalScoala));
  r.SetA_Localitatea1(ToAnsi(A_Localitatea));
  r.SetA_Strada1(ToAnsi(A_Strada));
  r.SetA_Nr1(ToAnsi(A_Nr));
  r.SetA_Judet1(ToAnsi(A_Judet));
  r.SetA_CodPostal1(ToAnsi(A_CodPostal));
  r.SetA_Telefon1(ToAnsi(A_Telefon));
  r.SetA_Fax1(ToAnsi(A_Fax));
  r.SetB_C11(ToAnsi(B_C1));
  r.SetB_F11(ToAnsi(B_F1));
  r.SetNumarRegistruComertului1(ToAnsi(NumarRegistruComertului));
  r.SetAutosalvare1(Autosalvare);
  r.SetIntervalAutoSalvare1(int32_t(IntregDinText(IntervalAutoSalvare)));
  r.SetSalarMediuBrut1(int32_t(IntregDinText(SalarMediuBrut)));
  r.SetNuRetinCasLaPlataCuOra1(NuRetinCasLaPlataCuOra);
  r.SetCompensareaDupaBrut1(CompensareaDupaBrut);
  r.SetPlafonezSanatatePentruIngrijireCopilLaSalarMinim1(PlafonezSanatatePentruIngrijireCopilLaSalarMinim);
  r.SetAfisezBifaPentruReducere15procente1(AfisezBifaPentruReducere15procente);
  r.SetMetodaReducere15procente1(Scad15Exact ? 1 : 2);
  return std::nullopt;
}

// Returns the message for the first part that is wrong, the day before the month, or nothing when
// both are accepted. Empty or unreadable text is refused like a number outside the range.
std::optional<QString> TConfigurareCifre::RefuzSarbatoare(const QString& Ziua, const QString& Luna) {
  auto refuz = [](const QString& ce, const QString& t, int maxim) -> std::optional<QString> {
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    if (ok && v >= 1 && v <= maxim) return std::nullopt;
    return QStringLiteral("Valoarea %1 nu poate fi introdusă în câmpul „%2” al sărbătorii legale: sunt permise numai "
                          "valori între 1 şi %3. Sărbătoarea nu a fost adăugată.")
        .arg(t.trimmed(), ce)
        .arg(maxim);
  };
  if (auto r = refuz(QStringLiteral("Ziua"), Ziua, 31)) return r;
  return refuz(QStringLiteral("Luna"), Luna, 12);
}

// Returns false without adding anything when a part is empty or refused; the text of the refusal
// comes from RefuzSarbatoare, which the caller can ask for itself.
bool TConfigurareCifre::AdaugaSarbatoare(const QString& Ziua, const QString& Luna, const QString& Descriere) {
  if (Ziua.trimmed().isEmpty() || Luna.trimmed().isEmpty()) return false;
  if (RefuzSarbatoare(Ziua, Luna)) return false;
  // The numbers are written anew from their values, so "01" is listed as 1; after the checks above
  // the reading cannot throw. The description goes in last, so a "%1" inside it stays as typed.
  SarbatoriLegale
      << QStringLiteral("ziua %1, luna %2: %3").arg(IntregDinText(Ziua)).arg(IntregDinText(Luna)).arg(Descriere);
  return true;
}

// Gives the question and the holiday's line as two separate entries, and leaves asking and
// deleting to the caller.
QStringList TConfigurareCifre::IntrebareStergereSarbatoare(const QString& Linie) {
  return {QStringLiteral("Sigur doriti sa stergeti sarbatoarea:"), Linie};
}

QString TConfigurareCifre::IntrebareStergereBanca(const QString& Nume) {
  return QStringLiteral("Sigur doriti sa stergeti banca cu numele \"") + Nume + QStringLiteral("\"");
}

}  // namespace shell
