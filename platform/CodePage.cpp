/*
 * Converts text between code page 1250, QString and UTF-8, all from one table of the code points
 * of bytes 0x80 to 0xFF. Decoding indexes that table; encoding searches a sorted copy made from
 * it, so an edit to the table changes both directions. The QString conversions go character by
 * character through the two single-character functions, while AnsiToUtf8 reads the table directly
 * and builds no QString.
 */
#include "platform/CodePage.h"

#include <array>

namespace platform {
namespace {

// Indexed by byte - 0x80, so the order is the code page's own. The entries must stay distinct, or
// two bytes would decode alike and only the lower one would ever be encoded.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

}  // namespace

char16_t Cp1250ToUnicode(unsigned char byte) { return byte < 0x80 ? char16_t(byte) : kHigh[byte - 0x80]; }

int UnicodeToCp1250(char32_t ch) {
  if (ch < 0x80) return int(ch);
  switch (ch) {  // comma-below letters typed on Linux keyboards
    case 0x0218: ch = 0x015E; break;  // Ș -> Ş
    case 0x0219: ch = 0x015F; break;  // ș -> ş
    case 0x021A: ch = 0x0162; break;  // Ț -> Ţ
    case 0x021B: ch = 0x0163; break;  // ț -> ţ
    default: break;
  }
  // Built once, on the first character that gets here, and sorted by code point for the binary
  // search.
  static const auto reverse = [] {
    std::array<std::pair<char16_t, unsigned char>, 128> r{};
    for (int i = 0; i < 128; ++i) r[i] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(r.begin(), r.end());
    return r;
  }();
  if (ch > 0xFFFF) return -1;
  // The 0 sorts before every stored byte (0x80 and up), so the search lands on the match itself:
  // {0x20AC, 0} finds {0x20AC, 0x80}. A missing character lands on the next larger one, hence the
  // equality test.
  auto it = std::lower_bound(reverse.begin(), reverse.end(), std::pair<char16_t, unsigned char>{char16_t(ch), 0});
  if (it != reverse.end() && it->first == ch) return it->second;
  return -1;
}

QString FromAnsi(std::string_view text) {
  QString out;
  out.resize(qsizetype(text.size()));
  QChar* d = out.data();
  for (size_t i = 0; i < text.size(); ++i) d[i] = QChar(Cp1250ToUnicode(static_cast<unsigned char>(text[i])));
  return out;
}

AnsiString ToAnsi(const QString& text) {
  AnsiString out;
  out.reserve(size_t(text.size()));
  // Code points, not UTF-16 units: a surrogate pair becomes one '?', not two.
  for (char32_t ch : text.toUcs4()) {
    const int b = UnicodeToCp1250(ch);
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

AnsiString Utf8ToAnsi(std::string_view utf8) { return ToAnsi(QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))); }

size_t AnsiToUtf8(std::string_view text, char* out) {
  char* d = out;
  for (const char c : text) {
    // Where char is signed, 0xAA would be -86 and pass the ASCII test below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      *d++ = c;
      continue;
    }
    // Every character of the code page is below U+10000: two bytes or three.
    const char16_t u = kHigh[byte - 0x80];
    // Byte 0xAA is U+015E and gives C5 9E; byte 0x80 is U+20AC and gives E2 82 AC.
    if (u < 0x800) {
      *d++ = static_cast<char>(0xC0 | (u >> 6));
    } else {
      *d++ = static_cast<char>(0xE0 | (u >> 12));
      *d++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    }
    *d++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return static_cast<size_t>(d - out);
}

std::string AnsiToUtf8(std::string_view text) {
  std::string out(3 * text.size(), '\0');
  out.resize(AnsiToUtf8(text, out.data()));
  return out;
}

}  // namespace platform
