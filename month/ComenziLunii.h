// The month's documents and tables started from the current-month window.
// Each lives in its own files and registers its command here at start-up
// (month::InregistreazaFerestreleStatului and the registrations it calls);
// the window runs a command by its name and, while one is not registered,
// its button says so and nothing else happens.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace month {

// What the current-month window hands a command.
struct TCerereLuna {
  QWidget* Fereastra = nullptr;  // the current-month window (owner, shown again after)
  int Varianta = 0;              // pay-slip variant 0 to 5, summary variant
  int Banca = -1;                // index in the configuration's bank list
  int Tip = 0;                   // bank slips: 0 personal accounts, 1 advances, 2 rest to pay
};

// Names of the commands (the window's own captions where it has one).
inline const QString ComandaStateDeAvans = QStringLiteral("STATE DE AVANS");
inline const QString ComandaFluturasi = QStringLiteral("FLUTURASI");
inline const QString ComandaBorderouBanca = QStringLiteral("BORDEROU BANCA");
inline const QString ComandaListaNominala = QStringLiteral("Lista nominala cu angajatii unitatii");
inline const QString ComandaListaSemnaturi = QStringLiteral("Lista de semnaturi");
inline const QString ComandaFelPrestatii = QStringLiteral("TABEL FEL PRESTATII");
inline const QString ComandaSalariul13 = QStringLiteral("Salariul 13");
inline const QString ComandaCopiazaCentralizare = QStringLiteral("Copiaza pentru centralizare");

using ComandaLunii = std::function<void(const TCerereLuna&)>;
void InregistreazaComandaLunii(const QString& Nume, ComandaLunii Functie);
bool AreComandaLunii(const QString& Nume);
// Runs the command; without one shows shell::MesajIndisponibil() and answers false.
bool RuleazaComandaLunii(const QString& Nume, const TCerereLuna& Cerere);
QStringList ComenziLuniiInregistrate();
void StergeComenzileLunii();

}  // namespace month
