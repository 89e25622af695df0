// Helpers of the tax-sheet tests: a root with the program's folder and the
// global document pointing at a document of the test.
#pragma once

#include <QFile>
#include <memory>
#include <vector>

#include "platform/CodePage.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "taxsheets/DocFise.h"
#include "tests/support/TestSupport.h"

namespace taxtest {

using taxsheets::AnsiString;
using taxsheets::Valoare;

inline QByteArray Fixture(const QString& name) {
  QFile f(testsupport::SourceDir() + QStringLiteral("/tests/fixtures/taxsheets/") + name);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

class DocumentTest {
 public:
  DocumentTest() {
    platform::ForceDirectories(taxsheets::DirectorProgram());
    previous_ = taxsheets::DocumentFise();
    taxsheets::DocumentFise() = &doc;
  }
  ~DocumentTest() { taxsheets::DocumentFise() = previous_; }
  testsupport::TempRoot root;
  taxsheets::TDocFise doc;

 private:
  taxsheets::TDocFise* previous_ = nullptr;
};

// Answers the questions in order (then with their default button) and keeps
// every question and message shown, in a window session's handler.
class Intrebari {
 public:
  explicit Intrebari(std::vector<int> raspunsuri = {}) : raspunsuri_(std::move(raspunsuri)) {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Toate.push_back(q);
      Texte << q.Lines.join(QLatin1Char('\n'));
      if (q.Buttons.size() <= 1) return 1;
      return i_ < raspunsuri_.size() ? raspunsuri_[i_++] : q.DefaultButton;
    });
  }
  ~Intrebari() { platform::SetQuestionHandler(vechi_); }
  Intrebari(const Intrebari&) = delete;
  Intrebari& operator=(const Intrebari&) = delete;
  std::vector<platform::Question> Toate;
  QStringList Texte;

 private:
  std::vector<int> raspunsuri_;
  size_t i_ = 0;
  platform::QuestionHandler vechi_;
};

inline Valoare Bani(const char* text) { return Valoare::DinBaniScalati(Valoare::DinText(text).CaBaniScalati()); }
inline Valoare I(long long v) { return Valoare::DinInt64(v); }
inline Valoare T(const char* s) { return Valoare::DinText(platform::Utf8ToAnsi(s)); }

}  // namespace taxtest
