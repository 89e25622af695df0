/*
 * Rebuilds the columns of the payroll statement for one month's configuration and one display
 * variant. ActualizeazaColoanele is the entry: it has ActualizeazaLiniaSporuri refill
 * LiniaDeCalcul from the catalogue's pools and from variables made anew in TStareColoane, then
 * filter, order and caption the result, after which it writes out the columns and identities.
 * Columns and sums only refer to variables, which the catalogue or the state owns, so references
 * have to be dropped before their variables are freed. That, and steps that read what earlier ones
 * made, fixes the order of the numbered steps.
 */
#include "calculation/ActualizeazaColoanele.h"

#include <algorithm>
#include <optional>

#include "calculation/ColoaneSpor.h"
#include "calculation/ListaColoane.h"
#include "data/Angajat.h"
#include "data/CacheFunctii.h"
#include "data/Functii.h"
#include "data/Sporuri.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace calculation {

namespace {

using Handler = std::function<int64_t(TVariabila*, TContextBaza*)>;

// A variable whose value comes from a rule slot of the catalogue; an empty
// slot raises, so a rule not written yet is never a silent zero.
std::unique_ptr<TVariabilaReferinta> VariabilaRegula(TCatalogVariabile& c, const std::string& cheie, intptr_t tag) {
  auto v = std::make_unique<TVariabilaReferinta>();
  v->Tag = tag;
  // Operator [] makes an empty slot when the key is new, and the slot's address is handed over
  // rather than the rule in it. The container must therefore keep its elements in place.
  v->OnGetValue.Leaga(&c.Handlere.Valoare[cheie], cheie);
  return v;
}

// As above, for a variable whose value can be typed: the edit goes to the
// rule's typing slot (an empty slot raises).
std::unique_ptr<TVariabilaReferinta> VariabilaRegulaEditabila(TCatalogVariabile& c, const std::string& cheie,
                                                              const std::string& cheieTastare, intptr_t tag) {
  auto v = VariabilaRegula(c, cheie, tag);
  // The slot is tested when a value is typed, not here, so the columns can be built while the
  // typing rule is still empty. The key is captured by copy for the error text.
  auto* slot = &c.Handlere.Altereaza[cheieTastare];
  v->OnAltereaza = [slot, cheieTastare](TVariabila* s, int32_t ValNou, int32_t ValVechi, TContextBaza* X) {
    if (!*slot)
      throw platform::Exception(
          QStringLiteral("Regula de calcul \"%1\" nu este disponibila").arg(QString::fromStdString(cheieTastare)));
    (*slot)(s, ValNou, ValVechi, X);
  };
  return v;
}

// Appends at the end of the line. The column does not own v, so the caller must keep the variable
// alive in the state or the catalogue for as long as the column stands.
void AdaugaColoana(TLinieDeCalcul& l, const AnsiString& nume, TVariabila* v, int32_t grupa) {
  auto& col = l.Adauga();
  col.NumeColoana = nume;
  col.Grupa = grupa;
  col.SetVariabila(v);
}

// Takes every summand of the variable out of a sum.
void ScoateTermenii(TVariabilaSumaNedefinita* suma, const TVariabila* v) {
  // Runs from the end so that a removal does not shift the terms still to be visited; a variable
  // added twice is taken out twice.
  for (int i = suma->Count() - 1; i >= 0; --i)
    if (suma->Item(i).ObiectSuma.get() == v) suma->Sterge(i);
}

// Removes the terms one by one and keeps the sum object itself, which other variables and columns
// may refer to.
void Goleste(TVariabilaSumaNedefinita* suma) {
  while (suma->Count() > 0) suma->Sterge(suma->Count() - 1);
}

// The columns headed "Alte şcoli" on the statement: the income at other
// schools and what the deduction and the tax sheet take from it.
bool ColoanaAltorScoli(const TInfoColoana& c) {
  // The id range includes both ends, and the two groups count whatever the special id: id 63000
  // qualifies in group 1353 but not in group 1352.
  return (c.SpecialId >= 40000 && c.SpecialId <= 62999) || c.Grupa == 1353 || c.Grupa == 1357;
}

// Entry i describes column i at the time of the call. Deleting or moving a column makes the copy
// stale, which is why it is taken again after the rebuild. A column without a variable gets ids 0
// and IdSpor -1.
std::vector<TInfoColoana> Info(const TLinieDeCalcul& l) {
  std::vector<TInfoColoana> info;
  info.reserve(static_cast<size_t>(l.Count()));
  for (int i = 0; i < l.Count(); ++i) {
    const auto& col = l.Coloana(i);
    const TVariabila* v = col.GetVariabila();
    info.push_back({col.NumeColoana, col.Grupa, v ? v->IDVariabila : 0, v ? v->GetSpecialID() : 0, v ? v->IdSpor : -1});
  }
  return info;
}

// Catalogue sums outlive a rebuild while many of their terms do not. Each step therefore takes the
// old terms out before it adds new ones; otherwise amounts would be counted twice or refer to
// freed variables.
void ActualizeazaLiniaSporuri(TCatalogVariabile& c, TStareColoane& s, const TDateRebuild& d, int varianta) {
  auto suma = [&](const char* n) { return c.Ca<TVariabilaSumaNedefinita>(n); };
  auto* brut = suma("TotalBrutDePlata");
  std::vector<AnsiString> goale;
  // The caller's own list is changed in place by steps 2 and 26. Without one, those changes go to
  // the local empty list and are lost on return.
  std::vector<AnsiString>& luna = d.ColoaneLuna ? *d.ColoaneLuna : goale;

  // Nothing may point at a variable of the previous rebuild while it is freed:
  // the columns go first (a rebuild that fails on the way leaves no column).
  c.LiniaDeCalcul.Goleste();
  // 1. User difference variables.
  for (int n = 0; n < 4; ++n) {
    // The old variable leaves the three sums before reset frees it. This happens even when the
    // slot is unused this month.
    if (s.PachetDif.Diferente[n]) {
      for (const char* sn : {"TotalBrutDePlata", "BazaDeCalculSomajSimplu", "BazaDeCalculSomajComplicat"})
        ScoateTermenii(suma(sn), s.PachetDif.Diferente[n].get());
      s.PachetDif.Diferente[n].reset();
    }
    const auto& dif = d.Diferente4[n];
    // The trimmed copy only decides whether the slot is used; the variable keeps the name as
    // given. For a name of spaces alone the search returns npos, erase removes the whole text and
    // the slot is skipped.
    AnsiString t = dif.Denumire;
    t.erase(0, t.find_first_not_of(' '));
    if (t.empty()) continue;
    // The tag counts from 1, so slots 0 to 3 carry tags 1 to 4.
    auto v = VariabilaRegulaEditabila(c, "Dif.value", "Dif.typed", n + 1);
    v->NumeTabel = v->NumeVariabila = dif.Denumire;
    brut->Adauga(v.get());
    s.PachetDif.Diferente[n] = std::move(v);
  }
  // 1. The law 118/2010 reduction and the gross before it, for the month the configuration names.
  for (const char* sn : {"TotalBrutDePlata", "BazaDeCalculSomajSimplu", "BazaDeCalculSomajComplicat"})
    if (s.PachetDif.Reducere319) ScoateTermenii(suma(sn), s.PachetDif.Reducere319.get());
  // The reduction and the gross before it hold pointers to each other, so they are dropped
  // together.
  s.PachetDif.Reducere319.reset();
  s.PachetDif.BrutInainteDeReducere319.reset();
  {
    // The month's list is read only for the month the reduction names.
    auto grupaActiva = [&](int32_t grupa) {
      TIndexGrupe index;
      index.Actualizeaza(luna);
      return index.GrupaActiva(grupa);
    };
    if (d.Lg319.Luna == d.Luna && d.Lg319.Anul == d.Anul && grupaActiva(1328)) {
      auto r = std::make_unique<taxes::TVariabilaAutoLegea319>();
      r->NumeTabel = r->NumeVariabila = "Reducere conform legii 118 din 2010";
      r->AtribuieSpecialID(229314);
      r->ProcentReducere = d.Lg319.Procent;
      if (d.Lg319.ExcludCas) r->AdaugaExcludere(c["ConcediuCASTransfer"]);
      if (d.Lg319.ExclusFSalarii) r->AdaugaExcludere(c["ConcediuFondSalarii"]);
      if (d.Lg319.ExclusPrime) r->AdaugaExcludere(c["PRIME"]);
      if (d.Lg319.ExclusSumaPre) r->AdaugaExcludere(c["PlataCuOraSumaTransfer"]);
      if (d.Lg319.ExclusOreSuplimentare) r->AdaugaExcludere(c["OreSuplimentare"]);
      // Relies on step 1 having made this month's differences: a flag set for an unused slot
      // excludes nothing.
      for (int n = 0; n < 4; ++n)
        if (d.Lg319.ExclusSumeUtilizator[n] && s.PachetDif.Diferente[n])
          r->AdaugaExcludere(s.PachetDif.Diferente[n].get());
      brut->Adauga(r.get());
      auto b = std::make_unique<taxes::TVariabilaAutoBrutNemodificatLegea319>();
      b->NumeTabel = b->NumeVariabila = "Venit brut inaintea aplicarii reducerii conform legii 118 din 2010";
      b->AtribuieSpecialID(229313);
      // The three refer to each other in a ring: the gross sum has the reduction as a term, the
      // reduction has this variable as its base, and this variable reads both. A change to one
      // link has to be checked against the other two.
      b->SumaBruta = brut;
      b->Reducere = r.get();
      r->Baza = b.get();
      s.PachetDif.Reducere319 = std::move(r);
      s.PachetDif.BrutInainteDeReducere319 = std::move(b);
    }
  }
  // 2. From 2005 on, professional expenses and the additional deduction are hidden.
  if (d.Anul >= 2005) {
    // Changes the month's own texts, so the index that step 27 makes from the same list sees these
    // groups as hidden.
    AscundeGrupaInTexte(luna, 1450);
    AscundeGrupaInTexte(luna, 1480);
  }
  // 3.
  s.SporuriOug123.clear();
  s.VariabileOug123.clear();
  // 4. Hourly pay of the base teaching function.
  c.Ca<TVariabilaProportionala>("SumaOreDidacticaBaza")->Inmultit2 =
      d.CalculezAutomatDPCO ? c[d.PCOCompensat ? "SalarConformLegiIDC" : "SalarConformLegiiD"]
                            : c[d.PCOCompensat ? "IncadrareDidacticiRefC" : "IncadrareDidacticiRefTavrin"];
  // 5. User totals, read from the rebuilt statement's own folder.
  s.TotaluriUtilizator.clear();
  {
    std::vector<std::unique_ptr<TVariabilaTotal>> citite;
    // The destructor hands the totals over even when reading throws, so those read before the
    // failure still reach the state. It must be declared after citite, because locals are
    // destroyed in reverse order.
    struct Adopta {
      std::vector<std::unique_ptr<TVariabilaTotal>>& citite;
      TStareColoane& s;
      ~Adopta() {
        for (auto& t : citite) s.TotaluriUtilizator.push_back(std::make_unique<TVariabilaTotalExtern>(std::move(t)));
      }
    } adopta{citite, s};
    CitesteTotaluri(platform::FromAnsi(d.CaleDate + kFisierTotaluri), citite);
  }
  // 6.
  s.VariabilaSalariiDeBaza = s.VariabilaSporVechime = s.VariabilaTotalConcediu = nullptr;
  s.SporuriSalarRealizat.clear();
  // 7.
  auto forward = [&](const char* t, const char* tinta) { c.Ca<TVariabilaTransfer>(t)->SetForwardVar(c[tinta]); };
  if (d.CalculezSalarInOre) {
    forward("SalarTimpLucratDidacticaBazaTransfer", "SalarTimpLucratBazaLaOre");
    forward("SalarTimpLucratNondidacticBazaTransfer", "SalarTimpLucratBazaLaOre");
    forward("SalarTimpLucratDidacticaPlusNondidacticaTransfer", "SalarTimpLucratSumaAlba");
    forward("SalarTimpLucratNondidacticaPlusNondidacticaTransfer", "SalarTimpLucratSumaAlba");
  } else {
    forward("SalarTimpLucratDidacticaBazaTransfer", "SalarTimpLucratDidacticaBaza");
    forward("SalarTimpLucratNondidacticBazaTransfer", "SalarTimpLucratNondidacticBaza");
    forward("SalarTimpLucratDidacticaPlusNondidacticaTransfer", "SalarTimpLucratDidacticaPlusNondidactica");
    forward("SalarTimpLucratNondidacticaPlusNondidacticaTransfer", "SalarTimpLucratNondidacticaPlusNondidactica");
  }
  // 8. The bonus variables of the previous rebuild go.
  s.ElibereazaSporurile();
  // 9. The positions' index and every employee's bonus positions follow the lists as they are now.
  if (d.Functii) d.Functii->ActualizeazaIndex();
  if (d.Angajati)
    for (int32_t i = 0; i < d.Angajati->NumarAngajati(); ++i) {
      data::TAngajat* a = d.Angajati->GetAngajat(i);
      // Looked up again at once rather than cleared: evaluations would set
      // them anyway, and a month saved after a rebuild must not differ from
      // one saved after an evaluation.
      if (d.Functii) {
        // The position is looked up in d.Functii, whose own index was refreshed just above for
        // that purpose.
        data::ActualizeazaIndexFunctii(*a, *d.Functii);
      } else {
        // With no list of positions to search, the two stored indexes are marked invalid rather
        // than left pointing at old places.
        a->Inregistrare()->SetIndexFunctieValid1(false);
        a->Inregistrare()->SetIndexFunctie2Valid1(false);
      }
      a->ActualizeazaIndexSporuri();
    }
  // 10.
  s.ColoaneSporuri.clear();
  c.LiniaDeCalcul.Goleste();
  // 11.
  for (auto& t : s.TotaluriUtilizator) AdaugaColoana(c.LiniaDeCalcul, t->NumeVariabila, t.get(), t->SpcialID);
  // The columns of the bonuses left off the statement (step 27).
  std::vector<const TVariabila*> lasate;
  // 12. The December 2009 transition columns while the 2010 order applies.
  if (d.AplicOrdinul42) {
    // Made at the first rebuild that needs it and then kept, so its variables hold their addresses
    // from one rebuild to the next.
    if (!s.PachetOrdinul42) s.PachetOrdinul42 = std::make_unique<TPachetOrdinul42din2010>(c);
    auto& p = *s.PachetOrdinul42;
    AdaugaColoana(c.LiniaDeCalcul, "Conform grilei - dec 2009", &p.BazaDec2009, 1050);
    // An empty name marks a free slot. The names of the previous rebuild are cleared first, or the
    // search below would find those slots taken.
    for (auto& v : p.SporuriDec2009) v.NumeSporAsociat.clear();
    for (const auto& b : d.Sporuri) {
      if (b.ClasificareIan2010 != 1) continue;
      // More bonuses than slots: the surplus gets no column.
      auto liber = std::find_if(p.SporuriDec2009.begin(), p.SporuriDec2009.end(),
                                [](const TVariabilaSporDec2009& v) { return v.NumeSporAsociat.empty(); });
      if (liber == p.SporuriDec2009.end()) continue;
      liber->NumeSporAsociat = liber->NumeVariabila = b.NumeSpor;
      AdaugaColoana(c.LiniaDeCalcul, b.NumeSpor + " - dec 2009", &*liber, 1050);
      if (b.LasatDeoparte) lasate.push_back(&*liber);
    }
    // Holds the bonus captions exactly as the columns above got them, suffix included; the
    // seniority caption is made from them.
    std::vector<AnsiString> numeSporuri;
    for (const auto& v : p.SporuriDec2009)
      if (!v.NumeSporAsociat.empty()) numeSporuri.push_back(v.NumeSporAsociat + " - dec 2009");
    AdaugaColoana(c.LiniaDeCalcul, NumeColoanaVechimeDec2009(numeSporuri), &p.VechimeDec2009, 1050);
    AdaugaColoana(c.LiniaDeCalcul, "Sume compensatorii tranzitorii", &p.CompensareTranzitorie, 1308);
    // The package outlives the rebuild, so its term may still be in the gross sum; taking it out
    // first keeps it there once.
    ScoateTermenii(brut, &p.CompensareTranzitorie);
    brut->Adauga(&p.CompensareTranzitorie);
  }
  // 13. Pool A.
  for (int i = 0; i < c.LiniaDeCalculA.Count(); ++i) {
    const auto& col = c.LiniaDeCalculA.Coloana(i);
    // Variable 789 gets a column only when salaries are computed in hours.
    if (!d.CalculezSalarInOre && col.GetVariabila()->IDVariabila == 789) continue;
    col.AssignTo(c.LiniaDeCalcul.Adauga());
  }
  // 14.
  for (const char* n : {"TotalSalariiDeBazaCompletare", "TotalSalariiDeBazaDidacticBaza",
                        "TotalSalariiDeBazaNondidacticBaza", "TotalSalariiDeBazaSecundar"})
    Goleste(suma(n));
  // The first 8 terms of TOTAL and the first 2 of TotalCompletare are fixed; those behind them are
  // bonuses that step 19 appended. With three bonuses TOTAL has 11 terms and is cut back to 8. A
  // new fixed term in the catalogue means raising the number here.
  auto* total = suma("TOTAL");
  auto* totalCompletare = suma("TotalCompletare");
  while (total->Count() > 8) total->Sterge(total->Count() - 1);
  while (totalCompletare->Count() > 2) totalCompletare->Sterge(totalCompletare->Count() - 1);
  s.SumeSporuri.clear();
  s.SporuriCompletare.clear();
  s.ProcenteSporuri.clear();
  for (auto* l : {&s.SporuriDidacticBaza, &s.SporuriNondidacticBaza, &s.SporuriSecundar,
                  &s.SporuriDidacticPlusNondidactic, &s.SporuriNondidacticPlusNondidactic})
    l->Clear();
  // The bonus variables of one bonus for every combination of employments.
  auto sporuriPeIncadrari = [&](int k, int i, std::initializer_list<int32_t> feluri) {
    const auto& b = d.Sporuri[i];
    // Stays null when there is no bonus list or it is shorter than d.Sporuri.
    const data::TSpor* spor =
        d.ListaSporuri && i < d.ListaSporuri->NumarSporuri() ? d.ListaSporuri->GetSpor(i) : nullptr;
    // The kinds passed in are matched to these lists by position, so their order matters and there
    // may be at most five. The first pass starts with kind 0 and the second with kind 1, and both
    // go to SporuriDidacticBaza.
    TListaVariabileReferintaSpor* liste[5] = {&s.SporuriDidacticBaza, &s.SporuriNondidacticBaza, &s.SporuriSecundar,
                                              &s.SporuriDidacticPlusNondidactic, &s.SporuriNondidacticPlusNondidactic};
    int l = 0;
    for (int32_t fel : feluri) {
      auto v = std::make_unique<TVariabilaReferintaSpor>(c, k, fel, i, b.NumeSpor, b.AsimilatClasei, spor);
      // The lists take the plain pointer; VariabileSporuri becomes the owner in the next line.
      liste[l++]->Add(v.get());
      s.VariabileSporuri.push_back(std::move(v));
    }
  };
  // A bonus column shows the bonus variable fitting the employee's employment kind.
  auto sumaSpor = [&](int k) {
    auto a = std::make_unique<TVariabilaReferinta>();
    a->Tag = k;
    // The variable computes nothing itself: at each evaluation it forwards to the one
    // SporDupaIncadrare picks by the tag k. It captures the state's address, so the state must
    // stay in place while the variable lives.
    TSporuriPeIncadrari* sp = &s;
    a->OnForward = [sp](TVariabila* Sender, TContextBaza* X) { return sp->SporDupaIncadrare(Sender, X); };
    return a;
  };
  // 15. First bonus pass: base-salary bonuses.
  TNumaratorSpecialIdSpor ids;
  // k numbers the bonuses in the order their variables are made, across both passes, while i is
  // the place in d.Sporuri. If bonuses 0 and 2 are base-salary ones and 1 is not, they get k = 0
  // and 1 here and bonus 1 gets k = 2 in step 19. Each sporuriPeIncadrari call adds one entry per
  // list, so k must advance once per call.
  int k = 0;
  std::vector<std::pair<int, const TVariabila*>> sporuriBaza;  // bonus index, amount variable
  if (!d.AplicOrdinul42) {
    for (int i = 0; i < static_cast<int>(d.Sporuri.size()); ++i) {
      const auto& b = d.Sporuri[i];
      if (!b.SalarDeBaza) continue;
      sporuriPeIncadrari(k, i, {0, 2, 3, 4, 5});
      TVariabilaReferinta* procent = nullptr;
      if (b.VreauProcentInStatulDePlata) {
        // The percent rule gets i as its tag, the amount variable below gets k; the two are not
        // interchangeable.
        auto p = VariabilaRegula(c, "NodProcentSpor.value", i);
        p->NumeVariabila = "%";
        procent = p.get();
        AdaugaColoana(c.LiniaDeCalcul, "%", procent, 1140);
        if (b.SalarOug123) s.VariabileOug123.push_back(procent);
        // Moving the unique_ptr leaves the object where it is, so the column and procent stay
        // valid.
        s.ProcenteSporuri.push_back(std::move(p));
      }
      auto a = sumaSpor(k);
      if (b.AsimilatClasei == -1)
        platform::ShowMessage(platform::FromAnsi("Atentie! Sporul \"" + b.NumeSpor +
                                                 "\" nu este asimilat nici unei categorii de sporuri!"));
      // One counter runs through both bonus passes and each call moves it on. The percent column
      // therefore copies the amount's id instead of asking for one.
      a->AtribuieSpecialID(ids.Urmatorul(b.AsimilatClasei));
      if (procent) procent->AtribuieSpecialID(a->SpcialID);
      // Category times 1000 plus a suffix: category 12 gives 12006 here and 12007 for the variable
      // of the completing function. The second pass uses suffixes 13 and 14. The unassigned
      // category -1 gives -994.
      a->IdSpor = b.AsimilatClasei * 1000 + 6;
      a->NumeVariabila = b.NumeSpor;
      if (b.LasatDeoparte) {
        lasate.push_back(a.get());
        if (procent) lasate.push_back(procent);
      }
      sporuriBaza.emplace_back(i, a.get());
      AdaugaColoana(c.LiniaDeCalcul, b.NumeSpor, a.get(), 1140);
      if (b.SalarOug123) {
        // This list takes the percent and the amount, since step 28 arranges both columns;
        // SporuriOug123 takes the amount alone.
        s.VariabileOug123.push_back(a.get());
        s.SporuriOug123.push_back(a.get());
      }
      s.SumeSporuri.push_back(std::move(a));
      // Gets no column of its own; it serves as a term of the sum filled in step 18.
      auto comp = VariabilaRegula(c, "SporDidacticCompletare.value", i);
      comp->IdSpor = b.AsimilatClasei * 1000 + 7;
      comp->NumeVariabila = b.NumeSpor + " (functia completare)";
      s.SporuriCompletare.push_back(std::move(comp));
      ++k;
    }
  }
  // 16. Pool B.
  for (int i = 0; i < c.LiniaDeCalculB.Count(); ++i) {
    const auto& col = c.LiniaDeCalculB.Coloana(i);
    if (d.AplicOrdinul42 && (col.Grupa == 1150 || col.Grupa == 1160 || col.Grupa == 1170)) continue;
    col.AssignTo(c.LiniaDeCalcul.Adauga());
    TVariabila* v = col.GetVariabila();
    // Remembered by special id for use outside this rebuild. Step 6 set the three to null, and
    // they stay null if pool B has no such column or it was skipped above.
    if (v->GetSpecialID() == 5000) s.VariabilaSalariiDeBaza = v;
    if (v->GetSpecialID() == 7000) s.VariabilaSporVechime = v;
    if (v->GetSpecialID() == 14000) s.VariabilaTotalConcediu = v;
  }
  // 17. User hour-bonus columns.
  s.VariabileOreUtilizator.clear();
  {
    const auto plan = PlanificaColoaneOre(d.OreUtilizator);
    // Makes the hours column and, right after it, the amount column of one entry. The amount reads
    // the hours through a plain pointer, so both are kept in VariabileOreUtilizator. The returned
    // amount is what a total adds up.
    auto pereche = [&](const TIntrareOre& e, bool subTotal) -> TSporUtilizator_SumaOre* {
      auto ore = std::make_unique<TSporUtilizator_NrOre>();
      ore->Umbrela1 = e.Umbrela1;
      ore->Umbrela2 = e.Umbrela2;
      ore->DenumireColoana = e.DenumireColoana;
      ore->IndexPco = e.Index;
      ore->AtribuieSpecialID(SpecialIdOre(e.Index));
      ore->NumeVariabila = ore->NumeTabel = "Ore " + e.DenumireColoana;
      AdaugaColoana(c.LiniaDeCalcul, CaptieNrOre(e), ore.get(), kGrupaOreUtilizator);
      auto sumaOre = std::make_unique<TSporUtilizator_SumaOre>();
      sumaOre->Umbrela1 = e.Umbrela1;
      sumaOre->Umbrela2 = e.Umbrela2;
      sumaOre->DenumireColoana = e.DenumireColoana;
      sumaOre->ModStabilireNrOre = e.ModStabilireNrOre;
      sumaOre->CifraStabilireNrOre = e.CifraStabilireNrOre;
      sumaOre->SporSuplimentarColoana = e.SporSuplimentarColoana;
      sumaOre->Luna = d.Luna;
      sumaOre->Anul = d.Anul;
      sumaOre->ZileLucratoare = d.ZileLucratoare;
      sumaOre->AtribuieSpecialID(SpecialIdSumaOre(e.Index));
      sumaOre->NumeVariabila = sumaOre->NumeTabel = "Suma " + e.DenumireColoana;
      sumaOre->Ore = ore.get();
      sumaOre->SalarLunar = c["SalarPentruTimpLucratUniversalCompensat"];
      sumaOre->IndexPco = e.Index;
      sumaOre->Functii = d.Functii;
      sumaOre->Sporuri = d.ListaSporuri;
      AdaugaColoana(c.LiniaDeCalcul, CaptieSumaOre(e, subTotal), sumaOre.get(), kGrupaOreUtilizator);
      // Taken before the move, which empties sumaOre.
      auto* r = sumaOre.get();
      s.VariabileOreUtilizator.push_back(std::move(ore));
      s.VariabileOreUtilizator.push_back(std::move(sumaOre));
      return r;
    };
    for (const auto& t : plan.Totaluri) {
      auto tot = std::make_unique<TSporUtilizator_Total>();
      tot->AtribuieSpecialID(t.SpecialId);
      tot->DenumireColoana = t.Denumire;
      tot->Umbrela1 = t.Umbrela1;
      tot->Umbrela2 = t.Umbrela2;
      tot->PrimulMembru = t.Membri.empty();
      auto* totp = tot.get();
      s.VariabileOreUtilizator.push_back(std::move(tot));
      // The members' columns are added before the total's own, so a total of entries 2 and 5
      // stands last: hours 2, amount 2, hours 5, amount 5, total.
      for (int m : t.Membri) totp->AdaugaMembru(pereche(d.OreUtilizator[m], true));
      totp->NumeVariabila = totp->NumeTabel = "Total " + t.Denumire;
      AdaugaColoana(c.LiniaDeCalcul, t.Captie(), totp, kGrupaOreUtilizator);
    }
    for (int m : plan.Separate) pereche(d.OreUtilizator[m], false);
  }
  // 18. Base-salary sums.
  suma("TotalSalariiDeBazaCompletare")->Adauga(c["TimpLucratCompletareCompensat"]);
  // At this point SporuriCompletare and the lists by employment hold the first pass's bonuses
  // alone. Run after step 19, this step would also draw the second pass's bonuses into the
  // base-salary sums.
  for (auto& v : s.SporuriCompletare) suma("TotalSalariiDeBazaCompletare")->Adauga(v.get());
  suma("TotalSalariiDeBazaDidacticBaza")->Adauga(c["SalarTimpLucratDidacticaBazaCompensatTransfer"]);
  for (auto* v : s.SporuriDidacticBaza.Lista()) suma("TotalSalariiDeBazaDidacticBaza")->Adauga(v);
  suma("TotalSalariiDeBazaNondidacticBaza")->Adauga(c["SalarTimplLucratNondidacticBazaCompensatTransfer"]);
  for (auto* v : s.SporuriNondidacticBaza.Lista()) suma("TotalSalariiDeBazaNondidacticBaza")->Adauga(v);
  suma("TotalSalariiDeBazaSecundar")->Adauga(c["SalarTimpLucratSecundaraCompensat"]);
  for (auto* v : s.SporuriSecundar.Lista()) suma("TotalSalariiDeBazaSecundar")->Adauga(v);
  s.SporuriTotalSalar.clear();
  // 19. Second bonus pass.
  for (int i = 0; i < static_cast<int>(d.Sporuri.size()); ++i) {
    const auto& b = d.Sporuri[i];
    // Without the 2010 order this takes the bonuses step 15 passed over. With it, the ones
    // classified 0 come here and those classified 1 went to step 12; one with another
    // classification, such as 2, gets no column.
    if (!((!b.SalarDeBaza && !d.AplicOrdinul42) || (d.AplicOrdinul42 && b.ClasificareIan2010 == 0))) continue;
    sporuriPeIncadrari(k, i, {1, 2, 3, 4, 5});
    auto a = sumaSpor(k);
    a->IdSpor = b.AsimilatClasei * 1000 + 13;
    a->NumeVariabila = b.NumeSpor;
    if (b.LasatDeoparte) lasate.push_back(a.get());
    a->AtribuieSpecialID(ids.Urmatorul(b.AsimilatClasei));
    AdaugaColoana(c.LiniaDeCalcul, b.NumeSpor, a.get(), b.ContributiiSociale ? 1270 : 1275);
    // A bonus free of social contributions still enters TOTAL below, but stays out of these two
    // lists.
    if (b.ContributiiSociale) {
      s.SporuriSalarRealizat.push_back(a.get());
      s.SporuriTotalSalar.push_back(a.get());
    }
    auto comp = VariabilaRegula(c, "SporDidacticCompletare.value", i);
    comp->IdSpor = b.AsimilatClasei * 1000 + 14;
    comp->NumeVariabila = b.NumeSpor + " (functia completare)";
    // Appended behind the fixed terms, where step 14 of the next rebuild cuts them off again.
    totalCompletare->Adauga(comp.get());
    total->Adauga(a.get());
    s.SporuriCompletare.push_back(std::move(comp));
    s.SumeSporuri.push_back(std::move(a));
    ++k;
  }
  // 20. Pool C.
  for (int i = 0; i < c.LiniaDeCalculC.Count(); ++i) {
    const auto& col = c.LiniaDeCalculC.Coloana(i);
    const AnsiString& n = col.NumeColoana;
    const int32_t g = col.Grupa;
    // Group and caption are tested together because the same caption occurs twice: "Prima anuala"
    // has one switch in group 1300 and another in 1360. Renaming a caption in the pool would let
    // its column past this test.
    const bool sarit = (g == 1300 && n == "Prima anuala" && !d.PrimaAnuala) ||
                       (g == 1310 && n == "Diferente" && !d.Diferente) ||
                       (g == 1320 && n == "Cumul de functii" && !d.CumulDeFunctii) ||
                       (g == 1360 && n == "Prima anuala" && !d.PrimaAnualaAlteScoli) ||
                       (g == 1370 && n == "Diferente" && !d.DiferenteAlteScoli) ||
                       (g == 1380 && n == "Cumul de functii" && !d.CumulDeFunctiiAlteScoli) ||
                       (((g == 1384 && n == "Venit Asigurati") || (g == 1385 && n == "Compensare venit asigurati") ||
                         (g == 1386 && n == "Total venit asigurati")) &&
                        !d.CompensareaDupaBrut);
    if (!sarit) col.AssignTo(c.LiniaDeCalcul.Adauga());
  }
  // 21.
  AdaugaColoana(c.LiniaDeCalcul, "Venit scutit de impozit", c["VenitScutitDeImpozit"], 1485);
  // 22. Deductions.
  for (const char* n : {"SumaRetineri", "SumaRetineriDeduseSiScazute", "SumaRetineriDeduseScazuteDupaNet"})
    Goleste(suma(n));
  // The sums were emptied just above, before the variables they add are freed. The companions go
  // before VariabileRetineri, since their tags hold the addresses of those variables.
  s.VariabileRetineriImpozitatAici.clear();
  s.VariabileRetineri.clear();
  for (int j = 0; j < static_cast<int>(d.Retineri.size()); ++j) {
    const auto& r = d.Retineri[j];
    // Fixed amounts typed per employee are edited in the statement; the others are computed.
    auto v = r.ValoareFixaDistincta ? VariabilaRegulaEditabila(c, "RetinereFixa.value", "RetinereFixa.typed", j)
                                    : VariabilaRegula(c, "Retinere.value", j);
    v->NumeVariabila = r.NumeleRetinerii;
    // The id carries the place in the list: deduction 3 gets 500003 when it is taken off the
    // taxable income and 200003 otherwise, so reordering the deductions changes their ids.
    v->AtribuieSpecialID(r.DedusDinImpozit ? 500000 + j : 200000 + j);
    // Asociat is a small index as read from the file; the sum is taken in 64
    // bits all the same and held within the 32-bit range.
    v->IdSpor = static_cast<int32_t>(std::clamp<int64_t>(
        static_cast<int64_t>(r.Asociat) + (r.DedusDinImpozit ? 990000 : 980000), INT32_MIN, INT32_MAX));
    auto insotitor = std::make_unique<TVariabilaReferinta>();
    // The tag holds the variable's address, not a number. It stays good because v is moved into
    // VariabileRetineri below without changing place, and both lists are cleared together.
    insotitor->Tag = reinterpret_cast<intptr_t>(v.get());
    // Shown for an employee taxed here; otherwise 0.
    insotitor->OnForward = [zero = c["ZeroConstant"]](TVariabila* Sender, TContextBaza* X) -> TVariabila* {
      // Both are checked because the choice depends on the employee's record; zero was looked up
      // once, when the lambda was made.
      if (!X) throw platform::Exception("X=nil");
      if (!X->Angajat) throw platform::Exception("X.Angajat=nil");
      return X->Angajat->Inregistrare()->GetImpozitatAici1() ? reinterpret_cast<TVariabila*>(Sender->Tag) : zero;
    };
    if (r.DedusDinImpozit) insotitor->IdSpor = v->IdSpor;
    // The column and the sum take the variable itself, so they do not depend on where the employee
    // is taxed; only the companion does.
    AdaugaColoana(c.LiniaDeCalcul, r.NumeleRetinerii, v.get(), r.DedusDinImpozit ? 1425 : 1530);
    suma(r.DedusDinImpozit ? "SumaRetineriDeduseSiScazute" : "SumaRetineri")->Adauga(v.get());
    s.VariabileRetineri.push_back(std::move(v));
    s.VariabileRetineriImpozitatAici.push_back(std::move(insotitor));
  }
  // 23.
  AdaugaColoana(c.LiniaDeCalcul, "Cont Personal", c["R1"], 1540);
  AdaugaColoana(c.LiniaDeCalcul, "Rest de plata", c["R2"], 1550);
  // 24. The totals are bound to this statement's own columns.
  for (auto& t : s.TotaluriUtilizator) t->Leaga(c.LiniaDeCalcul);
  // 25. Difference columns.
  for (int n = 0; n < 4; ++n) {
    auto* v = s.PachetDif.Diferente[n].get();
    if (!v) continue;
    const auto& dif = d.Diferente4[n];
    // The code comes from the four withholding flags alone, so two differences with the same flags
    // share it. The slot number n + 1 is therefore passed on for the special id.
    const int32_t cod = CodDiferenta(dif.RetinImpozit, dif.RetinSomaj, dif.RetinSanatate, dif.RetinPensii);
    AdaugaColoana(c.LiniaDeCalcul, v->NumeVariabila, v, GrupaDiferenta(dif.RetinImpozit));
    v->AtribuieIDVariabila(cod);
    v->AtribuieSpecialID(SpecialIdDiferenta(cod, n + 1));
  }
  if (s.PachetDif.Reducere319) {
    AdaugaColoana(c.LiniaDeCalcul, s.PachetDif.BrutInainteDeReducere319->NumeVariabila,
                  s.PachetDif.BrutInainteDeReducere319.get(), 1328);
    AdaugaColoana(c.LiniaDeCalcul, s.PachetDif.Reducere319->NumeVariabila, s.PachetDif.Reducere319.get(), 1328);
  }
  // 26. Repair of the month's list, once per statement.
  if (s.ReparaListaColoane) {
    // Cleared before the work starts, so a repair that fails is not tried again at the next
    // rebuild.
    s.ReparaListaColoane = false;
    std::vector<std::pair<AnsiString, int32_t>> coloane;
    for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i)
      coloane.emplace_back(c.LiniaDeCalcul.Coloana(i).NumeColoana, c.LiniaDeCalcul.Coloana(i).GetSpecialIdVariabila());
    // Replaces the caller's list, when there is one, and must come before step 27 makes its index.
    luna = ReparaListaColoane(luna, coloane, d.DataCalculSalarii, d.CoeficientContributieCas);
  }
  // 27. Variant.
  auto& l = c.LiniaDeCalcul;
  auto schimba = [&](int i, int j) { l.Coloana(i).SchimbaCu(l.Coloana(j)); };
  // The month's list no longer changes below: its index is made once.
  std::optional<TIndexGrupe> indexLuna;
  // Made on first use: variants other than 0 and 2 need it only if step 28 finds a column of group
  // 1140. Later calls return the same index.
  auto indexulLunii = [&]() -> const TIndexGrupe& {
    if (!indexLuna) indexLuna.emplace().Actualizeaza(luna);
    return *indexLuna;
  };
  // Other variants keep all columns in the order in which they were built.
  if (varianta == 0 || varianta == 2) {
    const TIndexGrupe& index = indexulLunii();
    const TConfigurareVarianta cfg{d.AfisezProcentSporPCO, d.AfisezSporPCO, d.DataCalculSalarii, d.Maschez829,
                                   d.CompensareaDupaBrut};
    const auto info = Info(l);
    std::vector<bool> ramane(info.size());
    for (size_t i = 0; i < info.size(); ++i) {
      // Variant 0 applies the full rule with the configuration; variant 2 asks only whether the
      // group is visible. The bonuses left off and the other schools' columns are then taken out
      // in both.
      ramane[i] = varianta == 0 ? RamaneInStat(info[i], index, cfg) : index.GrupaVizibila(info[i].Grupa);
      if (ramane[i] && !lasate.empty()) {
        const TVariabila* v = l.Coloana(static_cast<int>(i)).GetVariabila();
        ramane[i] = std::find(lasate.begin(), lasate.end(), v) == lasate.end();
      }
      if (ramane[i] && d.FaraAlteScoli && ColoanaAltorScoli(info[i])) ramane[i] = false;
      // Set before the deletions, while i still means the same column in info and in the line. The
      // position moves along with the column until the sort below.
      if (ramane[i]) l.Coloana(static_cast<int>(i)).Pozitie = index.PozitiaGrupei(info[i].Grupa);
    }
    // From the end, so that a deletion does not shift the columns that ramane still has to decide.
    for (int i = static_cast<int>(info.size()) - 1; i >= 0; --i)
      if (!ramane[i]) l.Sterge(i);
    if (varianta == 0) {
      // Swaps the caption's first 17 characters for this header, itself 17 long, with | as the
      // line break. A caption shorter than 17 characters would make substr throw.
      const AnsiString cas = "Contributia|CAS (" + CaptieContributieCas(d.CoeficientContributieCas).substr(17);
      for (int i = 0; i < l.Count(); ++i) {
        auto& col = l.Coloana(i);
        TVariabila* v = col.GetVariabila();
        const int32_t sp = v->GetSpecialID();
        // The heading goes to the variable, not to the column, so it outlasts this rebuild until
        // something writes it again.
        if (sp == 75253) v->NumeTabel = cas;
        if (sp == 1402) v->NumeTabel = "Compensare|salar";
        if (sp == 1404)
          v->NumeTabel = col.Grupa == 1133 ? "Salar pentru|timp lucrat" : "Salar pentru timp|lucrat compensat";
      }
    }
    l.OrdoneazaDupaPozitie();
  }
  // 28. The OUG 68/2004 base-salary column.
  if (l.Count() > 0) {
    std::vector<int32_t> grupe;
    for (int i = 0; i < l.Count(); ++i) grupe.push_back(l.Coloana(i).Grupa);
    // The nearest column may belong to another group, hence the exact test for 1140 below. The
    // line must not be empty, as grupe[p] is read at once.
    const int p = ColoanaCeaMaiApropiataDe1140(grupe);
    if (grupe[p] == 1140 && indexulLunii().GrupaActiva(1143)) {
      // Insert at p: append, then move the new column down to p.
      AdaugaColoana(l, "Salar de baza conform OUG 68/2004", c["TotalSalar123"], 1143);
      // With six columns after the append and p = 2, the swaps are 4-5, 3-4 and 2-3: the new
      // column lands at 2 and the others move right in their old order.
      for (int i = l.Count() - 1; i > p; --i) schimba(i - 1, i);
      // Compares variables, not captions, so a percent column headed just "%" is matched to its
      // own bonus.
      auto inOug = [&](int i) {
        TVariabila* v = l.Coloana(i).GetVariabila();
        return std::find(s.VariabileOug123.begin(), s.VariabileOug123.end(), v) != s.VariabileOug123.end();
      };
      OrdoneazaColoaneOug(
          l.Count(), [&](int i) { return l.Coloana(i).Grupa; }, inOug, schimba);
    }
  }
  // The text pay slips find a base-salary bonus's column by its position in
  // the final list (the position noted while building does not count the
  // percent columns before it, nor the filtering and ordering since).
  for (const auto& [i, v] : sporuriBaza)
    for (int p = 0; p < l.Count(); ++p)
      if (l.Coloana(p).GetVariabila() == v) {
        // Bonus and column share one number: bonus 2 in column 14 gives 2014, which can be split
        // again only while p stays below 1000. A bonus filtered out of the line gets no entry.
        s.ColoaneSporuri.push_back(i * 1000 + p);
        break;
      }
  // 29. Captions by the contribution rates.
  const int32_t anLuna = AnLuna(d.Anul, d.Luna);
  // Runs on the final line, so the two CASS variables are renamed only when a column of group 1420
  // is still shown.
  for (int i = 0; i < l.Count(); ++i) {
    auto& col = l.Coloana(i);
    if (col.Grupa == 1410) col.NumeColoana = CaptieContributieCas(d.CoeficientContributieCas);
    if (col.Grupa == 1420) {
      col.NumeColoana = CaptieCASS(anLuna);
      c["CASS"]->NumeVariabila = c["CASSTransfer"]->NumeVariabila = CaptieCASS(anLuna);
      c["CASSTransfer"]->NumeTabel = AntetCASS(anLuna);
    }
  }
}

}  // namespace

