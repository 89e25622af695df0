// The fuzz pass of the tax-sheet program's "date.txt": the reviewed sheets
// files and a file of the older layout, mutated with a fixed seed (bytes
// changed, fields replaced by edge texts, a value written twice or dropped,
// a line cut, lines run together or emptied) and loaded as the program loads
// it at start, each under the watchdog. Every line of every mutation is
// either read in the file's layout (the older one only when no line has the
// current length) with exactly its number of fields, with each month's
// figures where that layout puts them, or set aside and reported with the
// whole file kept; a line read otherwise counts as a failure. A load with lines set aside is not
// saved over unasked; one without saves and loads again whole. Never a
// crash, a hang or another kind of exception. QUENDEL_FUZZ_ITERATIONS
// mutations (a few hundred by default).
#include <gtest/gtest.h>

#include <QDir>
#include <optional>
#include <random>
#include <set>
#include <string_view>

#include "platform/Exceptions.h"
#include "taxsheets/DocFise.h"
#include "tests/data/FuzzMutatii.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;

namespace {

// The positions of the fields between commas outside "#" texts, as the line
// separates them; (begin, end) of each field in the text.
std::vector<std::pair<qsizetype, qsizetype>> Campuri(const QByteArray& b, qsizetype de, qsizetype la) {
  std::vector<std::pair<qsizetype, qsizetype>> r;
  bool text = false;
  qsizetype inceput = de;
  const char* const d = b.constData();
  for (qsizetype i = de; i < la; ++i) {
    if (d[i] == '#') text = !text;
    if (d[i] == ',' && !text) {
      r.push_back({inceput, i});
      inceput = i + 1;
    }
  }
  r.push_back({inceput, la});
  return r;
}

// A line of the file (begin, end), chosen at random.
std::pair<qsizetype, qsizetype> OLinie(const QByteArray& b, std::mt19937& aleator) {
  QList<qsizetype> capete{-1};
  const char* const d = b.constData();
  for (qsizetype i = 0, n = b.size(); i < n; ++i)
    if (d[i] == '\n') capete << i;
  const qsizetype k = static_cast<qsizetype>(aleator() % static_cast<uint32_t>(capete.size()));
  const qsizetype de = capete[k] + 1;
  qsizetype la = k + 1 < capete.size() ? capete[k + 1] : b.size();
  if (la > de && b[la - 1] == '\r') --la;
  return {de, la};
}

// A field of a line (between commas) replaced by an edge text.
QByteArray CampSchimbat(QByteArray b, std::mt19937& aleator) {
  static const char* const texte[] = {"",           "-1",         "99999999999999999999", "#", "##X",  "#A,B#", "1e9",
                                      "31/02/2010", "99/99/9999", "-99999999999",         ",", "0,00", "12X"};
  std::vector<qsizetype> virgule;
  const char* const d = b.constData();
  for (qsizetype i = 0, n = b.size(); i < n; ++i)
    if (d[i] == ',') virgule.push_back(i);
  if (virgule.size() < 2) return b;
  const qsizetype k = static_cast<qsizetype>(aleator() % static_cast<uint32_t>(virgule.size() - 1));
  const qsizetype de = virgule[k] + 1, la = virgule[k + 1];
  return b.left(de) + texte[aleator() % std::size(texte)] + b.mid(la);
}

// The damage that shifts a line: a value written twice or dropped, two lines
// run together, a line emptied.
QByteArray Deplasat(QByteArray b, std::mt19937& aleator) {
  const auto [de, la] = OLinie(b, aleator);
  const auto campuri = Campuri(b, de, la);
  const auto [a, z] = campuri[aleator() % campuri.size()];
  switch (aleator() % 5) {
    case 4:  // the line cut to the older layout's length
      return campuri.size() > 169 ? b.left(campuri[168].second) + b.mid(la) : b;
    case 0:  // a value written twice
      return b.left(z) + "," + b.mid(a, z - a) + b.mid(z);
    case 1:  // a value dropped, with its comma
      return z < la ? b.left(a) + b.mid(z + 1) : b.left(a > de ? a - 1 : a) + b.mid(z);
    case 2:  // the line's end lost
      return la < b.size() ? b.left(la) + b.mid(la + (b.mid(la, 2) == "\r\n" ? 2 : 1)) : b;
    default:  // the line emptied
      return b.left(de) + b.mid(la);
  }
}

// The lines as the program separates them: CR, LF or CR LF end a line; a
// last line without an end counts when it is not empty.
std::vector<QByteArray> Linii(const QByteArray& b) {
  std::vector<QByteArray> r;
  const char* const d = b.constData();
  const qsizetype n = b.size();
  qsizetype inceput = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = d[i];
    if (c == '\r' || c == '\n') {
      r.emplace_back(d + inceput, i - inceput);
      if (c == '\r' && i + 1 < n && d[i + 1] == '\n') ++i;
      inceput = i + 1;
    }
  }
  if (inceput < n) r.emplace_back(d + inceput, n - inceput);
  return r;
}

