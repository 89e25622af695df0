// The heap made ready for a load that creates many objects at once: the
// room it will fill is taken from the system in large pages, so that the
// first load of a process does not pay a page fault for every 4 KiB of new
// employees.
#pragma once

#include <cstddef>

namespace data {

// Readies the heap for about Octeti bytes of new objects made in a row by
// this thread while it lives. Only address space is taken: a page is
// resident once touched. Does nothing where the allocator or the system has
// no such large pages, or for a small load.
class TPregatireHeap {
 public:
  explicit TPregatireHeap(size_t Octeti);
  ~TPregatireHeap();
  TPregatireHeap(const TPregatireHeap&) = delete;
  TPregatireHeap& operator=(const TPregatireHeap&) = delete;

  // The bytes advised to come in large pages (0 when none).
  size_t Pregatiti() const { return pregatiti_; }

 private:
  // Holds the heap's top up to a large page's edge until the load ends, so
  // that the load's objects start on one.
  void* umplutura_ = nullptr;
  size_t pregatiti_ = 0;
};

}  // namespace data
