// The statement window's rules as tables of cases: cell texts, typed values,
// totals and the bonus fund, "selectie.cfg" and "archkey.key".
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "month/RegulileStatului.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "printing/SuperStringGrid.h"
#include "tests/support/TestSupport.h"

namespace month {
namespace {

TEST(TextCelula, ShowsEachTypeAsTheGridWritesIt) {
  struct Caz {
    int32_t tip;
    int64_t v;
    const char* text;
  };
  const Caz cazuri[] = {
      {0, 1234567, "1.234.567"},
      {0, -56, "-56"},
      {0, 0, "0"},
      {2, 1234, "12,34"},
      {2, 5, "0,05"},
      {2, 100, "1,00"},
      // A negative amount keeps one sign and its totals read it back.
      {2, -1234, "-12,34"},
      {2, -5, "-0,05"},
      // The whole 64-bit value, not its low 32 bits.
      {2, 5000000000LL, "50000000,00"},
      {3, 32000LL * 100000 + 12000, "320,00 + 120,00"},
  };
  for (const auto& c : cazuri) {
    EXPECT_EQ(TextCelula(c.tip, c.v), QString::fromUtf8(c.text)) << c.tip << " " << c.v;
  }
}

TEST(TextCelula, AColumnOfWholeValuesAndHundredthsShowsOnlyHundredths) {
  // The column's format after the types of its rows, in order.
  struct CazFormat {
    std::vector<int32_t> tipuri;
    int32_t format;
  };
  const CazFormat formate[] = {
      {{0, 0}, 0}, {{2, 2}, 2}, {{0, 2, 0}, 2}, {{2, 0}, 2}, {{3, 3}, 3}, {{3, 0}, 3}, {{0, 3}, 0},
  };
  for (const auto& c : formate) {
    int32_t f = -1;
    for (int32_t t : c.tipuri) f = FormatColoana(f, t);
    EXPECT_EQ(f, c.format) << c.tipuri.size() << " types, first " << c.tipuri[0];
  }
  struct Caz {
    int32_t tip, format;
    int64_t v;
    const char* text;
  };
  const Caz cazuri[] = {
      {0, 2, 0, "0,00"},     {0, 2, 1234, "1234,00"}, {0, 2, -5, "-5,00"},
      {2, 2, 1234, "12,34"}, {0, 0, 1234, "1.234"},   {3, 2, 32000LL * 100000 + 12000, "320,00 + 120,00"},
  };
  for (const auto& c : cazuri)
    EXPECT_EQ(TextCelulaInColoana(c.tip, c.v, c.format), QString::fromUtf8(c.text)) << c.tip << " " << c.v;
  // A whole value's text written before the column turned to hundredths.
  const std::pair<const char*, const char*> texte[] = {
      {"0", "0,00"}, {"1.234", "1234,00"}, {"-56", "-56,00"}, {"12,34", "12,34"}, {"1,00 + 2,00", "1,00 + 2,00"}};
  for (const auto& [text, sutimi] : texte)
    EXPECT_EQ(TextIntregInSutimi(QString::fromUtf8(text)), QString::fromUtf8(sutimi)) << text;
}

TEST(TextCelula, RefusesAnUnknownType) {
  try {
    TextCelula(7, 1);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nu cunosc tipul de date 7"));
  }
}

TEST(ValoareTastata, ReadsTheHundredthsEditor) {
  struct Caz {
    const char* text;
    int64_t valoare;  // -1: refused
  };
  const Caz cazuri[] = {
      {"7,5", 750},
      {"7", 700},
      {"", 0},
      {",5", 50},
      {"0,05", 5},
      {"12,34", 1234},
      {"7,505", -1},
      {"1,2,3", -1},
      {"7a", -1},
      {"-5", -1},
      {"21474836,47", 2147483647},
      {"21474836,48", -1},
      {"99999999999", -1},
  };
  for (const auto& c : cazuri) {
    const QString t = QString::fromLatin1(c.text);
    if (c.valoare < 0) {
      EXPECT_THROW(ValoareZecimalaTastata(t), platform::EConvertError) << c.text;
    } else {
      EXPECT_EQ(ValoareZecimalaTastata(t), c.valoare) << c.text;
    }
  }
}

TEST(ValoareTastata, RefusesAWholeNumberOutside32Bits) {
  EXPECT_EQ(ValoareIntreagaTastata(-2147483648LL), INT32_MIN);
  EXPECT_EQ(ValoareIntreagaTastata(2147483647LL), INT32_MAX);
  EXPECT_THROW(ValoareIntreagaTastata(3000000000LL), platform::EConvertError);
  EXPECT_THROW(ValoareIntreagaTastata(-2147483649LL), platform::EConvertError);
}

// A grid: headers, the employee rows of one column, a TOTAL row.
void Umple(printing::TModelGrila& g, const std::vector<QString>& celule) {
  g.SetColCount(3);
  g.SetRowCount(static_cast<int>(celule.size()) + 2);
  g.SetCells(2, 0, QStringLiteral("TOTAL SALARII|DE BAZA"));
  for (size_t i = 0; i < celule.size(); ++i) g.SetCells(2, static_cast<int>(i) + 1, celule[i]);
}

TEST(TotaluriStat, AddsTheTextsAsTheGridShowsThem) {
  struct Caz {
    std::vector<QString> celule;
    const char* total;
  };
  const Caz cazuri[] = {
      {{"1.234", "-56"}, "1.178"},
      {{"12,50", "0,75"}, "1.325"},
      {{"10,00 + 2,50"}, "1.250"},
      {{"-12,34", "20,00"}, "766"},
      {{}, "0"},
  };
  for (const auto& c : cazuri) {
    printing::TModelGrila g;
    Umple(g, c.celule);
    TTotaluriStat t([](const QString& s) { return static_cast<int>(s.size()) * 7; });
    t.Calculeaza(g);
    EXPECT_EQ(g.Cells(2, g.RowCount() - 1), QString::fromLatin1(c.total));
  }
}

// A column that the window shows in hundredths (norms, hours) totals in
// hundredths: "12,50" and "0,75" make "13,25", not 1.325 whole lei.
TEST(TotaluriStat, AColumnOfHundredthsTotalsInHundredths) {
  printing::TModelGrila g;
  Umple(g, {QStringLiteral("12,50"), QStringLiteral("0,75")});
  TTotaluriStat t([](const QString& s) { return static_cast<int>(s.size()) * 7; });
  int32_t format = 2;
  t.SetFormat([&](int) { return format; });
  t.Calculeaza(g);
  EXPECT_EQ(g.Cells(2, g.RowCount() - 1), QStringLiteral("13,25"));
  EXPECT_EQ(t.Total(2), 1325);
  g.SetCells(2, 1, QStringLiteral("-14,00"));
  t.ActualizeazaRandul(g, 1);
  EXPECT_EQ(g.Cells(2, g.RowCount() - 1), QStringLiteral("-13,25"));
  format = 0;
  t.Calculeaza(g);
  EXPECT_EQ(g.Cells(2, g.RowCount() - 1), QStringLiteral("-1.325"));
}

TEST(TotaluriStat, WidensTheColumnToItsWidestText) {
  printing::TModelGrila g;
  Umple(g, {QStringLiteral("1"), QStringLiteral("123.456.789")});
  TTotaluriStat t([](const QString& s) { return static_cast<int>(s.size()) * 7; });
  t.Calculeaza(g);
  // "   " + "TOTAL SALARII" is the widest.
  EXPECT_EQ(t.LatimeColoana(2), (3 + 13) * 7);
  g.SetCells(2, 1, QStringLiteral("1.000.000.000.000"));
  t.ActualizeazaRandul(g, 1);
  EXPECT_EQ(t.LatimeColoana(2), (3 + 17) * 7);
  EXPECT_EQ(g.Cells(2, 3), QStringLiteral("1.000.123.456.789"));
}

TEST(TotaluriStat, ARowTypedOverGivesTheSameTotalsAsACountFromScratch) {
  printing::TModelGrila g;
  g.SetColCount(5);
  g.SetRowCount(42);
  for (int r = 1; r <= 40; ++r)
    for (int c = 2; c < 5; ++c) g.SetCells(c, r, QString::number((r * 37 + c * 11) % 1000 - 300));
  TTotaluriStat incremental([](const QString& s) { return static_cast<int>(s.size()); });
  incremental.Calculeaza(g);
  for (int r : {1, 17, 40}) {
    g.SetCells(3, r, QStringLiteral("12.345"));
    g.SetCells(4, r, QStringLiteral("-7"));
    incremental.ActualizeazaRandul(g, r);
  }
  const QString dupaRand = g.Cells(3, 41) + g.Cells(4, 41);
  TTotaluriStat complet([](const QString& s) { return static_cast<int>(s.size()); });
  complet.Calculeaza(g);
  EXPECT_EQ(dupaRand, g.Cells(3, 41) + g.Cells(4, 41));
  for (int c = 2; c < 5; ++c) EXPECT_EQ(incremental.Total(c), complet.Total(c));
}

// The cells of an opened statement are totalled and measured from their
// values, without their texts: the same totals and widths as from the texts,
// with digits of one width and of several.
TEST(TotaluriStat, CellsReadFromTheirValuesTotalAndMeasureAsTheirTexts) {
  const std::vector<TCelulaStat> celule = {
      {0, 0, 0},
      {1234567, 0, 0},
      {-56, 0, 0},
      {1234, 2, 2},
      {-5, 2, 2},
      {5000000000LL, 2, 2},
      {0, 2, 2},
      {32000LL * 100000 + 12000, 3, 3},
      {-32000LL * 100000 - 5, 3, 3},
      {999, 0, 2},
      {-1000, 0, 2},
      {7, 3, 0},
      {100000, 3, 2},
      {-9999999999999LL, 0, 0},
  };
  const std::vector<TTotaluriStat::Latime> latimi = {
      [](const QString& t) { return static_cast<int>(t.size()) * 7; },
      // Digits of different widths, a wide minus and plus.
      [](const QString& t) {
        int w = 0;
        for (QChar c : t)
          w += c.isDigit() ? 5 + c.digitValue() : c == QLatin1Char('-') ? 11 : c == QLatin1Char('+') ? 13 : 3;
        return w;
      },
  };
  for (size_t l = 0; l < latimi.size(); ++l)
    for (int32_t format : {0, 2, 3}) {
      // Each column holds every cell in one format, as the window keeps it.
      printing::TModelGrila text, valori;
      for (auto* g : {&text, &valori}) {
        g->SetColCount(3);
        g->SetRowCount(static_cast<int>(celule.size()) + 2);
        g->SetCells(2, 0, QStringLiteral("A"));
      }
      for (size_t i = 0; i < celule.size(); ++i) {
        const TCelulaStat c{celule[i].Valoare, celule[i].Tip, format};
        text.SetCells(2, static_cast<int>(i) + 1, TextCelulaInColoana(c.Tip, c.Valoare, c.Format));
        valori.SetCelulaAmanata(2, static_cast<int>(i) + 1);
        EXPECT_EQ(TextScurtCelula(c.Tip, c.Valoare, c.Format).Vedere(), TextCelulaInColoana(c.Tip, c.Valoare, c.Format))
            << c.Tip << " " << c.Valoare << " " << c.Format;
        EXPECT_EQ(ValoareDeTotalizat(c), ValoareDeTotalizat(TextCelulaInColoana(c.Tip, c.Valoare, c.Format)))
            << c.Tip << " " << c.Valoare << " " << c.Format;
      }
      TTotaluriStat dinText(latimi[l]), dinValori(latimi[l]);
      dinValori.SetSursa([&](const printing::TModelGrila& g, int r, int col, TCelulaStat& c) {
        if (!g.CelulaAmanata(col, r)) return false;
        c = {celule[static_cast<size_t>(r - 1)].Valoare, celule[static_cast<size_t>(r - 1)].Tip, format};
        return true;
      });
      dinText.Calculeaza(text);
      dinValori.Calculeaza(valori);
      EXPECT_EQ(dinValori.Total(2), dinText.Total(2)) << l << " " << format;
      EXPECT_EQ(dinValori.LatimeColoana(2), dinText.LatimeColoana(2)) << l << " " << format;
      EXPECT_EQ(valori.Cells(2, valori.RowCount() - 1), text.Cells(2, text.RowCount() - 1));
      // Totalling read no cell's text: they are still to be made.
      EXPECT_TRUE(valori.CelulaAmanata(2, 1));
    }
}

// The opening sums and measures each row while it writes it: the same
// totals, widths and TOTAL row as a count over the finished grid, for a
// column whose format changed after rows were added (read again), and a
// total past the range raised when the TOTAL row is written, as the count
// raises it.
TEST(TotaluriStat, RowsSummedAsTheyAreWrittenGiveTheCountOfTheFinishedGrid) {
  struct Caz {
    const char* Ce;
    int64_t Mare;  // the value of the last column's cells
    bool Depaseste;
  };
  const Caz cazuri[] = {{"in range", 1234567, false}, {"past the range", INT64_MAX / 3, true}};
  constexpr int kRanduri = 30, kColoane = 4;
  for (const Caz& caz : cazuri) {
    // Column 0 whole lei, 1 hundredths, 2 whole lei until row 10 gives a
    // hundredths value (the column then shows hundredths), 3 the large values.
    const auto celula = [&](int r, int j, bool finala) -> TCelulaStat {
      const int64_t v = (r * 37 + j * 11) % 1000 - 300;
      switch (j) {
        case 0:
          return {v, 0, 0};
        case 1:
          return {v * 7, 2, 2};
        case 2:
          return {r == 10 ? v * 3 : v, r == 10 ? 2 : 0, finala || r >= 10 ? 2 : 0};
        default:
          return {caz.Mare, 0, 0};
      }
    };
    printing::TModelGrila scrisa, numarata;
    for (auto* g : {&scrisa, &numarata}) {
      g->SetColCount(kColoane + 2);
      g->SetRowCount(kRanduri + 1);
      for (int j = 0; j < kColoane; ++j) g->SetCells(j + 2, 0, QStringLiteral("Col|%1").arg(j));
      for (int r = 1; r <= kRanduri; ++r)
        for (int j = 0; j < kColoane; ++j) g->SetCelulaAmanata(j + 2, r);
    }
    const auto latime = [](const QString& t) { return static_cast<int>(t.size()) * 7 + t.count(QLatin1Char('1')); };
    const auto sursa = [&](const printing::TModelGrila& g, int r, int col, TCelulaStat& c) {
      if (!g.CelulaAmanata(col, r)) return false;
      c = celula(r, col - 2, true);
      return true;
    };
    const auto format = [](int j) { return j == 1 || j == 2 ? 2 : 0; };
    TTotaluriStat dinScriere(latime), dinNumarare(latime);
    for (TTotaluriStat* t : {&dinScriere, &dinNumarare}) {
      t->SetSursa(sursa);
      t->SetFormat(format);
    }
    dinScriere.Incepe(scrisa, kRanduri);
    for (int r = 1; r <= kRanduri; ++r) dinScriere.AdaugaRandul(kColoane, [&](int j) { return celula(r, j, false); });
    scrisa.SetRowCount(kRanduri + 2);
    numarata.SetRowCount(kRanduri + 2);
    dinScriere.RecitesteColoana(scrisa, 2 + 2);
    if (caz.Depaseste) {
      EXPECT_THROW(dinScriere.Incheie(scrisa), platform::EIntOverflow) << caz.Ce;
      EXPECT_THROW(dinNumarare.Calculeaza(numarata), platform::EIntOverflow) << caz.Ce;
      continue;
    }
    dinScriere.Incheie(scrisa);
    dinNumarare.Calculeaza(numarata);
    for (int c = 2; c < kColoane + 2; ++c) {
      EXPECT_EQ(dinScriere.Total(c), dinNumarare.Total(c)) << caz.Ce << " column " << c;
      EXPECT_EQ(dinScriere.LatimeColoana(c), dinNumarare.LatimeColoana(c)) << caz.Ce << " column " << c;
      EXPECT_EQ(scrisa.Cells(c, kRanduri + 1), numarata.Cells(c, kRanduri + 1)) << caz.Ce << " column " << c;
    }
  }
}

// Rows added one by one are measured by each column's extreme values: the
// same widths as every text measured, whichever value is the widest (a
// large negative one, a pair), with digits of one width and of several;
// and after a row is typed over (the widest made narrow, a narrow one made
// widest) the same widths and totals as a count from scratch.
TEST(TotaluriStat, WidthsOfRowsAddedOneByOneFollowTypedRowsAsACountFromScratch) {
  // Column 0 whole lei, widest negative; 1 hundredths, widest positive; 2
  // whole values shown in hundredths; 3 pairs beside whole values.
  constexpr int kRanduri = 12, kColoane = 4;
  std::vector<std::vector<TCelulaStat>> celule(kRanduri + 1, std::vector<TCelulaStat>(kColoane));
  for (int r = 1; r <= kRanduri; ++r) {
    // The widest cells outweigh the others, whose sum keeps the TOTAL narrower.
    celule[r][0] = {r == 5 ? -9876543 : 850000 + r, 0, 0};
    celule[r][1] = {r == 7 ? 123456789 : -9999999 + r, 2, 2};
    celule[r][2] = {r == 3 ? -42 : r * 10, 0, 2};
    celule[r][3] = r % 2 ? TCelulaStat{r * 3, 0, 3} : TCelulaStat{(r * 1000LL) * 100000 + r, 3, 3};
  }
  const std::vector<TTotaluriStat::Latime> latimi = {
      [](const QString& t) { return static_cast<int>(t.size()) * 7; },
      // Digits of different widths, a wide minus.
      [](const QString& t) {
        int w = 0;
        for (QChar c : t) w += c.isDigit() ? 5 + c.digitValue() : c == QLatin1Char('-') ? 11 : 3;
        return w;
      },
  };
  for (size_t l = 0; l < latimi.size(); ++l) {
    auto valori = celule;
    printing::TModelGrila scrisa, numarata;
    for (auto* g : {&scrisa, &numarata}) {
      g->SetColCount(kColoane + 2);
      g->SetRowCount(kRanduri + 2);
      for (int j = 0; j < kColoane; ++j) g->SetCells(j + 2, 0, QStringLiteral("C%1").arg(j));
      for (int r = 1; r <= kRanduri; ++r) g->SetCeluleAmanate(2, r, kColoane);
    }
    const auto sursa = [&](const printing::TModelGrila& g, int r, int col, TCelulaStat& c) {
      if (!g.CelulaAmanata(col, r)) return false;
      c = valori[static_cast<size_t>(r)][static_cast<size_t>(col - 2)];
      return true;
    };
    const auto format = [](int j) { return j == 1 || j == 2 ? 2 : 0; };
    TTotaluriStat dinScriere(latimi[l]), dinNumarare(latimi[l]);
    for (TTotaluriStat* t : {&dinScriere, &dinNumarare}) {
      t->SetSursa(sursa);
      t->SetFormat(format);
    }
    dinScriere.Incepe(scrisa, kRanduri);
    for (int r = 1; r <= kRanduri; ++r) dinScriere.AdaugaRandul(kColoane, [&](int j) { return valori[r][j]; });
    dinScriere.Incheie(scrisa);
    dinNumarare.Calculeaza(numarata);
    const auto compara = [&](const char* ce) {
      for (int c = 2; c < kColoane + 2; ++c) {
        EXPECT_EQ(dinScriere.LatimeColoana(c), dinNumarare.LatimeColoana(c)) << ce << " " << l << " column " << c;
        EXPECT_EQ(dinScriere.Total(c), dinNumarare.Total(c)) << ce << " " << l << " column " << c;
        EXPECT_EQ(scrisa.Cells(c, kRanduri + 1), numarata.Cells(c, kRanduri + 1)) << ce << " column " << c;
      }
    };
    compara("written");
    // A row typed over is written as texts, as the window writes it.
    const auto tasteaza = [&](int r, int j, TCelulaStat c) {
      valori[r][j] = c;
      for (auto* g : {&scrisa, &numarata})
        for (int k = 0; k < kColoane; ++k)
          g->SetCells(k + 2, r, TextCelulaInColoana(valori[r][k].Tip, valori[r][k].Valoare, valori[r][k].Format));
      dinScriere.ActualizeazaRandul(scrisa, r);
    };
    // The widest cells typed narrow, then a narrow cell typed widest.
    tasteaza(5, 0, {3, 0, 0});
    tasteaza(7, 1, {-1, 2, 2});
    tasteaza(3, 2, {1, 0, 2});
    dinNumarare.Calculeaza(numarata);
    compara("typed narrow");
    tasteaza(9, 0, {-123456789012LL, 0, 0});
    dinNumarare.Calculeaza(numarata);
    compara("typed wide");
  }
}

// The widest of many texts, measuring only those that can be the widest:
// the same answer as measuring every one, kerning and rounding included.
TEST(LatimeMaxima, IsTheWidestOfAllTheTextsMeasured) {
  std::vector<QString> nume = {QStringLiteral("Numele si prenumele")};
  const char* const familii[] = {"Popescu", "Ionescu", "Ţăranu", "Ştefănescu", "AVRAM", "Wawrinka", "Lţ", "Iliescu"};
  const char* const prenume[] = {"Ana", "Vlad", "Mihai Ştefan", "Ilie", "WWW", "Ioana-Maria", "Ţuţu"};
  for (const char* f : familii)
    for (const char* p : prenume) nume.push_back(QString::fromUtf8(f) + QLatin1Char(' ') + QString::fromUtf8(p));
  nume.push_back(QStringLiteral("Nguyễn Văn"));  // letters past the estimated ones
  nume.push_back(QString());
  // Character widths plus a pair's kerning (negative, and a positive one),
  // each text rounded once, as a font measures.
  int masurate = 0;  // texts measured whole, not a character's estimate
  const auto latime = [&](const QString& t) {
    if (t.size() > 1) ++masurate;
    double w = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
      const QChar c = t[i];
      w += c.isUpper() ? 9.4 : c.isSpace() ? 3.2 : c.unicode() > 0x250 ? 12.0 : 6.6;
      if (i > 0 && t[i - 1] == QLatin1Char('A') && c == QLatin1Char('V')) w -= 1.3;
      if (i > 0 && t[i - 1] == QLatin1Char('L') && c == QChar(0x163)) w += 0.8;
    }
    return static_cast<int>(std::lround(w));
  };
  int toate = 0;
  for (const QString& t : nume) toate = std::max(toate, latime(t));
  masurate = 0;
  EXPECT_EQ(LatimeMaxima(nume, latime), toate);
  EXPECT_LT(masurate, static_cast<int>(nume.size()));
  const int toti = masurate;
  // A width known already (the header's) is the least, and spares the texts it exceeds.
  for (int minim : {0, toate - 20, toate, toate + 5}) {
    masurate = 0;
    EXPECT_EQ(LatimeMaxima(nume, latime, minim), std::max(minim, toate)) << minim;
    EXPECT_LE(masurate, toti) << minim;
  }
  masurate = 0;
  EXPECT_EQ(LatimeMaxima(nume, latime, toate + 500), toate + 500);
  EXPECT_EQ(masurate, 1);  // "Nguyễn Văn" has no estimate
  EXPECT_EQ(LatimeMaxima(std::vector<QString>{}, latime), 0);
  // With one text each, whatever it is.
  for (const QString& t : nume) EXPECT_EQ(LatimeMaxima({t}, latime), latime(t)) << t.toStdString();
  // The same names as the files hold them (Windows-1250), each measured as
  // shown; a text of euro signs, past the estimated letters, is the widest.
  std::vector<platform::AnsiString> ansi;
  for (const QString& t : nume) ansi.push_back(platform::ToAnsi(t));
  ansi.push_back(platform::AnsiString(16, '\x80'));
  int toateAnsi = 0;
  for (const auto& t : ansi) toateAnsi = std::max(toateAnsi, latime(platform::FromAnsi(t)));
  EXPECT_EQ(toateAnsi, latime(platform::FromAnsi(ansi.back())));
  for (int minim : {0, toate, toateAnsi + 5}) {
    masurate = 0;
    EXPECT_EQ(LatimeMaxima(ansi, latime, minim), std::max(minim, toateAnsi)) << minim;
    EXPECT_LT(masurate, static_cast<int>(ansi.size())) << minim;
  }
  EXPECT_EQ(LatimeMaxima(std::vector<platform::AnsiString>{}, latime, 3), 3);
}

// A combining mark joins the letter before it: a text holding one is
// measured whole, and the letters whose widths are summed hold none.
TEST(LatimeMaxima, ATextWithACombiningMarkIsMeasuredWhole) {
  for (char16_t u = 0; u < 0x250; ++u) EXPECT_FALSE(QChar(u).isMark()) << int(u);
  // "Ştefan" with its cedilla as a mark, which adds no width of its own.
  const QString combinat = QStringLiteral("S\u0327tefan Ionescu");
  // A longer text whose width passes what the summed estimate would allow the other.
  const QString lung = QStringLiteral("Stefan Ionescu Popan");
  const auto latime = [](const QString& t) {
    int w = 0;
    for (QChar c : t) w += c.isMark() ? 0 : c == QLatin1Char('S') ? 10 : 6;
    // The mark and its letter are drawn as one wider sign.
    return t.size() > 1 && t.contains(QChar(0x327)) ? w + 60 : w;
  };
  EXPECT_EQ(LatimeMaxima({lung, combinat}, latime), latime(combinat));
}

TEST(TotaluriStat, ATextThatDoesNotConvertRaises) {
  printing::TModelGrila g;
  Umple(g, {QStringLiteral("12"), QStringLiteral("abc")});
  TTotaluriStat t([](const QString&) { return 1; });
  EXPECT_THROW(t.Calculeaza(g), platform::EConvertError);
}

TEST(FondPremiere, RoundsTheFundFromAboveFiftyHundredths) {
  struct Caz {
    int64_t a, c, b;
    const char* l2;
    const char* l3;
  };
  const Caz cazuri[] = {
      {1000, 249, 10, "Fondul de premiere = 25", "Fondul utilizat = 10. Fondul rămas disponibil = 15"},
      {1225, 0, 30, "Fondul de premiere = 24", "Fondul utilizat = 30. Fondul rămas disponibil = -6"},
      {500000, 100000, 1000, "Fondul de premiere = 12.000",
       "Fondul utilizat = 1.000. Fondul rămas disponibil = 11.000"},
  };
  for (const auto& c : cazuri) {
    const TFondPremiere f = FondPremiere(c.a, c.c, c.b);
    EXPECT_EQ(f.Label2, QString::fromUtf8(c.l2));
    EXPECT_EQ(f.Label3, QString::fromUtf8(c.l3));
  }
}

TEST(TexteDeTimp, DurationAndRemainingTime) {
  EXPECT_EQ(TextDurataMedie(3723004), QStringLiteral("1 ore + 2 minute + 3 secunde + 4 milisecunde"));
  EXPECT_EQ(TextTimpRamas(125000), QStringLiteral("2 min 5 sec "));
  EXPECT_EQ(TextTimpRamas(60000), QStringLiteral("1 min "));
  EXPECT_EQ(TextTimpRamas(999), QStringLiteral("gata ..."));
  EXPECT_EQ(TextTimpRamas(-3000), QStringLiteral("-3 sec "));
}

TEST(Selectie, WritesTheCountAndOneBooleanPerGroup) {
  const QByteArray b = ScrieSelectia({true, false, true});
  EXPECT_EQ(b, QByteArray::fromHex("0203090809"));
  std::vector<bool> mare(300, true);
  // 300 groups need the two-byte integer.
  EXPECT_EQ(ScrieSelectia(mare).left(3), QByteArray::fromHex("032c01"));
}

TEST(Selectie, ReadsMoreOrFewerEntriesThanItems) {
  std::vector<bool> f25(25, false);
  f25[20] = true;
  std::vector<bool> bife(19, true);
  CitesteSelectia(ScrieSelectia(f25), bife);
  EXPECT_EQ(bife, std::vector<bool>(19, false));  // the first 19; the rest read and ignored

  std::vector<bool> cinci = {false, true, false, true, false};
  std::vector<bool> b2(19, true);
  CitesteSelectia(ScrieSelectia(cinci), b2);
  std::vector<bool> asteptat(19, true);
  asteptat[0] = asteptat[2] = asteptat[4] = false;
  EXPECT_EQ(b2, asteptat);
}

TEST(Selectie, ADamagedFileRaises) {
  std::vector<bool> bife(3, true);
  EXPECT_THROW(CitesteSelectia(QByteArray::fromHex("0205"), bife), platform::Exception);
}

TEST(Archkey, OneCrLfLinePerColumn) {
  EXPECT_EQ(TextArchkey({1500, 0, -20}), QByteArray("1500\r\n0\r\n-20\r\n"));
  EXPECT_EQ(TextArchkey({}), QByteArray());
  EXPECT_EQ(TextArchkey({INT64_MIN}), QByteArray("-9223372036854775808\r\n"));
  testsupport::TempRoot root;
  platform::ForceDirectories(QStringLiteral("C:\\Date"));
  ScrieArchkey("C:\\Date\\", {1500, 0, -20});
  QFile fixture(testsupport::SourceDir() + QStringLiteral("/tests/fixtures/month/archkey.key"));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Date\\archkey.key")), fixture.readAll());
}

// The print writes the month beside its totals; a later print without a
// month takes the month away.
TEST(Archkey, LunaListarii) {
  testsupport::TempRoot root;
  platform::ForceDirectories(QStringLiteral("C:\\Date"));
  EXPECT_FALSE(ArchkeyEsteALunii("C:\\Date\\", 10, 2008));
  ScrieArchkey("C:\\Date\\", {1500, -20}, 10, 2008);
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Date\\archkey.key")), QByteArray("1500\r\n-20\r\n"));
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Date\\archkey.lun")), QByteArray("10.2008\r\n"));
  EXPECT_TRUE(ArchkeyEsteALunii("C:\\Date\\", 10, 2008));
  EXPECT_FALSE(ArchkeyEsteALunii("C:\\Date\\", 9, 2008));
  EXPECT_FALSE(ArchkeyEsteALunii("C:\\Date\\", 10, 2009));
  ScrieArchkey("C:\\Date\\", {7}, 1, 2010);
  EXPECT_TRUE(ArchkeyEsteALunii("C:\\Date\\", 1, 2010));
  EXPECT_FALSE(ArchkeyEsteALunii("C:\\Date\\", 10, 2008));
  ScrieArchkey("C:\\Date\\", {7});
  EXPECT_FALSE(ArchkeyEsteALunii("C:\\Date\\", 1, 2010));
  EXPECT_FALSE(platform::FileExists(QStringLiteral("C:\\Date\\archkey.lun")));
}

}  // namespace
}  // namespace month
