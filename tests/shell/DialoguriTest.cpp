/*
 * Drives the password dialog and the institution chooser with simulated keys and clicks, then
 * through environment variables and Executa. The password tests share a fixture whose handler
 * stores each question as "caption|lines" in Mesaje and answers 1. An outcome is read from the
 * dialog's result code, or from Executa's return value in the headless runs.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "platform/MessageSink.h"
#include "shell/PasswordDlg.h"
#include "shell/SelectieScoala.h"
#include "tests/shell/Capturi.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

class Login : public ::testing::Test {
 protected:
  void SetUp() override {
    prev_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Mesaje << q.Caption + "|" + q.Lines.join("\n");
      return 1;
    });
  }
  // The installed lambda captures this, so the earlier handler must be back before the fixture
  // dies; a later question would otherwise write to a destroyed Mesaje.
  void TearDown() override { platform::SetQuestionHandler(prev_); }
  QStringList Mesaje;
  platform::QuestionHandler prev_;
};

TEST_F(Login, ComparesExactlyAndStaysOpenAfterARefusal) {
  struct Caz {
    QString Stocata, Tastata;
    bool Acces;
  };
  // Letter case and a trailing space both count as differences. With nothing stored, the untouched
  // field is accepted, but typing "x" is still refused.
  const std::vector<Caz> cazuri = {{"", "", true},
                                   {"Secret", "Secret", true},
                                   {"Secret", "secret", false},
                                   {"Secret", "Secret ", false},
                                   {"", "x", false}};
  for (const Caz& c : cazuri) {
    Mesaje.clear();
    TPasswordDlg d;
    d.Parola = c.Stocata;
    d.show();
    QTest::keyClicks(d.Edit1, c.Tastata);
    QTest::keyClick(d.Edit1, Qt::Key_Return);  // Enter in the field is OK
    EXPECT_EQ(d.result(), c.Acces ? TPasswordDlg::kAcces : 0) << c.Tastata.toStdString();
    EXPECT_EQ(d.isVisible(), !c.Acces);
    EXPECT_EQ(Mesaje, c.Acces ? QStringList() : QStringList{"Problema|Parola introdusa este incorecta"});
    if (!c.Acces) {
      EXPECT_EQ(d.Edit1->text(), c.Tastata);
    }
  }
}

TEST_F(Login, RenuntEndsWithTwoAndTheBandScrollsRound) {
  TPasswordDlg d;
  EXPECT_EQ(d.windowTitle(), "Quendel - Autorizare acces");
  EXPECT_EQ(d.Label1->text(), "Introduceţi parola");
  d.show();
  test::Captura(&d, "login");
  ASSERT_EQ(d.Lant.size(), 2u);
  QLabel* prim = d.Lant[0];
  QLabel* doi = d.Lant[1];
  // With the timer stopped, only the explicit calls below move the band. One call more than the
  // first label's width must put that label behind the second, with its left edge exactly at the
  // other's right edge.
  d.Timer1->stop();
  const int pasi = prim->width() + 1;
  for (int i = 0; i < pasi; ++i) d.Timer1Timer();
  EXPECT_EQ(d.Lant[0], doi);
  EXPECT_EQ(d.Lant[1], prim);
  EXPECT_EQ(prim->x(), doi->x() + doi->width());
  QTest::mouseClick(d.BitBtn2, Qt::LeftButton);
  EXPECT_EQ(d.result(), TPasswordDlg::kRenunt);
}

TEST_F(Login, HeadlessTriesThePasswordOnce) {
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  for (const auto& [parola, rezultat] :
       std::vector<std::pair<QByteArray, int>>{{"Secret", TPasswordDlg::kAcces}, {"gresit", TPasswordDlg::kRenunt}}) {
    testsupport::ScopedEnv p("QUENDEL_PASSWORD", parola);
    TPasswordDlg d;
    d.Parola = "Secret";
    // Headless, a wrong password ends as kRenunt at once, where the window above stays open for
    // another attempt.
    EXPECT_EQ(d.Executa(), rezultat);
  }
}

TEST(SelectieScoala, OneButtonPerInstitutionThenCancelWithTheirTags) {
  TSelectieScoala d({"Scoala A", "Liceul B", "Gradinita C"});
  EXPECT_EQ(d.windowTitle(), "Selectaţi unitatea:");
  EXPECT_EQ(d.Label1->text(), "Selectaţi unitatea");
  ASSERT_EQ(d.Butoane.size(), 4u);
  EXPECT_EQ(d.Butoane[1]->geometry(), QRect(100, 74, 485, 23));
  EXPECT_EQ(d.Butoane[3]->text(), "RENUNŢ");
  EXPECT_EQ(d.Butoane[3]->geometry(), QRect(100, 75 + 27 * 3, 485, 25));
  EXPECT_EQ(d.height(), 75 + 27 * 3 + 2 * 25 + 12);
  d.show();
  test::Captura(&d, "selectie-scoala");
  QTest::mouseClick(d.Butoane[1], Qt::LeftButton);
  // A button's result is its zero-based index plus 2, so the second button gives 3; the cancel
  // button has its own code instead.
  EXPECT_EQ(d.result(), 3);
  d.show();
  QTest::mouseClick(d.Butoane[3], Qt::LeftButton);
  EXPECT_EQ(d.result(), TSelectieScoala::kRenunt);
}

// A name longer than its button shows its beginning, ends in "..." and is
// whole in the button's tip; a short one is left as it is.
TEST(SelectieScoala, ALongNameKeepsItsBeginning) {
  const std::string lung =
      "Liceul Teoretic Nicolae Balcescu din Ramnicu Valcea, structura Scoala Gimnaziala nr. 4 "
      "Ostroveni, program preluat";
  TSelectieScoala d({"Scoala A", lung});
  EXPECT_EQ(d.Butoane[0]->text(), "Scoala A");
  EXPECT_TRUE(d.Butoane[0]->toolTip().isEmpty());
  const QString aratat = d.Butoane[1]->text();
  EXPECT_TRUE(aratat.startsWith("Liceul Teoretic")) << aratat.toStdString();
  EXPECT_TRUE(aratat.endsWith(QChar(0x2026))) << aratat.toStdString();
  EXPECT_LE(d.Butoane[1]->fontMetrics().horizontalAdvance(aratat), d.Butoane[1]->width());
  EXPECT_EQ(d.Butoane[1]->toolTip(), QString::fromStdString(lung));
}

TEST(SelectieScoala, HeadlessChoiceIsOneBased) {
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  TSelectieScoala d({"A", "B"});
  {
    testsupport::ScopedEnv none("QUENDEL_INSTITUTION", QByteArray());
    // The variable must be absent here, not just empty; the first institution is then chosen,
    // giving 2.
    qunsetenv("QUENDEL_INSTITUTION");
    EXPECT_EQ(d.Executa(), 2);
  }
  // With two institutions the valid choices are 1 and 2: "2" gives 3, while "0" and "3" fall
  // outside and give 5000.
  for (const auto& [v, r] : std::vector<std::pair<QByteArray, int>>{{"2", 3}, {"0", 5000}, {"3", 5000}}) {
    testsupport::ScopedEnv e("QUENDEL_INSTITUTION", v);
    EXPECT_EQ(d.Executa(), r) << v.constData();
  }
}

}  // namespace
}  // namespace shell
