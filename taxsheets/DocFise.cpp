#include "taxsheets/DocFise.h"

#include <QFile>
#include <algorithm>

#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"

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

namespace {

QString Q(const AnsiString& s) { return platform::FromAnsi(s); }

const AnsiString kLuni[5] = {"BRUT_", "DEDU_", "ALTDED_", "VENIT_", "IMPOZIT_"};

bool EsteX(const Valoare& v) { return v.EsteText() && v.CaText() == "X"; }

bool TipEgal(const Valoare& tip, long long n) {
  if (tip.EsteNul()) return false;
  try {
    return tip.CaInt64() == n;
  } catch (const platform::Exception&) {
    return false;
  }
}

AnsiString Trim(const AnsiString& s) {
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
  AnsiString curenta;
  const int n = continut.size();
  for (int i = 0; i < n; ++i) {
    const char c = continut[i];
    if (c == '\r' || c == '\n') {
      linii.push_back(std::move(curenta));
      curenta.clear();
      if (c == '\r' && i + 1 < n && continut[i + 1] == '\n') ++i;
    } else {
      curenta += c;
    }
  }
  if (!curenta.empty()) linii.push_back(std::move(curenta));
  return linii;
}

// Reads a line of the file into the current layout. Only a line of the older
// layout's length is read in that layout: a current line with one damaged
// value would otherwise be read there too, every month shifted by a column.
void CitesteLayout(TListaFF2005& layout, const AnsiString& linie) {
  try {
    CitesteLiniaDeDate(layout, linie);
    return;
  } catch (const EEroareCitireLinie& actual) {
    TListaFF2005Vechi vechi;
    try {
      CitesteLiniaDeDate(vechi, linie, true);
    } catch (const EEroareCitireLinie_NumarParametriNecorespunzator&) {
      throw actual;  // not an older line: the current layout's failure tells why
    }
    for (int i = 0; i < layout.Numar(); ++i) layout.Fragment(i)->Valoare_ = Valoare::Nul();
    for (int i = 0; i < vechi.Numar(); ++i) {
      const TFragmentDate* fr = vechi.Fragment(i);
      if (layout.ExistaFragment(fr->Nume)) layout.StabilesteValoarea(fr->Nume, fr->Valoare_);
    }
  }
}

}  // namespace

TInfoPersoanaIntretinuta::TInfoPersoanaIntretinuta() : CNP(Valoare::DinText(AnsiString())) {}

TInfoPersoanaIntretinuta* TListaPersoaneIntretinute::Adauga(std::unique_ptr<TInfoPersoanaIntretinuta> p) {
  persoane_.push_back(std::move(p));
  return persoane_.back().get();
}

void TListaPersoaneIntretinute::Sterge(int i) { persoane_.erase(persoane_.begin() + i); }

// ---------------------------------------------------------------- sheet

void TInfoFisa::CitesteDinLinie(const TListaFragmenteDate& l) {
  TIP = l.CitesteValoarea("TIP");
  COD = l.CitesteValoarea("COD");
  DENUMIRE = l.CitesteValoarea("DENUMIRE");
  ADRESA = l.CitesteValoarea("ADRESA");
  RECTIF = l.CitesteValoarea("RECTIF");
  MISDIPL = l.CitesteValoarea("MISDIPL");
  for (int i = 0; i < 7; ++i) TV[i] = l.CitesteValoarea("TV" + std::to_string(i + 1));
  DATA_ANGAJ = l.CitesteValoarea("DATA_ANGAJ");
  DATA_INCET = l.CitesteValoarea("DATA_INCET");
  PersoaneIntretinute.Goleste();
  for (int k = 1; k <= 8; ++k) {
    const Valoare& cnp = l.CitesteValoarea("CNP_" + std::to_string(k));
    if (cnp.EsteNul()) continue;
    auto p = std::make_unique<TInfoPersoanaIntretinuta>();
    p->CNP = cnp;
    for (int m = 1; m <= 12; ++m) p->L[m - 1] = l.CitesteValoarea("L" + std::to_string(m) + "_" + std::to_string(k));
    PersoaneIntretinute.Adauga(std::move(p));
  }
  std::array<Valoare, 13>* luni[5] = {&BRUT, &DEDU, &ALTDED, &VENIT, &IMPOZIT};
  for (int a = 0; a < 5; ++a)
    for (int m = 1; m <= 12; ++m) {
      const AnsiString nume = kLuni[a] + std::to_string(m);
      (*luni[a])[m] = l.ExistaFragment(nume) ? l.CitesteValoarea(nume) : Valoare::Nul();
    }
  // The annual tax on the line is not kept (nor converted): it is always
  // computed again, so a line whose annual tax is empty still loads.
}

