// The program's small ZIP writer: an archive written file by file, each
// compressed with raw deflate, then the central directory.
#pragma once

#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/CodePage.h"

namespace shell {

using platform::AnsiString;

class TMiniZip {
 public:
  TMiniZip();
  ~TMiniZip();  // closes the archive; failures are ignored
  TMiniZip(const TMiniZip&) = delete;
  TMiniZip& operator=(const TMiniZip&) = delete;

  // Closes the current archive (false when its directory cannot be written),
  // then opens Name (a Windows path), created anew when Create.
  bool Deschide(const QString& Name, bool Create);
  // Adds a file under an entry name ('\' becomes '/', a leading '/' goes).
  // False without an open archive, for a missing file or an empty name, and
  // for what 32-bit sizes and 16-bit counts cannot hold (a file of 4 GiB or
  // more, a 65,536th entry, an archive grown past 4 GiB): the archive is then
  // as it was. Write failures raise the stream errors.
  bool AdaugaFisier(const QString& File, const AnsiString& EntryName);
  // Writes the central directory and the end record when a file was added.
  bool Inchide();

  static AnsiString NumeIntrare(const AnsiString& EntryName);
  int NumarIntrari() const { return int(intrari_.size()); }

 private:
  struct Intrare {
    QByteArray Central;  // the 46 bytes of the central entry
    AnsiString Nume;
  };
  QFile arhiva_;
  bool deschisa_ = false;
  bool modificata_ = false;
  uint32_t offsetDirector_ = 0;  // also where the next local header goes
  std::vector<Intrare> intrari_;
  std::vector<char> intrare_, iesire_;
  void* z_ = nullptr;  // the raw deflate stream, reset for every file
};

}  // namespace shell
