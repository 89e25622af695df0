#include "calculation/ListaColoane.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <set>

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace calculation {

namespace {

// Field k (from 0) of a "name|group|flag" text, the fields split at every
// "|"; none past the last field (field 0, the name, is always there).
std::optional<std::string_view> CampulTextului(std::string_view text, size_t k) {
  size_t inceput = 0;
  for (; k > 0; --k) {
    const size_t p = text.find('|', inceput);
    if (p == std::string_view::npos) return std::nullopt;
    inceput = p + 1;
  }
  const size_t p = text.find('|', inceput);
  return text.substr(inceput, p == std::string_view::npos ? std::string_view::npos : p - inceput);
}

bool CaIntreg(std::string_view text, int32_t& valoare) {
  // The lists write their numbers as plain digits, a "-" before them at
  // most: those are read in place, any other text as Qt reads it (blanks
  // around it, a "+", a number past the 32 bits).
  const size_t semn = !text.empty() && text[0] == '-' ? 1 : 0;
  const size_t cifre = text.size() - semn;
  const auto cifra = [](char c) { return c >= '0' && c <= '9'; };
  if (cifre > 0 && cifre <= 9 && std::all_of(text.begin() + static_cast<ptrdiff_t>(semn), text.end(), cifra)) {
    int32_t v = 0;
    for (size_t i = semn; i < text.size(); ++i) v = v * 10 + (text[i] - '0');
    valoare = semn ? -v : v;
    return true;
  }
  bool ok = false;
  const int v = QString::fromLatin1(text.data(), static_cast<int>(text.size())).trimmed().toInt(&ok);
  if (ok) valoare = v;
  return ok;
}

AnsiString Zecimal(int64_t v) { return std::to_string(v); }

// The value text of a hundredths figure (whole part, comma, two digits).
AnsiString Sutimi(int64_t v) {
  const bool negativ = v < 0;
  const uint64_t a = negativ ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  AnsiString rest = std::to_string(a % 100);
  if (rest.size() < 2) rest = "0" + rest;
  return (negativ ? "-" : "") + std::to_string(a / 100) + "," + rest;
}

bool ScrieFisier(const QString& caleWindows, const QByteArray& continut) {
  // A scratch listing, made anew through the folder layer: a link or a
  // special file under its name is named and left, never written through.
  QFile f;
  if (!platform::OpenForWriting(f, platform::NativePath(caleWindows), /*create=*/true)) return false;
  return f.write(continut) == continut.size();
}

}  // namespace

int32_t GrupaTextului(const AnsiString& text) {
  int32_t g = 0;
  if (const auto c = CampulTextului(text, 1)) CaIntreg(*c, g);
  return g;
}

AnsiString FlagulTextului(const AnsiString& text) {
  const auto c = CampulTextului(text, 2);
  return c ? AnsiString(*c) : AnsiString("1");
}

void TIndexGrupe::Actualizeaza(const std::vector<AnsiString>& texte) {
  index_.clear();
  index_.reserve(texte.size());
  for (const auto& t : texte) {
    // A text without a flag counts as flag 1.
    int32_t flag = 1;
    if (const auto f = CampulTextului(t, 2)) CaIntreg(*f, flag);
    // A text not checked at reading (a column file typed by hand) must not
    // overflow the entry.
    index_.push_back(static_cast<int32_t>(
        std::clamp<int64_t>(static_cast<int64_t>(GrupaTextului(t)) * 100 + flag, INT32_MIN, INT32_MAX)));
  }
}

int TIndexGrupe::Cauta(int32_t grupa) const {
  for (int i = 0; i < static_cast<int>(index_.size()); ++i)
    if (index_[i] / 100 == grupa) return i;
  return -1;
}

bool TIndexGrupe::GrupaActiva(int32_t grupa) const {
  const int i = Cauta(grupa);
  if (i < 0) return true;
  const int f = index_[i] % 100;
  return f == 1 || f == 2 || f == 4;
}

bool TIndexGrupe::GrupaVizibila(int32_t grupa) const {
  const int i = Cauta(grupa);
  if (i < 0) return true;
  const int f = index_[i] % 100;
  return f == 2 || f == 3 || f == 4;
}

int32_t TIndexGrupe::PozitiaGrupei(int32_t grupa) const { return std::max(Cauta(grupa), 0); }

void AscundeGrupaInTexte(std::vector<AnsiString>& texte, int32_t grupa) {
  for (auto& t : texte) {
    if (GrupaTextului(t) != grupa) continue;
    t = AnsiString(*CampulTextului(t, 0)) + "|" + Zecimal(grupa) + "|0";
    return;
  }
}

AnsiString TextRata(int64_t r) { return r % 100 != 0 ? Sutimi(r) : Zecimal(r / 100); }

AnsiString CaptieContributieCas(int32_t coeficient) { return "Contributie CAS (" + Sutimi(coeficient) + "%)"; }

std::vector<AnsiString> ReparaListaColoane(const std::vector<AnsiString>& texte,
                                           const std::vector<std::pair<AnsiString, int32_t>>& coloane,
                                           int32_t dataCalculSalarii, int32_t coeficientContributieCas) {
  auto areColoana = [&](int32_t special) {
    return std::any_of(coloane.begin(), coloane.end(), [&](const auto& c) { return c.second == special; });
  };
  std::vector<AnsiString> nou;
  for (const auto& t : texte) {
    const int32_t g = GrupaTextului(t);
    if (g >= 500000) {
      if (areColoana(g)) nou.push_back(t);
    } else if (g == 1410) {
      const AnsiString nume = dataCalculSalarii != 0 ? CaptieContributieCas(coeficientContributieCas)
                                                     : AnsiString("Pensie suplimentara (5%)");
      nou.push_back(nume + "|1410|" + FlagulTextului(t));
    } else {
      nou.push_back(t);
    }
  }
  for (const auto& [nume, special] : coloane) {
    if (special <= 500000) continue;
    const bool listat =
        std::any_of(nou.begin(), nou.end(), [&](const AnsiString& t) { return GrupaTextului(t) == special; });
    if (listat) continue;
    int dupa = -1;
    for (int i = 0; i < static_cast<int>(nou.size()); ++i)
      if (FlagulTextului(nou[i]) != "2") dupa = i;
    if (dupa < 0) dupa = 0;
    const AnsiString text = nume + "|" + Zecimal(special) + "|1";
    // An empty list has no first text to follow: the text is appended.
    if (nou.empty())
      nou.push_back(text);
    else
      nou.insert(nou.begin() + dupa + 1, text);
  }
  return nou;
}

bool RamaneInStat(const TInfoColoana& c, const TIndexGrupe& index, const TConfigurareVarianta& cfg) {
  if (!index.GrupaActiva(c.Grupa)) return false;
  const int32_t s = c.SpecialId;
  if (s == 9351 && !cfg.AfisezProcentSporPCO) return false;
  if (s == 9361 && !cfg.AfisezSporPCO) return false;
  if (cfg.DataCalculSalarii == 0) return !(s == 1402 || s == 1404 || s == 75253);
  if (cfg.Maschez829 || cfg.CompensareaDupaBrut) return !(s == 1402 || s == 1404 || s == 75000);
  return s != 75000;
}

void OrdoneazaDupaPozitie(int numar, const std::function<int32_t(int)>& pozitie,
                          const std::function<void(int, int)>& schimba) {
  bool schimbat = true;
  while (schimbat) {
    schimbat = false;
    for (int i = 0; i + 1 < numar; ++i) {
      if (pozitie(i + 1) < pozitie(i)) {
        schimba(i, i + 1);
        schimbat = true;
      }
    }
  }
}

int ColoanaCeaMaiApropiataDe1140(const std::vector<int32_t>& grupe) {
  int cea = -1;
  int64_t distanta = 0;
  for (int i = 0; i < static_cast<int>(grupe.size()); ++i) {
    const int64_t d = std::llabs(static_cast<int64_t>(grupe[i]) - 1140);
    if (cea < 0 || d < distanta) {
      cea = i;
      distanta = d;
    }
  }
  return cea;
}

void OrdoneazaColoaneOug(int numar, const std::function<int32_t(int)>& grupa, const std::function<bool(int)>& inOug123,
                         const std::function<void(int, int)>& schimba) {
  bool schimbat = true;
  while (schimbat) {
    schimbat = false;
    for (int i = 0; i + 1 < numar; ++i) {
      const int32_t a = grupa(i), b = grupa(i + 1);
      bool schimb = false;
      if (a == 1140 && b == 1140)
        schimb = !inOug123(i) && inOug123(i + 1);
      else if (a == 1140 && b == 1143)
        schimb = !inOug123(i);
      else if (a == 1143 && b == 1140)
        schimb = inOug123(i + 1);
      if (schimb) {
        schimba(i, i + 1);
        schimbat = true;
      }
    }
  }
}

AnsiString CaptieCASS(int32_t anLuna) {
  if (anLuna >= 200807) return "CASS (5,5%)";
  if (anLuna / 100 >= 2003) return "CASS (6,5%)";
  return "CASS (7%)";
}

AnsiString AntetCASS(int32_t anLuna) {
  if (anLuna >= 200807) return "CASS|(5,5%)";
  if (anLuna / 100 >= 2003) return "CASS|(6,5%)";
  return "CASS|(7%)";
}

AnsiString CaptieSomaj(int32_t an, int64_t rata) {
  if (an < 2004) return "Somaj (1%)";
  return "Somaj (" + TextRata(rata) + "%)";
}

AnsiString AntetSomaj(int32_t anLuna, int64_t rata) {
  if (anLuna < 200401) return "1% somaj";
  return TextRata(rata) + "% somaj";
}

AnsiString CaptieCas(int32_t an, int64_t rata) {
  if (an < 2004) return "Contributie CAS (11,67%)";
  return "Contributie CAS (" + TextRata(rata) + "%)";
}

namespace {
// A number's decimal text where it stands: the files below list a column's
// numbers as texts, made without a text of their own for each.
struct TTextNumar {
  char Cifre[12];
  uint8_t Lungime = 0;
  std::string_view Text() const { return {Cifre, Lungime}; }
};
TTextNumar TextNumar(int32_t n) {
  TTextNumar t;
  t.Lungime = static_cast<uint8_t>(std::to_chars(t.Cifre, t.Cifre + sizeof t.Cifre, n).ptr - t.Cifre);
  return t;
}
// A number's text as a key that orders as the text's bytes do: its
// characters 4 bits each from the top, "-" below the digits and the end of
// the text below both (a text sorts before the longer ones it begins). The
// longest text, "-2147483648", takes 44 bits.
uint64_t CheiaTextului(const TTextNumar& t) {
  uint64_t k = 0;
  for (uint8_t i = 0; i < t.Lungime; ++i) {
    const char c = t.Cifre[i];
    k |= static_cast<uint64_t>(c == '-' ? 1 : c - '0' + 2) << (60 - 4 * i);
  }
  return k;
}
// The numbers' texts in the order of their bytes (digits and "-" have no
// case; a plain byte order is the case-insensitive order). Equal keys are
// equal texts, so the order among them does not show.
std::vector<TTextNumar> TexteSortate(const std::vector<int32_t>& numere) {
  std::vector<TTextNumar> texte;
  texte.reserve(numere.size());
  std::vector<std::pair<uint64_t, uint32_t>> chei;  // key, text's place
  chei.reserve(numere.size());
  for (int32_t n : numere) {
    texte.push_back(TextNumar(n));
    chei.emplace_back(CheiaTextului(texte.back()), static_cast<uint32_t>(chei.size()));
  }
  std::sort(chei.begin(), chei.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<TTextNumar> sortate;
  sortate.reserve(chei.size());
  for (const auto& c : chei) sortate.push_back(texte[c.second]);
  return sortate;
}
}  // namespace

bool ScrieInfoColoane(const std::vector<TInfoColoana>& coloane) {
  AnsiString text = "Denumire coloana\tGrupa\tID_VARIABILA\tSPECIAL_ID\tSPOR_ID\r\n";
  for (const auto& c : coloane) {
    text += c.NumeColoana;
    for (const int32_t n : {c.Grupa, c.IdVariabila, c.SpecialId, c.IdSpor}) {
      text += '\t';
      text += TextNumar(n).Text();
    }
    text += "\r\n";
  }
  return ScrieFisier(QStringLiteral("C:\\Temp\\info coloane.txt"), QByteArray::fromStdString(text));
}

std::vector<AnsiString> SorteazaCaTexte(const std::vector<int32_t>& numere) {
  std::vector<AnsiString> texte;
  texte.reserve(numere.size());
  for (const TTextNumar& t : TexteSortate(numere)) texte.emplace_back(t.Text());
  return texte;
}

bool ScrieListaIdentitati(std::vector<int32_t> iduri, std::vector<int32_t> specialIduri) {
  AnsiString text = "IDVariabila:\r\n";
  for (const TTextNumar& t : TexteSortate(iduri)) {
    text += t.Text();
    text += "\r\n";
  }
  for (int i = 0; i < 6; ++i) text += "\r\n";
  text += "SpecialID:\r\n";
  for (const TTextNumar& t : TexteSortate(specialIduri)) {
    text += t.Text();
    text += "\r\n";
  }
  return ScrieFisier(QStringLiteral("C:\\Temp\\lista.txt"), QByteArray::fromStdString(text));
}

void VerificaUnicitateaColoanelor(const std::vector<TInfoColoana>& coloane) {
  // Two ids are the same text when they are the same number: the numbers
  // sorted tell at once whether any repeats, and only then is the column
  // named looked for, in the order of the columns.
  std::vector<int32_t> iduri;
  iduri.reserve(coloane.size());
  for (const auto& c : coloane)
    if (c.IdSpor == -1) iduri.push_back(c.SpecialId);
  std::sort(iduri.begin(), iduri.end());
  if (std::adjacent_find(iduri.begin(), iduri.end()) == iduri.end()) return;
  std::set<AnsiString> vazute;
  for (size_t i = 0; i < coloane.size(); ++i) {
    const auto& c = coloane[i];
    if (c.IdSpor != -1) continue;
    const AnsiString s = Zecimal(c.SpecialId);
    if (vazute.insert(s).second) continue;
    try {
      if (platform::FileExists(QStringLiteral("C:\\primaria.work.txt"))) {
        AnsiString lista;
        for (size_t k = 0; k < coloane.size(); ++k)
          lista += (k == i ? "-> " : "") + Zecimal(coloane[k].SpecialId) + ": " + coloane[k].NumeColoana + "\r\n";
        ScrieFisier(QStringLiteral("C:\\Temp\\lista.txt"), QByteArray::fromStdString(lista));
      }
    } catch (...) {
      // The listing only helps the diagnosis; the error below is what counts.
    }
    throw platform::Exception(platform::FromAnsi(
        "Identificatorul coloanei ar trebui sa fie unic! Problema la coloana " + c.NumeColoana + " (" + s + ")"));
  }
}

}  // namespace calculation
