/*
 * Each request for the identity is built anew: the registered source gives the start-up's texts,
 * the current statement's configuration page is laid over them, and the result is returned by
 * value. Two function-local statics are the shared state, the source and the object whose signal
 * announces a change. Nothing is cached, so the signal carries no data and listeners ask for the
 * identity again. The line breaker stands apart and measures only through the function it is
 * given.
 */
#include "printing/IdentitateUnitate.h"

#include <algorithm>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"

namespace printing {

namespace {

// Built on first use, so registering works even during static initialisation; the reference lets
// the stored function be replaced.
std::function<TIdentitateUnitate()>& Sursa() {
  static std::function<TIdentitateUnitate()> s;
  return s;
}

class TAnuntIdentitate : public QObject {
  Q_OBJECT
 Q_SIGNALS:
  void Schimbata();
};

TAnuntIdentitate& Anunt() {
  static TAnuntIdentitate a;
  return a;
}

// Only spaces count as blank; a tab makes the text a typed one.
bool Gol(const AnsiString& s) { return s.find_first_not_of(' ') == AnsiString::npos; }

// A text without its blanks at either end.
AnsiString Curat(const AnsiString& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == AnsiString::npos) return {};
  // For "  ab " the first letter is at 2 and the last at 3, so 2 characters are taken.
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The address of the page's fields: the street with its number, the postal
// code with the locality and the county, each when typed.
AnsiString AdresaDinConfigurare(const data::ITTStructuraConfigurareV2_Ver1& c) {
  AnsiString strada = Curat(c.GetA_Strada1());
  const AnsiString nr = Curat(c.GetA_Nr1());
  // "Lunga" with "5" gives "Lunga nr. 5"; a number alone gives "nr. 5", without a leading blank.
  if (!nr.empty()) strada += (strada.empty() ? "nr. " : " nr. ") + nr;
  AnsiString adresa;
  auto adauga = [&adresa](const AnsiString& parte) {
    if (parte.empty()) return;
    if (!adresa.empty()) adresa += ", ";
    adresa += parte;
  };
  adauga(strada);
  const AnsiString cod = Curat(c.GetA_CodPostal1());
  const AnsiString localitatea = Curat(c.GetA_Localitatea1());
  // The postal code gets the word "cod" only when it stands without a locality; when both are
  // blank the part is empty and adauga skips it.
  adauga(cod.empty() ? localitatea : localitatea.empty() ? "cod " + cod : cod + " " + localitatea);
  const AnsiString judet = Curat(c.GetA_Judet1());
  if (!judet.empty()) adauga("jud. " + judet);
  return adresa;
}

// A function typed as "Director," prints as the head's title "Director".
AnsiString FaraPunctuatieLaCapat(const AnsiString& s) {
  AnsiString t = Curat(s);
  while (!t.empty() && (t.back() == ',' || t.back() == ':' || t.back() == ' ')) t.pop_back();
  return t;
}

}  // namespace

void PuneConfigurarea(TIdentitateUnitate& u) {
  const calculation::TImageColection* stat = calculation::StatCurent();
  const data::TStructuraConfigurare* conf = stat ? stat->Configurare() : nullptr;
  const data::ITTStructuraConfigurareV2_Ver1* c = conf ? conf->Inregistrare() : nullptr;
  // With no current statement, configuration or record, the start-up's texts stay untouched.
  if (!c) return;
  // A blank field on the page never erases a text of the start-up.
  auto peste = [](AnsiString& tinta, const AnsiString& tastat) {
    if (!Gol(tastat)) tinta = Curat(tastat);
  };
  peste(u.DenumireUnitate, c->GetA_Denumire1());
  peste(u.AdresaUnitate, AdresaDinConfigurare(*c));
  peste(u.DirectorUnitate, c->GetSemnatura1Nume1());
  peste(u.TitluConducator, FaraPunctuatieLaCapat(c->GetSemnatura1Functia1()));
  peste(u.ContabilUnitate, c->GetSemnatura2Nume1());
  peste(u.IntocmitDe, c->GetSemnatura3Nume1());
  // These are copied as typed, blanks included, and replace what was there: PrimaLinie, ADouaLinie
  // and Functia test for blanks themselves when a document asks.
  u.AntetLinia1 = c->GetAntetLinia11();
  u.AntetLinia2 = c->GetAntetLinia21();
  u.Semnatura1Functia = c->GetSemnatura1Functia1();
  u.Semnatura1Nume = c->GetSemnatura1Nume1();
  u.Semnatura2Functia = c->GetSemnatura2Functia1();
  u.Semnatura2Nume = c->GetSemnatura2Nume1();
  u.Semnatura3Functia = c->GetSemnatura3Functia1();
  u.Semnatura3Nume = c->GetSemnatura3Nume1();
}

// The reference points into this object, so it must not outlive it.
const AnsiString& TIdentitateUnitate::PrimaLinie() const { return Gol(AntetLinia1) ? DenumireUnitate : AntetLinia1; }

const AnsiString& TIdentitateUnitate::ADouaLinie() const { return Gol(AntetLinia2) ? AdresaUnitate : AntetLinia2; }

AnsiString TIdentitateUnitate::Functia(const AnsiString& Tastata, const AnsiString& Implicita) {
  return Gol(Tastata) ? Implicita : Curat(Tastata);
}

// Replacing the source emits no signal; the caller announces the change.
void InregistreazaIdentitateUnitate(std::function<TIdentitateUnitate()> sursa) { Sursa() = std::move(sursa); }

TIdentitateUnitate IdentitateUnitate() {
  TIdentitateUnitate u = Sursa() ? Sursa()() : TIdentitateUnitate{};
  // The page goes over the texts before the default title is considered, so a typed function wins
  // over "Director".
  PuneConfigurarea(u);
  // The head's title is "Director" unless the institution names another; an
  // institution started from its description file names none, and the
  // signature line must still say who signs.
  if (Sursa() && Gol(u.TitluConducator)) u.TitluConducator = "Director";
  return u;
}

std::vector<AnsiString> RupeInLinii(const AnsiString& Text, int Latime,
                                    const std::function<int(const AnsiString&)>& Masoara) {
  std::vector<AnsiString> linii;
  AnsiString linie;
  size_t i = 0;
  while (i < Text.size()) {
    // At the last word find gives npos; the clamp to the size makes i pass the end and stops the
    // loop.
    const size_t j = std::min(Text.find(' ', i), Text.size());
    const AnsiString cuvant = Text.substr(i, j - i);
    i = j + 1;
    if (cuvant.empty()) continue;
    const AnsiString incercare = linie.empty() ? cuvant : linie + " " + cuvant;
    // With a width of 10 and one unit a letter, "Liceul Teoretic Nou" gives three lines, as
    // "Liceul Teoretic" measures 15 and "Teoretic Nou" 12. The test for an empty line keeps an
    // overlong first word from leaving an empty line before it.
    if (!linie.empty() && Masoara(incercare) > Latime) {
      linii.push_back(linie);
      linie = cuvant;
    } else {
      linie = incercare;
    }
  }
  if (!linie.empty() || linii.empty()) linii.push_back(linie);
  return linii;
}

QMetaObject::Connection LaSchimbareaIdentitatii(QObject* Context, std::function<void()> Functie) {
  return QObject::connect(&Anunt(), &TAnuntIdentitate::Schimbata, Context, std::move(Functie));
}

// Listeners in the same thread normally run before this returns, so the new texts must already be
// readable.
void AnuntaIdentitateaSchimbata() { Q_EMIT Anunt().Schimbata(); }

}  // namespace printing

#include "IdentitateUnitate.moc"