// Takes over the total and reads it at once, so it must not be null. The id and the headings are
// copied here, which lets the total stand as a column before its terms are bound.
TVariabilaTotalExtern::TVariabilaTotalExtern(std::unique_ptr<TVariabilaTotal> total) : total_(std::move(total)) {
  AtribuieSpecialID(total_->SpecialIdTotal);
  NumeVariabila = total_->Denumire;
  NumeTabel = total_->Antet1 + "|" + total_->Antet2;
}

// Looks each term up by special id, and the last match wins when several columns share one. It
// runs while the line is still unfiltered, so a total can add a column that step 27 then hides. A
// term not found shows a message but keeps its place in legaturi_, so that index i means the same
// term in both lists.
void TVariabilaTotalExtern::Leaga(const TLinieDeCalcul& linie) {
  legaturi_.clear();
  for (auto& t : total_->Termeni) {
    t.VariabilaTermen = nullptr;
    for (int i = 0; i < linie.Count(); ++i)
      if (linie.Coloana(i).GetSpecialIdVariabila() == t.SpecialIdTermen)
        t.VariabilaTermen = linie.Coloana(i).GetVariabila();
    // Held weakly as well: a term whose variable is freed is left out, never reached.
    legaturi_.push_back(std::make_unique<TReferintaVariabila>(t.VariabilaTermen));
    if (!t.VariabilaTermen)
      platform::ShowMessage(platform::FromAnsi("Nu gasesc variabila [" + t.NumeTermen +
                                               "] necesara pentru calculul sumei [" + total_->Denumire + "]"));
  }
}

