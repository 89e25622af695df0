#include "platform/Paradox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cstdio>
#include <vector>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

extern "C" {
#include <paradox.h>
}

namespace platform {

// ---------------------------------------------------------------- values

ParadoxValue ParadoxValue::Text(std::string text) {
  ParadoxValue v;
  v.kind_ = Kind::Text;
  v.text_ = std::move(text);
  return v;
}

ParadoxValue ParadoxValue::Integer(int64_t value) {
  ParadoxValue v;
  v.kind_ = Kind::Integer;
  v.integer_ = value;
  return v;
}

ParadoxValue ParadoxValue::Number(double value) {
  ParadoxValue v;
  v.kind_ = Kind::Number;
  v.number_ = value;
  return v;
}

std::string ParadoxValue::AsText() const {
  switch (kind_) {
    case Kind::Null: return {};
    case Kind::Text: return text_;
    case Kind::Integer: return std::to_string(integer_);
    case Kind::Number: {
      // The shortest text that reads back as the same number ("12" for 12.0).
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, number_);
      return std::string(buf, r.ptr);
    }
  }
  return {};
}

int64_t ParadoxValue::AsInteger() const {
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Integer: return integer_;
    case Kind::Number: return static_cast<int64_t>(number_);
    case Kind::Text: {
      int64_t v = 0;
      const char* b = text_.data();
      const char* e = b + text_.size();
      while (b < e && *b == ' ') ++b;
      auto r = std::from_chars(b, e, v);
      return r.ec == std::errc() ? v : 0;
    }
  }
  return 0;
}

double ParadoxValue::AsNumber() const {
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Number: return number_;
    case Kind::Text: {
      double v = 0;
      auto r = std::from_chars(text_.data(), text_.data() + text_.size(), v);
      return r.ec == std::errc() ? v : 0;
    }
  }
  return 0;
}

// ---------------------------------------------------------------- raw tables

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Field names are ASCII in practice; other bytes compare as they are.
    unsigned char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

ParadoxType TypeOf(char t) {
  switch (t) {
    case pxfAlpha: return ParadoxType::Alpha;
    case pxfDate: return ParadoxType::Date;
    case pxfShort: return ParadoxType::Short;
    case pxfLong: return ParadoxType::Long;
    case pxfCurrency: return ParadoxType::Currency;
    case pxfNumber: return ParadoxType::Number;
    case pxfLogical: return ParadoxType::Logical;
    case pxfAutoInc: return ParadoxType::AutoInc;
    default: return ParadoxType::Other;
  }
}

char CodeOf(ParadoxType t) {
  switch (t) {
    case ParadoxType::Alpha: return pxfAlpha;
    case ParadoxType::Date: return pxfDate;
    case ParadoxType::Short: return pxfShort;
    case ParadoxType::Long: return pxfLong;
    case ParadoxType::Currency: return pxfCurrency;
    case ParadoxType::Number: return pxfNumber;
    case ParadoxType::Logical: return pxfLogical;
    case ParadoxType::AutoInc: return pxfAutoInc;
    case ParadoxType::Other: break;
  }
  throw EDatabaseError("Invalid field type");
}

int SizeOf(const ParadoxField& f) {
  switch (f.Type) {
    case ParadoxType::Alpha: return f.Size;
    case ParadoxType::Short: return 2;
    case ParadoxType::Logical: return 1;
    case ParadoxType::Date:
    case ParadoxType::Long:
    case ParadoxType::AutoInc: return 4;
    case ParadoxType::Currency:
    case ParadoxType::Number: return 8;
    case ParadoxType::Other: break;
  }
  return f.Size;
}

struct RawField {
  std::string name;
  char type = pxfAlpha;
  int size = 0;
};

