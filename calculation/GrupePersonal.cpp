/*
 * Maps a staff group's code to its name and, from the names still at their default, decides what a
 * town hall's documents show, offer or leave off. IncarcaNumeGrupe fills one shared list; until it
 * has run, and again after UitaNumeGrupe, the built-in table answers instead. The naming and
 * offering rules compare a group's present name with that table and then look at the positions and
 * employees of the statement passed in. The functions for the current statement fetch those lists
 * and pass them on. The rules for bonuses and columns go by the employees, not by group names.
 */
#include "calculation/GrupePersonal.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "calculation/GrupeFunctii.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/ImgCollection.h"
#include "data/Sporuri.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace calculation {

namespace {

// In the table below, an entry with Didactica set has Scolara set too, so testing Scolara covers
// both teaching and auxiliary groups.
struct TGrupaImplicita {
  const char* Nume;
  bool Didactica;  // a group of teaching staff
  bool Scolara;    // a name only a school's staff bears (teaching or auxiliary)
};
// An entry's position is its group's code, and the default file is written in this order.
// Reordering entries would make CuNumeleImplicit compare the names in existing files with the
// wrong defaults. The 19 in NumarGrupe has to follow the size of this table.
constexpr std::array<TGrupaImplicita, 19> kGrupeImplicite = {{{"Didactic", true, true},
                                                              {"Profesori", true, true},
                                                              {"Maistri instructori", true, true},
                                                              {"Invatatori", true, true},
                                                              {"Alt personal didactic", true, true},
                                                              {"Didactic auxiliar", false, true},
                                                              {"Didactic auxiliar (2)", false, true},
                                                              {"Personal tesa", false, false},
                                                              {"Personal tesa (2)", false, false},
                                                              {"Muncitori", false, false},
                                                              {"Didactic cumul", true, true},
                                                              {"Profesori cumul", true, true},
                                                              {"Invatatori cumul", true, true},
                                                              {"Maistru instructor cumul", true, true},
                                                              {"Didactic aux. cumul", false, true},
                                                              {"Muncitori cumul", false, false},
                                                              {"Angajati cumul", false, false},
                                                              {"Alta categorie 1", false, false},
                                                              {"Alta categorie 2", false, false}}};

// The default group still named by its default name, or null.
const TGrupaImplicita* CuNumeleImplicit(int32_t Index) {
  // Codes from 19 up exist when the file has more lines than the table and have no default to
  // bear. The test for negatives also keeps NumeGrupa below from raising.
  if (Index < 0 || Index >= static_cast<int32_t>(kGrupeImplicite.size())) return nullptr;
  const TGrupaImplicita& g = kGrupeImplicite[size_t(Index)];
  // The match is exact and tied to the code: "Muncitori" is a default at code 9, but counts as the
  // user's own name at code 0.
  return NumeGrupa(Index) == g.Nume ? &g : nullptr;
}

// The groups of the employees' base positions.
std::vector<bool> GrupeCuAngajati(const data::TListaFunctii* Functii, const data::TListaAngajati* Angajati) {
  // Indexed by group code; a position whose group lies outside the loaded list is skipped below,
  // not added.
  std::vector<bool> r(size_t(std::max<int32_t>(NumarGrupe(), 0)), false);
  if (!Functii || !Angajati) return r;
  for (int32_t i = 0; i < Angajati->NumarAngajati(); ++i) {
    const data::TAngajat* a = Angajati->GetAngajat(i);
    if (!a) continue;
    // The try is inside the loop, so an employee whose base position raises is passed over and the
    // rest are still counted.
    try {
      const int32_t f = Functii->IndexDupaNume(a->GetNumeFunctieBaza());
      const data::TFunctie* functie = f >= 0 && f < Functii->NumarFunctii() ? Functii->GetFunctie(f) : nullptr;
      if (functie && functie->Grupa >= 0 && functie->Grupa < static_cast<int32_t>(r.size()))
        r[size_t(functie->Grupa)] = true;
    } catch (const platform::Exception&) {
      // An employee without a base position is in no group.
    }
  }
  return r;
}

// Whether one of the employments the employee holds lists the bonus (its
// entries are the variant's two digits and the bonus's name).
bool AreSporul(const data::TAngajat& a, const AnsiString& NumeSpor) {
  // An entry "01Dirigentie" matches the name "Dirigentie", as the comparison starts at the third
  // character. The size test comes first because starting past the end of a shorter entry would be
  // out of range.
  auto are = [&NumeSpor](const data::TSporuriIncadrare* i) {
    if (!i) return false;
    for (const AnsiString& e : i->Sporuri)
      if (e.size() >= 2 && e.compare(2, AnsiString::npos, NumeSpor) == 0) return true;
    return false;
  };
  // Each accessor raises for an employment the employee's kind does not hold.
  const std::function<const data::TSporuriIncadrare*()> incadrari[] = {
      [&a] { return a.GetFunctiaDidacticaBaza(); }, [&a] { return a.GetFunctiaDidacticaCompletare(); },
      [&a] { return a.GetFunctiaNondidacticaBaza(); }, [&a] { return a.GetFunctiaNondidacticaSecundara(); }};
  // The accessors run here, one by one inside the try; called while the array was being built, the
  // first that raised would end the search before the other employments were tried.
  for (const auto& incadrare : incadrari) {
    try {
      if (are(incadrare())) return true;
    } catch (const platform::Exception&) {
    }
  }
  return false;
}

const QString kFisier = QStringLiteral("C:\\Quendel\\numegrupe.txt");

// Kept apart from the list's size: an empty file loads as zero groups, which differs from no list
// being loaded.
bool g_incarcat = false;
std::vector<AnsiString> g_nume;

}  // namespace

