#include "month/SumeLipsa.h"

#include <algorithm>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "calculation/ColoaneDec2009.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/PlatiStat.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/LunaCurenta.h"
#include "data/OverrideList.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace month {

namespace {

const QString kFisa = QStringLiteral("Fisa Personala a angajatului");

// A figure of the employee, or none when it does not evaluate (the statement
// shows that error itself) or the catalogue has no such variable.
std::optional<int64_t> Valoare(calculation::TImageColection& Stat, const char* Nume, calculation::TContext& X) {
  calculation::TVariabila* v = Stat.Catalog[Nume];
  if (!v) return std::nullopt;
  try {
    return v->GetValoare(&X);
  } catch (const platform::Exception&) {
    return std::nullopt;
  }
}

bool EsteZero(const std::optional<int64_t>& v) { return v && *v == 0; }
bool Pozitiv(const std::optional<int64_t>& v) { return v && *v > 0; }

// Whether the employee's December 2009 block of set n holds anything.
bool AreCifreDec2009(const data::TAngajat& a, int n) { return !calculation::SetDec2009Gol(a, n); }

struct TCauza {
  QString Motiv, Fereastra;
};

// Why a non-teaching employment's salary comes out 0: its norm, its typed
// salary or its position's salary; none when they are all there.
std::optional<TCauza> CauzaNormaNondidactica(const data::TIncadrareNondidactica* b, const QString& Functia) {
  if (!b || b->Inregistrare()->GetDimensiuneNorma1() != 0) return std::nullopt;
  return TCauza{QStringLiteral("norma %1 nu este completata").arg(Functia),
                QStringLiteral("%1 (norma %2)").arg(kFisa, Functia)};
}

// Its typed salary or its position's.
std::optional<TCauza> CauzaSalariuNondidactic(calculation::TImageColection& Stat, data::TIncadrareNondidactica* b,
                                              const std::function<int32_t()>& IndexFunctie, const QString& Functia) {
  if (!b) return std::nullopt;
  const auto* r = b->Inregistrare();
  if (r->GetMetodaCalcul1() == data::mcSpecificat) {
    if (r->GetValoareAsociata1() == 0)
      return TCauza{QStringLiteral("salariul de incadrare al %1 nu este completat").arg(Functia),
                    QStringLiteral("%1 (salariul de incadrare al %2)").arg(kFisa, Functia)};
    return std::nullopt;
  }
  int32_t i = -1;
  try {
    i = IndexFunctie();
  } catch (const platform::Exception&) {
  }
  const data::TListaFunctii* functii = Stat.ListaFunctii();
  const data::TFunctie* f = functii && i >= 0 && i < functii->NumarFunctii() ? functii->GetFunctie(i) : nullptr;
  if (f && f->Salar(0, 0) == 0)
    return TCauza{QStringLiteral("functia \"%1\" are salariul 0").arg(platform::FromAnsi(b->NumeFunctie())),
                  QStringLiteral("\"Configurare\" > functiile nondidactice (salariul functiei)")};
  return std::nullopt;
}

std::optional<TCauza> CauzaNondidactica(calculation::TImageColection& Stat, data::TIncadrareNondidactica* b,
                                        const std::function<int32_t()>& IndexFunctie, const QString& Functia) {
  if (auto c = CauzaNormaNondidactica(b, Functia)) return c;
  return CauzaSalariuNondidactic(Stat, b, IndexFunctie, Functia);
}

// Why the salary of the secondary employment comes out 0. Under the 2010
// rules its salary, typed on the sheet or its position's, is its December
// 2009 block.
std::optional<TCauza> CauzaDec2009Secundar(data::TAngajat& a) {
  if (!calculation::AplicOrdinul42din2010() || AreCifreDec2009(a, 2) || !a.GetFunctiaNondidacticaSecundara())
    return std::nullopt;
  return TCauza{QStringLiteral("lipsesc cifrele din Decembrie 2009 ale functiei secundare, din care se calculeaza "
                               "salariul cat timp se aplica regulile din 2010"),
                QStringLiteral("fereastra \"Cifrele din Decembrie 2009\" (functia secundara) din %1").arg(kFisa)};
}

TCauza CauzaSecundarZero(calculation::TImageColection& Stat, data::TAngajat& a) {
  if (auto c = CauzaDec2009Secundar(a)) return *c;
  if (const auto c = CauzaNondidactica(
          Stat, a.GetFunctiaNondidacticaSecundara(), [&] { return a.IndexFunctieSecundara(); },
          QStringLiteral("functiei secundare")))
    return *c;
  return {QStringLiteral("salariul functiei secundare este 0"), QStringLiteral("%1 (functia secundara)").arg(kFisa)};
}

// Whether the main menu offers "Completeaza tabele pentru Ian 2010" to an
// employee whose base set is empty: it does in that month.
bool ComandaIan2010(calculation::TImageColection& Stat) { return calculation::LunaCompletariiIan2010(Stat); }

// What a teacher's salary by the grid is made of beside the norm: the
// institution's reference salary and the position's coefficient.
std::optional<TCauza> CauzaReferinta(calculation::TImageColection& Stat) {
  const data::TStructuraConfigurare* cfg = Stat.Configurare();
  if (!cfg || cfg->Inregistrare()->GetReferintaDidactici1() != 0) return std::nullopt;
  return TCauza{QStringLiteral("salariul de referinta al cadrelor didactice nu este completat"),
                QStringLiteral("\"Configurare\", cifrele de salarizare (salariul de referinta)")};
}

std::optional<TCauza> CauzaCoeficient(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X) {
  if (!EsteZero(Valoare(Stat, "FactorIerarhizare", X))) return std::nullopt;
  return TCauza{QStringLiteral("functia \"%1\" nu are coeficient pentru vechimea si gradul angajatului")
                    .arg(platform::FromAnsi(a.GetNumeFunctieBaza())),
                QStringLiteral("\"Configurare\" > functiile didactice (coeficientii functiei)")};
}

std::optional<TCauza> CauzaReferintaDidactica(calculation::TImageColection& Stat, data::TAngajat& a,
                                              calculation::TContext& X) {
  if (auto c = CauzaReferinta(Stat)) return c;
  return CauzaCoeficient(Stat, a, X);
}

// Why the salary by classification of the base employment comes out 0.
// Reguli2010 false for a figure computed with the 2010 rules suspended (the
// base of the overtime and weekend hours), which the December 2009 block
// does not feed.
std::optional<TCauza> CauzaDec2009(calculation::TImageColection& Stat, data::TAngajat& a) {
  if (!calculation::AplicOrdinul42din2010() || AreCifreDec2009(a, 1)) return std::nullopt;
  QString fereastra = QStringLiteral("fereastra \"Cifrele din Decembrie 2009\" din %1").arg(kFisa);
  if (ComandaIan2010(Stat))
    fereastra += QStringLiteral(", sau comanda \"Completeaza tabele pentru Ian 2010\" din meniul principal");
  return TCauza{QStringLiteral("lipsesc cifrele din Decembrie 2009, din care se calculeaza salariul cat timp se aplica "
                               "regulile din 2010"),
                fereastra};
}

std::optional<TCauza> CauzaNormaDidactica(calculation::TImageColection& Stat, calculation::TContext& X) {
  if (!EsteZero(Valoare(Stat, "NormaScoalaDeBaza", X))) return std::nullopt;
  return TCauza{QStringLiteral("norma didactica nu este completata"),
                QStringLiteral("%1 (norma functiei de baza)").arg(kFisa)};
}

TCauza CauzaSalarZero(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X,
                      bool Reguli2010 = true) {
  if (Reguli2010)
    if (auto c = CauzaDec2009(Stat, a)) return *c;
  if (a.EsteDidactic()) {
    if (auto c = CauzaNormaDidactica(Stat, X)) return *c;
    if (auto c = CauzaReferintaDidactica(Stat, a, X)) return *c;
    return {QStringLiteral("salariul de incadrare calculat este 0"),
            QStringLiteral("\"Configurare\" (cifrele de salarizare) si %1 (functia de baza)").arg(kFisa)};
  }
  if (const auto c = CauzaNondidactica(
          Stat, a.GetFunctiaNondidacticaBaza(), [&] { return a.IndexFunctieBaza(); },
          QStringLiteral("functiei de baza")))
    return *c;
  return {QStringLiteral("salariul de incadrare este 0"), QStringLiteral("%1 (functia de baza)").arg(kFisa)};
}

// Why a teacher's hours are paid 0: the reference norm, or the salary they
// are paid from. The hourly pay keeps the 2009 rules under the 2010 ones too
// (by the grid's salary or the reference salary, never the December 2009
// block), so its inputs are the reference salary and the position's
// coefficient.
std::optional<TCauza> CauzaNormaOra(calculation::TImageColection& Stat, calculation::TContext& X) {
  if (!EsteZero(Valoare(Stat, "Norma2", X))) return std::nullopt;
  return TCauza{QStringLiteral("norma de referinta pentru plata cu ora nu este completata"),
                QStringLiteral("%1 (functia de baza)").arg(kFisa)};
}

TCauza CauzaOraDidactic(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X) {
  if (auto c = CauzaNormaOra(Stat, X)) return *c;
  if (auto c = CauzaReferintaDidactica(Stat, a, X)) return *c;
  return {QStringLiteral("salariul din care se platesc orele este 0"),
          QStringLiteral("\"Configurare\" (cifrele de salarizare) si %1 (functia de baza)").arg(kFisa)};
}

// Why the salary for time worked is 0 while the month pays by the timesheet's
// hours: the hours are not typed.
std::optional<TCauza> CauzaPontaj(calculation::TImageColection& Stat, calculation::TContext& X) {
  const data::TStructuraConfigurare* cfg = Stat.Configurare();
  if (!cfg || !cfg->Inregistrare()->GetBooleanByName("CalculezSalarInOre")) return std::nullopt;
  if (!EsteZero(Valoare(Stat, "Pontaje", X))) return std::nullopt;
  return TCauza{QStringLiteral("salariul pentru timp lucrat se calculeaza din pontajul in ore, care nu este completat"),
                QStringLiteral("coloana \"numar ore efectuate\" a statului de plata")};
}

const QString kAltiIndicatori =
    QStringLiteral("%1, butonul \"Alti indicatori speciali\"").arg(QStringLiteral("Fisa Personala a angajatului"));

// Why the second hourly pay (the 50% and 100% hours, a non-teaching
// employee's hours at her sheet's rate) is 0: its reference salary or hours.
std::optional<TCauza> CauzaReferintaOra2(data::TAngajat& a) {
  if (a.Inregistrare()->GetInt64ByName("SalarReferintaPlataCuOra") != 0) return std::nullopt;
  return TCauza{QStringLiteral("\"Salarul de referinta pentru plata cu ora secundar\" nu este completat"),
                kAltiIndicatori};
}

std::optional<TCauza> CauzaOreReferinta2(data::TAngajat& a) {
  if (a.Inregistrare()->GetIntegerByName("NrOreReferinta") != 0) return std::nullopt;
  return TCauza{QStringLiteral("\"Numarul de ore la care se raporteaza plata cu ora secundar\" nu este completat"),
                kAltiIndicatori};
}

TCauza CauzaPlataCuOra2(data::TAngajat& a) {
  if (auto c = CauzaReferintaOra2(a)) return *c;
  if (auto c = CauzaOreReferinta2(a)) return *c;
  return {QStringLiteral("plata cu ora secundara este 0"), kAltiIndicatori};
}

const QString kCalculatorMedical =
    QStringLiteral("calculatorul de concedii medicale, butonul \"Referinta\" din lista angajatilor");

// The days of medical leave of one fund with no amount of that fund.
std::optional<TCauza> CauzaFondMedical(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X,
                                       bool FondSalarii) {
  if (!Pozitiv(Valoare(Stat, FondSalarii ? "ZileCMFondSalarii" : "ZileCMFondCAS", X))) return std::nullopt;
  const data::TConcediiMedicaleDB* cm = Stat.DateLunaCurenta().ConcediiMedicaleLunii.get();
  const data::TConcediiMedicaleItem* item = cm ? cm->Cauta(a.Inregistrare()->GetNume1()) : nullptr;
  if (item && (FondSalarii ? item->FondSalarii : item->SumaCAS) != 0) return std::nullopt;
  return TCauza{FondSalarii ? QStringLiteral("zilele de concediu medical din fondul de salarii nu au suma calculata")
                            : QStringLiteral("zilele de concediu medical din fondul C.A.S. nu au suma calculata"),
                kCalculatorMedical};
}

std::optional<TCauza> CauzaSalariuCopil(data::TAngajat& a) {
  if (a.Inregistrare()->GetSalarPentru85procente1() != 0) return std::nullopt;
  return TCauza{
      QStringLiteral("zilele de ingrijire copil se platesc din \"Salariul pentru Ingrijire copil\", care este 0"),
      QStringLiteral("%1 (\"Salariul pentru Ingrijire copil\")").arg(kFisa)};
}

std::optional<TCauza> CauzaProcentNoapte(data::TAngajat& a) {
  if (a.Inregistrare()->GetProcentSporNoapte1() != 0) return std::nullopt;
  return TCauza{QStringLiteral("procentul sporului de noapte nu este completat"),
                QStringLiteral("%1 (\"Procent spor de noapte\")").arg(kFisa)};
}

// The base of the overtime and weekend hours: the sheet's, else the salary by
// classification as the 2009 rules give it (whatever the December 2009 block
// holds), whose inputs are then what is missing.
std::optional<TCauza> CauzaBazaOre(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X) {
  if (a.Inregistrare()->GetSalarBazaOreSuplimentare1() != 0) return std::nullopt;
  if (a.EsteDidactic()) {
    if (auto c = CauzaNormaDidactica(Stat, X)) return c;
    return CauzaReferintaDidactica(Stat, a, X);
  }
  return CauzaNondidactica(
      Stat, a.GetFunctiaNondidacticaBaza(), [&] { return a.IndexFunctieBaza(); }, QStringLiteral("functiei de baza"));
}

// Every figure the statement would pay with one employee: the context and
// his reasons, made only for an employee who is named.
class TAngajatNumit {
 public:
  // Rand: a context whose cache holds his row as the statement evaluated
  // it, read rather than evaluated again; none for a context of his own.
  TAngajatNumit(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext* Rand)
      : stat_(Stat),
        a_(a),
        evaluare_(Rand ? nullptr : std::make_unique<calculation::TEvaluareAngajat>(&a)),
        X_(Rand ? *Rand : evaluare_->X) {
    if (!Rand) X_.FixeazaOrdinul42(calculation::AplicOrdinul42din2010());
  }
  std::optional<int64_t> V(const char* n) { return Valoare(stat_, n, X_); }
  bool Reguli2010() {
    if (!reguli2010_) reguli2010_ = calculation::AplicOrdinul42din2010();
    return *reguli2010_;
  }

