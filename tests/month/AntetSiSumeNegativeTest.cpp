// The month's documents with the longest heading the configuration page
// takes (the heading clear of every other word of the page), and a negative
// rest to pay, which no signature list, bank slip or bank file lists as
// something to pay or sign for: the employees left out are named.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "month/BorderouBanca.h"
#include "month/ListaNominala.h"
#include "month/ListaSemnaturi.h"
#include "month/StatDePlata.h"
#include "platform/report/Report.h"
#include "printing/IdentitateUnitate.h"
#include "printing/TemplateDoc.h"
#include "tests/month/DocumenteTestSupport.h"
#include "tests/printing/CutiiPdf.h"

namespace month {
namespace {

// A prepared report printed whole to its PDF.
void TiparesteRaport(const platform::Report& r, const QString& titlu) {
  std::vector<int> pagini(size_t(r.PageCount()));
  for (int p = 0; p < r.PageCount(); ++p) pagini[size_t(p)] = p;
  platform::PrintTarget t;
  t.JobTitle = titlu;
  t.PdfFile = platform::FallbackPdfFile(t.JobTitle);
  platform::PrintReport(r, pagini, t);
}

class AntetLungLuna : public test::DocumenteScoala {
 protected:
  void SetUp() override {
    DocumenteScoala::SetUp();
    auto* c = stat->Configurare()->Inregistrare();
    c->SetAntetLinia11(platform::ToAnsi(antet[0]));
    c->SetAntetLinia21(platform::ToAnsi(antet[1]));
  }
  const QStringList antet = cutiipdf::AntetLung(printing::kLungimeMaximaAntet);
};

TEST_F(AntetLungLuna, EveryDocumentKeepsTheHeadingClearOfItsTitleAndTable) {
  struct Caz {
    const char* nume;
    std::function<void()> tipareste;
  } cazuri[] = {
      {"stat_de_plata",
       [] {
         TStatDePlata w;
         w.show();
         QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
       }},
      {"lista_de_avans", [] { RuleazaComandaLunii(ComandaStateDeAvans, {}); }},
      {"lista_nominala",
       [] {
         TListaCNP r;
         r.Umple();
         TListaNominalaView v;
         v.Arata(&r);
         v.Tipareste();
       }},
      {"lista_de_semnaturi",
       [this] {
         // Its head line is typed in its own parameters window.
         TForm41 f;
         f.Antet[0] = antet[0];
         f.Luna = QStringLiteral("pentru luna Octombrie 2008");
         f.Date = RanduriSemnaturi();
         TiparesteRaport(f.Pregateste(), QStringLiteral("Lista de semnaturi"));
       }},
      {"borderou_bcr",
       [this] {
         stat->Configurare()->ListaBanci = {"BCR"};
         data::TListaAngajati& l = stat->ListaAngajati();
         for (int i = 0; i < l.NumarAngajati(); ++i) {
           auto* r = l.GetAngajat(i)->Inregistrare();
           r->SetContPersonalCuNumarCont1(true);
           r->SetBanca11("BCR");
           r->SetNr11("RO" + std::to_string(1000 + i));
         }
         printing::TTemplateDoc d;
         ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouRestDePlata));
         AranjeazaBorderou(d, "BCR|1|7|Ramnicu Valcea");
         TiparesteRaport(d.Pregateste(), QStringLiteral("Borderou"));
       }},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    QDir(pdfDosar).removeRecursively();
    QDir().mkpath(pdfDosar);
    test::Stderr err;
    c.tipareste();
    const QStringList pdf = Pdfuri();
    ASSERT_EQ(pdf.size(), 1) << err.Linii().join('\n').toStdString();
    const bool semnaturi = QByteArray(c.nume) == "lista_de_semnaturi";
    EXPECT_EQ(cutiipdf::AntetSuprapus(pdf[0], semnaturi ? QStringList{antet[0]} : antet), QStringList());
    cutiipdf::PaginaPng(pdf[0], QStringLiteral("antet_lung_%1").arg(QString::fromLatin1(c.nume)));
  }
}