int64_t TVariabilaTotalExtern::GetValoare(TContextBaza* X) {
  // The terms need the context's flag: without a context the total fails like
  // the other rules, instead of reaching through a missing context.
  if (!X) throw platform::Exception("X=nil");
  // Terms are added or subtracted in 64 bits: an added 500 and a subtracted 120 give 380. Before
  // the terms are bound the result is 0.
  int64_t r = 0;
  for (size_t i = 0; i < total_->Termeni.size() && i < legaturi_.size(); ++i) {
    TVariabila* v = legaturi_[i]->get();
    if (!v) continue;
    const auto& t = total_->Termeni[i];
    // A term may ask for the full month; one that does not keeps the caller's setting. The old
    // flag is put back after each term, also when it throws, so neither the next term nor the
    // caller sees the change.
    const bool vechi = X->LunaIntreaga;
    if (t.CuLunaIntreaga) X->LunaIntreaga = true;
    try {
      r += t.Aduna ? ValoareaVariabilei(v, X) : -ValoareaVariabilei(v, X);
    } catch (...) {
      X->LunaIntreaga = vechi;
      throw;
    }
    X->LunaIntreaga = vechi;
  }
  return r;
}

namespace {

// The contribution captions by the month's year and rates, and the captions
// of the two rests to pay.
void DenumiriContributii(TCatalogVariabile& c, const TDateRebuild& d) {
  for (int i = 0; i < c.LiniaDeCalcul.Count(); ++i) {
    auto& col = c.LiniaDeCalcul.Coloana(i);
    // The two contributions are found by special id, the two rests by group. This renames the
    // columns; the variables behind them keep their names.
    const int32_t sp = col.GetSpecialIdVariabila();
    if (sp == 70000) col.NumeColoana = CaptieSomaj(d.Anul, d.ProcentSomaj);
    if (sp == 75253) col.NumeColoana = CaptieCas(d.Anul, d.ProcentCAS);
    if (d.FolosescRestDePlataNumerarSiRestDePlataCont && col.Grupa == 1550) col.NumeColoana = "Rest de plata numerar";
    if (d.FolosescRestDePlataNumerarSiRestDePlataCont && col.Grupa == 1540) col.NumeColoana = "Rest de plata conturi";
  }
  // Written to the catalogue variable, so it happens even when the line has no such column.
  c["SomajUniversalTransfer"]->NumeTabel = AntetSomaj(AnLuna(d.Anul, d.Luna), d.ProcentSomaj);
}

}  // namespace

