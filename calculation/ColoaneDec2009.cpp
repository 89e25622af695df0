#include "calculation/ColoaneDec2009.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "calculation/CatalogVariabile.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/rules/CampuriDec2009.h"
#include "calculation/rules/DateReguli.h"
#include "calculation/rules/LegareSalarii.h"
#include "calculation/rules/SporuriValori.h"
#include "calculation/rules/TimpLucrat.h"
#include "calculation/taxes/Ordinul42.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/Incadrari.h"
#include "data/Limite.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/Sporuri.h"
#include "data/Vechime.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {

data::TAngajatV2& Fisa(TContextBaza* X) {
  if (!X) throw platform::Exception("X=nil");
  if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
  return *X->Angajat->Inregistrare();
}

bool Secondat(TContextBaza* X) { return taxes::EsteSecondat(Fisa(X).GetTipIncadrare1()); }

taxes::TSloturiDec2009 Sloturi(const data::TAngajatV2& r, int set) {
  taxes::TSloturiDec2009 s;
  const TCampuriSetDec2009& campuri = CampuriSetDec2009(set);
  for (int k = 0; k < 5; ++k) {
    s[k].Nume = (r.*campuri.NumeSpor[k])();
    s[k].Valoare = (r.*campuri.ValoareSpor[k])();
  }
  return s;
}

}  // namespace

int64_t TVariabilaSporDec2009::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] {
    const data::TAngajatV2& r = Fisa(X);
    const auto set1 = Sloturi(r, 1);
    if (!Secondat(X)) return taxes::ValoareSporDec2009(NumeSporAsociat, set1, nullptr);
    const auto set2 = Sloturi(r, 2);
    return taxes::ValoareSporDec2009(NumeSporAsociat, set1, &set2);
  });
}

bool TVariabilaSporDec2009::GetVarAcceptaModificari(TContextBaza* X) { return !Secondat(X); }

void TVariabilaSporDec2009::VarModifica(int32_t, int32_t ValNou, TContextBaza* X) {
  if (Secondat(X)) return;
  data::TAngajatV2& r = Fisa(X);
  auto set1 = Sloturi(r, 1);
  if (!taxes::ModificaSporDec2009(set1, NumeSporAsociat, ValNou)) return;
  data::DupaVerificari();
  for (int k = 0; k < 5; ++k) {
    const std::string sufix = "_1_idx_" + std::to_string(k + 1);
    r.SetStringByName("NumeSporDec2009" + sufix, set1[k].Nume);
    r.SetInt64ByName("ValSporDec2009" + sufix, set1[k].Valoare);
  }
}

int64_t TVariabilaVechimeDec2009::GetValoare(TContextBaza* X) {
  if (!X) return 0;
  return Evalueaza(X, [&] {
    if (!Catalog) throw platform::Exception("Catalogul variabilei Vechime dec 2009 lipseste");
    int64_t v = VechimeDec2009Platita(*Catalog, 1, X).Platita;
    if (Secondat(X)) v = platform::CheckedAdd(v, VechimeDec2009Platita(*Catalog, 2, X).Platita);
    return v;
  });
}

TPachetOrdinul42din2010::TPachetOrdinul42din2010(TCatalogVariabile& c) {
  auto leaga = [](taxes::TVariabilaLegataDeFisaPersonala& v, const char* cheie, const char* nume, int32_t special) {
    v.CheieBaza = std::string(cheie) + "_1";
    v.CheieSecundara = std::string(cheie) + "_2";
    v.NumeVariabila = nume;
    v.AtribuieSpecialID(special);
  };
  leaga(BazaDec2009, "BazaDec2009", "Conform grilei Decembrie 2009", 901);
  leaga(VechimeDec2009, "VechimeDec2009", "Vechime dec 2009", 902);
  VechimeDec2009.Catalog = &c;
  leaga(CompensareTranzitorie, "CompensareTranzitorie", "Compensare tranzitorie", 904);
  CompensareTranzitorie.VariabilaTimpLucrat = c["TimpLucrat"];
  for (int k = 0; k < 5; ++k) SporuriDec2009[k].AtribuieSpecialID(802 + k);
  GrilaIan2010.Pachet = this;
  GrilaIan2010.AtribuieSpecialID(903);
}

