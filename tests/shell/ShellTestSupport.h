// Helpers of the shell's tests: captured messages and the demo school loaded
// as the current statement.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <map>

#include "calculation/ImageColection.h"
#include "data/StatementServices.h"
#include "platform/AtomicFile.h"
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

// A save of an institution's three data files cut short in its folder: the
// set found there is the old one; the new one is the demo written again with
// another autosave interval.
class SalvareIntrerupta {
 public:
  inline static const QStringList Nume = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

  SalvareIntrerupta(const testsupport::TempRoot& root, const QString& folder) : root_(root), folder_(folder) {
    tools::OptiuniDemo o;
    o.IntervalAutoSalvare = 600;
    tools::ScrieInstitutiaDemo("C:\\Quendel\\Nou\\", o);
    for (const QString& n : Nume) {
      Vechi[n] = root.ReadFile(folder + n);
      Nou[n] = root.ReadFile("C:\\Quendel\\Nou\\" + n);
    }
  }
  // The marker of the save named `salvare` ("~machine~process").
  static QString Marcaj(const QString& salvare) { return "salar.bin." + salvare + ".commit"; }
  // The old files, each new one beside its old one and the marker naming
  // them, the save killed after its first rename.
  void Lasa(const QString& salvare) const {
    QByteArray text;
    for (const QString& n : Nume) {
      root_.WriteFile(folder_ + n, Vechi.at(n));
      root_.WriteFile(folder_ + n + "." + salvare + ".new", Nou.at(n));
      text += n.toUtf8() + '\t' + QByteArray::number(Nou.at(n).size()) + '\t' + platform::MarkerDigest(Nou.at(n)) + '\n';
    }
    root_.WriteFile(folder_ + Marcaj(salvare), text);
    ASSERT_TRUE(QFile::remove(root_.Native(folder_ + "salar.bin")));
    ASSERT_TRUE(QFile::rename(root_.Native(folder_ + "salar.bin." + salvare + ".new"), root_.Native(folder_ + "salar.bin")));
  }

  std::map<QString, QByteArray> Vechi, Nou;

 private:
  const testsupport::TempRoot& root_;
  QString folder_;
};

}  // namespace shell::test
