#include <QString>
#include <algorithm>

#include "calculation/Context.h"
#include "calculation/Variabila.h"
#include "platform/Exceptions.h"

namespace calculation {

namespace {
// Deep enough for every chain of the catalogue; reserved so that marking a
// computation never allocates.
constexpr size_t kAdancimeRezervata = 256;

AnsiString Hex(const void* p) {
  return QStringLiteral("%1").arg(reinterpret_cast<quintptr>(p), 4, 16, QLatin1Char('0')).toUpper().toStdString();
}
}  // namespace

TContextBaza::TContextBaza() { inCurs_.reserve(kAdancimeRezervata); }
TContextBaza::~TContextBaza() = default;

AnsiString TContextBaza::Cheie() {
  AnsiString k = "$" + Hex(Angajat);
  k += ZileConcediuOdihna ? ".1" : ".0";
  k += LunaIntreaga ? ".1" : ".0";
  k += FaraCompensare ? ".1" : ".0";
  k += NormaIntreaga ? "1" : "0";
  return k;
}

TCheieContext TContextBaza::CheieRapida() { return CheieDeBaza(); }

bool TContextBaza::ValoareMemorata(const TVariabila* V, const TCheieContext&, int64_t& Valoare) {
  const int i = IndexRezultat(V);
  if (i == -1) return false;
  Valoare = Rezultat(i);
  return true;
}

void TContextBaza::MemoreazaCuCheia(const TVariabila* V, const TCheieContext&, int64_t Valoare) {
  MemoreazaRezultat(V, Valoare);
}

void TContextBaza::IntraInCalcul(const TVariabila& V) { IntraInCalcul(V, CheieRapida()); }

void TContextBaza::IntraInCalcul(const TVariabila& V, const TCheieContext& k) {
  const uint32_t n = V.IndexCalcul();
  if (n >= activ_.size()) activ_.resize(std::max<size_t>(TVariabila::NumarIndexuri(), n + 1), 0);
  if (activ_[n] != 0) {
    for (const InCurs& c : inCurs_) {
      if (c.V == &V && c.Cheie == k)
        throw platform::Exception(QStringLiteral("Variabila %1(%2) se calculeaza din ea insasi (referinta circulara)")
                                      .arg(platform::FromAnsi(V.NumeVariabila), platform::FromAnsi(V.Name)));
    }
  }
  inCurs_.push_back({&V, n, k});
  ++activ_[n];
}

}  // namespace calculation