// The column list is written and checked before DenumiriContributii runs, so both see the captions
// from before that renaming. FaraVerificare skips the uniqueness check and nothing else. If the
// rebuild or the check throws, the identities are not written.
void ActualizeazaColoanele(TCatalogVariabile& c, TStareColoane& s, const TDateRebuild& d, int Varianta,
                           bool FaraVerificare) {
  ActualizeazaLiniaSporuri(c, s, d, Varianta);
  const auto info = Info(c.LiniaDeCalcul);
  ScrieInfoColoane(info);
  if (!FaraVerificare) VerificaUnicitateaColoanelor(info);
  DenumiriContributii(c, d);
  // Parallel lists: entry i of both belongs to the same variable, so they must grow together.
  std::vector<int32_t> iduri, speciale;
  auto adauga = [&](const TVariabila* v) {
    iduri.push_back(v->IDVariabila);
    speciale.push_back(v->GetSpecialID());
  };
  // Goes through the owners of the variables rather than the columns, so a variable whose column
  // was filtered out is listed too.
  for (const auto& v : c.Toate()) adauga(v.get());
  for (const auto& v : s.TotaluriUtilizator) adauga(v.get());
  for (const auto* l : {&s.SumeSporuri, &s.ProcenteSporuri, &s.SporuriCompletare, &s.VariabileRetineri,
                        &s.VariabileRetineriImpozitatAici, &s.VariabileOreUtilizator})
    for (const auto& v : *l) adauga(v.get());
  // Slots without a difference this month are null.
  for (const auto& v : s.PachetDif.Diferente)
    if (v) adauga(v.get());
  for (const auto& v : s.VariabileSporuri) adauga(v.get());
  if (s.PachetDif.Reducere319) adauga(s.PachetDif.Reducere319.get());
  if (s.PachetDif.BrutInainteDeReducere319) adauga(s.PachetDif.BrutInainteDeReducere319.get());
  // The package stays once it is made, so its variables are listed in later rebuilds even when the
  // 2010 order no longer applies, unused bonus slots included.
  if (s.PachetOrdinul42) {
    auto& p = *s.PachetOrdinul42;
    adauga(&p.BazaDec2009);
    for (auto& v : p.SporuriDec2009) adauga(&v);
    adauga(&p.VechimeDec2009);
    adauga(&p.CompensareTranzitorie);
    adauga(&p.GrilaIan2010);
  }
  // The caller's own variables come last, after those of the catalogue and the state.
  for (const TVariabila* v : d.VariabileStat) adauga(v);
  ScrieListaIdentitati(iduri, speciale);
}

}  // namespace calculation
