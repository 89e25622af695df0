/*
 * Keeps registry keys and values in one JSON file per root key and lets several processes work on
 * them. Every access to stored data goes through WithHive, which takes a mutex and a file lock,
 * has Refresh bring the cached tree up to date and runs the operation on that tree. A change is
 * made in the tree first, then Save writes the whole hive before the locks are released. An open
 * key is just a path held by the TRegistry object and is looked up again at each operation, so a
 * key deleted in between is noticed.
 */
#include "platform/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// The type decides which field holds the data: text for both string types, number for an integer,
// binary for bytes. WriteValue sets all of them, so no data of an earlier type stays behind.
struct ValueRegistry {
  QString name;
  RegDataType type = RegDataType::rdUnknown;
  QString text;
  qint32 number = 0;
  QByteArray binary;
};

// Children are held by pointer, so a Key* stays valid when a sibling is inserted. Values lie in
// the vector itself, so a pointer from FindValue is lost once a value is added or erased.
struct Key {
  QString name;
  std::vector<ValueRegistry> values;
  std::vector<std::unique_ptr<Key>> keys;  // sorted by name without regard to case

  Key* Child(const QString& n) const {
    for (const auto& k : keys)
      if (k->name.compare(n, Qt::CaseInsensitive) == 0) return k.get();
    return nullptr;
  }
  // The caller must have checked with Child that the name is new, as no duplicate is refused here.
  // The search compares as Child does and keeps the order: "beta" goes between "Alpha" and
  // "Gamma".
  Key* AddChild(const QString& n) {
    auto key = std::make_unique<Key>();
    key->name = n;
    auto at = std::lower_bound(keys.begin(), keys.end(), n, [](const std::unique_ptr<Key>& k, const QString& s) {
      return k->name.compare(s, Qt::CaseInsensitive) < 0;
    });
    return keys.insert(at, std::move(key))->get();
  }
  ValueRegistry* FindValue(const QString& n) {
    for (auto& v : values)
      if (v.name.compare(n, Qt::CaseInsensitive) == 0) return &v;
    return nullptr;
  }
};

struct Hive {
  QByteArray raw;        // the file's bytes the tree was read from
  // Tells a hive never read from one read as empty, since raw is empty in both. Save clears it to
  // force a new read.
  bool known = false;    // raw and tree reflect the file
  bool damaged = false;  // the file could not be read as a hive
  Key tree;
};

std::mutex g_mutexRegistry;
// The key is the full file path, not the root key, because the root folder may change between
// calls and each folder needs its own cache.
std::map<QString, Hive> g_hives;  // by hive file

// These names are part of the hive and lock file names, so a changed name would no longer find the
// stored hive.
const char* HiveName(RootKey root) {
  switch (root) {
    case RootKey::HKEY_CLASSES_ROOT:
      return "HKCR";
    case RootKey::HKEY_CURRENT_USER:
      return "HKCU";
    case RootKey::HKEY_LOCAL_MACHINE:
      return "HKLM";
    case RootKey::HKEY_USERS:
      return "HKU";
  }
  return "HKCU";
}

// Goes into the file's "hive" entry for a human reader; KeyFromJson does not look at it.
const char* RootName(RootKey root) {
  switch (root) {
    case RootKey::HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case RootKey::HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case RootKey::HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case RootKey::HKEY_USERS:
      return "HKEY_USERS";
  }
  return "HKEY_CURRENT_USER";
}

QString HiveFolder() { return RootFolder() + QStringLiteral("/registry"); }

// The hives are shared between processes: readers take the lock shared,
// writers exclusively. The lock file is closed on exec so that a started
// program never holds it.
class HiveLock {
 public:
  HiveLock(RootKey root, bool exclusive) {
    // The hives lie below the root, outside the drive folders.
    QDir().mkpath(HiveFolder());
    // The lock has a file of its own because Save may rename the hive file, and a lock on that
    // file would move away with it.
    const QByteArray path =
        QFile::encodeName(HiveFolder() + QLatin1Char('/') + QLatin1String(HiveName(root)) + QStringLiteral(".lock"));
    // The hive's lock, outside the drive folders.
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;  // a read-only root: reads go on unlocked, writes fail on their own
    // A wait broken off by a signal is started again, else the caller would go on without the
    // lock.
    while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
    }
  }
  ~HiveLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;

 private:
  int fd_ = -1;
};

