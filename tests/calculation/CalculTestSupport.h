// Small helpers of the calculation tests: a context over a plain correction
// map, constant variables and a catcher of the messages shown.
#pragma once

#include <QStringList>
#include <map>
#include <memory>
#include <tuple>

#include "calculation/Context.h"
#include "calculation/Variabila.h"
#include "platform/MessageSink.h"

namespace calculation::test {

// A context whose corrections live in a map; the cache is optional.
class ContextTest : public TContextBaza {
 public:
  explicit ContextTest(bool cuTablou = true) {
    if (cuTablou) tablou = std::make_unique<TTablouCalculRapid>(this);
  }
  std::unique_ptr<TTablouCalculRapid> tablou;
  bool AreDiferente = false;
  std::map<std::tuple<int32_t, AnsiString, AnsiString>, int64_t> Corectii;

  int IndexRezultat(const TVariabila* V) override { return tablou ? tablou->IndexRezultat(V, CheieRapida()) : -1; }
  int64_t Rezultat(int Index) override { return tablou->Rezultat(Index); }
  void MemoreazaRezultat(const TVariabila* V, int64_t Valoare) override {
    if (tablou) tablou->MemoreazaRezultat(V, CheieRapida(), Valoare);
  }
  TContextItem* Element(const AnsiString&) override { return nullptr; }
  bool GetAreDiferente() override { return AreDiferente; }
  void SetAreDiferente(bool v) override { AreDiferente = v; }
  void SetValoareOverride(int32_t id, const AnsiString& nume, int64_t v, const AnsiString& clasa) override {
    if (v == 0)
      Corectii.erase({id, nume, clasa});
    else
      Corectii[{id, nume, clasa}] = v;
  }
  int64_t GetValoareOverride(int32_t id, const AnsiString& nume, const AnsiString& clasa) override {
    auto it = Corectii.find({id, nume, clasa});
    return it == Corectii.end() ? 0 : it->second;
  }
  TCheieContext CheieRapida() override {
    TCheieContext k = TContextBaza::CheieRapida();
    k.Biti |= AreDiferente ? 16u : 0u;
    return k;
  }
};

// A leaf with a fixed value that counts how often it is computed.
class Constanta : public TVariabilaReferinta {
 public:
  explicit Constanta(int64_t v = 0, const char* nume = "c") : valoare(v) {
    Name = nume;
    NumeVariabila = nume;
    OnGetValue = [this](TVariabila*, TContextBaza*) {
      ++calcule;
      return valoare;
    };
  }
  int64_t valoare;
  int calcule = 0;
};

// Catches every message shown while it lives.
class Mesaje {
 public:
  Mesaje() {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      lista << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~Mesaje() { platform::SetQuestionHandler(vechi_); }
  QStringList lista;

 private:
  platform::QuestionHandler vechi_;
};

}  // namespace calculation::test
