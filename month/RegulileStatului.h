// The statement window's rules, without widgets: the texts of its cells, the
// reading of typed values, the TOTAL row and the bonus-fund labels, the
// staff-group choice file "selectie.cfg" and the column totals "archkey.key".
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/CodePage.h"

namespace calculation {
class TImageColection;
class TContextBaza;
class TVariabila;
}  // namespace calculation
namespace printing {
class TModelGrila;
}
namespace data {
struct TLimita;
class EInAfaraLimitelor;
}  // namespace data

namespace month {

using platform::AnsiString;

// A value's text by its data type: 0 grouped by three, 2 hundredths of the
// whole 64-bit value (a negative value keeps one sign: "-12,34"), 3 the
// packed pair "a + b". Another type raises "Nu cunosc tipul de date <type>".
QString TextCelula(int32_t Tip, int64_t Valoare);

// A whole number typed in the type-0 editor as the 32-bit value stored;
// outside 32 bits it is refused with the conversion error.
int32_t ValoareIntreagaTastata(int64_t Valoare);
// The text of the whole-number editor, read whole: "" is 0; a text that is
// no whole number ("12oo", "12,5") is refused with the conversion error.
int32_t ValoareIntreagaTastata(const QString& Text);
// The text of the hundredths editor as hundredths: "7,5" 750, "7" 700, ""
// 0. More than two decimals, a second comma, other characters or a value
// outside 32 bits are refused with the conversion error.
int32_t ValoareZecimalaTastata(const QString& Text);

// One format per column: a column whose rows give both whole values (type
// 0) and hundredths (type 2) shows every row in hundredths, a whole value v
// as the hundredths v x 100, so that its texts read alike and total alike.
// `Format` is the column's type (-1 while no row was written).
QString TextCelulaInColoana(int32_t Tip, int64_t Valoare, int32_t Format);
// The column's format after a row of type `Tip`.
int32_t FormatColoana(int32_t Format, int32_t Tip);
// The same text kept on the stack, for the readers of every cell (the
// totals, the widths), which need no QString of each. Raises as
// TextCelulaInColoana does.
struct TTextCelula {
  char Text[64];
  int Lungime = 0;
  QLatin1String Vedere() const { return QLatin1String(Text, Lungime); }
};
TTextCelula TextScurtCelula(int32_t Tip, int64_t Valoare, int32_t Format);
// An evaluated cell as its owner keeps it: its text is
// TextCelulaInColoana(Tip, Valoare, Format).
struct TCelulaStat {
  int64_t Valoare = 0;
  int32_t Tip = 0;
  int32_t Format = 0;
};
// What the cell's text adds to its column's total, without the text: the
// same as ValoareDeTotalizat of the text.
int64_t ValoareDeTotalizat(const TCelulaStat& Celula);
// A whole value's text ("1.234") as the column's hundredths text ("1.234,00").
QString TextIntregInSutimi(const QString& Text);

// The refusal of a value typed into a column, past the range the list or
// field behind it keeps (data/Limite.h) or past what the month leaves the
// employee: the value, the column, the range in the column's unit, why, and
// the value that stays.
QString MesajRefuzColoana(const data::EInAfaraLimitelor& Refuz, const QString& Coloana, const QString& ValoareRamasa);
// The same for a value a rule of the column refused with its own reason.
QString MesajRefuzRegula(const QString& Motiv, const QString& Coloana, const QString& ValoareRamasa);

// The variable a value typed into V is finally stored by: V itself, or the
// end of the forwards it passes the value on through (a transfer column, a
// column that stands for another one in the context). The typing checks
// look at that one, so a column that only passes a value on is checked as
// the one it passes it to.
calculation::TVariabila* VariabilaTastata(calculation::TVariabila* V, calculation::TContextBaza* X);

// What a cell text adds to its column's total: "." and "," removed, a packed
// pair "a + b" adds both parts. A text that does not convert raises the
// conversion error.
int64_t ValoareDeTotalizat(const QString& Text);
int64_t ValoareDeTotalizat(QLatin1String Text);

// The labels of the bonus fund from the totals of the base salaries (A),
// the seniority transfer (C) and the bonuses (B).
struct TFondPremiere {
  QString Label2, Label3;
};
TFondPremiere FondPremiere(int64_t A, int64_t C, int64_t B);

// "<h> ore + <m> minute + <s> secunde + <ms> milisecunde".
QString TextDurataMedie(int64_t Milisecunde);
// The wait window's remaining time: "<m> min <s> sec ", "gata ..." when empty.
QString TextTimpRamas(int64_t Milisecunde);

// The TOTAL row of a statement grid (row 0 headers, rows 1 to the one before
// the last employees, the last row TOTAL; statement columns from column 2)
// and the columns' widths. A count of the whole grid keeps every cell's value
// and width, so that after a row is typed over only that row is read again;
// rows added one by one keep only the totals and each column's extremes, and
// the first row typed over after them counts the grid whole.
class TTotaluriStat {
 public:
  using Latime = std::function<int(const QString&)>;
  explicit TTotaluriStat(Latime latime);