// KeyFromJson matches these words when it reads a hive, so both must change together. It refuses
// "unknown", and with it the whole hive.
const char* TypeName(RegDataType t) {
  switch (t) {
    case RegDataType::rdString:
      return "string";
    case RegDataType::rdExpandString:
      return "expand";
    case RegDataType::rdInteger:
      return "integer";
    case RegDataType::rdBinary:
      return "binary";
    case RegDataType::rdUnknown:
      break;
  }
  return "unknown";
}

// The top key has no name of its own, and empty lists are left out; KeyFromJson takes a missing
// list as empty.
QJsonObject KeyToJson(const Key& key, bool top) {
  QJsonObject o;
  if (!top) o.insert(QStringLiteral("name"), key.name);
  if (!key.values.empty()) {
    QJsonArray values;
    for (const ValueRegistry& v : key.values) {
      QJsonObject jv;
      jv.insert(QStringLiteral("name"), v.name);
      jv.insert(QStringLiteral("type"), QLatin1String(TypeName(v.type)));
      switch (v.type) {
        case RegDataType::rdInteger:
          jv.insert(QStringLiteral("data"), v.number);
          break;
        case RegDataType::rdBinary:
          // JSON has no byte type, so bytes are written as hex digits: the two bytes 0x01 0xFF
          // become "01ff".
          jv.insert(QStringLiteral("data"), QString::fromLatin1(v.binary.toHex()));
          break;
        default:
          jv.insert(QStringLiteral("data"), v.text);
          break;
      }
      values.append(jv);
    }
    o.insert(QStringLiteral("values"), values);
  }
  if (!key.keys.empty()) {
    QJsonArray keys;
    for (const auto& k : key.keys) keys.append(KeyToJson(*k, false));
    o.insert(QStringLiteral("keys"), keys);
  }
  return o;
}

// Strict on purpose of the damaged mark: one bad entry at any depth returns false and Refresh then
// discards the tree. The key may be partly filled by then, so the caller must not use it after a
// failure.
bool KeyFromJson(const QJsonObject& o, Key& key, bool top) {
  if (!top) {
    if (!o.value(QStringLiteral("name")).isString()) return false;
    key.name = o.value(QStringLiteral("name")).toString();
  }
  for (const QJsonValue& jv : o.value(QStringLiteral("values")).toArray()) {
    const QJsonObject vo = jv.toObject();
    if (!vo.value(QStringLiteral("name")).isString()) return false;
    ValueRegistry v;
    v.name = vo.value(QStringLiteral("name")).toString();
    const QString type = vo.value(QStringLiteral("type")).toString();
    const QJsonValue data = vo.value(QStringLiteral("data"));
    if (type == QLatin1String("string") || type == QLatin1String("expand")) {
      if (!data.isString()) return false;
      v.type = type == QLatin1String("string") ? RegDataType::rdString : RegDataType::rdExpandString;
      v.text = data.toString();
    } else if (type == QLatin1String("integer")) {
      if (!data.isDouble()) return false;
      const double d = data.toDouble();
      // The range spans signed and unsigned 32-bit numbers, and the check must precede the casts.
      // 4294967295 passes and is stored as -1; -5 stays -5.
      if (d < -2147483648.0 || d > 4294967295.0) return false;
      v.type = RegDataType::rdInteger;
      v.number = qint32(quint32(qint64(d)));  // an unsigned 32-bit number keeps its bits
    } else if (type == QLatin1String("binary")) {
      if (!data.isString()) return false;
      v.type = RegDataType::rdBinary;
      v.binary = QByteArray::fromHex(data.toString().toLatin1());
    } else {
      return false;
    }
    // Names differing only in case count as duplicates, since FindValue could never reach the
    // second one.
    if (key.FindValue(v.name)) return false;
    key.values.push_back(std::move(v));
  }
  for (const QJsonValue& jk : o.value(QStringLiteral("keys")).toArray()) {
    if (!jk.isObject()) return false;
    Key child;
    // The child is read completely before it is added, because its name is needed for the
    // duplicate check and for its place in the order.
    if (!KeyFromJson(jk.toObject(), child, false) || key.Child(child.name)) return false;
    Key* added = key.AddChild(child.name);
    added->values = std::move(child.values);
    added->keys = std::move(child.keys);
  }
  return true;
}

