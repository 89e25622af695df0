/*
 * Carries the value names of enumerations from their C++ declarations into the table source, by
 * scanning both as plain text. TEnumSync::Valori drives it: the first request for a type parses
 * the declaration and brings the type's block in the table up to date, later requests read that
 * block back. A file that cannot be opened and a declaration that is not found are thrown as
 * exceptions.
 */
#include "data/generator/EnumSync.h"

#include <fstream>
#include <sstream>

#include "data/generator/TemplateHelper.h"
#include "platform/Exceptions.h"

namespace generator {

static Lines ReadLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw platform::EFOpenError("Cannot open file \"" + path + "\"");
  Lines out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Both sides of the comparison in SincronizeazaTabela are built here, so a missing newline at the
// end of the file does not count as a change.
static std::string Joined(const Lines& lines) {
  std::string s;
  for (const auto& l : lines) s += l + '\n';
  return s;
}

std::vector<std::string> CitesteEnumerarea(const std::string& typeName, const std::string& declarationFile) {
  const Lines lines = ReadLines(declarationFile);
  const std::string lcType = LowerAscii(typeName);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::string w;
    words >> w;
    if (w != "enum") continue;
    words >> w;
    if (w == "class" || w == "struct") words >> w;
    if (LowerAscii(w) != lcType) continue;
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    // An underlying type is skipped up to the brace: ": int32_t { a, b" becomes "{ a, b". With no
    // brace on this line rest ends up empty and the search goes on, which also passes over forward
    // declarations.
    if (rest.starts_with(":"))
      rest = Trim(rest.substr(rest.find_first_of("{") == std::string::npos ? rest.size() : rest.find_first_of("{")));
    if (!rest.starts_with("{")) continue;
    std::string text = lines[i];
    for (size_t j = i + 1; text.find('}') == std::string::npos && j < lines.size(); ++j) text += " " + lines[j];
    const auto open = text.find('{');
    const auto close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open)
      throw platform::Exception("Eroare. Nu pot analiza lista " + typeName + " din " + declarationFile);
    std::vector<std::string> values;
    std::istringstream items(text.substr(open + 1, close - open - 1));
    for (std::string item; std::getline(items, item, ',');) {
      // "b = 3" gives "b"; the blank item after a trailing comma is dropped.
      item = Trim(item.substr(0, item.find('=')));
      if (!item.empty()) values.push_back(item);
    }
    return values;
  }
  throw platform::Exception("Nu reusesc sa gasesc lista " + typeName + " in fisierul " + declarationFile);
}

static std::string StartLine(const std::string& typeName) { return "  Start(\"" + typeName + "\");"; }

bool SincronizeazaTabela(const std::string& typeName, const std::vector<std::string>& values,
                         const std::string& tableFile) {
  Lines lines = ReadLines(tableFile);
  const std::string before = Joined(lines);
  const std::string startKey = LowerAscii(Trim(StartLine(typeName)));
  auto isStart = [](const std::string& l) {
    const std::string t = LowerAscii(Trim(l));
    return t.starts_with("start(\"") && t.ends_with("\");");
  };
  int start = -1, end = -1;
  // start becomes the first line that opens the type's block, end the last line holding just a
  // closing brace, taken as the end of the table's function.
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (start < 0 && LowerAscii(Trim(lines[i])) == startKey) start = i;
    if (Trim(lines[i]) == "}") end = i;
  }
  if (end < 0) throw platform::Exception("Bug");
  if (start < 0) {
    lines.insert(lines.begin() + end, StartLine(typeName));
    start = end;
  } else {
    int next = start + 1;
    while (next < static_cast<int>(lines.size()) && next < end + 1 && !isStart(lines[next]) && Trim(lines[next]) != "}")
      ++next;
    // Whatever stands between the two is dropped, comments and blank lines included: Start at 10
    // and the next Start at 14 erase 11 to 13.
    lines.erase(lines.begin() + start + 1, lines.begin() + next);
  }
  Lines valueLines;
  for (const auto& v : values) valueLines.push_back("  Elem(\"" + v + "\");");
  lines.insert(lines.begin() + start + 1, valueLines.begin(), valueLines.end());
  const std::string after = Joined(lines);
  if (after == before) return false;
  std::ofstream out(tableFile, std::ios::binary | std::ios::trunc);
  out << after;
  if (!out) throw platform::EFCreateError("Cannot create file \"" + tableFile + "\"");
  return true;
}

std::vector<std::string> ValoriDinTabela(const std::string& typeName, const std::string& tableFile) {
  const Lines lines = ReadLines(tableFile);
  const std::string startKey = LowerAscii(Trim(StartLine(typeName)));
  std::vector<std::string> values;
  bool in = false;
  for (const auto& l : lines) {
    const std::string t = Trim(l);
    if (LowerAscii(t) == startKey) {
      in = true;
      continue;
    }
    if (!in) continue;
    if (!t.starts_with("Elem(\"")) break;
    // The opening Elem(" takes 6 characters and the closing quote, bracket and semicolon 3, so a
    // line of 12 characters gives a name of 3.
    values.push_back(t.substr(6, t.size() - 6 - 3));
  }
  return values;
}

std::vector<std::string> TEnumSync::Valori(const std::string& typeName) {
  std::vector<std::string> values;
  // Kept in lower case, so spellings that differ just in case count as one type and the table is
  // not rewritten for them again.
  if (done_.insert(LowerAscii(typeName)).second) {
    values = CitesteEnumerarea(typeName, declarationFile_);
    SincronizeazaTabela(typeName, values, tableFile_);
  }
  if (values.empty()) values = ValoriDinTabela(typeName, tableFile_);
  return values;
}

}  // namespace generator
