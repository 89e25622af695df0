#include "month/SumeLipsa.h"

#include <functional>
#include <optional>
#include <string>

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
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
bool AreCifreDec2009(const data::TAngajat& a, int n) {
  const auto* r = a.Inregistrare();
  const std::string set = std::to_string(n);
  if (r->GetInt64ByName("BazaDec2009_" + set) != 0 || r->GetInt64ByName("VechimeDec2009_" + set) != 0) return true;
  for (int k = 1; k <= 5; ++k)
    if (r->GetInt64ByName("ValSporDec2009_" + set + "_idx_" + std::to_string(k)) != 0) return true;
  return false;
}

struct TCauza {
  QString Motiv, Fereastra;
};

// Why a non-teaching employment's salary comes out 0: its norm, its typed
// salary or its position's salary; none when they are all there.
std::optional<TCauza> CauzaNondidactica(calculation::TImageColection& Stat, data::TIncadrareNondidactica* b,
                                        const std::function<int32_t()>& IndexFunctie, const QString& Functia) {
  if (!b) return std::nullopt;
  const auto* r = b->Inregistrare();
  if (r->GetDimensiuneNorma1() == 0)
    return TCauza{QStringLiteral("norma %1 nu este completata").arg(Functia),
                  QStringLiteral("%1 (norma %2)").arg(kFisa, Functia)};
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

// Why the salary of the secondary employment comes out 0.
TCauza CauzaSecundarZero(calculation::TImageColection& Stat, data::TAngajat& a) {
  if (calculation::AplicOrdinul42din2010() && !AreCifreDec2009(a, 2))
    return {QStringLiteral("lipsesc cifrele din Decembrie 2009 ale functiei secundare, din care se calculeaza "
                           "salariul cat timp se aplica regulile din 2010"),
            QStringLiteral("fereastra \"Cifrele din Decembrie 2009\" (functia secundara) din %1").arg(kFisa)};
  if (const auto c = CauzaNondidactica(Stat, a.GetFunctiaNondidacticaSecundara(),
                                       [&] { return a.IndexFunctieSecundara(); }, QStringLiteral("functiei secundare")))
    return *c;
  return {QStringLiteral("salariul functiei secundare este 0"), QStringLiteral("%1 (functia secundara)").arg(kFisa)};
}

// Why the salary by classification of the base employment comes out 0.
TCauza CauzaSalarZero(calculation::TImageColection& Stat, data::TAngajat& a, calculation::TContext& X) {
  if (calculation::AplicOrdinul42din2010() && !AreCifreDec2009(a, 1))
    return {QStringLiteral("lipsesc cifrele din Decembrie 2009, din care se calculeaza salariul cat timp se aplica "
                           "regulile din 2010"),
            QStringLiteral("fereastra \"Cifrele din Decembrie 2009\" din %1, sau comanda \"Completeaza tabele pentru "
                           "Ian 2010\" din meniul principal")
                .arg(kFisa)};
  if (a.EsteDidactic()) {
    if (EsteZero(Valoare(Stat, "NormaScoalaDeBaza", X)))
      return {QStringLiteral("norma didactica nu este completata"),
              QStringLiteral("%1 (norma functiei de baza)").arg(kFisa)};
    if (const data::TStructuraConfigurare* cfg = Stat.Configurare(); cfg && cfg->Inregistrare()->GetReferintaDidactici1() == 0)
      return {QStringLiteral("salariul de referinta al cadrelor didactice nu este completat"),
              QStringLiteral("\"Configurare\", cifrele de salarizare (salariul de referinta)")};
    if (EsteZero(Valoare(Stat, "FactorIerarhizare", X)))
      return {QStringLiteral("functia \"%1\" nu are coeficient pentru vechimea si gradul angajatului")
                  .arg(platform::FromAnsi(a.GetNumeFunctieBaza())),
              QStringLiteral("\"Configurare\" > functiile didactice (coeficientii functiei)")};
    return {QStringLiteral("salariul de incadrare calculat este 0"),
            QStringLiteral("\"Configurare\" (cifrele de salarizare) si %1 (functia de baza)").arg(kFisa)};
  }
  if (const auto c = CauzaNondidactica(Stat, a.GetFunctiaNondidacticaBaza(), [&] { return a.IndexFunctieBaza(); },
                                       QStringLiteral("functiei de baza")))
    return *c;
  return {QStringLiteral("salariul de incadrare este 0"), QStringLiteral("%1 (functia de baza)").arg(kFisa)};
}

}  // namespace

