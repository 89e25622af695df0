#include "taxsheets/DocFise.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <functional>

#include "foundation/CopieDeteriorata.h"
#include "foundation/TextFisier.h"
#include "foundation/WinUtil.h"
#include "foundation/controls/GardaText.h"
#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"

namespace taxsheets {

std::array<Valoare, 13>& TInfoFisa::Luni(int coloana) {
  switch (coloana) {
    case 0:
      return BRUT;
    case 1:
      return DEDU;
    case 2:
      return ALTDED;
    case 3:
      return VENIT;
    default:
      return IMPOZIT;
  }
}

const std::array<Valoare, 13>& TInfoFisa::LuniDeclarate(int coloana) const {
  static const std::array<Valoare, 13> kNimic = [] {
    std::array<Valoare, 13> z;
    z.fill(Valoare::Nul());
    return z;
  }();
  if ((coloana == 1 || coloana == 2) && !LaFunctiaDeBaza()) return kNimic;
  return Luni(coloana);
}

namespace {

QString Q(const AnsiString& s) { return platform::FromAnsi(s); }

bool EsteX(const Valoare& v) { return v.EsteText() && v.CaText() == "X"; }

bool TipEgal(const Valoare& tip, long long n) {
  if (tip.EsteNul()) return false;
  try {
    return tip.CaInt64() == n;
  } catch (const platform::Exception&) {
    return false;
  }
}

AnsiString TrimDocFise(const AnsiString& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

AnsiString MinusculeAscii(AnsiString s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

std::vector<AnsiString> ImparteInLinii(const QByteArray& continut) {
  std::vector<AnsiString> linii;
  const char* const text = continut.constData();
  const qsizetype n = continut.size();
  qsizetype inceput = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      linii.emplace_back(text + inceput, size_t(i - inceput));
      if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
      inceput = i + 1;
    }
  }
  if (inceput < n) linii.emplace_back(text + inceput, size_t(n - inceput));
  return linii;
}

// The number of fields of a line, or -1 when it cannot be split.
long long CampuriLinie(const AnsiString& linie) {
  try {
    const TCampuriLinie c = ImparteLiniaDeDate(linie);
    return c.TextNeinchis ? -1 : c.Campuri;
  } catch (const platform::Exception&) {
    return -1;
  }
}

// Whether the file is in the older layout: the program writes every line of
// a file in one layout, so the older one is that of a whole older file, one
// whose lines have none of the current length. In a file of the current
// layout a line of the older length is a damaged line (a sheet cut by
// fifteen values), never an older sheet read with its months shifted.
bool FisierInFormatulVechi(const std::vector<AnsiString>& linii) {
  const long long curenta = AspectFF2005().Numar(), veche = AspectFF2005Vechi().Numar();
  bool vechi = false;
  for (const AnsiString& l : linii) {
    const long long n = CampuriLinie(l);
    if (n == curenta) return false;
    if (n == veche) vechi = true;
  }
  return vechi;
}

// Reads a line of the file into the current layout. The line is read in the
// file's own layout and only when it has that layout's number of fields,
// exactly: a line with one value too many or too few fits neither, and read
// in either it would declare every later figure in the column beside its
// own (January's gross written twice turns the year's base and tax into
// nothing).
void CitesteLinia(std::vector<Valoare>& valori, const AnsiString& linie, bool fisierVechi) {
  const TListaFragmenteDate& layout = AspectFF2005();
  const TCampuriLinie c = ImparteLiniaDeDate(linie);
  if (c.TextNeinchis) throw EEroareCitireLinie_Altele(QStringLiteral("Ultimul text al liniei nu este inchis cu \"#\""));
  if (!fisierVechi && c.Campuri == layout.Numar()) {
    CitesteValorileLiniei(layout, linie, true, valori, &c);
    return;
  }
  const TListaFragmenteDate& vechi = AspectFF2005Vechi();
  if (c.Campuri == 0) throw EEroareCitireLinie_NumarParametriNecorespunzator(QStringLiteral("Linia este goala"));
  if (!fisierVechi && c.Campuri == vechi.Numar())
    throw EEroareCitireLinie_NumarParametriNecorespunzator(
        QStringLiteral("Linia are %1 valori, cat o fisa in formatul mai vechi (fara venitul brut), dar celelalte "
                       "linii ale fisierului sunt in formatul curent, de %2 valori; o fisa nu este citita in alt "
                       "format decat al fisierului ei")
            .arg(c.Campuri)
            .arg(layout.Numar()));
  if (c.Campuri != vechi.Numar())
    throw EEroareCitireLinie_NumarParametriNecorespunzator(
        fisierVechi ? QStringLiteral("Linia are %1 valori; o fisa a fisierului, in formatul mai vechi (fara venitul "
                                     "brut), are %2 valori")
                          .arg(c.Campuri)
                          .arg(vechi.Numar())
                    : QStringLiteral("Linia are %1 valori; o fisa are %2 valori (%3 in formatul mai vechi, fara "
                                     "venitul brut)")
                          .arg(c.Campuri)
                          .arg(layout.Numar())
                          .arg(vechi.Numar()));
  std::vector<Valoare> valoriVechi;
  CitesteValorileLiniei(vechi, linie, true, valoriVechi, &c);
  // Each older field's place in the current layout (its first field of that
  // name), or -1 for a field the current layout lacks.
  static const std::vector<int> locuri = [&] {
    std::vector<int> r;
    for (int i = 0; i < vechi.Numar(); ++i) {
      const AnsiString& nume = vechi.Fragment(i)->Nume;
      int loc = -1;
      for (int j = 0; j < layout.Numar() && loc < 0; ++j)
        if (layout.Fragment(j)->Nume == nume) loc = j;
      r.push_back(loc);
    }
    return r;
  }();
  valori.assign(static_cast<size_t>(layout.Numar()), Valoare());
  for (int i = 0; i < vechi.Numar(); ++i) {
    const int loc = locuri[static_cast<size_t>(i)];
    if (loc < 0) continue;
    const Valoare& v = valoriVechi[static_cast<size_t>(i)];
    layout.Fragment(loc)->VerificaValoarea(v);
    valori[static_cast<size_t>(loc)] = v;
  }
}

// Whose line it is, from its first fields as far as they can be told apart:
// "angajatorul", "angajatul <NAME>, CNP <code>", or "angajat necunoscut".
QString AngajatulLiniei(const AnsiString& linie) {
  AnsiString campuri[3];
  int k = 0;
  enum { Inceput, Text, DupaText, Simplu } stare = Inceput;
  for (size_t i = 0; i < linie.size() && k < 3; ++i) {
    const char c = linie[i];
    if (stare == Text) {
      if (c == '#')
        stare = DupaText;
      else
        campuri[k] += c;
    } else if (c == ',') {
      ++k;
      stare = Inceput;
    } else if (stare == Inceput && c == '#') {
      stare = Text;
    } else if (stare != DupaText) {
      campuri[k] += c;
      stare = Simplu;
    }
  }
  const AnsiString tip = TrimDocFise(campuri[0]);
  if (tip == "0") return QStringLiteral("angajatorul");
  AnsiString nume = TrimDocFise(campuri[2]);
  if (nume.size() > 80) nume = nume.substr(0, 80) + "...";
  const AnsiString cod = foundation::DoarCifre(campuri[1]);
  QString r;
  if (!nume.empty()) r = Q(nume);
  if (!cod.empty() && cod.size() <= 13)
    r += (r.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("CNP ") + Q(cod);
  return r.isEmpty() ? QStringLiteral("angajat necunoscut") : QStringLiteral("angajatul ") + r;
}

QString DescriereLinie(const TLinieDeteriorata& l, const QString& fisier) {
  return QStringLiteral("Linia %1 a fisierului %2 nu poate fi citita (%3): %4")
      .arg(l.Numar)
      .arg(fisier, l.Angajat, l.Motiv);
}

// Why a file could not be written, from what the disk says about it.
QString MotivScriere(const QString& fisier, qint64 marime) {
  // Asked without following a link.
  const QString nativ = platform::NativePath(fisier);
  const platform::FsKind fel = platform::KindAt(nativ);
  if (fel == platform::FsKind::Folder) return QStringLiteral("in locul lui se afla un dosar cu acelasi nume");
  // What stands there was named on its own when it was met.
  if (fel == platform::FsKind::Link || fel == platform::FsKind::Special)
    return QStringLiteral(
        "în locul lui nu se află un fişier al programului, ci obiectul semnalat mai înainte, "
        "peste care programul nu scrie");
  const std::unique_ptr<platform::SafeDir> dosar = platform::SafeDir::OpenParentOf(nativ);
  if (!dosar) return QStringLiteral("dosarul lui nu exista");
  if (fel == platform::FsKind::File && dosar->Access(QFileInfo(nativ).fileName(), W_OK) == EACCES)
    return QStringLiteral("fisierul este protejat la scriere");
  if (dosar->Access(QStringLiteral("."), W_OK) == EACCES)
    return QStringLiteral("nu aveti drept de scriere in dosarul lui");
  if (platform::FreeDiskSpace(fisier) < marime) return QStringLiteral("discul este plin");
  return QStringLiteral("scrierea pe disc a esuat");
}

}  // namespace

TInfoPersoanaIntretinuta::TInfoPersoanaIntretinuta() : CNP(Valoare::DinText(AnsiString())) {}

TInfoPersoanaIntretinuta* TListaPersoaneIntretinute::Adauga(std::unique_ptr<TInfoPersoanaIntretinuta> p) {
  persoane_.push_back(std::move(p));
  return persoane_.back().get();
}

void TListaPersoaneIntretinute::Sterge(int i) { persoane_.erase(persoane_.begin() + i); }

// ---------------------------------------------------------------- sheet

namespace {

namespace P = pozitie_ff2005;

const AnsiString& NumeLaPozitia(int poz) { return AspectFF2005().Fragment(poz)->Nume; }

// A line's values by position: those of a list, found by the current
// layout's names, or those read by position.
struct TDinLista {
  const TListaFragmenteDate& l;
  const Valoare& operator()(int poz) const { return l.CitesteValoarea(NumeLaPozitia(poz)); }
  bool Exista(int poz) const { return l.ExistaFragment(NumeLaPozitia(poz)); }
};
struct TDinValori {
  const std::vector<Valoare>& v;
  const Valoare& operator()(int poz) const { return v.at(static_cast<size_t>(poz)); }
  bool Exista(int poz) const { return static_cast<size_t>(poz) < v.size(); }
};

template <class Sursa>
void CitesteFisa(TInfoFisa& f, const Sursa& l) {
  f.TIP = l(P::TIP);
  f.COD = l(P::COD);
  f.DENUMIRE = l(P::DENUMIRE);
  f.ADRESA = l(P::ADRESA);
  f.RECTIF = l(P::RECTIF);
  f.MISDIPL = l(P::MISDIPL);
  for (int i = 0; i < 7; ++i) f.TV[size_t(i)] = l(P::TV(i + 1));
  f.DATA_ANGAJ = l(P::DATA_ANGAJ);
  f.DATA_INCET = l(P::DATA_INCET);
  f.PersoaneIntretinute.Goleste();
  for (int k = 1; k <= 8; ++k) {
    const Valoare& cnp = l(P::CNP(k));
    if (cnp.EsteNul()) continue;
    auto p = std::make_unique<TInfoPersoanaIntretinuta>();
    p->CNP = cnp;
    for (int m = 1; m <= 12; ++m) p->L[size_t(m - 1)] = l(P::L(m, k));
    f.PersoaneIntretinute.Adauga(std::move(p));
  }
  for (int a = 0; a < 5; ++a)
    for (int m = 1; m <= 12; ++m) {
      const int poz = P::Luna(a, m);
      f.Luni(a)[size_t(m)] = l.Exista(poz) ? l(poz) : Valoare::Nul();
    }
  // The annual tax on the line is not kept (nor converted): it is always
  // computed again, so a line whose annual tax is empty still loads.
}

}  // namespace

void TInfoFisa::CitesteDinLinie(const TListaFragmenteDate& l) { CitesteFisa(*this, TDinLista{l}); }

void TInfoFisa::CitesteDinValori(const std::vector<Valoare>& valori) { CitesteFisa(*this, TDinValori{valori}); }

namespace {

// The values of a line given by position into a list, found by the
// current layout's names; a field past the layout's by its own name.
struct TInLista {
  TListaFragmenteDate& l;
  void operator()(int poz, const Valoare& v) { l.StabilesteValoarea(NumeLaPozitia(poz), v); }
  void DupaNume(const AnsiString& nume, const Valoare& v) { l.StabilesteValoarea(nume, v); }
};

// The values of a line given in the current layout's order, each checked
// and written as it comes: the line that a new list of the layout filled
// with them would write (a field not given is Null), and the same refusal
// at the same value.
class TInLinie {
 public:
  void operator()(int poz, const Valoare& v) {
    static const Valoare kNul;
    if (poz < urmatorul_) throw platform::Exception(QStringLiteral("Fragmentul %1 nu urmeaza in linie").arg(poz));
    while (urmatorul_ < poz) Scrie(kNul);
    Scrie(v);
  }
  // The layout has no field of another name (as a list of it says).
  [[noreturn]] void DupaNume(const AnsiString& nume, const Valoare&) {
    throw platform::Exception(QStringLiteral("Nu gasesc fragmentul cu numele ") + Q(nume));
  }
  // The line, once every field has its value (those not given are Null).
  AnsiString Linie() {
    static const Valoare kNul;
    while (urmatorul_ < aspect_.Numar()) Scrie(kNul);
    return std::move(linie_);
  }

