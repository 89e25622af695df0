#include "month/SumeLipsa.h"

#include <QDate>
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "calculation/ColoaneDec2009.h"
#include "calculation/ColoaneOre.h"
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
#include "month/ZileAngajare.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/SystemFacts.h"

namespace month {

namespace {

// The sheet's mark of an employee paid by the hour only: the mode of his
// base employment "Plata cu ora intern" or "Plata cu ora extern" (a stored
// field every file holds; older layouts give "Contract de munca").
bool PlatitDoarCuOra(data::TAngajat& a) {
  const int32_t mod = a.Inregistrare()->GetModIncadrareBaza1();
  return mod == 4 || mod == 5;
}

// How an employee paid by the hour only is told apart, said beside an empty norm.
const QString kDoarCuOra = QStringLiteral(
    " (un angajat plătit numai cu ora are \"Plata cu ora intern\" sau \"Plata cu ora extern\" la \"Modul de "
    "încadrare în functia de baza\" pe fişa personală)");

using calculation::TIntrareLipsa;

// A figure of the employee, or none when it does not evaluate (the statement
// shows that error itself) or the catalogue has no such variable.
std::optional<int64_t> Valoare(calculation::TImageColection& Stat, calculation::TNumeConstant Nume,
                               calculation::TContext& X) {
  try {
    // Looked up by the constant's address once it was found (a missing
    // variable raises, as one that does not evaluate).
    return calculation::ValoareaVariabilei(Stat.Catalog.Cere(Nume), &X);
  } catch (const platform::Exception&) {
    return std::nullopt;
  }
}

bool EsteZero(const std::optional<int64_t>& v) { return v && *v == 0; }
bool Pozitiv(const std::optional<int64_t>& v) { return v && *v > 0; }

// Whether the employee's December 2009 block of set n holds anything.
bool AreCifreDec2009(const data::TAngajat& a, int n) { return !calculation::SetDec2009Gol(a, n); }

// Why an amount is missing: the reason and the input that is missing, named
// by the place its declaration gives (Loc: which of its places), the
// column's caption put in for "%1" and anything the window's words add.
struct TCauza {
  TCauza(QString motiv, TIntrareLipsa intrare, size_t loc = 0, QString coloana = {})
      : Motiv(std::move(motiv)), Intrare(intrare), Loc(loc), Coloana(std::move(coloana)) {}
  QString Motiv;
  TIntrareLipsa Intrare;
  size_t Loc;
  QString Coloana, Adaos;
  const calculation::TLocIntrare* LocIntrare() const {
    const auto& l = calculation::LocuriIntrare(Intrare);
    return Loc < l.size() ? &l[Loc] : nullptr;
  }
  QString Fereastra() const {
    const calculation::TLocIntrare* l = LocIntrare();
    QString f = l ? QString::fromUtf8(l->Text) : QString();
    if (f.contains(QLatin1String("%1"))) f = f.arg(Coloana);
    return f + Adaos;
  }
};

// The places of a non-teaching input: on the sheet (0) or at the position.
constexpr size_t kLocFisa = 0, kLocFunctie = 1;
// The norm's places: a teacher's, a non-teaching employee's, her position's hours.
constexpr size_t kNormaDidactica = 0, kNormaNondidactica = 1, kOreFunctie = 2;

const data::TFunctieNondidactica* FunctiaNondidactica(calculation::TImageColection& Stat,
                                                      const std::function<int32_t()>& IndexFunctie) {
  int32_t i = -1;
  try {
    i = IndexFunctie();
  } catch (const platform::Exception&) {
  }
  const data::TListaFunctii* functii = Stat.ListaFunctii();
  const data::TFunctie* f = functii && i >= 0 && i < functii->NumarFunctii() ? functii->GetFunctie(i) : nullptr;
  return dynamic_cast<const data::TFunctieNondidactica*>(f);
}

// Why a non-teaching employment's salary comes out 0 by its norm: the
// employment's norm, or its position's hours a norm (the salary is the
// position's scaled by the norm in those hours).
std::optional<TCauza> CauzaNormaNondidactica(calculation::TImageColection& Stat, const data::TIncadrareNondidactica* b,
                                             const std::function<int32_t()>& IndexFunctie, const QString& Functia,
                                             bool Secundar) {
  if (!b) return std::nullopt;
  const TIntrareLipsa intrare = Secundar ? TIntrareLipsa::NormaSecundar : TIntrareLipsa::Norma;
  if (b->Inregistrare()->GetDimensiuneNorma1() == 0)
    return TCauza{QStringLiteral("norma %1 nu este completată").arg(Functia) + (Secundar ? QString() : kDoarCuOra),
                  intrare, Secundar ? kLocFisa : kNormaNondidactica};
  const data::TFunctieNondidactica* f = FunctiaNondidactica(Stat, IndexFunctie);
  if (f && f->Ore == 0)
    return TCauza{QStringLiteral("funcţia \"%1\" nu are numărul de ore al normei, la care se raportează norma %2")
                      .arg(platform::FromAnsi(f->Nume), Functia),
                  intrare, Secundar ? kLocFunctie : kOreFunctie};
  return std::nullopt;
}

// Its typed salary or its position's.
std::optional<TCauza> CauzaSalariuNondidactic(calculation::TImageColection& Stat, data::TIncadrareNondidactica* b,
                                              const std::function<int32_t()>& IndexFunctie, const QString& Functia,
                                              bool Secundar) {
  if (!b) return std::nullopt;
  const TIntrareLipsa intrare = Secundar ? TIntrareLipsa::SalariuSecundar : TIntrareLipsa::SalariuFunctie;
  const auto* r = b->Inregistrare();
  if (r->GetMetodaCalcul1() == data::mcSpecificat) {
    if (r->GetValoareAsociata1() == 0)
      return TCauza{QStringLiteral("salariul de încadrare al %1 nu este completat").arg(Functia), intrare, kLocFisa};
    return std::nullopt;
  }
  const data::TFunctieNondidactica* f = FunctiaNondidactica(Stat, IndexFunctie);
  if (f && f->Salar(0, 0) == 0)
    return TCauza{QStringLiteral("funcţia \"%1\" are salariul 0").arg(platform::FromAnsi(b->NumeFunctie())), intrare,
                  kLocFunctie};
  return std::nullopt;
}

std::optional<TCauza> CauzaNondidactica(calculation::TImageColection& Stat, data::TIncadrareNondidactica* b,
                                        const std::function<int32_t()>& IndexFunctie, const QString& Functia,
                                        bool Secundar) {
  if (auto c = CauzaNormaNondidactica(Stat, b, IndexFunctie, Functia, Secundar)) return c;
  return CauzaSalariuNondidactic(Stat, b, IndexFunctie, Functia, Secundar);
}

const QString kBazei = QStringLiteral("funcţiei de bază"), kSecundarei = QStringLiteral("funcţiei secundare");

std::optional<TCauza> CauzaNondidacticaBaza(calculation::TImageColection& Stat, data::TAngajat& a) {
  return CauzaNondidactica(
      Stat, a.GetFunctiaNondidacticaBaza(), [&] { return a.IndexFunctieBaza(); }, kBazei, false);
}

// Why the salary of the secondary employment comes out 0. Under the 2010
// rules its salary, typed on the sheet or its position's, is its December
// 2009 block.
std::optional<TCauza> CauzaDec2009Secundar(data::TAngajat& a) {
  if (!calculation::AplicOrdinul42din2010() || AreCifreDec2009(a, 2) || !a.GetFunctiaNondidacticaSecundara())
    return std::nullopt;
  return TCauza{QStringLiteral("lipsesc cifrele din Decembrie 2009 ale funcţiei secundare, din care se calculează "
                               "salariul cât timp se aplică regulile din 2010"),
                TIntrareLipsa::Dec2009Secundar};
}

TCauza CauzaSecundarZero(calculation::TImageColection& Stat, data::TAngajat& a) {
  if (auto c = CauzaDec2009Secundar(a)) return *c;
  if (const auto c = CauzaNondidactica(
          Stat, a.GetFunctiaNondidacticaSecundara(), [&] { return a.IndexFunctieSecundara(); }, kSecundarei, true))
    return *c;
  return {QStringLiteral("salariul funcţiei secundare este 0"), TIntrareLipsa::SalariuSecundar, kLocFisa};
}

// Whether the main menu offers "Completeaza tabele pentru Ian 2010" to an
// employee whose base set is empty: it does in that month.
bool ComandaIan2010(calculation::TImageColection& Stat) { return calculation::LunaCompletariiIan2010(Stat); }

// What a teacher's salary by the grid is made of beside the norm: the
// institution's reference salary and the position's coefficient.
std::optional<TCauza> CauzaReferinta(calculation::TImageColection& Stat) {
  const data::TStructuraConfigurare* cfg = Stat.Configurare();
  if (!cfg || cfg->Inregistrare()->GetReferintaDidactici1() != 0) return std::nullopt;
  return TCauza{QStringLiteral("salariul de referinţă al cadrelor didactice nu este completat"),
                TIntrareLipsa::Referinta};
}

std::optional<TCauza> CauzaCoeficient(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X) {
  if (!EsteZero(Valoare(Stat, "FactorIerarhizare", X))) return std::nullopt;
  return TCauza{QStringLiteral("funcţia \"%1\" nu are coeficient pentru vechimea şi gradul angajatului")
                    .arg(platform::FromAnsi(a.GetNumeFunctieBaza())),
                TIntrareLipsa::Coeficient};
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
  TCauza c{QStringLiteral("lipsesc cifrele din Decembrie 2009, din care se calculează salariul cât timp se aplică "
                          "regulile din 2010"),
           TIntrareLipsa::Dec2009};
  if (ComandaIan2010(Stat))
    c.Adaos = QStringLiteral(", sau comanda \"Completeaza tabele pentru Ian 2010\" din meniul principal");
  return c;
}

std::optional<TCauza> CauzaNormaDidactica(calculation::TImageColection& Stat, calculation::TContext& X) {
  if (!EsteZero(Valoare(Stat, "NormaScoalaDeBaza", X))) return std::nullopt;
  return TCauza{QStringLiteral("norma didactică nu este completată") + kDoarCuOra, TIntrareLipsa::Norma,
                kNormaDidactica};
}

TCauza CauzaSalarZero(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X,
                      bool Reguli2010 = true) {
  if (Reguli2010)
    if (auto c = CauzaDec2009(Stat, a)) return *c;
  if (a.EsteDidactic()) {
    if (auto c = CauzaNormaDidactica(Stat, X)) return *c;
    if (auto c = CauzaReferintaDidactica(Stat, a, X)) return *c;
    return {QStringLiteral("salariul de încadrare calculat din salariul de referinţă şi coeficientul funcţiei este 0"),
            TIntrareLipsa::Coeficient};
  }
  if (const auto c = CauzaNondidacticaBaza(Stat, a)) return *c;
  return {QStringLiteral("salariul de încadrare este 0"), TIntrareLipsa::SalariuFunctie, kLocFisa};
}

// Why a teacher's hours are paid 0: the reference norm, or the salary they
// are paid from. The hourly pay keeps the 2009 rules under the 2010 ones too
// (by the grid's salary or the reference salary, never the December 2009
// block), so its inputs are the reference salary and the position's
// coefficient.
std::optional<TCauza> CauzaNormaOra(calculation::TImageColection& Stat, calculation::TContext& X) {
  if (!EsteZero(Valoare(Stat, "Norma2", X))) return std::nullopt;
  return TCauza{QStringLiteral("norma de referinţă pentru plata cu ora nu este completată"), TIntrareLipsa::NormaOra};
}

TCauza CauzaOraDidactic(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X) {
  if (auto c = CauzaNormaOra(Stat, X)) return *c;
  if (auto c = CauzaReferintaDidactica(Stat, a, X)) return *c;
  return {QStringLiteral("salariul din care se plătesc orele este 0"), TIntrareLipsa::Coeficient};
}

// Why the salary for time worked is 0 while the month pays by the timesheet's
// hours: the hours are not typed.
std::optional<TCauza> CauzaPontaj(calculation::TImageColection& Stat, calculation::TContext& X) {
  const data::TStructuraConfigurare* cfg = Stat.Configurare();
  if (!cfg || !cfg->Inregistrare()->GetCalculezSalarInOre1()) return std::nullopt;
  if (!EsteZero(Valoare(Stat, "Pontaje", X))) return std::nullopt;
  return TCauza{QStringLiteral("salariul pentru timp lucrat se calculează din pontajul în ore, care nu este completat"),
                TIntrareLipsa::Pontaj};
}

// Why the second hourly pay (the 50% and 100% hours, a non-teaching
// employee's hours at her sheet's rate) is 0: its reference salary or hours.
std::optional<TCauza> CauzaReferintaOra2(data::TAngajat& a) {
  if (a.Inregistrare()->GetSalarReferintaPlataCuOra1() != 0) return std::nullopt;
  return TCauza{QStringLiteral("\"Salarul de referinta pentru plata cu ora secundar\" nu este completat"),
                TIntrareLipsa::ReferintaOra2};
}

std::optional<TCauza> CauzaOreReferinta2(data::TAngajat& a) {
  if (a.Inregistrare()->GetNrOreReferinta1() != 0) return std::nullopt;
  return TCauza{QStringLiteral("\"Numarul de ore la care se raporteaza plata cu ora secundar\" nu este completat"),
                TIntrareLipsa::OreReferinta2};
}

// The rate of the hours at 50 % or 100 %: the configuration's percent, raised
// by 100 when the employee's formula says so (then never 0).
std::optional<TCauza> CauzaProcentPco(calculation::TImageColection& Stat, data::TAngajat& a, bool Sute) {
  const data::TStructuraConfigurare* cfg = Stat.Configurare();
  if (!cfg || a.Inregistrare()->GetFormula1() == 1) return std::nullopt;
  const int32_t procent = Sute ? cfg->Inregistrare()->GetProcentPco1001() : cfg->Inregistrare()->GetProcentPco501();
  if (procent != 0) return std::nullopt;
  return TCauza{Sute ? QStringLiteral("procentul orelor plătite cu 100% (\"Procent (2)\") este 0")
                     : QStringLiteral("procentul orelor plătite cu 50% (\"Procent (1)\") este 0"),
                Sute ? TIntrareLipsa::ProcentPco100 : TIntrareLipsa::ProcentPco50};
}

TCauza CauzaPlataCuOra2(data::TAngajat& a) {
  if (auto c = CauzaReferintaOra2(a)) return *c;
  if (auto c = CauzaOreReferinta2(a)) return *c;
  return {QStringLiteral("plata cu ora secundară este 0"), TIntrareLipsa::ReferintaOra2};
}

// The days of medical leave of one fund with no amount of that fund.
std::optional<TCauza> CauzaFondMedical(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X,
                                       bool FondSalarii) {
  if (!Pozitiv(FondSalarii ? Valoare(Stat, "ZileCMFondSalarii", X) : Valoare(Stat, "ZileCMFondCAS", X)))
    return std::nullopt;
  const data::TConcediiMedicaleDB* cm = Stat.DateLunaCurenta().ConcediiMedicaleLunii.get();
  const data::TConcediiMedicaleItem* item = cm ? cm->Cauta(a.Inregistrare()->GetNume1()) : nullptr;
  if (item && (FondSalarii ? item->FondSalarii : item->SumaCAS) != 0) return std::nullopt;
  return TCauza{FondSalarii ? QStringLiteral("zilele de concediu medical din fondul de salarii nu au suma calculată")
                            : QStringLiteral("zilele de concediu medical din fondul C.A.S. nu au suma calculată"),
                FondSalarii ? TIntrareLipsa::CMFondSalarii : TIntrareLipsa::CMCAS};
}

std::optional<TCauza> CauzaSalariuCopil(data::TAngajat& a) {
  if (a.Inregistrare()->GetSalarPentru85procente1() != 0) return std::nullopt;
  return TCauza{
      QStringLiteral("zilele de îngrijire copil se plătesc din \"Salariul pentru Ingrijire copil\", care este 0"),
      TIntrareLipsa::SalariuCopil};
}

std::optional<TCauza> CauzaProcentNoapte(data::TAngajat& a) {
  if (a.Inregistrare()->GetProcentSporNoapte1() != 0) return std::nullopt;
  return TCauza{QStringLiteral("procentul sporului de noapte nu este completat"), TIntrareLipsa::ProcentNoapte};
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
  return CauzaNondidacticaBaza(Stat, a);
}

// The hours a user hour column relates the monthly salary to: the column's
// figure, or the employee's daily hours (his position's norm or hours).
std::optional<TCauza> CauzaOreColoana(calculation::TImageColection& Stat, data::TAngajat& a,
                                      const calculation::TPerecheStat& p) {
  const auto* suma =
      p.Bani.empty() ? nullptr : dynamic_cast<const calculation::TSporUtilizator_SumaOre*>(p.Bani.front());
  if (!suma) return std::nullopt;
  const QString coloana = platform::FromAnsi(suma->DenumireColoana).simplified();
  const int32_t mod = suma->ModStabilireNrOre;
  if (mod < 0 || mod > 4)
    return TCauza{
        QStringLiteral("coloana de ore \"%1\" nu are ales modul de stabilire a numărului de ore").arg(coloana),
        TIntrareLipsa::OreColoana, 3, coloana};
  const bool zilnic = mod <= 1;
  int64_t N = 0;
  if (zilnic) try {
      N = suma->OreZilnice(a, Stat.ListaFunctii());
    } catch (const platform::Exception&) {
      return std::nullopt;  // the statement shows that error itself
    }
  const data::TLunaCurentaDB& l = Stat.DateLunaCurenta();
  if (calculation::BazaOre(suma->ModStabilireNrOre, N, suma->ZileLucratoare, platform::DaysInMonth(l.An(), l.Luna()),
                           suma->CifraStabilireNrOre) != 0)
    return std::nullopt;
  if (!zilnic)
    return TCauza{QStringLiteral("coloana de ore \"%1\" nu are cifra pentru numărul de ore").arg(coloana),
                  TIntrareLipsa::OreColoana, 0, coloana};
  return TCauza{QStringLiteral("coloana de ore \"%1\" se raportează la orele pe zi ale funcţiei \"%2\", care sunt 0")
                    .arg(coloana, platform::FromAnsi(a.GetNumeFunctieBaza())),
                TIntrareLipsa::OreColoana, a.EsteDidactic() ? size_t(1) : size_t(2), coloana};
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
    lipsa_.fill(-1);
  }
  std::optional<int64_t> V(calculation::TNumeConstant n) { return Valoare(stat_, n, X_); }
  bool Reguli2010() {
    if (!reguli2010_) reguli2010_ = calculation::AplicOrdinul42din2010();
    return *reguli2010_;
  }

