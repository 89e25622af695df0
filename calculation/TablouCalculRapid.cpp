#include <algorithm>

#include "calculation/Context.h"
#include "calculation/Variabila.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {
// A slot is the key's table number times this, plus the variable's number.
constexpr int kPasCadru = 1 << 20;
constexpr int kCadreMaxime = 2047;
}  // namespace

namespace {
// The value tables of the caches that ended on this thread, each with the
// highest mark it may hold: a table is as long as the highest variable
// number, which grows with every column rebuild, and a new one would take
// its pages from the system again for every evaluation.
template <typename Tabel>
std::vector<std::pair<Tabel, uint32_t>>& Rezerva() {
  thread_local std::vector<std::pair<Tabel, uint32_t>> rezerva;
  return rezerva;
}
constexpr size_t kTabeleRezervate = 8;
// Above every mark of the tables given back on this thread.
thread_local uint32_t g_generatiaUrmatoare = 1;
}  // namespace

TTablouCalculRapid::TTablouCalculRapid(TContextBaza* context) : context_(context) {
  cadre_.reserve(8);
  generatie_ = g_generatiaUrmatoare;
}

TTablouCalculRapid::~TTablouCalculRapid() {
  ++detail::g_stareTablouri;
  auto& rezerva = Rezerva<std::vector<Intrare>>();
  for (Cadru& c : cadre_)
    if (!c.Intrari.empty() && rezerva.size() < kTabeleRezervate) rezerva.emplace_back(std::move(c.Intrari), generatie_);
  if (generatie_ != UINT32_MAX && generatie_ + 1 > g_generatiaUrmatoare) g_generatiaUrmatoare = generatie_ + 1;
}

int TTablouCalculRapid::CautaCadru(const TCheieContext& cheie) {
  for (int i = 0; i < cadreActive_; ++i) {
    if (cadre_[i].Cheie == cheie) {
      ultim_ = &cadre_[i];
      return i;
    }
  }
  return -1;
}

int TTablouCalculRapid::IndexRezultat(const TVariabila* V, const TCheieContext& cheie) {
  const Intrare* e = Loc(V->IndexCalcul(), cheie);
  if (!e || !Valid(e)) return -1;
  const int c = static_cast<int>(ultim_ - cadre_.data());
  return c * kPasCadru + static_cast<int>(V->IndexCalcul());
}

bool TTablouCalculRapid::Cauta(const TVariabila* V, const TCheieContext& cheie, int64_t& Valoare) {
  return CautaNumar(V->IndexCalcul(), cheie, Valoare);
}

int64_t TTablouCalculRapid::Rezultat(int Index) const {
  const int c = Index / kPasCadru;
  const int v = Index % kPasCadru;
  if (Index < 0 || c >= cadreActive_ || static_cast<size_t>(v) >= cadre_[c].Intrari.size())
    throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  return cadre_[c].Intrari[v].Valoare;
}

void TTablouCalculRapid::MemoreazaRezultat(const TVariabila* V, const TCheieContext& cheie, int64_t Valoare) {
  MemoreazaNumar(V->IndexCalcul(), cheie, Valoare);
}

int TTablouCalculRapid::CadruNou(const TCheieContext& cheie) {
  int c = CautaCadru(cheie);
  if (c >= 0) return c;
  // A key beyond the limit is not cached: its values are computed anew.
  if (cadreActive_ >= kCadreMaxime) return -1;
  if (cadreActive_ == static_cast<int>(cadre_.size())) {
    cadre_.emplace_back();
    auto& rezerva = Rezerva<std::vector<Intrare>>();
    if (!rezerva.empty()) {
      cadre_.back().Intrari = std::move(rezerva.back().first);
      // Marks at or above this generation could match values of the cache
      // that used the table: cleared then.
      if (rezerva.back().second >= generatie_)
        for (Intrare& e : cadre_.back().Intrari) e.Marca = e.InCurs = 0;
      rezerva.pop_back();
      cadre_.back().Sincronizeaza();
    }
  }
  c = cadreActive_++;
  cadre_[c].Cheie = cheie;
  ultim_ = &cadre_[c];
  // A context that kept this key without a table finds it now.
  SchimbaEpocaCheii();
  return c;
}

TTablouCalculRapid::Intrare* TTablouCalculRapid::LocNou(uint32_t v, const TCheieContext& cheie) {
  const int c = CadruNou(cheie);
  if (c < 0 || v >= static_cast<uint32_t>(kPasCadru)) return nullptr;
  Cadru& cadru = cadre_[c];
  if (v >= cadru.Intrari.size()) {
    cadru.Intrari.resize(std::max<size_t>(TVariabila::NumarIndexuri(), v + 1));
    cadru.Sincronizeaza();
    // The slots handed out before may have moved.
    ++detail::g_stareTablouri;
    SchimbaEpocaCheii();
  }
  return &cadru.Intrari[v];
}

void TTablouCalculRapid::MemoreazaNumarLent(uint32_t v, const TCheieContext& cheie, int64_t Valoare,
                                            TVariabila* Tinta) {
  if (Intrare* e = LocNou(v, cheie)) Scrie(e, Valoare, Tinta);
}

int TTablouCalculRapid::NumarRezultate() const {
  int n = 0;
  for (int c = 0; c < cadreActive_; ++c)
    for (const Intrare& e : cadre_[c].Intrari) n += Valid(&e);
  return n;
}

void TTablouCalculRapid::Goleste() {
  if (++generatie_ == 0) {
    // The counter wrapped: old marks could match again, so clear them.
    for (Cadru& c : cadre_)
      for (Intrare& e : c.Intrari) e.Marca = e.InCurs = 0;
    generatie_ = 1;
  }
  cadreActive_ = 0;
  ultim_ = nullptr;
  ++detail::g_stareTablouri;
  SchimbaEpocaCheii();
  if (context_) {
    context_->ZileConcediuOdihna = false;
    context_->LunaIntreaga = false;
    context_->FaraCompensare = false;
  }
}

}  // namespace calculation
