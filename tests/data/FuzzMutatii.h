// Mutations of a data file as damage makes them: flipped bits, bytes set to
// tags and edge values, integers replaced by extremes, lengths made huge, the
// file cut, bytes dropped, inserted or repeated. Used by the fuzz passes of
// the data and calculation tests.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <climits>
#include <cstdint>
#include <random>

namespace fuzz {

// The number of mutations of a pass: QUENDEL_FUZZ_ITERATIONS, else the default.
inline int NumarIteratii(int implicit) {
  bool ok = false;
  const int n = qEnvironmentVariableIntValue("QUENDEL_FUZZ_ITERATIONS", &ok);
  return ok && n > 0 ? n : implicit;
}

// Fails the pass when one input takes longer than the limit: a reader that
// loops on a damaged file cannot be stopped from inside, so the watchdog
// names the input and ends the test program, which the test run reports as
// a failure. QUENDEL_FUZZ_LIMIT sets the limit in seconds (default 5, far
// above what an input takes under the sanitizers).
class Watchdog {
 public:
  // `seconds` is the pass's own limit, for a pass whose inputs do much more
  // than read (QUENDEL_FUZZ_LIMIT overrides it too).
  explicit Watchdog(const char* pass, int seconds = 5) : pass_(pass) {
    bool ok = false;
    const int s = qEnvironmentVariableIntValue("QUENDEL_FUZZ_LIMIT", &ok);
    limit_ = std::chrono::seconds(ok && s > 0 ? s : seconds);
    thread_ = std::thread([this] { Watch(); });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      quit_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Arms the watchdog for one input until the guard goes.
  class Guard {
   public:
    Guard(Watchdog& w, int input) : w_(w) { w_.Arm(input); }
    ~Guard() { w_.Arm(-1); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    Watchdog& w_;
  };
  Guard Input(int input) { return Guard(*this, input); }

 private:
  void Arm(int input) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      input_ = input;
      deadline_ = std::chrono::steady_clock::now() + limit_;
    }
    changed_.notify_all();
  }
  void Watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
      if (input_ < 0) {
        changed_.wait(lock);
        continue;
      }
      const int input = input_;
      if (changed_.wait_until(lock, deadline_, [&] { return quit_ || input_ != input; })) continue;
      std::fprintf(stderr, "%s: input %d took more than %lld s (a hang); the pass fails\n", pass_, input,
                   static_cast<long long>(limit_.count()));
      std::fflush(stderr);
      std::_Exit(3);
    }
  }

  const char* pass_;
  std::chrono::seconds limit_{10};
  std::mutex mutex_;
  std::condition_variable changed_;
  int input_ = -1;
  std::chrono::steady_clock::time_point deadline_;
  bool quit_ = false;
  std::thread thread_;
};

inline QByteArray Mutat(QByteArray b, std::mt19937& aleator) {
  auto la = [&](qsizetype n) { return n > 0 ? static_cast<qsizetype>(aleator() % static_cast<uint32_t>(n)) : 0; };
  // The first position at or after a random one whose byte is one of the tags.
  auto tag = [&](std::initializer_list<char> tags) -> qsizetype {
    const qsizetype start = la(b.size());
    for (qsizetype i = 0; i < b.size(); ++i) {
      const qsizetype p = (start + i) % b.size();
      for (char t : tags)
        if (b[p] == t) return p;
    }
    return -1;
  };
  static const int32_t extreme[] = {INT32_MAX, INT32_MIN, -1, 0, 13, 32, 99999, 1 << 30, -2147483647};
  static const char octeti[] = {0, 1, 2, 3, 4, 6, 8, 9, 0x0c, 0x11, 0x12, 0x13, 0x14, 0x7f, char(0x80), char(0xff)};
  const int mutatii = 1 + static_cast<int>(aleator() % 3);
  for (int m = 0; m < mutatii && !b.isEmpty(); ++m) {
    switch (aleator() % 8) {
      case 0: {  // a bit flipped
        const qsizetype p = la(b.size());
        b[p] = char(b[p] ^ (1 << (aleator() % 8)));
        break;
      }
      case 1:  // a byte set to a tag or an edge value
        b[la(b.size())] = octeti[aleator() % sizeof(octeti)];
        break;
      case 2: {  // an integer replaced by an extreme one (tag 4 and 4 bytes)
        const qsizetype p = tag({2, 3, 4});
        if (p < 0) break;
        const int lungime = b[p] == 2 ? 2 : b[p] == 3 ? 3 : 5;
        const int32_t v = extreme[aleator() % (sizeof(extreme) / sizeof(extreme[0]))];
        QByteArray nou(1, 4);
        for (int i = 0; i < 4; ++i) nou += char((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
        b = b.left(p) + nou + b.mid(p + lungime);
        break;
      }
      case 3: {  // a length made huge or negative
        const qsizetype p = tag({0x0c, 0x12, 0x14});
        if (p < 0 || p + 5 > b.size()) break;
        const uint32_t v = (aleator() % 2) ? 0x7fffffffu : 0xfffffff0u;
        for (int i = 0; i < 4; ++i) b[p + 1 + i] = char((v >> (8 * i)) & 0xff);
        break;
      }
      case 4:  // the file cut
        b.truncate(la(b.size()));
        break;
      case 5:  // bytes dropped
        b.remove(la(b.size()), 1 + la(16));
        break;
      case 6: {  // bytes inserted
        QByteArray nou;
        for (int i = 0, n = 1 + static_cast<int>(aleator() % 16); i < n; ++i) nou += char(aleator() & 0xff);
        b.insert(la(b.size() + 1), nou);
        break;
      }
      default: {  // a run repeated elsewhere
        const qsizetype p = la(b.size());
        const QByteArray bucata = b.mid(p, 1 + la(64));
        b.insert(la(b.size() + 1), bucata);
        break;
      }
    }
  }
  return b;
}

}  // namespace fuzz
