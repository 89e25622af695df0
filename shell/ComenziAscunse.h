// The main menu's one-off commands: the conversion to the new leu, the
// January 2010 tables and the division of the teaching norms by 4. They
// change the current statement in memory; the next save writes it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

class QWidget;

namespace shell {

// 10,000 old lei to one new leu: below 5000 unchanged; else the quotient,
// plus one when the remainder is above 4900.
int64_t ConversieLeuNou(int64_t Valoare);

// Each runs on the current statement; Meniu (may be null) carries the
// progress in its caption. A command that did not run to its end (the
// question answered otherwise, a failure already shown) raises EAbort, so
// that its button stays.
//
// The conversion and the division of norms run all or nothing: the three
// data files are saved first, and any failure reads them back into the
// current statement before its message is shown.
void PregatesteLeulNou(QWidget* Meniu);
// Answers the employees left for manual completion.
QStringList CompleteazaTabeleIan2010(QWidget* Meniu);
void ImparteNormeleLa4(QWidget* Meniu);

// Called at each employee of the conversion and of the January 2010 tables
// with the command's name and the employee's position from 1 (tests inject
// failures through it).
using PasComanda = std::function<void(const QString& Comanda, int Pozitie)>;
PasComanda SetPasComanda(PasComanda Pas);

// Registers "ConversieLeuNou", "CompleteazaIan2010", "ImparteNormeleLa4"
// and "TTransferDate" with the shell's openers.
void InregistreazaComenzileAscunse();

}  // namespace shell
