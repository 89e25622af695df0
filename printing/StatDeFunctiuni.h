// The staffing table (stat de functii): one row per employee and position,
// with studies, grade, seniority, posts, norms, salaries and bonuses for a
// full month, grouped by the staff group of the position. Each column is an
// object of a family of column kinds: a kind knows its titles, whether it
// shows text or a number, how it fills its cell for one row, whether it is a
// total and under which group captions it stands. The table is built here as
// plain texts and values; the window TForm4 shows and prints it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CodePage.h"
#include "printing/CalculOIncadrare.h"
#include "printing/GridPrinter.h"
#include "printing/SmartBloc.h"

namespace data {
class TAngajat;
class TListaSporuri;
}  // namespace data
namespace calculation {
class TLinieDeCalcul;
}

namespace printing {

using platform::AnsiString;

class TListaCampuri;

// The statement columns the numeric kinds read, found once per build from the
// column line by the special ids of the columns' variables. A column that is
// missing stays -1 and its cells read 0.
class TListaPozitii {
 public:
  // Reports the missing night-hours, night-bonus and classification columns
  // and every missing bonus amount column through the message sink.
  TListaPozitii(const calculation::TLinieDeCalcul& Linie, const data::TListaSporuri& Sporuri);

  int32_t Salar2009 = -1;       // 901
  int32_t Vechime2009 = -1;     // 902
  int32_t Compensatii = -1;     // 904
  int32_t SalarLege = -1;       // 906
  int32_t SalarIncadrare = -1;  // 1000
  int32_t NrOre = -1;           // 9200
  int32_t NrOre50 = -1;         // 9250
  int32_t NrOre100 = -1;        // 9300
  int32_t SumaPCO = -1;         // 9400
  int32_t OreNoapte = -1;       // 9700
  int32_t SporNoapte = -1;      // 9800
  // Per bonus of the list, in list order.
  std::vector<int32_t> ColoanaSpor;
  std::vector<int32_t> ColoanaProcent;
};

// The special id a statement rebuilt for the staffing table gives the
// percent and amount columns of the n-th bonus of class c (0 to 15); 0 for a
// class outside the table.
int32_t IdSporClasa(int32_t Clasa, int32_t n);

// The amount of a vector at a statement column; 0 for a missing column (-1).
int64_t ValoareLaColoana(const TCalculOIncadrare& Calcul, int32_t Coloana);

// ------------------------------------------------------------ column kinds

class TCampStatDeFunctiuni {
 public:
  virtual ~TCampStatDeFunctiuni() = default;
  virtual AnsiString Text(data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,
                          int32_t Index);
  virtual int64_t Valoare(data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,
                          int32_t Index);
  // 0 text, 1 whole number, 2 hundredths.
  virtual int32_t TipValoare() const { return 0; }
  virtual AnsiString TitluScurt() const { return "?"; }
  // The grid header; a '|' splits it into an upper and a lower line.
  AnsiString TitluColoana() const;
  virtual bool EsteTotal() const { return false; }
  // G1 goes in front of the short title ("*" a plain printed column), G2 and
  // G3 are the first- and second-level group captions above the column.
  virtual void GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const;

  TListaPozitii* Pozitii = nullptr;
  TListaCampuri* Campuri = nullptr;
};

class TBasicNumberFunc : public TCampStatDeFunctiuni {
 public:
  AnsiString Text(data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,
                  int32_t Index) override;
  int32_t TipValoare() const override { return 1; }
  AnsiString TitluScurt() const override { return "#"; }
};

// Text kinds.
#define QUENDEL_CAMP_TEXT(Nume)                                                                                  \
  class Nume : public TCampStatDeFunctiuni {                                                                    \
   public:                                                                                                      \
    AnsiString Text(data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,   \
                    int32_t Index) override;                                                                    \
    AnsiString TitluScurt() const override;                                                                     \
    void GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const override;                            \
  };
QUENDEL_CAMP_TEXT(TCampNumeSiPrenume)
QUENDEL_CAMP_TEXT(TCampFunctia)
QUENDEL_CAMP_TEXT(TCampStudiiAbsolvite)
QUENDEL_CAMP_TEXT(TCampSpecialitatea)
QUENDEL_CAMP_TEXT(TCampModIncadrare)
QUENDEL_CAMP_TEXT(TCampGrad)
QUENDEL_CAMP_TEXT(TCampTransaVechime)
QUENDEL_CAMP_TEXT(TCampVechimeInMunca)
QUENDEL_CAMP_TEXT(TCampVechimeInInvatamant)
QUENDEL_CAMP_TEXT(TCampVechimeLaCatedra)
QUENDEL_CAMP_TEXT(TContinutulNormei)
#undef QUENDEL_CAMP_TEXT

// Numeric kinds.
#define QUENDEL_CAMP_NUMERIC(Nume, Baza)                                                                         \
  class Nume : public Baza {                                                                                    \
   public:                                                                                                      \
    int64_t Valoare(data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,   \
                    int32_t Index) override;                                                                    \
    AnsiString TitluScurt() const override;                                                                     \
    int32_t TipValoare() const override;                                                                        \
    bool EsteTotal() const override;                                                                            \
    void GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const override;                            \
  };
QUENDEL_CAMP_NUMERIC(TNumarPosturi, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampSalarConformLegii2009, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampSalarVechime2009, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampSalarConformLegii, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampNormaInScoala, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampNormaAiurea, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TSalarCompensat, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampNumarOreNoapte, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampSporNoapte, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampTotalFaraPCO, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampNrOrePCO, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TSumaOrePCO, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampNrOreCumul, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampSumaOreCumul, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampTotalInclusivPCO, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampPrima2p, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampCompensatiiTranzitorii, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TCampTotalDrepturi, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TReducere25, TBasicNumberFunc)
QUENDEL_CAMP_NUMERIC(TDrepturiReduseCu25, TBasicNumberFunc)
#undef QUENDEL_CAMP_NUMERIC

// The compensated salary under the staffing table's own caption.
class TSalarCompensat2 : public TSalarCompensat {
 public:
  AnsiString TitluScurt() const override;
  void GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const override;
};

// Kinds of one bonus of the statement's bonus list.
class TCampSpor : public TBasicNumberFunc {
 public:
  explicit TCampSpor(int32_t IndexSpor) : IndexSpor(IndexSpor) {}
  AnsiString TitluScurt() const override;
  int64_t Valoare(data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,
                  int32_t Index) override;
  const int32_t IndexSpor;
};

class TCampSporInclusInBaza : public TCampSpor {
 public:
  using TCampSpor::TCampSpor;
  void GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const override;
  bool SporOug123 = false;
  bool Spor2009 = false;
};

class TCampAltSpor : public TCampSpor {
 public:
  using TCampSpor::TCampSpor;
  void GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const override;
};

class TProcentPentruSpor : public TCampSpor {
 public:
  using TCampSpor::TCampSpor;
  AnsiString TitluScurt() const override { return "%"; }
  int64_t Valoare(data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,
                  int32_t Index) override;
  void GrupeTitlu(AnsiString& G1, AnsiString& G2, AnsiString& G3) const override;
};

// The columns of one build, owned; text columns first after Ordoneaza.
class TListaCampuri {
 public:
  TCampStatDeFunctiuni* Add(std::unique_ptr<TCampStatDeFunctiuni> Camp);
  int32_t Count() const { return static_cast<int32_t>(campuri_.size()); }
  TCampStatDeFunctiuni* Camp(int32_t i) const { return campuri_.at(static_cast<size_t>(i)).get(); }
  // Moves every numeric column after every text column (neighbour exchanges,
  // stable) and counts the numeric ones.
  void Ordoneaza();
  int32_t NumarNumerice = 0;

