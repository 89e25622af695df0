/*
 * Loads the descriptive texts of a file's version resource and cuts the file version into four
 * parts. The constructor reads the running program at once; a later GetInfo can turn the same
 * object to another file. GetInfo ends by calling ImparteVersiunea, which needs the file version
 * already loaded.
 */
#include "foundation/CEVersionInfo.h"

#include <algorithm>
#include <cstring>

#include "platform/VersionResource.h"

namespace foundation {

namespace {
const char* const kFaraInformatii = "<info not available>";
}

TCEVersionInfo::TCEVersionInfo(QObject* Owner) : QObject(Owner) { GetInfo(platform::ProgramFileName()); }

void TCEVersionInfo::GetInfo(const QString& FileName) {
  // With no version resource every text, the four parts included, becomes the placeholder, so
  // captions still have something to show.
  if (platform::VersionInfoSize(FileName) <= 0) {
    for (platform::AnsiString* p : {&companyName_, &fileDescription_, &fileVersion_, &internalName_, &legalCopyright_,
                                    &legalTradeMarks_, &originalFilename_, &productName_, &productVersion_, &comments_,
                                    &majorVersion_, &minorVersion_, &release_, &build_})
      *p = kFaraInformatii;
    return;
  }
  const platform::VersionResource resursa = *platform::ReadVersionResource(FileName);

  uint16_t limba = 0, pagina = 0;
  QByteArray traducere;
  if (resursa.Query(QStringLiteral("\\\\VarFileInfo\\\\Translation"), traducere) && traducere.size() >= 4) {
    // Both numbers are stored low byte first: bytes 09 04 give 0x0409. Only the first language and
    // code page pair is used; without one both stay 0.
    limba = uint16_t(uint8_t(traducere[0]) | (uint8_t(traducere[1]) << 8));
    pagina = uint16_t(uint8_t(traducere[2]) | (uint8_t(traducere[3]) << 8));
  }
  fixed_.fill(0);
  QByteArray fix;
  if (resursa.Query(QStringLiteral("\\"), fix))
    std::memcpy(fixed_.data(), fix.constData(), std::min<size_t>(fix.size(), fixed_.size()));

  // The text block is named by the two numbers as four hex digits each: 0x0409 and 0x04E2 give
  // "040904e2".
  const QString baza = QStringLiteral("\\\\StringFileInfo\\\\%1%2\\\\")
                           .arg(limba, 4, 16, QLatin1Char('0'))
                           .arg(pagina, 4, 16, QLatin1Char('0'));
  const std::pair<const char*, platform::AnsiString*> chei[] = {
      {"CompanyName", &companyName_},           {"FileDescription", &fileDescription_},
      {"FileVersion", &fileVersion_},           {"InternalName", &internalName_},
      {"LegalCopyright", &legalCopyright_},     {"LegalTradeMarks", &legalTradeMarks_},
      {"OriginalFilename", &originalFilename_}, {"ProductName", &productName_},
      {"ProductVersion", &productVersion_},     {"Comments", &comments_}};
  // A key the resource lacks leaves an empty text, not the placeholder.
  for (const auto& [cheie, proprietate] : chei) {
    QString valoare;
    *proprietate = resursa.QueryText(baza + QLatin1String(cheie), valoare) ? platform::ToAnsi(valoare) : "";
  }
  ImparteVersiunea(fileVersion_);
}

// A point wins over a comma when both occur, and spaces are kept. A text with neither, an empty
// one included, sets all four parts to the placeholder.
void TCEVersionInfo::ImparteVersiunea(const platform::AnsiString& versiune) {
  char separator = 0;
  if (versiune.find('.') != platform::AnsiString::npos)
    separator = '.';
  else if (versiune.find(',') != platform::AnsiString::npos)
    separator = ',';
  if (separator == 0) {
    majorVersion_ = minorVersion_ = release_ = build_ = kFaraInformatii;
    return;
  }
  // Each part takes the text before the next separator; the last takes what remains.
  platform::AnsiString rest = versiune;
  auto urmatoarea = [&]() {
    const size_t p = rest.find(separator);
    // With no separator left the part is empty and the rest stays for Build: "7.5" gives major 7,
    // empty minor and release, build 5.
    if (p == platform::AnsiString::npos) return platform::AnsiString();
    platform::AnsiString parte = rest.substr(0, p);
    rest.erase(0, p + 1);
    return parte;
  };
  majorVersion_ = urmatoarea();
  minorVersion_ = urmatoarea();
  release_ = urmatoarea();
  build_ = rest;
}

platform::AnsiString VersiuneProgram() {
  TCEVersionInfo info;
  return info.MajorVersion() + "." + info.MinorVersion() + "." + info.Release() + "." + info.Build();
}

}  // namespace foundation