// A table as its records' bytes, so that rows kept by a rewrite are copied
// exactly as they were.
struct RawTable {
  std::vector<RawField> fields;
  std::vector<std::string> records;
  int codePage = 1250;
  int recordSize = 0;
  // The name the header of an existing table holds: a rewrite keeps it, so
  // that deleting rows through a path spelt in other letters ("ARHIVA.DB")
  // changes the rows and nothing else.
  std::string tableName;
};

// One pxlib document with an error handler that keeps the first message.
class Document {
 public:
  Document() {
    static std::once_flag boot;
    std::call_once(boot, [] { PX_boot(); });
    doc_ = PX_new3(&Document::OnError, nullptr, nullptr, nullptr, this);
    if (!doc_) throw EOutOfMemory("Out of memory");
  }
  ~Document() {
    if (open_) PX_close(doc_);
    PX_delete(doc_);
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  pxdoc_t* get() { return doc_; }
  void SetOpen() { open_ = true; }
  void Close() {
    if (open_) PX_close(doc_);
    open_ = false;
  }
  [[noreturn]] void Fail(const QString& what) {
    QString msg = what;
    if (!error_.empty()) msg += QStringLiteral(": ") + QString::fromLocal8Bit(error_.c_str());
    throw EDBEngineError(msg);
  }
  bool HasError() const { return !error_.empty(); }

 private:
  static void OnError(pxdoc_t*, int type, const char* msg, void* data) {
    auto* self = static_cast<Document*>(data);
    // Warnings (of a table written by another program) do not fail a call.
    if (type == PX_Warning) return;
    if (self->error_.empty()) self->error_ = msg ? msg : "error";
  }
  pxdoc_t* doc_ = nullptr;
  bool open_ = false;
  std::string error_;
};

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// The table's file checked against itself before a byte of it is trusted:
// a damaged header or block chain (a row count lowered or raised, a loop of
// blocks, a size past the end of the file) must neither read part of a
// table as if it were whole, nor loop, nor allocate what the file cannot
// hold. The header is read here rather than by the library, whose reading
// of a damaged one can run past the file or never end.
class TableFile {
 public:
  explicit TableFile(const QString& windowsPath) : path_(windowsPath) {
    // Through the folder layer: a link or a special file in the table's
    // place is named and never read through.
    const QString native = NativePath(windowsPath);
    const FsKind kind = KindAt(native);
    if (kind == FsKind::Missing || kind == FsKind::Folder)
      throw EDBEngineError(QStringLiteral("Tabela %1 nu exista.").arg(windowsPath));
    if (!OpenForReading(file_, native))
      throw EDBEngineError(QStringLiteral("Tabela %1 nu poate fi deschisa.").arg(windowsPath));
    size_ = file_.size();
    if (size_ > 0) map_ = file_.map(0, size_);
    if (!map_) {
      copy_ = file_.readAll();
      if (copy_.size() != size_) throw EDBEngineError(QStringLiteral("Tabela %1 nu poate fi citita.").arg(windowsPath));
    }
  }
  ~TableFile() {
    if (map_) file_.unmap(map_);
  }
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  const unsigned char* Bytes() const { return map_ ? map_ : reinterpret_cast<const unsigned char*>(copy_.constData()); }
  qint64 Size() const { return size_; }
  // Every read is checked against the file's size before (the header's and
  // the blocks' checks); this one stays as the last guard, which also shows
  // the compiler that an empty table's bytes are never read.
  uint32_t Word(qint64 at) const {
    if (at < 0 || at + 1 >= size_) [[unlikely]]
      Damaged(QStringLiteral("o citire trece de sfârşitul fişierului"));
    return Bytes()[at] | Bytes()[at + 1] << 8;
  }
  uint32_t Long(qint64 at) const { return Word(at) | Word(at + 2) << 16; }
  [[noreturn]] void Damaged(const QString& why) const {
    throw EDBEngineError(QStringLiteral("Tabela \"%1\" este deteriorată: %2.").arg(path_, why));
  }