  // The sum of the row's values of the columns that Alege takes.
  template <typename F>
  int64_t Suma(F Alege, data::TAngajat* Angajat, const TCalculOIncadrare& Calcul, const AnsiString& NumeFunctie,
               int32_t Index) const {
    int64_t s = 0;
    for (const auto& c : campuri_)
      if (Alege(c.get())) s += c->Valoare(Angajat, Calcul, NumeFunctie, Index);
    return s;
  }

 private:
  std::vector<std::unique_ptr<TCampStatDeFunctiuni>> campuri_;
};

// One row: a text per column and a value per numeric column.
class TLinieCentralizata {
 public:
  TLinieCentralizata(int32_t NumarCampuri, int32_t NumarNumerice);
  void Completeaza(const TListaCampuri& Campuri, data::TAngajat* Angajat, int32_t Index, const AnsiString& NumeFunctie,
                   const TCalculOIncadrare& Calcul);
  std::vector<AnsiString> Texte;
  std::vector<int64_t> Valori;
  // The employee the row was built from.
  data::TAngajat* Angajat = nullptr;
};

using TGrupaFunctii = std::vector<std::unique_ptr<TLinieCentralizata>>;

// The seniority band of a didactic position by the months in education.
AnsiString TransaVechime(int32_t Luni);
// A duration in months as the table writes it.
AnsiString DurataInLuni(int32_t Luni);
// Half-up rounding of the table: q div d, plus 1 when the remainder passes Prag.
int64_t RotunjesteDiv(int64_t q, int64_t d, int64_t Prag);

// The list indexes the transfer file reads (-1 when the table has no such
// column).
struct TIndexTransfer {
  int32_t Nume = -1, Functia = -1, Studii = -1, Specialitatea = -1, Grad = -1, Transa = -1, Posturi = -1;
  int32_t NormaInScoala = -1;   // the column after the salary by law
  int32_t SalarLege = -1;
  int32_t DupaSporuriBaza = -1; // the column after the last base-salary bonus column
  // Amount column of the last bonus of class 0, 1, 2, 4, 5, 6, 8, 9, 10.
  int32_t Clase[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  int32_t Prima2p = -1;
};
// The bonus classes the transfer file carries, in its order.
inline constexpr int32_t kClaseTransfer[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};

// The whole staffing table of the current statement.
struct TStatDeFunctiuni {
  bool Esuat = false;
  std::unique_ptr<TListaCampuri> Campuri;
  // Grid texts, row by row: row 0 the headers, then the groups' rows with
  // their totals and the general total; column 0 the running number.
  std::vector<std::vector<AnsiString>> Celule;
  // Per grid row, the employee the row was built from (null on the header
  // and total rows).
  std::vector<data::TAngajat*> Angajati;
  std::vector<bool> ColoaneTotal;   // per table column
  std::vector<int32_t> RanduriTotal; // per grid row (row 0 included, always 0)
  TDefinitiiColoane DefinitiiTiparire;
  int32_t PrimaColoanaNumerica = 1;
  std::unique_ptr<TSmartBloc> Sume;
  std::vector<AnsiString> Rapoarte;
  TIndexTransfer Index;
};

// Builds the table of the current statement: columns rebuilt for the
// staffing table, the column list by the month options, every employee not
// kept out of it split for a full month. On a stopped split, or a position
// outside the staff groups, the message is shown and Esuat set; an exception
// of the split reaches the caller after the maternity flag is put back.
TStatDeFunctiuni ConstruiesteStatDeFunctiuni();

// The column list of the current statement's bonuses and month options.
std::unique_ptr<TListaCampuri> ListaCampuriStat(TIndexTransfer* Index);

}  // namespace printing
