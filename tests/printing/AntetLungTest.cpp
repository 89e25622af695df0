// The documents of the printing engine with the longest heading the
// configuration page takes: the heading stands clear of the title, the
// subtitle, the page number and the table on every page (word boxes of the
// PDF), and is printed whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "calculation/GrupePersonal.h"
#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/StatementServices.h"
#include "platform/CodePage.h"
#include "printing/CentralizatorSalarii.h"
#include "printing/DeviceContext.h"
#include "printing/Form21.h"
#include "printing/Form4.h"
#include "printing/GridPrinter.h"
#include "printing/IdentitateUnitate.h"
#include "tests/printing/CutiiPdf.h"
#include "tests/printing/ScoalaTest.h"
#include "tests/support/TestSupport.h"

namespace printing {
namespace {

class AntetLung : public ::testing::Test {
 protected:
  void SetUp() override {
    stat = &test::IncarcaScoala();
    calculation::IncarcaNumeGrupe();
    data::CaleDate = "C:\\Scoala\\";
    auto* c = stat->Configurare()->Inregistrare();
    c->SetAntetLinia11(platform::ToAnsi(antet[0]));
    c->SetAntetLinia21(platform::ToAnsi(antet[1]));
  }
  void TearDown() override {
    data::CaleDate.clear();
    calculation::ElibereazaStatele();
  }
  // The PDF files one print wrote.
  QStringList Tipareste(const std::function<void()>& f) {
    const size_t inainte = FisierePdfScrise().size();
    f();
    QStringList r;
    for (size_t i = inainte; i < FisierePdfScrise().size(); ++i) r << FisierePdfScrise()[i];
    return r;
  }
  void Verifica(const char* nume, const std::function<void()>& f) {
    SCOPED_TRACE(nume);
    const QStringList pdf = Tipareste(f);
    ASSERT_FALSE(pdf.isEmpty());
    for (const QString& p : pdf) EXPECT_EQ(cutiipdf::AntetSuprapus(p, antet), QStringList()) << p.toStdString();
    cutiipdf::PaginaPng(pdf.front(), QStringLiteral("antet_lung_%1").arg(QString::fromLatin1(nume)));
  }

  testsupport::TempRoot root;
  QTemporaryDir pdfDosar;
  testsupport::ScopedEnv pdfEnv{"QUENDEL_PDF", pdfDosar.path().toLocal8Bit()};
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
  const QStringList antet = cutiipdf::AntetLung(kLungimeMaximaAntet);
  calculation::TImageColection* stat = nullptr;
  test::Intrebari q;
};

TEST_F(AntetLung, TheHeadingIsAsLongAsTheFieldTakes) {
  ASSERT_EQ(antet.size(), 2);
  for (const QString& l : antet) EXPECT_GE(l.size(), kLungimeMaximaAntet - 12) << l.toStdString();
}

TEST_F(AntetLung, StaffingTableAndBothSummaries) {
  Verifica("stat_de_functiuni", [] {
    TForm4 f;
    ASSERT_FALSE(f.Esuat);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  });
  Verifica("centralizator_extins", [] { TiparesteCentralizatorSalarii(); });
  Verifica("centralizator_restrans", [] {
    TForm21 f;
    f.IncarcaCentralizatorul();
    f.Tipareste();
  });
}

// Every model of the grid printer, on a narrow table (the title has no room
// beside the heading) and on a wide one.
TEST_F(AntetLung, EveryModelOfTheGridPrinterNarrowAndWide) {
  for (const int coloane : {3, 24}) {
    TDefinitiiColoane defs = {{"*Nr", 1}, {"*Numele si prenumele", 0}};
    TGrilaTexte grila;
    for (int c = 0; c < coloane; ++c) defs.push_back({"Suma " + std::to_string(c + 1) + "|Venituri|", 0});
    for (int r = 0; r < 30; ++r) {
      std::vector<AnsiString> rand = {std::to_string(r + 1), "Popescu Maria " + std::to_string(r)};
      for (int c = 0; c < coloane; ++c) rand.push_back(std::to_string(1000 + r * 10 + c));
      grila.push_back(rand);
    }
    const std::vector<AnsiString> texte = {"2008",    "Octombrie", "Scoala Demo", "Str. Scolii 1",
                                           "Ion Pop", "Ana Pop",   "DIRECTOR, "};
    for (int model = 0; model <= 4; ++model) {
      const std::string nume = "model" + std::to_string(model) + "_" + std::to_string(coloane);
      Verifica(nume.c_str(),
               [&] { TiparesteDocumentDinGrid(grila, defs, texte, model, 2, nullptr, IdentitateUnitate()); });
    }
  }
}

}  // namespace
}  // namespace printing
