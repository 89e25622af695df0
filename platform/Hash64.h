// A fast 64-bit hash of bytes (the XXH64 function, seed 0), fed a piece at a
// time. The group saves' markers use it to tell a whole file from one cut
// short or partly written: it guards against accidents, not against anyone
// forging a file.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace platform {

class Hash64 {
 public:
  Hash64();
  // Adds the next bytes; any split of the same bytes gives the same hash.
  void Add(const char* data, int64_t size);
  void Add(const QByteArray& data) { Add(data.constData(), data.size()); }
  // The hash of every byte added so far (more may still be added after).
  uint64_t Value() const;
  // Value() as 16 lowercase hexadecimal digits.
  QByteArray Hex() const;

  static uint64_t Of(const char* data, int64_t size);

 private:
  uint64_t lanes_[4];
  uint64_t total_ = 0;
  unsigned char tail_[32];  // the bytes of a stripe not yet whole
  int tailSize_ = 0;
};

}  // namespace platform
