// The words of a PDF with their boxes (pdftotext -bbox), for the tests that
// require a document's heading to stand clear of everything else printed.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace cutiipdf {

struct CuvantPdf {
  int Pagina = 0;  // from 1
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
  QString Text;
};

inline std::vector<CuvantPdf> CuvintePdf(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  testsupport::WaitForEnd(p);
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  std::vector<CuvantPdf> r;
  const QRegularExpression cuvant(
      QStringLiteral("<word xMin=\"([-\\d.]+)\" yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)"));
  int pagina = 0;
  for (const QString& l : html.split(QLatin1Char('\n'))) {
    if (l.contains(QLatin1String("<page "))) ++pagina;
    if (const auto c = cuvant.match(l); c.hasMatch())
      r.push_back({pagina, c.captured(1).toDouble(), c.captured(2).toDouble(), c.captured(3).toDouble(),
                   c.captured(4).toDouble(), c.captured(5)});
  }
  return r;
}

// The words of the heading's lines (the blanks split them).
inline QSet<QString> CuvinteAntet(const QStringList& linii) {
  QSet<QString> s;
  for (const QString& l : linii)
    for (const QString& c : l.split(QLatin1Char(' '), Qt::SkipEmptyParts)) s.insert(c);
  return s;
}

// What is wrong with the heading on the pages of a PDF that carry it: a word
// of the heading whose box meets the box of any other word on its page
// (title, subtitle, page number, the table's headers and cells), or a word
// of the heading that is not printed at all on the first page. Empty when the
// heading stands clear and whole. Words of the heading are told by their text,
// so the heading's words must not occur elsewhere in the document.
inline QStringList AntetSuprapus(const QString& pdf, const QStringList& antet) {
  const QSet<QString> cuvinte = CuvinteAntet(antet);
  const std::vector<CuvantPdf> toate = CuvintePdf(pdf);
  QStringList r;
  QSet<QString> gasite;
  for (const CuvantPdf& a : toate) {
    if (!cuvinte.contains(a.Text)) continue;
    if (a.Pagina == 1) gasite.insert(a.Text);
    for (const CuvantPdf& b : toate) {
      if (b.Pagina != a.Pagina || cuvinte.contains(b.Text)) continue;
      const double t = 0.1;  // a touch of edges is no overlap
      if (a.X0 < b.X1 - t && b.X0 < a.X1 - t && a.Y0 < b.Y1 - t && b.Y0 < a.Y1 - t)
        r << QStringLiteral("%1 peste %2 (pagina %3)").arg(a.Text, b.Text).arg(a.Pagina);
    }
  }
  for (const QString& c : cuvinte)
    if (!gasite.contains(c)) r << QStringLiteral("%1 lipseste").arg(c);
  r.sort();
  return r;
}

// The longest heading the configuration page takes: two lines of real
// heading words, each cut to the limit at a word's end. Its words occur
// nowhere else in the demo school's documents.
inline QStringList AntetLung(int lungime) {
  const QString linii[2] = {
      QStringLiteral("MINISTERUL EDUCAŢIEI CERCETĂRII TINERETULUI SPORTULUI INSPECTORATUL ŞCOLAR JUDEŢEAN VASLUI "
                     "DIRECŢIA RESURSE UMANE COMPARTIMENTUL SALARIZARE"),
      QStringLiteral("ŞCOALA GIMNAZIALĂ NUMĂRUL CINCI BÂRLAD STRADA REPUBLICII NUMĂRUL DOISPREZECE JUDEŢUL VASLUI "
                     "TELEFON FAX CODUL FISCAL")};
  QStringList r;
  for (const QString& l : linii) {
    QString t = l.left(lungime);
    if (t.size() == lungime && l.size() > lungime && l[lungime] != QLatin1Char(' '))
      t = t.left(t.lastIndexOf(QLatin1Char(' ')));
    r << t.trimmed();
  }
  return r;
}

// Renders a page of a PDF to a PNG in the folder QUENDEL_TEST_PNG names, for
// a look at it; nothing without that variable.
inline void PaginaPng(const QString& pdf, const QString& nume, int pagina = 1) {
  const QString dosar = qEnvironmentVariable("QUENDEL_TEST_PNG");
  if (dosar.isEmpty()) return;
  QProcess p;
  p.start(QStringLiteral("pdftoppm"),
          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-f"),
           QString::number(pagina), QStringLiteral("-l"), QString::number(pagina), QStringLiteral("-singlefile"), pdf,
           dosar + QLatin1Char('/') + nume});
  testsupport::WaitForEnd(p);
}

}  // namespace cutiipdf
