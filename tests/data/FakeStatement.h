// A loaded statement as the data layer sees it, for tests of the readers,
// savers and current-month helpers: registered as statement 0 and current.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <cstring>
#include <initializer_list>
#include <stdexcept>

#include "data/StatementServices.h"
#include "data/ValueStream.h"
#include "tests/data/StreamTestSupport.h"
#include "platform/MessageSink.h"

namespace configtest {

class FakeLuna final : public data::ILunaCurentaDate {
 public:
  int32_t ZileLucratoare() const override { return zile; }
  int32_t Luna() const override { return luna; }
  int32_t An() const override { return an; }
  int32_t zile = 21;
  int32_t luna = 4;
  int32_t an = 2008;
};

class FakeStatement final : public data::IStatDePlata {
 public:
  FakeStatement() {
    data::InregistreazaStatele([this](int32_t i) { return i == 0 ? this : nullptr; },
                               [this]() -> data::IStatDePlata* { return current ? this : nullptr; });
  }
  ~FakeStatement() override { data::InregistreazaStatele({}, {}); }

  data::AnsiString CaleDate() const override { return folder; }
  data::TListaSporuri* ListaSporuri() const override { return sporuri; }
  data::TListaRetineriDB* ListaRetineri() const override { return retineri; }
  data::TStructuraConfigurare* Configurare() const override { return configurare; }
  data::TListaFunctii* ListaFunctii() const override { return functii; }
  const data::ILunaCurentaDate* LunaCurenta() const override { return hasMonth ? &month : nullptr; }
  void SetListaAlteVenituri1(data::TListaAlteVenituri* lista) override { alteVenituri = lista; }

  data::AnsiString folder = "C:\\Date\\";
  data::TListaSporuri* sporuri = nullptr;
  data::TListaRetineriDB* retineri = nullptr;
  data::TStructuraConfigurare* configurare = nullptr;
  data::TListaFunctii* functii = nullptr;
  data::TListaAlteVenituri* alteVenituri = nullptr;
  FakeLuna month;
  bool hasMonth = true;
  bool current = true;
};

// Records the messages shown while it lives (caption "|" text).
class MessageRecorder {
 public:
  MessageRecorder() {
    previous_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      shown.append(q.Caption + "|" + q.Lines.join("\n"));
      return 1;
    });
  }
  ~MessageRecorder() { platform::SetQuestionHandler(previous_); }
  QStringList shown;

 private:
  platform::QuestionHandler previous_;
};

inline QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(static_cast<char>(b));
  return out;
}

// A text under tag 6.
inline QByteArray Str(const char* s) {
  QByteArray out = Bytes({6, static_cast<int>(strlen(s))});
  out.append(s);
  return out;
}

// The bytes a writer function writes (one helper for every data test).
using streamtest::Written;

// Runs a reader function over bytes and checks that it read all of them.
template <typename F>
auto ReadAll(const QByteArray& bytes, F&& read, bool requireEnd = true) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  data::TReader reader(buffer);
  auto result = read(reader);
  if (requireEnd && !reader.EndOfStream()) throw std::runtime_error("bytes left after reading");
  return result;
}

}  // namespace configtest
