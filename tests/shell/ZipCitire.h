// An independent reader of ZIP archives for the tests: it walks the end
// record and the central directory, checks every local header against its
// central entry and inflates each entry, checking its CRC-32.
#pragma once

#include <zlib.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace shell::test {

struct IntrareZip {
  std::string Nume;
  QByteArray Continut;
  uint32_t Crc = 0;
  uint16_t VersiuneFacut = 0;
  uint16_t Interne = 0;
};

inline uint32_t Le(const QByteArray& b, qsizetype p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | uint8_t(b[p + i]);
  return v;
}

// Empty with an error text when the archive is not sound.
inline std::vector<IntrareZip> CitesteZip(const QByteArray& z, std::string* eroare) {
  std::vector<IntrareZip> r;
  auto gresit = [&](const std::string& e) {
    *eroare = e;
    return std::vector<IntrareZip>{};
  };
  if (z.size() < 22) return gresit("too short");
  const qsizetype eocd = z.size() - 22;
  if (Le(z, eocd, 4) != 0x06054B50) return gresit("no end record");
  const uint32_t n = Le(z, eocd + 10, 2), marime = Le(z, eocd + 12, 4), offset = Le(z, eocd + 16, 4);
  if (Le(z, eocd + 8, 2) != n || offset + marime != uint32_t(eocd)) return gresit("end record sizes");
  qsizetype p = offset;
  for (uint32_t i = 0; i < n; ++i) {
    if (Le(z, p, 4) != 0x02014B50) return gresit("central signature");
    IntrareZip e;
    e.VersiuneFacut = uint16_t(Le(z, p + 4, 2));
    e.Interne = uint16_t(Le(z, p + 36, 2));
    e.Crc = Le(z, p + 16, 4);
    const uint32_t comp = Le(z, p + 20, 4), necomp = Le(z, p + 24, 4), ln = Le(z, p + 28, 2);
    const uint32_t local = Le(z, p + 42, 4);
    e.Nume = z.mid(p + 46, ln).toStdString();
    p += 46 + ln + Le(z, p + 30, 2) + Le(z, p + 32, 2);
    if (Le(z, local, 4) != 0x04034B50) return gresit("local signature");
    if (Le(z, local + 8, 2) != 8 || Le(z, local + 14, 4) != e.Crc || Le(z, local + 18, 4) != comp ||
        Le(z, local + 22, 4) != necomp || Le(z, local + 26, 2) != ln || z.mid(local + 30, ln).toStdString() != e.Nume)
      return gresit("local header differs: " + e.Nume);
    const QByteArray date = z.mid(local + 30 + ln + Le(z, local + 28, 2), comp);
    e.Continut.resize(necomp);
    z_stream s{};
    inflateInit2(&s, -15);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(date.constData()));
    s.avail_in = uInt(date.size());
    s.next_out = reinterpret_cast<Bytef*>(e.Continut.data());
    s.avail_out = uInt(necomp);
    const int rc = inflate(&s, Z_FINISH);
    inflateEnd(&s);
    if (rc != Z_STREAM_END || s.total_out != necomp) return gresit("inflate " + e.Nume);
    if (crc32(0, reinterpret_cast<const Bytef*>(e.Continut.constData()), uInt(necomp)) != e.Crc)
      return gresit("crc " + e.Nume);
    r.push_back(std::move(e));
  }
  return r;
}

// The system's unzip tests the archive too when it is installed: 0 when it
// passes, -1 without unzip, else its exit code.
inline int UnzipTest(const QString& caleNativa, QByteArray* iesire = nullptr) {
  const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
  if (unzip.isEmpty()) return -1;
  QProcess p;
  p.start(unzip, {QStringLiteral("-t"), caleNativa});
  if (!p.waitForFinished()) return -2;
  if (iesire) *iesire = p.readAllStandardOutput();
  return p.exitCode();
}

}  // namespace shell::test
