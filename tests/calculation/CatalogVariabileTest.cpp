#include <gtest/gtest.h>

#include <cstring>

#include "calculation/CatalogVariabile.h"
#include "calculation/Context.h"
#include "platform/MessageSink.h"
#include "tests/calculation/CalculTestSupport.h"

using namespace calculation;

TEST(CatalogVariabile, BuildsTheWholeTableAndPassesItsSelfTest) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  EXPECT_EQ(c.Toate().size(), 234u);
  for (const auto& p : VerificaLegaturile(c)) ADD_FAILURE() << p;
  EXPECT_EQ(c.LiniaDeCalcul.Count(), 4);
  EXPECT_EQ(c.LiniaDeCalculA.Count(), 19);
  EXPECT_EQ(c.LiniaDeCalculB.Count(), 22);
  EXPECT_EQ(c.LiniaDeCalculC.Count(), 36);
  // The two variables without a name are not found by name.
  ASSERT_NE(c.DiferenteFaraSomaj, nullptr);
  EXPECT_TRUE(c.DiferenteFaraSomaj->Name.empty());
  EXPECT_EQ(c.Variabila(""), nullptr);
  // Every bound event has its slot; none is filled yet by this object alone.
  EXPECT_FALSE(HandlereNecompletate(c).empty());
  EXPECT_EQ(c.Handlere.Valoare.count("IncadrareDidacticiRefTavrin.value"), 0u);  // shares IncadrareDidacticiRef's
}

TEST(CatalogVariabile, TransfersTakeTheirTargetsIdentity) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  auto* t = c.Ca<TVariabilaTransfer>("TProcenteSporuriPco");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->TipVariabila, 2);
  EXPECT_EQ(t->IDVariabila, 9351);
  EXPECT_EQ(c["ConcediuCASTransfer"]->SpcialID, 15100);
  EXPECT_EQ(c["SalarNetTransfer"]->SpcialID, 85000);
  EXPECT_EQ(c.Ca<TVariabilaTransfer>("SalarConformLegiiD")->GetForwardVar(), c["IncadrareDidacticiRef"]);
  EXPECT_EQ(c.Ca<TVariabilaTransfer>("SalarRealizat")->GetForwardVar(), nullptr);
  EXPECT_TRUE(c.Ca<TVariabilaSumaNedefinita>("PlataCuOraSuma")->FaraOrdinul42);
  EXPECT_FALSE(c.Ca<TVariabilaSumaNedefinita>("TOTAL")->FaraOrdinul42);
}

TEST(CatalogVariabile, TwoStatementsGetEqualCatalogues) {
  TCatalogVariabile a, b;
  RecreeazaVariabilele(a);
  RecreeazaVariabilele(b);
  for (size_t i = 0; i < a.Toate().size(); ++i) {
    EXPECT_NE(a.Toate()[i].get(), b.Toate()[i].get());
    EXPECT_EQ(a.Toate()[i]->Name, b.Toate()[i]->Name);
    EXPECT_EQ(a.Toate()[i]->SpcialID, b.Toate()[i]->SpcialID);
  }
}

