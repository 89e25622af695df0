// The statement as the statement window works on it, without widgets: the
// six payroll objects taken when the window opens, the evaluated values the
// grid's texts are made from, the TOTAL row, typed values stored through the
// column variables (in the row's own context) and the row evaluated again.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "calculation/PlatiStat.h"
#include "month/AntetStat.h"
#include "month/RegulileStatului.h"
#include "month/SumeLipsa.h"

namespace calculation {
class TImageColection;
class TContext;
class TTablouCalculRapid;
class TVariabila;
}  // namespace calculation
namespace data {
class TListaSporuri;
class TListaRetineriDB;
class TStructuraConfigurare;
class TListaFunctii;
class TListaAngajati;
class TLunaCurentaDB;
}  // namespace data
namespace printing {
class TModelGrila;
}

namespace month {

// Where the evaluation of the statement stopped.
struct TEroareEvaluare {
  bool Exista = false;
  QString Coloana, Angajat, Clasa, Mesaj;
  // The error box's text.
  QString Text() const;
};

// What Enter on a cell asks for.
enum class TEditare { Nimic, Editor, Editor2, Stocat };

class TDocumentStat {
 public:
  // Takes the statement and its six objects; `Latime` measures a text as the
  // grid draws it (for the column widths of the totals).
  TDocumentStat(calculation::TImageColection& Stat, TTotaluriStat::Latime Latime);
  ~TDocumentStat();
  TDocumentStat(const TDocumentStat&) = delete;
  TDocumentStat& operator=(const TDocumentStat&) = delete;

  calculation::TImageColection& Stat() const { return stat_; }
  // The grid the opening wrote no longer reads its cells' texts from this
  // statement (a window that closes calls it before the grid goes).
  void ParasesteGrila();
  // True while the statement is the current one and still holds the six
  // objects taken at the opening; otherwise raises "Assertion failure" for
  // every command, before anything is read through a replaced object.
  bool ObiecteValabile() const;
  void VerificaObiectele() const;

  // Opening: rebuilds the columns (0, False), writes headers, numbers and
  // names and evaluates the rows one by one in one context (`PeAngajat` is
  // told each row before it is evaluated), keeping each cell's value for the
  // grid to make its text when read. A row that raises stops the evaluation
  // (Eroare); otherwise the TOTAL row is added and totalled from the values.
  void Deschide(printing::TModelGrila& Grila, const std::function<void(int)>& PeAngajat = {});
  const TEroareEvaluare& Eroare() const { return eroare_; }
  // The count and money pairs of every row as its evaluation left them: the
  // check of amounts paid as 0 reads them instead of evaluating again.
  const calculation::TPerechiStat& Perechi() const { return perechi_; }
  // The amounts paid as 0 or short without a word, found by the opening
  // while each row's values were at hand (empty before an opening and after
  // one that stopped; a value typed later does not change them).
  const std::vector<TSumaFaraExplicatie>& SumeLipsa() const { return sumeLipsa_; }
  bool AreTotal() const { return areTotal_; }
  // The employees' names of the rows the opening wrote, in row order, as
  // the file holds them (each row's name cell shows it converted).
  const std::vector<platform::AnsiString>& NumeAngajati() const { return nume_; }

  int NumarAngajati() const;
  int NumarColoane() const;
  std::vector<TColoanaStat> Coloane() const;
  calculation::TVariabila* Variabila(int ColoanaStat) const;
  // The row's own evaluation context, made when first asked for.
  calculation::TContext& Context(int Angajat) const;

  // A cell of a statement column on an employee row of a grid with a TOTAL row.
  bool CelulaDeAngajat(int Col, int Row) const;
  bool AcceptaModificari(int Col, int Row) const;
  // The same answer kept per cell, for the marking of every painted cell
  // (an error counts as no); a stored value asks its row again.
  bool CelulaEditabila(int Col, int Row) const;
  // Whether the column takes typed values on at least one employee row.
  bool ColoanaEditabila(int Col) const;
  // Enter on a cell: which editor to open; type 3 stores 0 at once. A type
  // the window cannot edit raises "Nu pot edita (deocamdata) variabile de tipul <t>".
  TEditare Enter(printing::TModelGrila& Grila, int Col, int Row);
  int64_t Valoare(int Col, int Row) const;
  // Stores a typed value through the column's variable, evaluates the row
  // again without cache and totals again.
  void Stocheaza(printing::TModelGrila& Grila, int Col, int Row, int32_t Valoare);
  // The column's name as its refusals say it: the statement column's name,
  // else its header on one line.
  QString NumeColoana(const printing::TModelGrila& Grila, int Col) const;
  void EvalueazaRandul(printing::TModelGrila& Grila, int Row);

  // The TOTAL row and the bonus-fund labels.
  void CalculeazaTotaluri(printing::TModelGrila& Grila);
  const TTotaluriStat& Totaluri() const { return totaluri_; }
  const TFondPremiere& Fond() const { return fond_; }

 private:
  // Answers whether a column's format changed after rows were written in the old one.
  // `Amanat`: the cells' texts are left to the grid's formatter (at the
  // opening, where most cells are never shown); else they are written.
  bool ScrieRandul(printing::TModelGrila& Grila, calculation::TContext& X, int Row, int* ColoanaCurenta,
                   bool Amanat = false);
  // The text of an evaluated cell, from its value and its column's format.
  QString TextAmanat(int Col, int Row) const;
  bool CitesteAmanat(const printing::TModelGrila& Grila, int Row, int Col, TCelulaStat& Celula) const;
  // Writes every cell still left to the formatter (before the columns change).
  void ScrieAmanatele(printing::TModelGrila& Grila);
  void ReformateazaColoana(printing::TModelGrila& Grila, int Coloana);
  void FondulDePremiere(printing::TModelGrila& Grila);

  calculation::TImageColection& stat_;
  data::TListaSporuri* sporuri_;
  data::TListaRetineriDB* retineri_;
  data::TStructuraConfigurare* configurare_;
  data::TListaFunctii* functii_;
  data::TListaAngajati* angajati_;
  data::TLunaCurentaDB* luna_;
  mutable std::vector<std::unique_ptr<calculation::TContext>> contexte_;
  std::unique_ptr<calculation::TTablouCalculRapid> tablou_;
  TEroareEvaluare eroare_;
  calculation::TPerechiStat perechi_;
  std::vector<TSumaFaraExplicatie> sumeLipsa_;
  bool areTotal_ = false;
  TTotaluriStat totaluri_;
  // While the opening writes its rows: each cell written is summed and measured.
  bool totalizez_ = false;
  TFondPremiere fond_;
  // Each statement column's format (-1 before its first row) and whether
  // rows were written in an older one.
  std::vector<int32_t> formate_;
  std::vector<char> reformatate_;
  // Each evaluated cell's value and type, [row - 1][column - 2] over the
  // columns of the opening: the grid's texts of those cells are made from
  // them when read.
  struct TValoareCelula {
    int64_t Valoare = 0;
    int32_t Tip = 0;
  };
  std::vector<TValoareCelula> valori_;
  std::vector<platform::AnsiString> nume_;
  // The columns' variables while the opening writes its rows (empty after).
  std::vector<calculation::TVariabila*> variabile_;
  size_t coloaneValori_ = 0;
  QPointer<printing::TModelGrila> grila_;
  // -1 not asked yet, 0 no, 1 yes: [row - 1][column - 2], and per column.
  mutable std::vector<int8_t> editabile_;
  mutable std::vector<int8_t> coloaneEditabile_;
};

}  // namespace month