// The rest to pay of an employee whose advance is above his pay.
class RestNegativ : public test::DocumenteScoala {
 protected:
  void SetUp() override {
    DocumenteScoala::SetUp();
    data::TListaAngajati& l = stat->ListaAngajati();
    data::TAngajat* a = l.GetAngajat(1);
    negativ = a->Inregistrare()->GetNume1();
    // Paid in cash, with an advance above his pay.
    a->Inregistrare()->SetAreContPersonal1(false);
    calculation::DateLunaCurenta().Avans->SetValoare(negativ, 5000);
    stat->Configurare()->ListaBanci = {"BCR"};
    stat->Configurare()->ListaAsocieriBanci = {"BCR|1|7|Ramnicu Valcea"};
  }
  AnsiString negativ;
};

TEST_F(RestNegativ, TheSignatureListLeavesItOutAndSaysSo) {
  QStringList numiti;
  const std::vector<TRandSemnaturi> r = RanduriSemnaturi(&numiti);
  ASSERT_EQ(numiti.size(), 1);
  EXPECT_TRUE(numiti[0].startsWith(platform::FromAnsi(negativ) + QStringLiteral(": -"))) << numiti[0].toStdString();
  int64_t total = 0;
  for (const TRandSemnaturi& rand : r) {
    EXPECT_NE(rand.nume, platform::FromAnsi(negativ));
    EXPECT_GT(rand.suma_nr, 0) << rand.nume.toStdString();
    total += rand.suma_nr;
  }
  // Through the command: the message names him, the list and its total
  // hold the others only.
  test::Stderr err;
  ListaDeSemnaturi(nullptr);
  const QStringList mesaje = err.Linii().filter(QStringLiteral("MSG|"));
  ASSERT_EQ(mesaje.size(), 1) << err.Linii().join('\n').toStdString();
  EXPECT_TRUE(mesaje[0].contains(QStringLiteral("nu apar pe lista de semnături")));
  EXPECT_TRUE(mesaje[0].contains(numiti[0]));
  ASSERT_TRUE(Form41());
  Form41()->Pregateste();
  EXPECT_EQ(Form41()->Total(), total);
  ElibereazaListaDeSemnaturi();
}

TEST_F(RestNegativ, EveryBankSlipAndItsFileLeaveItOutAndSaySo) {
  data::TListaAngajati& l = stat->ListaAngajati();
  for (int i = 0; i < 4; ++i) {
    auto* r = l.GetAngajat(i)->Inregistrare();
    r->SetAreContPersonal1(true);
    r->SetContPersonalCuNumarCont1(true);
    r->SetBanca11("BCR");
    r->SetNr11("RO" + std::to_string(1000 + i));
  }
  for (const TipBorderou tip : {BorderouRestDePlata, BorderouConturi}) {
    SCOPED_TRACE(int(tip));
    printing::TTemplateDoc d;
    QStringList numiti;
    ASSERT_TRUE(CompleteazaBorderou(d, 0, tip, &numiti));
    ASSERT_EQ(numiti.size(), 1);
    EXPECT_TRUE(numiti[0].startsWith(platform::FromAnsi(negativ) + QStringLiteral(": -")));
    int64_t total = 0;
    for (const auto& rand : d.AA) {
      EXPECT_NE(rand.nume, negativ);
      EXPECT_NE(rand.suma.front(), '-');
      total += printing::SumaFaraPuncte(rand.suma);
    }
    EXPECT_EQ(d.AA.size(), 3u);
    // The slip's total, and so the bank's file, are those of the rows.
    EXPECT_EQ(printing::SumaFaraPuncte(platform::ToAnsi(d.Componenta(QStringLiteral("EtichetaTotal"))->Caption)),
              total);
    EXPECT_EQ(printing::ContinutATxt(d.AA).find(negativ), AnsiString::npos);
  }
  // Through the command: one message names him before the slip shows.
  test::Stderr err;
  TCerereLuna c;
  c.Banca = 0;
  c.Tip = BorderouRestDePlata;
  ASSERT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, c));
  const QStringList linii = err.Linii();
  ASSERT_EQ(linii.size(), 2) << linii.join('\n').toStdString();
  EXPECT_TRUE(linii[0].startsWith(QStringLiteral("MSG|"))) << linii[0].toStdString();
  EXPECT_TRUE(linii[0].contains(platform::FromAnsi(negativ) + QStringLiteral(": -")));
  EXPECT_TRUE(linii[0].contains(QStringLiteral("nu apar pe borderou")));
  EXPECT_EQ(linii[1], QStringLiteral("WIN|Borderou conturi BCR"));
}