 private:
  QString path_;
  QFile file_;
  uchar* map_ = nullptr;
  QByteArray copy_;
  qint64 size_ = 0;
};

// The common header of a table, then (for the data files of version 4 and
// later) the data header: offsets of the file format.
constexpr qint64 kCommonHeader = 0x58;
constexpr qint64 kDataHeader = 0x78;

RawTable ReadRaw(const QString& windowsPath) {
  const TableFile f(windowsPath);
  const qint64 size = f.Size();
  if (size < kCommonHeader) f.Damaged(QStringLiteral("fișierul este mai scurt decât antetul"));
  const unsigned char* b = f.Bytes();
  const int recordSize = static_cast<int>(f.Word(0x00));
  const qint64 headerSize = f.Word(0x02);
  const int fileType = b[0x04];
  const int blockKb = b[0x05];
  const qint64 records = f.Long(0x06);
  const int firstBlock = static_cast<int>(f.Word(0x0E));
  const int numFields = static_cast<int>(f.Word(0x21));
  const int version = b[0x39];
  // Only data tables (keyed or not) hold rows.
  if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
    f.Damaged(QStringLiteral("tipul fișierului (%1) nu este al unei tabele").arg(fileType));
  if (version < 3 || version > 15) f.Damaged(QStringLiteral("versiunea %1 nu este cunoscută").arg(version));
  if (blockKb != 1 && blockKb != 2 && blockKb != 3 && blockKb != 4 && blockKb != 8 && blockKb != 16 && blockKb != 32)
    f.Damaged(QStringLiteral("mărimea blocurilor (%1 KB) nu este permisă").arg(blockKb));
  const qint64 blockSize = blockKb * 1024;
  if (recordSize < 1 || recordSize > blockSize - 6)
    f.Damaged(QStringLiteral("lungimea rândului (%1) nu încape într-un bloc").arg(recordSize));
  if (headerSize < kCommonHeader || headerSize > size)
    f.Damaged(QStringLiteral("mărimea antetului (%1) depășește fișierul de %2 octeți").arg(headerSize).arg(size));
  const qint64 fieldsAt = version >= 5 ? kDataHeader : kCommonHeader;
  // The field descriptions, the table name's pointer, the field names'
  // pointers and the table name must lie inside the header.
  const qint64 nameLength = version == 12 ? 261 : 79;
  const qint64 tableNameAt = fieldsAt + 2 * qint64(numFields) + 4 + 4 * qint64(numFields);
  if (numFields < 1 || tableNameAt + nameLength > headerSize)
    f.Damaged(QStringLiteral("cele %1 câmpuri nu încap în antet").arg(numFields));

  RawTable t;
  t.recordSize = recordSize;
  t.codePage = fieldsAt == kDataHeader ? static_cast<int>(f.Word(0x6A)) : 0;
  {
    const char* name = reinterpret_cast<const char*>(b + tableNameAt);
    t.tableName.assign(name, strnlen(name, static_cast<size_t>(nameLength)));
  }
  qint64 at = tableNameAt + nameLength;
  int total = 0;
  t.fields.reserve(static_cast<size_t>(numFields));
  for (int i = 0; i < numFields; ++i) {
    RawField field;
    field.type = static_cast<char>(b[fieldsAt + 2 * i]);
    const int declared = b[fieldsAt + 2 * i + 1];
    field.size = field.type == pxfBCD ? 17 : declared;
    if (field.size < 1) f.Damaged(QStringLiteral("câmpul %1 nu are lungime").arg(i + 1));
    // The names follow the table name, each ended by a NUL inside the header.
    const void* end = at < headerSize ? std::memchr(b + at, 0, static_cast<size_t>(headerSize - at)) : nullptr;
    if (!end) f.Damaged(QStringLiteral("numele câmpului %1 depășește antetul").arg(i + 1));
    const qint64 length = static_cast<const unsigned char*>(end) - (b + at);
    field.name.assign(reinterpret_cast<const char*>(b + at), static_cast<size_t>(std::min<qint64>(length, 299)));
    at += length + 1;
    total += field.size;
    t.fields.push_back(std::move(field));
  }
  if (total != recordSize)
    f.Damaged(QStringLiteral("câmpurile au împreună %1 octeți, iar rândul %2").arg(total).arg(recordSize));
  const qint64 blocks = (size - headerSize) / blockSize;
  if (records * recordSize > size - headerSize)
    f.Damaged(QStringLiteral("cele %1 rânduri anunțate nu încap în fișier").arg(records));

  // The data blocks, in the order of their chain: each holds the number of
  // the next (0 ends the chain) and the offset of its last row (negative in
  // an empty block). Every block is visited at most once.
  std::vector<bool> seen(static_cast<size_t>(blocks) + 1, false);
  qint64 found = 0;
  std::vector<std::pair<qint64, qint64>> spans;  // offset of the first row, rows
  for (int block = firstBlock; block != 0;) {
    if (block > blocks) f.Damaged(QStringLiteral("blocul %1 este în afara fișierului").arg(block));
    if (seen[static_cast<size_t>(block)]) f.Damaged(QStringLiteral("lanțul blocurilor revine la blocul %1").arg(block));
    seen[static_cast<size_t>(block)] = true;
    const qint64 start = headerSize + (block - 1) * blockSize;
    const int next = static_cast<int>(f.Word(start));
    const int last = static_cast<int16_t>(f.Word(start + 4));
    qint64 rows = 0;
    if (last >= 0) {
      if (last % recordSize != 0 || 6 + last + recordSize > blockSize)
        f.Damaged(QStringLiteral("blocul %1 are o lungime greșită").arg(block));
      rows = last / recordSize + 1;
    } else if (last != -recordSize) {
      f.Damaged(QStringLiteral("blocul %1 are o lungime greșită").arg(block));
    }
    found += rows;
    if (found > records) break;
    if (rows > 0) spans.push_back({start + 6, rows});
    block = next;
  }
  if (found != records)
    f.Damaged(QStringLiteral("antetul anunță %1 rânduri, iar blocurile de date țin %2").arg(records).arg(found));
  t.records.reserve(static_cast<size_t>(records));
  for (const auto& [first, rows] : spans)
    for (qint64 r = 0; r < rows; ++r)
      t.records.emplace_back(reinterpret_cast<const char*>(b + first + r * recordSize),
                             static_cast<size_t>(recordSize));
  return t;
}

bool AllZero(const char* p, int n) {
  for (int i = 0; i < n; ++i)
    if (p[i] != 0) return false;
  return true;
}

ParadoxValue Decode(pxdoc_t* doc, const RawField& f, const char* p) {
  if (AllZero(p, f.size)) return {};
  char* data = const_cast<char*>(p);
  switch (f.type) {
    case pxfAlpha: {
      // Raw bytes up to the first NUL: the table's own code page.
      const void* end = std::memchr(p, 0, static_cast<size_t>(f.size));
      size_t len = end ? static_cast<const char*>(end) - p : static_cast<size_t>(f.size);
      return ParadoxValue::Text(std::string(p, len));
    }
    case pxfShort: {
      short v = 0;
      PX_get_data_short(doc, data, f.size, &v);
      return ParadoxValue::Integer(v);
    }
    case pxfDate:
    case pxfLong:
    case pxfAutoInc: {
      long v = 0;
      PX_get_data_long(doc, data, f.size, &v);
      return ParadoxValue::Integer(v);
    }
    case pxfNumber:
    case pxfCurrency: {
      double v = 0;
      PX_get_data_double(doc, data, f.size, &v);
      return ParadoxValue::Number(v);
    }
    case pxfLogical: {
      char v = 0;
      PX_get_data_byte(doc, data, f.size, &v);
      return ParadoxValue::Integer(v ? 1 : 0);
    }
    default: return {};  // blobs and other kinds are kept only as bytes
  }
}

void Encode(pxdoc_t* doc, const RawField& f, const ParadoxValue& v, char* p) {
  std::memset(p, 0, static_cast<size_t>(f.size));
  if (v.IsNull()) return;
  switch (f.type) {
    case pxfAlpha: {
      const std::string text = v.AsText();
      std::memcpy(p, text.data(), std::min(text.size(), static_cast<size_t>(f.size)));
      return;
    }
    case pxfShort: PX_put_data_short(doc, p, f.size, static_cast<short>(v.AsInteger())); return;
    case pxfDate:
    case pxfLong:
    case pxfAutoInc: PX_put_data_long(doc, p, f.size, static_cast<int>(v.AsInteger())); return;
    case pxfNumber:
    case pxfCurrency: PX_put_data_double(doc, p, f.size, v.AsNumber()); return;
    case pxfLogical: PX_put_data_byte(doc, p, f.size, v.AsInteger() ? 1 : 0); return;
    default: return;
  }
}

int FindField(const std::vector<RawField>& fields, std::string_view name) {
  for (size_t i = 0; i < fields.size(); ++i)
    if (SameName(fields[i].name, name)) return static_cast<int>(i);
  return -1;
}

[[noreturn]] void UnknownField(std::string_view name) {
  throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(FromAnsi(name)));
}