namespace {

// One employee's evaluation without his differences.
struct TEvaluareDec2009 : TEvaluareAngajat {
  explicit TEvaluareDec2009(data::TAngajat* a) : TEvaluareAngajat(a, false) {}
};

void GolesteSetul(data::TAngajatV2& r, const std::string& s) {
  r.SetInt64ByName("BazaDec2009_" + s, 0);
  r.SetInt64ByName("VechimeDec2009_" + s, 0);
  r.SetInt64ByName("CompensareTranzitorie_" + s, 0);
  for (int k = 1; k <= 5; ++k) {
    r.SetInt64ByName("ValSporDec2009_" + s + "_idx_" + std::to_string(k), 0);
    r.SetStringByName("NumeSporDec2009_" + s + "_idx_" + std::to_string(k), AnsiString());
  }
}

bool SetGol(const data::TAngajatV2& r, const std::string& s) {
  if (r.GetInt64ByName("BazaDec2009_" + s) != 0 || r.GetInt64ByName("VechimeDec2009_" + s) != 0 ||
      r.GetInt64ByName("CompensareTranzitorie_" + s) != 0)
    return false;
  for (int k = 1; k <= 5; ++k)
    if (r.GetInt64ByName("ValSporDec2009_" + s + "_idx_" + std::to_string(k)) != 0) return false;
  return true;
}

// The December salary of the secondary employment for its whole norm: the
// figure typed on the sheet, or the salary of its position; and the hours
// of its position, which make its whole norm.
struct TSecundaraDec2009 {
  int64_t Salar = 0;
  int32_t Ore = 0;
};
std::optional<TSecundaraDec2009> SalarSecundarDec2009(const data::TAngajat& a) {
  const data::TIncadrareNondidactica* s = a.GetFunctiaNondidacticaSecundara();
  if (!s) return std::nullopt;
  const data::TListaFunctii& functii = ListaFunctiiCurenta();
  int32_t i = -1;
  try {
    i = functii.IndexDupaNume(s->NumeFunctie());
  } catch (const platform::Exception&) {
    return std::nullopt;  // the position is no longer in the list
  }
  const auto* f = i < 0 ? nullptr : dynamic_cast<const data::TFunctieNondidactica*>(functii.GetFunctie(i));
  if (!f) return std::nullopt;
  const auto* r = s->Inregistrare();
  if (r->GetMetodaCalcul1() == data::mcSpecificat) return TSecundaraDec2009{r->GetValoareAsociata1(), f->Ore};
  return TSecundaraDec2009{f->Salar(0, 0), f->Ore};
}

// The secondary employment set to its position's whole norm for the time
// its December bonuses are weighed, and put back whatever happens (the
// salary scales by norm / (hours x 100)).
class TNormaSecundaraIntreaga {
 public:
  TNormaSecundaraIntreaga(data::TIncadrareNondidactica& s, int32_t ore) : s_(s) {
    norma_ = s_.Inregistrare()->GetDimensiuneNorma1();
    s_.Inregistrare()->SetDimensiuneNorma1(ore * 100);
  }
  ~TNormaSecundaraIntreaga() { s_.Inregistrare()->SetDimensiuneNorma1(norma_); }
  TNormaSecundaraIntreaga(const TNormaSecundaraIntreaga&) = delete;
  TNormaSecundaraIntreaga& operator=(const TNormaSecundaraIntreaga&) = delete;

 private:
  data::TIncadrareNondidactica& s_;
  int32_t norma_ = 0;
};

}  // namespace

