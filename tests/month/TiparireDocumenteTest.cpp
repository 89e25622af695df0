// Every printed document of the month on the PDF printer: an A4 sheet, every
// figure inside it, and a message naming the file the document went to.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <functional>

#include "calculation/EvaluareStat.h"
#include "calculation/ImageColection.h"
#include "calculation/ValoriText.h"
#include "month/Salariul13.h"
#include "month/StatDePlata.h"
#include "platform/Paths.h"
#include "printing/IdentitateUnitate.h"
#include "tests/month/DocumenteTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace month {
namespace {

// pdfinfo's "Page size" of every page: width and height in points.
std::vector<std::pair<double, double>> PaginiA(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"),
          {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), pdf});
  testsupport::WaitForEnd(p);
  std::vector<std::pair<double, double>> r;
  const QRegularExpression e(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)"),
                             QRegularExpression::MultilineOption);
  for (auto it = e.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
    const auto m = it.next();
    r.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  return r;
}

bool A4(const std::pair<double, double>& p) {
  auto aproape = [](double a, double b) { return std::abs(a - b) < 1.5; };
  return (aproape(p.first, 595.3) && aproape(p.second, 841.9)) || (aproape(p.first, 841.9) && aproape(p.second, 595.3));
}

// Every word's box (pdftotext -bbox) lies inside its page.
QStringList CuvinteInAfara(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  testsupport::WaitForEnd(p);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  QStringList afara;
  const QRegularExpression pagina(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
  const QRegularExpression cuvant(
      QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)"));
  double w = 0, h = 0;
  for (const QString& l : html.split(QLatin1Char('\n'))) {
    if (const auto m = pagina.match(l); m.hasMatch()) {
      w = m.captured(1).toDouble();
      h = m.captured(2).toDouble();
    } else if (const auto c = cuvant.match(l); c.hasMatch()) {
      if (c.captured(1).toDouble() < -0.5 || c.captured(2).toDouble() < -0.5 || c.captured(3).toDouble() > w + 0.5 ||
          c.captured(4).toDouble() > h + 0.5)
        afara << c.captured(5);
    }
  }
  return afara;
}

using TiparireDocumente = test::DocumenteScoala;

TEST_F(TiparireDocumente, EveryDocumentIsA4AndEndsWithAMessageNamingItsFile) {
  struct Caz {
    const char* nume;
    std::function<void()> tipareste;
  } cazuri[] = {
      {"stat de plata",
       [] {
         TStatDePlata w;
         w.show();
         QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
       }},
      {"state de avans", [] { RuleazaComandaLunii(ComandaStateDeAvans, {}); }},
      {"fluturasi 4",
       [] {
         TCerereLuna c;
         c.Varianta = 0;
         RuleazaComandaLunii(ComandaFluturasi, c);
       }},
      {"fluturasi 6",
       [] {
         TCerereLuna c;
         c.Varianta = 1;
         RuleazaComandaLunii(ComandaFluturasi, c);
       }},
      {"lista cu erori",
       [] {
         TiparesteText("Lista cu erori salariul 13", {"o eroare", "alta eroare"});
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
    const auto pagini = PaginiA(pdf[0]);
    ASSERT_FALSE(pagini.empty());
    for (const auto& p : pagini) EXPECT_TRUE(A4(p)) << p.first << " x " << p.second;
    // No blank sheet.
    for (int p = 1; p <= int(pagini.size()); ++p) {
      QProcess t;
      t.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(p), QStringLiteral("-l"),
                                            QString::number(p), pdf[0], QStringLiteral("-")});
      testsupport::WaitForEnd(t);
      EXPECT_FALSE(QString::fromUtf8(t.readAllStandardOutput()).trimmed().isEmpty()) << "page " << p;
    }
    EXPECT_EQ(CuvinteInAfara(pdf[0]), QStringList());
    // The message names the file, once, after the print.
    const QStringList mesaje = err.Linii().filter(QStringLiteral("MSG|Tipărire|"));
    EXPECT_EQ(mesaje, QStringList{QStringLiteral("MSG|Tipărire|Documentul a fost salvat ca PDF: ") + pdf[0]})
        << err.Linii().join('\n').toStdString();
    test::PaginaPng(pdf[0], QString::fromLatin1(c.nume).replace(QLatin1Char(' '), QLatin1Char('_')));
  }
}

// The statement on A4 landscape sheets: the title whole on the first one,
// every column's header somewhere, the head's title on his signature line.
TEST_F(TiparireDocumente, TheStatementFitsA4WithItsTitleHeadersAndSignatures) {
  // Started from its description file, the institution names no head's title.
  printing::InregistreazaIdentitateUnitate([] {
    printing::TIdentitateUnitate id;
    id.DenumireUnitate = "Scoala Generala nr. 1 Demo";
    id.DirectorUnitate = "Popescu Ion";
    id.IntocmitDe = "Vasilescu Elena";
    return id;
  });
  test::Stderr err;
  {
    TStatDePlata w;
    w.show();
    QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  }
  const QStringList pdf = Pdfuri();
  ASSERT_EQ(pdf.size(), 1) << err.Linii().join('\n').toStdString();
  for (const auto& p : PaginiA(pdf[0])) {
    EXPECT_TRUE(A4(p));
    EXPECT_GT(p.first, p.second) << "landscape";
  }
  EXPECT_EQ(CuvinteInAfara(pdf[0]), QStringList());
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf[0], QStringLiteral("-")});
  testsupport::WaitForEnd(p);
  const QString prima = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(prima.contains(QRegularExpression(QStringLiteral("STAT +DE +SALARII")))) << prima.toStdString();
  EXPECT_TRUE(prima.contains(QStringLiteral("pe luna Octombrie anul 2008")));
  const QString tot = test::TextPdf(pdf[0]);
  // The header of every statement column: a vertical header is written in
  // lines across its cell, so each of its words appears in the text.
  for (int i = 0; i < stat->LiniaDeCalcul.Count(); ++i) {
    const QString nume = platform::FromAnsi(stat->LiniaDeCalcul.Coloana(i).NumeColoana);
    for (const QString& cuvant : nume.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      EXPECT_TRUE(tot.contains(cuvant, Qt::CaseInsensitive)) << nume.toStdString() << ": " << cuvant.toStdString();
  }
  EXPECT_TRUE(tot.contains(QStringLiteral("DIRECTOR, Popescu Ion"))) << tot.right(1500).toStdString();
}

}  // namespace
}  // namespace month

