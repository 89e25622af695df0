// The debug log "C:\Quendel\debug.txt": one line per event, from any thread,
// serialised by one lock. At its first use in a run the log is deleted when
// large or cut to its last lines. A log that cannot be written loses the line
// rather than failing the operation that logged it.
#pragma once

#include <QObject>
#include <QString>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/CodePage.h"

namespace foundation {

// The empty data module created with the log (and once more by the start-up).
class TExceptionDebugHandler : public QObject {
 public:
  explicit TExceptionDebugHandler(QObject* Owner = nullptr);
  void DataModuleCreate() {}
};

// One argument of a formatted line: an integer, a floating value or a text
// (code page 1250; a wide text is converted, a character is a text of one).
using ArgumentJurnal = std::variant<long long, unsigned long long, long double, platform::AnsiString>;

// The class library's formatting: %s %d %u %x %f %e %g %n %m %p %%, with an
// optional argument index ("%1:s"), '-' flag, width and precision ("*" takes
// them from the arguments); decimal comma and thousands point, as the
// Romanian system settings give. Raises EConvertError ("Format '%s' invalid
// or incompatible with argument") for a format that does not fit its
// arguments, as the class library does.
platform::AnsiString FormatText(std::string_view format, const std::vector<ArgumentJurnal>& argumente);

void ScrieInJurnal(const platform::AnsiString& Mesaj);
void ScrieInJurnalArgumente(const platform::AnsiString& Format, const std::vector<ArgumentJurnal>& Argumente);

namespace detail {
template <class T>
ArgumentJurnal CaArgument(const T& v) {
  if constexpr (std::is_same_v<T, QString>) {
    return platform::ToAnsi(v);
  } else if constexpr (std::is_same_v<T, char>) {
    return platform::AnsiString(1, v);  // a character formats as a text, as in the class library
  } else if constexpr (std::is_same_v<T, bool>) {
    return static_cast<long long>(v);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return static_cast<long long>(v);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<unsigned long long>(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<long double>(v);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<long long>(v);
  } else {
    return platform::AnsiString(v);  // std::string, string literals, const char*
  }
}
}  // namespace detail

// Appends Format filled with the arguments: ScrieInJurnalFormatat("%s: %d", nume, numar).
template <class... Args>
void ScrieInJurnalFormatat(const platform::AnsiString& Format, const Args&... Argumente) {
  ScrieInJurnalArgumente(Format, std::vector<ArgumentJurnal>{detail::CaArgument(Argumente)...});
}

// Tests: the next line starts a new run (trimming again, under the current root).
void ReiaJurnalulDeLaInceput();

}  // namespace foundation
