// A stand-in of the maker's month-end archiving library: it reads the month
// through the objects the program hands it and writes the archive tables of
// the data folder (one "arhiva.DB" row per employee, one "persoane.DB" row
// per person, one "deduceri.DB" row per dependant). A month archived again
// replaces its rows; a person met again replaces his row.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "month/ComunicationInterface.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "tools/selbrin/SchemaArhiva.h"

using namespace month;
using platform::ParadoxValue;

namespace {

InterfataComunicare* g_radacina = nullptr;
// The last failure, for UtilEroare.
std::string g_eroare;

using Valori = std::vector<std::pair<std::string, ParadoxValue>>;

QString Cale(const std::string& ansi) { return platform::FromAnsi(ansi); }

void AsiguraTabela(const QString& cale, const std::vector<platform::ParadoxField>& schema) {
  if (!platform::ParadoxTableExists(cale)) platform::CreateParadoxTable(cale, schema);
}

// The first column with that special id, or -1.
int32_t ColoanaCuId(TInterfataCalcule& calcule, int32_t id) {
  const int32_t n = calcule.NumarColoane();
  for (int32_t c = 0; c < n; ++c)
    if (calcule.SpecialIdColoanei(c) == id) return c;
  return -1;
}

ParadoxValue Text(const std::string& s) { return ParadoxValue::Text(s); }

// a / b rounded half away from zero (b > 0).
int64_t ImpartitRotunjit(int64_t a, int64_t b) {
  if (b < 0) {
    a = -a;
    b = -b;
  }
  const int64_t q = a / b, r = a % b;
  if (2 * (r < 0 ? -r : r) >= b) return r < 0 ? q - 1 : q + 1;
  return q;
}

void Arhiveaza() {
  InterfataComunicare& r = *g_radacina;
  TInterfataListaAngajati& lista = *r.ListaAngajati();
  TInterfataCalcule& calcule = *r.Calcule();
  TInterfataLunaCurenta& luna = *r.LunaCurenta();
  TCreeazaContextCuTablou creeaza = nullptr;
  TGolesteTablouContext goleste = nullptr;
  TPregatesteContext pregateste = nullptr;
  TActualizeazaColoaneStat actualizeaza = nullptr;
  TElibereazaContext elibereaza = nullptr;
  r.FunctiiContext(creeaza, goleste, pregateste, actualizeaza, elibereaza);

  std::string fisierArhiva, fisierPersoane, fisierDeduceri;
  r.FisierArhiva(fisierArhiva);
  r.FisierPersoane(fisierPersoane);
  r.FisierDeduceri(fisierDeduceri);

  actualizeaza(0);
  const std::string textLuna = std::to_string(luna.Luna());
  const std::string textAn = std::to_string(luna.Anul());
  const int32_t cBaza = ColoanaCuId(calcule, 5000);
  const int32_t cVechime = ColoanaCuId(calcule, 7000);
  const int32_t cOdihna = ColoanaCuId(calcule, 14000);
  // While the 2010 grid order applies the statement has no columns of base
  // salaries and seniority bonus: it pays the December 2009 amounts (the
  // grid salary, its bonuses and its seniority bonus, shown for a whole
  // month) through the salary for time worked.
  const bool dec2009 = cBaza < 0 && cVechime < 0 && ColoanaCuId(calcule, 901) >= 0;
  std::vector<int32_t> cDec2009;  // the columns of the December 2009 amounts
  int32_t cVechimeDec2009 = -1, cTimpLucrat = -1;
  if (dec2009) {
    for (int32_t id : {901, 802, 803, 804, 805, 806, 902})
      if (const int32_t c = ColoanaCuId(calcule, id); c >= 0) cDec2009.push_back(c);
    cVechimeDec2009 = ColoanaCuId(calcule, 902);
    cTimpLucrat = ColoanaCuId(calcule, 1400);
  }

  // The bonuses the statement pays beside the salary for time worked: those
  // paid with the base salaries (already in column 5000 under the rules of
  // 2009) and those that pay seniority beside them.
  std::vector<int32_t> cSporuriBaza, cSporuriVechime;
  for (int32_t c = 0; c < calcule.NumarColoane(); ++c) {
    const int32_t parte = calcule.ParteaColoanei(c);
    if (parte == 1 && dec2009) cSporuriBaza.push_back(c);
    if (parte == 2) cSporuriVechime.push_back(c);
  }
  // A month whose gross is cut (law 118/2010) pays each figure cut alike.
  const int64_t reducere = calcule.ProcentReducereLuna();
  auto dupaReducere = [reducere](int64_t x) {
    return reducere == 0 ? x : platform::CheckedSub(x, ImpartitRotunjit(platform::CheckedMul(x, reducere), 1000000));
  };

  std::vector<Valori> arhiva, deduceri;
  std::map<std::string, Valori> persoane;  // by CNP: the last employee of a CNP wins
  calculation::TContext* context = creeaza();
  try {
    const int32_t n = lista.NumarAngajati();
    for (int32_t i = 0; i < n; ++i) {
      pregateste(context, lista.Angajat(i));
      goleste(context);
      auto valoare = [&](int32_t coloana) -> int64_t {
        return coloana < 0 ? 0 : calcule.Valoare(calcule.VariabilaColoanei(coloana), context);
      };
      int64_t baza = valoare(cBaza), vechime = valoare(cVechime);
      if (dec2009) {
        // What was paid for time worked, split as the month's amounts split:
        // the seniority bonus's share of it, and the rest as base salary.
        const int64_t platit = valoare(cTimpLucrat);
        int64_t luna = 0;
        for (int32_t c : cDec2009) luna = platform::CheckedAdd(luna, valoare(c));
        const int64_t v = valoare(cVechimeDec2009);
        vechime = luna == 0 ? 0 : ImpartitRotunjit(platform::CheckedMul(platit, v), luna);
        baza = platform::CheckedSub(platit, vechime);
      }
      for (int32_t c : cSporuriBaza) baza = platform::CheckedAdd(baza, valoare(c));
      for (int32_t c : cSporuriVechime) vechime = platform::CheckedAdd(vechime, valoare(c));
      baza = dupaReducere(baza);
      vechime = dupaReducere(vechime);
      const int64_t odihna = dupaReducere(valoare(cOdihna));
      std::string cnp, nume;
      lista.CNP(i, cnp);
      lista.Nume(i, nume);
      arhiva.push_back({{"CNPAngajat", Text(cnp)},
                        {"Luna", Text(textLuna)},
                        {"Anul", Text(textAn)},
                        {"TotalSalariiDeBazaTL", ParadoxValue::Integer(baza)},
                        {"SporVechimeTL", ParadoxValue::Integer(vechime)},
                        {"ConcediuOdihna", ParadoxValue::Integer(odihna)}});

      const size_t blanc = nume.find(' ');
      Valori persoana = {{"CNP", Text(cnp)},
                         {"Nume", Text(nume.substr(0, blanc))},
                         {"Prenume", Text(blanc == std::string::npos ? std::string() : nume.substr(blanc + 1))}};
      struct Camp {
        const char* nume;
        void (TInterfataListaAngajati::*citeste)(int32_t, std::string&);
      };
      static const Camp adresa[] = {{"Localitate", &TInterfataListaAngajati::Localitatea},
                                    {"Judet", &TInterfataListaAngajati::Judetul},
                                    {"Numar", &TInterfataListaAngajati::Numar},
                                    {"CodPostal", &TInterfataListaAngajati::CodPostal},
                                    {"Bloc", &TInterfataListaAngajati::Bloc},
                                    {"Scara", &TInterfataListaAngajati::Scara},
                                    {"Etaj", &TInterfataListaAngajati::Etaj},
                                    {"Ap", &TInterfataListaAngajati::Apartament}};
      for (const Camp& c : adresa) {
        std::string v;
        (lista.*c.citeste)(i, v);
        persoana.push_back({c.nume, Text(v)});
      }
      persoane[cnp] = std::move(persoana);

      const int32_t m = lista.NumarPersoane(i);
      for (int32_t p = 0; p < m; ++p) {
        std::string cnpPersoana, rudenie, handicap;
        lista.CNPPersoana(i, p, cnpPersoana);
        lista.CodRudenie(i, p, rudenie);
        lista.CodStarePersoana(i, p, handicap);
        deduceri.push_back({{"CNP Detinator", Text(cnp)},
                            {"Luna", Text(textLuna)},
                            {"Anul", Text(textAn)},
                            {"CNP Persoana Intretinuta", Text(cnpPersoana)},
                            {"SotCopilAlta", Text(rudenie)},
                            {"Handicap", Text(handicap)},
                            {"CoeficientDeducere", ParadoxValue::Integer(lista.CoeficientPersoana(i, p))},
                            {"DeducereCalculata", ParadoxValue::Integer(lista.DeducerePersoana(i, p))}});
      }
    }
  } catch (...) {
    elibereaza(context);
    throw;
  }
  elibereaza(context);

  // Nothing is written before the whole month is read. The blank templates
  // of the install folder and the tables of the data folder are made when
  // missing.
  const QString dir = platform::InstallFolder();
  AsiguraTabela(dir + "BlankDB.DB", selbrin::SchemaArhiva());
  AsiguraTabela(dir + "persoane_blank.DB", selbrin::SchemaPersoane());
  AsiguraTabela(dir + "deducre_blank.DB", selbrin::SchemaDeduceri());
  AsiguraTabela(Cale(fisierArhiva), selbrin::SchemaArhiva());
  AsiguraTabela(Cale(fisierPersoane), selbrin::SchemaPersoane());
  AsiguraTabela(Cale(fisierDeduceri), selbrin::SchemaDeduceri());

  // Each table is rewritten once: the month's old rows (or the persons met
  // again) go, the new ones come.
  auto aceeasiLuna = [&](const platform::ParadoxTable& t, size_t row) {
    return t.Value(row, "Luna").AsText() == textLuna && t.Value(row, "Anul").AsText() == textAn;
  };
  platform::ReplaceParadoxRows(Cale(fisierArhiva), aceeasiLuna, arhiva);
  // Tests of the program's roll-back: a failure after the first table was written.
  if (std::getenv("QUENDEL_SELBRIN_ESUEAZA")) throw platform::Exception("esec provocat dupa arhiva");
  platform::ReplaceParadoxRows(Cale(fisierDeduceri), aceeasiLuna, deduceri);
  std::vector<Valori> randuriPersoane;
  for (auto& [cnp, v] : persoane) randuriPersoane.push_back(std::move(v));
  platform::ReplaceParadoxRows(
      Cale(fisierPersoane),
      [&](const platform::ParadoxTable& t, size_t row) { return persoane.count(t.Value(row, "CNP").AsText()) > 0; },
      randuriPersoane);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void UtilInfo() {}

__attribute__((visibility("default"))) void UtilInit(InterfataComunicare* Radacina) { g_radacina = Radacina; }

// 0 when the month is archived, 1 on any error (the tables stay as they
// were before the table being written).
__attribute__((visibility("default"))) int32_t UtilExec(int32_t) {
  g_eroare.clear();
  try {
    if (!g_radacina) {
      g_eroare = "Biblioteca de arhivare nu a primit obiectul programului (UtilInit)";
      return 1;
    }
    Arhiveaza();
    return 0;
  } catch (const platform::Exception& e) {
    g_eroare = std::string(e.ClassName()) + ": " + e.what();
  } catch (const std::exception& e) {
    g_eroare = e.what();
  } catch (...) {
    g_eroare = "eroare necunoscuta";
  }
  std::fprintf(stderr, "Selbrin: %s\n", g_eroare.c_str());
  return 1;
}

// What the last UtilExec that failed met (UTF-8), null after a success.
__attribute__((visibility("default"))) const char* UtilEroare() {
  return g_eroare.empty() ? nullptr : g_eroare.c_str();
}

}  // extern "C"
