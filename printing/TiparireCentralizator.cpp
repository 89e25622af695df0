// Printing of the two salary summaries: the extended one through the grid
// document printer, the compact one as labels on A4 portrait pages.
#include <QString>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "printing/CentralizatorSalarii.h"
#include "printing/GridPrinter.h"
#include "printing/IdentitateUnitate.h"
#include "printing/PrinterInfo.h"
#include "printing/PrinterObjects.h"
#include "printing/SmartBloc.h"

namespace printing {

void TiparesteCentralizatorSalarii() {
  try {
    TRezultatCentralizator r = ConstruiesteCentralizatorExtins();
    if (!r.Centralizator) {
      platform::ShowMessage(r.Mesaj);
      return;
    }
    const TCentralizatorExtins& c = *r.Centralizator;
    const int32_t coloane = c.Sume.empty() ? 0 : static_cast<int32_t>(c.Sume[0].size());
    TSmartBloc sume(coloane);
    sume.SetRowCount(static_cast<int32_t>(c.Sume.size()));
    for (size_t rind = 0; rind < c.Sume.size(); ++rind)
      for (int32_t j = 0; j < coloane; ++j)
        sume.SetValoare(j, static_cast<int32_t>(rind), c.Sume[rind][static_cast<size_t>(j)]);
    // The institution's heading and signatures, as on the statement.
    TiparesteDocumentDinGrid(c.Celule, c.Definitii, c.Texte, 2, 2, &sume, IdentitateUnitate());
  } catch (const platform::Exception& e) {
    platform::ShowMessage(
        QStringLiteral("Eroare clasa %1 cu mesajul \"%2\"").arg(QString::fromLatin1(e.ClassName()), e.Message()));
  } catch (const std::exception& e) {
    platform::ShowMessage(QStringLiteral("Eroare clasa Exception cu mesajul \"%1\"").arg(QString::fromUtf8(e.what())));
  }
}

void TiparesteCentralizatorRestrans(const std::vector<std::vector<AnsiString>>& Celule) {
  PrinterInfo info(123456);
  std::unique_ptr<TDeviceContext> dc = info.CreatePrinterDC();
  const TPrinterFont* font = info.FontText;
  auto latime = [&](const AnsiString& text) {
    const TPrinterFont* inainte = dc->SelectFont(font);
    const int32_t w = dc->TextExtent(text).width();
    dc->SelectFont(inainte);
    return w;
  };
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  const TIdentitateUnitate id = IdentitateUnitate();
  // Every page is laid out before the job starts: a column that can never
  // fit stops the printing before a page is sent.
  const std::vector<std::vector<TEticheta>> pagini = PaginiCentralizatorRestrans(
      Celule, id.PrimaLinie(), id.ADouaLinie(), luna.Luna(), luna.An(), info.HorzRes, info.ScaleX(25) / 10, latime);
  dc->StartDoc(QStringLiteral("Centralizator salarii"), AnsiString());
  try {
    for (const std::vector<TEticheta>& pagina : pagini) {
      PrinterObjectList obiecte;
      for (const TEticheta& e : pagina)
        obiecte.AddObject(std::make_unique<PrinterLabel>(e.Text, font, e.X, e.Y, info, *dc));
      dc->StartPage();
      obiecte.DrawAll(*dc, 0);
      dc->EndPage();
    }
  } catch (...) {
    dc->EndDoc();
    throw;
  }
  dc->EndDoc();
}

}  // namespace printing
