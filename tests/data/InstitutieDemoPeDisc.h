// The demo institution written to "C:\Date\" of a temporary root and
// registered as the current statement, for the tests of the three data files
// as the program saves and loads them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <memory>
#include <vector>

#include "AngajatTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace datatest {

class TInstitutieDemoPeDisc {
 public:
  static inline const data::AnsiString kFolder = "C:\\Date\\";
  static constexpr const char* kFisiere[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

  TInstitutieDemoPeDisc() : stat(tools::CreeazaInstitutiaDemo(0)) {
    QDir().mkpath(root.Native("C:\\Date"));
    tools::ScrieInstitutiaDemo(kFolder);
    data::InregistreazaStatele(
        [this](int32_t i) -> data::IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
        [this]() -> data::IStatDePlata* { return stat.get(); });
    data::CaleDate = kFolder;
  }
  ~TInstitutieDemoPeDisc() {
    data::InregistreazaStatele({}, {});
    data::CaleDate.clear();
  }
  TInstitutieDemoPeDisc(const TInstitutieDemoPeDisc&) = delete;
  TInstitutieDemoPeDisc& operator=(const TInstitutieDemoPeDisc&) = delete;

  QString Cale(const char* nume) const { return platform::FromAnsi(kFolder) + nume; }
  QByteArray Fisier(const char* nume) const { return root.ReadFile(Cale(nume)); }
  void Scrie(const char* nume, const QByteArray& b) const { root.WriteFile(Cale(nume), b); }
  // The three files' bytes, in the order of kFisiere.
  std::vector<QByteArray> Fisierele() const {
    std::vector<QByteArray> f;
    for (const char* n : kFisiere) f.push_back(Fisier(n));
    return f;
  }

  testsupport::TempRoot root;
  std::unique_ptr<data::TDateStatDePlata> stat;
};

}  // namespace datatest
