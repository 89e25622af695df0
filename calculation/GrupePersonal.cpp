#include "calculation/GrupePersonal.h"

#include <QFile>
#include <QString>
#include <array>
#include <vector>

#include "data/ImgCollection.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"

namespace calculation {

namespace {

constexpr std::array<const char*, 19> kGrupeImplicite = {"Didactic",
                                                         "Profesori",
                                                         "Maistri instructori",
                                                         "Invatatori",
                                                         "Alt personal didactic",
                                                         "Didactic auxiliar",
                                                         "Didactic auxiliar (2)",
                                                         "Personal tesa",
                                                         "Personal tesa (2)",
                                                         "Muncitori",
                                                         "Didactic cumul",
                                                         "Profesori cumul",
                                                         "Invatatori cumul",
                                                         "Maistru instructor cumul",
                                                         "Didactic aux. cumul",
                                                         "Muncitori cumul",
                                                         "Angajati cumul",
                                                         "Alta categorie 1",
                                                         "Alta categorie 2"};

const QString kFisier = QStringLiteral("C:\\Quendel\\numegrupe.txt");

bool g_incarcat = false;
std::vector<AnsiString> g_nume;

}  // namespace

void IncarcaNumeGrupe() {
  platform::ForceDirectories(QStringLiteral("C:\\Quendel"));
  if (!platform::FileExists(kFisier)) {
    QByteArray continut;
    for (const char* n : kGrupeImplicite) continut += QByteArray(n) + "\r\n";
    try {
      platform::WriteFileAtomically(kFisier, continut);
    } catch (const platform::Exception&) {
      // Reported below as the file that still does not exist.
    }
  }
  if (!platform::FileExists(kFisier)) throw platform::Exception("BUG");
  QFile f(platform::NativePath(kFisier));
  if (!f.open(QIODevice::ReadOnly)) throw platform::Exception("BUG");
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
    if (Index < static_cast<int32_t>(kGrupeImplicite.size())) return kGrupeImplicite[Index];
  } else if (Index < static_cast<int32_t>(g_nume.size())) {
    return g_nume[Index];
  }
  return "Grupa neidentificata (" + std::to_string(Index) + ")";
}

void UitaNumeGrupe() {
  g_nume.clear();
  g_incarcat = false;
}

}  // namespace calculation