// The values of a line by the four-state rule of the file (a quoted value
// keeps its "#"; the empty value after a final "," is a field too); none
// when the line breaks the rule (a letter after a closing "#", a text left
// open).
std::optional<std::vector<std::string_view>> Valori(const QByteArray& linie) {
  std::vector<std::string_view> v;
  if (linie.isEmpty()) return v;
  v.reserve(256);
  enum { Inceput, Text, DupaText, Simplu } stare = Inceput;
  const char* const d = linie.constData();
  const qsizetype n = linie.size();
  qsizetype inceput = 0;  // where the value in progress starts
  for (qsizetype i = 0; i < n; ++i) {
    const char c = d[i];
    switch (stare) {
      case Inceput:
        inceput = i;
        if (c == ',')
          v.emplace_back();
        else
          stare = c == '#' ? Text : Simplu;
        break;
      case Text:
        if (c == '#') {
          v.emplace_back(d + inceput, size_t(i + 1 - inceput));
          stare = DupaText;
        }
        break;
      case DupaText:
        if (c != ',') return std::nullopt;
        stare = Inceput;
        break;
      case Simplu:
        if (c == ',') {
          v.emplace_back(d + inceput, size_t(i - inceput));
          stare = Inceput;
        }
        break;
    }
  }
  if (stare == Text) return std::nullopt;
  if (stare == Simplu) v.emplace_back(d + inceput, size_t(n - inceput));
  if (stare == Inceput) v.emplace_back();
  return v;
}

// A numeric field as the month holds it: none for Null, else its integer.
std::optional<long long> Numar(std::string_view camp) {
  if (camp.empty()) return std::nullopt;
  return TextInInt64(std::string(camp.substr(0, camp.find('.'))));
}
std::optional<long long> Numar(const Valoare& v) {
  return v.EsteNul() ? std::nullopt : std::optional<long long>(v.CaInt64());
}

struct Cifre {
  int citite = 0, cuLiniiDeoparte = 0, liniiDeoparte = 0, citeCuAltFormat = 0;
};

// Checks one load against the file: each line read is read in the layout of
// its own length, with its figures where that layout puts them; returns the
// number of lines read otherwise.
int CititeCuAltFormat(const QByteArray& b, const TDocFise& doc, int n) {
  std::set<int> deoparte;
  for (const TLinieDeteriorata& d : doc.LiniiDeteriorate()) deoparte.insert(d.Numar);
  const std::vector<QByteArray> linii = Linii(b);
  std::vector<std::optional<std::vector<std::string_view>>> valori;
  valori.reserve(linii.size());
  for (const QByteArray& l : linii) valori.push_back(Valori(l));
  // The file's layout: the older one only when no line has the current length.
  bool fisierVechi = false;
  for (const auto& v : valori) {
    if (v && v->size() == 184) {
      fisierVechi = false;
      break;
    }
    if (v && v->size() == 169) fisierVechi = true;
  }
  int gresite = 0, fisa = 0;
  for (int i = 0; i < int(linii.size()); ++i) {
    if (deoparte.count(i + 1)) continue;
    const auto& v = valori[size_t(i)];
    const bool curenta = !fisierVechi && v && v->size() == 184, veche = fisierVechi && v && v->size() == 169;
    if (!curenta && !veche) {
      ADD_FAILURE() << "mutation " << n << ": line " << i + 1 << " of "
                    << (v ? std::to_string(v->size()) + " values" : std::string("a broken text"))
                    << " was read and not reported";
      ++gresite;
      continue;
    }
    if (Numar((*v)[0]) == 0) continue;  // the employer's line
    if (fisa >= doc.Fise().Numar()) {
      ADD_FAILURE() << "mutation " << n << ": line " << i + 1 << " is neither a sheet nor reported";
      ++gresite;
      continue;
    }
    const TInfoFisa& f = *doc.Fise().Fisa(fisa++);
    bool bine = true;
    for (int m = 1; m <= 12 && bine; ++m) {
      const size_t p = curenta ? 119 + 5 * size_t(m - 1) : 119 + 4 * size_t(m - 1);
      const size_t d = curenta ? p + 1 : p;
      bine = (curenta ? Numar(f.BRUT[m]) == Numar((*v)[p]) : f.BRUT[m].EsteNul()) &&
             Numar(f.DEDU[m]) == Numar((*v)[d]) && Numar(f.VENIT[m]) == Numar((*v)[d + 2]) &&
             Numar(f.IMPOZIT[m]) == Numar((*v)[d + 3]);
    }
    if (!bine) {
      ADD_FAILURE() << "mutation " << n << ": the figures of line " << i + 1 << " are not where its layout puts them";
      ++gresite;
    }
  }
  EXPECT_EQ(fisa, doc.Fise().Numar()) << "mutation " << n << ": sheets that no line holds";
  return gresite;
}

}  // namespace

