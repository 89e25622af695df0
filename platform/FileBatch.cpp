/*
 * Collects file writes and removals and carries them out together in Commit. Add writes the
 * content to a temporary at once, Remove only notes the path, and both first drop what was held
 * for that path, so the last request wins. live_ maps a native path to its index in items_;
 * dropped entries stay there as dead slots.
 */
#include "platform/FileBatch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <set>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace platform {

struct FileBatch::Item {
  QString Native;
  std::unique_ptr<AtomicFileWriter> Writer;
  bool Removal = false;
  bool Live() const { return Writer || Removal; }
};

namespace {

// Flushes, once each, the file systems that hold the folders.
void FlushFileSystems(const std::vector<QString>& folders) {
  std::set<dev_t> done;
  std::set<QString> seen;
  for (const QString& folder : folders) {
    if (!seen.insert(folder).second) continue;
    const std::unique_ptr<SafeDir> dir = SafeDir::Open(folder);
    if (!dir) continue;
    struct stat st {};
    // Folders of one device share a single syncfs.
    if (::fstat(dir->Fd(), &st) != 0 || !done.insert(st.st_dev).second) continue;
    ::syncfs(dir->Fd());
  }
}

}  // namespace

FileBatch::FileBatch() = default;
// Defined here because Item is complete only in this file. Writers never committed discard their
// temporaries.
FileBatch::~FileBatch() = default;

void FileBatch::Drop(const QString& nativePath) {
  const auto it = live_.constFind(nativePath);
  if (it == live_.constEnd()) return;
  // The slot is emptied, not erased: erasing would shift the indexes live_ holds for later items.
  Item& i = items_[*it];
  i.Writer.reset();
  i.Removal = false;
  live_.erase(it);
}

void FileBatch::Add(const QString& windowsPath, const QString& nativePath, const QByteArray& content) {
  Drop(nativePath);
  auto w = std::make_unique<AtomicFileWriter>(windowsPath, nativePath);
  // No sync per file, as Commit flushes whole file systems instead.
  w->SetSyncToDisk(false);
  w->Write(content);
  w->Finish();
  live_.insert(nativePath, items_.size());
  items_.push_back({nativePath, std::move(w), false});
}

void FileBatch::Remove(const QString& nativePath) {
  Drop(nativePath);
  live_.insert(nativePath, items_.size());
  items_.push_back({nativePath, nullptr, true});
}

int FileBatch::Size() const { return int(live_.size()); }

bool FileBatch::Held(const QString& nativePath, QByteArray& content) const {
  const auto it = live_.constFind(nativePath);
  if (it == live_.constEnd() || !items_[*it].Writer) return false;
  return ReadWholeFile(items_[*it].Writer->TemporaryNativePath(), content);
}

void FileBatch::Commit() {
  std::vector<Item> items;
  // Emptied before any work, so if a rename raises, the batch holds nothing and the writers left
  // discard their temporaries; files already renamed stay new.
  items.swap(items_);
  live_.clear();
  std::vector<QString> folders;
  for (const Item& i : items)
    if (i.Live()) folders.push_back(QFileInfo(i.Native).absolutePath());
  // The contents must reach the disk before the renames, or a power cut could leave a new name
  // over missing data.
  FlushFileSystems(folders);
  for (Item& i : items)
    if (i.Writer) {
      i.Writer->Commit();
      i.Writer.reset();
    }
  // Removals follow all renames, so a failed rename removes nothing. Only a regular file is
  // removed; a missing one is passed over.
  for (const Item& i : items)
    if (i.Removal && KindAt(i.Native) == FsKind::File) RemoveFile(i.Native);
  // Makes the renames and removals themselves durable.
  FlushFileSystems(folders);
}

}  // namespace platform