// The files that go with a table: same base name, another extension, by
// their names in the table's folder, which the folder layer opens and lists
// (never through a link); what stands under such a name is not followed.
struct Companion {
  std::unique_ptr<SafeDir> Dir;
  QStringList Names;
};
Companion Companions(const QString& native) {
  const QFileInfo fi(native);  // the name's parts only
  Companion out;
  out.Dir = SafeDir::Open(fi.absolutePath());
  if (!out.Dir) return out;
  const QString base = fi.completeBaseName();
  for (const SafeDir::Entry& e : out.Dir->List()) {
    if (e.Kind == FsKind::Folder) continue;
    const QFileInfo ei(e.Name);
    if (ei.completeBaseName().compare(base, Qt::CaseInsensitive) != 0) continue;
    if (ei.suffix().compare(fi.suffix(), Qt::CaseInsensitive) == 0) continue;
    out.Names << e.Name;
  }
  return out;
}

// An index (.PX, .Xnn, .Ynn) would go stale when rows change; we never make
// one, so a table that has one is left alone rather than half updated.
void RefuseIndexed(const QString& windowsPath) {
  for (const QString& c : Companions(NativePath(windowsPath)).Names) {
    const QString ext = QFileInfo(c).suffix().toUpper();
    if (ext == QLatin1String("PX") || ((ext.startsWith('X') || ext.startsWith('Y')) && ext.size() == 3))
      throw EDBEngineError(QStringLiteral("Tabela %1 are un index si nu poate fi modificata.").arg(windowsPath));
  }
}