  // Where the cells whose texts the grid has not made yet are read from:
  // true when it gave the cell, false to read the grid's own text.
  using Sursa = std::function<bool(const printing::TModelGrila& Grila, int Rand, int Coloana, TCelulaStat& Celula)>;
  void SetSursa(Sursa S) { sursa_ = std::move(S); }

  // Reads every employee row and writes the TOTAL row.
  void Calculeaza(printing::TModelGrila& Grila);
  // Reads row `Rand` again and writes the TOTAL row (after Calculeaza; after
  // Incheie it counts the whole grid).
  void ActualizeazaRandul(printing::TModelGrila& Grila, int Rand);
  // The same as Calculeaza for a grid whose rows are written one after the
  // other: Incepe once its header row is written (`Randuri` employee rows
  // to come), AdaugaRandul for each row once its cells are evaluated, while
  // their values are at hand (Celula(j) gives statement column j's cell,
  // grid column j + 2), RecitesteColoana for a column whose cells changed
  // after they were added (a format changed), and Incheie once the TOTAL
  // row stands, which writes it.
  void Incepe(const printing::TModelGrila& Grila, int Randuri);
  template <typename F>
  void AdaugaRandul(int Coloane, F&& Celula) {
    for (int j = 0; j < Coloane; ++j) AdaugaCelula(j, Celula(j));
  }
  // The same cell by cell, as each is evaluated: a row that stops half
  // added leaves the count to be forgotten (Goleste).
  void AdaugaCelula(int j, const TCelulaStat& c) { TRand(*this).Adauga(j, c.Valoare, c.Tip, c.Format); }
  void AdaugaText(int Rand, int Coloana, const QString& Text);
  void RecitesteColoana(const printing::TModelGrila& Grila, int Coloana);
  void Incheie(printing::TModelGrila& Grila);
  // Forgets a calculation left half made: the next update calculates anew.
  void Goleste() { coloane_ = randuri_ = 0; }
  // The format of statement column j's cells (0 whole lei, 2 hundredths, 3
  // a pair), asked when its total is written: a column of hundredths shows
  // its total in hundredths too. Without it every total is in whole lei.
  void SetFormat(std::function<int32_t(int)> Format) { format_ = std::move(Format); }
  // The width of grid column c (c >= 2), after a calculation.
  int LatimeColoana(int c) const;
  int64_t Total(int c) const;

 private:
  int Masoara(const QString& text);
  int Masoara(QLatin1String text);
  // Masoara of the cell's text, counted from its value when every digit is
  // as wide as the others.
  int Masoara(const TCelulaStat& Celula);
  int cifraUniforma_ = -2;  // the digits' common width; -1 when they differ
  void AflaCifraUniforma();
  // The smallest and largest value a column's cells of one kind added: [0]
  // the whole lei, [1] the hundredths (by their value in hundredths).
  struct TExtreme {
    int64_t Minim = std::numeric_limits<int64_t>::max();
    int64_t Maxim = std::numeric_limits<int64_t>::min();
  };
  std::vector<std::array<TExtreme, 2>> extreme_;

