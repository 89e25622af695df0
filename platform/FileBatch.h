// Many files of many folders written as one batch with one flush: a run that
// writes hundreds of small files (the export mode) would otherwise wait for
// the disk once per file.
//
// Each file keeps the rules of AtomicFileWriter: it is written whole to its
// own temporary beside it (created exclusively through the folder layer, a
// link or special file in the target's place refused and named), and the
// temporary is renamed over the target only once its content is on the
// disk. The batch only moves the flushes: Add writes the temporary without
// syncing it; Commit flushes every file system the temporaries are on once,
// then renames them in the order added, then removes the names given to
// Remove, then flushes the folders once. A target is always either its old
// file or the whole new one; a batch left without Commit removes its
// temporaries and changes nothing.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace platform {

class AtomicFileWriter;

class FileBatch {
 public:
  FileBatch();
  ~FileBatch();
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;

  // Writes the content to a temporary beside the path now, raising as
  // AtomicFileWriter does; the path gets it at Commit. A later Add, Drop or
  // Remove of the same path replaces it. The path is given as a Windows
  // path (shown in messages) and as its native path, resolved by the
  // caller once.
  void Add(const QString& windowsPath, const QString& nativePath, const QByteArray& content);
  // Forgets what the batch holds for the path (its temporary is removed).
  void Drop(const QString& nativePath);
  // Removes the regular file at the path at Commit, after the renames; a
  // link, a special file or a folder there is left alone.
  void Remove(const QString& nativePath);

  // Writes the batch as described above. Raises EWriteError at the first
  // rename that fails; the files after it keep their old content and their
  // temporaries are removed.
  void Commit();

  // The content held for the path (read back from its temporary); false
  // when the batch holds none for it or it cannot be read.
  bool Held(const QString& nativePath, QByteArray& content) const;

  // The number of files to write and names to remove.
  int Size() const;

 private:
  struct Item;
  std::vector<Item> items_;      // in the order added; dropped ones stay, empty
  QHash<QString, size_t> live_;  // the item that holds each native path
};

}  // namespace platform
