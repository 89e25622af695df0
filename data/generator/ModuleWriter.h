// Writes the module of one record class (the record, its list and its
// interface) from its description, and rewrites the module's files only when
// their content changed.
#pragma once

#include <functional>
#include <string>

#include "data/generator/RecordDescription.h"

namespace generator {

struct TModuleText {
  std::string Header;
  std::string Source;
};

// Builds the module text: the class's field list, the record class over the
// record layer, its list class, and the description's fragments.
TModuleText ConstruiesteUnitatea(const TGenericKytData& description, const std::string& moduleName,
                                 const std::string& className, const std::string& baseModule);

// Writes the module into folder (moduleName.h and moduleName.cpp); returns how
// many of the two files it wrote.
int GenereazaUnitatea(const TGenericKytData& description, const std::string& moduleName, const std::string& className,
                      const std::string& baseModule, const std::string& folder);

// The comparison under which a file counts as unchanged: lines lower-cased
// and trimmed, bare identifier lines dropped, joined with single blanks.
std::string TextRedus(const std::string& text);
// Writes text over path unless the existing file reduces to the same text; a
// missing file counts as changed. Returns whether it wrote.
bool ScrieDacaDiferit(const std::string& path, const std::string& text);

}  // namespace generator
