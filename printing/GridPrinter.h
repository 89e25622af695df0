// The grid document printer: a table of texts printed as a multi-page
// document (the payroll statement, the staffing table, the salary summaries,
// the 13th salary). Rows are cut into pages, the user chooses the pages in
// TForm7, every page is laid out with the page objects, column sums are
// carried from page to page in "REPORT" rows, pages wider than the printer
// are cut into bands, and each chosen page is a print job of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "printing/IdentitateUnitate.h"
#include "printing/PrinterObjects.h"
#include "printing/SmartBloc.h"

namespace printing {

// The table to print: rows of code-page-1250 cell texts. Every row is a
// document row; a missing cell is empty. Column 0 carries the row marks
// ('!' may open a page, '*' bold row).
using TGrilaTexte = std::vector<std::vector<AnsiString>>;

// One column definition: "caption|group 1|group 2" (a leading '*' makes a
// plain column with a horizontal header; a group caption beginning with '*'
// gets a thick box), and its integer: units digit 1 thick left edges, tens
// digit 1 thick right edges.
struct TDefinitieColoana {
  AnsiString Text;
  int32_t Valoare = 0;
};
using TDefinitiiColoane = std::vector<TDefinitieColoana>;

// The class library's hint splitting: the text before the first '|', and
// the text after it (both the whole text without a '|').
AnsiString ParteaScurta(const AnsiString& Text);
AnsiString ParteaLunga(const AnsiString& Text);

// Settings of the grid printer, read and written back at every call.
struct TSetariGrila {
  int NrLinii = 21;  // as stored
  int TitluMic = 0;
  int Tiparesc = 0;
  // Rows per page for this call: 21 for model 3 and for a stored value
  // below 1.
  int RanduriPePagina(int Model) const;
};
TSetariGrila CitesteSetarileGrilei();

// The pages: (first row, last row) pairs in grid order.
std::vector<std::pair<int, int>> ImparteInPagini(const TGrilaTexte& Grid, int NrLinii);

// Band starts of a page u device units wide: on a page printer each band
// ends at a column edge; on continuous paper bands are HorzRes wide. Columns
// are (left, right) pairs.
std::vector<int> BenzileLaser(const std::vector<std::pair<int, int>>& Coloane, int u, int HorzRes);
std::vector<int> BenzileContinue(int u, int HorzRes);

// The footer line of the documents.
AnsiString TextSubsol();

// Everything one call prints.
struct TDocumentGrila {
  const TGrilaTexte* Grid = nullptr;
  const TDefinitiiColoane* ColumnDefs = nullptr;
  std::vector<AnsiString> Texts;  // year, month, institution, address, head, prepared by, head's title
  int Model = 0;
  int FirstSummedColumn = 0;
  const TSmartBloc* PageSums = nullptr;  // null: nothing summed
  AnsiString Header1, Header2, LeftSign1, LeftSign2, MiddleSign1, MiddleSign2, RightSign1, RightSign2;
};

// Lays out the pages of one document in page order, carrying the running
// sums over every page (printed or not).
class TAsezareGrila {
 public:
  TAsezareGrila(const TDocumentGrila& Doc, const TSetariGrila& Setari);
  const std::vector<std::pair<int, int>>& Pagini() const { return pagini_; }
  int RanduriPePagina() const { return n_; }
  // The next page's objects (pages must be laid out in order).
  std::unique_ptr<PrinterObjectList> AsazaPagina(int Pagina, const PrinterInfo& Info, TDeviceContext& DC);
  // The running sum of a summed column after the pages laid out so far.
  int64_t Suma(int j) const { return sume_.at(size_t(j)); }

 private:
  AnsiString Celula(int rand, int coloana) const;

  const TDocumentGrila& doc_;
  TSetariGrila setari_;
  int n_;
  std::vector<std::pair<int, int>> pagini_;
  std::vector<int64_t> sume_;
  int urmatoarea_ = 0;
};

// The page u of a laid-out page: the largest right edge + ScaleX(60).
int LatimePagina(const PrinterObjectList& Pagina, const PrinterInfo& Info);

// Draws one page on a started document, band by band (one printer page per
// band).
void TiparestePagina(PrinterObjectList& Pagina, const PrinterInfo& Info, TDeviceContext& DC);

void TiparesteDocumentDinGrid(const TGrilaTexte& Grid, const TDefinitiiColoane& ColumnDefs,
                              const std::vector<AnsiString>& Texts, int Model, int FirstSummedColumn,
                              const TSmartBloc* PageSums, const AnsiString& Header1, const AnsiString& Header2,
                              const AnsiString& LeftSign1, const AnsiString& LeftSign2, const AnsiString& MiddleSign1,
                              const AnsiString& MiddleSign2, const AnsiString& RightSign1,
                              const AnsiString& RightSign2);
void TiparesteDocumentDinGrid(const TDocumentGrila& Doc);
// The same with the heading and the signatures of the institution's
// identity: those typed on the configuration page, the others empty (the
// institution's lines and the signature lines of Texts then print).
void TiparesteDocumentDinGrid(const TGrilaTexte& Grid, const TDefinitiiColoane& ColumnDefs,
                              const std::vector<AnsiString>& Texts, int Model, int FirstSummedColumn,
                              const TSmartBloc* PageSums, const TIdentitateUnitate& Identitate);

// The name of a document model's print job, which its PDF file is named
// after: "Statul de plata", "Statul de functiuni", "Centralizator salarii
// extins", "Tabel nominal", "Salariul al XIII-lea".
QString NumeDocumentGrila(int Model);

}  // namespace printing
