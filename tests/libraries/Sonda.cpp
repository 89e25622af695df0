// A probe library: it reaches every operation of the objects it is handed
// through their tables of operations as raw slots, in the fixed order, never
// through the program's declarations of them, and writes every answer to a
// file ($QUENDEL_SONDA, else <QUENDEL_ROOT>/c/Temp/sonda.txt), one answer a
// line: what was asked, '|', the answer ("!" and the message when it
// raised). Only the split's list comes from the interface header, with its
// entries' type, since the list and what the split puts in it are the
// library's to free, as they are for any library that asks for a split.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "month/ComunicationInterface.h"
#include "printing/CalculOIncadrare.h"

namespace {

void* g_radacina = nullptr;

// Operation k (from 0) of an object: the object's table is its first word.
template <class R, class... A>
R Slot(void* obiect, int k, A... argumente) {
  using F = R (*)(void*, A...);
  void** tabela = *static_cast<void***>(obiect);
  return reinterpret_cast<F>(tabela[k])(obiect, argumente...);
}

std::string Hex(const void* p) {
  char b[32];
  std::snprintf(b, sizeof b, "%p", p);
  return b;
}

class Raport {
 public:
  void Linie(const std::string& ce, const std::string& raspuns) { text_ += ce + "|" + raspuns + "\n"; }
  // Runs one call; its answer, or "!" and the message of what it raised.
  template <class F>
  void Intreaba(const std::string& ce, F&& f) {
    try {
      Linie(ce, f());
    } catch (const std::exception& e) {
      Linie(ce, std::string("!") + e.what());
    }
  }
  void Scrie() const {
    std::string cale;
    if (const char* s = std::getenv("QUENDEL_SONDA")) {
      cale = s;
    } else {
      const char* r = std::getenv("QUENDEL_ROOT");
      cale = std::string(r ? r : ".") + "/c/Temp/sonda.txt";
    }
    if (FILE* f = std::fopen(cale.c_str(), "wb")) {
      std::fwrite(text_.data(), 1, text_.size(), f);
      std::fclose(f);
    }
  }