TEST(FuzzDate, EveryLineOfAMutatedFileIsReadInItsLayoutOrReported) {
  taxtest::DocumentTest t;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  testsupport::ScopedEnv raspunsuri("QUENDEL_ANSWERS", "");
  const QString fisier = DirectorProgram() + QStringLiteral("date.txt");
  QByteArray sapte = taxtest::Fixture("fise_sapte.txt");
  sapte = sapte.mid(sapte.indexOf('\n') + 1);  // its sheets, without a second employer line
  // A file of the current layout and one of the older layout; the program
  // writes no file of both.
  const QByteArray curent = taxtest::Fixture("fise.txt") + sapte;
  const QByteArray veche = taxtest::Fixture("linie_veche.txt");
  const QByteArray vechi = taxtest::Fixture("angajator_vechi.txt") + veche + veche + veche;
  ASSERT_FALSE(sapte.isEmpty()) << "the sheets fixtures are missing";
  ASSERT_EQ(Linii(curent).size(), 10u);
  ASSERT_EQ(Linii(vechi).size(), 4u);
  fuzz::Watchdog watchdog("date.txt");
  const int numar = fuzz::NumarIteratii(300);
  Cifre cifre;
  for (int n = 0; n < numar; ++n) {
    std::mt19937 aleator(static_cast<uint32_t>(4000000 + n));
    QByteArray b = n % 4 == 3 ? vechi : curent;
    for (int k = 0, m = 1 + static_cast<int>(aleator() % 3); k < m; ++k) {
      switch (aleator() % 3) {
        case 0:
          b = CampSchimbat(b, aleator);
          break;
        case 1:
          b = Deplasat(b, aleator);
          break;
        default:
          b = fuzz::Mutat(b, aleator);
          break;
      }
    }
    // Nothing of the previous mutation stays: its copy aside, its tax-office file.
    QDir(t.root.Native(DirectorProgram())).removeRecursively();
    t.root.WriteFile(fisier, b);
    const auto guard = watchdog.Input(n);
    platform::ResetHeadlessAnswers();
    TDocFise doc;
    DocumentFise() = &doc;
    try {
      IncarcaDocumentul();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "mutation " << n << ": " << e.what();
      DocumentFise() = &t.doc;
      continue;
    }
    cifre.citeCuAltFormat += CititeCuAltFormat(b, doc, n);
    for (const TLinieDeteriorata& d : doc.LiniiDeteriorate()) {
      EXPECT_FALSE(d.Motiv.contains(QLatin1String("is not a valid")) || d.Motiv.contains(QLatin1String("Invalid")))
          << "mutation " << n << ": " << d.Motiv.toStdString();
      EXPECT_LE(d.Motiv.size(), 300) << "mutation " << n;
    }
    if (!doc.LiniiDeteriorate().empty()) {
      ++cifre.cuLiniiDeoparte;
      cifre.liniiDeoparte += int(doc.LiniiDeteriorate().size());
      EXPECT_EQ(t.root.ReadFile(doc.CopieFisier), b) << "mutation " << n;
      // The end's save, answered by default, keeps the file.
      try {
        EXPECT_FALSE(SalveazaDocumentul()) << "mutation " << n;
      } catch (const std::exception& e) {
        ADD_FAILURE() << "mutation " << n << ": " << e.what();
      }
      EXPECT_EQ(t.root.ReadFile(fisier), b) << "mutation " << n;
    } else {
      ++cifre.citite;
      // What loads whole saves and loads again, whole.
      try {
        EXPECT_TRUE(SalveazaDocumentul());
        TDocFise inapoi;
        DocumentFise() = &inapoi;
        IncarcaDocumentul();
        EXPECT_EQ(inapoi.Fise().Numar(), doc.Fise().Numar()) << "mutation " << n;
        EXPECT_TRUE(inapoi.LiniiDeteriorate().empty()) << "mutation " << n;
      } catch (const std::exception& e) {
        ADD_FAILURE() << "mutation " << n << " loaded, then: " << e.what();
      }
    }
    DocumentFise() = &t.doc;
  }
  EXPECT_GT(cifre.citite, 0);
  EXPECT_GT(cifre.cuLiniiDeoparte, 0);
  EXPECT_EQ(cifre.citeCuAltFormat, 0);
  std::printf(
      "%d mutations of date.txt: %d loaded whole, %d with %d damaged lines set aside and reported, %d lines read "
      "with another layout\n",
      numar, cifre.citite, cifre.cuLiniiDeoparte, cifre.liniiDeoparte, cifre.citeCuAltFormat);
}