 private:
  void Scrie(const Valoare& v) {
    if (urmatorul_) linie_ += ',';
    aspect_.Fragment(urmatorul_)->ScrieText(v, linie_);
    ++urmatorul_;
  }

  const TListaFragmenteDate& aspect_ = AspectFF2005();
  AnsiString linie_ = [] {
    AnsiString linie;
    linie.reserve(1024);
    return linie;
  }();
  int urmatorul_ = 0;
};

// The sheet's values into the line's fields, in the layout's order; the
// sheet stays as it is.
template <class Tinta>
void ScrieValorileFisei(const TInfoFisa& f, Tinta& l, bool declarat) {
  l(P::TIP, f.TIP);
  l(P::COD, f.COD);
  l(P::DENUMIRE, f.DENUMIRE);
  l(P::ADRESA, f.ADRESA);
  l(P::RECTIF, f.RECTIF);
  l(P::MISDIPL, f.MISDIPL);
  const bool tip2 = TipEgal(f.TIP, 2);
  const Valoare gol = Valoare::DinText(AnsiString());
  for (int i = 0; i < 7; ++i) l(P::TV(i + 1), tip2 ? f.TV[size_t(i)] : gol);
  l(P::DATA_ANGAJ, f.DATA_ANGAJ);
  l(P::DATA_INCET, f.DATA_INCET);
  const Valoare x = Valoare::DinText("X");
  for (int k = 1; k <= std::max(8, f.PersoaneIntretinute.Numar()); ++k) {
    if (k > 8) {
      // Past the layout's dependants: found by name, as a list finds them.
      const AnsiString sk = std::to_string(k);
      const TInfoPersoanaIntretinuta* p = f.PersoaneIntretinute.Persoana(k - 1);
      l.DupaNume("CNP_" + sk, p->CNP);
      for (int m = 1; m <= 12; ++m)
        l.DupaNume("L" + std::to_string(m) + "_" + sk, EsteX(p->L[size_t(m - 1)]) ? x : gol);
    } else if (k <= f.PersoaneIntretinute.Numar()) {
      const TInfoPersoanaIntretinuta* p = f.PersoaneIntretinute.Persoana(k - 1);
      l(P::CNP(k), p->CNP);
      for (int m = 1; m <= 12; ++m) l(P::L(m, k), EsteX(p->L[size_t(m - 1)]) ? x : gol);
    } else {
      for (int m = 1; m <= 12; ++m) l(P::L(m, k), gol);
    }
  }
  // The program's own file keeps the figures the sheet holds; the form and
  // the tax-office file declare those of its kind (none of the deductions
  // outside the base post). An empty month is written as 0.
  const auto luni = [&](int a) -> const std::array<Valoare, 13>& { return declarat ? f.LuniDeclarate(a) : f.Luni(a); };
  // The totals and the annual tax are those of the months as the line holds
  // them (each rounded to whole lei), so that reading the line back declares
  // the same tax.
  const Valoare zero = Valoare::DinInt64(0);
  for (int m = 1; m <= 12; ++m)
    for (int a = 0; a < 5; ++a) {
      const Valoare& v = luni(a)[size_t(m)];
      l(P::Luna(a, m), v.EsteNul() ? zero : v);
    }
  l(P::TOTAL_BRUT, Valoare::DinInt64(LeiAn(f.BRUT)));
  l(P::TOTAL_DEDU, Valoare::DinInt64(LeiAn(luni(1))));
  l(P::TOTAL_ALTE_DEDU, Valoare::DinInt64(LeiAn(luni(2))));
  l(P::TOTAL_BAZA, Valoare::DinInt64(LeiAn(f.VENIT)));
  l(P::IMPOZIT_13, Valoare::DinInt64(ImpozitAnual(f)));
}

// The sheet's empty months, once written, hold 0.
void LuniGoaleCuZero(TInfoFisa& f) {
  for (int a = 0; a < 5; ++a)
    for (int m = 1; m <= 12; ++m)
      if (f.Luni(a)[size_t(m)].EsteNul()) f.Luni(a)[size_t(m)] = Valoare::DinInt64(0);
}

}  // namespace

void TInfoFisa::ScrieInLinie(TListaFragmenteDate& l, bool declarat) {
  TInLista tinta{l};
  ScrieValorileFisei(*this, tinta, declarat);
  LuniGoaleCuZero(*this);
}

AnsiString TInfoFisa::Linie(bool declarat) const {
  TInLinie linie;
  ScrieValorileFisei(*this, linie, declarat);
  return linie.Linie();
}

// ---------------------------------------------------------------- employer

void TInfoAngajator::CitesteDinLinie(const TListaFragmenteDate& l) {
  CodFiscal = l.CitesteValoarea("COD").CaText();
  Denumire = l.CitesteValoarea("DENUMIRE").CaText();
  Adresa = l.CitesteValoarea("ADRESA").CaText();
}

void TInfoAngajator::CitesteDinValori(const std::vector<Valoare>& valori) {
  CodFiscal = valori.at(P::COD).CaText();
  Denumire = valori.at(P::DENUMIRE).CaText();
  Adresa = valori.at(P::ADRESA).CaText();
}

namespace {

// The employer's values into the line's fields (the others stay Null).
template <class Tinta>
void ScrieValorileAngajatorului(const TInfoAngajator& a, Tinta& l) {
  l(P::TIP, Valoare::DinInt64(0));
  // The fiscal code's digits, as the tax-office file's name takes them: a
  // code typed with a letter prefix ("RO1234567") would otherwise stop
  // every save.
  const AnsiString cifre = foundation::DoarCifre(a.CodFiscal);
  l(P::COD, cifre.empty() ? Valoare::Nul() : Valoare::DinInt64(TextInInt64(cifre)));
  l(P::DENUMIRE, Valoare::DinText(a.Denumire));
  l(P::ADRESA, Valoare::DinText(a.Adresa));
}

}  // namespace

AnsiString TInfoAngajator::Linie() const {
  TInLinie linie;
  ScrieValorileAngajatorului(*this, linie);
  return linie.Linie();
}

void TInfoAngajator::ScrieInLinie(TListaFragmenteDate& l) const {
  TInLista tinta{l};
  ScrieValorileAngajatorului(*this, tinta);
}

// ---------------------------------------------------------------- lists

TListaFise::~TListaFise() { Goleste(); }

TInfoFisa* TListaFise::Adauga(std::unique_ptr<TInfoFisa> fisa) {
  fise_.push_back(fisa.release());
  return fise_.back();
}

void TListaFise::Sterge(int i) {
  TInfoFisa* f = fise_.at(static_cast<size_t>(i));
  fise_.erase(fise_.begin() + i);
  if (proprietar_) delete f;
}

void TListaFise::Goleste() {
  if (proprietar_)
    for (TInfoFisa* f : fise_) delete f;
  fise_.clear();
}

void TListaFise::PreiaToate(TListaFise& alta) {
  fise_.insert(fise_.end(), alta.fise_.begin(), alta.fise_.end());
  alta.fise_.clear();
}

TListaSortataFise::TListaSortataFise(const TListaFise& lista) {
  proprietar_ = false;
  fise_ = lista.Elemente();
}

// ---------------------------------------------------------------- document

TDocFise::TDocFise() : fise_(std::make_unique<TListaFise>()) {}
TDocFise::~TDocFise() = default;

void TDocFise::Incarca(const QString& fisier) {
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(fisier)))
    throw platform::EFOpenError(QStringLiteral("Fisierul %1 nu poate fi deschis pentru citire (%2)")
                                    .arg(fisier, foundation::MotivulCitiriiEsuate(fisier)));
  const QByteArray continut = f.readAll();
  // A file saved by another editor as UTF-8 is read as such; a line holding
  // a character that code page 1250 cannot keep is a damaged one.
  std::vector<QString> faraPaginaDeCod;
  std::vector<AnsiString> linii;
  if (foundation::EsteTextUtf8(continut)) {
    const QString text = foundation::TextulFisierului(continut);
    const QByteArray utf8 = text.toUtf8();
    for (const AnsiString& l : ImparteInLinii(utf8)) {
      const QString linie = QString::fromUtf8(l.data(), qsizetype(l.size()));
      const QString lipsa = foundation::CaractereFaraPaginaDeCod(linie);
      faraPaginaDeCod.push_back(lipsa.isEmpty() ? QString() : foundation::MotivulCaracterelorFaraPaginaDeCod(lipsa));
      linii.push_back(platform::ToAnsi(linie));
    }
  } else {
    linii = ImparteInLinii(continut);
  }
  const bool fisierVechi = FisierInFormatulVechi(linii);
  int numar = 0;
  int liniaAngajatorului = 0;
  std::vector<Valoare> valori;
  for (const AnsiString& linie : linii) {
    ++numar;
    if (size_t(numar) <= faraPaginaDeCod.size() && !faraPaginaDeCod[size_t(numar - 1)].isEmpty()) {
      deteriorate_.push_back({numar, linie, AngajatulLiniei(linie), faraPaginaDeCod[size_t(numar - 1)]});
      continue;
    }
    try {
      CitesteLinia(valori, linie, fisierVechi);
      // The file has one employer line, its first: another one is a sheet
      // whose type was damaged, and taking it would replace the employer and
      // lose the sheet.
      if (TipEgal(valori[P::TIP], 0) && liniaAngajatorului)
        throw platform::Exception(
            QStringLiteral("linia angajatorului este deja linia %1 a fisierului").arg(liniaAngajatorului));
    } catch (const platform::Exception& e) {
      deteriorate_.push_back({numar, linie, AngajatulLiniei(linie), e.Message()});
      continue;
    }
    // A line of the current layout is kept as read while its record makes
    // the same line again (a line the writer cannot make is made anew).
    const auto pastreaza = [&](AnsiString& citita, AnsiString& laCitire, const std::function<AnsiString()>& face) {
      if (fisierVechi) return;
      try {
        laCitire = face();
        citita = linie;
      } catch (const platform::Exception&) {
        citita.clear();
        laCitire.clear();
      }
    };
    if (TipEgal(valori[P::TIP], 0)) {
      liniaAngajatorului = numar;
      Angajator.CitesteDinValori(valori);
      pastreaza(Angajator.LiniaCitita, Angajator.LiniaLaCitire, [&] { return Angajator.Linie(); });
    } else {
      auto fisa = std::make_unique<TInfoFisa>();
      fisa->CitesteDinValori(valori);
      TInfoFisa& f = *fisa;
      pastreaza(f.LiniaCitita, f.LiniaLaCitire, [&] { return f.Linie(false); });
      fise_->Adauga(std::move(fisa));
    }
  }
  liniiCitite_ = linii;
  octetiCititi_ = continut;
  ++incarcari_;
}

