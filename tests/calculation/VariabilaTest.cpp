/*
 * Builds small graphs of payroll variables by hand and checks the value, type, name, correction
 * and reported messages each one gives. Operands are held by pointer, and GetValoare walks them
 * under a context that carries flags, corrections and a cache of results. A leaf lets its failure
 * reach the caller, while a composite catches failures of the class library's family, reports them
 * once and takes the value 1. Because results are cached by variable and flags, a test that
 * changes an input empties the cache before asking again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "calculation/EvaluareAngajat.h"
#include "calculation/Variabila.h"
#include "tests/calculation/CalculTestSupport.h"

namespace calculation {
namespace {

using test::Constanta;
using test::ContextTest;
using test::Mesaje;

// Compared whole, letter for letter, with what the computation reports, so a change of wording or
// spacing there has to be made here too.
const char* kEsec =
    "La calculul variabilei %1(%2) a fost constatat urmatoarea eroare: <%3> cu mesajul <%4>. "
    "Rezultatul variabilei a fost stabilit =1";

// The one name fills both %1 and %2, so this fits variables whose Name and NumeVariabila are
// equal; the tests that use it set both in one assignment.
QString Esec(const char* nume, const char* clasa, const char* mesaj) {
  return QString::fromLatin1(kEsec).arg(nume, nume, clasa, mesaj);
}

// A correctable variable with a fixed base of 40, so that the effect of a correction can be read
// off the result.
class CuCorectie : public TVariabilaCuOverride {
 public:
  int64_t Calculeaza(TContextBaza*) override { return 40; }
};

// Exists so that the identifiers of an external variable can be tested; its value is not asked.
class Externa : public TVariabilaExterna {
 public:
  int64_t GetValoare(TContextBaza*) override { return 0; }
  void ActualizeazaLegaturile() override {}
};

// With a null context the computation itself is not run: CuCorectie gives the marker and not the
// 40 of its Calculeaza.
TEST(Variabila, WithoutContextEveryKindGivesItsFixedValue) {
  TVariabilaReferinta ref;
  TVariabilaSumaNedefinita suma;
  TVariabilaProcent procent;
  TVariabilaProportionala proportie;
  TVariabilaTransfer transfer;
  CuCorectie corectie;
  EXPECT_EQ(ref.GetValoare(nullptr), 0);
  EXPECT_EQ(suma.GetValoare(nullptr), 7);
  EXPECT_EQ(procent.GetValoare(nullptr), 1);
  EXPECT_EQ(proportie.GetValoare(nullptr), 1);
  // Nine ones here. The marker of a transfer that has a context but no source has ten, so the two
  // cases can be told apart.
  EXPECT_EQ(transfer.GetValoare(nullptr), -111111111);
  EXPECT_EQ(corectie.GetValoare(nullptr), -111111111);
}

TEST(Variabila, PercentageRoundsHalfUpOnTheFirstDroppedDigitAndTruncatesNegatives) {
  struct Caz {
    // The result is s * p / 100. 149 drops a 4 and gives 1, 150 drops a 5 and gives 2, 333 * 33 =
    // 10989 drops an 8 and gives 110, while -150 is cut towards zero to -1.
    int64_t s, p, asteptat;
  } cazuri[] = {{149, 1, 1}, {150, 1, 2}, {-150, 1, -1}, {1000, 25, 250}, {333, 33, 110}, {0, 50, 0}};
  for (const Caz& c : cazuri) {
    Constanta s(c.s, "s"), p(c.p, "p");
    TVariabilaProcent v;
    v.Sursa = &s;
    v.Procent = &p;
    ContextTest x;
    EXPECT_EQ(v.GetValoare(&x), c.asteptat) << c.s << " x " << c.p;
  }
}

TEST(Variabila, ProportionRoundsFrom51HundredthsAndMissingOperandsCountOne) {
  struct Caz {
    // The result is a * b / c. 3 / 2 = 1.5 still goes down to 1, where the percentage would give
    // 2; 151 / 100 = 1.51 goes up to 2. 7000 / 3 = 2333.33 gives 2333, and -1.5 is cut to -1.
    int64_t a, b, c, asteptat;
  } cazuri[] = {{3, 1, 2, 1}, {151, 1, 100, 2}, {-3, 1, 2, -1}, {1000, 7, 3, 2333}, {2, 5, 3, 3}};
  for (const Caz& c : cazuri) {
    Constanta a(c.a), b(c.b), d(c.c);
    TVariabilaProportionala v;
    v.Inmultit1 = &a;
    v.Inmultit2 = &b;
    v.Impartit = &d;
    ContextTest x;
    EXPECT_EQ(v.GetValoare(&x), c.asteptat) << c.a << "*" << c.b << "/" << c.c;
  }
  // With neither a second factor nor a divisor the result is 17 * 1 / 1. A missing divisor is thus
  // not a zero divisor, which fails in the next test.
  Constanta a(17);
  TVariabilaProportionala v;
  v.Inmultit1 = &a;
  ContextTest x;
  EXPECT_EQ(v.GetValoare(&x), 17);
}

TEST(Variabila, DivisionByZeroFailsTheVariableWithTheClassLibraryNameAndValueOne) {
  Mesaje m;
  Constanta a(10), zero(0);
  TVariabilaProportionala v;
  v.Name = v.NumeVariabila = "P";
  v.Inmultit1 = &a;
  v.Impartit = &zero;
  TVariabilaSumaNedefinita total;
  total.Adauga(&v);
  total.Adauga(&a);
  ContextTest x;
  // P fails and counts as 1, and the other summand adds its 10. The total itself does not fail, so
  // the single message names P.
  EXPECT_EQ(total.GetValoare(&x), 11);
  ASSERT_EQ(m.lista.size(), 1);
  EXPECT_EQ(m.lista[0], Esec("P", "EDivByZero", "Division by zero"));
}

TEST(Variabila, SumModes) {
  Constanta v15(15), v16(16), cinci(5), trei(3), zece(10);
  TVariabilaSumaNedefinita s;
  // t = v * m * 10 / factor: 15 * 1 * 10 / 10 = 15 adds 1; 16 adds 2.
  TSumaVariabila& a = s.Adauga(&v15, EModDeCalcul::Multiplicat);
  // Each summand is filled in through its reference before the next Adauga, so nothing here
  // depends on a reference staying valid while the sum grows.
  a.ConstantaMultiplicare = 1;
  a.FactorPostMultiplicare = 10;
  TSumaVariabila& b = s.Adauga(&v16, EModDeCalcul::Multiplicat);
  // The last digit of t counts tenths: 1.6 goes up to 2 while the 1.5 of the summand before goes
  // down to 1, the same threshold as the proportion's and not the percentage's.
  b.ConstantaMultiplicare = 1;
  b.FactorPostMultiplicare = 10;
  TSumaVariabila& c = s.Adauga(&v16, EModDeCalcul::ImpartitCit);  // 16 div 5 = 3
  // The divisor comes from a variable here and from the constant in the next summand, so both
  // sources are covered.
  c.ObiectMultiplicare = &cinci;
  TSumaVariabila& d = s.Adauga(&v16, EModDeCalcul::ImpartitRest);  // 16 mod 3 = 1
  d.ConstantaMultiplicare = 3;
  s.Adauga(&zece);    // 10
  s.Adauga(nullptr);  // skipped
  ContextTest x;
  EXPECT_EQ(s.GetValoare(&x), 1 + 2 + 3 + 1 + 10);
}

TEST(Variabila, DivisorZeroInASumIsReportedOnceAndTheFailureValueIsCached) {
  Mesaje m;
  Constanta v(16);
  TVariabilaSumaNedefinita s;
  s.Name = s.NumeVariabila = "S";
  s.Adauga(&v, EModDeCalcul::ImpartitCit);  // constant never assigned: 0
  ContextTest x;
  EXPECT_EQ(s.GetValoare(&x), 1);
  // The second ask is answered from the cache: a new computation would fail again and leave two
  // messages in the list.
  EXPECT_EQ(s.GetValoare(&x), 1);
  ASSERT_EQ(m.lista.size(), 1);
  EXPECT_EQ(m.lista[0], Esec("S", "Exception", "Diviziune la zero... "));

  TVariabilaSumaNedefinita f;
  f.Name = f.NumeVariabila = "F";
  // This zero divisor surfaces as the class library's own EDivByZero, whereas the integer division
  // above reports a plain Exception with its own text.
  f.Adauga(&v, EModDeCalcul::Multiplicat).ConstantaMultiplicare = 2;  // post factor 0
  EXPECT_EQ(f.GetValoare(&x), 1);
  EXPECT_EQ(m.lista.last(), Esec("F", "EDivByZero", "Division by zero"));
}

TEST(Variabila, ReferenceWithoutHandlersFailsTheEnclosingComposite) {
  Mesaje m;
  TVariabilaReferinta goala;
  goala.Name = "G";
  goala.NumeVariabila = "Goala";
  goala.NumeTabel = "Col|G";
  TVariabilaSumaNedefinita s;
  s.Name = s.NumeVariabila = "S";
  s.Adauga(&goala);
  ContextTest x;
  // Asked directly, the leaf throws and reports nothing. The one message counted below comes from
  // the sum that catches the same failure.
  EXPECT_THROW(goala.GetValoare(&x), platform::Exception);
  EXPECT_EQ(s.GetValoare(&x), 1);
  ASSERT_EQ(m.lista.size(), 1);
  // The outer name is that of the sum that failed. The inner text points to the cause as
  // class.NumeVariabila, then NumeTabel and Name between brackets, which is why the three are
  // given different values above.
  EXPECT_EQ(m.lista[0], Esec("S", "Exception", "Nu pot calcula valoarea: TVariabilaReferinta.Goala (Col|G;G)"));
}

TEST(Variabila, HandlerExceptionsOfALeafReachTheCallerAndNothingIsCached) {
  TVariabilaReferinta r;
  int apeluri = 0;
  r.OnGetValue = [&](TVariabila*, TContextBaza*) -> int64_t {
    // Counted before the throw, so two asks that both reach the handler give 2; a stored failure
    // would leave the count at 1.
    ++apeluri;
    throw platform::EConvertError("x");
  };
  ContextTest x;
  EXPECT_THROW(r.GetValoare(&x), platform::EConvertError);
  EXPECT_THROW(r.GetValoare(&x), platform::EConvertError);
  EXPECT_EQ(apeluri, 2);
  EXPECT_EQ(x.tablou->NumarRezultate(), 0);
}

TEST(Variabila, ExceptionsOutsideTheClassLibraryFamilyPassThroughComposites) {
  TVariabilaReferinta r;
  // std::runtime_error does not belong to the platform::Exception family, so the sum neither turns
  // it into 1 nor reports it.
  r.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { throw std::runtime_error("nu"); };
  TVariabilaSumaNedefinita s;
  s.Adauga(&r);
  ContextTest x;
  EXPECT_THROW(s.GetValoare(&x), std::runtime_error);
  // The nesting depth has to come back to 0 even when an exception the composite does not handle
  // unwinds through it.
  EXPECT_EQ(x.AdancimeCalcul(), 0);
}

TEST(Variabila, ForwardingReferenceTakesTheTargetsValueTypeAndCorrections) {
  Constanta a(5), b(9);
  a.TipVariabila = 2;
  b.TipVariabila = 0;
  TVariabilaReferinta r;
  r.TipVariabila = 3;
  // Switches the target between two asks under the same context and flags.
  bool primul = true;
  r.OnForward = [&](TVariabila*, TContextBaza*) -> TVariabila* { return primul ? &a : &b; };
  ContextTest x;
  EXPECT_EQ(r.GetValoare(&x), 5);
  EXPECT_EQ(r.GetTipVariabila(&x), 2);
  // The value was already computed from a, yet the type follows the switch to b. This context asks
  // the forwarding again; with an evaluator's cache attached, as in the next test, a would be
  // kept.
  primul = false;
  EXPECT_EQ(r.GetTipVariabila(&x), 0);
  EXPECT_FALSE(r.AcceptaOverride(&x));

  // Without OnForward the variable's own type, 3, is the answer; above it was hidden by the
  // target's.
  TVariabilaReferinta simpla;
  simpla.TipVariabila = 3;
  EXPECT_EQ(simpla.GetTipVariabila(&x), 3);
}

// Under an evaluator's cache, the type of a forwarding variable's value is
// its target's under the same key: a target chosen by a flag of the key or
// by the employee (a new one empties the cache) is followed, and a
// forwarding that failed is asked again rather than taken from the value.
TEST(Variabila, TheTypeAfterAForwardedValueIsItsTargetsUnderTheSameKey) {
  // The types 2 and 7 differ from each other and from the 3 of r itself, so the type returned
  // tells which variable it was taken from.
  Constanta a(5), b(9);
  a.TipVariabila = 2;
  b.TipVariabila = 7;
  // DupaSteag picks the target by LunaIntreaga, A and B name one whatever the flag, and Niciuna
  // names none, which makes the forwarding fail.
  enum Alegere { DupaSteag, A, B, Niciuna };
  struct Caz {
    const char* nume;
    bool steagValoare, steagTip;  // LunaIntreaga when the value, then the type, is asked
    bool golesteIntre;            // the cache emptied (another employee) between them
    Alegere laValoare, laTip;     // the target the rule names when each is asked
    int64_t valoare;
    int32_t tip;
  } cazuri[] = {
      {"same key", false, false, false, DupaSteag, DupaSteag, 5, 2},
      {"flag set for the type", false, true, false, DupaSteag, DupaSteag, 5, 7},
      {"flag set for the value", true, false, false, DupaSteag, DupaSteag, 9, 2},
      {"another employee names b", false, false, true, A, B, 5, 7},
      {"the same employee keeps a", false, false, false, A, B, 5, 2},
      {"a failed forwarding is asked again", false, false, false, Niciuna, B, 1, 7},
  };
  for (const Caz& c : cazuri) {
    Mesaje m;
    TContext x;
    x.FixeazaOrdinul42(false);
    TTablouCalculRapid t(&x);
    // From here the context works as an evaluator's does: the source a forwarding named is kept
    // beside its value.
    x.SetTablouCalculRapid(&t);
    TVariabilaReferinta r;
    r.TipVariabila = 3;
    Alegere alegere = c.laValoare;
    r.OnForward = [&](TVariabila*, TContextBaza* X) -> TVariabila* {
      switch (alegere) {
        case DupaSteag:
          return X->LunaIntreaga ? &b : &a;
        case A:
          return &a;
        case B:
          return &b;
        default:
          // No target: the value becomes 1. A failure leaves no source to reuse, so the later ask
          // for the type calls the rule again and gets 7 from b.
          return nullptr;
      }
    };
    x.LunaIntreaga = c.steagValoare;
    EXPECT_EQ(r.GetValoare(&x), c.valoare) << c.nume;
    // Emptying drops the kept source together with the value, so the rule is asked again and names
    // b, type 7. In the row without it the rule names b as well, but the type stays 2, from a.
    if (c.golesteIntre) t.Goleste();
    alegere = c.laTip;
    // The flag is part of the key. A value asked with false and a type asked with true do not
    // share a source, so the type is b's 7 though the value was a's 5.
    x.LunaIntreaga = c.steagTip;
    EXPECT_EQ(r.GetTipVariabila(&x), c.tip) << c.nume;
  }
}

// Along a chain of forwarding variables the type is the last source's, as
// asking each link in turn gives it: whether the value was computed first
// (each link's source kept beside its value) or not, whether a link is a
// leaf of its own type, a transfer or a plain variable, and whether a flag
// makes a link name another source.
TEST(Variabila, TheTypeAlongAForwardingChainIsTheLastSourcesWhetherOrNotTheValuesCameFirst) {
  Constanta a(5), b(9);
  a.TipVariabila = 2;
  b.TipVariabila = 7;
  TVariabilaReferinta frunza;
  // Has its own value handler and no forwarding, so a chain that reaches it stops and takes 4.
  frunza.TipVariabila = 4;
  frunza.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 11; };
  TVariabilaTransfer transfer;
  // SetForwardVar copies the source's type, so b must have received its 7 before this call.
  transfer.SetForwardVar(&b);
  enum Capat { A, DupaSteag, Frunza, Transfer };
  struct Caz {
    const char* nume;
    // The count includes the last link: with 3, two more are built in front of it, and with 1
    // none.
    int verigi;  // forwarding links before the end
    Capat capat;
    bool valoareaIntai;  // the chain's value computed before its type
    bool steag;          // LunaIntreaga while both are asked
    int64_t valoare;
    int32_t tip;
  } cazuri[] = {
      {"one link to a plain variable", 1, A, true, false, 5, 2},
      {"three links to a plain variable", 3, A, true, false, 5, 2},
      {"three links, type asked first", 3, A, false, false, 5, 2},
      {"the last link follows the flag", 2, DupaSteag, true, true, 9, 7},
      {"the last link follows the flag, type first", 2, DupaSteag, false, true, 9, 7},
      {"a leaf of its own type ends the chain", 2, Frunza, true, false, 11, 4},
      {"a leaf ends the chain, type first", 2, Frunza, false, false, 11, 4},
      {"a transfer has its source's type", 2, Transfer, true, false, 9, 7},
  };
  for (const Caz& c : cazuri) {
    Mesaje m;
    TContext x;
    x.FixeazaOrdinul42(false);
    TTablouCalculRapid t(&x);
    x.SetTablouCalculRapid(&t);
    TVariabilaReferinta ultima;
    ultima.TipVariabila = 3;
    ultima.OnForward = [&](TVariabila*, TContextBaza* X) -> TVariabila* {
      switch (c.capat) {
        case A:
          return &a;
        case DupaSteag:
          return X->LunaIntreaga ? &b : &a;
        case Frunza:
          return &frunza;
        case Transfer:
          return &transfer;
      }
      return nullptr;
    };
    // Links before the last one, each naming the next.
    std::vector<std::unique_ptr<TVariabilaReferinta>> verigi;
    // The chain is built from its end to its start. Each lambda captures the pointer by value, so
    // moving it on afterwards does not change the links already made.
    TVariabila* urmatoarea = &ultima;
    for (int i = 1; i < c.verigi; ++i) {
      auto v = std::make_unique<TVariabilaReferinta>();
      // Types from 101 up appear in no expected result, so a link that answered with its own type
      // would show.
      v->TipVariabila = 100 + i;
      v->OnForward = [urmatoarea](TVariabila*, TContextBaza*) { return urmatoarea; };
      // Taken before the move. The object stays at its address on the heap when the vector grows,
      // so the pointers captured by other links remain good.
      urmatoarea = v.get();
      verigi.push_back(std::move(v));
    }
    TVariabila* inceput = urmatoarea;
    x.LunaIntreaga = c.steag;
    if (c.valoareaIntai) {
      EXPECT_EQ(inceput->GetValoare(&x), c.valoare) << c.nume;
    }
    EXPECT_EQ(inceput->GetTipVariabila(&x), c.tip) << c.nume;
    if (!c.valoareaIntai) {
      EXPECT_EQ(inceput->GetValoare(&x), c.valoare) << c.nume;
    }
    // By now the value has been computed in every row, so this ask finds the kept sources and must
    // agree with the answer given above.
    EXPECT_EQ(inceput->GetTipVariabila(&x), c.tip) << c.nume << " (asked again)";
    EXPECT_TRUE(m.lista.isEmpty()) << c.nume;
  }
}

TEST(Variabila, TransferWithoutSourceGivesItsMarkerValueAndCachesIt) {
  TVariabilaTransfer t;
  ContextTest x;
  // Ten ones, one more than without a context, and unlike that case the value is stored as a
  // result.
  EXPECT_EQ(t.GetValoare(&x), -1111111111);
  EXPECT_EQ(x.tablou->NumarRezultate(), 1);
  EXPECT_NE(x.IndexRezultat(&t), -1);
}

TEST(Variabila, TransferCopiesIdentityAndTypeAndAddsCorrectionsOnlyWithDifferences) {
  Constanta sursa(1000);
  sursa.IDVariabila = 77;
  sursa.TipVariabila = 2;
  TVariabilaTransfer t;
  // The transfer keeps its own Name. Its corrections are found by the copied identifier, this name
  // and the class name, as the key below shows.
  t.Name = "SalarNetTransfer";
  t.SetForwardVar(&sursa);
  EXPECT_EQ(t.IDVariabila, 77);
  EXPECT_EQ(t.TipVariabila, 2);

  ContextTest x;
  x.Corectii[{77, "SalarNetTransfer", "TVariabilaTransfer"}] = 25;
  EXPECT_EQ(t.GetValoare(&x), 1000);  // differences off: the list is not read
  // Without this the cached 1000 would be returned and the correction would not be seen.
  x.tablou->Goleste();
  x.AreDiferente = true;
  EXPECT_EQ(t.GetValoare(&x), 1025);
  EXPECT_EQ(t.GetOverride(&x), 25);
  EXPECT_TRUE(t.AcceptaOverride(&x));

  // Stored only while differences apply; 0 removes it.
  x.AreDiferente = false;
  // Differences are off, so the 40 is dropped without an error and the 25 stored before stays.
  t.SetOverride(&x, 40);
  EXPECT_EQ(x.Corectii.at({77, "SalarNetTransfer", "TVariabilaTransfer"}), 25);
  x.AreDiferente = true;
  t.SetOverride(&x, 0);
  EXPECT_TRUE(x.Corectii.empty());

  // A handler wins and no correction is added to it.
  t.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 3; };
  // Put back because the 0 above removed it. Differences are still on, so a correction added to
  // the handler's value would give 28.
  x.Corectii[{77, "SalarNetTransfer", "TVariabilaTransfer"}] = 25;
  x.tablou->Goleste();
  EXPECT_EQ(t.GetValoare(&x), 3);
}

TEST(Variabila, VariableWithCorrectionKeysItAsATransfer) {
  CuCorectie v;
  v.Name = "TotalSalar";
  v.IDVariabila = 12;
  ContextTest x;
  x.AreDiferente = true;
  v.SetOverride(&x, -15);
  // The key carries the transfer's class name although CuCorectie is not a transfer, so an entry
  // stored under its real class name would not be found.
  EXPECT_EQ(x.Corectii.at({12, "TotalSalar", "TVariabilaTransfer"}), -15);
  // 40 - 15 = 25.
  EXPECT_EQ(v.GetValoare(&x), 25);
  EXPECT_EQ(v.GetOverride(&x), -15);
  x.AreDiferente = false;
  // Reading gives 0 while differences are off, although -15 was stored.
  EXPECT_EQ(v.GetOverride(&x), 0);
}

TEST(Variabila, TypedValuesGoToTheHandlerOfTheVariableOrOfTheOneItForwardsTo) {
  int64_t camp = 0;
  std::vector<std::pair<int32_t, int32_t>> primite;
  TVariabilaReferinta ore;
  ore.OnGetValue = [&](TVariabila*, TContextBaza*) { return camp; };
  // The handler receives the new value first and the old one second, the reverse of the order in
  // which VarModifica takes them.
  ore.OnAltereaza = [&](TVariabila*, int32_t nou, int32_t vechi, TContextBaza*) {
    primite.emplace_back(nou, vechi);
    camp = nou;
  };
  TVariabilaReferinta fara;
  fara.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 0; };
  TVariabilaReferinta inainte;
  inainte.OnForward = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &ore; };
  TVariabilaTransfer transfer;
  transfer.SetForwardVar(&inainte);

  ContextTest x;
  EXPECT_TRUE(ore.GetVarAcceptaModificari(&x));
  // A value handler alone is not enough; without OnAltereaza there is nowhere to store a typed
  // value.
  EXPECT_FALSE(fara.GetVarAcceptaModificari(&x));
  EXPECT_TRUE(inainte.GetVarAcceptaModificari(&x));
  EXPECT_TRUE(transfer.GetVarAcceptaModificari(&x));
  EXPECT_FALSE(TVariabilaTransfer().GetVarAcceptaModificari(&x));

  // Old value 0, new value 1250. The call passes from the transfer through the forwarding
  // reference to the handler of ore, which writes camp.
  transfer.VarModifica(0, 1250, &x);
  ASSERT_EQ(primite.size(), 1u);
  EXPECT_EQ(primite[0], std::make_pair(1250, 0));
  EXPECT_EQ(camp, 1250);
  // The evaluator empties the cache after a typed value.
  x.tablou->Goleste();
  EXPECT_EQ(transfer.GetValoare(&x), 1250);
}

TEST(Variabila, FreedOperandsBecomeNullAndTheHolderUsesItsDefaults) {
  // Held by pointers of their own so that they can be destroyed while the variables that use them
  // live on.
  auto s = std::make_unique<Constanta>(200);
  auto p = std::make_unique<Constanta>(10);
  auto a = std::make_unique<Constanta>(7);
  auto t = std::make_unique<Constanta>(4);
  TVariabilaProcent procent;
  procent.Sursa = s.get();
  procent.Procent = p.get();
  TVariabilaProportionala prop;
  prop.Inmultit1 = a.get();
  prop.Impartit = t.get();
  TVariabilaTransfer transfer;
  transfer.SetForwardVar(a.get());
  TVariabilaSumaNedefinita suma;
  suma.Adauga(a.get());
  suma.Adauga(s.get());

  ContextTest x;
  EXPECT_EQ(procent.GetValoare(&x), 20);
  EXPECT_EQ(prop.GetValoare(&x), 2);  // 7 / 4 = 1,75 rounds up
  EXPECT_EQ(suma.GetValoare(&x), 207);

  p.reset();
  t.reset();
  a.reset();
  EXPECT_EQ(procent.Procent.get(), nullptr);
  EXPECT_EQ(transfer.GetForwardVar(), nullptr);
  // The entry keeps its place in the sum with an empty object and is skipped when adding, as a
  // null summand is.
  EXPECT_EQ(suma.Item(0).ObiectSuma.get(), nullptr);
  EXPECT_EQ(suma.Item(0).GetDisplayName(), "Neasociat");
  // The results 20, 2 and 207 are still cached, and freeing an operand is not relied on to drop
  // them.
  x.tablou->Goleste();
  // A missing percent counts as 0, unlike the operands of the proportion below, which count as 1
  // and give 1 * 1 / 1.
  EXPECT_EQ(procent.GetValoare(&x), 0);
  EXPECT_EQ(prop.GetValoare(&x), 1);
  EXPECT_EQ(transfer.GetValoare(&x), -1111111111);
  EXPECT_EQ(suma.GetValoare(&x), 200);
}

TEST(Variabila, AVariableThatReachesItselfFailsInsteadOfRecursing) {
  Mesaje m;
  Constanta unu(100);
  TVariabilaSumaNedefinita total;
  total.Name = total.NumeVariabila = "Total";
  total.Adauga(&unu);
  total.Adauga(&total);
  ContextTest x;
  // The failure replaces the whole sum, so the 100 already added is lost as well.
  EXPECT_EQ(total.GetValoare(&x), 1);
  ASSERT_EQ(m.lista.size(), 1);
  EXPECT_TRUE(m.lista[0].contains("Total(Total)")) << m.lista[0].toStdString();
  EXPECT_TRUE(m.lista[0].contains("referinta circulara"));
  EXPECT_EQ(x.AdancimeCalcul(), 0);

  // Through a forwarding leaf: A -> B -> A.
  TVariabilaReferinta a;
  TVariabilaSumaNedefinita b;
  a.Name = a.NumeVariabila = "A";
  b.Name = b.NumeVariabila = "B";
  a.OnForward = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &b; };
  b.Adauga(&a);
  b.Adauga(&unu);
  EXPECT_EQ(a.GetValoare(&x), 1);  // B fails at its use of A; A takes B's value
  // One message from Total and one from B. A receives the 1 of B as an ordinary value and reports
  // nothing itself.
  EXPECT_EQ(m.lista.size(), 2);
}

TEST(Variabila, TheSameVariableUnderAnotherFlagIsNoCycle) {
  Mesaje m;
  TVariabilaReferinta salar;
  salar.OnGetValue = [&](TVariabila* self, TContextBaza* X) -> int64_t {
    if (X->LunaIntreaga) return 3000;
    X->LunaIntreaga = true;
    // The same variable is asked while it is being computed. LunaIntreaga makes it a different
    // key, so the inner ask gives 3000 and the outer one halves it to 1500.
    const int64_t intreaga = self->GetValoare(X);
    // Put back before returning, so the context leaves the handler with the flag it came in with.
    X->LunaIntreaga = false;
    return intreaga / 2;
  };
  ContextTest x;
  EXPECT_EQ(salar.GetValoare(&x), 1500);
  EXPECT_TRUE(m.lista.isEmpty());
  // One key for each state of the flag.
  EXPECT_EQ(x.tablou->NumarChei(), 2);
}

// The cycles and the failures of a computation as both kinds of context see
// them: one that marks the computations in progress on itself (no cache
// attached) and an evaluator's, whose cache marks them in the values' slots.
// A failure that leaves a computation leaves nothing marked, and a
// computation whose slots moved is still found when it reaches itself.
TEST(Variabila, CyclesAndFailuresLeaveNothingMarkedOnEitherContext) {
  for (const bool evaluator : {false, true}) {
    SCOPED_TRACE(evaluator ? "evaluator's context" : "context without a cache attached");
    Mesaje m;
    ContextTest simplu;
    TEvaluareAngajat evaluare;
    evaluare.X.FixeazaOrdinul42(false);  // no statement: the 2010 rules stay out of the key
    TContextBaza* x = evaluator ? static_cast<TContextBaza*>(&evaluare.X) : &simplu;
    // The evaluator's cache is emptied by setting its employee, here to none; the other context's
    // table is emptied directly.
    auto golire = [&] { evaluator ? evaluare.Angajat(nullptr) : simplu.tablou->Goleste(); };

    // A sum that reaches itself.
    Constanta unu(100);
    TVariabilaSumaNedefinita total;
    total.Name = total.NumeVariabila = "Total";
    total.Adauga(&unu);
    total.Adauga(&total);
    EXPECT_EQ(total.GetValoare(x), 1);
    ASSERT_EQ(m.lista.size(), 1);
    EXPECT_TRUE(m.lista[0].contains("Total(Total)")) << m.lista[0].toStdString();
    EXPECT_TRUE(m.lista[0].contains("referinta circulara"));
    golire();
    // Computed anew after the emptying, it has to fail as a cycle exactly once more, hence the
    // second message.
    EXPECT_EQ(total.GetValoare(x), 1);
    EXPECT_EQ(m.lista.size(), 2);

    // Through a forwarding leaf: A -> B -> A.
    TVariabilaReferinta a;
    TVariabilaSumaNedefinita b;
    a.Name = a.NumeVariabila = "A";
    b.Name = b.NumeVariabila = "B";
    a.OnForward = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &b; };
    b.Adauga(&a);
    b.Adauga(&unu);
    EXPECT_EQ(a.GetValoare(x), 1);  // B fails at its use of A; A takes B's value
    EXPECT_EQ(m.lista.size(), 3);

    // The same variable under another flag is no cycle.
    TVariabilaReferinta salar;
    salar.OnGetValue = [&](TVariabila* self, TContextBaza* X) -> int64_t {
      if (X->LunaIntreaga) return 3000;
      // No line sets the flag back by hand as in the test above; that is left to this object when
      // the handler ends.
      TSteagContext luna(X->LunaIntreaga, true);
      return self->GetValoare(X) / 2;
    };
    EXPECT_EQ(salar.GetValoare(x), 1500);
    EXPECT_EQ(m.lista.size(), 3);

    // A leaf's failure passes through its frame: asked again, it fails the
    // same way, not as a computation still in progress.
    TVariabilaReferinta esueaza;
    esueaza.Name = esueaza.NumeVariabila = "E";
    esueaza.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { throw platform::Exception("fara date"); };
    // The second round tells a clean exit from a mark left behind, which would be reported as a
    // cycle and not as "fara date".
    for (int i = 0; i < 2; ++i) {
      try {
        esueaza.GetValoare(x);
        ADD_FAILURE() << "no failure";
      } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("fara date"));
      }
    }

    // A computation that moves the slots (variables made after the key's
    // table) before it reaches itself, and one that moves them and fails.
    std::vector<std::unique_ptr<Constanta>> noi;
    int esecuri = 0, cicluri = 0;
    TVariabilaReferinta creste;
    creste.Name = creste.NumeVariabila = "C";
    creste.OnGetValue = [&](TVariabila* self, TContextBaza* X) -> int64_t {
      for (int i = 0; i < 300; ++i) noi.push_back(std::make_unique<Constanta>(1));
      int64_t s = 0;
      // Asking each new variable makes the cache take in 300 more results while creste is still in
      // progress.
      for (auto& c : noi) s += c->GetValoare(X);
      // The cycle is caught inside the handler so that the computation can go on after it has been
      // recognised.
      try {
        self->GetValoare(X);
      } catch (const platform::Exception& e) {
        if (e.Message().contains(QStringLiteral("C(C) se calculeaza din ea insasi"))) ++cicluri;
      }
      // The list grows by 300 a call: 300 and 600 pass and return their sums, while 900 and 1200
      // throw after the slots have moved.
      if (noi.size() > 600) throw platform::Exception("dupa mutare");
      return s;
    };
    EXPECT_EQ(creste.GetValoare(x), 300);
    EXPECT_EQ(cicluri, 1);
    // Without emptying, the cached 300 would come back and the handler would not run a second
    // time.
    golire();
    EXPECT_EQ(creste.GetValoare(x), 600);
    EXPECT_EQ(cicluri, 2);
    golire();
    // No emptying between the rounds: a failed computation stores nothing, so each ask runs the
    // handler again.
    for (int i = 0; i < 2; ++i) {
      try {
        creste.GetValoare(x);
      } catch (const platform::Exception& e) {
        if (e.Message() == QStringLiteral("dupa mutare")) ++esecuri;
      }
    }
    EXPECT_EQ(esecuri, 2);
    // One cycle from each of the two successful calls and one from each of the two failing ones.
    EXPECT_EQ(cicluri, 4);
    // Still the three messages of the sums: failures that leave a leaf are thrown to the caller
    // and not reported.
    EXPECT_EQ(m.lista.size(), 3);
    EXPECT_EQ(x->AdancimeCalcul(), 0);
  }
}

TEST(Variabila, NamesOfVariablesAndSummands) {
  TVariabilaReferinta r;
  r.NumeVariabila = "Salar";
  EXPECT_EQ(r.GetNume(nullptr), "Salar");
  r.OnGetName = [](TContextBaza*) -> AnsiString { return "Salar de baza"; };
  EXPECT_EQ(r.GetNume(nullptr), "Salar de baza");
  TSumaVariabila s;
  s.ObiectSuma = &r;
  // OnGetName is set and changes GetNume, but the summand still shows NumeVariabila.
  EXPECT_EQ(s.GetDisplayName(), "Salar");
  r.SetAcceptaModificari(true);
  // The setter has no effect on a reference without OnAltereaza.
  EXPECT_FALSE(r.GetAcceptaModificari());
  Externa e;
  // -1 stands until an identifier is given; 0 would not show that none was set.
  EXPECT_EQ(e.IdSpor, -1);
  e.AtribuieIDVariabila(5);
  e.AtribuieSpecialID(6);
  EXPECT_EQ(e.IDVariabila, 5);
  EXPECT_EQ(e.GetSpecialID(), 6);
}

}  // namespace
}  // namespace calculation
