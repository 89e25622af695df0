// One identity everywhere: the name, heading and signatures typed on the
// configuration page "Unitatea scolara" reach every document of the month
// and every window header, in place of the start-up's texts.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "data/Angajat.h"
#include "data/Configurare.h"
#include "month/BorderouBanca.h"
#include "month/ListaNominala.h"
#include "month/ListaSemnaturi.h"
#include "month/StatDePlata.h"
#include "platform/report/Report.h"
#include "printing/CentralizatorSalarii.h"
#include "printing/Form21.h"
#include "printing/IdentitateUnitate.h"
#include "printing/TemplateDoc.h"
#include "shell/QuickChangeSDP.h"
#include "tests/month/DocumenteTestSupport.h"

namespace month {
namespace {

class IdentitateDocumente : public test::DocumenteScoala {
 protected:
  void SetUp() override {
    DocumenteScoala::SetUp();
    // Started from its description file: the old name, no accountant.
    printing::InregistreazaIdentitateUnitate([] {
      printing::TIdentitateUnitate id;
      id.DenumireUnitate = "Scoala Gimnaziala Demo";
      id.DirectorUnitate = "Popescu Ion";
      id.IntocmitDe = "Vasilescu Elena";
      return id;
    });
    auto* c = stat->Configurare()->Inregistrare();
    c->SetA_Denumire1("Liceul Teoretic Nou");
    c->SetAntetLinia11("Inspectoratul Scolar Valcea");
    c->SetAntetLinia21("Liceul Teoretic Nou, Ramnicu Valcea");
    c->SetSemnatura1Functia1("Director,");
    c->SetSemnatura1Nume1("Prof. Ana Radu");
    c->SetSemnatura2Functia1("Contabil sef,");
    c->SetSemnatura2Nume1("Ec. Maria Dinu");
    c->SetSemnatura3Functia1("Intocmit,");
    c->SetSemnatura3Nume1("Ref. Dan Pop");
  }
  // The text of the one PDF a print wrote, its blanks run together.
  QString TextulTiparit(const std::function<void()>& tipareste, const char* poza) {
    QDir(pdfDosar).removeRecursively();
    QDir().mkpath(pdfDosar);
    test::Stderr err;
    tipareste();
    const QStringList pdf = Pdfuri();
    EXPECT_EQ(pdf.size(), 1) << err.Linii().join('\n').toStdString();
    if (pdf.size() != 1) return {};
    test::PaginaPng(pdf[0], QString::fromLatin1(poza));
    return test::TextPdf(pdf[0]).simplified();
  }
};

TEST_F(IdentitateDocumente, TheTypedIdentityIsComposedOverTheStartUpsTexts) {
  printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  EXPECT_EQ(id.DenumireUnitate, "Liceul Teoretic Nou");
  EXPECT_EQ(id.DirectorUnitate, "Prof. Ana Radu");
  EXPECT_EQ(id.ContabilUnitate, "Ec. Maria Dinu");
  EXPECT_EQ(id.IntocmitDe, "Ref. Dan Pop");
  EXPECT_EQ(id.TitluConducator, "Director");  // "Director," without its comma
  EXPECT_EQ(id.PrimaLinie(), "Inspectoratul Scolar Valcea");
  EXPECT_EQ(id.ADouaLinie(), "Liceul Teoretic Nou, Ramnicu Valcea");
  // The address of the page's fields when no heading is typed; nothing typed
  // at all: the start-up's texts.
  auto* c = stat->Configurare()->Inregistrare();
  c->SetAntetLinia11("");
  c->SetAntetLinia21(" ");
  c->SetA_Strada1("Str. Libertatii");
  c->SetA_Nr1("3");
  c->SetA_Localitatea1("Ramnicu Valcea");
  c->SetA_Judet1("Valcea");
  id = printing::IdentitateUnitate();
  EXPECT_EQ(id.PrimaLinie(), "Liceul Teoretic Nou");
  EXPECT_EQ(id.ADouaLinie(), "Str. Libertatii nr. 3, Ramnicu Valcea, jud. Valcea");
  c->SetA_CodPostal1("240000");
  EXPECT_EQ(printing::IdentitateUnitate().AdresaUnitate, "Str. Libertatii nr. 3, 240000 Ramnicu Valcea, jud. Valcea");
  c->SetA_CodPostal1("");
  for (auto set : {&data::TTStructuraConfigurareV2::SetA_Denumire1, &data::TTStructuraConfigurareV2::SetA_Strada1,
                   &data::TTStructuraConfigurareV2::SetA_Nr1, &data::TTStructuraConfigurareV2::SetA_Localitatea1,
                   &data::TTStructuraConfigurareV2::SetA_Judet1, &data::TTStructuraConfigurareV2::SetSemnatura1Nume1,
                   &data::TTStructuraConfigurareV2::SetSemnatura1Functia1,
                   &data::TTStructuraConfigurareV2::SetSemnatura2Nume1,
                   &data::TTStructuraConfigurareV2::SetSemnatura3Nume1})
    (c->*set)("");
  id = printing::IdentitateUnitate();
  EXPECT_EQ(id.DenumireUnitate, "Scoala Gimnaziala Demo");
  EXPECT_EQ(id.AdresaUnitate, "");
  EXPECT_EQ(id.DirectorUnitate, "Popescu Ion");
  EXPECT_EQ(id.ContabilUnitate, "");
  EXPECT_EQ(id.IntocmitDe, "Vasilescu Elena");
  EXPECT_EQ(id.TitluConducator, "Director");
}

// Every document prints the typed heading and signatures; none prints the
// start-up's name.
TEST_F(IdentitateDocumente, EveryDocumentPrintsTheHeadingAndSignaturesTyped) {
  struct Caz {
    const char* nume;
    std::function<void()> tipareste;
    QStringList semnaturi;  // besides the heading's two lines
  } cazuri[] = {
      {"stat de plata",
       [] {
         TStatDePlata w;
         w.show();
         QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
       },
       // Wider than a sheet: each signature stands whole on the sheet under
       // its part of the table, its name under its caption.
       {"Director, Prof. Ana Radu", "Contabil sef, Ec. Maria Dinu", "Intocmit, Ref. Dan Pop"}},
      {"lista de avans", [] { RuleazaComandaLunii(ComandaStateDeAvans, {}); }, {}},
      {"lista nominala",
       [] {
         TListaCNP r;
         r.Umple();
         TListaNominalaView v;
         v.Arata(&r);
         v.Tipareste();
       },
       {"Intocmit, Director,", "Ref. Dan Pop Prof. Ana Radu"}},
      {"lista de semnaturi",
       [] {
         // Its parameters window starts with the institution's texts, and
         // "TIPARESTE" prints what it took.
         RuleazaComandaLunii(ComandaListaSemnaturi, {});
         ASSERT_TRUE(Form42());
         Form42()->Tipareste();
         ElibereazaListaDeSemnaturi();
       },
       {"Director, Contabil sef, Intocmit,", "Prof. Ana Radu Ec. Maria Dinu Ref. Dan Pop"}},
      {"centralizator restrans",
       [] {
         printing::TForm21 f;
         f.IncarcaCentralizatorul();
         f.Tipareste();
       },
       {}},
      {"centralizator extins",
       [] { printing::TiparesteCentralizatorSalarii(); },
       {"Director, Prof. Ana Radu", "Contabil sef, Ec. Maria Dinu", "Intocmit, Ref. Dan Pop"}},
      {"borderou banca",
       [this] {
         auto* c = stat->Configurare()->Inregistrare();
         c->SetA_Strada1("Str. Libertatii");
         c->SetA_Nr1("3");
         c->SetA_CodPostal1("240000");
         c->SetA_Localitatea1("Ramnicu Valcea");
         stat->Configurare()->ListaBanci = {"BCR"};
         stat->Configurare()->ListaAsocieriBanci = {"BCR|1|OIS7|Ramnicu Valcea"};
         data::TListaAngajati& l = stat->ListaAngajati();
         for (int i = 0; i < l.NumarAngajati(); ++i) {
           auto* r = l.GetAngajat(i)->Inregistrare();
           r->SetContPersonalCuNumarCont1(true);
           r->SetBanca11("BCR");
           r->SetNr11("RO" + std::to_string(1000 + i));
         }
         printing::TTemplateDoc d;
         ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouRestDePlata));
         AranjeazaBorderou(d, "BCR|1|OIS7|Ramnicu Valcea");
         const platform::Report r = d.Pregateste();
         std::vector<int> pagini(size_t(r.PageCount()));
         for (int p = 0; p < r.PageCount(); ++p) pagini[size_t(p)] = p;
         platform::PrintTarget t;
         t.JobTitle = QStringLiteral("Borderou");
         t.PdfFile = platform::FallbackPdfFile(t.JobTitle);
         platform::PrintReport(r, pagini, t);
       },
       // Under the heading, the slip's institution line: the name and the
       // address with its postal code.
       {"Liceul Teoretic Nou Str. Libertatii nr. 3, 240000 Ramnicu Valcea", "Director, Contabil sef, Intocmit,",
        "Prof. Ana Radu Ec. Maria Dinu Ref. Dan Pop"}},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    const QString text = TextulTiparit(c.tipareste, c.nume);
    for (const char* linie : {"Inspectoratul Scolar Valcea", "Liceul Teoretic Nou, Ramnicu Valcea"})
      EXPECT_TRUE(text.contains(QLatin1String(linie))) << linie << "\n" << text.left(3000).toStdString();
    for (const QString& s : c.semnaturi) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Scoala Gimnaziala Demo"))) << text.left(3000).toStdString();
  }
}

