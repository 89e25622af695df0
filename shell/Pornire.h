// The program block of the payroll program: from the write test to the
// shut-down's export and saving.
#pragma once

#include <QApplication>
#include <QStringList>
#include <functional>

#include "platform/CodePage.h"

namespace shell {

// The application object: an exception that reaches the event loop is shown
// with its class name and message, and the program goes on.
class TAplicatie : public QApplication {
 public:
  TAplicatie(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // Runs one delivery; an exception is shown as the start-up's general
  // handler shows it and the delivery answers false.
  static bool LivreazaSigur(const std::function<bool()>& Livrare);
};

// Exit statuses of the program.
enum TStareIesire { IesireNormala = 0, IesireEroare = 1, IesireRefuzata = 2 };

// Runs the program block with the command-line parameters (without the
// program path) and returns the process's exit status.
int ProgramZev(const QStringList& Parametri);

// True with exactly one parameter "pregateste_centralizator" or
// "pregateste_ff" (exact case).
bool ModPregatire(const QStringList& Parametri);
// True with exactly one parameter naming an existing file under 4096 bytes.
bool ParametruFisierMic(const QStringList& Parametri);

// What the program does after its checks, by its parameters.
enum class TModPornire {
  MeniuPrincipal,  // no parameter, or a description file
  Export,          // the export mode for the consolidation program
  Utilitar,        // the first parameter names a file: load it as a utility library
  UtilitarLipsa,   // "Utilitarul %s nu poate fi gasit!"
};
TModPornire ModulDePornire(const QStringList& Parametri);

// Writes "testfile.txt" ("test file") into the folder and every folder below
// it and reads it back; raises the start-up's message naming the first folder
// that fails, with the real reason when it is not a missing right (a full or
// read-only disk).
void ValideazaDreptDeScriere(const QString& Radacina);
// How deep below a root, and in how many folders, the write test looks: the
// program's own folders lie a few levels down.
constexpr int kNiveleTestScriere = 8;
constexpr int kFoldereTestScriere = 1000;
// The folders the write test tries, in order (the root first, a folder
// before its subfolders); *LasatDeoparte gets the first folder it leaves
// out past those limits, empty when none.
QStringList FoldereleTestuluiDeScriere(const QString& Radacina, QString* LasatDeoparte = nullptr);
// Why a write into a folder failed when it is not a missing right: the
// Romanian reason, else empty.
QString MotivulScrieriiEsuate(const QString& Folder);

// The institution step: fills ListaUnitati, the identity texts, CaleDate and
// IndexUnitateCurenta from the description file or the stored list (with the
// choice dialog when there are two or more and not in export mode). Raises
// EAbort when the choice is cancelled, and the two registry errors.
// A data folder taken from a description file or the stored list whose ".."
// climbs out of the drive folders raises EInOutError with its message.
void PasulUnitatii(const QStringList& Parametri);

// A data folder taken from `sursa` (a Romanian phrase naming the file),
// resolved inside the drive folders and ending in its separator; raises
// EInOutError naming it when it is empty or climbs out.
platform::AnsiString CaleInDiscuri(const platform::AnsiString& cale, const QString& sursa);
// The message of a damaged stored institution list, saying what is wrong.
QString ListaUnitatilorDeteriorata(const QString& ce);

}  // namespace shell