void PutWord(QByteArray& b, qsizetype at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The table's file: pxlib writes the header of an empty table; the data
// blocks are laid out here, since pxlib's own appending looks its blocks up
// again for every record and slows down with the square of the rows.
// Each block holds a link to the next and the previous block (numbered from
// 1, 0 for none) and the offset of its last record, then its records.
QByteArray BuildFile(const QString& windowsPath, const RawTable& t) {
  if (t.fields.empty()) throw EDBEngineError(QStringLiteral("Tabela %1 nu are nici un camp.").arg(windowsPath));
  // The header is written into memory, not a scratch file in the machine's
  // temporary folder: the program writes nothing outside its own folders.
  // A header is a few kilobytes; the room given is far more than any table's.
  constexpr size_t kLocAntet = size_t{1} << 20;
  std::vector<char> antet(kLocAntet);
  FilePtr scratch(::fmemopen(antet.data(), antet.size(), "w+"));
  if (!scratch) throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(windowsPath));
  int headerSize = 0, blockSize = 0;
  {
    Document doc;
    pxdoc_t* d = doc.get();
    auto* fields = static_cast<pxfield_t*>(d->malloc(d, t.fields.size() * sizeof(pxfield_t), "fields"));
    for (size_t i = 0; i < t.fields.size(); ++i) {
      fields[i].px_fname = PX_strdup(d, t.fields[i].name.c_str());
      fields[i].px_ftype = t.fields[i].type;
      fields[i].px_flen = t.fields[i].size;
      fields[i].px_fdc = 0;
    }
    if (PX_create_fp(d, fields, static_cast<int>(t.fields.size()), scratch.get(), pxfFileTypNonIndexDB) < 0)
      doc.Fail(QStringLiteral("Tabela %1 nu poate fi creata").arg(windowsPath));
    doc.SetOpen();
    PX_set_value(d, "codepage", static_cast<float>(t.codePage));
    const QByteArray name =
        t.tableName.empty() ? windowsPath.section('\\', -1).toLatin1() : QByteArray::fromStdString(t.tableName);
    PX_set_tablename(d, name.constData());
    headerSize = d->px_head->px_headersize;
    blockSize = d->px_head->px_maxtablesize * 1024;
    doc.Close();
    if (doc.HasError()) doc.Fail(QStringLiteral("Tabela %1 nu poate fi scrisa.").arg(windowsPath));
  }
  std::fflush(scratch.get());
  std::fseek(scratch.get(), 0, SEEK_SET);
  QByteArray content;
  char buf[4096];
  for (;;) {
    const size_t got = std::fread(buf, 1, sizeof buf, scratch.get());
    content.append(buf, static_cast<qsizetype>(got));
    if (got < sizeof buf) break;
  }
  if (std::ferror(scratch.get())) throw EReadError(QStringLiteral("Stream read error"));
  int recordSize = 0;
  for (const RawField& f : t.fields) recordSize += f.size;
  const int perBlock = recordSize > 0 ? (blockSize - 6) / recordSize : 0;
  if (content.size() != headerSize || perBlock < 1)
    throw EDBEngineError(QStringLiteral("Tabela %1 nu poate fi scrisa.").arg(windowsPath));

  const qsizetype records = static_cast<qsizetype>(t.records.size());
  const qsizetype blocks = (records + perBlock - 1) / perBlock;
  if (blocks > 0xFFFF) throw EDBEngineError(QStringLiteral("Tabela %1 este plina.").arg(windowsPath));
  content.resize(headerSize + blocks * blockSize, '\0');
  for (qsizetype b = 0; b < blocks; ++b) {
    const qsizetype at = headerSize + b * blockSize;
    const qsizetype first = b * perBlock;
    const qsizetype count = std::min<qsizetype>(perBlock, records - first);
    PutWord(content, at, b + 1 < blocks ? static_cast<uint32_t>(b + 2) : 0, 2);
    PutWord(content, at + 2, static_cast<uint32_t>(b), 2);
    PutWord(content, at + 4, static_cast<uint32_t>((count - 1) * recordSize), 2);
    for (qsizetype r = 0; r < count; ++r) {
      if (t.records[static_cast<size_t>(first + r)].size() != static_cast<size_t>(recordSize))
        throw EDBEngineError(QStringLiteral("Tabela %1 nu poate fi scrisa.").arg(windowsPath));
      std::memcpy(content.data() + at + 6 + r * recordSize, t.records[static_cast<size_t>(first + r)].data(),
                  static_cast<size_t>(recordSize));
    }
  }
  PutWord(content, 0x06, static_cast<uint32_t>(records), 4);  // records
  PutWord(content, 0x0A, static_cast<uint32_t>(blocks), 2);   // blocks in use
  PutWord(content, 0x0C, static_cast<uint32_t>(blocks), 2);   // blocks in the file
  PutWord(content, 0x0E, blocks > 0 ? 1 : 0, 2);              // first block
  PutWord(content, 0x10, static_cast<uint32_t>(blocks), 2);   // last block
  PutWord(content, 0x3A, static_cast<uint32_t>(blocks), 2);   // blocks, again
  // The header keeps a few memory addresses of the writing program (of the
  // table name and the field names); they mean nothing in a file, so they
  // are cleared and the same rows give the same bytes, but for the time of
  // writing (at 0x60), which tells other readers the table changed.
  // The referential-integrity byte (0x55) is left as pxlib's memory held
  // it: a table of ours has none.
  content[0x55] = '\0';
  const qsizetype n = static_cast<qsizetype>(t.fields.size());
  const qsizetype names = 0x78 + 2 * n;
  if (content.size() >= names + 4 + 4 * n) {
    std::memset(content.data() + 0x30, 0, 8);
    std::memset(content.data() + names, 0, static_cast<size_t>(4 + 4 * n));
  }
  return content;
}