  // The employee has no salary of his own to miss: he is paid by the hour
  // only (a non-teaching employee with hours, a teacher without a norm).
  bool DoarLaOra() {
    if (!doarLaOra_)
      doarLaOra_ = Pozitiv(V("NumarOreUniversal")) && (!a_.EsteDidactic() || EsteZero(V("NormaScoalaDeBaza")));
    return *doarLaOra_;
  }
  const TCauza& Salar() {
    if (!salar_) {
      if (auto c = CauzaPontaj(stat_, X_))
        salar_ = *c;
      else
        salar_ = CauzaSalarZero(stat_, a_, X_);
    }
    return *salar_;
  }
  bool Ingrijire() const { return a_.Inregistrare()->GetConcediuMaternitate1(); }

  // Whether a pair's pay is his at all: a salary for an employee paid by
  // the hour only, a secondary employment he lacks, a night bonus of a
  // teacher are not.
  bool AreDreptLa(calculation::TIntrarePlata intrare) {
    using calculation::TIntrarePlata;
    switch (intrare) {
      case TIntrarePlata::Salariu:
        return !DoarLaOra();
      case TIntrarePlata::Secundar:
        return a_.EsteSecondat() && a_.GetFunctiaNondidacticaSecundara();
      case TIntrarePlata::Noapte:
        return !a_.EsteDidactic();
      default:
        return true;
    }
  }