AnsiString NumeColoanaVechimeDec2009(const std::vector<AnsiString>& ColoaneSporuri) {
  const AnsiString nume = "Spor de vechime - dec 2009";
  auto cheie = [](const AnsiString& s) { return platform::FromAnsi(s).trimmed().toLower(); };
  for (const AnsiString& c : ColoaneSporuri)
    if (cheie(c) == cheie(nume)) return "Spor de vechime legal - dec 2009";
  return nume;
}

bool CifreDec2009Goale(const data::TAngajat& a) {
  const data::TAngajatV2& r = *a.Inregistrare();
  if (!SetGol(r, "1")) return false;
  return !a.EsteSecondat() || SetGol(r, "2");
}

bool SetDec2009Gol(const data::TAngajat& a, int Set) { return SetGol(*a.Inregistrare(), std::to_string(Set)); }

namespace {

// Where the bonus kept pays seniority, as the notes say it.
QString UndeSporVechime(int32_t Clasificare) {
  return Clasificare == 1   ? QStringLiteral("din cifrele din Decembrie 2009")
         : Clasificare == 0 ? QStringLiteral("platit in statul de plata")
                            : QStringLiteral("cuprins in sumele compensatorii tranzitorii");
}

std::optional<TCompensareCuVechime> CompensareCuVechime(TImageColection& Stat, data::TAngajat& a, TContext& X) {
  const data::TAngajatV2& r = *a.Inregistrare();
  TCompensareCuVechime c;
  c.Compensare = r.GetCompensareTranzitorie_11();
  const int64_t baza = r.GetBazaDec2009_11();
  if (c.Compensare <= 0 || baza <= 0 || r.GetVechimeDec2009_11() != 0 || !r.GetPrimesteSporDeVechime1())
    return std::nullopt;
  if (!Stat.Configurare() || !a.Vechime()) return std::nullopt;
  // The law's percent of December 2009: the seniority less what it grew
  // since, as the sheet grows it month by month (a band reached in 2010
  // leaves December's seniority in the compensation).
  data::TCalculVechime& v = *a.Vechime();
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  const int64_t luniAcum = (int64_t{luna.FAn} - v.AnulReferinta()) * 12 + (luna.FLuna - v.LunaReferinta());
  const int64_t luniDec = (int64_t{2009} - v.AnulReferinta()) * 12 + (12 - v.LunaReferinta());
  const int64_t crestere = data::TCalculVechime::Rotunjeste(luniAcum * v.ProcentCrestere()) -
                           data::TCalculVechime::Rotunjeste(luniDec * v.ProcentCrestere());
  const int64_t vechimeDec = std::max<int64_t>(0, int64_t{v.VechimeTotala()} - std::max<int64_t>(0, crestere));
  const std::vector<TCategorieVechime> categorii = CategoriiVechime(*Stat.Configurare());
  c.Procent = ProcentVechime(false, false, true, static_cast<int32_t>(std::min<int64_t>(vechimeDec, INT32_MAX)), 1,
                             categorii, static_cast<int32_t>(categorii.size()));
  if (c.Procent <= 0) return std::nullopt;
  const TVechimeDec2009Platita spor = SporVechimeDec2009(Stat.Catalog, 1, &X);
  if (spor.SporPastrat.empty()) return std::nullopt;
  c.Spor = spor.SporPastrat;
  c.SumaSpor = spor.SumaSpor;
  c.Clasificare = spor.Clasificare;
  // The least the law's seniority was: on the block's salary alone.
  if (c.Compensare < ProcentRotunjit(baza, c.Procent)) return std::nullopt;
  int64_t bazaVechime = baza;
  if (const data::TListaSporuri* sporuri = Stat.ListaSporuri())
    if (const data::TSpor* s = sporuri->SporDupaNume(spor.SporPastrat); s && s->Inregistrare()->GetSalarDeBaza1())
      bazaVechime = platform::CheckedAdd(bazaVechime, spor.SumaSpor);
  c.VechimeLegala = std::min(c.Compensare, ProcentRotunjit(bazaVechime, c.Procent));
  return c;
}

}  // namespace

