// The record generator: writes the module of every generated record class
// from its description file. A developer tool, never run by the programs.
//
//   zev_recordgen [--proba] <source root>
//
// reads <root>/data/generator/descriptions/*.desc and fragments/*.frag,
// synchronises <root>/data/generator/GenericDataUnitEnums.inc with the
// declarations of <root>/data/Enumerations.h and writes the modules into
// <root>/data/records/, each file only when its content changed.
#include <cstdio>
#include <exception>
#include <string>

#include "data/generator/Driver.h"
#include "platform/Exceptions.h"

int main(int argc, char** argv) {
  bool proba = false;
  std::string root;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--proba")
      proba = true;
    else
      root = a;
  }
  if (root.empty()) {
    std::fprintf(stderr, "folosire: zev_recordgen [--proba] <radacina surselor>\n");
    return 2;
  }
  try {
    const auto result = generator::GenereazaTot(root, proba);
    std::printf("%d fisiere scrise\n%s\n", result.FilesWritten, result.Message.c_str());
    return 0;
  } catch (const platform::Exception& e) {
    std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  return 1;
}
