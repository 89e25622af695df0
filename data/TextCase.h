// Lower-casing as the record layer does it: the letters A to Z only, every
// other byte (code page 1250 letters included) left as it is.
#pragma once

#include <string>
#include <string_view>

namespace data {

inline std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace data
