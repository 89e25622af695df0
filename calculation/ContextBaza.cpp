#include <QString>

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

TCheieContext TContextBaza::CheieRapida() {
  TCheieContext k;
  k.Angajat = Angajat;
  k.Biti = (ZileConcediuOdihna ? 1u : 0u) | (LunaIntreaga ? 2u : 0u) | (FaraCompensare ? 4u : 0u) |
           (NormaIntreaga ? 8u : 0u);
  return k;
}

void TContextBaza::IntraInCalcul(const TVariabila& V) {
  const TCheieContext k = CheieRapida();
  for (const InCurs& c : inCurs_) {
    if (c.V == &V && c.Cheie == k)
      throw platform::Exception(QStringLiteral("Variabila %1(%2) se calculeaza din ea insasi (referinta circulara)")
                                    .arg(platform::FromAnsi(V.NumeVariabila), platform::FromAnsi(V.Name)));
  }
  inCurs_.push_back({&V, k});
}

void TContextBaza::IeseDinCalcul() {
  if (!inCurs_.empty()) inCurs_.pop_back();
}

}  // namespace calculation