// Brings the cached hive up to date with its file: another process (or
// another registry object) may have changed it since.
Hive& Refresh(RootKey root) {
  const QString file = RegistryHiveFile(root);
  Hive& hive = g_hives[file];
  QByteArray raw;
  QFile f(file);  // a hive, outside the drive folders
  if (f.open(QIODevice::ReadOnly)) raw = f.readAll();
  // Comparing the bytes, not a file time, catches every change of content and spares the parsing
  // when nothing changed.
  if (hive.known && raw == hive.raw) return hive;
  hive.raw = raw;
  hive.known = true;
  hive.damaged = false;
  hive.tree = Key();
  // A missing or empty file is a valid empty hive, not a damaged one.
  if (raw.isEmpty()) return hive;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(raw, &error);
  Key tree;
  if (error.error != QJsonParseError::NoError || !doc.isObject() || !KeyFromJson(doc.object(), tree, true)) {
    // Read as empty; the first change keeps the damaged file aside.
    hive.damaged = true;
    return hive;
  }
  hive.tree = std::move(tree);
  return hive;
}

// Writes the hive; false when it cannot (the cache is then read again).
bool Save(RootKey root, Hive& hive) {
  const QString file = RegistryHiveFile(root);
  QJsonObject top = KeyToJson(hive.tree, true);
  top.insert(QStringLiteral("hive"), QLatin1String(RootName(root)));
  const QByteArray raw = QJsonDocument(top).toJson(QJsonDocument::Indented);
  try {
    // A damaged hive is kept aside, outside the drive folders.
    if (hive.damaged && QFileInfo::exists(file)) {
      // Gives a name such as "HKCU.json.damaged-20240131-093005-123". The rename comes before the
      // write, which would otherwise replace the damaged content.
      const QString aside = file + QStringLiteral(".damaged-") +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
      // The hive's own folder, outside the drive folders.
      if (!QFile::rename(file, aside)) throw Exception("damaged hive cannot be kept");
    }
    WriteNativeFileAtomically(file, raw);
  } catch (const Exception&) {
    // The tree already holds the change that did not reach the file. Clearing the flag makes the
    // next Refresh drop it.
    hive.known = false;
    return false;
  }
  // Remembering the written bytes lets the next Refresh keep the tree without parsing it again.
  hive.raw = raw;
  hive.damaged = false;
  return true;
}

// Empty parts are skipped, so "\Software\\Quendel\" gives "Software" and "Quendel". An empty path
// gives no parts, which Find and Create take as the root of the tree.
QStringList Components(const QString& path) { return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts); }

Key* Find(Key& tree, const QString& path) {
  Key* k = &tree;
  for (const QString& c : Components(path)) {
    k = k->Child(c);
    if (!k) return nullptr;
  }
  return k;
}

// Existing keys keep their spelling, and only missing ones take the case given. The change is in
// memory until the caller calls Save.
Key* Create(Key& tree, const QString& path) {
  Key* k = &tree;
  for (const QString& c : Components(path)) {
    Key* child = k->Child(c);
    k = child ? child : k->AddChild(c);
  }
  return k;
}

template <class F>
auto WithHive(RootKey root, bool write, F&& f) {
  // The mutex guards the cache between threads, the file lock guards the file between processes.
  // The mutex is not recursive, so f must not call a method that comes back here. Pointers into
  // the hive must not outlive f; results are returned as copies.
  std::lock_guard<std::mutex> guard(g_mutexRegistry);
  HiveLock lock(root, write);
  return f(Refresh(root));
}

[[noreturn]] void InvalidType(const QString& name) {
  throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}
[[noreturn]] void GetDataFailed(const QString& name) {
  throw ERegistryException(QStringLiteral("Failed to get data for '%1'").arg(name));
}
[[noreturn]] void SetDataFailed(const QString& name) {
  throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

}  // namespace

QString RegistryHiveFile(RootKey root) {
  return HiveFolder() + QLatin1Char('/') + QLatin1String(HiveName(root)) + QStringLiteral(".json");
}

TRegistry::TRegistry() = default;

TRegistry::TRegistry(RootKey root) : root_(root) {}

void TRegistry::SetRootKey(RootKey root) {
  // The open path belongs to the old root's tree and would mean another key below the new one.
  CloseKey();
  root_ = root;
}

// A leading backslash starts at the root, anything else at the open key. With "Software\Quendel"
// open, "Print" gives "Software\Quendel\Print" but "\Print" gives "Print". An empty name gives the
// open key itself.
QString TRegistry::Resolve(const QString& key) const {
  if (key.startsWith(QLatin1Char('\\'))) return Components(key).join(QLatin1Char('\\'));
  QStringList parts = open_ ? Components(currentPath_) : QStringList();
  parts += Components(key);
  return parts.join(QLatin1Char('\\'));
}