void TInfoFisa::ScrieInLinie(TListaFragmenteDate& l) {
  l.StabilesteValoarea("TIP", TIP);
  l.StabilesteValoarea("COD", COD);
  l.StabilesteValoarea("DENUMIRE", DENUMIRE);
  l.StabilesteValoarea("ADRESA", ADRESA);
  l.StabilesteValoarea("RECTIF", RECTIF);
  l.StabilesteValoarea("MISDIPL", MISDIPL);
  const bool tip2 = TipEgal(TIP, 2);
  for (int i = 0; i < 7; ++i)
    l.StabilesteValoarea("TV" + std::to_string(i + 1), tip2 ? TV[i] : Valoare::DinText(AnsiString()));
  l.StabilesteValoarea("DATA_ANGAJ", DATA_ANGAJ);
  l.StabilesteValoarea("DATA_INCET", DATA_INCET);
  const Valoare gol = Valoare::DinText(AnsiString());
  const Valoare x = Valoare::DinText("X");
  for (int k = 1; k <= std::max(8, PersoaneIntretinute.Numar()); ++k) {
    const AnsiString sk = std::to_string(k);
    if (k <= PersoaneIntretinute.Numar()) {
      const TInfoPersoanaIntretinuta* p = PersoaneIntretinute.Persoana(k - 1);
      l.StabilesteValoarea("CNP_" + sk, p->CNP);
      for (int m = 1; m <= 12; ++m)
        l.StabilesteValoarea("L" + std::to_string(m) + "_" + sk, EsteX(p->L[m - 1]) ? x : gol);
    } else {
      for (int m = 1; m <= 12; ++m) l.StabilesteValoarea("L" + std::to_string(m) + "_" + sk, gol);
    }
  }
  std::array<Valoare, 13>* luni[5] = {&BRUT, &DEDU, &ALTDED, &VENIT, &IMPOZIT};
  for (auto* a : luni)
    for (int m = 1; m <= 12; ++m)
      if ((*a)[m].EsteNul()) (*a)[m] = Valoare::DinInt64(0);
  // The totals and the annual tax are those of the months as the line holds
  // them (each rounded to whole lei), so that reading the line back declares
  // the same tax.
  for (int m = 1; m <= 12; ++m)
    for (int a = 0; a < 5; ++a) l.StabilesteValoarea(kLuni[a] + std::to_string(m), (*luni[a])[m]);
  l.StabilesteValoarea("TOTAL_BRUT", Valoare::DinInt64(LeiAn(BRUT)));
  l.StabilesteValoarea("TOTAL_DEDU", Valoare::DinInt64(LeiAn(DEDU)));
  l.StabilesteValoarea("TOTAL_ALTE_DEDU", Valoare::DinInt64(LeiAn(ALTDED)));
  l.StabilesteValoarea("TOTAL_BAZA", Valoare::DinInt64(LeiAn(VENIT)));
  l.StabilesteValoarea("IMPOZIT_13", Valoare::DinInt64(ImpozitAnual(*this)));
}

// ---------------------------------------------------------------- employer

void TInfoAngajator::CitesteDinLinie(const TListaFragmenteDate& l) {
  CodFiscal = l.CitesteValoarea("COD").CaText();
  Denumire = l.CitesteValoarea("DENUMIRE").CaText();
  Adresa = l.CitesteValoarea("ADRESA").CaText();
}