// An existing file is taken as it is, however few lines it has. Names are gathered in a local
// list, so a failure to open the file leaves the list loaded earlier in place.
void IncarcaNumeGrupe() {
  platform::ForceDirectories(QStringLiteral("C:\\Quendel"));
  if (!platform::FileExists(kFisier)) {
    QByteArray continut;
    for (const TGrupaImplicita& g : kGrupeImplicite) continut += QByteArray(g.Nume) + "\r\n";
    try {
      platform::WriteFileAtomically(kFisier, continut);
    } catch (const platform::Exception&) {
      // Reported below as the file that still does not exist.
    }
  }
  if (!platform::FileExists(kFisier)) throw platform::Exception("BUG");
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(kFisier))) throw platform::Exception("BUG");
  std::vector<AnsiString> nume;
  const QByteArray tot = f.readAll();
  qsizetype start = 0;
  // A line's position is the group's code, so an empty line in the middle stays as an empty name.
  // For "A\r\nB" the first pass takes "A" and moves to 3; the second finds no line end, takes "B"
  // up to 4 and stops at 5. A line end closing the file adds no extra name.
  while (start < tot.size()) {
    qsizetype sfarsit = tot.indexOf('\n', start);
    if (sfarsit < 0) sfarsit = tot.size();
    QByteArray linie = tot.mid(start, sfarsit - start);
    if (linie.endsWith('\r')) linie.chop(1);
    nume.emplace_back(linie.constData(), static_cast<size_t>(linie.size()));
    start = sfarsit + 1;
  }
  g_nume = std::move(nume);
  g_incarcat = true;
  // The data layer names groups too (lists, printouts) but sits below us.
  data::InregistreazaNumeGrupa([](int32_t index) { return NumeGrupa(index); });
}

int32_t NumarGrupe() { return g_incarcat ? static_cast<int32_t>(g_nume.size()) : 19; }

// Once a list is loaded, the built-in names no longer fill in for it: with a file of 5 lines, code
// 7 gives "Grupa neidentificata (7)", not "Personal tesa".
AnsiString NumeGrupa(int32_t Index) {
  if (Index < 0) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  if (!g_incarcat) {
    if (Index < static_cast<int32_t>(kGrupeImplicite.size())) return kGrupeImplicite[size_t(Index)].Nume;
  } else if (Index < static_cast<int32_t>(g_nume.size())) {
    return g_nume[Index];
  }
  return "Grupa neidentificata (" + std::to_string(Index) + ")";
}

bool EstePrimarie(const data::TStructuraConfigurare* Configurare) {
  return Configurare && Configurare->Inregistrare() && Configurare->Inregistrare()->GetFolosescFisaPersonalaScurta1();
}

bool PrimariaCurenta() {
  const TImageColection* stat = StatCurent();
  return stat && EstePrimarie(stat->Configurare());
}

bool PoartaNumeScolar(int32_t Index) {
  const TGrupaImplicita* g = CuNumeleImplicit(Index);
  return g && g->Scolara;
}

AnsiString NumeGrupaFunctiilor(const data::TListaFunctii& Functii, int32_t Index, bool Primarie) {
  const AnsiString nume = NumeGrupa(Index);
  // Only a group still named by default can be wrong for its staff; a name
  // the user gave stays.
  const TGrupaImplicita* implicita = CuNumeleImplicit(Index);
  // Code 0 ("Didactic") goes on to the positions in any institution, code 5 ("Didactic auxiliar")
  // on a town hall only, and code 7 ("Personal tesa") in none.
  if (!implicita || !(implicita->Didactica || (Primarie && implicita->Scolara))) return nume;
  AnsiString numeFunctii;
  for (int32_t i = 0; i < Functii.NumarFunctii(); ++i) {
    const data::TFunctie* f = Functii.GetFunctie(i);
    if (!f || f->Grupa != Index) continue;
    // A single teaching position settles it: the names collected so far are dropped and the
    // default name stands.
    if (f->EsteDidactica()) return nume;
    if (!numeFunctii.empty()) numeFunctii += ", ";
    numeFunctii += f->Nume;
  }
  // A group without positions has nothing to be named by and keeps its default name.
  return numeFunctii.empty() ? nume : numeFunctii;
}

