/*
 * Reads and rewrites the reduction month and percent in the configuration record, and tells
 * whether a given month is reduced, either by the fixed range or by the configured month.
 */
#include "calculation/ReducereSalarii.h"

#include "data/Configurare.h"

namespace calculation {

TReducereSalarii ReducereaConfigurata(const data::TStructuraConfigurare& Config) {
  const auto& r = *Config.Inregistrare();
  return {r.GetLg319_auto_luna1(), r.GetLg319_auto_anul1(), r.GetLg319_auto_procent1()};
}

bool ReducereaConfigurataPentru(const data::TStructuraConfigurare& Config, int32_t Luna, int32_t An) {
  const TReducereSalarii r = ReducereaConfigurata(Config);
  return r.Procent != 0 && r.Luna == Luna && r.An == An;
}

bool LunaCuReducere(const data::TStructuraConfigurare& Config, int32_t Luna, int32_t An) {
  // July 2010 becomes 201007, so integer comparison follows the calendar while Luna stays within 1
  // to 12.
  const int32_t anLuna = An * 100 + Luna;
  return (anLuna >= kPrimaLunaReducere && anLuna <= kUltimaLunaReducere) ||
         ReducereaConfigurataPentru(Config, Luna, An);
}

void MutaReducerea(data::TStructuraConfigurare& Config, int32_t Luna, int32_t An, int32_t Procent) {
  auto& r = *Config.Inregistrare();
  r.SetLg319_auto_luna1(Luna);
  r.SetLg319_auto_anul1(An);
  if (Procent != 0) r.SetLg319_auto_procent1(Procent);
}

}  // namespace calculation
