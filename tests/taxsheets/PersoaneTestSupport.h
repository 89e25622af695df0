// Person tables of the payroll program, made in the test's root.
#pragma once

#include <QString>
#include <array>
#include <string>
#include <vector>

namespace taxtest {

// CNP, Localitate, Judet, Numar, CodPostal, Bloc, Scara, Etaj, Ap.
using RandPersoana = std::array<std::string, 9>;
void TabelPersoane(const QString& windowsPath, const std::vector<RandPersoana>& randuri);

}  // namespace taxtest