std::optional<TCompensareCuVechime> CompensareCuVechimeDec2009(TImageColection& Stat, data::TAngajat& a,
                                                               TContext* Rand) {
  if (!AplicOrdinul42din2010()) return std::nullopt;
  const data::TAngajatV2& r = *a.Inregistrare();
  if (r.GetCompensareTranzitorie_11() <= 0 || !r.GetPrimesteSporDeVechime1()) return std::nullopt;
  std::optional<TEvaluareAngajat> propria;
  TContext* X = Rand;
  if (!X) {
    propria.emplace(&a);
    X = &propria->X;
  }
  return CompensareCuVechime(Stat, a, *X);
}

std::optional<TNotaVechimeDec2009> NotaVechimeLegalaLangaSpor(TImageColection& Stat, data::TAngajat& a,
                                                              TContext* Rand) {
  if (AplicOrdinul42din2010() || !a.Inregistrare()->GetPrimesteSporDeVechime1()) return std::nullopt;
  const data::TListaSporuri* sporuri = Stat.ListaSporuri();
  if (!sporuri) return std::nullopt;
  std::optional<TEvaluareAngajat> propria;
  TContext* X = Rand;
  if (!X) {
    propria.emplace(&a);
    X = &propria->X;
  }
  TVariabila* legala = Stat.Catalog.Cere("SporVechimeTransfer");
  TVariabila* procent = Stat.Catalog.Cere("ProcentVechime");
  if (!legala || !procent) return std::nullopt;
  const int64_t suma = ValoareaVariabilei(legala, X);
  if (suma <= 0) return std::nullopt;
  struct TIncadrareCuSpor {
    TVariantaSpor Varianta;
    const char* Nume;
  };
  std::vector<TIncadrareCuSpor> incadrari = {
      {a.EsteDidactic() ? TVariantaSpor::DidacticBaza : TVariantaSpor::NondidacticBaza, "de bază"}};
  if (a.EsteSecondat()) incadrari.push_back({TVariantaSpor::Secundar, "secundară"});
  QStringList platite;
  for (int32_t k = 0; k < sporuri->NumarSporuri(); ++k) {
    const data::TSpor& spor = *sporuri->GetSpor(k);
    if (!SporPlatesteVechime(spor)) continue;
    for (const TIncadrareCuSpor& inc : incadrari) {
      int64_t v = 0;
      try {
        v = ValoareSporIncadrare(Stat.Catalog, inc.Varianta, k, X);
      } catch (const platform::Exception&) {
        // An employment the bonus cannot be computed for pays nothing by it.
      }
      if (v > 0)
        platite << QStringLiteral("sporul \"%1\" (%2 LEI, încadrarea %3)")
                       .arg(platform::FromAnsi(spor.Inregistrare()->GetNumeSpor1()), QString::number(v),
                            QString::fromUtf8(inc.Nume));
    }
  }
  if (platite.isEmpty()) return std::nullopt;
  return TNotaVechimeDec2009{
      QStringLiteral("Spor Vechime"),
      QStringLiteral("sporul de vechime conform legii (%1% din salariile de bază ale tuturor încadrărilor, %2 LEI) "
                     "se plăteşte alături de %3, care plăteşte deja vechimea: vechimea s-ar plăti de două ori, iar "
                     "procentul legii s-ar lua şi pe sporul de vechime")
          .arg(QString::number(ValoareaVariabilei(procent, X)), QString::number(suma),
               platite.join(QStringLiteral(", "))),
      QStringLiteral("Fişa Personală a angajatului (\"Spor de vechime (Conform legii)\"), sau sporurile "
                     "încadrărilor sale")};
}