  // The first input the pair declares that applies to him and is missing,
  // none when every one is there. A pair that declares the December 2009
  // block is paid from it under the 2010 rules, not from the grid's inputs.
  std::optional<TCauza> Lipsa(const calculation::TPerecheStat& p) {
    using calculation::TIntrareLipsa;
    if (!AreDreptLa(p.Intrare)) return std::nullopt;
    const auto& in = p.Intrari;
    const bool bloc = std::any_of(in.begin(), in.end(), [](TIntrareLipsa i) {
      return i == TIntrareLipsa::Dec2009 || i == TIntrareLipsa::Dec2009Secundar;
    });
    const bool grila = !(bloc && Reguli2010());
    const bool secundar = a_.EsteSecondat() && a_.GetFunctiaNondidacticaSecundara();
    const bool didactic = a_.EsteDidactic();
    // The child-care leave of the whole month is paid on the salary.
    const bool concediu =
        (p.Intrare == calculation::TIntrarePlata::Medical || p.Intrare == calculation::TIntrarePlata::Copil) &&
        Ingrijire();
    for (const TIntrareLipsa i : in) {
      // What one input kind lacks depends only on the employee and the two
      // flags above: it is looked at once for all the pairs he is paid.
      const int cheie = static_cast<int>(i) * 4 + (grila ? 2 : 0) + (concediu ? 1 : 0);
      auto memo = std::find_if(lipsa_.begin(), lipsa_.end(), [cheie](const auto& l) { return l.first == cheie; });
      if (memo == lipsa_.end()) {
        lipsa_.emplace_back(cheie, LipsaIntrare(i, grila, secundar, didactic, concediu));
        memo = std::prev(lipsa_.end());
      }
      if (memo->second) return memo->second;
    }
    return std::nullopt;
  }

