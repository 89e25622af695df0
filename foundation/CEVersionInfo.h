// Reads the version resource of an executable file; the program's version
// text shown in the captions.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>

#include "platform/CodePage.h"

namespace foundation {

class TCEVersionInfo : public QObject {
 public:
  // Reads the version of the running program.
  explicit TCEVersionInfo(QObject* Owner = nullptr);

  // Fills the properties from the version resource of FileName.
  void GetInfo(const QString& FileName);

  const platform::AnsiString& CompanyName() const { return companyName_; }
  const platform::AnsiString& FileDescription() const { return fileDescription_; }
  const platform::AnsiString& FileVersion() const { return fileVersion_; }
  const platform::AnsiString& Internalname() const { return internalName_; }
  const platform::AnsiString& LegalCopyright() const { return legalCopyright_; }
  const platform::AnsiString& LegalTradeMarks() const { return legalTradeMarks_; }
  const platform::AnsiString& OriginalFilename() const { return originalFilename_; }
  const platform::AnsiString& ProductName() const { return productName_; }
  const platform::AnsiString& ProductVersion() const { return productVersion_; }
  const platform::AnsiString& Comments() const { return comments_; }
  const platform::AnsiString& MajorVersion() const { return majorVersion_; }
  const platform::AnsiString& MinorVersion() const { return minorVersion_; }
  const platform::AnsiString& Release() const { return release_; }
  const platform::AnsiString& Build() const { return build_; }
  // The fixed part of the resource, zero-filled when the resource is shorter.
  const std::array<uint8_t, 52>& FixedFileInfo() const { return fixed_; }

  // Splits a file version into its four parts ("7.0.12.345" or "7,0,12,345").
  void ImparteVersiunea(const platform::AnsiString& versiune);

 private:
  platform::AnsiString companyName_, fileDescription_, fileVersion_, internalName_, legalCopyright_, legalTradeMarks_,
      originalFilename_, productName_, productVersion_, comments_, majorVersion_, minorVersion_, release_, build_;
  std::array<uint8_t, 52> fixed_{};
};

// MajorVersion.MinorVersion.Release.Build of the running program.
platform::AnsiString VersiuneProgram();

}  // namespace foundation