// Puts the new file in place through the atomic writer, block by block.
void WriteRaw(const QString& windowsPath, const RawTable& t) {
  const QByteArray content = BuildFile(windowsPath, t);
  AtomicFileWriter out(windowsPath);
  for (qsizetype at = 0; at < content.size(); at += 4096)
    out.Write(content.constData() + at, std::min<qsizetype>(4096, content.size() - at));
  out.Commit();
}

}  // namespace

// ---------------------------------------------------------------- tables

struct ParadoxAccess {
  static ParadoxTable FromRaw(const RawTable& raw);
};

ParadoxTable ParadoxTable::Read(const QString& windowsPath) { return ParadoxAccess::FromRaw(ReadRaw(windowsPath)); }

void CheckParadoxTable(const QString& windowsPath) { ReadRaw(windowsPath); }

ParadoxTable ParadoxAccess::FromRaw(const RawTable& raw) {
  ParadoxTable t;
  for (const RawField& f : raw.fields)
    t.fields_.push_back({f.name, TypeOf(f.type), f.size});
  Document doc;  // only for pxlib's decoding helpers
  t.rows_.reserve(raw.records.size());
  for (const std::string& rec : raw.records) {
    ParadoxRow row;
    row.reserve(raw.fields.size());
    const char* p = rec.data();
    for (const RawField& f : raw.fields) {
      row.push_back(Decode(doc.get(), f, p));
      p += f.size;
    }
    t.rows_.push_back(std::move(row));
  }
  return t;
}

