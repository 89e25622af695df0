// A name the rules give as a constant of the program.
#pragma once

#include <cstddef>

namespace calculation {

// The name of a variable or of a field as a constant of the program: made
// only from a string literal (or another constant array), so that its text
// lives as long as the program and its address is never that of another text.
class TNumeConstant {
 public:
  template <size_t N>
  consteval TNumeConstant(const char (&text)[N]) : text_(text) {}
  const char* Text() const { return text_; }
  operator const char*() const { return text_; }

 private:
  const char* text_;
};

}  // namespace calculation
