#include "platform/Dbase.h"

#include <shapefil.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {

void CreateEmptyDbf(const QString& windowsPath, const std::vector<DbfField>& fields) {
  // shapelib writes in place; the table is made in a private folder first
  // and only its finished bytes reach the target. Private, outside the drive folders:
  QTemporaryDir dir;
  if (!dir.isValid()) throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(windowsPath));
  const QString temp = dir.filePath(QStringLiteral("t.dbf"));
  DBFHandle h = DBFCreate(QFile::encodeName(temp).constData());
  if (!h) throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(windowsPath));
  for (const DbfField& f : fields) {
    const DBFFieldType t = f.Kind == DbfField::Type::Number ? FTDouble : FTString;
    if (DBFAddField(h, f.Name.toLatin1().constData(), t, f.Width, f.Decimals) < 0) {
      DBFClose(h);
      throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(windowsPath));
    }
  }
  DBFClose(h);
  QFile in(temp);  // the private copy, outside the drive folders
  if (!in.open(QIODevice::ReadOnly)) throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(windowsPath));
  WriteFileAtomically(windowsPath, in.readAll());
}

DbfTable ReadDbf(const QString& windowsPath) {
  // shapelib opens by name; it is given a private copy of the bytes read
  // through the folder layer, so a link or a special file in the table's
  // place is named and never read through or waited on.
  QByteArray bytes;
  if (!ReadWholeFile(NativePath(windowsPath), bytes))
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(windowsPath));
  // The private copy, outside the drive folders.
  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("t.dbf"));
  {
    QFile out(copy);  // outside the drive folders
    if (!dir.isValid() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
      throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(windowsPath));
  }
  DBFHandle h = DBFOpen(QFile::encodeName(copy).constData(), "rb");
  if (!h) throw EFOpenError(QStringLiteral("Cannot open file \"%1\".").arg(windowsPath));
  DbfTable t;
  const int n = DBFGetFieldCount(h);
  for (int i = 0; i < n; ++i) {
    char name[12] = {};
    int width = 0, decimals = 0;
    const DBFFieldType type = DBFGetFieldInfo(h, i, name, &width, &decimals);
    DbfField f;
    f.Name = QString::fromLatin1(name);
    f.Kind = (type == FTDouble || type == FTInteger) ? DbfField::Type::Number : DbfField::Type::Text;
    f.Width = width;
    f.Decimals = decimals;
    t.Fields.push_back(f);
  }
  const int records = DBFGetRecordCount(h);
  for (int r = 0; r < records; ++r) {
    QStringList row;
    for (int i = 0; i < n; ++i) row << QString::fromLatin1(DBFReadStringAttribute(h, r, i)).trimmed();
    t.Records.push_back(row);
  }
  DBFClose(h);
  return t;
}

}  // namespace platform
