// The program's side of the objects handed to utility libraries: one object
// of each kind, made when the program starts and never freed. Every answer is
// read from the current statement at the moment of the call, so the same
// objects serve whichever institution is active.
#pragma once

#include "month/ComunicationInterface.h"

namespace month {

// The root handed to UtilInit by month closing and by the command-line
// utility mode.
extern InterfataComunicare* const InterfataRadacina;

// Hands the root to the start-up's loader of utility libraries, so that the
// command-line utility mode gives libraries the same root as month closing.
void InregistreazaInterfataRadacina();

// The five context functions, as FunctiiContext hands them out.
calculation::TContext* CreeazaContextCuTablou();
void GolesteTablouContext(calculation::TContext* Context);
void PregatesteContext(calculation::TContext* Context, data::TAngajat* Angajat);
void ActualizeazaColoaneStat(int32_t Varianta);
void ElibereazaContext(calculation::TContext* Context);

// A dependant's deduction: Factor x base deduction as a 64-bit product,
// divided by 100000 toward zero, plus one when the product is positive and
// its remainder is above 50000 (exactly 50000 does not round up).
int32_t DeducereDinFactor(int32_t Factor, int32_t DeducereaPersonalaDeBaza);

}  // namespace month
