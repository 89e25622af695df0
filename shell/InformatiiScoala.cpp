/*
 * Carries institution records between three forms: sections of an initialisation file, texts of
 * eleven lines, and one scrambled registry value. An import reads the file into plain records,
 * copies them into TInformatiiScoala objects and hands these to ScrieListaScoli, which packs them
 * as comma text inside comma text. Reading back takes two calls: CitesteValoareaCODE unscrambles
 * the value, then ScoliDinValoare picks one item and rebuilds its records. Unusable data raises an
 * exception instead of giving a partial list.
 */
#include "shell/InformatiiScoala.h"

#include <QFile>
#include <QRegularExpression>

#include "data/ListeText.h"
#include "foundation/TextFisier.h"
#include "foundation/UVistaKey.h"
#include "foundation/WinUtil.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SafeFs.h"

namespace shell {

namespace {

// The highest accepted count: 10000 institutions still load, 10001 are refused.
constexpr int kMaximUnitati = 10000;

[[noreturn]] void IndexInAfara(const QString& mesaj) { throw platform::EStringListError(mesaj); }

// Lowers only A to Z, byte by byte. Accented letters of the code page keep their case, so names
// that differ in the case of such a letter stay different.
AnsiString MinusculeInformatiiScoala(AnsiString s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Drops every byte up to 32 at both ends; a text of blanks alone becomes empty. The cast matters:
// where char is signed, accented letters are negative and would be cut off as blanks.
AnsiString Taie(const AnsiString& s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
  return s.substr(b, e - b);
}

// An initialisation file as Windows reads it: sections and keys without
// regard to case, the first occurrence of a key wins, blanks around names and
// values dropped. The file may come from another editor: UTF-8 (with or
// without its byte-order mark) is read as such, any other text as code page
// 1250; a value the code page cannot hold is refused, naming its line.
class FisierIni {
 public:
  // A file that cannot be opened leaves the list of values empty, so each later Citeste gives its
  // default.
  explicit FisierIni(const QString& cale) {
    QFile f;
    if (!platform::OpenForReading(f, platform::NativePath(cale))) return;
    const QString tot = foundation::TextulFisierului(f.readAll());
    AnsiString sectiune;
    int numar = 0;
    // CR LF stands first in the pattern so that it counts as one line end; otherwise the line
    // numbers given in errors would run ahead.
    for (const QString& rand : tot.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
      ++numar;
      const QString t = rand.trimmed();
      // A value is checked whole; the rest of a line (names, comments) only
      // has to be found again.
      const qsizetype egalQ = t.indexOf(QLatin1Char('='));
      const bool valoare = !t.isEmpty() && t[0] != QLatin1Char(';') && t[0] != QLatin1Char('[') && egalQ >= 0;
      const AnsiString r =
          valoare ? Taie(platform::ToAnsi(t.left(egalQ))) + "=" +
                        foundation::TextDinFisierInAnsi(t.mid(egalQ + 1).trimmed(), cale, numar)
                  : Taie(platform::ToAnsi(t));
      if (r.empty() || r[0] == ';') continue;
      if (r[0] == '[') {
        const size_t inchis = r.find(']');
        // "[u0]" gives "u0"; with no closing bracket the rest of the line is the name, so
        // "[General" still opens "general".
        sectiune =
            MinusculeInformatiiScoala(Taie(r.substr(1, inchis == AnsiString::npos ? AnsiString::npos : inchis - 1)));
        continue;
      }
      // Only the first '=' separates: "a=b=c" is key "a" with value "b=c".
      const size_t egal = r.find('=');
      if (egal == AnsiString::npos) continue;
      // Section and key are joined by a line feed, which cannot occur inside a split line, so two
      // different pairs never give the same text. Keys before the first section go under an empty
      // section name.
      const AnsiString cheie = sectiune + '\n' + MinusculeInformatiiScoala(Taie(r.substr(0, egal)));
      bool exista = false;
      for (const auto& v : valori_) exista = exista || v.first == cheie;
      if (!exista) valori_.emplace_back(cheie, Taie(r.substr(egal + 1)));
    }
  }
  // The default stands in only for a key that is absent. A key written with nothing after its '='
  // gives an empty text.
  AnsiString Citeste(const AnsiString& sectiune, const AnsiString& cheie, const AnsiString& implicit) const {
    const AnsiString k = MinusculeInformatiiScoala(sectiune) + '\n' + MinusculeInformatiiScoala(cheie);
    for (const auto& v : valori_)
      if (v.first == k) return v.second;
    return implicit;
  }

 private:
  std::vector<std::pair<AnsiString, AnsiString>> valori_;
};

}  // namespace

TInformatiiScoala::TInformatiiScoala() = default;

TInformatiiScoala::TInformatiiScoala(const AnsiString& Text) { SetText(Text); }

AnsiString TInformatiiScoala::Text() const {
  return data::ScrieFormaText(data::TListaTexte(std::begin(linii_), std::end(linii_)));
}

void TInformatiiScoala::SetText(const AnsiString& Text) {
  const data::TListaTexte linii = data::CitesteFormaText(Text);
  // The count is checked before the first copy, so a refused text leaves the record as it was.
  // Lines past the eleventh are ignored.
  if (linii.size() < 11)
    IndexInAfara(QString::fromUtf8("Datele şcolii au %1 rânduri în loc de 11: completaţi din nou datele şcolii.")
                     .arg(linii.size()));
  for (int i = 0; i < 11; ++i) linii_[i] = linii[size_t(i)];
}

const AnsiString& TInformatiiScoala::Linie(int Index) const {
  if (Index < 0 || Index > 10)
    IndexInAfara(QString::fromUtf8("Eroare a programului: datele şcolii nu au rândul %1.").arg(Index + 1));
  return linii_[Index];
}

AnsiString NormalizeazaCale(const AnsiString& Text) {
  AnsiString r;
  r.reserve(Text.size());
  for (char c : Text) {
    // The slash is converted before the comparison, so mixed runs collapse too: "D:/date/\x"
    // becomes "D:\date\x".
    if (c == '/') c = '\\';
    if (c == '\\' && !r.empty() && r.back() == '\\') continue;
    r += c;
  }
  return r;
}

void CitesteListaInfoUnitate(TListaInfoUnitateImport& Lista) {
  // Emptied before the file is read, so a refused file leaves the caller an empty list and not the
  // old one.
  Lista.clear();
  const FisierIni ini(QString::fromLatin1(kFisierListaInfoUnitate));
  const int total = foundation::TextInIntreg(ini.Citeste("General", "TotalUnitati", "0"), 0);
  // Each institution not written in the file takes the default texts: a
  // damaged count would fill the memory with them.
  if (total > kMaximUnitati)
    throw platform::EListError(
        QStringLiteral("Fişierul %1 este deteriorat: \"TotalUnitati\" din secţiunea \"General\" este %2, mai mult "
                       "decât cele cel mult %3 unităţi ale unei liste. Scrieţi în el numărul unităţilor din fişier.")
            .arg(QString::fromLatin1(kFisierListaInfoUnitate))
            .arg(total)
            .arg(kMaximUnitati));
  // Sections are numbered from 0: a count of 3 reads "u0", "u1" and "u2". A zero or negative count
  // reads none.
  for (int i = 0; i < total; ++i) {
    const AnsiString s = "u" + std::to_string(i);
    TInfoUnitateImport u;
    u.Denumire = ini.Citeste(s, "Denumire", "<fara denumire>");
    u.Adresa = ini.Citeste(s, "Adresa", "");
    u.Director = ini.Citeste(s, "Director", "");
    u.IntocmitDe = ini.Citeste(s, "Cine intocmeste statul", "");
    u.Contabil = ini.Citeste(s, "Contabil", "");
    u.PrefixBD = ini.Citeste(s, "Prefix BD", "");
    Lista.push_back(std::move(u));
  }
}

void ScrieListaScoli(const std::vector<TInformatiiScoala>& Scoli) {
  data::TListaTexte inregistrari;
  for (const auto& s : Scoli) inregistrari.push_back(s.Text());
  // Five empty items in front of the list: item 5 and the last item are the same.
  data::TListaTexte valoare(5);
  // The whole list becomes one item, at index 5. Its own separators survive because the outer
  // comma text is formed over it as a single text.
  valoare.push_back(data::ScrieFormaCuVirgule(inregistrari));
  platform::TRegistry reg(foundation::CheiaRadacina());
  if (!reg.OpenKey(QString::fromLatin1(kCheieQuendel), true))
    throw platform::ERegistryException(
        QStringLiteral("Failed to create key %1").arg(QString::fromLatin1(kCheieQuendel)));
  reg.WriteString(QStringLiteral("CODE"),
                  platform::FromAnsi(foundation::CodificaCifre(data::ScrieFormaCuVirgule(valoare))));
}

void ImportaListaInfoUnitate() {
  TListaInfoUnitateImport lista;
  // The file is read completely before the registry is touched, so an exception here keeps the
  // stored list.
  CitesteListaInfoUnitate(lista);
  std::vector<TInformatiiScoala> scoli;
  for (const auto& u : lista) {
    TInformatiiScoala s;
    s.SetDenumire(u.Denumire);
    s.SetAdresa(u.Adresa);
    s.SetDirector(u.Director);
    s.SetIntocmitDe(u.IntocmitDe);
    s.SetContabil(u.Contabil);
    // The added backslash ends the path whether or not the prefix had one: "D:/date" and
    // "D:/date/" both give "D:\date\".
    s.SetCaleDate(NormalizeazaCale(u.PrefixBD + "\\"));
    scoli.push_back(std::move(s));
  }
  ScrieListaScoli(scoli);
}

// An empty result means that no value is stored, which differs from a stored value with an empty
// list.
std::optional<AnsiString> CitesteValoareaCODE() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  if (!reg.OpenKeyReadOnly(QString::fromLatin1(kCheieQuendel))) return std::nullopt;
  if (!reg.ValueExists(QStringLiteral("CODE"))) return std::nullopt;
  return foundation::DecodificaCifre(platform::ToAnsi(reg.ReadString(QStringLiteral("CODE"))));
}

std::vector<TInformatiiScoala> ScoliDinValoare(const AnsiString& Valoare, int Index) {
  const data::TListaTexte itemi = data::CitesteFormaCuVirgule(Valoare);
  if (Index < 0) {
    // Checked before the subtraction, which would otherwise leave the index at -1. With the six
    // items ScrieListaScoli writes, the last index is 5.
    if (itemi.empty()) IndexInAfara(QString::fromUtf8("Nu este păstrată nicio listă de şcoli."));
    Index = int(itemi.size()) - 1;
  }
  // The index is no longer negative here, so the conversion to an unsigned type keeps its value.
  if (size_t(Index) >= itemi.size())
    IndexInAfara(QString::fromUtf8("Lista de şcoli cu numărul %1 nu este păstrată (sunt păstrate %2).")
                     .arg(Index + 1)
                     .arg(itemi.size()));
  std::vector<TInformatiiScoala> scoli;
  // Each text passes through SetText, so a single short record raises and no list is returned.
  for (const AnsiString& text : data::CitesteFormaCuVirgule(itemi[size_t(Index)])) scoli.emplace_back(text);
  return scoli;
}

}  // namespace shell
