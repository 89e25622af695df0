/*
 * Writes a Paradox table of persons at a Windows path, creating its folder first, so that import
 * tests can find addresses in it. Each row's cells are matched to the column names by position, so
 * the order of the names must stay that of RandPersoana.
 */
#include "tests/taxsheets/PersoaneTestSupport.h"

#include "platform/Paradox.h"
#include "platform/Paths.h"

namespace taxtest {

// A person table as the payroll program keeps it, written with pxlib.
void TabelPersoane(const QString& windowsPath, const std::vector<RandPersoana>& randuri) {
  using platform::ParadoxField;
  using platform::ParadoxType;
  const char* const nume[] = {"CNP", "Localitate", "Judet", "Numar", "CodPostal", "Bloc", "Scara", "Etaj", "Ap"};
  std::vector<ParadoxField> campuri;
  for (const char* n : nume) campuri.push_back({n, ParadoxType::Alpha, 40});
  // Rows have nine cells, so this tenth column is never given a value.
  campuri.push_back({"Nume", ParadoxType::Alpha, 40});
  platform::ForceDirectories(platform::ExtractFilePath(windowsPath));
  platform::CreateParadoxTable(windowsPath, campuri);
  std::vector<std::vector<std::pair<std::string, platform::ParadoxValue>>> r;
  for (const RandPersoana& rand : randuri) {
    std::vector<std::pair<std::string, platform::ParadoxValue>> v;
    // An empty cell is left out of the row instead of being written as empty text.
    for (size_t i = 0; i < rand.size(); ++i)
      if (!rand[i].empty()) v.push_back({nume[i], platform::ParadoxValue::Text(rand[i])});
    r.push_back(std::move(v));
  }
  platform::AppendParadoxRows(windowsPath, r);
}

}  // namespace taxtest
