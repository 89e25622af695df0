/*
 * Consumes input in stripes of 32 bytes, each giving one 8-byte word to each of the four lanes,
 * while a remainder of 0 to 31 bytes waits in tail_. Add moves the lanes on only when a stripe is
 * whole. Value folds the lanes, the total length and the waiting tail into one number and changes
 * nothing in the object, so more bytes can follow.
 */
#include "platform/Hash64.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kP2 = 0xC2B2AE3D27D4EB4FULL;
constexpr uint64_t kP3 = 0x165667B19E3779F9ULL;
constexpr uint64_t kP4 = 0x85EBCA77C2B2AE63ULL;
constexpr uint64_t kP5 = 0x27D4EB2F165667C5ULL;

inline uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
inline uint64_t Read64(const unsigned char* p) { return qFromLittleEndian<quint64>(p); }
inline uint64_t Read32(const unsigned char* p) { return qFromLittleEndian<quint32>(p); }

inline uint64_t Round(uint64_t acc, uint64_t input) {
  acc += input * kP2;
  acc = Rotl(acc, 31);
  return acc * kP1;
}

inline uint64_t Merge(uint64_t acc, uint64_t lane) {
  acc ^= Round(0, lane);
  return acc * kP1 + kP4;
}

// Whole stripes of 32 bytes, four lanes side by side; returns the bytes used.
int64_t Stripes(uint64_t (&v)[4], const unsigned char* p, int64_t size) {
  uint64_t v1 = v[0], v2 = v[1], v3 = v[2], v4 = v[3];
  // The mask rounds size down to a multiple of 32: of 70 bytes the loop takes 64, and the caller
  // keeps 6.
  const unsigned char* const end = p + (size & ~int64_t{31});
  for (; p < end; p += 32) {
    v1 = Round(v1, Read64(p));
    v2 = Round(v2, Read64(p + 8));
    v3 = Round(v3, Read64(p + 16));
    v4 = Round(v4, Read64(p + 24));
  }
  v[0] = v1;
  v[1] = v2;
  v[2] = v3;
  v[3] = v4;
  return size & ~int64_t{31};
}

}  // namespace

Hash64::Hash64() : lanes_{kP1 + kP2, kP2, 0, 0 - kP1} {}

void Hash64::Add(const char* data, int64_t size) {
  if (size <= 0) return;
  auto p = reinterpret_cast<const unsigned char*>(data);
  total_ += static_cast<uint64_t>(size);
  if (tailSize_ > 0) {
    // With 20 bytes waiting and 50 new ones, 12 complete the stripe, 32 go straight from the input
    // and 6 become the new tail.
    const int64_t take = std::min<int64_t>(32 - tailSize_, size);
    std::memcpy(tail_ + tailSize_, p, static_cast<size_t>(take));
    tailSize_ += static_cast<int>(take);
    p += take;
    size -= take;
    if (tailSize_ < 32) return;
    Stripes(lanes_, tail_, 32);
    tailSize_ = 0;
  }
  const int64_t used = Stripes(lanes_, p, size);
  tailSize_ = static_cast<int>(size - used);
  if (tailSize_ > 0) std::memcpy(tail_, p + used, static_cast<size_t>(tailSize_));
}

uint64_t Hash64::Value() const {
  uint64_t h;
  // Below 32 bytes no stripe has run, so the lanes still hold their starting values and are left
  // out.
  if (total_ >= 32) {
    h = Rotl(lanes_[0], 1) + Rotl(lanes_[1], 7) + Rotl(lanes_[2], 12) + Rotl(lanes_[3], 18);
    for (uint64_t lane : lanes_) h = Merge(h, lane);
  } else {
    h = kP5;  // lanes_[2] is the seed, 0
  }
  h += total_;
  const unsigned char* p = tail_;
  int n = tailSize_;
  // The tail goes in as 8-byte words, then at most one 4-byte word, then single bytes: 15 bytes
  // make 8 + 4 + 3.
  for (; n >= 8; p += 8, n -= 8) {
    h ^= Round(0, Read64(p));
    h = Rotl(h, 27) * kP1 + kP4;
  }
  if (n >= 4) {
    h ^= Read32(p) * kP1;
    h = Rotl(h, 23) * kP2 + kP3;
    p += 4;
    n -= 4;
  }
  for (; n > 0; ++p, --n) {
    h ^= *p * kP5;
    h = Rotl(h, 11) * kP1;
  }
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

QByteArray Hash64::Hex() const {
  // number() gives no leading zeros, so the padding keeps the text at 16 digits.
  return QByteArray::number(static_cast<qulonglong>(Value()), 16).rightJustified(16, '0');
}

uint64_t Hash64::Of(const char* data, int64_t size) {
  Hash64 h;
  h.Add(data, size);
  return h.Value();
}

}  // namespace platform
