/*
 * Keeps callbacks under class names in two separate maps, one for openers that receive the calling
 * window and one for start-up creators, with a single slot for the root object's provider.
 * Registration has to come before use; registering a name again replaces its entry, and an empty
 * function removes it.
 */
#include "shell/Deschizatori.h"

#include <map>

#include "platform/MessageSink.h"

namespace shell {

namespace {
// A static inside the function is built at the first call, so a registration made during another
// file's static initialisation finds a ready map.
std::map<QString, Deschizator>& Deschizatori() {
  static std::map<QString, Deschizator> m;
  return m;
}
std::map<QString, Creator>& Creatori() {
  static std::map<QString, Creator> m;
  return m;
}
std::function<void*()>& Radacina() {
  static std::function<void*()> f;
  return f;
}
}  // namespace

QString MesajIndisponibil() { return QStringLiteral("Aceasta parte a programului nu este inca disponibila."); }

void InregistreazaDeschizator(const QString& Clasa, Deschizator Functie) {
  if (Functie)
    Deschizatori()[Clasa] = std::move(Functie);
  else
    Deschizatori().erase(Clasa);
}

bool AreDeschizator(const QString& Clasa) { return Deschizatori().count(Clasa) > 0; }

bool Deschide(const QString& Clasa, QWidget* Meniu) {
  const auto it = Deschizatori().find(Clasa);
  if (it == Deschizatori().end()) {
    platform::ShowMessage(MesajIndisponibil(), QStringLiteral("Quendel"));
    return false;
  }
  // A copy: the opener may register others while it runs.
  const Deschizator d = it->second;
  // An exception from the opener passes to the caller, so true means that it returned normally.
  d(Meniu);
  return true;
}

// The names come in the map's key order, not in the order of registration.
QStringList DeschizatoriInregistrati() {
  QStringList l;
  for (const auto& [k, v] : Deschizatori()) l << k;
  return l;
}

void StergeDeschizatorii() {
  Deschizatori().clear();
  Creatori().clear();
  Radacina() = nullptr;
}

void InregistreazaFereastraDePornire(const QString& Clasa, Creator Functie) {
  if (Functie)
    Creatori()[Clasa] = std::move(Functie);
  else
    Creatori().erase(Clasa);
}

bool CreeazaFereastraDePornire(const QString& Clasa) {
  const auto it = Creatori().find(Clasa);
  if (it == Creatori().end()) return false;
  // Copied, so the creator may replace or remove its own entry while it runs.
  const Creator c = it->second;
  c();
  return true;
}

bool AreFereastraDePornire(const QString& Clasa) { return Creatori().count(Clasa) > 0; }

QStringList FerestreDePornireInregistrate() {
  QStringList l;
  for (const auto& [k, v] : Creatori()) l << k;
  return l;
}

void InregistreazaInterfataRadacina(std::function<void*()> Radacina_) { Radacina() = std::move(Radacina_); }
void* InterfataRadacina() { return Radacina() ? Radacina()() : nullptr; }

}  // namespace shell
