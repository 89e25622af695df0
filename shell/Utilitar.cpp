/*
 * Runs an external utility library and words the outcome for the caller. RuleazaUtilitar records
 * in its result how far it got. MesajUtilitar then words a stop before UtilExec ran, and
 * MesajUtilitarEsuat a run that answered other than 0, so at most one of the two texts is
 * non-empty.
 */
#include "shell/Utilitar.h"

#include "platform/Library.h"

namespace shell {

namespace {
// Frees the library on each early return and when a call raises.
struct Descarca {
  platform::LibraryHandle h;
  ~Descarca() {
    if (h) platform::FreeLibrary(h);
  }
};
}  // namespace

TRezultatUtilitar RuleazaUtilitar(const QString& Cale, void* Radacina) {
  TRezultatUtilitar r;
  Descarca lib{platform::LoadLibrary(Cale)};
  if (!lib.h) return r;
  using Init = void (*)(void*);
  using Exec = int (*)(int);
  if (!platform::GetProcAddress(lib.h, "UtilInfo")) {
    r.Stare = TStareUtilitar::LipsaUtilInfo;
    return r;
  }
  auto init = platform::GetProc<Init>(lib.h, "UtilInit");
  if (!init) {
    r.Stare = TStareUtilitar::LipsaUtilInit;
    return r;
  }
  auto exec = platform::GetProc<Exec>(lib.h, "UtilExec");
  if (!exec) {
    r.Stare = TStareUtilitar::LipsaUtilExec;
    return r;
  }
  // UtilInit runs only once all three exports are found, so a library lacking UtilExec is left
  // unstarted.
  init(Radacina);
  r.Rezultat = exec(0);
  r.Stare = TStareUtilitar::Executat;
  using Eroare = const char* (*)();
  // The text is copied into a QString before lib unloads the library, whose memory the pointer may
  // lead into.
  if (r.Rezultat != 0)
    if (auto eroare = platform::GetProc<Eroare>(lib.h, "UtilEroare"))
      if (const char* text = eroare()) r.Eroare = QString::fromUtf8(text);
  return r;
}

QString MesajUtilitar(TStareUtilitar Stare, const QString& Cale) {
  switch (Stare) {
    case TStareUtilitar::Executat:
      return QString();
    case TStareUtilitar::NuSeIncarca:
      return QStringLiteral("Eroare la initializarea modulului utilitar %1").arg(Cale);
    case TStareUtilitar::LipsaUtilInfo:
      return QStringLiteral("%1 nu este utilitar de initializare. Nu gasesc UtilInfo!").arg(Cale);
    case TStareUtilitar::LipsaUtilInit:
      return QStringLiteral("%1 este un utilitar de initializare implementat gresit. Nu gasesc UtilInit").arg(Cale);
    case TStareUtilitar::LipsaUtilExec:
      return QStringLiteral("%1 este un utilitar de initializare implementat gresit. Nu gasesc UtilExec").arg(Cale);
  }
  return QString();
}

QString MesajUtilitarEsuat(const TRezultatUtilitar& Rezultat, const QString& Cale) {
  // A library that never ran still holds the initial Rezultat of -1, so the state is tested too.
  if (Rezultat.Stare != TStareUtilitar::Executat || Rezultat.Rezultat == 0) return QString();
  return QStringLiteral("Utilitarul %1 a esuat (rezultatul %2)%3")
      .arg(Cale)
      .arg(Rezultat.Rezultat)
      .arg(Rezultat.Eroare.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + Rezultat.Eroare);
}

}  // namespace shell
