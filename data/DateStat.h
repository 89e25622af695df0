// The payroll objects of one loaded statement as the data layer holds them,
// loaded from and saved to the three data files of its data folder, and the
// look-ups by statement index that the employee and month objects make.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/ImgCollection.h"
#include "data/StatementServices.h"
#include "foundation/CopieDeteriorata.h"
#include "platform/Exceptions.h"

namespace data {

class TListaAngajati;
class TAngajat;
class TLunaCurentaDB;
class TListaFunctii;

// The objects a statement holds; the calculation engine's statement derives
// from it. Reading the files again replaces every object. Making one
// registers how the employee list and the current month of a statement are
// reached (InregistreazaObiecteleStatului).
class TDateStatDePlata : public IStatDePlata {
 public:
  explicit TDateStatDePlata(int32_t index);
  ~TDateStatDePlata() override;

  int32_t Index() const { return index_; }
  AnsiString CaleDate() const override { return caleDate_; }
  TListaSporuri* ListaSporuri() const override;
  TListaRetineriDB* ListaRetineri() const override;
  TStructuraConfigurare* Configurare() const override;
  TListaFunctii* ListaFunctii() const override;
  const ILunaCurentaDate* LunaCurenta() const override;
  void SetListaAlteVenituri1(TListaAlteVenituri* lista) override { alteVenituri_ = lista; }
  TListaAlteVenituri* ListaAlteVenituri1() const { return alteVenituri_; }

  TListaAngajati& ListaAngajati() const;
  // Raises "NU am stabilit luna curenta!" when no month is loaded. Inline:
  // the rules reach the month's lists through it for nearly every value.
  TLunaCurentaDB& DateLunaCurenta() const {
    if (!luna_) [[unlikely]]
      FaraLuna();
    return *luna_.get();
  }
  bool AreLunaCurenta() const { return luna_ != nullptr; }

  // The three files' bytes, already in memory (the export mode decompresses
  // its monthly copies into them instead of onto the disk).
  struct TOctetiFisiere {
    QByteArray Salar, Angajati, Luna;
  };
  // Reads "salar.bin", "lista angajati.bin" and "luna curenta.bin" of the
  // folder (ending in "\") in this order, after RecupereazaSalvareaIntrerupta;
  // an exception reaches the caller. With Octeti the same reading takes the
  // bytes given, named by the folder's files in every message, and the
  // folder itself is only written where a refused file is kept aside (no
  // save of another program can stand beside bytes in memory).
  void IncarcaFisierele(const AnsiString& folder, const TOctetiFisiere* Octeti = nullptr);
  // Writes the three files of the folder together (platform::FileGroup): a
  // reader finds all three old or all three new. Employees left out by their
  // "do not save" flag (which only a damaged file sets) are announced once,
  // and the file that still holds them is kept under a free ".corupt" name
  // first.
  void SalveazaFisierele(const AnsiString& folder);

  // Where a damaged file was read from; its first save after the read keeps
  // it under a free ".corupt" name beside it (then this is cleared).
  QString CopieCoruptaSalar;
  QString CopieCoruptaAngajati;
  // The employee list was read damaged (or empty): the month's entries of
  // the employees it lost are kept for them (never dropped by a save).
  bool AngajatiCititiDeteriorati = false;
  QString CopieCoruptaLuna;
  // The files of the last load that were damaged (read in part, or with
  // bytes left over), by name; empty after a clean load.
  QStringList FisiereDeteriorate;

  // For the demo writer and tests: objects set by hand.
  void SetListaAngajati(std::unique_ptr<TListaAngajati> lista);
  void SetLunaCurenta(std::unique_ptr<TLunaCurentaDB> luna);
  void SetCaleDate(const AnsiString& folder) { caleDate_ = folder; }

  // An employee taken out of the list in favour of an edited copy: windows
  // and contexts may still point at it, so the statement keeps it alive
  // until it is freed itself.
  void PastreazaAngajatInlocuit(std::unique_ptr<TAngajat> angajat);

