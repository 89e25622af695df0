// Helpers of the tax-sheet tests: a root with the program's folder and the
// global document pointing at a document of the test.
#pragma once

#include <QFile>
#include <memory>

#include "platform/CodePage.h"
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

inline Valoare Bani(const char* text) { return Valoare::DinBaniScalati(Valoare::DinText(text).CaBaniScalati()); }
inline Valoare I(long long v) { return Valoare::DinInt64(v); }
inline Valoare T(const char* s) { return Valoare::DinText(platform::Utf8ToAnsi(s)); }

}  // namespace taxtest
