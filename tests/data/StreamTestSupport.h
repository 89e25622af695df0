// Byte helpers shared by the stream tests.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <cstring>
#include <initializer_list>

#include "data/ValueStream.h"

namespace streamtest {

inline QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(static_cast<char>(b));
  return out;
}

// A short text value (tag 6).
inline QByteArray Text(const char* s) {
  QByteArray out;
  out.append(static_cast<char>(6));
  out.append(static_cast<char>(std::strlen(s)));
  out.append(s);
  return out;
}

// The bytes a writer produces.
template <typename F>
QByteArray Written(F&& write) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    data::TWriter writer(buffer);
    write(writer);
    writer.FlushBuffer();
  }
  return buffer.data();
}

// Runs `read` over a reader of `bytes`; returns how many bytes it consumed.
template <typename F>
qint64 ReadAll(QByteArray bytes, F&& read) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  data::TReader reader(buffer);
  read(reader);
  return reader.Position();
}

}  // namespace streamtest
