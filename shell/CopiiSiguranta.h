// The safety copies of an institution's data: the backup rotation of the
// data folder, the daily snapshot's file list and archive, the framed safe
// copies and the emergency copy written when an exception escapes.
#pragma once

#include <QIODevice>
#include <QString>
#include <functional>
#include <vector>

#include "platform/CodePage.h"

namespace platform {
class Exception;
}

namespace shell {

using platform::AnsiString;

inline constexpr const char* kMarcajFaraBackup = "C:\\skip.zev.bk";
inline constexpr const char* kMarcajZilnic = "C:\\Quendel\\bkazi.txt";
inline constexpr const char* kCopieZilnica = "C:\\Quendel\\safecopy.safe";
inline constexpr const char* kRegsKey = "C:\\Quendel\\regs.key";
inline constexpr const char* kArhivaTemporara = "C:\\temp\\my_zev_zip.zip";
// The largest source the framed copies hold: 0xFFFF frames of 100 bytes.
inline constexpr long long kMaxCopieSigura = 0xFFFFLL * 100;

// The progress step of the backup window; the window registers it while it
// exists (empty: no window).
void SetPasProgresBackup(std::function<void()> pas);
void PasProgresBackup();

// Deletes every file and, depth first, every folder below Folder (a Windows
// path); the folder itself stays. An empty name deletes nothing.
void StergeDirector(const QString& Folder);

// Ten generations of plain copies of the data folder CaleDate in its
// "backup" folder; nothing when "C:\skip.zev.bk" exists or no data folder
// is set.
void RotesteBackup();
// The Romanian message naming a safety copy's folder (a Windows path) that
// could not be removed whole, with the first file that stayed in it.
QString CopieBlocata(const QString& Folder);

// True when "C:\Quendel\bkazi.txt" holds today's date; otherwise writes it
// and answers false.
bool BackupFacutAzi();

// The snapshot's recursive file list: "D:" + folder, "F:" + file.
void ListeazaFisiereDate(const AnsiString& Folder, std::vector<AnsiString>& List);

// Builds the snapshot archive of the "F:" lines and copies it over Target
// (atomically); the temporary archive is removed in every case.
void GenereazaCopiaZilnica(const std::vector<AnsiString>& Lista, const QString& Target);

// Rotates "safe_1.safe" ... "safe_5.safe" and writes the snapshot framed as
// "safe_5.safe"; nothing without "C:\Quendel\safecopy.safe". A snapshot too
// large for the frames is refused before any copy is touched.
void RotesteCopiiSigure();

// Writes the frames of the whole Source into Destination; raises
// "Nu pot safe-sav'a chestii mai lungi de FFFF * 100 bytes" for a source of
// more than 65535 frames, before anything is written.
void ScrieCopieSigura(QIODevice& Source, QIODevice& Destination);

// The emergency copy of the three data files of CaleDate, compressed as
// "<CaleDate>SAFE<n>.gz"; returns its name. Raises when a data file is missing.
QString CopieDeUrgenta(const QString& ClasaExceptiei, const QString& MesajExceptie);
QString CopieDeUrgenta(const platform::Exception& E);

}  // namespace shell