  std::optional<TCauza> LipsaIntrare(calculation::TIntrareLipsa i, bool grila, bool secundar, bool didactic,
                                     bool concediu) {
    using calculation::TIntrareLipsa;
    std::optional<TCauza> c;
    switch (i) {
      case TIntrareLipsa::Dec2009:
        c = CauzaDec2009(stat_, a_);
        break;
      case TIntrareLipsa::Dec2009Secundar:
        if (secundar) c = CauzaDec2009Secundar(a_);
        break;
      case TIntrareLipsa::Norma:
        if (!grila) break;
        c = didactic ? CauzaNormaDidactica(stat_, X_)
                     : CauzaNormaNondidactica(a_.GetFunctiaNondidacticaBaza(), QStringLiteral("functiei de baza"));
        break;
      case TIntrareLipsa::SalariuFunctie:
        if (grila && !didactic)
          c = CauzaSalariuNondidactic(
              stat_, a_.GetFunctiaNondidacticaBaza(), [&] { return a_.IndexFunctieBaza(); },
              QStringLiteral("functiei de baza"));
        break;
      case TIntrareLipsa::NormaSecundar:
        if (grila && secundar)
          c = CauzaNormaNondidactica(a_.GetFunctiaNondidacticaSecundara(), QStringLiteral("functiei secundare"));
        break;
      case TIntrareLipsa::SalariuSecundar:
        if (grila && secundar)
          c = CauzaSalariuNondidactic(
              stat_, a_.GetFunctiaNondidacticaSecundara(), [&] { return a_.IndexFunctieSecundara(); },
              QStringLiteral("functiei secundare"));
        break;
      case TIntrareLipsa::Referinta:
        if (grila && didactic) c = CauzaReferinta(stat_);
        break;
      case TIntrareLipsa::Coeficient:
        if (grila && didactic) c = CauzaCoeficient(stat_, a_, X_);
        break;
      case TIntrareLipsa::Pontaj:
        c = CauzaPontaj(stat_, X_);
        break;
      case TIntrareLipsa::NormaOra:
        if (didactic) c = CauzaNormaOra(stat_, X_);
        break;
      case TIntrareLipsa::ReferintaOra2:
        c = CauzaReferintaOra2(a_);
        break;
      case TIntrareLipsa::OreReferinta2:
        c = CauzaOreReferinta2(a_);
        break;
      case TIntrareLipsa::CMFondSalarii:
        if (!concediu) c = CauzaFondMedical(stat_, a_, X_, true);
        break;
      case TIntrareLipsa::CMCAS:
        if (!concediu) c = CauzaFondMedical(stat_, a_, X_, false);
        break;
      case TIntrareLipsa::SalariuCopil:
        if (!concediu) c = CauzaSalariuCopil(a_);
        break;
      case TIntrareLipsa::ProcentNoapte:
        if (!didactic) c = CauzaProcentNoapte(a_);
        break;
      case TIntrareLipsa::BazaOre:
        c = CauzaBazaOre(stat_, a_, X_);
        break;
    }
    return c;
  }