AnsiString NumeGrupaInStatulCurent(int32_t Index) {
  TImageColection* stat = StatCurent();
  if (!stat || !stat->ListaFunctii()) return NumeGrupa(Index);
  return NumeGrupaFunctiilor(*stat->ListaFunctii(), Index, EstePrimarie(stat->Configurare()));
}

std::vector<int32_t> GrupeOferite(const data::TListaFunctii* Functii, const data::TListaAngajati* Angajati,
                                  bool Primarie, bool PentruNedidactica) {
  std::vector<int32_t> r;
  // Outside a town hall the employees are not consulted, so the list stays empty and every code is
  // offered.
  const std::vector<bool> folosite = Primarie ? GrupeCuAngajati(Functii, Angajati) : std::vector<bool>{};
  for (int32_t i = 0; i < NumarGrupe(); ++i) {
    if (Primarie) {
      // Still named as a school's group, whatever its positions say.
      const TGrupaImplicita* implicita = CuNumeleImplicit(i);
      // On a town hall, code 5 holding just "Referent" is named "Referent", which differs from its
      // default, so it is offered; without positions it is still "Didactic auxiliar" and counts as
      // a school's. With no position list the default name alone decides.
      const bool scolar =
          implicita && implicita->Scolara && (!Functii || NumeGrupaFunctiilor(*Functii, i, true) == implicita->Nume);
      const bool folosita = size_t(i) < folosite.size() && folosite[size_t(i)];
      // For a non-teaching position a school's group is dropped even when employees are in it.
      if (scolar && (PentruNedidactica || !folosita)) continue;
    }
    r.push_back(i);
  }
  return r;
}

std::vector<int32_t> GrupeOferiteInStatulCurent(bool PentruNedidactica) {
  const TImageColection* stat = StatCurent();
  if (!stat) return GrupeOferite(nullptr, nullptr, false, PentruNedidactica);
  const bool primarie = EstePrimarie(stat->Configurare());
  return GrupeOferite(stat->ListaFunctii(), primarie ? &stat->ListaAngajati() : nullptr, primarie, PentruNedidactica);
}

bool SporNumaiDidactic(const data::TSpor& Spor) {
  // The classes of the special-education allowance, the form-master and
  // primary-teacher bonus and the teaching-practice bonus.
  const int32_t c = Spor.Inregistrare()->GetAsimilatClasei1();
  return c == 3 || c == 4 || c == 9;
}

bool SporAcordat(const data::TListaAngajati* Angajati, const AnsiString& NumeSpor) {
  if (!Angajati) return false;
  for (int32_t i = 0; i < Angajati->NumarAngajati(); ++i)
    if (const data::TAngajat* a = Angajati->GetAngajat(i); a && AreSporul(*a, NumeSpor)) return true;
  return false;
}

// The employees are searched last, and just for a teaching bonus on a town hall. Without an
// employee list no one counts as having the bonus, so it is left off.
bool SporLasatDeoparte(bool Primarie, const data::TSpor& Spor, const data::TListaAngajati* Angajati) {
  return Primarie && SporNumaiDidactic(Spor) && !SporAcordat(Angajati, Spor.Inregistrare()->GetNumeSpor1());
}

bool ColoanaNumaiDidactica(int32_t Grupa) { return Grupa == 700 || Grupa == 800 || Grupa == 1000; }

// The first teaching employee keeps the column. An employee whose kind raises is passed over and
// the search goes on; a null or empty list leaves the column off.
bool ColoanaLasataDeoparte(bool Primarie, int32_t Grupa, const data::TListaAngajati* Angajati) {
  if (!Primarie || !ColoanaNumaiDidactica(Grupa)) return false;
  if (!Angajati) return true;
  for (int32_t i = 0; i < Angajati->NumarAngajati(); ++i) {
    const data::TAngajat* a = Angajati->GetAngajat(i);
    try {
      if (a && a->EsteDidactic()) return false;
    } catch (const platform::Exception&) {
      // An employee of an unknown kind is no teaching one.
    }
  }
  return true;
}

// The function registered with the data layer stays in place and from here on answers with the
// default names.
void UitaNumeGrupe() {
  g_nume.clear();
  g_incarcat = false;
}

}  // namespace calculation