std::vector<TNotaVechimeDec2009> NoteVechimeDec2009(TImageColection& Stat, data::TAngajat& a, TContext* Rand) {
  std::vector<TNotaVechimeDec2009> note;
  const data::TAngajatV2& r = *a.Inregistrare();
  const int seturi = a.EsteSecondat() ? 2 : 1;
  const bool areVechime = r.GetVechimeDec2009_11() != 0 || (seturi == 2 && r.GetVechimeDec2009_21() != 0);
  const bool compensare = r.GetCompensareTranzitorie_11() > 0 && r.GetPrimesteSporDeVechime1();
  if ((!areVechime && !compensare) || !AplicOrdinul42din2010()) return note;
  std::optional<TEvaluareAngajat> propria;
  TContext* X = Rand;
  if (!X) {
    propria.emplace(&a);
    X = &propria->X;
  }
  // The law's seniority left in the compensation beside the bonus that pays it.
  if (compensare)
    if (const auto c = CompensareCuVechime(Stat, a, *X))
      note.push_back(
          {QStringLiteral("Sume compensatorii tranzitorii"),
           QStringLiteral("suma compensatorie tranzitorie din Decembrie 2009 (%1 LEI) cuprinde sporul de vechime "
                          "legal din Decembrie 2009 (%2% din salariu, %3 LEI), iar vechimea se plateste si prin "
                          "sporul \"%4\" (%5 LEI, %6): vechimea s-ar plati de doua ori")
               .arg(QString::number(c->Compensare), QString::number(c->Procent), QString::number(c->VechimeLegala),
                    platform::FromAnsi(c->Spor), QString::number(c->SumaSpor), UndeSporVechime(c->Clasificare)),
           QStringLiteral("fereastra \"Cifrele din Decembrie 2009\" a Fisei Personale a angajatului "
                          "(\"Sume compensatorii tranzitorii\"), sau completarea din nou a cifrelor, oferita la OK "
                          "pe Fisa Personala si de comanda \"Completeaza tabele pentru Ian 2010\"")});
  if (!areVechime) return note;
  // The column's caption as the statement shows it.
  QString coloana = QStringLiteral("Spor de vechime - dec 2009");
  if (Stat.Coloane.PachetOrdinul42)
    for (int k = 0; k < Stat.Catalog.LiniaDeCalcul.Count(); ++k)
      if (Stat.Catalog.LiniaDeCalcul.Coloana(k).GetVariabila() == &Stat.Coloane.PachetOrdinul42->VechimeDec2009)
        coloana = platform::FromAnsi(Stat.Catalog.LiniaDeCalcul.Coloana(k).NumeColoana);
  for (int set = 1; set <= seturi; ++set) {
    const TVechimeDec2009Platita v = VechimeDec2009Platita(Stat.Catalog, set, X);
    if (v.SporPastrat.empty() || v.Bloc == 0) continue;
    const QString spor = platform::FromAnsi(v.SporPastrat);
    const QString unde = UndeSporVechime(v.Clasificare);
    const QString functia = set == 2 ? QStringLiteral(" al functiei secundare") : QString();
    note.push_back(
        {coloana,
         QStringLiteral("sporul de vechime din Decembrie 2009%1 (%2 LEI) nu se plateste: vechimea se plateste o "
                        "singura data si s-a pastrat sporul \"%3\" (%4 LEI, %5)")
             .arg(functia, QString::number(v.Bloc), spor, QString::number(v.SumaSpor), unde),
         QStringLiteral("fereastra \"Cifrele din Decembrie 2009\" a Fisei Personale a angajatului (\"Spor de "
                        "vechime\"), daca sporul de vechime trebuie pastrat in locul sporului \"%1\"")
             .arg(spor)});
  }
  return note;
}