namespace month {
namespace {

// Every slip can be read whole: the net pay of every employee is on it, equal
// to the statement's, and the statement's own seniority, empty in a school
// that pays seniority as its own bonus, does not stand beside that bonus.
TEST_F(TiparireDocumente, EverySlipShowsItsEmployeesNetPay) {
  const calculation::TStatEvaluat e = calculation::EvalueazaStatul(*stat, 0);
  size_t rest = 0;
  while (rest < e.Coloane.size() && e.Coloane[rest].NumeColoana != "Rest de plata") ++rest;
  ASSERT_LT(rest, e.Coloane.size());
  QStringList asteptat;
  for (size_t i = 0; i < e.Angajati.size(); ++i)
    asteptat << platform::FromAnsi(calculation::ValoareInText(e.Tipuri[i][rest], e.Valori[i][rest]));
  asteptat.sort();
  for (int varianta : {0, 1}) {
    SCOPED_TRACE(varianta);
    QDir(pdfDosar).removeRecursively();
    QDir().mkpath(pdfDosar);
    test::Stderr err;
    TCerereLuna c;
    c.Varianta = varianta;
    ASSERT_TRUE(RuleazaComandaLunii(ComandaFluturasi, c));
    const QStringList pdf = Pdfuri();
    ASSERT_EQ(pdf.size(), 1);
    const QString text = test::TextPdf(pdf[0]);
    QStringList gasit;
    const QRegularExpression r(QStringLiteral("Rest de plata +(-?[\\d.]+(?:,\\d+)?)"));
    for (auto it = r.globalMatch(text); it.hasNext();) gasit << it.next().captured(1);
    gasit.sort();
    EXPECT_EQ(gasit, asteptat) << text.left(3000).toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Spor de vechime")), int(e.Angajati.size()));
    EXPECT_FALSE(text.contains(QStringLiteral("Spor Vechime")));
    EXPECT_EQ(CuvinteInAfara(pdf[0]), QStringList());
  }
}

}  // namespace
}  // namespace month