 public:
  // The adding of cells, for one cell (AdaugaCelula) or the cells of one row
  // with the columns' counts taken once: nothing else is added or measured
  // while the row is.
  class TRand {
   public:
    explicit TRand(TTotaluriStat& t)
        : t_(t), totaluri_(t.totaluri_.data()), extreme_(t.extreme_.data()), masurate_(t.cifraUniforma_ < 0) {}
    [[gnu::always_inline]] void Adauga(int j, int64_t Valoare, int32_t Tip, int32_t Format) {
      // A whole value in whole lei or hundredths adds itself.
      const bool intreg = Tip == 0 && Format != 2;
      const int64_t v = intreg || Tip == 2 ? Valoare : ValoareDeTotalizat(TCelulaStat{Valoare, Tip, Format});
      const size_t k = static_cast<size_t>(j);
      // An overflow is raised by Incheie, as Calculeaza raises it.
      if (__builtin_add_overflow(totaluri_[k], v, &totaluri_[k])) t_.depasire_ = true;
      // The widest text of a kind is that of its largest or its smallest
      // value when the digits are of one width: those are measured at the
      // end. A pair, or digits of several widths, are measured cell by cell.
      if (Tip == 3 || masurate_) {
        t_.latimiMaxime_[k] = std::max(t_.latimiMaxime_[k], t_.Masoara(TCelulaStat{Valoare, Tip, Format}));
        return;
      }
      TExtreme& e = extreme_[k][intreg ? 0 : 1];
      if (v < e.Minim) e.Minim = v;
      if (v > e.Maxim) e.Maxim = v;
    }

   private:
    TTotaluriStat& t_;
    int64_t* const totaluri_;
    std::array<TExtreme, 2>* const extreme_;
    const bool masurate_;
  };

 private:
  // Whether valori_ and latimiCelule_ hold every cell (after a count of the
  // whole grid; not after rows added one by one).
  bool celule_ = false;
  void ScrieTotalul(printing::TModelGrila& Grila, int c);
  Latime latime_;
  std::function<int32_t(int)> format_;
  Sursa sursa_;
  int prefix_ = -1;
  std::array<int, 128> caractere_;
  int coloane_ = 0;
  int randuri_ = 0;              // employee rows
  std::vector<int64_t> valori_;  // [row][statement column]
  std::vector<int> latimiCelule_;
  std::vector<int64_t> totaluri_;
  std::vector<int> latimiAntet_;
  std::vector<int> latimiColoane_;
  // The widest cell of each column, while rows are added.
  std::vector<int> latimiMaxime_;
  bool depasire_ = false;  // a total overflowed while rows were added
  // Reads row r's cell of column j: what it adds and (the answer) its
  // width, kept in the tables when they hold every cell.
  int CitesteCelula(const printing::TModelGrila& Grila, int r, int j, int64_t& Valoare);
};

// The widest of the texts as `Latime` measures them and `Minim` (a width
// known already: the column's header), measuring only the texts that can be
// wider: a column of 2,000 names is not measured name by name.
int LatimeMaxima(const std::vector<QString>& Texte, const std::function<int(const QString&)>& Latime, int Minim = 0);
// The same for texts kept as the files hold them, each measured as the grid
// shows it (FromAnsi): only those that can be the widest are converted.
int LatimeMaxima(const std::vector<platform::AnsiString>& Texte, const std::function<int(const QString&)>& Latime,
                 int Minim = 0);

// "selectie.cfg": the number of staff groups, then one Boolean per group.
QByteArray ScrieSelectia(const std::vector<bool>& Bife);
// Applies a file's entries to the ticks: entry i ticks or unticks item i
// when there is one and is read and ignored otherwise.
void CitesteSelectia(const QByteArray& Continut, std::vector<bool>& Bife);

// "archkey.key": one decimal line per statement column, CR LF after each.
QByteArray TextArchkey(const std::vector<int64_t>& Totaluri);
// Writes it into the data folder (a Windows path ending in "\"), as totals
// of no month ("archkey.lun" removed).
void ScrieArchkey(const AnsiString& CaleDate, const std::vector<int64_t>& Totaluri);
// The totals belong to the month they were printed in: "archkey.lun" beside
// them holds that month and year ("MM.YYYY", CR LF). It is removed before the
// totals are written and written after them, so that it never names a month
// whose totals the file does not hold.
QByteArray TextLunaArchkey(int32_t Luna, int32_t An);
void ScrieArchkey(const AnsiString& CaleDate, const std::vector<int64_t>& Totaluri, int32_t Luna, int32_t An);
// Whether "archkey.key" holds the totals of a print of that month: both
// files present and "archkey.lun" naming the month. A file written before
// the month was kept beside it belongs to no month.
bool ArchkeyEsteALunii(const AnsiString& CaleDate, int32_t Luna, int32_t An);

}  // namespace month