bool LunaCompletariiIan2010(const TImageColection& Stat) {
  if (!Stat.AreLunaCurenta() || !Stat.Configurare()) return false;
  const auto* luna = Stat.LunaCurenta();
  return luna->An() == 2010 && luna->Luna() == 1 && !Stat.Configurare()->Inregistrare()->GetNuAplicOrdinul42din20101();
}

bool SporPlatesteVechime(const data::TSpor& Spor) {
  for (const auto& v : Spor.Variante)
    if (dynamic_cast<const data::TMetodaCalculSporProcentLista*>(v.get())) return true;
  return platform::FromAnsi(Spor.Inregistrare()->GetNumeSpor1()).toLower().contains(QStringLiteral("vechime"));
}

int64_t ProcentRotunjit(int64_t Suma, int64_t Procent) {
  // As the statement's percentage variables round: tenths, up from 5.
  const int64_t t = platform::CheckedMul(Suma, Procent) / 10;
  return t / 10 + (t > 0 && t % 10 >= 5 ? 1 : 0);
}

namespace {

// The employee's rest-leave days of the month set to 0 for the time of the
// fill, and put back whatever happens: the whole-month grosses it compares
// are those of the month worked, without the leave typed in January (the
// leave would pay the compensation on top of the whole month).
class TFaraZileOdihna {
 public:
  TFaraZileOdihna(data::TLunaCurentaDB& luna, const AnsiString& nume) : nume_(nume) {
    lista_ = luna.ZileOdihna.get();
    if (!lista_) return;
    const int32_t i = lista_->IndexOf(nume);
    if (i < 0 || lista_->Valoare(i) == 0) {
      lista_ = nullptr;
      return;
    }
    zile_ = lista_->Valoare(i);
    lista_->SetValoare(nume, 0);
  }
  ~TFaraZileOdihna() {
    // The days it held, put back as they were: never refused by the month's
    // limits (a destructor must not throw).
    if (!lista_) return;
    const int32_t i = lista_->IndexOf(nume_);
    if (i >= 0) lista_->SeteazaValoareaIntrarii(i, zile_);
  }
  TFaraZileOdihna(const TFaraZileOdihna&) = delete;
  TFaraZileOdihna& operator=(const TFaraZileOdihna&) = delete;

 private:
  data::TBasicList* lista_ = nullptr;
  AnsiString nume_;
  int32_t zile_ = 0;
};

}  // namespace

