// Loading a utility library: it must export UtilInfo (never called),
// UtilInit (given the root object) and UtilExec (called with 0). The command-
// line utility mode and month closing both use it and give their own messages.
#pragma once

#include <QString>

namespace shell {

enum class TStareUtilitar {
  Executat,       // UtilInit and UtilExec ran
  NuSeIncarca,    // "Eroare la initializarea modulului utilitar %s"
  LipsaUtilInfo,  // "%s nu este utilitar de initializare. Nu gasesc UtilInfo!"
  LipsaUtilInit,  // "%s este un utilitar de initializare implementat gresit. Nu gasesc UtilInit"
  LipsaUtilExec,  // "%s este un utilitar de initializare implementat gresit. Nu gasesc UtilExec"
};

struct TRezultatUtilitar {
  TStareUtilitar Stare = TStareUtilitar::NuSeIncarca;
  int Rezultat = -1;  // what UtilExec answered (0 = success at month closing)
  // What went wrong, in the library's words, when UtilExec answered other
  // than 0 and the library exports UtilEroare (a UTF-8 text, or null).
  QString Eroare;
};

// Loads the library by path, checks its three exports, calls UtilInit with
// Radacina and UtilExec with 0, and unloads it, also when a call raises (the
// exception then goes on to the caller). A library that failed may say why
// through the optional export UtilEroare.
TRezultatUtilitar RuleazaUtilitar(const QString& Cale, void* Radacina);

// The message of a failed state, formatted with the library's name; empty
// for Executat.
QString MesajUtilitar(TStareUtilitar Stare, const QString& Cale);

// The message of a library that ran and failed (UtilExec other than 0): its
// own words, which month closing shows after its "Arhivarea a esuat." too.
QString MesajUtilitarEsuat(const TRezultatUtilitar& Rezultat, const QString& Cale);

}  // namespace shell
