// The recorded-names test's means: a step of the road run with its records
// on (the file layer's own, QUENDEL_FS_LOG, the system's through the
// interposer, tests/sysrecord, and on the recorded run, strace's trace of
// the system calls), the kinds and fingerprints of what stands at a path,
// and the copies of the drive root between steps.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <set>
#include <vector>

#include "tests/support/SysRecord.h"

namespace numele_inregistrate {

// One step of the road: a built program, its parameters and what its
// environment adds, and the road walked through its windows.
struct Pas {
  QString Nume;
  QString Program;
  QStringList Parametri;
  QStringList Mediu;  // "NAME=value"
  // The pilot's script (tools/display/Pilot.cpp), one command a line: the
  // clicks that walk a user's road inside the program. Headless all the
  // same: messages are lines (named or not, the test reads them), questions
  // are answered from QUENDEL_ANSWERS, and the windows that wait for a user
  // only in a window session close as the program's headless run has them;
  // the pilot clicks what stays open (the windows, the report preview and
  // its print dialog).
  QString Pilot{};
  // Only prepares the state of the next steps (a tool run on it): neither
  // recorded nor planted at.
  bool Pregatire = false;
  // The documents the road prints, each by the name its PDF takes
  // ("Lista nominala" for "C:\Temp\Lista nominala_1.pdf").
  QStringList Tiparite{};
};

struct Rulare {
  bool Terminata = false;  // within the time limit
  int Stare = -1;
  QStringList Linii;  // standard error
  // The pilot's script walked to its end ("PILOT|GATA"), when it has one.
  bool DrumGata = false;
  // The layer's record: native path -> the operations on it.
  std::map<QString, std::set<QString>> Atinse;
  // The system's record.
  std::vector<testsupport::SysCall> Sistem;
  // strace's record, on a traced run: every call that takes or resolves a
  // path, raw system calls and the C library's own included.
  std::vector<testsupport::SysCall> Urma;
};

// Runs a step on a drive root; its records and its private area (the
// temporary, home, cache and run-time folders the process is given, which
// nobody else writes in) are below `lucru`, emptied first. A run that does
// nothing for two minutes (no processor time, no thread running or waiting
// on the disk, in it or in what it started) is killed.
// FaraVerificareaScurgerilor leaves out a sanitized program's leak check at
// its exit (half a planted run's time): the road's twin run walks every step
// with it. `urmarita`: run under strace too (a sanitized program without
// its leak check, which cannot run traced).
enum Scurgeri { CuVerificareaScurgerilor, FaraVerificareaScurgerilor };
Rulare Ruleaza(const Pas& pas, const QString& root, const QString& lucru, Scurgeri scurgeri = CuVerificareaScurgerilor,
               bool urmarita = false);

// The private area of runs in `lucru`.
QString ZonaPrivata(const QString& lucru);

// What stands at a path, without following it: "-" nothing, "f" a file,
// "d" a folder, "l>target" a link, "p" a FIFO, "?" anything else.
QString Fel(const QString& cale);
// Everything below a folder by name, kind and content.
QByteArray Amprenta(const QString& dosar);
// Copies what a folder holds into another as it is (links as links, modes
// and times kept); empties a folder (`siEl`: removes it too, or what else
// stands at that path). Links are never followed.
bool Copiaza(const QString& din, const QString& in);
bool Goleste(const QString& dosar, bool siEl = false);

// Where a path of the system's record lies, seen from a drive root.
enum class Loc {
  InDrive,    // below a drive folder: the layer's
  Root,       // the root itself or its own files beside the drive folders
  Private,    // the run's private area
  Device,     // /dev/null and the like: writing there changes nothing
  Elsewhere,  // anything else outside
};
// `relativ` gets the path below the root ("c/Quendel/...").
Loc Unde(const QString& cale, const QStringList& radacini, const QString& privat, QString* relativ = nullptr);

// The documents of a step that did not print: a document printed is named
// by the message of its print ("Documentul a fost salvat ca PDF: <path>"),
// and its PDF, below the root, has pages. One line a document.
QStringList Netiparite(const Pas& pas, const Rulare& r, const QString& root);

// The system's calls inside the drive folders that the layer did not record:
// a call is the layer's when the layer recorded the same kind of operation
// on its path (an open for an open, a rename for a rename, a delete for a
// removal, a mkdir for a folder made), or when it opens a folder the layer
// reached a name below. A program started from a drive folder by its name,
// or a library loaded by its name, is never the layer's; a program started
// through the descriptor the layer opened is its open. What such a program
// does once started (a bank's, outside the system) is its own: only its
// writes outside count (ScrieriAfara). One line a call.
QStringList NevazuteDeStrat(const Rulare& r, const QStringList& radacini, const QString& privat);
// strace's calls inside the drive folders that the layer did not record,
// looks (stat, access, readlink) included: as NevazuteDeStrat, but a look
// is the layer's only when the layer recorded a look at that path, and a
// name looked for and not there counts as much as one found (the program
// decided on it), and a call that follows a link at its last name (a stat,
// an open without O_NOFOLLOW) is never the layer's, whatever the layer
// recorded at that path: a library's own call on a path the layer opened
// or vetted fails too. One line a call.
QStringList NevazuteDeUrmarire(const Rulare& r, const QStringList& radacini, const QString& privat);
// The paths inside the drive folders the layer recorded opening or creating
// that strace's record holds no call at: a trace that misses them is
// broken (its paths resolved wrongly), and its silence proves nothing.
QStringList LipsaDinUrmarire(const Rulare& r, const QStringList& radacini, const QString& privat);
// The system's calls that write outside the drive folders, the root's own
// files and the run's private area (an unnamed temporary, which nobody can
// reach by a name, aside).
QStringList ScrieriAfara(const Rulare& r, const QStringList& radacini, const QString& privat);
// The same, from strace's record.
QStringList ScrieriAfaraUrmarite(const Rulare& r, const QStringList& radacini, const QString& privat);

}  // namespace numele_inregistrate