AnsiString TDocFise::TextDocument(bool declarat) { return TextDocument(declarat, nullptr); }

void TDocFise::TexteDocument(AnsiString& propriu, AnsiString& declarat) {
  std::vector<AnsiString> facute;
  propriu = TextDocument(false, &facute);
  declarat = TextDocument(true, &facute);
}

AnsiString TDocFise::TextDocument(bool declarat, std::vector<AnsiString>* facute) {
  std::vector<AnsiString> linii;
  const auto alege = [declarat](const AnsiString& facuta, const AnsiString& citita, const AnsiString& laCitire) {
    return !declarat && !citita.empty() && facuta == laCitire ? citita : facuta;
  };
  const size_t numar = fise_->Elemente().size() + 1;
  // The lines the program's own text made, for the tax-office text.
  const bool refolosite = declarat && facute && facute->size() == numar;
  if (!declarat && facute) {
    facute->clear();
    facute->reserve(numar);
  }
  const auto facuta = [&](AnsiString linie) {
    if (!declarat && facute) facute->push_back(linie);
    return linie;
  };
  linii.reserve(numar);
  linii.push_back(
      alege(refolosite ? (*facute)[0] : facuta(Angajator.Linie()), Angajator.LiniaCitita, Angajator.LiniaLaCitire));
  for (size_t i = 1; i < numar; ++i) {
    TInfoFisa* fisa = fise_->Elemente()[i - 1];
    // A sheet at its base post declares the months it keeps: its line is
    // the one just made (the months it then filled with 0 were written as 0).
    const AnsiString linie = refolosite && fisa->LaFunctiaDeBaza() ? (*facute)[i] : facuta(fisa->Linie(declarat));
    // As ScrieInLinie fills a list of the layout: the sheet's empty months
    // hold 0 once its line is made.
    LuniGoaleCuZero(*fisa);
    linii.push_back(alege(linie, fisa->LiniaCitita, fisa->LiniaLaCitire));
  }
  // Nothing changed since the one load: the file as it was read, its line
  // ends and its letters included.
  if (!declarat && incarcari_ == 1 && deteriorate_.empty() && linii == liniiCitite_)
    return AnsiString(octetiCititi_.constData(), size_t(octetiCititi_.size()));
  size_t lungime = 0;
  for (const AnsiString& l : linii) lungime += l.size() + 2;
  AnsiString text;
  text.reserve(lungime);
  for (const AnsiString& l : linii) {
    text += l;
    text += "\r\n";
  }
  return text;
}

