// The line layouts of the tax-sheet file: one line is a list of fields, each
// with its name, kind and width; a layout object holds the values of one line
// at a time and turns them into the line's text and back.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/Exceptions.h"
#include "taxsheets/Valoare.h"

namespace taxsheets {

// Failures of the line reader. Only this family sends a line to the older layout.
using platform::Exception;
QUENDEL_EXCEPTION(EEroareCitireLinie, Exception);
QUENDEL_EXCEPTION(EEroareCitireLinie_TipNecorespunzator, EEroareCitireLinie);
QUENDEL_EXCEPTION(EEroareCitireLinie_NumarParametriNecorespunzator, EEroareCitireLinie);
QUENDEL_EXCEPTION(EEroareCitireLinie_Altele, EEroareCitireLinie);

class TFragmentDate {
 public:
  explicit TFragmentDate(AnsiString nume) : Nume(std::move(nume)) {}
  virtual ~TFragmentDate() = default;

  AnsiString Nume;
  Valoare Valoare_;

  // The value as the text to write; raises when it does not fit the field.
  virtual AnsiString CaText() const = 0;
  // Sets the value from the text read; an empty text gives Null.
  virtual void DinText(const AnsiString& text) = 0;
  // Raises when the value would not fit the field; the field keeps its value.
  virtual void VerificaValoarea(const Valoare& v);
};

class TFragmentNumeric : public TFragmentDate {
 public:
  TFragmentNumeric(AnsiString nume, int lungime, int zecimale, bool obligatoriu)
      : TFragmentDate(std::move(nume)), Lungime(lungime), Zecimale(zecimale), Obligatoriu(obligatoriu) {}
  int Lungime;
  int Zecimale;
  bool Obligatoriu;
  AnsiString CaText() const override;
  void DinText(const AnsiString& text) override;
};

class TFragmentCaracter : public TFragmentDate {
 public:
  TFragmentCaracter(AnsiString nume, int lungime) : TFragmentDate(std::move(nume)), Lungime(lungime) {}
  int Lungime;
  AnsiString CaText() const override;
  void DinText(const AnsiString& text) override;
};

class TFragmentDataCalendaristica : public TFragmentDate {
 public:
  explicit TFragmentDataCalendaristica(AnsiString nume) : TFragmentDate(std::move(nume)) {}
  AnsiString CaText() const override;
  void DinText(const AnsiString& text) override;
};

class TListaFragmenteDate {
 public:
  virtual ~TListaFragmenteDate() = default;
  int Numar() const { return static_cast<int>(fragmente_.size()); }
  TFragmentDate* Fragment(int i) const { return fragmente_.at(static_cast<size_t>(i)).get(); }
  void Adauga(std::unique_ptr<TFragmentDate> f);
  // Raises "Nu gasesc fragmentul cu numele <name>" when absent.
  TFragmentDate* FragmentDupaNume(const AnsiString& nume) const;
  bool ExistaFragment(const AnsiString& nume) const;
  const Valoare& CitesteValoarea(const AnsiString& nume) const;
  // Checks the value against the field, then stores it.
  void StabilesteValoarea(const AnsiString& nume, const Valoare& v);

 protected:
  // A name's position in the list (the first field of that name).
  using IndexNume = std::map<AnsiString, int>;
  // The index of this list's names as they stand.
  std::shared_ptr<const IndexNume> IndexeazaNumele() const;
  // A layout's constructor, once its fields are added, gives the list the
  // index every list of the layout shares: the names are the layout's, so
  // the index is made once, not at every line read or written.
  void FolosesteIndexul(std::shared_ptr<const IndexNume> index) { dupaNume_ = std::move(index); }

 private:
  const IndexNume& Index() const;

  std::vector<std::unique_ptr<TFragmentDate>> fragmente_;
  // Made at the first look-up by name unless a layout gave it; a field added
  // afterwards drops it.
  mutable std::shared_ptr<const IndexNume> dupaNume_;
};

// The current layout: 184 fields.
class TListaFF2005 : public TListaFragmenteDate {
 public:
  TListaFF2005();
};

// The older layout: 169 fields, without the gross income.
class TListaFF2005Vechi : public TListaFragmenteDate {
 public:
  TListaFF2005Vechi();
};

// A text as a text field writes it: plain letters, trimmed, upper case,
// without "#" (its length is what the field's width limits).
AnsiString TextPentruFisier(const AnsiString& text);
// The width of the sheet line's text fields (name, address).
constexpr int kLungimeText = 200;
// The width of the numeric code fields (CNP, the employer's fiscal code).
constexpr int kLungimeCod = 13;

AnsiString ScrieLiniaDeDate(const TListaFragmenteDate& layout);

// What the reader finds in a line: the values it takes (a quoted value with
// its "#") and the line's fields, which also count the empty one after a
// final "," and a text left open at the end (the reader adds no value for
// either). An empty line has no field.
struct TCampuriLinie {
  long long Valori = 0;
  long long Campuri = 0;
  bool TextNeinchis = false;
};
// Splits the line as the reader does, appending its values to `valori`
// when given; raises EEroareCitireLinie_Altele "Asteptam virgula".
TCampuriLinie ImparteLiniaDeDate(const AnsiString& linie, std::vector<AnsiString>* valori = nullptr);

// Fills the layout from a line. Values beyond the layout's count are
// ignored and one missing value is taken as empty, unless `intreaga` asks
// for a line of exactly the layout's fields, its last text closed: a line
// with a value too many or too few would otherwise be read with every
// later field shifted by one.
void CitesteLiniaDeDate(TListaFragmenteDate& layout, const AnsiString& linie, bool intreaga = false);

}  // namespace taxsheets