TEST(CatalogVariabile, CompletionSalaryDividesByTheMonthsDays) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  c.Handlere.Valoare["IncadrareDidacticiRef.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 300000; };
  c.Handlere.Valoare["NormaCompletare.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 900; };
  c.Handlere.Valoare["NormaCompletaDidactic.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 1800; };
  c.Handlere.Valoare["TimpLucrat.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 10; };
  c.Handlere.Valoare["NumarZileLuna.value"] = [](TVariabila*, TContextBaza*) -> int64_t { return 20; };
  test::ContextTest X;
  // 300000 × 900 / 1800 = 150000 for the full norm; half the month worked gives 75000.
  EXPECT_EQ(c["IncadrareCompletare"]->GetValoare(&X), 150000);
  EXPECT_EQ(c["TimpLucratCompletare"]->GetValoare(&X), 75000);
}

TEST(CatalogVariabile, AMissingRuleFailsThroughTheFailureFrame) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  test::ContextTest X;
  // A leaf without its rule raises to whoever asked for it ...
  EXPECT_THROW(c["ProcentVechime"]->GetValoare(&X), platform::Exception);
  // ... and a composite over it gives the failure value 1 (with its message).
  test::Mesaje mesaje;
  EXPECT_EQ(c["SporVechime"]->GetValoare(&X), 1);
  ASSERT_EQ(mesaje.lista.size(), 1);
  EXPECT_TRUE(mesaje.lista[0].contains("ProcentVechime.value")) << mesaje.lista[0].toStdString();
}

TEST(CatalogVariabile, TheReferencesNoRuleComputesCountZero) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  test::ContextTest X;
  test::Mesaje m;
  for (const char* n : {"VenituriDeLaAlteScoliConstant", "VariabilaReferinta1", "BrutFunctia1", "BrutFunctia2"}) {
    ASSERT_NE(c[n], nullptr) << n;
    EXPECT_EQ(c[n]->GetValoare(&X), 0) << n;
    EXPECT_EQ(c[n]->GetValoare(nullptr), 0) << n;
  }
  // A sum over one of them computes without a failure.
  TVariabilaSumaNedefinita s;
  s.Adauga(c["BrutFunctia1"]);
  EXPECT_EQ(s.GetValoare(&X), 0);
  EXPECT_TRUE(m.lista.isEmpty());
}

// A name asked by a text constant is found by its address after the first
// time; a text in a buffer is compared again, so that the same buffer
// holding another name finds the other variable; two catalogues never share
// an answer, nor does a catalogue made where an ended one stood.
TEST(CatalogVariabile, CereFindsTheVariableOfEveryTextAndCatalogue) {
  auto c = std::make_unique<TCatalogVariabile>();
  RecreeazaVariabilele(*c);
  TCatalogVariabile d;
  RecreeazaVariabilele(d);
  for (int runda = 0; runda < 2; ++runda) {
    EXPECT_EQ(c->Cere("SalarNetTransfer"), c->Variabila("SalarNetTransfer"));
    EXPECT_EQ(d.Cere("SalarNetTransfer"), d.Variabila("SalarNetTransfer"));
    static constexpr TNumeConstant kNume[] = {"TimpLucrat", "NumarZileLuna"};
    for (const TNumeConstant n : kNume) EXPECT_EQ(c->Cere(n), c->Variabila(n.Text())) << n.Text();
  }
  char text[64];
  const char* const nume[] = {"TimpLucrat", "NumarZileLuna", "SalarNetTransfer", "TimpLucrat"};
  for (int runda = 0; runda < 2; ++runda)
    for (const char* n : nume) {
      std::strcpy(text, n);
      EXPECT_EQ(c->Cere(static_cast<const char*>(text)), c->Variabila(n)) << n;
    }
  std::strcpy(text, "NuExista");
  try {
    c->Cere(static_cast<const char*>(text));
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nu gasesc variabila NuExista"));
  }
  // A catalogue ended: the next one answers with its own variables.
  c.reset();
  c = std::make_unique<TCatalogVariabile>();
  RecreeazaVariabilele(*c);
  EXPECT_EQ(c->Cere("SalarNetTransfer"), c->Variabila("SalarNetTransfer"));
  std::strcpy(text, "TimpLucrat");
  EXPECT_EQ(c->Cere(static_cast<const char*>(text)), c->Variabila("TimpLucrat"));
}

// The rows a rule's literals are compiled to are the rows a built catalogue
// holds its variables in: every named row's key finds, by its name, the
// variable of that row; a literal reaches through its row what Cere finds,
// in each of two catalogues; a catalogue not built raises as Cere does.
TEST(CatalogVariabile, AVariableNamedByItsRowIsTheOneItsNameFinds) {
  TCatalogVariabile c;
  RecreeazaVariabilele(c);
  ASSERT_EQ(std::size(detail::kCheiCatalog), c.Toate().size());
  for (size_t i = 0; i < c.Toate().size(); ++i) {
    const detail::TCheieCatalog& k = detail::kCheiCatalog[i];
    if (k.FaraNume) {
      EXPECT_EQ(c.Variabila(k.Cheie), nullptr) << k.Cheie;
      continue;
    }
    EXPECT_EQ(c.Variabila(k.Cheie), c.Toate()[i].get()) << k.Cheie;
  }
  TCatalogVariabile d;
  RecreeazaVariabilele(d);
  static constexpr TRandCatalog kRanduri[] = {"NrOreSambataDuminica", "TimpLucrat", "TotalSaariiDeBazaCompletat",
                                              "SalarNetTransfer", "AmBifaFaraGarantareSalarii"};
  for (const TRandCatalog r : kRanduri) {
    EXPECT_EQ(c.DupaRand(r), c.Variabila(r.Text())) << r.Text();
    EXPECT_EQ(d.DupaRand(r), d.Variabila(r.Text())) << r.Text();
    EXPECT_NE(c.DupaRand(r), d.DupaRand(r)) << r.Text();
  }
  TCatalogVariabile gol;
  try {
    gol.DupaRand("TimpLucrat");
    ADD_FAILURE();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nu gasesc variabila TimpLucrat"));
  }
}