 private:
  [[noreturn, gnu::cold, gnu::noinline]] static void FaraLuna();
  // Every month the statement takes goes through here, which keeps the
  // month read in place (LunaCurentaDinDate) with it.
  void PuneLuna(std::unique_ptr<TLunaCurentaDB> luna);
  struct Configuratie;
  int32_t index_;
  AnsiString caleDate_;
  std::unique_ptr<Configuratie> config_;
  std::unique_ptr<TListaAngajati> angajati_;
  // The employee list the last load replaced, no longer reachable: the next
  // load reads into its employees (their texts and lists keep their room)
  // instead of freeing one list and making another.
  std::unique_ptr<TListaAngajati> rezervaAngajati_;
  std::unique_ptr<TLunaCurentaDB> luna_;
  TListaAlteVenituri* alteVenituri_ = nullptr;
  std::vector<std::unique_ptr<TAngajat>> inlocuiti_;
};

// Raised by a program that does not hold an institution's lock when a save
// of the three files stands beside them (and it cannot take the lock to
// finish it), or ran while it read them.
class ESalvareInCurs : public platform::EReadError {
 public:
  using EReadError::EReadError;
  const char* ClassName() const noexcept override { return "ESalvareInCurs"; }
};
// The message of such a refusal: the folder, the marker, and who holds the
// institution when that is known.
QString MesajSalvareInCurs(const QString& folder, const QString& marcaj, const QString& cine);

// What a start does to a data folder before reading it: a group save of the
// three files interrupted after its marker is completed, and the temporaries
// that interrupted saves, copies and restores leave are removed (each named
// in the debug log). Raises EWriteError when a rename fails. A program that
// does not hold the folder's lock takes it for the recovery when a save's
// marker stands there, and raises ESalvareInCurs when it cannot.
void RecupereazaSalvareaIntrerupta(const AnsiString& folder);

// The statement of an index as the data layer holds it; raises when no
// loaded statement has that index.
TDateStatDePlata& DateStat(int32_t index);
// The current statement; raises "NU am stabilit statul de plata curent!"
// when there is none or it is not one the data layer holds. Inline, as is
// the month's: the rules ask for them for nearly every value.
[[noreturn, gnu::cold, gnu::noinline]] void FaraStatCurent();
inline TDateStatDePlata& DateStatCurent() {
  TDateStatDePlata* stat = StatulCurent().DateStat();
  if (!stat) [[unlikely]]
    FaraStatCurent();
  return *stat;
}
TListaAngajati& ListaAngajatiStat(int32_t index);
// The current statement's month; raises "NU am stabilit luna curenta!" when
// it has none.
inline TLunaCurentaDB& LunaStatuluiCurent() { return DateStatCurent().DateLunaCurenta(); }

// The savers' refusals ("NU salvez automat", "Nu corespunde locatia in care
// salvez!"), checked before anything is opened; the current statement.
TDateStatDePlata& VerificaSalvarea();
// Keeps the damaged original once, before the first save over it, under a
// free name beside it (foundation::PastreazaCopiaDeteriorata), then clears
// `original`. A copy that cannot be written is said to the user, with its
// path, and the save goes on. Nothing to do when `original` is empty.
foundation::TCopieDeteriorata PastreazaCopiaCorupta(QString& original, const AnsiString& tinta);
// The name under which the first save will keep a damaged file that a load
// reads now (the next free ".corupt" name beside it, or the copy that
// already holds its bytes). Without a path, the file the loader reads on
// this thread (NumesteFisierul); without one either, `numeImplicit` +
// ".corupt".
QString CopiaLaPrimaSalvare(const QString& fisier, const char* numeImplicit);

// The newest safety copy of a data folder that holds all three data files
// ("backup\b1" before "backup\b2", ...), with the date its "sign.txt" gives
// (else the time of its "salar.Z"); none when no such copy exists.
struct TCopieDeSiguranta {
  QString Folder;  // "<data folder>backup\b<k>"
  QString Data;
};
std::optional<TCopieDeSiguranta> CeaMaiNouaCopieDeSiguranta(const AnsiString& folder);
// How the institution of the folder is brought back: from its newest safety
// copy, named with its date, or that there is none.
QString CumSeRefaceUnitatea(const AnsiString& folder);

// The content of one of the three data files (0 "salar.bin", 1 the employee
// list, 2 the month) made in this thread's buffer for that file. The buffer
// is kept from one save to the next, so a save writes into memory it already
// has, sized by the previous save. The bytes stay valid until the next call
// for the same file.
class TWriter;
const QByteArray& ScrieInBufferulFisierului(int fisier, const std::function<void(TWriter&)>& scrie);
// How many times the saves of this process wrote an employee list out: a
// save whose list writes what it wrote at the previous save hands the same
// bytes to the group writer without writing the list again.
int64_t ListeDeAngajatiScrise();

// What the employments and employees read of their statement's configuration.
std::vector<AnsiString> NumeleSporurilor(int32_t index);
int32_t NumarNivele(int32_t index);
bool Implicit2aniCompensat(int32_t index);
// The list index of the position of that name in the statement's positions.
int32_t IndexFunctieInStat(int32_t index, const AnsiString& nume);

}  // namespace data
