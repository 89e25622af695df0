// Windows of the higher layers (employees, current month, configuration,
// printing) reached from the shell. Each layer registers at start-up how its
// windows are made; while one is not registered the command that would open
// it says so and nothing else happens.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace shell {

// The message of a command whose window is not registered.
QString MesajIndisponibil();

// Opens a window by its class name; Meniu is the window that opened it. The
// main menu hides itself once the opener returns; the opened window shows
// Meniu again when it closes.
using Deschizator = std::function<void(QWidget* Meniu)>;
void InregistreazaDeschizator(const QString& Clasa, Deschizator Functie);
bool AreDeschizator(const QString& Clasa);
// Runs the opener; without one shows MesajIndisponibil() and answers false.
bool Deschide(const QString& Clasa, QWidget* Meniu);
// Registered class names (tests walk them).
QStringList DeschizatoriInregistrati();
void StergeDeschizatorii();

// Creators of the long-lived windows that the start-up makes in its fixed
// order; a class without a creator is skipped (its log line stays).
using Creator = std::function<void()>;
void InregistreazaFereastraDePornire(const QString& Clasa, Creator Functie);
bool CreeazaFereastraDePornire(const QString& Clasa);
bool AreFereastraDePornire(const QString& Clasa);
// Registered class names (tests walk them).
QStringList FerestreDePornireInregistrate();

// The root object handed to utility libraries; null until its layer registers it.
void InregistreazaInterfataRadacina(std::function<void*()> Radacina);
void* InterfataRadacina();

}  // namespace shell
