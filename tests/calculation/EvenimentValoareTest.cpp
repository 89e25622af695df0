// A variable's value handler bound to a catalogue rule slot: the slot is read
// at every call (filled after the binding), an empty one raises with the
// rule's name, and a function put in its place replaces it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "calculation/Context.h"
#include "calculation/Variabila.h"

namespace calculation {
namespace {

TEST(EvenimentValoare, SlotReadAtEveryCallUntilReplaced) {
  TEvenimentValoare::Fn slot;
  TVariabilaReferinta v;
  v.OnGetValue.Leaga(&slot, "RegulaProba");
  TContextBaza* X = nullptr;

  struct Pas {
    const char* nume;
    std::function<void()> schimba;
    bool legat;
    std::optional<int64_t> valoare;  // null: raises
    const char* mesaj;
  };
  const Pas pasi[] = {
      {"empty slot", [] {}, true, std::nullopt, "Regula de calcul \"RegulaProba\" nu este disponibila"},
      {"slot filled after binding", [&] { slot = [](TVariabila*, TContextBaza*) -> int64_t { return 7; }; }, true, 7,
       ""},
      {"slot changed", [&] { slot = [](TVariabila*, TContextBaza*) -> int64_t { return 8; }; }, true, 8, ""},
      {"own function replaces the slot",
       [&] { v.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return 3; }; }, true, 3, ""},
      {"slot no longer read", [&] { slot = nullptr; }, true, 3, ""},
      {"cleared", [&] { v.OnGetValue = nullptr; }, false, std::nullopt, ""},
  };
  for (const Pas& p : pasi) {
    SCOPED_TRACE(p.nume);
    p.schimba();
    EXPECT_EQ(static_cast<bool>(v.OnGetValue), p.legat);
    if (p.valoare) {
      EXPECT_EQ(v.OnGetValue(&v, X), *p.valoare);
    } else if (p.legat) {
      try {
        v.OnGetValue(&v, X);
        ADD_FAILURE() << "no exception";
      } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), QString::fromUtf8(p.mesaj));
      }
    } else {
      EXPECT_THROW(v.OnGetValue(&v, X), std::bad_function_call);
    }
  }
}

// A forwarder's handler is bound to its rule slot the same way: read at
// every call, an empty slot raising with the rule's name, and a function put
// in its place replacing it.
TEST(EvenimentValoare, AForwardersSlotIsReadAtEveryCallUntilReplaced) {
  TEvenimentForward::Fn slot;
  TVariabilaReferinta v, a, b;
  v.OnForward.Leaga(&slot, "TintaProba");
  struct Pas {
    const char* nume;
    std::function<void()> schimba;
    TVariabila* tinta;  // null: raises
  };
  const Pas pasi[] = {
      {"empty slot", [] {}, nullptr},
      {"slot filled after binding", [&] { slot = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &a; }; }, &a},
      {"slot changed", [&] { slot = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &b; }; }, &b},
      {"own function replaces the slot",
       [&] { v.OnForward = [&](TVariabila*, TContextBaza*) -> TVariabila* { return &v; }; }, &v},
      {"slot no longer read", [&] { slot = nullptr; }, &v},
  };
  for (const Pas& p : pasi) {
    SCOPED_TRACE(p.nume);
    p.schimba();
    EXPECT_TRUE(static_cast<bool>(v.OnForward));
    if (p.tinta) {
      EXPECT_EQ(v.OnForward(&v, nullptr), p.tinta);
    } else {
      try {
        v.OnForward(&v, nullptr);
        ADD_FAILURE() << "no exception";
      } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Regula de calcul \"TintaProba\" nu este disponibila"));
      }
    }
  }
  v.OnForward = nullptr;
  EXPECT_FALSE(static_cast<bool>(v.OnForward));
}

// Whether a handler is present follows every way of setting one: an empty
// function or a null function pointer is no handler, a slot is one even
// while empty, and a copy has what its source had.
TEST(EvenimentValoare, PresenceFollowsEveryAssignment) {
  TEvenimentValoare::Fn slot;
  TEvenimentValoare cuSlot, cuFunctie, gol;
  cuSlot.Leaga(&slot, "RegulaProba");
  cuFunctie = [](TVariabila*, TContextBaza*) -> int64_t { return 4; };
  TEvenimentValoare e;
  int64_t (*nicio)(TVariabila*, TContextBaza*) = nullptr;
  struct Pas {
    const char* nume;
    std::function<void()> schimba;
    bool legat;
  };
  const Pas pasi[] = {
      {"new", [] {}, false},
      {"function", [&] { e = [](TVariabila*, TContextBaza*) -> int64_t { return 1; }; }, true},
      {"empty function", [&] { e = TEvenimentValoare::Fn(); }, false},
      {"slot", [&] { e.Leaga(&slot, "RegulaProba"); }, true},
      {"null function pointer", [&] { e = nicio; }, false},
      {"null slot", [&] { e.Leaga(nullptr, "RegulaProba"); }, false},
      {"copy of a bound slot", [&] { e = cuSlot; }, true},
      {"copy of an empty handler", [&] { e = gol; }, false},
      {"copy of a function", [&] { e = cuFunctie; }, true},
      {"null", [&] { e = nullptr; }, false},
  };
  for (const Pas& p : pasi) {
    SCOPED_TRACE(p.nume);
    p.schimba();
    EXPECT_EQ(static_cast<bool>(e), p.legat);
  }
  e = cuFunctie;
  EXPECT_EQ(e(nullptr, nullptr), 4);
}

}  // namespace
}  // namespace calculation
