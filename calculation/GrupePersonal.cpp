#include "calculation/GrupePersonal.h"


#include <QFile>
#include <QString>
#include <array>
#include <vector>

#include "calculation/GrupeFunctii.h"
#include "calculation/ImageColection.h"
#include "data/Functii.h"
#include "data/ImgCollection.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace calculation {

namespace {

struct TGrupaImplicita {
  const char* Nume;
  bool Didactica;  // a group of teaching staff
};
constexpr std::array<TGrupaImplicita, 19> kGrupeImplicite = {{{"Didactic", true},
                                                             {"Profesori", true},
                                                             {"Maistri instructori", true},
                                                             {"Invatatori", true},
                                                             {"Alt personal didactic", true},
                                                             {"Didactic auxiliar", false},
                                                             {"Didactic auxiliar (2)", false},
                                                             {"Personal tesa", false},
                                                             {"Personal tesa (2)", false},
                                                             {"Muncitori", false},
                                                             {"Didactic cumul", true},
                                                             {"Profesori cumul", true},
                                                             {"Invatatori cumul", true},
                                                             {"Maistru instructor cumul", true},
                                                             {"Didactic aux. cumul", false},
                                                             {"Muncitori cumul", false},
                                                             {"Angajati cumul", false},
                                                             {"Alta categorie 1", false},
                                                             {"Alta categorie 2", false}}};

const QString kFisier = QStringLiteral("C:\\Quendel\\numegrupe.txt");

bool g_incarcat = false;
std::vector<AnsiString> g_nume;

}  // namespace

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

AnsiString NumeGrupa(int32_t Index) {
  if (Index < 0) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
  if (!g_incarcat) {
    if (Index < static_cast<int32_t>(kGrupeImplicite.size())) return kGrupeImplicite[size_t(Index)].Nume;
  } else if (Index < static_cast<int32_t>(g_nume.size())) {
    return g_nume[Index];
  }
  return "Grupa neidentificata (" + std::to_string(Index) + ")";
}

AnsiString NumeGrupaFunctiilor(const data::TListaFunctii& Functii, int32_t Index) {
  const AnsiString nume = NumeGrupa(Index);
  // Only a group still named as a teaching group by default can be wrong
  // for its staff; a name the user gave stays.
  if (Index >= static_cast<int32_t>(kGrupeImplicite.size())) return nume;
  const TGrupaImplicita& implicita = kGrupeImplicite[size_t(Index)];
  if (!implicita.Didactica || nume != implicita.Nume) return nume;
  AnsiString numeFunctii;
  for (int32_t i = 0; i < Functii.NumarFunctii(); ++i) {
    const data::TFunctie* f = Functii.GetFunctie(i);
    if (!f || f->Grupa != Index) continue;
    if (f->EsteDidactica()) return nume;
    if (!numeFunctii.empty()) numeFunctii += ", ";
    numeFunctii += f->Nume;
  }
  return numeFunctii.empty() ? nume : numeFunctii;
}

AnsiString NumeGrupaInStatulCurent(int32_t Index) {
  TImageColection* stat = StatCurent();
  if (!stat || !stat->ListaFunctii()) return NumeGrupa(Index);
  return NumeGrupaFunctiilor(*stat->ListaFunctii(), Index);
}

void UitaNumeGrupe() {
  g_nume.clear();
  g_incarcat = false;
}

}  // namespace calculation