void TDocFise::Salveaza(const QString& fisier) {
  const AnsiString text = TextDocument();
  platform::WriteFileAtomically(fisier, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

TDocFise*& DocumentFise() {
  static TDocFise* document = nullptr;
  return document;
}

QString DirectorProgram() { return QStringLiteral("C:\\Quendel\\Ravenel\\"); }

QString NumeFisierFinante(const AnsiString& codFiscal) {
  const AnsiString cifre = foundation::DoarCifre(codFiscal);
  if (cifre.empty()) return QString();
  return QStringLiteral("210_%1_%2.txt").arg(kAnFiscal).arg(Q(cifre));
}

void IncarcaDocumentul() {
  const QString fisier = DirectorProgram() + QStringLiteral("date.txt");
  TDocFise& doc = *DocumentFise();
  // A link (a dangling one too) or a special file in its place is named
  // once, here, by the folder layer, which then names it no more; it is
  // never read nor saved over.
  const QString nativ = platform::NativePath(fisier);
  const platform::FsKind fel = platform::KindAt(nativ);
  if (fel == platform::FsKind::Link || fel == platform::FsKind::Special) {
    doc.FisierNecitit(platform::ForeignObjectText(nativ, fel));
    platform::ReportForeignObject(nativ, fel);
    return;
  }
  if (!platform::FileExists(fisier)) return;
  try {
    doc.Incarca(fisier);
  } catch (const platform::Exception& e) {
    doc.FisierNecitit(e.Message());
    throw platform::EFOpenError(e.Message() +
                                QStringLiteral(". Documentul nu va fi salvat peste el fara acordul dumneavoastra."));
  }
  const auto& deteriorate = doc.LiniiDeteriorate();
  if (deteriorate.empty()) return;
  // The next save writes the document without the damaged lines' records:
  // the whole file goes aside first.
  const foundation::TCopieDeteriorata copie = foundation::PastreazaCopiaDeteriorata(fisier);
  doc.CopieFisier = copie.Cale;
  QString text;
  const size_t arataLinii = 10;
  for (size_t i = 0; i < deteriorate.size() && i < arataLinii; ++i)
    text += DescriereLinie(deteriorate[i], fisier) + QStringLiteral("\r\n");
  if (deteriorate.size() > arataLinii)
    text += QStringLiteral("... si inca %1 linii deteriorate.\r\n").arg(deteriorate.size() - arataLinii);
  text += QStringLiteral("\r\nCelelalte linii au fost citite (%1 fise). ").arg(doc.Fise().Numar());
  text += doc.CopieFisier.isEmpty()
              ? QString(copie.Eroare + QStringLiteral(" "))
              : QString(QStringLiteral("Fisierul intreg a fost pastrat in ") + doc.CopieFisier + QStringLiteral(". "));
  text += QStringLiteral(
      "Documentul nu va fi salvat fara liniile deteriorate decat daca o cereti la salvare; pana atunci "
      "fisierul ramane cum este.");
  platform::ShowMessage(text, QStringLiteral("Fise fiscale"));
}

namespace {

// Asks before a save that would drop the records the document lacks; true
// when the user answers that the save may go on.
bool AcceptaPierderea(const TDocFise& doc, const QString& fisier, const QString& finante) {
  platform::Question q;
  q.Caption = QStringLiteral("Fise fiscale");
  if (!doc.MotivNecitit().isEmpty()) {
    q.Lines << QStringLiteral("Fisierul %1 nu a putut fi citit la pornirea programului:").arg(fisier)
            << doc.MotivNecitit();
  } else {
    const auto& d = doc.LiniiDeteriorate();
    q.Lines << QStringLiteral("%1 din liniile fisierului %2 nu au putut fi citite la pornirea programului:")
                   .arg(d.size())
                   .arg(fisier);
    for (size_t i = 0; i < d.size() && i < 10; ++i)
      q.Lines << QStringLiteral("Linia %1 (%2): %3").arg(d[i].Numar).arg(d[i].Angajat, d[i].Motiv);
    if (d.size() > 10) q.Lines << QStringLiteral("... si inca %1 linii.").arg(d.size() - 10);
  }
  q.Lines << QString()
          << QStringLiteral("Daca salvati acum, ce nu a putut fi citit se pierde din %1%2.")
                 .arg(fisier, finante.isEmpty() ? QString() : QStringLiteral(" si din ") + finante);
  if (!doc.CopieFisier.isEmpty()) q.Lines << QStringLiteral("Fisierul intreg este pastrat in %1.").arg(doc.CopieFisier);
  q.Lines << QStringLiteral(
                 "Daca nu salvati, fisierele raman cum sunt, iar modificarile facute de la pornire nu se "
                 "salveaza.")
          << QString() << QStringLiteral("Salvati documentul fara ce nu a putut fi citit?");
  q.Buttons = QStringList{QStringLiteral("Nu salvez"), QStringLiteral("Salvez fara ele")};
  q.DefaultButton = 1;
  return platform::Ask(q) == 2;
}

}  // namespace

bool SalveazaDocumentul() {
  TDocFise* doc = DocumentFise();
  const QString date = DirectorProgram() + QStringLiteral("date.txt");
  const QString numeFinante = NumeFisierFinante(doc->Angajator.CodFiscal);
  const QString finante = numeFinante.isEmpty() ? QString() : DirectorProgram() + numeFinante;
  // Every line is made before anything is asked or written: a sheet that
  // cannot be written stops the save as it stands. The program's own file
  // keeps what the sheets hold; the tax-office file declares.
  AnsiString text, declarat;
  doc->TexteDocument(text, declarat);
  // Nothing is asked about a save that cannot be made: a link or a special
  // file still in the document's place is never written over. It was named
  // when it was met (another one put there since is named now).
  const QString nativ = platform::NativePath(date);
  const platform::FsKind fel = platform::KindAt(nativ);
  if (fel == platform::FsKind::Link || fel == platform::FsKind::Special) {
    platform::ReportForeignObject(nativ, fel);
    throw platform::EWriteError(QStringLiteral("Fişierul %1 nu a fost scris: %2.").arg(date, MotivScriere(date, 0)));
  }
  if (doc->SalvareaPierdeDate()) {
    if (!AcceptaPierderea(*doc, date, finante)) return false;
    doc->AcceptaPierderea();
  }
  const QByteArray continut(text.data(), static_cast<qsizetype>(text.size()));
  try {
    platform::WriteFileAtomically(date, continut);
  } catch (const platform::Exception&) {
    throw platform::EWriteError(QStringLiteral("Fisierul %1 nu a putut fi scris: %2. El a ramas cum era.")
                                    .arg(date, MotivScriere(date, continut.size())));
  }
  if (finante.isEmpty()) return true;
  // The tax-office file and its checking copy hold the figures "date.txt"
  // holds, as the form declares them: a copy that cannot be written is
  // said, as a failure of "date.txt" is.
  const QByteArray continutFinante(declarat.data(), static_cast<qsizetype>(declarat.size()));
  QStringList esecuri;
  const auto scrie = [&](const QString& fisier) {
    try {
      platform::WriteFileAtomically(fisier, continutFinante);
    } catch (const platform::Exception&) {
      esecuri << fisier + QStringLiteral(": ") + MotivScriere(fisier, continutFinante.size());
    }
  };
  scrie(finante);
  const QString verificare = QStringLiteral("C:\\Program Files\\Fise fiscale %1").arg(kAnFiscal);
  if (platform::DirectoryExists(verificare)) {
    const QString dir = verificare + QStringLiteral("\\DeVerificatKYT\\");
    try {
      platform::ForceDirectories(dir);
    } catch (const platform::Exception&) {
    }
    scrie(dir + numeFinante);
  }
  if (!esecuri.isEmpty())
    throw EEroareFisierFinante(
        QStringLiteral("Datele au fost salvate in %1, dar fisierul pentru finante nu a putut fi scris:\r\n").arg(date) +
        esecuri.join(QStringLiteral("\r\n")) +
        QStringLiteral("\r\nAcesta a ramas cu datele salvate anterior. Inlaturati cauza si salvati din nou (de "
                       "exemplu deschideti si inchideti \"Configurare angajator\" cu OK)."));
  return true;
}

long long TotalVenitBaza(const TInfoFisa& fisa) {
  long long s = 0;
  for (int m = 1; m <= 12; ++m)
    if (!fisa.VENIT[m].EsteNul()) s = platform::CheckedAdd(s, fisa.VENIT[m].CaBaniScalati());
  return s;
}

long long ImpozitDinBaza(long long baza) {
  // Personal deductions above the net income leave a base below nothing,
  // on which the statements withheld no tax: the year owes none either.
  if (baza <= 0) return 0;
  const long long t = platform::CheckedMul(16, baza);
  return t / 100 + (t % 100 >= 50 ? 1 : 0);
}

long long LeiLuna(const Valoare& v) { return v.EsteNul() ? 0 : v.CaInt64(); }

long long LeiAn(const std::array<Valoare, 13>& luni) {
  long long s = 0;
  for (int m = 1; m <= 12; ++m) s = platform::CheckedAdd(s, LeiLuna(luni[size_t(m)]));
  return s;
}

long long ImpozitAnual(const TInfoFisa& fisa) { return ImpozitDinBaza(LeiAn(fisa.VENIT)); }

namespace {

void SorteazaDupa(TListaFise& lista, const Valoare TInfoFisa::*camp) {
  struct Cheie {
    QString text;
    TInfoFisa* fisa;
  };
  std::vector<Cheie> chei;
  chei.reserve(lista.Elemente().size());
  for (TInfoFisa* f : lista.Elemente()) chei.push_back({Q(TrimDocFise(MinusculeAscii((f->*camp).CaText()))), f});
  std::stable_sort(chei.begin(), chei.end(),
                   [](const Cheie& a, const Cheie& b) { return QString::localeAwareCompare(a.text, b.text) < 0; });
  for (size_t i = 0; i < chei.size(); ++i) lista.Elemente()[i] = chei[i].fisa;
}

}  // namespace

void SorteazaDupaNume(TListaFise& lista) { SorteazaDupa(lista, &TInfoFisa::DENUMIRE); }
void SorteazaDupaCNP(TListaFise& lista) { SorteazaDupa(lista, &TInfoFisa::COD); }

}  // namespace taxsheets
