// The painting rules of the virtual grid that need no window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "taxsheets/KytGridDesen.h"

using namespace taxsheets;

namespace {
// Ten pixels a character: widths in tests read as character counts.
int Zece(const QString& s) { return 10 * int(s.size()); }
}  // namespace

TEST(KytGridDesen, ColourSetChosenByTheLineStyle) {
  struct Caz {
    std::vector<int> active;
    int stil;
    int asteptat;
  } cazuri[] = {
      {{3, 5}, 5, 5},       // the line's own set when active
      {{3}, 5, 3},          // else the highest active one below
      {{}, 5, 1},           // none of 2..5 active: set 1
      {{7}, 5, 1},          // a set above the style does not count
      {{2, 10}, 10, 10},    //
      {{2}, 1, 1},          // style 1 always uses set 1
  };
  for (const auto& c : cazuri) {
    std::array<bool, 10> activ{};
    activ[0] = true;
    for (int n : c.active) activ[size_t(n - 1)] = true;
    EXPECT_EQ(AlegeStilul(activ, c.stil), c.asteptat) << "style " << c.stil;
  }
}

TEST(KytGridDesen, CaptionRunsAndTheVerticalBar) {
  const std::vector<QString> umbrele{QString(), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"),
                                     QStringLiteral("1|B"), QStringLiteral("1|B"), QStringLiteral("A")};
  struct Caz {
    int col, prima, ultima;
  } cazuri[] = {{1, 1, 3}, {2, 1, 3}, {3, 1, 3}, {4, 4, 5}, {5, 4, 5}, {6, 6, 6}, {0, 0, 0}};
  for (const auto& c : cazuri) {
    const auto [p, u] = RulajUmbrela(umbrele, c.col);
    EXPECT_EQ(p, c.prima) << c.col;
    EXPECT_EQ(u, c.ultima) << c.col;
  }
  EXPECT_EQ(TextUmbrela(QStringLiteral("1|B")), QStringLiteral("B"));
  EXPECT_EQ(TextUmbrela(QStringLiteral("x|y|z")), QStringLiteral("y|z"));
  EXPECT_EQ(TextUmbrela(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(KytGridDesen, EffectiveColour) {
  EXPECT_EQ(CuloareEfectiva(0x00DCFAF3u), 0x00F7D8CFu);
  EXPECT_EQ(CuloareEfectiva(0x000000FFu), 0x000000FFu);  // red stays red (low byte)
  const QColor q = CaQColor(0x000000FFu);
  EXPECT_EQ(q, QColor(255, 0, 0));
  // A system colour resolves through the palette.
  EXPECT_EQ(CaQColor(clWindow), QApplication::palette().color(QPalette::Active, QPalette::Base));
}

TEST(KytGridDesen, FadeLosesTwoPerTickAndEndsOnTheFifth) {
  TKytListaCeluleGrid l;
  EXPECT_TRUE(l.AprindeCelula(2, 3, 2, 3));
  EXPECT_FALSE(l.AprindeCelula(2, 3, 2, 3));  // already at full
  std::vector<int> vazute;
  int redesenari = 0;
  l.OnTickTack(2, 3, false, [&](int, int) { ++redesenari; });  // the mouse rests on it
  EXPECT_EQ(l.Intensitate(2, 3), 10);
  EXPECT_EQ(redesenari, 0);
  for (int tic = 0; tic < 5; ++tic) {
    l.OnTickTack(-1, -1, false, [&](int c, int r) {
      EXPECT_EQ(c, 2);
      EXPECT_EQ(r, 3);
      ++redesenari;
    });
    vazute.push_back(l.Intensitate(2, 3));
  }
  EXPECT_EQ(vazute, (std::vector<int>{8, 6, 4, 2, 0}));
  EXPECT_EQ(redesenari, 5);
  EXPECT_TRUE(l.Gol());
  // The tints: strongest at 10, four lighter ones, then the plain background.
  const TColor fundal = 0x00FFFFFFu;
  std::vector<TColor> nuante;
  for (int i : {10, 8, 6, 4, 2}) nuante.push_back(FundalCuFade(fundal, i));
  for (size_t i = 1; i < nuante.size(); ++i) EXPECT_NE(nuante[i], nuante[i - 1]);
  EXPECT_NE(nuante[0], fundal);
  EXPECT_EQ(FundalCuFade(fundal, 1), fundal);
  EXPECT_EQ(FundalCuFade(fundal, 0), fundal);
  // A cell lit again while fading goes back to full.
  l.AprindeCelula(1, 1, 1, 1);
  l.OnTickTack(-1, -1, false, {});
  EXPECT_TRUE(l.AprindeCelula(1, 1, 1, 1));
  EXPECT_EQ(l.Intensitate(1, 1), 10);
  // With whole-line selection only the row counts.
  l.OnTickTack(5, 1, true, {});
  EXPECT_EQ(l.Intensitate(1, 1), 10);
}

TEST(KytGridDesen, WordWrapping) {
  QStringList linii;
  // A 300-pixel word in a 100-pixel width is cut into lines ending in " -".
  const QString cuvant(30, QLatin1Char('a'));
  ImparteTextPeRinduri(cuvant, linii, Zece, 100);
  ASSERT_GE(linii.size(), 3);
  QString refacut;
  for (int i = 0; i < linii.size(); ++i) {
    EXPECT_LT(Zece(linii[i]), 100) << linii[i].toStdString();
    if (i + 1 < linii.size()) {
      EXPECT_TRUE(linii[i].endsWith(QStringLiteral(" -"))) << linii[i].toStdString();
      refacut += linii[i].chopped(2);
    } else {
      refacut += linii[i];
    }
  }
  EXPECT_EQ(refacut, cuvant);

  // Too narrow for even one character: still ends, one character a line.
  ImparteTextPeRinduri(QStringLiteral("abc"), linii, Zece, 1);
  EXPECT_EQ(linii, (QStringList{QStringLiteral("a -"), QStringLiteral("b -"), QStringLiteral("c -")}));

  struct Caz {
    const char* text;
    int latime;
    QStringList asteptat;
  } cazuri[] = {
      {"\t", 100, {QStringLiteral(" ")}},
      {"ab cd ef", 60, {QStringLiteral("ab cd"), QStringLiteral("ef")}},
      {"  ab cd", 70, {QStringLiteral("  ab "), QStringLiteral("cd")}},  // indentation kept on the first line
      {"12,5.3 x", 70, {QStringLiteral("12,5.3"), QStringLiteral("x")}},  // a number is one token
  };
  for (const auto& c : cazuri) {
    ImparteTextPeRinduri(QString::fromLatin1(c.text), linii, Zece, c.latime);
    EXPECT_EQ(linii, c.asteptat) << c.text;
  }
}

TEST(KytGridDesen, HeaderTitlePacking) {
  struct Caz {
    const char* titlu;
    int latime;
    QStringList asteptat;
  } cazuri[] = {
      {"Baza de calcul impozit", 100, {QStringLiteral("Baza de"), QStringLiteral("calcul"), QStringLiteral("impozit")}},
      {"Brut", 100, {QStringLiteral("Brut")}},
      {"a  b", 30, {QStringLiteral("a b")}},
      {"x Supercalifragilistic y", 60, {QStringLiteral("x"), QStringLiteral("Supercalifragilistic"), QStringLiteral("y")}},
  };
  for (const auto& c : cazuri) EXPECT_EQ(ImpacheteazaTitlul(QString::fromLatin1(c.titlu), c.latime, Zece), c.asteptat) << c.titlu;
}