bool TRegistry::OpenKey(const QString& key, bool canCreate) {
  const QString path = Resolve(key);
  // The lock is exclusive from the start when creating is allowed, so no other process can create
  // the key between the search and the write. A key that exists is opened without writing.
  const bool ok = WithHive(root_, canCreate, [&](Hive& h) {
    if (Find(h.tree, path)) return true;
    if (!canCreate) return false;
    Create(h.tree, path);
    return Save(root_, h);
  });
  // After a failure the key opened before stays open.
  if (ok) {
    open_ = true;
    readOnly_ = false;
    currentPath_ = path;
  }
  return ok;
}

bool TRegistry::OpenKeyReadOnly(const QString& key) {
  const QString path = Resolve(key);
  const bool ok = WithHive(root_, false, [&](Hive& h) { return Find(h.tree, path) != nullptr; });
  if (ok) {
    open_ = true;
    // WriteValue and DeleteValue check this flag and refuse to change anything.
    readOnly_ = true;
    currentPath_ = path;
  }
  return ok;
}

void TRegistry::CloseKey() {
  open_ = false;
  readOnly_ = false;
  currentPath_.clear();
}

// Leaves the open key as it is. Failure is reported by the exception, never by a false result.
bool TRegistry::CreateKey(const QString& key) {
  const QString path = Resolve(key);
  const bool ok = WithHive(root_, true, [&](Hive& h) {
    if (Find(h.tree, path)) return true;
    Create(h.tree, path);
    return Save(root_, h);
  });
  if (!ok) throw ERegistryException(QStringLiteral("Failed to create key %1").arg(key));
  return true;
}

bool TRegistry::KeyExists(const QString& key) {
  const QString path = Resolve(key);
  return WithHive(root_, false, [&](Hive& h) { return Find(h.tree, path) != nullptr; });
}

bool TRegistry::DeleteKey(const QString& key) {
  const QString path = Resolve(key);
  QStringList parts = Components(path);
  if (parts.isEmpty()) return false;  // the root itself stays
  const QString last = parts.takeLast();
  return WithHive(root_, true, [&](Hive& h) {
    Key* parent = Find(h.tree, parts.join(QLatin1Char('\\')));
    if (!parent) return false;
    for (auto it = parent->keys.begin(); it != parent->keys.end(); ++it) {
      if ((*it)->name.compare(last, Qt::CaseInsensitive) == 0) {
        // Erasing the pointer frees the whole subtree. The iterator is invalid afterwards, so the
        // loop is left at once.
        parent->keys.erase(it);
        return Save(root_, h);
      }
    }
    return false;
  });
}

bool TRegistry::HasSubKeys() { return !GetKeyNames().isEmpty(); }

QStringList TRegistry::GetKeyNames() {
  if (!open_) return {};
  return WithHive(root_, false, [&](Hive& h) {
    QStringList names;
    if (Key* k = Find(h.tree, currentPath_))
      for (const auto& c : k->keys) names << c->name;
    return names;
  });
}

QStringList TRegistry::GetValueNames() {
  if (!open_) return {};
  return WithHive(root_, false, [&](Hive& h) {
    QStringList names;
    if (Key* k = Find(h.tree, currentPath_))
      for (const ValueRegistry& v : k->values) names << v.name;
    return names;
  });
}

// Only a missing value has size -1; an empty binary value has size 0 and so exists.
bool TRegistry::ValueExists(const QString& name) { return GetDataSize(name) >= 0; }

bool TRegistry::DeleteValue(const QString& name) {
  if (!open_ || readOnly_) return false;
  return WithHive(root_, true, [&](Hive& h) {
    Key* k = Find(h.tree, currentPath_);
    if (!k) return false;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
      if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
        k->values.erase(it);
        return Save(root_, h);
      }
    }
    return false;
  });
}

namespace {

// A copy of the open key's value, read under the lock.
std::optional<ValueRegistry> Lookup(RootKey root, bool open, const QString& path, const QString& name) {
  if (!open) return std::nullopt;
  return WithHive(root, false, [&](Hive& h) -> std::optional<ValueRegistry> {
    Key* k = Find(h.tree, path);
    if (!k) return std::nullopt;
    ValueRegistry* v = k->FindValue(name);
    if (!v) return std::nullopt;
    return *v;
  });
}

}  // namespace

