// Helpers of the shell's tests: captured messages and the demo school loaded
// as the current statement.
#pragma once

#include <QStringList>

#include "calculation/ImageColection.h"
#include "data/StatementServices.h"
#include "platform/MessageSink.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace shell::test {

// Answers every message and question with its first button and keeps the texts.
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

// The demo school written into a data folder and made the current statement.
class CuScoalaDemo {
 public:
  explicit CuScoalaDemo(const char* folder = "C:\\Scoala\\", const tools::OptiuniDemo& optiuni = {}) : folder_(folder) {
    calculation::ElibereazaStatele();
    tools::ScrieInstitutiaDemo(folder_, optiuni);
    calculation::TImageColection& s = calculation::CreeazaStatDePlata(folder_);
    calculation::SetStatCurent(&s);
    data::CaleDate = folder_;
  }
  ~CuScoalaDemo() {
    calculation::ElibereazaStatele();
    data::CaleDate.clear();
  }
  calculation::TImageColection& Stat() { return calculation::StatDePlataCurent(); }
  testsupport::TempRoot& Root() { return root_; }

 private:
  testsupport::TempRoot root_;
  platform::AnsiString folder_;
};

}  // namespace shell::test
