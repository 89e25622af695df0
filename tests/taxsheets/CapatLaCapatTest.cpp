// End to end: the demo school's monthly exports of 2010, through the loader
// into a consolidation database and back through the import; each month of
// a sheet equals its export's figures.
#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>

#include "calculation/ImageColection.h"
#include "data/FisierExport.h"
#include "data/StatementServices.h"
#include "platform/Firebird.h"
#include "platform/MessageSink.h"
#include "shell/ExportLunar.h"
#include "taxsheets/BazaCentralizator.h"
#include "taxsheets/PreluareFise.h"
#include "tests/taxsheets/TaxTestSupport.h"
#include "tools/InstitutieDemo.h"
#include "tools/centralizator/Centralizator.h"

using namespace taxsheets;
using namespace taxtest;

namespace {

// A column that the export lacks counts as 0, so the sheet is then expected to hold nothing for
// that figure. A row with fewer values than columns makes at() throw instead of reading past the
// end.
int64_t CifraExport(const data::TFisierExport& f, int angajat, int32_t id) {
  const int c = f.IndexColoanaDupaSpecialId(id);
  return c < 0 ? 0 : f.Angajat(angajat).Valori.at(size_t(c));
}

}  // namespace

TEST(CapatLaCapat, TheDemoSchoolsExportsOf2010) {
  DocumentTest t;
  // Every question is answered with 1, so the run needs no user. The handler is taken off again
  // after the import.
  platform::SetQuestionHandler([](const platform::Question&) { return 1; });
  const char* folder = "C:\\Scoala\\";
  const int luni[] = {1, 2, 3};
  QByteArray index = QByteArray("Scoala demo\r\n") + folder + "\r\n";
  for (int m : luni) {
    tools::OptiuniDemo o;
    o.An = 2010;
    o.Luna = m;
    // All three months are written into the same folder, so the statements loaded for the previous
    // month are released before its files are replaced.
    calculation::ElibereazaStatele();
    tools::ScrieInstitutiaDemo(folder, o);
    calculation::TImageColection& s = calculation::CreeazaStatDePlata(folder);
    // The export call below receives only a file name; the statement and the data folder are set
    // globally before it.
    calculation::SetStatCurent(&s);
    data::CaleDate = folder;
    platform::ForceDirectories(QStringLiteral("C:\\Import"));
    const std::string fisier = "C:\\Import\\" + std::to_string(m) + "_zev.export";
    shell::ScrieFisierExport(fisier);
    // A line with ">" adds an export to the institution whose name and folder opened the index, so
    // one school gets three files.
    index += ">" + QByteArray::fromStdString(fisier) + "\r\n";
  }
  calculation::ElibereazaStatele();
  data::CaleDate.clear();
  t.root.WriteFile(QStringLiteral("C:\\Import\\import_zev.txt"), index);
  const QString baza = QStringLiteral("C:\\Quendel\\Db\\CENTRALIZATOR.FDB");
  centralizator::Incarca(baza, QStringLiteral("C:\\Import\\import_zev.txt"));

  {
    // The block ends the life of db before the connection is closed by its name, since Qt wants no
    // QSqlDatabase copy left when a connection is removed.
    QSqlDatabase db = platform::OpenFirebird(QStringLiteral("capat"), baza, taxsheets::TConexiuneBD{}.Params);
    TOptiuniPreluare o;
    o.State = CitesteStatele(db);
    ASSERT_EQ(o.State.size(), 1u);
    // One character for each month of the year: January to March are loaded, the other nine are
    // not.
    EXPECT_EQ(o.State[0].Masca, "XXX_________");
    PreluareFise(db, o, t.doc);
  }
  platform::CloseFirebird(QStringLiteral("capat"));
  platform::SetQuestionHandler({});

  int verificate = 0;
  long long brutTotal = 0, impozitTotal = 0;
  int zeroBaze = 0;
  for (int m : luni) {
    // The export is read again from disk, so the sheets are compared with what was really written
    // and not with figures still in memory.
    data::TFisierExport f(QStringLiteral("C:\\Import\\%1_zev.export").arg(m));
    ASSERT_EQ(f.An, 2010);
    ASSERT_EQ(f.Luna, m);
    for (int a = 0; a < f.NumarAngajati(); ++a) {
      const std::string cnp = f.Angajat(a).CNP;
      const TInfoFisa* fisa = nullptr;
      // Sheets are matched to employees by personal code and not by position, so the order of the
      // import does not matter. The assertion below stops the test before a missing sheet is
      // dereferenced.
      for (const TInfoFisa* x : t.doc.Fise().Elemente())
        if (x->COD.CaText() == cnp) fisa = x;
      ASSERT_NE(fisa, nullptr) << cnp;
      EXPECT_EQ(fisa->BRUT[m].CaInt64(), CifraExport(f, a, 9999011)) << cnp << " " << m;
      EXPECT_EQ(fisa->DEDU[m].CaInt64(), CifraExport(f, a, 9999024)) << cnp << " " << m;
      EXPECT_EQ(fisa->IMPOZIT[m].CaInt64(), CifraExport(f, a, 9999025)) << cnp << " " << m;
      // The base: net income less the deduction and the exempt income,
      // nothing where the deductions pass the net income.
      EXPECT_EQ(fisa->VENIT[m].CaInt64(),
                std::max<int64_t>(0, CifraExport(f, a, 9999023) - CifraExport(f, a, 9999024) - CifraExport(f, a, 9999026)))
          << cnp << " " << m;
      // Counts the months where nothing is left to tax, so the lower limit of 0 in the check above
      // is known to have been exercised or at least met.
      zeroBaze += fisa->VENIT[m].CaInt64() == 0 ? 1 : 0;
      brutTotal += fisa->BRUT[m].CaInt64();
      impozitTotal += fisa->IMPOZIT[m].CaInt64();
      ++verificate;
    }
  }
  // Guards against a test that passes without comparing anything: exports with no employees would
  // skip the inner loop, and exports full of zeros would match empty sheets.
  EXPECT_GE(verificate, 30);
  EXPECT_GT(brutTotal, 0);  // the months carry real figures
  EXPECT_GT(impozitTotal, 0);
  EXPECT_GT(zeroBaze, 0);  // the demo has employees whose dependants take all
}