 private:
  std::string text_;
};

std::string Text(void* o, int k) {
  std::string s;
  Slot<void>(o, k, &s);
  return s;
}
std::string Text1(void* o, int k, int32_t a) {
  std::string s;
  Slot<void>(o, k, a, &s);
  return s;
}
std::string Text2(void* o, int k, int32_t a, int32_t p) {
  std::string s;
  Slot<void>(o, k, a, p, &s);
  return s;
}

void Sondeaza() {
  Raport r;
  void* rad = g_radacina;
  r.Linie("Radacina", Hex(rad));
  void* lista = Slot<void*>(rad, 0);
  void* cifre = Slot<void*>(rad, 1);
  void* calcule = Slot<void*>(rad, 2);
  void* luna = Slot<void*>(rad, 3);
  r.Linie("Obiecte", Hex(lista) + "|" + Hex(cifre) + "|" + Hex(calcule) + "|" + Hex(luna));
  void* f[5] = {};
  Slot<void>(rad, 4, &f[0], &f[1], &f[2], &f[3], &f[4]);
  r.Linie("FunctiiContext", Hex(f[0]) + "|" + Hex(f[1]) + "|" + Hex(f[2]) + "|" + Hex(f[3]) + "|" + Hex(f[4]));
  r.Intreaba("FisierArhiva", [&] { return Text(rad, 5); });
  r.Intreaba("FisierPersoane", [&] { return Text(rad, 6); });
  r.Intreaba("FisierDeduceri", [&] { return Text(rad, 7); });
  // Every position, and the one past the last, which raises.
  for (int32_t i = 0; i < 1000; ++i) {
    bool gata = false;
    r.Intreaba("NumeFunctie|" + std::to_string(i), [&] {
      try {
        return Text1(rad, 8, i);
      } catch (...) {
        gata = true;
        throw;
      }
    });
    if (gata) break;
  }

  // The figures' captions, and the text the object carries after its table.
  static const char* const captii[] = {"Denumirea", "CodFiscal", "Localitatea", "Strada",     "Numar",      "Judet",
                                       "CodPostal", "Telefon",   "Fax",         "ContBancar", "Trezoreria"};
  for (int k = 0; k < 11; ++k) r.Intreaba(captii[k], [&] { return Text(cifre, k); });
  r.Linie("Verificare", *reinterpret_cast<const std::string*>(static_cast<char*>(cifre) + sizeof(void*)));

  r.Intreaba("ZileLucratoare", [&] { return std::to_string(Slot<int32_t>(luna, 0)); });
  r.Intreaba("Luna", [&] { return std::to_string(Slot<int32_t>(luna, 1)); });
  r.Intreaba("Anul", [&] { return std::to_string(Slot<int32_t>(luna, 2)); });

  const int32_t n = Slot<int32_t>(lista, 0);
  r.Linie("NumarAngajati", std::to_string(n));
  std::vector<void*> angajati;
  for (int32_t a = 0; a < n; ++a) {
    const std::string p = "|" + std::to_string(a);
    r.Intreaba("Nume" + p, [&] { return Text1(lista, 1, a); });
    r.Intreaba("CNP" + p, [&] { return Text1(lista, 2, a); });
    r.Intreaba("CodStare" + p, [&] { return Text1(lista, 3, a); });
    r.Intreaba("CoeficientDeducere" + p, [&] { return std::to_string(Slot<int32_t>(lista, 4, a)); });
    const int32_t m = Slot<int32_t>(lista, 5, a);
    r.Linie("NumarPersoane" + p, std::to_string(m));
    angajati.push_back(Slot<void*>(lista, 7, a));
    r.Linie("Angajat" + p, Hex(angajati.back()));
    r.Intreaba("ImpozitatAici" + p, [&] { return std::to_string(Slot<bool>(lista, 8, a)); });
    r.Intreaba("ImpozitezPlataCuOra" + p, [&] { return std::to_string(Slot<bool>(lista, 9, a)); });
    static const char* const adresa[] = {"Localitatea", "Judetul", "Numar", "CodPostal", "Bloc",
                                         "Scara",       "Etaj",    "Apartament", "Sector"};
    for (int k = 0; k < 9; ++k) r.Intreaba(adresa[k] + p, [&] { return Text1(lista, 10 + k, a); });
    for (int32_t d = 0; d < m; ++d) {
      const std::string q = p + "|" + std::to_string(d);
      r.Intreaba("CNPPersoana" + q, [&] { return Text2(lista, 6, a, d); });
      r.Intreaba("NumePersoana" + q, [&] { return Text2(lista, 19, a, d); });
      r.Intreaba("PrenumePersoana" + q, [&] { return Text2(lista, 20, a, d); });
      r.Intreaba("CodRudenie" + q, [&] { return Text2(lista, 21, a, d); });
      r.Intreaba("CodStarePersoana" + q, [&] { return Text2(lista, 22, a, d); });
      r.Intreaba("CoeficientPersoana" + q, [&] { return std::to_string(Slot<int32_t>(lista, 23, a, d)); });
      r.Intreaba("DeducerePersoana" + q, [&] { return std::to_string(Slot<int32_t>(lista, 24, a, d)); });
    }
    // Past the last dependant.
    r.Intreaba("CNPPersoana" + p + "|" + std::to_string(m), [&] { return Text2(lista, 6, a, m); });
  }

  // The columns, then every value evaluated as the program's evaluators do.
  using Creeaza = void* (*)();
  using Goleste = void (*)(void*);
  using Pregateste = void (*)(void*, void*);
  using Actualizeaza = void (*)(int32_t);
  using Elibereaza = void (*)(void*);
  reinterpret_cast<Actualizeaza>(f[3])(0);
  const int32_t c = Slot<int32_t>(calcule, 0);
  r.Linie("NumarColoane", std::to_string(c));
  std::vector<void*> variabile;
  for (int32_t k = 0; k < c; ++k) {
    const std::string p = "|" + std::to_string(k);
    r.Intreaba("GrupaColoanei" + p, [&] { return std::to_string(Slot<int32_t>(calcule, 1, k)); });
    r.Intreaba("SpecialIdColoanei" + p, [&] { return std::to_string(Slot<int32_t>(calcule, 2, k)); });
    r.Intreaba("NumeColoanei" + p, [&] { return Text1(calcule, 3, k); });
    variabile.push_back(Slot<void*>(calcule, 5, k));
  }
  void* context = reinterpret_cast<Creeaza>(f[0])();
  for (int32_t a = 0; a < n; ++a) {
    reinterpret_cast<Pregateste>(f[2])(context, angajati[static_cast<size_t>(a)]);
    reinterpret_cast<Goleste>(f[1])(context);
    for (int32_t k = 0; k < c; ++k)
      r.Intreaba("Valoare|" + std::to_string(a) + "|" + std::to_string(k), [&] {
        return std::to_string(Slot<int64_t>(calcule, 4, variabile[static_cast<size_t>(k)], context));
      });
  }
  if (n > 0) {
    // The probe counts what the split puts in its list; the list frees it.
    month::TListaCalculeInterfata split;
    bool stop = false;
    reinterpret_cast<Pregateste>(f[2])(context, angajati[0]);
    reinterpret_cast<Goleste>(f[1])(context);
    r.Intreaba("DistribuiePeFunctii|0", [&] {
      Slot<void>(calcule, 6, &stop, angajati[0], &split, context);
      return std::to_string(split.size()) + "|" + std::to_string(stop);
    });
  }
  reinterpret_cast<Elibereaza>(f[4])(context);
  r.Scrie();
}

}  // namespace

extern "C" {
__attribute__((visibility("default"))) void UtilInfo() {}
__attribute__((visibility("default"))) void UtilInit(void* Radacina) { g_radacina = Radacina; }
__attribute__((visibility("default"))) int32_t UtilExec(int32_t) {
  Sondeaza();
  return 0;
}
}
