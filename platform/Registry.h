// The Windows registry, kept as one hive file per root below
// <QUENDEL_ROOT>/registry/. Keys and value names are compared without regard
// to case; values are typed (text, 32-bit integer, binary).
//
// Both programs share the hives: every change is written atomically under an
// inter-process lock, and every access first re-reads a hive that another
// process changed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

enum class RootKey { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };

enum class RegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

// The native path of a root's hive file ("<root>/registry/HKCU.json").
QString RegistryHiveFile(RootKey root);

// The class library's registry object. A key path that starts with '\' is
// taken from the root; any other path is relative to the open key, or to the
// root when no key is open.
//
// Failures raise ERegistryException with the class library's messages:
// "Invalid data type for '%s'" (a value of another type), "Failed to get data
// for '%s'" (a missing number), "Failed to set data for '%s'" (a write that
// cannot be made), "Failed to create key %s".
class TRegistry {
 public:
  TRegistry();  // HKEY_CURRENT_USER, no key open
  explicit TRegistry(RootKey root);

  RootKey GetRootKey() const { return root_; }
  void SetRootKey(RootKey root);  // closes the open key

  // Opens the key, creating it (and every missing key above it) when
  // canCreate; false when it does not exist and may not be created.
  bool OpenKey(const QString& key, bool canCreate);
  // Opens an existing key for reading only: writes through it then fail.
  bool OpenKeyReadOnly(const QString& key);
  void CloseKey();
  // Creates a key without opening it; true, or raises "Failed to create key".
  bool CreateKey(const QString& key);
  bool KeyExists(const QString& key);
  // Deletes the key with every key below it; false when it does not exist.
  bool DeleteKey(const QString& key);

  // The open key's path from the root, without a leading '\' ("" for the root).
  QString CurrentPath() const { return currentPath_; }
  bool HasOpenKey() const { return open_; }

  // Of the open key:
  bool HasSubKeys();
  QStringList GetKeyNames();    // sorted without regard to case
  QStringList GetValueNames();  // in the order they were first written
  bool ValueExists(const QString& name);
  bool DeleteValue(const QString& name);
  RegDataType GetDataType(const QString& name);  // rdUnknown when missing
  // Bytes the value holds (a text counts its code-page bytes and the closing
  // zero, a number 4); -1 when missing.
  int GetDataSize(const QString& name);

  QString ReadString(const QString& name);  // "" when missing
  void WriteString(const QString& name, const QString& value);
  void WriteExpandString(const QString& name, const QString& value);
  int ReadInteger(const QString& name);  // raises when missing
  void WriteInteger(const QString& name, int value);
  bool ReadBool(const QString& name);  // stored as an integer
  void WriteBool(const QString& name, bool value);
  // Copies the value into buffer and returns its size; 0 when missing; raises
  // when it is not binary or larger than bufferSize.
  int ReadBinaryData(const QString& name, void* buffer, int bufferSize);
  QByteArray ReadBinaryData(const QString& name);  // empty when missing
  void WriteBinaryData(const QString& name, const void* buffer, int size);
  void WriteBinaryData(const QString& name, const QByteArray& data) {
    WriteBinaryData(name, data.constData(), int(data.size()));
  }

 private:
  QString Resolve(const QString& key) const;
  void WriteValue(const QString& name, RegDataType type, const QString& text, int number, const QByteArray& binary);

  RootKey root_ = RootKey::HKEY_CURRENT_USER;
  bool open_ = false;
  bool readOnly_ = false;
  QString currentPath_;
};

}  // namespace platform
