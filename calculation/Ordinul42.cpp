#include "calculation/Ordinul42.h"

#include "calculation/Context.h"
#include "calculation/ImageColection.h"
#include "calculation/SteaguriTemporare.h"
#include "data/Configurare.h"
#include "platform/Exceptions.h"

namespace calculation {

int detail::g_nivelFaraOrdinul42 = 0;

namespace {

int& g_nivel = detail::g_nivelFaraOrdinul42;
size_t g_token = 0;

bool CitesteSteag(void* c) {
  return static_cast<data::TStructuraConfigurare*>(c)->Inregistrare()->GetNuAplicOrdinul42din20101();
}
void ScrieSteag(void* c, bool v) {
  static_cast<data::TStructuraConfigurare*>(c)->Inregistrare()->SetNuAplicOrdinul42din20101(v);
}

}  // namespace

bool AplicOrdinul42din2010() {
  const TImageColection& stat = StatDePlataCurent();
  const data::ILunaCurentaDate* luna = stat.LunaCurenta();
  const data::TStructuraConfigurare* config = stat.Configurare();
  // A statement whose files are not read yet has no month to apply the rules to.
  if (!luna || !config) return false;
  return luna->An() >= 2010 && !config->Inregistrare()->GetNuAplicOrdinul42din20101();
}

void IncepeFaraOrdinul42() {
  // An inner section changes nothing a context's key holds: only the
  // outermost forces the switch and steps the key's epoch.
  if (g_nivel == 0) {
    data::TStructuraConfigurare* config = StatDePlataCurent().Configurare();
    if (!config) throw platform::Exception("NU am stabilit configurarea statului de plata curent!");
    g_token = ForteazaSteag(config, CitesteSteag, ScrieSteag, true);
    // Whether the 2010 rules apply is part of every context's key.
    SeteazaSectiuneaInEpoca(true);
  }
  ++g_nivel;
}

void TerminaFaraOrdinul42() {
  if (g_nivel == 0) return;
  if (--g_nivel == 0) {
    SeteazaSectiuneaInEpoca(false);
    RestaureazaSteag(g_token);
  }
}

}  // namespace calculation
