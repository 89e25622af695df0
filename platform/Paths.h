// Windows paths as the program speaks them ("C:\Quendel\debug.txt"), mapped
// onto folders below one root: drive X is the folder "x/" below the root.
#pragma once

#include <QString>

namespace platform {

// The root below which the drive folders lie: $QUENDEL_ROOT, else
// ~/.local/share/quendel. Read at every call so tests may change it.
QString RootFolder();

// The native path of a Windows path. Existing components are found without
// regard to letter case, as Windows does; missing ones keep the case given.
// A rooted path without a drive ("\a") is on drive C. A path that exists as a
// native path (an absolute Linux path given on a command line) is taken as it
// is. A relative path stays relative to the current folder.
QString NativePath(const QString& windowsPath);

// The Windows path of a native path below the root ("<root>/c/Quendel/x" gives
// "C:\Quendel\x"); a native path outside the root is returned unchanged.
QString WindowsPath(const QString& nativePath);

// A path taken from a file or a parameter (a data folder), resolved inside
// the drive folders: a relative path is taken from the current folder when
// that lies on a drive, else from the install folder "C:\Quendel\"; "." and
// ".." are resolved by their spelling. Empty when a ".." climbs above its
// drive's root (the caller refuses the path). A path that is already whole
// (a drive or a network path, no "." or "..") comes back as it was given.
QString ResolveInsideDrives(const QString& path);

bool FileExists(const QString& windowsPath);       // an existing file (not a folder)
bool DirectoryExists(const QString& windowsPath);  // an existing folder
// The changes below go through the folder layer (SafeFs.h): no link is
// followed, a link is removed or renamed as itself.
bool ForceDirectories(const QString& windowsPath); // creates every missing folder; true on success
bool CreateDir(const QString& windowsPath);        // one level; false when the parent is missing
bool DeleteFile(const QString& windowsPath);       // a file or a link, never a folder
bool RenameFile(const QString& from, const QString& to);  // never over an existing name
long long FileSize(const QString& windowsPath);    // -1 when absent

// Path pieces in Windows spelling.
QString ExtractFilePath(const QString& path);      // up to and including the last '\' or ':'
QString ExtractFileName(const QString& path);
QString ExtractFileExt(const QString& path);       // with the '.', empty when none
QString IncludeTrailingBackslash(const QString& path);
QString ExcludeTrailingBackslash(const QString& path);

// The install folder of the payroll program, "C:\Quendel\".
QString InstallFolder();

}  // namespace platform
