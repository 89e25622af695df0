// The generator's small text-template engine: parameters substituted into
// {NAME} places, and named sections into which generated lines are inserted.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace generator {

using Lines = std::vector<std::string>;

std::string Trim(const std::string& s);
std::string LowerAscii(std::string s);
std::string UpperAscii(std::string s);
int LeadingBlanks(const std::string& s);

// Template parameters: names compared without case; a pushed scope is a copy
// of its parent and is dropped again by Restore.
class TListaParametriTemplate {
 public:
  TListaParametriTemplate() : scopes_(1) {}
  void Seteaza(const std::string& name, const std::string& value) { scopes_.back()[UpperAscii(name)] = value; }
  // Pushes a scope and sets one parameter in it.
  void SeteazaParametruLocal(const std::string& name, const std::string& value) {
    scopes_.push_back(scopes_.back());
    Seteaza(name, value);
  }
  void RestaureazaParametri() {
    if (scopes_.size() > 1) scopes_.pop_back();
  }
  const std::string* Cauta(const std::string& name) const;

 private:
  std::vector<std::map<std::string, std::string>> scopes_;
};

class TTemplateHelper {
 public:
  TListaParametriTemplate Parametri;
  Lines Linii;

  std::string Substituie(const std::string& text) const;
  void AdaugaLinie(const std::string& line) { Linii.push_back(Substituie(line)); }
  void AdaugaLinii(const Lines& lines) {
    for (const auto& l : lines) AdaugaLinie(l);
  }
  // Inserts the substituted lines before the end marker of the section,
  // shifted to the section's indentation (-1: that of its start marker).
  void InsereazaInSectiune(const std::string& section, const Lines& lines, int indentation = -1);
  void StergeMarcaje();
  std::string Text() const;
};

// A module's list of used modules: each name once (without case), sorted.
class TUsesListHelper {
 public:
  void Adauga(const std::string& name);
  const std::vector<std::string>& Nume() const { return names_; }
  // "uses A, B, ...;" broken after the first ", " that takes a line beyond
  // 80 characters, continuation lines indented by five blanks.
  Lines Layout() const;

 private:
  std::vector<std::string> names_;
};

}  // namespace generator
