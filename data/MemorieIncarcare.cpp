#include "data/MemorieIncarcare.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

namespace data {

// A sanitizer's allocator keeps its own heap, which glibc's settings do not
// reach: the load is left to it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUENDEL_ALOCATOR_PROPRIU 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUENDEL_ALOCATOR_PROPRIU 1
#endif
#endif

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE) && !defined(QUENDEL_ALOCATOR_PROPRIU)

namespace {
constexpr uintptr_t kPaginaMare = uintptr_t{2} << 20;
constexpr size_t kBloc = size_t{16} << 20;
uintptr_t InSus(uintptr_t a) { return (a + kPaginaMare - 1) & ~(kPaginaMare - 1); }
}  // namespace

TPregatireHeap::TPregatireHeap(size_t Octeti) {
  // Below this a load is small enough that its faults do not count.
  if (Octeti < 2 * kPaginaMare) return;
  // The room comes from the heap's top: blocks below the mapping threshold,
  // freed back into the top, which is then kept rather than given back. The
  // mapping threshold is fixed where glibc's own adjustment ends, so that
  // large buffers keep coming from the heap as they did.
  static const bool reglat = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    return true;
  }();
  (void)reglat;
  // Where the top starts now: the room below the next large page's edge is
  // held by a filler, so that the blocks, and the load after them, start on
  // that edge (the pages below it may already be in use, in small pages).
  if (void* p = std::malloc(kBloc)) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(p);
    uintptr_t pas = InSus(a) - a;
    if (pas < (size_t{64} << 10)) pas += kPaginaMare;
    std::free(p);
    // A chunk of exactly `pas` bytes: its header and size word included.
    umplutura_ = std::malloc(pas - sizeof(size_t));
  }
  // At most 512 MiB, far above the employee file of a large institution.
  void* blocuri[32];
  size_t n = 0;
  for (size_t luat = 0; luat < Octeti && n < std::size(blocuri); luat += kBloc) {
    void* p = std::malloc(kBloc);
    if (!p) break;
    blocuri[n++] = p;
  }
  if (n == 0) return;
  // The blocks follow one another, a chunk header apart: advised as one
  // range when they do, else each on its own; whole large pages only.
  auto aviz = [this](uintptr_t a, uintptr_t b) {
    const uintptr_t inceput = InSus(a), sfarsit = b & ~(kPaginaMare - 1);
    if (sfarsit > inceput && madvise(reinterpret_cast<void*>(inceput), sfarsit - inceput, MADV_HUGEPAGE) == 0)
      pregatiti_ += sfarsit - inceput;
  };
  uintptr_t a = reinterpret_cast<uintptr_t>(blocuri[0]), b = a + kBloc;
  for (size_t i = 1; i < n; ++i) {
    const uintptr_t p = reinterpret_cast<uintptr_t>(blocuri[i]);
    if (p >= b && p - b <= 64) {
      b = p + kBloc;
    } else {
      aviz(a, b);
      a = p;
      b = p + kBloc;
    }
  }
  aviz(a, b);
  for (size_t i = n; i-- > 0;) std::free(blocuri[i]);
}

TPregatireHeap::~TPregatireHeap() { std::free(umplutura_); }

#else

TPregatireHeap::TPregatireHeap(size_t) {}
TPregatireHeap::~TPregatireHeap() = default;

#endif

}  // namespace data
