/*
 * Stores a factor table as a stream: the column count first, then the cells as ANSI strings, of
 * which the reader expects twelve per column. Saving and loading files go through the in-memory
 * pair ScrieTabelFactori and CitesteTabelFactori, which must keep the same field order.
 */
#include "employees/TabelFactori.h"

#include <QBuffer>
#include <QFile>

#include "data/ValueStream.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/SafeFs.h"

namespace employees {

QByteArray ScrieTabelFactori(int coloane, const QStringList& valori) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  {
    data::TWriter w(buf);
    w.WriteInteger(coloane);
    for (const QString& v : valori) w.WriteString(platform::ToAnsi(v));
    // Moves what the writer still holds into b before b is returned.
    w.FlushBuffer();
  }
  return b;
}

void SalveazaTabelFactori(const QString& caleNativa, int coloane, const QStringList& valori) {
  platform::AtomicFileWriter f(caleNativa, platform::AtomicFileWriter::PathKind::Native);
  f.Write(ScrieTabelFactori(coloane, valori));
  f.Commit();
}

QStringList CitesteTabelFactori(const QByteArray& continut, int coloane) {
  QBuffer buf;
  buf.setData(continut);
  buf.open(QIODevice::ReadOnly);
  data::TReader r(buf);
  if (r.ReadInteger() != coloane) throw platform::Exception(QStringLiteral("Numarul de coloane difera"));
  QStringList valori;
  // The number of cells is not stored: 3 columns mean 36 strings, so the saved list must hold at
  // least that many.
  for (int i = 0; i < coloane * 12; ++i) valori << platform::FromAnsi(r.ReadString());
  return valori;
}

QStringList IncarcaTabelFactori(const QString& caleNativa, int coloane) {
  QFile f;
  if (!platform::OpenForReading(f, caleNativa))
    throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(caleNativa));
  return CitesteTabelFactori(f.readAll(), coloane);
}

}  // namespace employees
