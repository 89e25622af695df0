// The monthly export file: the writer of the current statement's export,
// the benefit-kind flags it brings in line first, and the export into the
// data folder's "Export" tree. The reader is data::TFisierExport.
#pragma once

#include <QIODevice>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TWriter;
}

namespace shell {

using platform::AnsiString;
using TListaTrace = std::vector<AnsiString>;

// The value writer of the export with its optional trace: one line per value.
class TTextWriter {
 public:
  // The trace list is not owned; null for no trace.
  TTextWriter(QIODevice& Destinatie, TListaTrace* Trace, int Buffer = 1024);
  ~TTextWriter();  // flushes
  TTextWriter(const TTextWriter&) = delete;
  TTextWriter& operator=(const TTextWriter&) = delete;

  void ScrieInteger(int32_t Valoare, const AnsiString& Eticheta = {});
  void ScrieInt64(int64_t Valoare, const AnsiString& Eticheta = {});
  void ScrieBoolean(bool Valoare, const AnsiString& Eticheta = {});
  void ScrieText(const AnsiString& Valoare, const AnsiString& Eticheta = {});
  void Flush();

 private:
  std::unique_ptr<data::TWriter> writer_;
  TListaTrace* trace_;
};

// Brings every employee's seven benefit-kind flags in line with the month.
void ActualizeazaFelPrestatii();

// Exports the current statement to FileName (a Windows path). The file is
// rewritten, atomically, only when its content after the counter changed;
// then its ".done" companion is deleted. With a trace list, one line per
// value is appended to it.
void ScrieFisierExport(const AnsiString& FileName, TListaTrace* Trace = nullptr);

// The same content, built once, as FileName and as the month's regular
// export of Folder: what the export mode writes for every month it takes.
void ScrieFisierExportSiLuna(const AnsiString& FileName, const AnsiString& Folder);

// The export of the current statement into Folder + "Export\<year>\<month>\"
// ("@" stands for the active institution's data folder).
void ExportaLunaCurenta(const AnsiString& Folder);

// The group of an entry of the month's column list ("name|group|flag"): the
// text after the first '|' up to the next (the whole entry without '|') as an
// integer, -123 when it is not one; the name is the text before the first '|'.
int32_t GrupaDinIntrare(const AnsiString& Intrare);
AnsiString NumeDinIntrare(const AnsiString& Intrare);

}  // namespace shell