bool CompleteazaCifreDec2009(data::TAngajat& a) {
  TImageColection& stat = StatDePlataCurent();
  auto& cfg = *ConfigurareCurenta().Inregistrare();
  auto& luna = DateLunaCurenta();
  struct TRestaurare {
    data::TLunaCurentaDB& luna;
    data::ITTStructuraConfigurareV2_Ver1& cfg;
    const int32_t l, an;
    const bool nuAplic;
    ~TRestaurare() {
      luna.FLuna = l;
      luna.FAn = an;
      cfg.SetNuAplicOrdinul42din20101(nuAplic);
    }
  };
  data::TAngajatV2& r = *a.Inregistrare();
  {
    TRestaurare restaurare{luna, cfg, luna.FLuna, luna.FAn, cfg.GetNuAplicOrdinul42din20101()};
    auto valoare = [&](const char* nume, TEvaluareDec2009& e) { return stat.Catalog.Cere(nume)->GetValoare(&e.X); };
    GolesteSetul(r, "1");
    GolesteSetul(r, "2");
    // A secondary employment whose position is gone cannot be weighed: the
    // employee is left whole to the December 2009 window.
    std::optional<TSecundaraDec2009> secundar;
    const bool cuSecundara = a.EsteSecondat() && a.GetFunctiaNondidacticaSecundara();
    if (cuSecundara) {
      secundar = SalarSecundarDec2009(a);
      if (!secundar) return false;
    }
    TFaraZileOdihna faraOdihna(luna, r.GetNume1());
    luna.FLuna = 12;
    luna.FAn = 2009;
    cfg.SetNuAplicOrdinul42din20101(true);
    int64_t brutDec = 0;
    int64_t vechimeSecundara = 0;
    // Whether a bonus that pays seniority pays the base employment, the
    // secondary one: each employment keeps its own legal seniority unless a
    // bonus pays that same employment.
    bool prinSporBaza = false, prinSporSecundar = false;
    {
      TEvaluareDec2009 e(&a);
      // After emptying the cache, which clears flags 1 to 3.
      e.X.LunaIntreaga = true;
      e.X.ReducereVechime = 1;
      e.X.NormaIntreaga = true;
      stat.ActualizeazaColoanele(0, false);
      r.SetBazaDec2009_11(valoare("SalarConformLegii", e));
      auto variabilaSporului = [&](const data::TSpor& spor) -> TVariabila* {
        TVariabila* v = nullptr;
        for (const auto& s : stat.Coloane.SumeSporuri)
          if (s->NumeVariabila == spor.Inregistrare()->GetNumeSpor1()) v = s.get();
        return v;
      };
      const data::TListaSporuri& sporuri = ListaSporuriCurenta();
      // A bonus that pays seniority and pays an employment, whether it goes
      // into the December figures or stays on the statement: it pays that
      // employment's seniority in January, so the legal seniority of
      // December is not kept beside it for that employment.
      for (int k = 0; k < sporuri.NumarSporuri(); ++k) {
        const data::TSpor& spor = *sporuri.GetSpor(k);
        if (!SporPlatesteVechime(spor)) continue;
        TVariabila* v = variabilaSporului(spor);
        const int64_t total = v ? v->GetValoare(&e.X) : 0;
        if (total == 0) continue;
        if (!cuSecundara) {
          prinSporBaza = true;
          continue;
        }
        const int64_t alSecundarei = ValoareSporIncadrare(stat.Catalog, TVariantaSpor::Secundar, k, &e.X);
        if (alSecundarei < 0) {
          // Not computed by employment: taken as paying both.
          prinSporBaza = prinSporSecundar = true;
          continue;
        }
        if (alSecundarei > 0) prinSporSecundar = true;
        if (total != alSecundarei) prinSporBaza = true;
      }
      // Each employment keeps its own seniority: the secondary's is the
      // percent of its own salary, for its whole norm as set 2 holds it.
      int64_t vechime = valoare("SporVechimeTransfer", e);
      if (cuSecundara) {
        const int64_t procent = valoare("ProcentVechime", e);
        const int64_t bazaFaraSecundara =
            platform::CheckedSub(valoare("TotalSalariiDeBazaUniversal", e), valoare("TotalSalariiDeBazaSecundar", e));
        vechime = ProcentRotunjit(bazaFaraSecundara, procent);
        if (!prinSporSecundar) vechimeSecundara = ProcentRotunjit(secundar->Salar, procent);
      }
      if (!prinSporBaza) r.SetVechimeDec2009_11(vechime);
      // Each employment keeps its own share of a bonus, as of its seniority:
      // set 1 keeps the bonus less the secondary's share of the month, set 2
      // the secondary's share for its whole norm, as it holds its salary.
      // Georgescu (a teacher with a completion and a second job as
      // librarian at 910 lei on half a norm), a bonus of 25 %: set 1
      // 25 % x 1.450 = 362,5 -> 363, set 2 25 % x 910 = 227,5 -> 228, not
      // 363 + 25 % x 455 = 113,75 -> 114, 477 in set 1 spread over the
      // teaching norm and the completion. A bonus the per-employment rule
      // does not compute (-1) stays whole in set 1.
      std::vector<int64_t> intreagaSecundara(size_t(sporuri.NumarSporuri()), 0);
      if (cuSecundara) {
        TNormaSecundaraIntreaga norma(*a.GetFunctiaNondidacticaSecundara(), secundar->Ore);
        TEvaluareDec2009 eIntreaga(&a);
        eIntreaga.X.LunaIntreaga = true;
        eIntreaga.X.ReducereVechime = 1;
        eIntreaga.X.NormaIntreaga = true;
        for (int k = 0; k < sporuri.NumarSporuri(); ++k)
          if (sporuri.GetSpor(k)->Inregistrare()->GetClasificareIan20101() == 1)
            intreagaSecundara[size_t(k)] =
                std::max<int64_t>(0, ValoareSporIncadrare(stat.Catalog, TVariantaSpor::Secundar, k, &eIntreaga.X));
      }
      int numar = 1;
      for (int k = 0; k < sporuri.NumarSporuri() && numar <= 5; ++k) {
        const data::TSpor& spor = *sporuri.GetSpor(k);
        if (spor.Inregistrare()->GetClasificareIan20101() != 1) continue;
        TVariabila* v = variabilaSporului(spor);
        const int64_t total = v ? v->GetValoare(&e.X) : 0;
        int64_t alSecundarei = 0;
        if (v && cuSecundara)
          alSecundarei = std::max<int64_t>(0, ValoareSporIncadrare(stat.Catalog, TVariantaSpor::Secundar, k, &e.X));
        const std::string idx = "_idx_" + std::to_string(numar);
        r.SetStringByName("NumeSporDec2009_1" + idx, spor.Inregistrare()->GetNumeSpor1());
        r.SetInt64ByName("ValSporDec2009_1" + idx, platform::CheckedSub(total, alSecundarei));
        if (cuSecundara) {
          r.SetStringByName("NumeSporDec2009_2" + idx, spor.Inregistrare()->GetNumeSpor1());
          r.SetInt64ByName("ValSporDec2009_2" + idx, intreagaSecundara[size_t(k)]);
        }
        ++numar;
      }
    }
    {
      // December's gross in a context of its own: the whole-norm figures
      // above stay in the first one's cache, and a norm below the whole
      // one (a second employment, a completion) must not be paid at it.
      TEvaluareDec2009 e(&a);
      e.X.LunaIntreaga = true;
      e.X.ReducereVechime = 1;
      brutDec = valoare("TotalBrutDePlata", e);
      // The law's seniority that a bonus replaces is not carried into the
      // compensation either: it would be paid beside the bonus in 2010. Of
      // one employment only, only that employment's share.
      if (prinSporBaza || prinSporSecundar) {
        const int64_t legala = valoare("SporVechimeTransfer", e);
        int64_t inlocuita = legala;
        if (cuSecundara && !(prinSporBaza && prinSporSecundar)) {
          const int64_t alSecundarei =
              std::min(legala, ProcentRotunjit(valoare("TotalSalariiDeBazaSecundar", e), valoare("ProcentVechime", e)));
          inlocuita = prinSporSecundar ? alSecundarei : platform::CheckedSub(legala, alSecundarei);
        }
        brutDec = platform::CheckedSub(brutDec, inlocuita);
      }
    }
    if (secundar) {
      r.SetBazaDec2009_21(secundar->Salar);
      r.SetVechimeDec2009_21(vechimeSecundara);
    }
    luna.FLuna = 1;
    luna.FAn = 2010;
    cfg.SetNuAplicOrdinul42din20101(false);
    int64_t brutIan = 0;
    {
      TEvaluareDec2009 e(&a);
      e.X.LunaIntreaga = true;
      stat.ActualizeazaColoanele(0, false);
      brutIan = valoare("TotalBrutDePlata", e);
    }
    // Both grosses are of the whole month worked, without rest leave: the
    // compensation is paid for the days worked and for the rest-leave days
    // alike, so January's whole month is December's.
    r.SetCompensareTranzitorie_11(platform::CheckedSub(brutDec, brutIan));
  }
  stat.ActualizeazaColoanele(0, false);
  return true;
}

}  // namespace calculation
