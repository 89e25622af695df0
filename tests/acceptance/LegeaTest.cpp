// Every employee paid by the law in every month. A generator writes a school
// and two town halls (one paid by days, one by the timesheet's hours) with
// every employment kind and the events of a payroll year, and closes them
// month by month through the real month closing, the wizard's defaults
// accepted, from October 2008 to January 2011. Every employee-month is held
// to rules written from the law (LegeaReguli.h), each with the month it
// holds from, reading the statement's figures by their captions, and the
// 13th salary of 2010 to the contracts; a rule broken names the employee,
// the month and the figures.
#include <gtest/gtest.h>

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <map>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "month/InchidereLuna.h"
#include "month/StepNextMonth.h"
#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "tests/acceptance/LegeaGenerator.h"
#include "tests/acceptance/LegeaReguli.h"
#include "tests/support/TestSupport.h"

namespace acceptance {
namespace legea_test {
namespace {

class Legea : public ::testing::Test {
 protected:
  void SetUp() override {
    calculation::ElibereazaStatele();
    QFile selbrin(QString::fromUtf8(QUENDEL_SELBRIN));
    ASSERT_TRUE(selbrin.open(QIODevice::ReadOnly));
    root.WriteFile(month::kCaleSelbrin, selbrin.readAll());
  }
  void TearDown() override {
    calculation::SetStatCurent(nullptr);
    calculation::ElibereazaStatele();
    data::CaleDate.clear();
    platform::ResetHeadlessAnswers();
  }
  testsupport::TempRoot root;
  testsupport::ScopedEnv headless{"QUENDEL_HEADLESS", "1"};
};

// Closes the current month with the wizard's defaults, as a user who
// accepts every page.
bool Inchide() {
  month::TGazdaCiclu g;
  g.Vrajitor = [](month::TRaspunsuriLunaUrmatoare& r) { return month::AlegeLunaUrmatoare(nullptr, r); };
  return month::InchideLuna(g);
}

TEST_F(Legea, FiecareAngajatInFiecareLunaDupaLege) {
  QElapsedTimer ceas;
  ceas.start();
  std::vector<QString> incalcari;
  for (const TInstitutieLegii& institutie : InstitutiileLegii()) {
    SCOPED_TRACE(institutie.Nume.toStdString());
    TGeneratorLegii generator(institutie);
    ASSERT_NO_FATAL_FAILURE(generator.Scrie());
    for (;;) {
      calculation::TImageColection& stat = calculation::StatDePlataCurent();
      const data::TLunaCurentaDB& l = stat.DateLunaCurenta();
      const int32_t luna = l.FLuna, an = l.FAn;
      ASSERT_NO_FATAL_FAILURE(generator.Evenimente(luna, an));
      for (const QString& i : VerificaLuna(stat, generator))
        incalcari.push_back(institutie.Nume + QStringLiteral(": ") + i);
      generator.Noteaza();
      if (an * 100 + luna >= kUltimaLunaLegii) {
        // The 13th salary of the year the walk closed whole.
        for (const QString& i : VerificaSalariul13(stat, generator, 2010))
          incalcari.push_back(institutie.Nume + QStringLiteral(": ") + i);
        break;
      }
      ASSERT_TRUE(Inchide()) << luna << "/" << an;
      ASSERT_EQ(calculation::DateLunaCurenta().FAn * 100 + calculation::DateLunaCurenta().FLuna,
                luna == 12 ? (an + 1) * 100 + 1 : an * 100 + luna + 1);
    }
  }
  for (const QString& i : incalcari) ADD_FAILURE() << i.toStdString();
  std::fprintf(stderr, "law walk: %lld ms\n", static_cast<long long>(ceas.elapsed()));
}

// The walk's own calendar against the dates the law's calendar has: the
// Orthodox Easter Sundays of 2008 to 2012 (27 April, 19 April, 4 April,
// 24 April, 15 April) and the working days of months the holidays move.
TEST(CalendarulLegii, PastileSiZileleLucratoare) {
  const int pasti[][3] = {{27, 4, 2008}, {19, 4, 2009}, {4, 4, 2010}, {24, 4, 2011}, {15, 4, 2012}};
  for (const auto& p : pasti) {
    const QDate d(p[2], p[1], p[0]);
    EXPECT_TRUE(SarbatoareLegala(p[0], p[1], p[2])) << p[2];
    const QDate luni = d.addDays(1), rusalii = d.addDays(49), rusaliiLuni = d.addDays(50);
    for (const QDate& z : {luni, rusalii, rusaliiLuni})
      EXPECT_TRUE(SarbatoareLegala(z.day(), z.month(), z.year())) << z.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(SarbatoareLegala(d.addDays(2).day(), d.addDays(2).month(), p[2])) << p[2];
  }
  EXPECT_FALSE(SarbatoareLegala(15, 8, 2008));
  EXPECT_TRUE(SarbatoareLegala(15, 8, 2009));
  EXPECT_FALSE(SarbatoareLegala(30, 11, 2011));
  EXPECT_TRUE(SarbatoareLegala(30, 11, 2012));
  struct Luna {
    int luna, an, zile;
  } luni[] = {{5, 2010, 20},  {6, 2009, 21}, {4, 2011, 20},  {6, 2011, 21}, {8, 2011, 22},
              {10, 2008, 23}, {1, 2010, 20}, {12, 2010, 22}, {4, 2010, 21}};
  for (const Luna& l : luni) EXPECT_EQ(ZileLucratoareLegale(l.luna, l.an), l.zile) << l.luna << "/" << l.an;
}

}  // namespace
}  // namespace legea_test
}  // namespace acceptance