// Every bank kind the properties window offers prints its slip, or says
// which setting stops it, with its value, what it must be and where it is
// corrected.
TEST_F(RestNegativ, EveryBankKindPrintsItsSlipOrSaysWhy) {
  struct Caz {
    const char* intrare;  // the bank's settings entry; empty: none
    const char* motiv;    // a part of the message, or none when it prints
  } cazuri[] = {
      {"B|0|2|Numar cont|Serie card|Banca Transilvania", nullptr},
      {"B|0|1|Numar cont||Banca", nullptr},
      {"B|0|32|Cont|Card|Banca", nullptr},
      {"B|0|31|Cont|Card|Banca", nullptr},
      {"B|1|12345|Ramnicu Valcea", nullptr},
      {"B|2|123|Drobeta", nullptr},
      {"B|3|Centru", nullptr},
      {"B|4|1234567", nullptr},
      {"B|4|", nullptr},
      {"", "nu are proprietăţi configurate"},
      {"B|0|12345|Cont|Card|Banca",
       "\"Numar campuri utilizate:\" a băncii \"B\" are în lista de bănci valoarea \"12345\""},
      {"B|0||Cont|Card|Banca", "\"Numar campuri utilizate:\" a băncii \"B\" are în lista de bănci valoarea \"\""},
      {"B|7|1", "\"Asociata modulului:\" a băncii \"B\" are valoarea \"7\""},
      {"B|x|1", "\"Asociata modulului:\" a băncii \"B\" are valoarea \"x\""},
  };
  stat->Configurare()->ListaBanci = {"B"};
  auto* r = stat->ListaAngajati().GetAngajat(0)->Inregistrare();
  r->SetContPersonalCuNumarCont1(true);
  r->SetBanca11("B");
  r->SetNr11("IBAN RO97 BRDE 180S V123 4567 8900");
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.intrare);
    stat->Configurare()->ListaAsocieriBanci.clear();
    if (*c.intrare) stat->Configurare()->ListaAsocieriBanci = {c.intrare};
    test::Stderr err;
    TCerereLuna cerere;
    cerere.Banca = 0;
    cerere.Tip = BorderouRestDePlata;
    ASSERT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, cerere));
    const QStringList linii = err.Linii();
    ASSERT_EQ(linii.size(), 1) << linii.join('\n').toStdString();
    if (!c.motiv) {
      EXPECT_EQ(linii[0], QStringLiteral("WIN|Borderou conturi B"));
      // Arranged for its kind, it prints its row, the account as the bank reads it.
      printing::TTemplateDoc d;
      ASSERT_TRUE(CompleteazaBorderou(d, 0, BorderouRestDePlata));
      AranjeazaBorderou(d, c.intrare);
      QDir(pdfDosar).removeRecursively();
      QDir().mkpath(pdfDosar);
      TiparesteRaport(d.Pregateste(), QStringLiteral("Borderou"));
      const QStringList pdf = Pdfuri();
      ASSERT_EQ(pdf.size(), 1);
      const QString text = test::TextPdf(pdf[0]);
      EXPECT_TRUE(text.contains(platform::FromAnsi(r->GetNume1()))) << text.toStdString();
      EXPECT_TRUE(text.contains(QStringLiteral("RO97BRDE180SV12345678900")) || QByteArray(c.intrare).startsWith("B|3"))
          << text.toStdString();
    } else {
      EXPECT_TRUE(linii[0].startsWith(QStringLiteral("MSG|"))) << linii[0].toStdString();
      EXPECT_TRUE(linii[0].contains(QString::fromUtf8(c.motiv))) << linii[0].toStdString();
      EXPECT_TRUE(linii[0].contains(QStringLiteral("Configurare > Cifre, pagina \"Banci\""))) << linii[0].toStdString();
    }
  }
}