// Every kind of bank slip names the institution by its name and address on
// its institution line, never by the heading's lines.
TEST_F(IdentitateDocumente, EveryBankSlipsInstitutionLineIsTheNameAndAddress) {
  auto* c = stat->Configurare()->Inregistrare();
  c->SetA_Strada1("Str. Libertatii");
  c->SetA_Nr1("3");
  c->SetA_Localitatea1("Ramnicu Valcea");
  c->SetA_Judet1("Valcea");
  const QString asteptat = QStringLiteral("Liceul Teoretic Nou Str. Libertatii nr. 3, Ramnicu Valcea, jud. Valcea");
  for (const char* intrare : {"BCR|1|OIS7|Ramnicu Valcea", "BRD|2|OIS7|Valcea", "BancPost|3|Valcea",
                              "BRD IBAN|4|4711", "Banca Transilvania|0|0|Cont|Serie card|CONSIMTAMANT"}) {
    SCOPED_TRACE(intrare);
    printing::TTemplateDoc d;
    stat->Configurare()->ListaBanci = {"BCR"};
    stat->ListaAngajati().GetAngajat(0)->Inregistrare()->SetContPersonalCuNumarCont1(true);
    stat->ListaAngajati().GetAngajat(0)->Inregistrare()->SetBanca11("BCR");
    ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouConturi));
    AranjeazaBorderou(d, intrare);
    EXPECT_EQ(d.Componenta(QStringLiteral("LinieUnitate"))->Caption, asteptat);
  }
  // Without an address, the name alone, with no blank after it.
  for (auto set : {&data::TTStructuraConfigurareV2::SetA_Strada1, &data::TTStructuraConfigurareV2::SetA_Nr1,
                   &data::TTStructuraConfigurareV2::SetA_Localitatea1, &data::TTStructuraConfigurareV2::SetA_Judet1})
    (c->*set)("");
  printing::TTemplateDoc d;
  ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouConturi));
  AranjeazaBorderou(d, "BCR|1|OIS7|Ramnicu Valcea");
  EXPECT_EQ(d.Componenta(QStringLiteral("LinieUnitate"))->Caption, QStringLiteral("Liceul Teoretic Nou"));
}

