// Keeps the source of the enumeration value table in step with the
// enumerations' declarations, and gives enumeration helpers their values.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace generator {

// Value names of the enumeration typeName as declared in the C++ source
// declarationFile ("enum [class] TName [: base] { a, b = 3, c };", possibly
// over several lines).
std::vector<std::string> CitesteEnumerarea(const std::string& typeName, const std::string& declarationFile);

// Rewrites the block of typeName in the table source (a "Start(\"T\");" line
// followed by one "Elem(\"v\");" line per value, the table's function closed by
// a line "}") with the given values; writes the file only when it changed.
// Returns whether it wrote.
bool SincronizeazaTabela(const std::string& typeName, const std::vector<std::string>& values,
                         const std::string& tableFile);

// The values of an enumeration from the table source, as compiled.
std::vector<std::string> ValoriDinTabela(const std::string& typeName, const std::string& tableFile);

// One run's synchronisation: each type name once.
class TEnumSync {
 public:
  TEnumSync(std::string declarationFile, std::string tableFile)
      : declarationFile_(std::move(declarationFile)), tableFile_(std::move(tableFile)) {}
  std::vector<std::string> Valori(const std::string& typeName);

 private:
  std::string declarationFile_;
  std::string tableFile_;
  std::set<std::string> done_;
};

}  // namespace generator
