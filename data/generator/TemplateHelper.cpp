/*
 * Holds a module's text as a list of lines and fills it in two ways: {NAME} places are replaced
 * from the current parameter scope, and blocks of lines are inserted into sections bounded by
 * marker lines. Sections must exist before lines go into them, and the markers come out only after
 * the last insertion. TUsesListHelper separately keeps and lays out the list of used modules.
 */
#include "data/generator/TemplateHelper.h"

#include <algorithm>

#include "platform/Exceptions.h"

namespace generator {

std::string Trim(const std::string& s) {
  // Everything up to the blank counts as space, tabs and control characters included. The unsigned
  // cast keeps bytes above 127 from comparing as negative and being cut off.
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string LowerAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string UpperAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

int LeadingBlanks(const std::string& s) {
  int n = 0;
  while (n < static_cast<int>(s.size()) && s[n] == ' ') ++n;
  return n;
}

const std::string* TListaParametriTemplate::Cauta(const std::string& name) const {
  // The innermost scope is enough, because a pushed scope starts as a full copy of its parent.
  const auto& scope = scopes_.back();
  auto it = scope.find(UpperAscii(name));
  return it == scope.end() ? nullptr : &it->second;
}

// Works in one pass, so braces inside an inserted value are not expanded again. Unknown names stay
// as written, braces included. With NUME set to Cod1, "{a{NUME}" becomes "{aCod1".
std::string TTemplateHelper::Substituie(const std::string& text) const {
  std::string out;
  std::string name;
  bool inName = false;
  for (char c : text) {
    if (!inName) {
      if (c == '{') {
        inName = true;
        name.clear();
      } else {
        out += c;
      }
    } else if (c == '{') {
      // A brace inside a name: what was gathered is plain text after all.
      out += '{';
      out += name;
      name.clear();
    } else if (c == '}') {
      inName = false;
      if (const std::string* v = Parametri.Cauta(name))
        out += *v;
      else
        out += '{' + name + '}';
    } else {
      name += c;
    }
  }
  // A brace left open at the end of the text, as in a code line ending in "{", is put back.
  if (inName) out += '{' + name;
  return out;
}

void TTemplateHelper::InsereazaInSectiune(const std::string& section, const Lines& lines, int indentation) {
  const std::string start = "<<" + LowerAscii(section) + ">>";
  const std::string end = "<<<" + LowerAscii(section) + ">>>";
  // The search runs to the end without a break, so the last matching start marker wins; the end
  // marker is the first match after it.
  int startIdx = -1;
  for (int i = 0; i < static_cast<int>(Linii.size()); ++i)
    if (LowerAscii(Trim(Linii[i])) == start) startIdx = i;
  if (startIdx < 0)
    throw platform::Exception("Sectiunea \"" + section + "\" NU exista! Textul trebuie sa includa, undeva, linia \"<<" +
                              section + ">>\" pentru a marca inceputul sectiunii");
  int endIdx = -1;
  for (int i = startIdx + 1; i < static_cast<int>(Linii.size()); ++i)
    if (LowerAscii(Trim(Linii[i])) == end) {
      endIdx = i;
      break;
    }
  const int markerIndent = LeadingBlanks(Linii[startIdx]);
  if (endIdx < 0) {
    // The missing end marker is created right below the start. Later calls insert before it, so
    // successive blocks keep the order of the calls.
    endIdx = startIdx + 1;
    Linii.insert(Linii.begin() + endIdx, std::string(markerIndent, ' ') + "<<<" + section + ">>>");
  }
  const int indent = indentation >= 0 ? indentation : markerIndent;
  Lines subst;
  // The smallest indentation among non-blank lines is removed from each of them, which keeps their
  // relative shape: leads of 4 and 6 with an indent of 2 become 2 and 4.
  int minIndent = -1;
  for (const auto& l : lines) {
    subst.push_back(Substituie(l));
    if (!Trim(subst.back()).empty()) {
      const int lead = LeadingBlanks(subst.back());
      if (minIndent < 0 || lead < minIndent) minIndent = lead;
    }
  }
  if (minIndent < 0) minIndent = 0;
  for (auto& l : subst) {
    if (Trim(l).empty()) {
      l.clear();
      continue;
    }
    l = std::string(indent, ' ') + l.substr(minIndent);
  }
  Linii.insert(Linii.begin() + endIdx, subst.begin(), subst.end());
}

void TTemplateHelper::StergeMarcaje() {
  // Takes out start and end markers alike; an insertion after this finds no section and throws.
  std::erase_if(Linii, [](const std::string& l) {
    const std::string t = Trim(l);
    return t.size() > 3 && t.starts_with("<<") && t.ends_with(">>");
  });
}

std::string TTemplateHelper::Text() const {
  std::string out;
  for (const auto& l : Linii) out += l + '\n';
  return out;
}

void TUsesListHelper::Adauga(const std::string& name) {
  const std::string key = LowerAscii(name);
  // The search needs names_ sorted by lower-cased name, which inserting at pos preserves. A
  // repeated name keeps its first spelling.
  auto pos = std::lower_bound(names_.begin(), names_.end(), key,
                              [](const std::string& a, const std::string& k) { return LowerAscii(a) < k; });
  if (pos != names_.end() && LowerAscii(*pos) == key) return;
  names_.insert(pos, name);
}

Lines TUsesListHelper::Layout() const {
  Lines out;
  if (names_.empty()) return out;
  std::string line = "uses " + names_[0];
  for (size_t i = 1; i < names_.size(); ++i) {
    line += ", ";
    // The length is tested after the comma is added and before the next name, so a finished line
    // may exceed 80 and ends in a comma and a blank.
    if (line.size() > 80) {
      out.push_back(line);
      line = "     ";
    }
    line += names_[i];
  }
  out.push_back(line + ";");
  return out;
}

}  // namespace generator