// The bank slip's "Contabil sef," line carries the accountant typed without
// a function, under the slip's own captions.
TEST_F(IdentitateDocumente, TheBankSlipsAccountantIsTheOneTypedUnderItsOwnCaptions) {
  auto* c = stat->Configurare()->Inregistrare();
  for (auto set : {&data::TTStructuraConfigurareV2::SetSemnatura1Functia1,
                   &data::TTStructuraConfigurareV2::SetSemnatura2Functia1,
                   &data::TTStructuraConfigurareV2::SetSemnatura3Functia1})
    (c->*set)("");
  printing::TTemplateDoc d;
  stat->Configurare()->ListaBanci = {"BCR"};
  stat->ListaAngajati().GetAngajat(0)->Inregistrare()->SetContPersonalCuNumarCont1(true);
  stat->ListaAngajati().GetAngajat(0)->Inregistrare()->SetBanca11("BCR");
  ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouConturi));
  EXPECT_EQ(d.Componenta(QStringLiteral("EtichetaFunctieContabil"))->Caption, QStringLiteral("Contabil sef,"));
  EXPECT_EQ(d.Componenta(QStringLiteral("EtichetaFunctieDirector"))->Caption, QStringLiteral("Director,"));
  EXPECT_EQ(d.Componenta(QStringLiteral("EtichetaDirector"))->Caption, QStringLiteral("Prof. Ana Radu"));
  EXPECT_EQ(d.Componenta(QStringLiteral("EtichetaIntocmit"))->Caption, QStringLiteral("Ref. Dan Pop"));
  const platform::Report r = d.Pregateste();
  platform::PrintTarget t;
  t.JobTitle = QStringLiteral("Borderou");
  t.PdfFile = platform::FallbackPdfFile(t.JobTitle);
  std::vector<int> pagini(size_t(r.PageCount()));
  for (int p = 0; p < r.PageCount(); ++p) pagini[size_t(p)] = p;
  test::Stderr err;
  platform::PrintReport(r, pagini, t);
  const QStringList pdf = Pdfuri();
  ASSERT_EQ(pdf.size(), 1);
  EXPECT_TRUE(test::TextPdf(pdf[0]).simplified().contains(QStringLiteral("Prof. Ana Radu Ec. Maria Dinu Ref. Dan Pop")));
}

// The statement window's title and the quick switch's label show the typed
// name, and follow it when the configuration page stores another.
TEST_F(IdentitateDocumente, WindowHeadersFollowTheNameWhenItIsStored) {
  TStatDePlata w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Liceul Teoretic Nou, Stat de plată a salariilor"));
  EXPECT_TRUE(w.QuickChangeSDP1->Label1->text().startsWith(QStringLiteral("Liceul Teoretic Nou (")))
      << w.QuickChangeSDP1->Label1->text().toStdString();
  stat->Configurare()->Inregistrare()->SetA_Denumire1("Colegiul National");
  printing::AnuntaIdentitateaSchimbata();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Colegiul National, Stat de plată a salariilor"));
  EXPECT_TRUE(w.QuickChangeSDP1->Label1->text().startsWith(QStringLiteral("Colegiul National (")));
}

}  // namespace
}  // namespace month