void TInfoAngajator::ScrieInLinie(TListaFragmenteDate& l) const {
  l.StabilesteValoarea("TIP", Valoare::DinInt64(0));
  // The fiscal code's digits, as the tax-office file's name takes them: a
  // code typed with a letter prefix ("RO1234567") would otherwise stop
  // every save.
  const AnsiString cifre = foundation::DoarCifre(CodFiscal);
  l.StabilesteValoarea("COD", cifre.empty() ? Valoare::Nul() : Valoare::DinInt64(TextInInt64(cifre)));
  l.StabilesteValoarea("DENUMIRE", Valoare::DinText(Denumire));
  l.StabilesteValoarea("ADRESA", Valoare::DinText(Adresa));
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
  QFile f(platform::NativePath(fisier));
  if (!f.open(QIODevice::ReadOnly))
    throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fisier, f.errorString()));
  const auto linii = ImparteInLinii(f.readAll());
  int numar = 0;
  for (const AnsiString& linie : linii) {
    ++numar;
    auto layout = std::make_unique<TListaFF2005>();
    try {
      CitesteLayout(*layout, linie);
    } catch (const platform::Exception& e) {
      throw platform::Exception(
          QStringLiteral("Linia %1 a fisierului %2 nu poate fi citita: %3").arg(numar).arg(fisier, e.Message()));
    }
    if (TipEgal(layout->CitesteValoarea("TIP"), 0)) {
      Angajator.CitesteDinLinie(*layout);
    } else {
      auto fisa = std::make_unique<TInfoFisa>();
      fisa->CitesteDinLinie(*layout);
      fise_->Adauga(std::move(fisa));
    }
  }
}

AnsiString TDocFise::TextDocument() {
  AnsiString text;
  {
    TListaFF2005 l;
    Angajator.ScrieInLinie(l);
    text += ScrieLiniaDeDate(l) + "\r\n";
  }
  for (TInfoFisa* fisa : fise_->Elemente()) {
    TListaFF2005 l;
    fisa->ScrieInLinie(l);
    text += ScrieLiniaDeDate(l) + "\r\n";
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
  if (!platform::FileExists(fisier)) return;
  try {
    DocumentFise()->Incarca(fisier);
  } catch (const platform::Exception&) {
    // The next save writes the records read so far over the file: keep the
    // whole file aside first.
    const QString copie = fisier + QStringLiteral(".corupt");
    QFile f(platform::NativePath(fisier));
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray continut = f.readAll();
      f.close();
      try {
        platform::WriteFileAtomically(copie, continut);
        platform::ShowMessage(
            QStringLiteral("Fisierul ") + fisier +
                QStringLiteral(" nu a putut fi citit in intregime. O copie a lui a fost pastrata in ") + copie,
            QStringLiteral("Fise fiscale"));
      } catch (const platform::Exception&) {
      }
    }
    throw;
  }
}

void SalveazaDocumentul() {
  TDocFise* doc = DocumentFise();
  const AnsiString text = doc->TextDocument();
  const QByteArray continut(text.data(), static_cast<qsizetype>(text.size()));
  platform::WriteFileAtomically(DirectorProgram() + QStringLiteral("date.txt"), continut);
  const QString numeFinante = NumeFisierFinante(doc->Angajator.CodFiscal);
  if (!numeFinante.isEmpty()) {
    try {
      platform::WriteFileAtomically(DirectorProgram() + numeFinante, continut);
    } catch (const platform::Exception&) {
    }
    const QString verificare = QStringLiteral("C:\\Program Files\\Fise fiscale %1").arg(kAnFiscal);
    if (platform::DirectoryExists(verificare)) {
      try {
        const QString dir = verificare + QStringLiteral("\\DeVerificatKYT\\");
        platform::ForceDirectories(dir);
        platform::WriteFileAtomically(dir + numeFinante, continut);
      } catch (const platform::Exception&) {
      }
    }
  }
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
  for (TInfoFisa* f : lista.Elemente()) chei.push_back({Q(Trim(MinusculeAscii((f->*camp).CaText()))), f});
  std::stable_sort(chei.begin(), chei.end(),
                   [](const Cheie& a, const Cheie& b) { return QString::localeAwareCompare(a.text, b.text) < 0; });
  for (size_t i = 0; i < chei.size(); ++i) lista.Elemente()[i] = chei[i].fisa;
}

}  // namespace

void SorteazaDupaNume(TListaFise& lista) { SorteazaDupa(lista, &TInfoFisa::DENUMIRE); }
void SorteazaDupaCNP(TListaFise& lista) { SorteazaDupa(lista, &TInfoFisa::COD); }

}  // namespace taxsheets