// An employee whose account is at the bank but whose rest is paid in cash
// ("Are cont personal" not ticked) leaves the slip empty: the message says
// so, names him and where to tick it.
TEST_F(RestNegativ, AnEmptySlipNamesTheAccountsPaidInCash) {
  stat->Configurare()->ListaBanci = {"B"};
  stat->Configurare()->ListaAsocieriBanci = {"B|4|1234567"};
  data::TListaAngajati& l = stat->ListaAngajati();
  for (int i = 0; i < l.NumarAngajati(); ++i) l.GetAngajat(i)->Inregistrare()->SetContPersonalCuNumarCont1(false);
  auto* r = l.GetAngajat(0)->Inregistrare();
  r->SetContPersonalCuNumarCont1(true);
  r->SetBanca11("B");
  r->SetNr11("RO97BRDE180SV12345678900");
  for (const bool cont_personal : {false, true}) {
    SCOPED_TRACE(cont_personal);
    r->SetAreContPersonal1(cont_personal);
    // Both slips of the rest to pay read the "Cont Personal" column.
    for (const TipBorderou tip : {BorderouRestDePlata, BorderouConturi}) {
      SCOPED_TRACE(int(tip));
      test::Stderr err;
      TCerereLuna cerere;
      cerere.Banca = 0;
      cerere.Tip = tip;
      ASSERT_TRUE(RuleazaComandaLunii(ComandaBorderouBanca, cerere));
      const QStringList linii = err.Linii();
      ASSERT_EQ(linii.size(), 1) << linii.join('\n').toStdString();
      if (cont_personal) {
        EXPECT_EQ(linii[0], QStringLiteral("WIN|Borderou conturi B"));
        continue;
      }
      EXPECT_TRUE(linii[0].startsWith(QStringLiteral("MSG|")) &&
                  linii[0].contains(QStringLiteral("Toti angajatii cu cont la banca B au 0 (zero) lei")))
          << linii[0].toStdString();
      EXPECT_TRUE(linii[0].contains(QStringLiteral("\"Are cont personal\" (secţiunea \"Indicatori speciali\")")))
          << linii[0].toStdString();
      EXPECT_TRUE(linii[0].contains(platform::FromAnsi(r->GetNume1()))) << linii[0].toStdString();
    }
  }
}

// BRD's slip heads its columns with what they hold: the client's code and
// the client's account; the IBAN kind heads its account "Cont IBAN".
TEST_F(RestNegativ, TheBrdSlipsHeadTheirColumnsWithWhatTheyHold) {
  printing::TTemplateDoc brd;
  AranjeazaBorderou(brd, "BRD|2|123|Drobeta");
  EXPECT_EQ(brd.Componenta(QStringLiteral("CaptieCont1"))->Caption, QStringLiteral("Cod client (CTAS)"));
  EXPECT_EQ(brd.Componenta(QStringLiteral("CaptieSerie2"))->Caption, QStringLiteral("Cont client (CTPCBK)"));
  printing::TTemplateDoc iban;
  AranjeazaBorderou(iban, "BRD2005|4|1234567");
  EXPECT_EQ(iban.Componenta(QStringLiteral("CaptieCont1"))->Caption, QStringLiteral("Cont IBAN"));
  EXPECT_EQ(iban.Componenta(QStringLiteral("CampSerie")), nullptr);
  EXPECT_NE(iban.Componenta(QStringLiteral("CampCnp")), nullptr);
  EXPECT_TRUE(iban.BitBtn3->isHidden());
  EXPECT_EQ(iban.Componenta(QStringLiteral("TitluBanca"))->Caption,
            QStringLiteral("BANCA ROMANA pentru DEZVOLTARE - conturi card IBAN/RON, conventia nr. 1234567"));
}

}  // namespace
}  // namespace month