int ParadoxTable::FieldIndex(std::string_view name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (SameName(fields_[i].Name, name)) return static_cast<int>(i);
  return -1;
}

const ParadoxValue& ParadoxTable::Value(size_t row, std::string_view field) const {
  const int i = FieldIndex(field);
  if (i < 0) UnknownField(field);
  return rows_.at(row)[static_cast<size_t>(i)];
}

ParadoxRow ParadoxTable::MakeRow(const std::vector<std::pair<std::string, ParadoxValue>>& values) const {
  ParadoxRow row(fields_.size());
  for (const auto& [name, value] : values) {
    const int i = FieldIndex(name);
    if (i < 0) UnknownField(name);
    row[static_cast<size_t>(i)] = value;
  }
  return row;
}

bool ParadoxTableExists(const QString& windowsPath) { return FileExists(windowsPath); }

void CreateParadoxTable(const QString& windowsPath, const std::vector<ParadoxField>& fields) {
  RawTable t;
  for (const ParadoxField& f : fields) {
    if (f.Type == ParadoxType::Alpha && (f.Size < 1 || f.Size > 255))
      throw EDatabaseError(QStringLiteral("Invalid field size: %1").arg(FromAnsi(f.Name)));
    t.fields.push_back({f.Name, CodeOf(f.Type), SizeOf(f)});
  }
  const Companion stale = FileExists(windowsPath) ? Companions(NativePath(windowsPath)) : Companion();
  WriteRaw(windowsPath, t);
  // The old table's indexes and blobs do not belong to the new one: each
  // removed by the folder layer, which leaves (and names) a link or a
  // special file in its place.
  if (stale.Dir)
    for (const QString& c : stale.Names) stale.Dir->Remove(c);
}

