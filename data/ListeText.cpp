/*
 * Turns a list of texts into one text and back, in two forms. The comma form quotes items that
 * would otherwise be ambiguous, and its reader undoes the quoting; the line form ends each item
 * with CR LF, and its reader also takes lone CR or LF breaks. The functions share no state.
 */
#include "data/ListeText.h"

#include <algorithm>

namespace data {

namespace {
bool Blank(unsigned char c) { return c >= 1 && c <= 32; }
}  // namespace

AnsiString ScrieFormaCuVirgule(const TListaTexte& items) {
  // An empty list gives an empty text, so a list holding one empty item is written as two quotes;
  // without this it would read back as no items.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  AnsiString out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    const AnsiString& item = items[i];
    bool quote = false;
    for (unsigned char c : item)
      if (c <= 32 || c == '"' || c == ',') quote = true;
    if (!quote) {
      out += item;
      continue;
    }
    out += '"';
    for (char c : item) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

TListaTexte CitesteFormaCuVirgule(const AnsiString& text) {
  TListaTexte items;
  size_t p = 0;
  // The text ends at its first NUL, as the original's character scan did.
  const size_t n = std::min(text.size(), text.find('\0'));
  auto skipBlanks = [&] {
    while (p < n && Blank(static_cast<unsigned char>(text[p]))) ++p;
  };
  skipBlanks();
  while (p < n) {
    AnsiString item;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          // Two quotes in a row inside quotes stand for one, so "a""b" in quotes reads as a"b; a
          // missing closing quote lets the item run to the end.
          if (p + 1 < n && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;
          break;
        }
        item += text[p++];
      }
    } else {
      while (p<n&& static_cast<unsigned char>(text[p])> 32 && text[p] != ',') item += text[p++];
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (p < n && text[p] == ',') {
      ++p;
      skipBlanks();
      if (p == n) items.emplace_back();  // a comma at the very end adds an empty item
    }
  }
  return items;
}

AnsiString ScrieFormaText(const TListaTexte& items) {
  AnsiString out;
  for (const auto& item : items) {
    out += item;
    out += "\r\n";
  }
  return out;
}

TListaTexte CitesteFormaText(const AnsiString& text) {
  TListaTexte items;
  size_t p = 0;
  const size_t n = text.size();
  while (p < n) {
    size_t start = p;
    while (p < n && text[p] != '\r' && text[p] != '\n') ++p;
    items.push_back(text.substr(start, p - start));
    // CR followed by LF counts as one break; an empty line between breaks gives an empty item.
    if (p < n && text[p] == '\r') ++p;
    if (p < n && text[p] == '\n') ++p;
  }
  return items;
}

}  // namespace data
