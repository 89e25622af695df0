// The monthly export file: the writer of the current statement's export,
// the benefit-kind flags it brings in line first, and the export into the
// data folder's "Export" tree. The reader is data::TFisierExport.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TWriter;
}

namespace shell {

class TLotExport;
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

// The export mode's two steps, apart: the content after the counter of the
// current statement's export (the benefit-kind flags and the columns brought
// in line first), and a content written as FileName and as the regular
// export of Folder for the year and month given, after a stray export in the
// data folder is removed; the month's export path is returned. With a batch,
// the files are planned in it and read back from it.
QByteArray ConstruiesteExportul();
QString ScrieExportulSiLuna(const QByteArray& Corp, const AnsiString& FileName, const AnsiString& Folder, int An,
                            int Luna, TLotExport* Lot);

// The kept exports of the monthly copies. Beside each month's export the
// export mode keeps a small file of its own, "<export>.amprenta", that names
// the program, the digest of the copy's files and the digest of the
// export's content after its counter. While the copy's bytes, the program
// and the export are what it names, the export's content is reused instead
// of being computed again; anything else (no file, a damaged one, another
// copy) means the export is made again.
QString CaleaAmprentei(const QString& Export);
// The digest of a copy's files (Windows paths), in order; empty when one of
// them cannot be read.
QByteArray AmprentaCopiei(const std::vector<QString>& Fisiere);
// The content after the counter of the export that stood at Export when the
// run began, when its digest file names this program, the copy and that
// content. A link or a special file in the digest file's place is named in a
// message and never followed; PoateScrie then says false (the digest file
// is not written there).
std::optional<QByteArray> CorpulPastrat(TLotExport& Lot, const QString& Export, const QByteArray& Copie,
                                        bool* PoateScrie = nullptr);
// Plans the digest file of an export made from a copy.
void ScrieAmprenta(TLotExport& Lot, const QString& Export, const QByteArray& Copie, const QByteArray& Corp);

// The export of the current statement into Folder + "Export\<year>\<month>\"
// ("@" stands for the active institution's data folder).
void ExportaLunaCurenta(const AnsiString& Folder);

// The group of an entry of the month's column list ("name|group|flag"): the
// text after the first '|' up to the next (the whole entry without '|') as an
// integer, -123 when it is not one; the name is the text before the first '|'.
int32_t GrupaDinIntrare(const AnsiString& Intrare);
AnsiString NumeDinIntrare(const AnsiString& Intrare);

}  // namespace shell