namespace {

std::string EncodeRow(pxdoc_t* doc, const RawTable& t, const std::vector<std::pair<std::string, ParadoxValue>>& values) {
  std::vector<const ParadoxValue*> byField(t.fields.size(), nullptr);
  for (const auto& [name, value] : values) {
    const int i = FindField(t.fields, name);
    if (i < 0) UnknownField(name);
    byField[static_cast<size_t>(i)] = &value;
  }
  std::string rec(static_cast<size_t>(t.recordSize), '\0');
  char* p = rec.data();
  static const ParadoxValue null;
  for (size_t i = 0; i < t.fields.size(); ++i) {
    Encode(doc, t.fields[i], byField[i] ? *byField[i] : null, p);
    p += t.fields[i].size;
  }
  return rec;
}

}  // namespace

void AppendParadoxRows(const QString& windowsPath,
                       const std::vector<std::vector<std::pair<std::string, ParadoxValue>>>& rows) {
  ReplaceParadoxRows(windowsPath, {}, rows);
}

int ReplaceParadoxRows(const QString& windowsPath, const ParadoxRowFilter& drop,
                       const std::vector<std::vector<std::pair<std::string, ParadoxValue>>>& rows) {
  RawTable t = ReadRaw(windowsPath);
  Document doc;
  std::vector<std::string> fresh;
  fresh.reserve(rows.size());
  for (const auto& values : rows) fresh.push_back(EncodeRow(doc.get(), t, values));
  int removed = 0;
  if (drop) {
    const ParadoxTable view = ParadoxAccess::FromRaw(t);
    std::vector<std::string> kept;
    kept.reserve(t.records.size());
    for (size_t r = 0; r < t.records.size(); ++r) {
      if (drop(view, r))
        ++removed;
      else
        kept.push_back(std::move(t.records[r]));
    }
    t.records = std::move(kept);
  }
  if (removed == 0 && fresh.empty()) return 0;
  RefuseIndexed(windowsPath);
  for (std::string& rec : fresh) t.records.push_back(std::move(rec));
  WriteRaw(windowsPath, t);
  return removed;
}

int DeleteParadoxRows(const QString& windowsPath,
                      const std::vector<std::pair<std::string, std::string>>& equalTexts) {
  RawTable t = ReadRaw(windowsPath);
  std::vector<std::pair<size_t, size_t>> where;  // field index, offset
  for (const auto& [name, text] : equalTexts) {
    const int i = FindField(t.fields, name);
    if (i < 0) UnknownField(name);
    size_t offset = 0;
    for (int k = 0; k < i; ++k) offset += static_cast<size_t>(t.fields[static_cast<size_t>(k)].size);
    where.push_back({static_cast<size_t>(i), offset});
  }
  Document doc;
  std::vector<std::string> kept;
  kept.reserve(t.records.size());
  for (std::string& rec : t.records) {
    bool match = true;
    for (size_t c = 0; c < where.size() && match; ++c) {
      const RawField& f = t.fields[where[c].first];
      match = Decode(doc.get(), f, rec.data() + where[c].second).AsText() == equalTexts[c].second;
    }
    if (!match) kept.push_back(std::move(rec));
  }
  const int removed = static_cast<int>(t.records.size() - kept.size());
  if (removed == 0) return 0;
  RefuseIndexed(windowsPath);
  t.records = std::move(kept);
  WriteRaw(windowsPath, t);
  return removed;
}

}  // namespace platform