RegDataType TRegistry::GetDataType(const QString& name) {
  const auto v = Lookup(root_, open_, currentPath_, name);
  return v ? v->type : RegDataType::rdUnknown;
}

int TRegistry::GetDataSize(const QString& name) {
  const auto v = Lookup(root_, open_, currentPath_, name);
  if (!v) return -1;
  switch (v->type) {
    case RegDataType::rdString:
    case RegDataType::rdExpandString:
      // The size counts the text's bytes in the ANSI code page plus one for the closing zero:
      // "abc" gives 4.
      return int(ToAnsi(v->text).size()) + 1;
    case RegDataType::rdInteger:
      return 4;
    case RegDataType::rdBinary:
      return int(v->binary.size());
    case RegDataType::rdUnknown:
      break;
  }
  return 0;
}

// A missing value reads as an empty text, unlike ReadInteger, which throws. InvalidType does not
// return, so no return follows it.
QString TRegistry::ReadString(const QString& name) {
  const auto v = Lookup(root_, open_, currentPath_, name);
  if (!v) return QString();
  if (v->type == RegDataType::rdString || v->type == RegDataType::rdExpandString) return v->text;
  // An empty value of another type reads as an empty text, as the class library does.
  if (v->type == RegDataType::rdBinary && v->binary.isEmpty()) return QString();
  InvalidType(name);
}

int TRegistry::ReadInteger(const QString& name) {
  const auto v = Lookup(root_, open_, currentPath_, name);
  if (!v) GetDataFailed(name);
  if (v->type != RegDataType::rdInteger) InvalidType(name);
  return v->number;
}

bool TRegistry::ReadBool(const QString& name) { return ReadInteger(name) != 0; }

int TRegistry::ReadBinaryData(const QString& name, void* buffer, int bufferSize) {
  const auto v = Lookup(root_, open_, currentPath_, name);
  if (!v) return 0;
  // A buffer that is too small raises the same error as a wrong type, before anything is copied:
  // 10 bytes stored do not go into a buffer of 8.
  if (v->type != RegDataType::rdBinary || v->binary.size() > bufferSize) InvalidType(name);
  if (!v->binary.isEmpty()) std::memcpy(buffer, v->binary.constData(), size_t(v->binary.size()));
  return int(v->binary.size());
}

QByteArray TRegistry::ReadBinaryData(const QString& name) {
  const auto v = Lookup(root_, open_, currentPath_, name);
  if (!v) return QByteArray();
  if (v->type != RegDataType::rdBinary) InvalidType(name);
  return v->binary;
}

// All writing methods end here. An existing value is replaced along with its type but keeps its
// spelling: writing "PATH" over "Path" leaves "Path". Every failure, a failed Save included,
// raises the exception.
void TRegistry::WriteValue(const QString& name, RegDataType type, const QString& text, int number,
                           const QByteArray& binary) {
  if (!open_ || readOnly_) SetDataFailed(name);
  const bool ok = WithHive(root_, true, [&](Hive& h) {
    Key* k = Find(h.tree, currentPath_);
    if (!k) return false;  // deleted meanwhile
    ValueRegistry* v = k->FindValue(name);
    if (!v) {
      k->values.push_back(ValueRegistry{});
      // Taken after the insertion, which may move the values in memory.
      v = &k->values.back();
      v->name = name;
    }
    v->type = type;
    v->text = text;
    v->number = number;
    v->binary = binary;
    return Save(root_, h);
  });
  if (!ok) SetDataFailed(name);
}

void TRegistry::WriteString(const QString& name, const QString& value) {
  WriteValue(name, RegDataType::rdString, value, 0, {});
}

void TRegistry::WriteExpandString(const QString& name, const QString& value) {
  WriteValue(name, RegDataType::rdExpandString, value, 0, {});
}

void TRegistry::WriteInteger(const QString& name, int value) {
  WriteValue(name, RegDataType::rdInteger, {}, value, {});
}

void TRegistry::WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteBinaryData(const QString& name, const void* buffer, int size) {
  // With a size of zero or less the buffer is not touched, so it may be null, and an empty value
  // is stored.
  WriteValue(name, RegDataType::rdBinary, {}, 0,
             size > 0 ? QByteArray(static_cast<const char*>(buffer), size) : QByteArray());
}

}  // namespace platform
