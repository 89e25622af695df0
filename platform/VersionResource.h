// Stand-in for the version resource of an executable file. Our programs get
// their version compiled in (the running program's own resource, which a
// program may replace at start-up); every other file has none.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform {

struct VersionResource {
  uint16_t Language = 0x0418;  // Romanian
  uint16_t CodePage = 1250;
  QMap<QString, QString> Strings;  // "CompanyName", "FileVersion", ...
  QByteArray FixedInfo;            // the fixed part, 52 bytes

  // Looks a value up by its query path ("\", "\VarFileInfo\Translation",
  // "\StringFileInfo\041804e2\FileVersion"); runs of '\' count as one, as the
  // system's query does. False when the resource lacks it.
  bool Query(const QString& subBlock, QByteArray& value) const;
  bool QueryText(const QString& subBlock, QString& value) const;
};

// A resource holding the given strings, its fixed part made from the
// dotted numbers of "FileVersion".
VersionResource MakeVersionResource(const QMap<QString, QString>& strings);

// The running program's file name (native path).
QString ProgramFileName();

// Replaces the running program's compiled-in resource.
void SetProgramVersionResource(const VersionResource& resource);

// The size of the version information of a file (Windows or native path);
// 0 when it has none.
int VersionInfoSize(const QString& fileName);
// The version information of a file, when it has any.
std::optional<VersionResource> ReadVersionResource(const QString& fileName);

}  // namespace platform
