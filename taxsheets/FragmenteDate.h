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
  AnsiString CaText() const {
    AnsiString text;
    ScrieText(Valoare_, text);
    return text;
  }
  // Sets the value from the text read; an empty text gives Null.
  void DinText(const AnsiString& text) {
    Valoare_ = Valoare::Nul();
    Valoare_ = ValoareDinText(text);
  }
  // Raises when the value would not fit the field; the field keeps its value.
  void VerificaValoarea(const Valoare& v) const {
    AnsiString text;
    ScrieText(v, text);
  }

  // A field's description alone, for the lines of a layout whose fields are
  // made once and shared: `v` written at the end of `linie` as CaText writes
  // it (raising as it raises), and the value of a text as DinText reads it.
  virtual void ScrieText(const Valoare& v, AnsiString& linie) const = 0;
  virtual Valoare ValoareDinText(const AnsiString& text) const = 0;
};

class TFragmentNumeric : public TFragmentDate {
 public:
  TFragmentNumeric(AnsiString nume, int lungime, int zecimale, bool obligatoriu)
      : TFragmentDate(std::move(nume)), Lungime(lungime), Zecimale(zecimale), Obligatoriu(obligatoriu) {}
  int Lungime;
  int Zecimale;
  bool Obligatoriu;
  void ScrieText(const Valoare& v, AnsiString& linie) const override;
  Valoare ValoareDinText(const AnsiString& text) const override;
};

class TFragmentCaracter : public TFragmentDate {
 public:
  TFragmentCaracter(AnsiString nume, int lungime) : TFragmentDate(std::move(nume)), Lungime(lungime) {}
  int Lungime;
  void ScrieText(const Valoare& v, AnsiString& linie) const override;
  Valoare ValoareDinText(const AnsiString& text) const override;
};

class TFragmentDataCalendaristica : public TFragmentDate {
 public:
  explicit TFragmentDataCalendaristica(AnsiString nume) : TFragmentDate(std::move(nume)) {}
  void ScrieText(const Valoare& v, AnsiString& linie) const override;
  Valoare ValoareDinText(const AnsiString& text) const override;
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

// The positions of the current layout's fields.
namespace pozitie_ff2005 {
constexpr int TIP = 0, COD = 1, DENUMIRE = 2, ADRESA = 3, RECTIF = 4, MISDIPL = 5;
constexpr int TV(int i) { return 6 + (i - 1); }  // TV1 .. TV7
constexpr int DATA_ANGAJ = 13, DATA_INCET = 14;
constexpr int CNP(int k) { return 15 + 13 * (k - 1); }  // CNP_1 .. CNP_8
constexpr int L(int m, int k) { return CNP(k) + m; }    // Lm_k
// The months' columns: 0 BRUT_, 1 DEDU_, 2 ALTDED_, 3 VENIT_, 4 IMPOZIT_.
constexpr int Luna(int coloana, int m) { return 119 + 5 * (m - 1) + coloana; }
constexpr int TOTAL_BRUT = 179, TOTAL_DEDU = 180, TOTAL_ALTE_DEDU = 181, TOTAL_BAZA = 182, IMPOZIT_13 = 183;
constexpr int Numar = 184;
}  // namespace pozitie_ff2005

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

// The fields of each layout, made once: the descriptions that the lines
// read and written through values by position share (their own values are
// never set).
const TListaFragmenteDate& AspectFF2005();
const TListaFragmenteDate& AspectFF2005Vechi();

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
// The same reading into values by position, the fields only described by
// `aspect`: `valori` holds one value a field once the line is read.
// `numarate`: the line's count, when the caller has made it.
void CitesteValorileLiniei(const TListaFragmenteDate& aspect, const AnsiString& linie, bool intreaga,
                           std::vector<Valoare>& valori, const TCampuriLinie* numarate = nullptr);

}  // namespace taxsheets