  // The reason of a pair, none when the pair does not apply to him.
  std::optional<TCauza> Cauza(calculation::TIntrarePlata intrare) {
    calculation::TImageColection& Stat = stat_;
    using calculation::TIntrarePlata;
    switch (intrare) {
      case TIntrarePlata::Salariu:
        if (DoarLaOra()) return std::nullopt;
        return Salar();
      case TIntrarePlata::Secundar:
        if (!a_.EsteSecondat() || !a_.GetFunctiaNondidacticaSecundara()) return std::nullopt;
        return CauzaSecundarZero(stat_, a_);
      case TIntrarePlata::Medical:
        // The child-care leave of the whole month counts as medical leave
        // and is paid on the salary.
        if (Ingrijire()) return Salar();
        return TCauza{QStringLiteral("zilele de concediu medical nu au suma calculata"),
                      QStringLiteral("calculatorul de concedii medicale, butonul \"Referinta\" din lista angajatilor")};
      case TIntrarePlata::Copil:
        if (Ingrijire()) return Salar();
        return TCauza{
            QStringLiteral("zilele de ingrijire copil se platesc din \"Salariul pentru Ingrijire copil\", care este 0"),
            QStringLiteral("%1 (\"Salariul pentru Ingrijire copil\")").arg(kFisa)};
      case TIntrarePlata::Ora:
        if (!a_.EsteDidactic()) return CauzaPlataCuOra2(a_);
        return CauzaOraDidactic(stat_, a_, X_);
      case TIntrarePlata::Ora2:
        return CauzaPlataCuOra2(a_);
      case TIntrarePlata::Noapte:
        // Teaching staff get no night bonus by the rules: nothing is missing.
        if (a_.EsteDidactic()) return std::nullopt;
        if (a_.Inregistrare()->GetProcentSporNoapte1() == 0)
          return TCauza{QStringLiteral("procentul sporului de noapte nu este completat"),
                        QStringLiteral("%1 (\"Procent spor de noapte\")").arg(kFisa)};
        return Salar();
      case TIntrarePlata::BazaOre:
        // The hours are paid on the salary by classification as the 2009
        // rules give it (their own bonus only adds to it): that salary is
        // what is missing, whatever the December 2009 block holds.
        if (a_.Inregistrare()->GetSalarBazaOreSuplimentare1() != 0) return std::nullopt;
        return CauzaSalarZero(Stat, a_, X_, false);
    }
    return std::nullopt;
  }

