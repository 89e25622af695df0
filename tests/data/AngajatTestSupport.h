// Stream helpers of the employee and current-month tests.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <cstring>
#include <initializer_list>

#include "data/ValueStream.h"
#include "tests/data/StreamTestSupport.h"

namespace monthtest {

// The bytes a writer function writes (one helper for every data test).
using streamtest::Written;

// Runs a reader function over bytes; returns what it returns.
template <typename F>
auto ReadFrom(const QByteArray& bytes, F&& read) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  data::TReader reader(buffer);
  return read(reader);
}

}  // namespace monthtest

#include <QStringList>

#include "data/Angajat.h"
#include "data/DateStat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"

namespace monthtest {

// One loaded statement (index 0, current) holding a month of 21 working days
// in April 2008 and an empty employee list; the data folder is "C:\Date\".
class StatDeTest {
 public:
  StatDeTest() : stat(std::make_unique<data::TDateStatDePlata>(0)) {
    auto luna = std::make_unique<data::TLunaCurentaDB>(0);
    luna->FLuna = 4;
    luna->FAn = 2008;
    luna->FZileLucratoare = 21;
    stat->SetLunaCurenta(std::move(luna));
    data::InregistreazaStatele([this](int32_t i) -> data::IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                               [this]() -> data::IStatDePlata* { return stat.get(); });
  }
  ~StatDeTest() { data::InregistreazaStatele({}, {}); }
  data::TLunaCurentaDB& Luna() { return stat->DateLunaCurenta(); }
  data::TListaAngajati& Angajati() { return stat->ListaAngajati(); }

  std::unique_ptr<data::TDateStatDePlata> stat;
};

// Records the messages shown while it lives and answers every question with
// the given button.
class Mesaje {
 public:
  explicit Mesaje(int raspuns = 1) {
    previous_ = platform::SetQuestionHandler([this, raspuns](const platform::Question& q) {
      shown.append(q.Lines.join("\n"));
      return raspuns;
    });
  }
  ~Mesaje() { platform::SetQuestionHandler(previous_); }
  QStringList shown;

 private:
  platform::QuestionHandler previous_;
};

}  // namespace monthtest
