// The heap readied for a first load: address space in large pages, never
// resident memory that nothing touched.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "data/MemorieIncarcare.h"

namespace memorie_incarcare_test {

using data::TPregatireHeap;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAlocatorPropriu = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAlocatorPropriu = true;
#else
constexpr bool kAlocatorPropriu = false;
#endif
#else
constexpr bool kAlocatorPropriu = false;
#endif

// "always" or "madvise" chosen in the system's setting of large pages.
bool PaginiMariLaCerere() {
  QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray s = f.readAll();
  return s.contains("[always]") || s.contains("[madvise]");
}

// A field of this process's status, in KiB.
long StareKb(const char* camp) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linie : f.readAll().split('\n'))
    if (linie.startsWith(camp)) return linie.mid(int(qstrlen(camp))).trimmed().split(' ').value(0).toLong();
  return -1;
}

// Whether the mapping that holds address a may take large pages, as the
// system says of it ("THPeligible" of its mapping); -1 when not found.
int EligibilPaginiMari(const void* a) {
  QFile f(QStringLiteral("/proc/self/smaps"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const auto adresa = reinterpret_cast<uintptr_t>(a);
  bool inauntru = false;
  for (const QByteArray& linie : f.readAll().split('\n')) {
    // A mapping's first line: "start-end perms ...", in hexadecimal.
    const QByteArray primul = linie.left(linie.indexOf(' '));
    const int minus = primul.indexOf('-');
    if (minus > 0) {
      bool ok1 = false, ok2 = false;
      const uintptr_t inceput = primul.left(minus).toULongLong(&ok1, 16);
      const uintptr_t sfarsit = primul.mid(minus + 1).toULongLong(&ok2, 16);
      if (ok1 && ok2) {
        inauntru = adresa >= inceput && adresa < sfarsit;
        continue;
      }
    }
    if (inauntru && linie.startsWith("THPeligible:")) return linie.mid(12).trimmed().toInt();
  }
  return -1;
}

}  // namespace

TEST(MemorieIncarcare, ASmallLoadLeavesTheHeapAsItIs) {
  const TPregatireHeap heap(1 << 20);
  EXPECT_EQ(heap.Pregatiti(), 0u);
}

// The room of a load of 20,000 employees is address space: readying it
// must not make it resident, or the memory of a large institution grows by
// what its load never uses.
TEST(MemorieIncarcare, TheRoomReadiedIsNotResident) {
  if (kAlocatorPropriu) GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
  const long inainte = StareKb("VmRSS:");
  ASSERT_GT(inainte, 0);
  const TPregatireHeap heap(size_t{128} << 20);
  const long dupa = StareKb("VmRSS:");
  EXPECT_LT(dupa - inainte, 8 * 1024) << "readying 128 MiB made " << (dupa - inainte) << " KiB resident";
}

// The objects a load makes while the heap is readied come from room that
// may take large pages; without the readying, the heap's pages are small.
// Checked in a process of its own, whose heap has no holes left by other
// tests that an allocation could take first.
TEST(MemorieIncarcare, TheLoadsObjectsComeFromRoomOfLargePages) {
  if (kAlocatorPropriu) GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
  if (!PaginiMariLaCerere()) GTEST_SKIP() << "the system gives no large pages on request";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const TPregatireHeap heap(size_t{32} << 20);
        if (heap.Pregatiti() < (size_t{16} << 20)) {
          std::fprintf(stderr, "readied %zu bytes\n", heap.Pregatiti());
          std::exit(2);
        }
        // Objects as a load makes them, 8 MiB of them in a row.
        std::vector<std::unique_ptr<char[]>> obiecte;
        int mari = 0;
        for (int i = 0; i < 128; ++i) {
          obiecte.emplace_back(new char[64 << 10]);
          if (EligibilPaginiMari(obiecte.back().get()) == 1) ++mari;
        }
        std::fprintf(stderr, "%d of 128 objects in room of large pages\n", mari);
        std::exit(mari >= 120 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace memorie_incarcare_test