 private:
  calculation::TImageColection& stat_;
  data::TAngajat& a_;
  std::unique_ptr<calculation::TEvaluareAngajat> evaluare_;
  calculation::TContext& X_;
  std::optional<TCauza> salar_;
  std::optional<bool> reguli2010_;
  std::optional<bool> doarLaOra_;
  // What each input kind lacks, once looked at: by kind, grid inputs
  // applying and whole-month child care (a handful an employee).
  std::vector<std::pair<int, std::optional<TCauza>>> lipsa_;
};

// A count as the statement shows it: whole days, hours with two decimals.
QString TextNumar(const calculation::TValoriPereche& v) {
  if (!v.Ore) return QString::number(v.Numar);
  return platform::FromAnsi(calculation::ValoareInText(2, v.Numar));
}

QString Captie(const platform::AnsiString& c) {
  return platform::FromAnsi(c).replace(QLatin1Char('|'), QLatin1Char(' ')).simplified();
}

}  // namespace

void AdaugaSumeFaraExplicatie(calculation::TImageColection& Stat, const calculation::TPerechiStat& Perechi, int i,
                              calculation::TContext* Rand, std::vector<TSumaFaraExplicatie>& sume) {
  if (i < 0 || i >= Perechi.NumarAngajati()) return;
  data::TAngajat* a = Perechi.Angajat(i);
  if (!a) return;
  const auto& perechi = Perechi.Perechi();
  const auto& valori = Perechi.Valori(i);
  std::optional<TAngajatNumit> numit;
  auto angajat = [&]() -> TAngajatNumit& {
    if (!numit) numit.emplace(Stat, *a, Rand);
    return *numit;
  };
  // His name, made for the first entry (most employees have none).
  QString nume;
  auto Nume = [&]() -> const QString& {
    if (nume.isNull()) nume = platform::FromAnsi(a->Inregistrare()->GetNume1());
    return nume;
  };
  // One entry per money: a count whose money is named already adds its
  // count to that entry (the medical days of a fund beside all of them).
  std::vector<std::pair<size_t, const calculation::TVariabila*>> numite;
  for (size_t k = 0; k < perechi.size(); ++k) {
    const calculation::TValoriPereche& v = valori[k];
    if (!v.Evaluat || v.Numar <= 0) continue;
    const calculation::TPerecheStat& p = perechi[k];
    // A declared input missing names the count whatever it is paid (a
    // part of its money may come from elsewhere); a count paid nothing is
    // named with its pay's own reason when no declared input explains it.
    auto cauza = angajat().Lipsa(p);
    if (!cauza && v.Bani == 0) cauza = angajat().Cauza(p.Intrare);
    if (!cauza) continue;
    const QString numar = Captie(p.NumeNumar) + QStringLiteral(": ") + TextNumar(v);
    const auto deja = std::find_if(numite.begin(), numite.end(), [&](const auto& n) {
      return std::find(p.Bani.begin(), p.Bani.end(), n.second) != p.Bani.end();
    });
    if (deja != numite.end()) {
      sume[deja->first].Numar += QStringLiteral(", ") + numar;
      continue;
    }
    for (const calculation::TVariabila* b : p.Bani) numite.emplace_back(sume.size(), b);
    sume.push_back({Nume(), Captie(p.NumeBani), numar, cauza->Motiv, cauza->Fereastra});
  }
  // December 2009 seniority left out beside the bonus that pays it.
  for (const calculation::TNotaVechimeDec2009& n : calculation::NoteVechimeDec2009(Stat, *a, Rand))
    sume.push_back({Nume(), n.Coloana, QString(), n.Motiv, n.Fereastra});
  // What he would owe.
  if (int64_t rest = 0; Perechi.Rest(i, rest) && rest < 0)
    sume.push_back({Nume(), QStringLiteral("Rest de plata"), QString(),
                    QStringLiteral("restul de plata este negativ (%1): avansul si retinerile depasesc venitul")
                        .arg(platform::FromAnsi(calculation::ValoareInText(0, rest))),
                    QStringLiteral("coloanele de avans si retineri ale statului de plata si sumele de mai sus")});
}

