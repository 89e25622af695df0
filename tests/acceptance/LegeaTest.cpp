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
    QFile selbrin(QStringLiteral(QUENDEL_SELBRIN));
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

}  // namespace
}  // namespace legea_test
}  // namespace acceptance