  // The employee has no salary of his own to miss: his sheet marks him paid
  // by the hour only. Figures do not make him so: an empty norm beside the
  // reference figures of the hourly pay and hours is also what a part-norm
  // teacher paid for his 50 % and 100 % hours has once his norm is emptied.
  bool DoarLaOra() {
    if (!doarLaOra_) doarLaOra_ = PlatitDoarCuOra(a_);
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
  bool Secundar() {
    if (secundar_ < 0) secundar_ = a_.EsteSecondat() && a_.GetFunctiaNondidacticaSecundara();
    return secundar_;
  }
  bool Didactic() {
    if (didactic_ < 0) didactic_ = a_.EsteDidactic();
    return didactic_;
  }

  // Whether a pair's pay is his at all: a salary for an employee paid by
  // the hour only, a secondary employment he lacks, a night bonus of a
  // teacher, the hours of the other kind of staff are not.
  bool AreDreptLa(calculation::TIntrarePlata intrare) {
    using calculation::TIntrarePlata;
    switch (intrare) {
      case TIntrarePlata::Salariu:
      case TIntrarePlata::ColoanaOre:
        return !DoarLaOra();
      case TIntrarePlata::Secundar:
        return Secundar();
      case TIntrarePlata::Noapte:
      case TIntrarePlata::OraNondidactic:
        return !Didactic();
      case TIntrarePlata::Ora:
        return Didactic();
      default:
        return true;
    }
  }

  // The first input the pair declares that applies to him and is missing,
  // none when every one is there. A pair that declares the December 2009
  // block is paid from it under the 2010 rules, not from the grid's inputs.
  std::optional<TCauza> Lipsa(const calculation::TPerecheStat& p) {
    if (!AreDreptLa(p.Intrare)) return std::nullopt;
    const auto& in = p.Intrari;
    const bool bloc = std::any_of(in.begin(), in.end(), [](TIntrareLipsa i) {
      return i == TIntrareLipsa::Dec2009 || i == TIntrareLipsa::Dec2009Secundar;
    });
    const bool grila = !(bloc && Reguli2010());
    // The child-care leave of the whole month is paid on the salary.
    const bool concediu =
        (p.Intrare == calculation::TIntrarePlata::Medical || p.Intrare == calculation::TIntrarePlata::Copil) &&
        Ingrijire();
    for (const TIntrareLipsa i : in) {
      // A column's own hours are its own: looked at for each column.
      if (i == TIntrareLipsa::OreColoana) {
        if (auto c = CauzaOreColoana(stat_, a_, p)) return c;
        continue;
      }
      // What one input kind lacks depends only on the employee and the two
      // flags above: it is looked at once for all the pairs he is paid.
      const size_t cheie = static_cast<size_t>(i) * 4 + (grila ? 2 : 0) + (concediu ? 1 : 0);
      int8_t& memo = lipsa_[cheie];
      if (memo < 0) {
        std::optional<TCauza> c = LipsaIntrare(i, grila, concediu);
        memo = c ? static_cast<int8_t>(cauze_.size() + 1) : 0;
        if (c) cauze_.push_back(std::move(*c));
      }
      if (memo > 0) return cauze_[static_cast<size_t>(memo - 1)];
    }
    return std::nullopt;
  }

  // Each case returns its reason as made, none when nothing is missing.
  std::optional<TCauza> LipsaIntrare(TIntrareLipsa i, bool grila, bool concediu) {
    const bool secundar = Secundar();
    const bool didactic = Didactic();
    switch (i) {
      case TIntrareLipsa::Dec2009:
        return CauzaDec2009(stat_, a_);
      case TIntrareLipsa::Dec2009Secundar:
        if (secundar) return CauzaDec2009Secundar(a_);
        break;
      case TIntrareLipsa::Norma:
        if (!grila) break;
        if (didactic) return CauzaNormaDidactica(stat_, X_);
        return CauzaNormaNondidactica(
            stat_, a_.GetFunctiaNondidacticaBaza(), [&] { return a_.IndexFunctieBaza(); }, kBazei, false);
      case TIntrareLipsa::SalariuFunctie:
        if (grila && !didactic)
          return CauzaSalariuNondidactic(
              stat_, a_.GetFunctiaNondidacticaBaza(), [&] { return a_.IndexFunctieBaza(); }, kBazei, false);
        break;
      case TIntrareLipsa::NormaSecundar:
        if (grila && secundar)
          return CauzaNormaNondidactica(
              stat_, a_.GetFunctiaNondidacticaSecundara(), [&] { return a_.IndexFunctieSecundara(); }, kSecundarei,
              true);
        break;
      case TIntrareLipsa::SalariuSecundar:
        if (grila && secundar)
          return CauzaSalariuNondidactic(
              stat_, a_.GetFunctiaNondidacticaSecundara(), [&] { return a_.IndexFunctieSecundara(); }, kSecundarei,
              true);
        break;
      case TIntrareLipsa::Referinta:
        if (grila && didactic) return CauzaReferinta(stat_);
        break;
      case TIntrareLipsa::Coeficient:
        if (grila && didactic) return CauzaCoeficient(stat_, a_, X_);
        break;
      case TIntrareLipsa::Pontaj:
        return CauzaPontaj(stat_, X_);
      case TIntrareLipsa::NormaOra:
        if (didactic) return CauzaNormaOra(stat_, X_);
        break;
      case TIntrareLipsa::ReferintaOra2:
        return CauzaReferintaOra2(a_);
      case TIntrareLipsa::OreReferinta2:
        return CauzaOreReferinta2(a_);
      case TIntrareLipsa::CMFondSalarii:
        if (!concediu) return CauzaFondMedical(stat_, a_, X_, true);
        break;
      case TIntrareLipsa::CMCAS:
        if (!concediu) return CauzaFondMedical(stat_, a_, X_, false);
        break;
      case TIntrareLipsa::SalariuCopil:
        if (!concediu) return CauzaSalariuCopil(a_);
        break;
      case TIntrareLipsa::ProcentNoapte:
        if (!didactic) return CauzaProcentNoapte(a_);
        break;
      case TIntrareLipsa::BazaOre:
        return CauzaBazaOre(stat_, a_, X_);
      case TIntrareLipsa::ProcentPco50:
      case TIntrareLipsa::ProcentPco100:
        return CauzaProcentPco(stat_, a_, i == TIntrareLipsa::ProcentPco100);
      case TIntrareLipsa::OreColoana:
        break;  // by the column (Lipsa)
    }
    return std::nullopt;
  }

  // The reason of a pair paid 0 that no declared input explains, none when
  // the pair does not apply to him: what its pay is made of, looked at again.
  std::optional<TCauza> Cauza(const calculation::TPerecheStat& p) {
    using calculation::TIntrarePlata;
    if (!AreDreptLa(p.Intrare)) return std::nullopt;
    switch (p.Intrare) {
      case TIntrarePlata::Salariu:
        return Salar();
      case TIntrarePlata::Secundar:
        return CauzaSecundarZero(stat_, a_);
      case TIntrarePlata::Medical:
        // The child-care leave of the whole month counts as medical leave
        // and is paid on the salary.
        if (Ingrijire()) return Salar();
        if (auto c = CauzaFondMedical(stat_, a_, X_, true)) return c;
        if (auto c = CauzaFondMedical(stat_, a_, X_, false)) return c;
        return TCauza{QStringLiteral("zilele de concediu medical nu au suma calculată"), TIntrareLipsa::CMFondSalarii};
      case TIntrarePlata::Copil:
        if (Ingrijire()) return Salar();
        if (auto c = CauzaSalariuCopil(a_)) return c;
        return TCauza{QStringLiteral("zilele de îngrijire copil nu au suma calculată"), TIntrareLipsa::SalariuCopil};
      case TIntrarePlata::Ora:
        return CauzaOraDidactic(stat_, a_, X_);
      case TIntrarePlata::Ora2:
      case TIntrarePlata::OraNondidactic:
        // Its reference figures, then the rate of the hours he has.
        if (auto c = CauzaReferintaOra2(a_)) return c;
        if (auto c = CauzaOreReferinta2(a_)) return c;
        if (Pozitiv(V("NumarOre100p")))
          if (auto c = CauzaProcentPco(stat_, a_, true)) return c;
        if (Pozitiv(V("NumarOre50p")))
          if (auto c = CauzaProcentPco(stat_, a_, false)) return c;
        return CauzaPlataCuOra2(a_);
      case TIntrarePlata::Noapte:
        if (auto c = CauzaProcentNoapte(a_)) return c;
        return Salar();
      case TIntrarePlata::BazaOre:
        // The hours are paid on the salary by classification as the 2009
        // rules give it (their own bonus only adds to it): that salary is
        // what is missing, whatever the December 2009 block holds.
        if (a_.Inregistrare()->GetSalarBazaOreSuplimentare1() != 0) return std::nullopt;
        return CauzaSalarZero(stat_, a_, X_, false);
      case TIntrarePlata::ColoanaOre:
        if (auto c = CauzaOreColoana(stat_, a_, p)) return c;
        return Salar();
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
  // applying and whole-month child care; -1 not looked at yet, 0 nothing
  // missing, k the cause cauze_[k - 1].
  std::array<int8_t, (static_cast<size_t>(TIntrareLipsa::OreColoana) + 1) * 4> lipsa_;
  std::vector<TCauza> cauze_;
  int8_t secundar_ = -1, didactic_ = -1;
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
  // One entry per money and reason: a count whose money is named already for
  // the same missing input adds its count to that entry (the medical days of
  // a fund beside all of them); another reason (the rate of the 100 % hours
  // beside that of the 50 % ones) is an entry of its own.
  std::vector<std::pair<size_t, const calculation::TVariabila*>> numite;
  for (size_t k = 0; k < perechi.size(); ++k) {
    const calculation::TValoriPereche& v = valori[k];
    if (!v.Evaluat || v.Numar <= 0) continue;
    const calculation::TPerecheStat& p = perechi[k];
    // A declared input missing names the count whatever it is paid (a
    // part of its money may come from elsewhere); a count paid nothing is
    // named with its pay's own reason when no declared input explains it.
    auto cauza = angajat().Lipsa(p);
    if (!cauza && v.Bani == 0) cauza = angajat().Cauza(p);
    if (!cauza) continue;
    const QString numar = Captie(p.NumeNumar) + QStringLiteral(": ") + TextNumar(v);
    const auto deja = std::find_if(numite.begin(), numite.end(), [&](const auto& n) {
      return std::find(p.Bani.begin(), p.Bani.end(), n.second) != p.Bani.end() &&
             sume[n.first].Intrare == cauza->Intrare && sume[n.first].Motiv == cauza->Motiv;
    });
    if (deja != numite.end()) {
      sume[deja->first].Numar += QStringLiteral(", ") + numar;
      continue;
    }
    for (const calculation::TVariabila* b : p.Bani) numite.emplace_back(sume.size(), b);
    sume.push_back(
        {Nume(), Captie(p.NumeBani), numar, cauza->Motiv, cauza->Fereastra(), cauza->LocIntrare(), cauza->Intrare});
  }
  // Days worked past what the contract covers: a hire or a leaving date
  // inside the month leaves only its days, whatever the list's default gave.
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  if (ContractulDecideLunaUrmatoare(*a, luna.FLuna, luna.FAn)) {
    const int32_t contract = ZileAngajare(*a, luna.FLuna, luna.FAn, luna, luna.FZileLucratoare, luna.FLuna, luna.FAn);
    const std::optional<int64_t> lucrate = angajat().V("TimpLucrat");
    if (lucrate && *lucrate > contract) {
      const auto* r = a->Inregistrare();
      auto data = [](double d) {
        return QDate(1899, 12, 30).addDays(static_cast<qint64>(d)).toString(QStringLiteral("dd.MM.yyyy"));
      };
      QString date;
      if (r->GetAmDataAngajariiSanatate1())
        date = QStringLiteral("angajat la %1").arg(data(r->GetDataAngajariiSanatate1()));
      if (r->GetAmDataIncetariiSanatate1()) {
        if (!date.isEmpty()) date += QStringLiteral(", ");
        date += QStringLiteral("contract încetat la %1").arg(data(r->GetDataIncetariiSanatate1()));
      }
      sume.push_back({Nume(), QStringLiteral("Numar zile lucrate"),
                      QStringLiteral("Numar zile lucrate: %1").arg(*lucrate),
                      QStringLiteral("contractul (%1) acoperă numai %2 din cele %3 zile lucrătoare ale lunii; zilele "
                                     "lucrate nu pot trece de %2")
                          .arg(date)
                          .arg(contract)
                          .arg(luna.FZileLucratoare),
                      QStringLiteral("coloana \"Numar zile lucrate\" a statului de plată, sau \"Data angajarii\" şi "
                                     "\"Data incetarii contractului\" din fişa personală"),
                      nullptr, TIntrareLipsa::Dec2009});
    }
  }
  // December 2009 seniority left out beside the bonus that pays it.
  for (const calculation::TNotaVechimeDec2009& n : calculation::NoteVechimeDec2009(Stat, *a, Rand))
    sume.push_back({Nume(), n.Coloana, QString(), n.Motiv, n.Fereastra});
  // The law's seniority beside a bonus that pays seniority.
  if (const auto n = calculation::NotaVechimeLegalaLangaSpor(Stat, *a, Rand))
    sume.push_back({Nume(), n->Coloana, QString(), n->Motiv, n->Fereastra});
  // What he would owe.
  if (int64_t rest = 0; Perechi.Rest(i, rest) && rest < 0)
    sume.push_back({Nume(), QStringLiteral("Rest de plata"), QString(),
                    QStringLiteral("restul de plată este negativ (%1): avansul şi reţinerile depăşesc venitul")
                        .arg(platform::FromAnsi(calculation::ValoareInText(0, rest))),
                    QStringLiteral("coloanele de avans şi reţineri ale statului de plată şi sumele de mai sus"),
                    nullptr, TIntrareLipsa::Dec2009});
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

QString TitluSumeFaraExplicatie() { return QStringLiteral("Sume lipsă în statul de plată"); }

QString MesajSumeFaraExplicatie(const std::vector<TSumaFaraExplicatie>& Sume) {
  if (Sume.empty()) return {};
  QString m = QStringLiteral(
      "Atenţie! Următoarele sume din statul de plată sunt 0, incomplete sau negative pentru că lipseşte o valoare:");
  for (const TSumaFaraExplicatie& s : Sume) {
    const QString numar = s.Numar.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(s.Numar);
    m += QStringLiteral("\n- %1, \"%2\"%3: %4. Se completează în: %5.")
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