std::vector<TSumaFaraExplicatie> SumeFaraExplicatie(calculation::TImageColection& Stat,
                                                    const calculation::TPerechiStat& Perechi) {
  std::vector<TSumaFaraExplicatie> sume;
  for (int i = 0; i < Perechi.NumarAngajati(); ++i) AdaugaSumeFaraExplicatie(Stat, Perechi, i, nullptr, sume);
  return sume;
}

std::vector<TSumaFaraExplicatie> SumeFaraExplicatie(calculation::TImageColection& Stat) {
  const calculation::TStatEvaluat evaluat = calculation::EvalueazaColoanele(Stat);
  return SumeFaraExplicatie(Stat, evaluat.Perechi);
}

QString TitluSumeFaraExplicatie() { return QStringLiteral("Sume lipsa in statul de plata"); }

QString MesajSumeFaraExplicatie(const std::vector<TSumaFaraExplicatie>& Sume) {
  if (Sume.empty()) return {};
  QString m = QStringLiteral(
      "Atentie! Urmatoarele sume din statul de plata sunt 0, incomplete sau negative pentru ca lipseste o valoare:");
  for (const TSumaFaraExplicatie& s : Sume) {
    const QString numar = s.Numar.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(s.Numar);
    m += QStringLiteral("\n- %1, \"%2\"%3: %4. Se completeaza in: %5.")
             .arg(s.Angajat, s.Coloana, numar, s.Motiv, s.Fereastra);
  }
  return m;
}

void ArataSumeFaraExplicatie(const std::vector<TSumaFaraExplicatie>& Sume) {
  const QString m = MesajSumeFaraExplicatie(Sume);
  if (!m.isEmpty()) platform::ShowMessage(m, TitluSumeFaraExplicatie());
}

void ArataSumeFaraExplicatie(calculation::TImageColection& Stat, const calculation::TPerechiStat& Perechi) {
  ArataSumeFaraExplicatie(SumeFaraExplicatie(Stat, Perechi));
}

void ArataSumeFaraExplicatie(calculation::TImageColection& Stat) { ArataSumeFaraExplicatie(SumeFaraExplicatie(Stat)); }

}  // namespace month
