// Helpers of the month tests: the demo school as the current statement, a
// catcher of the messages shown, and running a utility library installed
// below the test's root as the program runs one.
#pragma once

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "calculation/ImageColection.h"
#include "data/StatementServices.h"
#include "month/ComunicationImplementation.h"
#include "platform/Library.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace month::test {

// The demo school written to "C:\Scoala\", loaded and current, and the
// active institution's data folder.
class DemoCurent : public ::testing::Test {
 protected:
  void SetUp() override {
    calculation::ElibereazaStatele();
    vechi_ = data::CaleDate;
    tools::ScrieInstitutiaDemo("C:\\Scoala\\");
    calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
    calculation::SetStatCurent(&s);
    data::CaleDate = "C:\\Scoala\\";
  }
  void TearDown() override {
    calculation::ElibereazaStatele();
    data::CaleDate = vechi_;
  }
  testsupport::TempRoot root;

 private:
  data::AnsiString vechi_;
};

class Mesaje {
 public:
  Mesaje() {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      lista << q.Lines.join(QLatin1Char('\n'));
      return 1;
    });
  }
  ~Mesaje() { platform::SetQuestionHandler(vechi_); }
  QStringList lista;

 private:
  platform::QuestionHandler vechi_;
};

// Copies a built library below the root under a Windows name.
inline void Instaleaza(const char* construita, const QString& caleWindows) {
  const QString tinta = platform::NativePath(caleWindows);
  platform::ForceDirectories(platform::ExtractFilePath(caleWindows));
  QFile::remove(tinta);
  ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(construita), tinta)) << construita;
}

// What running a library gave: whether each export was found, and what
// UtilExec answered (or the message of what passed out of it).
struct Rulare {
  bool Incarcata = false, UtilInfo = false, UtilInit = false, UtilExec = false;
  int32_t Rezultat = -1;
  std::string Eroare;
};

// Loads the library, hands it the root and runs it with 0, as month closing
// and the utility mode do, then unloads it.
inline Rulare Ruleaza(const QString& caleWindows) {
  Rulare r;
  platform::LibraryHandle h = platform::LoadLibrary(caleWindows);
  if (!h) return r;
  r.Incarcata = true;
  r.UtilInfo = platform::GetProcAddress(h, "UtilInfo") != nullptr;
  auto init = platform::GetProc<TUtilInit>(h, "UtilInit");
  auto exec = platform::GetProc<TUtilExec>(h, "UtilExec");
  r.UtilInit = init != nullptr;
  r.UtilExec = exec != nullptr;
  if (r.UtilInfo && init && exec) {
    try {
      init(InterfataRadacina);
      r.Rezultat = exec(0);
    } catch (const std::exception& e) {
      r.Eroare = e.what();
    }
  }
  platform::FreeLibrary(h);
  return r;
}

}  // namespace month::test