std::vector<TSumaFaraExplicatie> SumeFaraExplicatie(calculation::TImageColection& Stat) {
  std::vector<TSumaFaraExplicatie> sume;
  calculation::TContext X;
  calculation::TTablouCalculRapid tablou(&X);
  X.SetTablouCalculRapid(&tablou);
  struct Detasare {
    calculation::TContext& X;
    ~Detasare() { X.SetTablouCalculRapid(nullptr); }
  } detasare{X};
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    X.Angajat = a;
    X.ZileConcediuOdihna = false;
    X.LunaIntreaga = false;
    X.FaraCompensare = false;
    X.AreDiferente = a->Inregistrare()->GetAreDiferente1();
    X.ListaOverride = &a->ListaDiferente();
    tablou.Goleste();
    const QString nume = platform::FromAnsi(a->Inregistrare()->GetNume1());
    auto adauga = [&](const QString& coloana, const TCauza& c) { sume.push_back({nume, coloana, c.Motiv, c.Fereastra}); };
    const auto v = [&](const char* n) { return Valoare(Stat, n, X); };
    const bool ingrijire = a->Inregistrare()->GetConcediuMaternitate1();

    std::optional<TCauza> salar;
    const auto cauzaSalar = [&] {
      if (!salar) salar = CauzaSalarZero(Stat, *a, X);
      return *salar;
    };
    // Days worked paid with 0 (one paid by the hour, whose hours are typed,
    // may have no salary of his own: his hours are checked below). A
    // teacher on a norm who is also paid by the hour has both checked.
    const bool oreTastate = Pozitiv(v("NumarOreUniversal"));
    const bool doarLaOra = oreTastate && (!a->EsteDidactic() || EsteZero(v("NormaScoalaDeBaza")));
    // Each employment on its own: the base one's salary for time worked,
    // then the secondary one's.
    const bool lucrat = Pozitiv(v("TimpLucrat"));
    if (!doarLaOra && lucrat &&
        EsteZero(v(a->EsteDidactic() ? "SalarTimpLucratDidacticaBaza" : "SalarTimpLucratNondidacticBaza")))
      adauga(QStringLiteral("Salar pentru timp lucrat"), cauzaSalar());
    if (lucrat && a->EsteSecondat() && a->GetFunctiaNondidacticaSecundara() && EsteZero(v("SalarTimpLucratSecundara")))
      adauga(QStringLiteral("Salar pentru timp lucrat (functia secundara)"), CauzaSecundarZero(Stat, *a));
    // Rest-leave days paid with 0, or with the bonuses alone: the leave is
    // paid on the base employment's salary.
    const bool salarBazaZero =
        EsteZero(v(a->EsteDidactic() ? "IncadrareDidacticaBaza" : "IncadrareNondidacticaBazaUniversala"));
    if (!doarLaOra && Pozitiv(v("ConcediiOdihna")) && (salarBazaZero || EsteZero(v("TotalConcediu"))))
      adauga(QStringLiteral("TOTAL CONCEDIU"), cauzaSalar());
    // Medical leave without its money (the child-care leave of the whole
    // month shows as medical leave and is paid below).
    if (!ingrijire && Pozitiv(v("ConcediiMedicale"))) {
      const auto fs = v("ConcediuFondSalarii"), cas = v("ConcediuCAS");
      if (fs && cas && *fs == 0 && *cas == 0)
        adauga(QStringLiteral("Concedii medicale"),
               {QStringLiteral("zilele de concediu medical nu au suma calculata"),
                QStringLiteral("calculatorul de concedii medicale, butonul \"Referinta\" din lista angajatilor")});
    }
    // Child-care leave without its money.
    if (ingrijire && EsteZero(v("CASCopil")))
      adauga(QStringLiteral("Concediu pentru ingrijire copil"), cauzaSalar());
    else if (!ingrijire && Pozitiv(v("ZileConcediuMaternitate")) && EsteZero(v("CASCopil")))
      adauga(QStringLiteral("Concediu pentru ingrijire copil"),
             {QStringLiteral("zilele de ingrijire copil se platesc din \"Salariul pentru Ingrijire copil\", care este 0"),
              QStringLiteral("%1 (\"Salariul pentru Ingrijire copil\")").arg(kFisa)});
    // A teacher's hours paid with 0 (a non-teaching employee's hours are
    // offered only with the rate of her sheet, and paid at it).
    if (oreTastate && a->EsteDidactic() && EsteZero(v("SumaOreUniversal")))
      adauga(QStringLiteral("Suma pentru plata cu ora"),
             EsteZero(v("Norma2")) ? TCauza{QStringLiteral("norma de referinta pentru plata cu ora nu este completata"),
                                            QStringLiteral("%1 (functia de baza)").arg(kFisa)}
                                   : cauzaSalar());
    // What he would owe.
    if (const auto rest = v("RestDePlata"); rest && *rest < 0)
      adauga(QStringLiteral("Rest de plata"),
             {QStringLiteral("restul de plata este negativ (%1): avansul si retinerile depasesc venitul")
                  .arg(platform::FromAnsi(calculation::ValoareInText(0, *rest))),
              QStringLiteral("coloanele de avans si retineri ale statului de plata si sumele de mai sus")});
  }
  return sume;
}

QString TitluSumeFaraExplicatie() { return QStringLiteral("Sume lipsa in statul de plata"); }

QString MesajSumeFaraExplicatie(const std::vector<TSumaFaraExplicatie>& Sume) {
  if (Sume.empty()) return {};
  QString m = QStringLiteral(
      "Atentie! Urmatoarele sume din statul de plata sunt 0 sau negative pentru ca lipseste o valoare:");
  for (const TSumaFaraExplicatie& s : Sume)
    m += QStringLiteral("\n- %1, \"%2\": %3. Se completeaza in: %4.").arg(s.Angajat, s.Coloana, s.Motiv, s.Fereastra);
  return m;
}

void ArataSumeFaraExplicatie(calculation::TImageColection& Stat) {
  const QString m = MesajSumeFaraExplicatie(SumeFaraExplicatie(Stat));
  if (!m.isEmpty()) platform::ShowMessage(m, TitluSumeFaraExplicatie());
}

}  // namespace month
