#include "calculation/SteaguriTemporare.h"

#include <vector>

namespace calculation {

namespace {

struct Intrare {
  size_t Token;
  void* Obiect;
  CitireSteag Citire;
  ScriereSteag Scriere;
  bool Salvat;
  bool Fortat;
};

// Constant-initialised (usable before any other static object is made) and
// reached without the guard of a function's static: every bonus opens and
// closes a section that forces a flag through here.
constinit std::vector<Intrare> g_intrari;
std::vector<Intrare>& Intrari() { return g_intrari; }

size_t g_urmatorulToken = 1;
int g_salvariInCurs = 0;

}  // namespace

size_t ForteazaSteag(void* obiect, CitireSteag citire, ScriereSteag scriere, bool valoareFortata) {
  const bool salvat = citire(obiect);
  scriere(obiect, valoareFortata);
  const size_t token = g_urmatorulToken++;
  Intrari().push_back({token, obiect, citire, scriere, salvat, valoareFortata});
  return token;
}

void RestaureazaSteag(size_t token) {
  auto& v = Intrari();
  // The flag forced last, restored first (sections nest): no later entry to
  // hand the saved value to.
  if (!v.empty() && v.back().Token == token) {
    const Intrare e = v.back();
    v.pop_back();
    e.Scriere(e.Obiect, e.Salvat);
    return;
  }
  for (size_t i = v.size(); i-- > 0;) {
    if (v[i].Token != token) continue;
    const Intrare e = v[i];
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    // An entry forced later on the same flag saved our forced value: hand it
    // ours, so that the last restore still brings back the original value.
    for (size_t j = i; j < v.size(); ++j) {
      if (v[j].Obiect == e.Obiect && v[j].Scriere == e.Scriere) {
        v[j].Salvat = e.Salvat;
        return;
      }
    }
    e.Scriere(e.Obiect, e.Salvat);
    return;
  }
}

int SteaguriFortate() { return static_cast<int>(Intrari().size()); }

TValoriSalvate::TValoriSalvate() {
  if (g_salvariInCurs++ > 0) return;
  auto& v = Intrari();
  for (size_t i = v.size(); i-- > 0;) v[i].Scriere(v[i].Obiect, v[i].Salvat);
}

TValoriSalvate::~TValoriSalvate() {
  if (--g_salvariInCurs > 0) return;
  RestaureazaFaraExceptii("steagurile fortate", [] {
    for (const Intrare& e : Intrari()) e.Scriere(e.Obiect, e.Fortat);
  });
}

}  // namespace calculation
