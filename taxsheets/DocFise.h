// The tax-sheet program's document: the employer and the annual tax sheets
// of its employees for one tax year, kept in memory in DocumentFise and on
// disk as the comma-separated text that also goes to the tax office.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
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
  // "1. La functia de baza" (TIP 1); any other type is outside the base post.
  bool LaFunctiaDeBaza() const { return TIP.CaText() == "1"; }
  // A monthly column as the sheet declares it, the same in its editor, its
  // print and the tax-office file: a sheet outside the base post declares
  // no deductions (both deduction columns empty every month: the editor
  // shows 0, the print leaves them blank or 0, the file writes 0).
  const std::array<Valoare, 13>& LuniDeclarate(int coloana) const;

  void CitesteDinLinie(const TListaFragmenteDate& layout);
  // The same from a line's values by the current layout's positions.
  void CitesteDinValori(const std::vector<Valoare>& valori);
  // Fills the layout from the sheet; fills the sheet's empty months with 0.
  // `declarat`: the months as the form and the tax-office file declare them
  // (a sheet outside the base post with no deductions); otherwise as the
  // sheet keeps them, for the program's own "date.txt".
  void ScrieInLinie(TListaFragmenteDate& layout, bool declarat = true);
  // The sheet's line as ScrieInLinie makes it, without changing the sheet.
  AnsiString Linie(bool declarat) const;

  // The line the sheet was read from (in the current layout) and the line
  // the sheet then made: while it still makes that line, "date.txt" keeps
  // the line as it was read, byte for byte.
  AnsiString LiniaCitita, LiniaLaCitire;
};

class TInfoAngajator {
 public:
  AnsiString CodFiscal, Denumire, Adresa;
  void CitesteDinLinie(const TListaFragmenteDate& layout);
  void CitesteDinValori(const std::vector<Valoare>& valori);
  void ScrieInLinie(TListaFragmenteDate& layout) const;
  AnsiString Linie() const;
  // As for a sheet: the employer line as read, and the line then made.
  AnsiString LiniaCitita, LiniaLaCitire;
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

// A line of the file that neither layout reads: its record stays out of the
// document, and the line is kept as it was.
struct TLinieDeteriorata {
  int Numar = 0;    // in the file, from 1
  AnsiString Text;  // the line as the file holds it
  QString Angajat;  // whose line it is, as far as it can be told
  QString Motiv;    // why it cannot be read
};

class TDocFise {
 public:
  TDocFise();
  ~TDocFise();
  TInfoAngajator Angajator;
  TListaFise& Fise() { return *fise_; }
  const TListaFise& Fise() const { return *fise_; }

  // Appends the file's records to the document (Windows path). Every line
  // that can be read is; a damaged one is set aside in LiniiDeteriorate and
  // the next line is read. Raises only when the file cannot be read at all.
  void Incarca(const QString& fisier);
  // Writes the whole document, replacing the file only once every line is made.
  void Salveaza(const QString& fisier);
  // The file's text (lines ended by CR LF), as Salveaza writes it. For the
  // program's own "date.txt" (`declarat` false) the sheets keep the figures
  // they hold, and every record unchanged since the load keeps its line as
  // read; when none changed, the file read is given back byte for byte. For
  // the tax-office file (`declarat` true) every line is made again, with
  // the months the form declares.
  AnsiString TextDocument(bool declarat = false);
  // Both texts a save writes, as TextDocument(false) and then
  // TextDocument(true) make them; the tax-office text takes the lines of the
  // program's own where they are the same (the employer's, and that of a
  // sheet at its base post, which declares the figures it keeps).
  void TexteDocument(AnsiString& propriu, AnsiString& declarat);

  // The lines the loads set aside.
  const std::vector<TLinieDeteriorata>& LiniiDeteriorate() const { return deteriorate_; }
  // Where the whole file was kept before anything was saved over it (empty
  // when no copy could be made).
  QString CopieFisier;
  // A file that exists but could not be read: the document lacks all of it.
  void FisierNecitit(const QString& motiv) { necitit_ = motiv; }
  const QString& MotivNecitit() const { return necitit_; }
  // Whether a save would write over records of the file that the document
  // does not hold (damaged lines, a file not read), unless the user agreed.
  bool SalvareaPierdeDate() const { return !pierdereAcceptata_ && (!deteriorate_.empty() || !necitit_.isEmpty()); }
  void AcceptaPierderea() { pierdereAcceptata_ = true; }

 private:
  // `facute`, when given, takes the lines made for the program's own text,
  // and gives them to the tax-office text made next.
  AnsiString TextDocument(bool declarat, std::vector<AnsiString>* facute);

  std::unique_ptr<TListaFise> fise_;
  std::vector<TLinieDeteriorata> deteriorate_;
  // The file as the load read it: its lines and its bytes (one load alone).
  std::vector<AnsiString> liniiCitite_;
  QByteArray octetiCititi_;
  int incarcari_ = 0;
  QString necitit_;
  bool pierdereAcceptata_ = false;
};

// Raised by SalveazaDocumentul when "date.txt" was written but a copy of the
// tax-office file was not: the two no longer hold the same figures.
QUENDEL_EXCEPTION(EEroareFisierFinante, Exception);

// The global document, made by the main window before anything uses it.
TDocFise*& DocumentFise();

// The program's folder, "C:\Quendel\Ravenel\".
QString DirectorProgram();
// "210_2010_<digits>.txt" for the digits of a fiscal code; empty without digits.
QString NumeFisierFinante(const AnsiString& codFiscal);

// Loads "date.txt" of the program's folder when it exists. When lines are
// damaged the whole file is kept beside it first ("date.txt.corupt", or the
// next free name; once, while the file stays as it is) and one
// message names every damaged line and its employee; a file that cannot be
// read at all raises, and the document remembers it.
void IncarcaDocumentul();
// Writes the document to "date.txt", the tax-office file and its checking
// copy. While the document lacks records of the file it was loaded from, the
// user is asked first; the answer that is also the default keeps the files as
// they are and the save returns false. A failure of "date.txt" raises as the
// writer does; a copy of the tax-office file that fails raises
// EEroareFisierFinante once "date.txt" is written.
bool SalveazaDocumentul();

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
