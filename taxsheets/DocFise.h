// The tax-sheet program's document: the employer and the annual tax sheets
// of its employees for one tax year, kept in memory in DocumentFise and on
// disk as the comma-separated text that also goes to the tax office.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "taxsheets/FragmenteDate.h"

namespace taxsheets {

// The tax year the program is made for.
constexpr int kAnFiscal = 2010;

class TInfoPersoanaIntretinuta {
 public:
  TInfoPersoanaIntretinuta();
  Valoare CNP;
  std::array<Valoare, 12> L;  // month flags, "X" when a dependant in that month
};

class TListaPersoaneIntretinute {
 public:
  int Numar() const { return static_cast<int>(persoane_.size()); }
  TInfoPersoanaIntretinuta* Persoana(int i) const { return persoane_.at(static_cast<size_t>(i)).get(); }
  TInfoPersoanaIntretinuta* Adauga(std::unique_ptr<TInfoPersoanaIntretinuta> p);
  void Sterge(int i);
  void Goleste() { persoane_.clear(); }

 private:
  std::vector<std::unique_ptr<TInfoPersoanaIntretinuta>> persoane_;
};

class TInfoFisa {
 public:
  Valoare COD, TIP, DENUMIRE, ADRESA, RECTIF, MISDIPL;
  std::array<Valoare, 7> TV;  // TV1 .. TV7
  Valoare DATA_ANGAJ, DATA_INCET;
  TListaPersoaneIntretinute PersoaneIntretinute;
  // Indexed by month 1 to 12 (element 0 unused).
  std::array<Valoare, 13> BRUT, DEDU, ALTDED, VENIT, IMPOZIT;

  // The monthly columns in the form's order: 0 gross, 1 personal deduction,
  // 2 other deductions, 3 taxable base, 4 tax.
  std::array<Valoare, 13>& Luni(int coloana);
  const std::array<Valoare, 13>& Luni(int coloana) const { return const_cast<TInfoFisa*>(this)->Luni(coloana); }

  void CitesteDinLinie(const TListaFragmenteDate& layout);
  // Fills the layout from the sheet; fills the sheet's empty months with 0.
  void ScrieInLinie(TListaFragmenteDate& layout);
};

class TInfoAngajator {
 public:
  AnsiString CodFiscal, Denumire, Adresa;
  void CitesteDinLinie(const TListaFragmenteDate& layout);
  void ScrieInLinie(TListaFragmenteDate& layout) const;
};

class TListaFise {
 public:
  TListaFise() = default;
  virtual ~TListaFise();
  TListaFise(const TListaFise&) = delete;
  TListaFise& operator=(const TListaFise&) = delete;

  int Numar() const { return static_cast<int>(fise_.size()); }
  TInfoFisa* Fisa(int i) const { return fise_.at(static_cast<size_t>(i)); }
  // Takes the sheet over (an owning list frees it).
  TInfoFisa* Adauga(std::unique_ptr<TInfoFisa> fisa);
  // Removes the sheet at i, freeing it when the list owns it.
  void Sterge(int i);
  void Goleste();
  // Moves every sheet of the other owning list to the end of this one.
  void PreiaToate(TListaFise& alta);
  std::vector<TInfoFisa*>& Elemente() { return fise_; }
  const std::vector<TInfoFisa*>& Elemente() const { return fise_; }

 protected:
  std::vector<TInfoFisa*> fise_;
  bool proprietar_ = true;
};

// A list of references to another list's sheets, in its order; it owns none.
class TListaSortataFise : public TListaFise {
 public:
  explicit TListaSortataFise(const TListaFise& lista);
};

class TDocFise {
 public:
  TDocFise();
  ~TDocFise();
  TInfoAngajator Angajator;
  TListaFise& Fise() { return *fise_; }
  const TListaFise& Fise() const { return *fise_; }

  // Appends the file's records to the document (Windows path).
  void Incarca(const QString& fisier);
  // Writes the whole document, replacing the file only once every line is made.
  void Salveaza(const QString& fisier);
  // The file's text (lines ended by CR LF), as Salveaza writes it.
  AnsiString TextDocument();

 private:
  std::unique_ptr<TListaFise> fise_;
};

// The global document, made by the main window before anything uses it.
TDocFise*& DocumentFise();

// The program's folder, "C:\Quendel\Ravenel\".
QString DirectorProgram();
// "210_2010_<digits>.txt" for the digits of a fiscal code; empty without digits.
QString NumeFisierFinante(const AnsiString& codFiscal);

// Loads "date.txt" of the program's folder when it exists. A load that
// stops keeps the file aside as "date.txt.corupt" (and says so) before
// passing the failure on, since the next save writes the partial document.
void IncarcaDocumentul();
// Writes the document to "date.txt", the tax-office file and its checking copy.
void SalveazaDocumentul();

// The sum of the sheet's filled taxable bases, money times 10000.
long long TotalVenitBaza(const TInfoFisa& fisa);
// The whole lei a monthly amount declares: money rounded to the leu, halves
// to even, as the tax-office file writes the month; 0 for an empty month.
// The file, form 210 and the editor's totals all take a month through it, so
// that a year's figure is always the sum of its months as declared.
long long LeiLuna(const Valoare& v);
// The year's figure of a monthly array: the sum of its declared months.
long long LeiAn(const std::array<Valoare, 13>& luni);
// The annual tax of a whole-lei base: 16 %, halves up; nothing for a base
// below nothing.
long long ImpozitDinBaza(long long baza);
// The annual tax of the sheet, whole lei: that of the year's declared base.
long long ImpozitAnual(const TInfoFisa& fisa);

void SorteazaDupaNume(TListaFise& lista);
void SorteazaDupaCNP(TListaFise& lista);

}  // namespace taxsheets
