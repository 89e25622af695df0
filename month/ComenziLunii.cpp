/*
 * Keeps the month's commands in one map from name to function, which registration fills and the
 * window's requests are looked up in.
 */
#include "month/ComenziLunii.h"

#include <map>

#include "platform/MessageSink.h"
#include "shell/Deschizatori.h"

namespace month {

namespace {
std::map<QString, ComandaLunii>& Comenzi() {
  // Built on the first call, so a registration made during static initialization in another file
  // finds the map ready.
  static std::map<QString, ComandaLunii> m;
  return m;
}
}  // namespace

void InregistreazaComandaLunii(const QString& Nume, ComandaLunii Functie) {
  // An empty function removes the name, so a name found in the map has something to call.
  if (Functie)
    Comenzi()[Nume] = std::move(Functie);
  else
    Comenzi().erase(Nume);
}

bool AreComandaLunii(const QString& Nume) { return Comenzi().count(Nume) > 0; }

bool RuleazaComandaLunii(const QString& Nume, const TCerereLuna& Cerere) {
  const auto it = Comenzi().find(Nume);
  if (it == Comenzi().end()) {
    platform::ShowMessage(shell::MesajIndisponibil(), QStringLiteral("Quendel"));
    return false;
  }
  // A copy: the command may register others while it runs.
  const ComandaLunii f = it->second;
  f(Cerere);
  return true;
}

QStringList ComenziLuniiInregistrate() {
  QStringList l;
  for (const auto& [k, v] : Comenzi()) l << k;
  return l;
}

void StergeComenzileLunii() { Comenzi().clear(); }

}  // namespace month
