/*
 * Expands the macro lists of the included table into constant vectors and answers lookups over
 * them: a variable's row, the places where an input is typed, what a counted column pays. Each
 * list and index is a function-local static built on first use and unchanged after, so callers may
 * hold the returned references and call in whatever order. Lookups lean on one another: reading a
 * pay declaration checks its money names against the key index, and the per-variable pay map is
 * filled by that reader. The closing check walks all the lists and cross-checks them, reporting
 * problems as texts instead of throwing.
 */
#include "calculation/Catalog.h"

#include <set>
#include <unordered_map>

namespace calculation {

namespace {

#include "calculation/CatalogTable.inc"

}  // namespace

const std::vector<TIntrareCatalog>& IntrariCatalog() {
// The arguments fill TIntrareCatalog by position, so their order must stay that of the struct's
// fields. X has to be defined before CATALOG_VARIABILE is expanded and is dropped right after, so
// the short name does not leak.
#define X(tip, cheie, nume, tabel, accepta, id, tipv, special, ev, camp, faraNume) \
  TIntrareCatalog{tip, cheie, nume, tabel, accepta, id, tipv, special, ev, camp, faraNume},
  // Row order carries meaning: a row's position here is the number IndexInCatalog returns, and the
  // variables created from the table are fetched by that same position.
  static const std::vector<TIntrareCatalog> intrari{CATALOG_VARIABILE};
#undef X
  return intrari;
}

const std::vector<TMembruCatalog>& MembriCatalog() {
// The comma inside the macro separates the rows; the trailing one after the last row is allowed in
// a braced list.
#define M(v, rol, membru) TMembruCatalog{v, rol, membru},
  static const std::vector<TMembruCatalog> membri{CATALOG_MEMBRI};
#undef M
  return membri;
}

const std::vector<TTermenCatalog>& TermeniCatalog() {
#define S(suma, termen) TTermenCatalog{suma, termen},
  static const std::vector<TTermenCatalog> termeni{CATALOG_TERMENI};
#undef S
  return termeni;
}

const std::vector<TColoanaCatalog>& ColoaneCatalog() {
#define C(linie, nume, variabila, grupa, plateste) TColoanaCatalog{linie, nume, variabila, grupa, plateste},
  static const std::vector<TColoanaCatalog> coloane{CATALOG_COLOANE};
#undef C
  return coloane;
}

namespace {
// The single pairing of inputs and their names, read in both directions: NumeIntrareLipsa goes
// from value to name, the declaration reader from name to value. An enumerator left out here would
// get an empty name and could not be declared by a column.
constexpr std::pair<TIntrareLipsa, const char*> kIntrariLipsa[] = {
    {TIntrareLipsa::Dec2009, "dec2009"},
    {TIntrareLipsa::Dec2009Secundar, "dec2009secundar"},
    {TIntrareLipsa::Norma, "norma"},
    {TIntrareLipsa::SalariuFunctie, "salariufunctie"},
    {TIntrareLipsa::NormaSecundar, "normasecundar"},
    {TIntrareLipsa::SalariuSecundar, "salariusecundar"},
    {TIntrareLipsa::Referinta, "referinta"},
    {TIntrareLipsa::Coeficient, "coeficient"},
    {TIntrareLipsa::Pontaj, "pontaj"},
    {TIntrareLipsa::NormaOra, "normaora"},
    {TIntrareLipsa::ReferintaOra2, "referintaora2"},
    {TIntrareLipsa::OreReferinta2, "orereferinta2"},
    {TIntrareLipsa::CMFondSalarii, "cmfondsalarii"},
    {TIntrareLipsa::CMCAS, "cmcas"},
    {TIntrareLipsa::SalariuCopil, "salariucopil"},
    {TIntrareLipsa::ProcentNoapte, "procentnoapte"},
    {TIntrareLipsa::BazaOre, "bazaore"},
    {TIntrareLipsa::ProcentPco50, "procentpco50"},
    {TIntrareLipsa::ProcentPco100, "procentpco100"},
    {TIntrareLipsa::OreColoana, "orecoloana"},
};

// The places where the inputs are typed. The windows' and fields' object
// names are those the windows give them; the texts keep the captions as the
// windows show them.
#define FISA "\"Fisa Personala\" a angajatului"
// A macro and not a constant, because neighbouring string literals join into one text only when
// both are literals.
#define CONFIGURARE "\"Configurare\", cifrele de salarizare"
// Shared by the base norm, the secondary norm and the hour column, so a change here shows in all
// three.
const TLocIntrare kOreFunctieNondidactice{
    "NonDFuncProp", "FullControlEdit2", "",
    "\"Configurare\" > funcţiile nondidactice (numărul de ore al normei funcţiei)"};
// Offered for both the base and the secondary employment's salary.
const TLocIntrare kSalarFunctieNondidactice{"NonDFuncProp", "FullControlEdit1", "",
                                            "\"Configurare\" > funcţiile nondidactice (salariul funcţiei)"};
const TLocIntrare kAltiIndicatori{"FisaPersonala", "EditSalarReferintaPlataCuOra", "",
                                  FISA
                                  ", butonul \"Alti indicatori speciali\" (\"Salarul de referinta pentru plata cu "
                                  "ora secundar\")"};

// In the table below an input has either places of its own or other inputs standing in for it.
// BazaOre is the one with no place, and it names four inputs instead.
struct TLocuriIntrarii {
  TIntrareLipsa Intrare;
  std::vector<TLocIntrare> Locuri;
  std::vector<TIntrareLipsa> InLocul;
};

// Within an entry the order of the places matters, since callers are promised the usual one first.
// The "%1" in the OreColoana texts is left as it is for whoever shows the message to fill in.
const std::vector<TLocuriIntrarii>& LocurileIntrarilor() {
  using I = TIntrareLipsa;
  static const std::vector<TLocuriIntrarii> locuri = {
      {I::Dec2009, {{"CifreDec2009", "KytNumEdit1", "", "fereastra \"Cifrele din Decembrie 2009\" din " FISA}}, {}},
      {I::Dec2009Secundar,
       {{"CifreDec2009", "KytNumEdit1", "", "fereastra \"Cifrele din Decembrie 2009\" (funcţia secundară) din " FISA}},
       {}},
      {I::Norma,
       {{"FisaPersonala", "EditNorma", "", FISA " (norma didactică a funcţiei de bază)"},
        {"FisaPersonala", "EditOre", "", FISA " (norma funcţiei de bază)"},
        kOreFunctieNondidactice},
       {}},
      {I::SalariuFunctie,
       {{"FisaPersonala", "EditSalar", "", FISA " (salariul de încadrare al funcţiei de bază)"},
        kSalarFunctieNondidactice},
       {}},
      {I::NormaSecundar,
       {{"FisaPersonala", "EditOreSecundar", "", FISA " (norma funcţiei secundare)"}, kOreFunctieNondidactice},
       {}},
      {I::SalariuSecundar,
       {{"FisaPersonala", "EditSalarSecundar", "", FISA " (salariul de încadrare al funcţiei secundare)"},
        kSalarFunctieNondidactice},
       {}},
      {I::Referinta,
       {{"TConfigurareCifre", "ReferintaDidactici", "",
         CONFIGURARE " (\"Salariul de referinta pentru functiile didactice\")"}},
       {}},
      {I::Coeficient,
       {{"DFuncView", "TabelStudiiVechime1", "", "\"Configurare\" > funcţiile didactice (coeficienţii funcţiei)"}},
       {}},
      {I::Pontaj, {{"StatDePlata", "Stat", "Pontaje", "coloana \"numar ore efectuate\" a statului de plată"}}, {}},
      {I::NormaOra,
       {{"DFuncView", "MaskEdit3", "",
         "\"Configurare\" > funcţiile didactice (numărul de ore de referinţă al plăţii cu ora)"}},
       {}},
      {I::ReferintaOra2, {kAltiIndicatori}, {}},
      {I::OreReferinta2,
       {{"FisaPersonala", "EditNrOreReferinta", "",
         FISA ", butonul \"Alti indicatori speciali\" (\"Numarul de ore la care se raporteaza plata cu ora "
              "secundar\")"}},
       {}},
      {I::CMFondSalarii,
       {{"EditCM", "KYTEdit1", "", "calculatorul de concedii medicale, butonul \"Referinta\" din lista angajaţilor"}},
       {}},
      {I::CMCAS,
       {{"EditCM", "KYTEdit1", "", "calculatorul de concedii medicale, butonul \"Referinta\" din lista angajaţilor"}},
       {}},
      {I::SalariuCopil,
       {{"FisaPersonala", "EditSalarPentru85procente", "", FISA " (\"Salariul pentru Ingrijire copil\")"}},
       {}},
      {I::ProcentNoapte, {{"FisaPersonala", "EditProcentSporNoapte", "", FISA " (\"Procent spor de noapte\")"}}, {}},
      // No window sets the sheet's base of the overtime: without it the hours
      // are paid on the salary by classification, whose inputs are named.
      {I::BazaOre, {}, {I::Norma, I::SalariuFunctie, I::Referinta, I::Coeficient}},
      {I::ProcentPco50, {{"TConfigurareCifre", "ProcentPco50", "", CONFIGURARE " (\"Procent (1):\")"}}, {}},
      {I::ProcentPco100, {{"TConfigurareCifre", "ProcentPco100", "", CONFIGURARE " (\"Procent (2):\")"}}, {}},
      {I::OreColoana,
       {{"TConfigurareCifre", "CifraStabilireNrOre", "",
         CONFIGURARE ", coloana de ore \"%1\" (cifra pentru numărul de ore)"},
        {"DFuncView", "MaskEdit2", "", "\"Configurare\" > funcţiile didactice (norma didactică a funcţiei)"},
        kOreFunctieNondidactice,
        {"TConfigurareCifre", "ModStabilireNrOre", "",
         CONFIGURARE ", coloana de ore \"%1\" (modul de stabilire a numărului de ore)"}},
       {}},
  };
  return locuri;
}
#undef FISA
#undef CONFIGURARE

// Finds an input's entry by a linear search, enough for a table of this size.
const TLocuriIntrarii& LocurileIntrarii(TIntrareLipsa i) {
  for (const TLocuriIntrarii& l : LocurileIntrarilor())
    if (l.Intrare == i) return l;
  // Static so that the reference returned for an unlisted input stays valid. Its Intrare is merely
  // the zero value, Dec2009, so only its two empty lists mean anything.
  static const TLocuriIntrarii niciunul{};
  return niciunul;
}
}  // namespace

const std::vector<TLocIntrare>& LocuriIntrare(TIntrareLipsa i) { return LocurileIntrarii(i).Locuri; }
const std::vector<TIntrareLipsa>& IntrariInLocul(TIntrareLipsa i) { return LocurileIntrarii(i).InLocul; }

// Gives an empty text for a value that is not in the table, never null.
const char* NumeIntrareLipsa(TIntrareLipsa i) {
  for (const auto& [fel, nume] : kIntrariLipsa)
    if (fel == i) return nume;
  return "";
}

// Keeps the order of kIntrariLipsa, which is also that of the enumeration.
const std::vector<TIntrareLipsa>& ToateIntrarileLipsa() {
  static const std::vector<TIntrareLipsa> toate = [] {
    std::vector<TIntrareLipsa> v;
    for (const auto& [fel, nume] : kIntrariLipsa) v.push_back(fel);
    return v;
  }();
  return toate;
}

// Reads pairs separated by ';'. For example "A+B:salariu(norma,referinta)" gives one payment with
// Bani {A, B}, Intrare Salariu and Intrari {Norma, Referinta}, provided A and B are catalogue
// keys. Reading stops at the first fault: Eroare says what it was, and Plati keeps the pairs
// already read, so check Eroare before relying on Plati. Spaces are not trimmed; names must match
// exactly.
TPlataColoanei CitestePlataColoanei(std::string_view text) {
  TPlataColoanei r;
  if (text.empty()) return r;
  // Set before the "-" test, so a column of unpaid days still counts as counting, and it stays set
  // when the text turns out not to read.
  r.Numara = true;
  if (text == "-") {
    r.FaraPlata = true;
    return r;
  }
  // ColoanaOre has no name here, so a declaration cannot yield it.
  static const std::pair<std::string_view, TIntrarePlata> intrari[] = {
      {"salariu", TIntrarePlata::Salariu},
      {"secundar", TIntrarePlata::Secundar},
      {"medical", TIntrarePlata::Medical},
      {"copil", TIntrarePlata::Copil},
      {"ora", TIntrarePlata::Ora},
      {"ora2", TIntrarePlata::Ora2},
      {"noapte", TIntrarePlata::Noapte},
      {"bazaore", TIntrarePlata::BazaOre},
      {"oranondidactic", TIntrarePlata::OraNondidactic}};
  // Splits into views of the original text without copying. There is at least one piece, and empty
  // ones are kept: "a,,b" gives three, and a trailing separator gives an empty last piece, so a
  // declaration ending in ';' is reported as a pair without an input.
  auto bucati = [](std::string_view t, char sep) {
    std::vector<std::string_view> b;
    for (;;) {
      const size_t p = t.find(sep);
      // When no separator is left, p is npos and substr takes the whole remainder.
      b.push_back(t.substr(0, p));
      if (p == std::string_view::npos) return b;
      t.remove_prefix(p + 1);
    }
  };
  for (std::string_view pereche : bucati(text, ';')) {
    // The last colon divides the money from the group; p is used again further down to cut out the
    // money.
    const size_t p = pereche.rfind(':');
    if (p == std::string_view::npos) {
      r.Eroare = "plata fara intrare: " + std::string(pereche);
      return r;
    }
    TPlataDeclarata d;
    std::string_view intrare = pereche.substr(p + 1);
    // The inputs in parentheses after the group.
    if (const size_t q = intrare.find('('); q != std::string_view::npos) {
      // The '(' just found guarantees that the view is not empty, so back() is valid.
      if (intrare.back() != ')') {
        r.Eroare = "intrari neinchise: " + std::string(intrare);
        return r;
      }
      // Drops both parentheses: in "salariu(norma)" the size is 14 and q is 7, so 14 - 7 - 2 = 5
      // characters are taken from position 8, "norma". Empty parentheses give one empty name,
      // which is refused as unknown.
      const std::string_view lista = intrare.substr(q + 1, intrare.size() - q - 2);
      intrare = intrare.substr(0, q);
      for (std::string_view nume : bucati(lista, ',')) {
        bool cunoscut = false;
        for (TIntrareLipsa i : ToateIntrarileLipsa())
          if (nume == NumeIntrareLipsa(i)) {
            // A name written twice is added twice; duplicates are not merged.
            d.Intrari.push_back(i);
            cunoscut = true;
          }
        if (!cunoscut) {
          r.Eroare = "intrare lipsa necunoscuta: " + std::string(nume);
          return r;
        }
      }
    }
    // Compared only now, once the parenthesised list has been cut from the group's name.
    bool gasit = false;
    for (const auto& [nume, fel] : intrari)
      if (nume == intrare) {
        d.Intrare = fel;
        gasit = true;
      }
    if (!gasit) {
      r.Eroare = "intrare necunoscuta: " + std::string(intrare);
      return r;
    }
    for (std::string_view ban : bucati(pereche.substr(0, p), '+')) {
      // Ties declarations to the variable table: a misspelt money is refused here instead of being
      // looked up in vain later.
      if (IndexInCatalog(ban) < 0) {
        r.Eroare = "plata necunoscuta: " + std::string(ban);
        return r;
      }
      // Copied into a string of its own, so the result does not depend on the text passed in.
      d.Bani.emplace_back(ban);
    }
    // Added only once the whole pair has been read, so Plati holds no half-read payment.
    r.Plati.push_back(std::move(d));
  }
  return r;
}

// The map parses the declarations once, on the first call. A declaration that does not read is
// stored all the same, with its Eroare set, so a non-null result may still carry an error.
const TPlataColoanei* PlataVariabilei(std::string_view variabila) {
  static const std::unordered_map<std::string_view, TPlataColoanei> plati = [] {
    std::unordered_map<std::string_view, TPlataColoanei> m;
    // Several columns may show one variable; emplace keeps the first one's declaration. That is
    // enough because VerificaCatalogul reports columns of one variable whose texts differ.
    for (const auto& c : ColoaneCatalog())
      if (c.Plateste[0]) m.emplace(c.Variabila, CitestePlataColoanei(c.Plateste));
    return m;
  }();
  const auto it = plati.find(variabila);
  // The map is not changed after it is built, so the pointer stays valid for the caller.
  return it == plati.end() ? nullptr : &it->second;
}

const std::vector<const char*>& SumeFaraOrdinul42() {
#define F(suma) suma,
  static const std::vector<const char*> sume{CATALOG_FARA_ORDINUL42};
#undef F
  return sume;
}

// The keys are views of the table's own texts. For a repeated key the first row wins, and
// VerificaCatalogul reports the repetition.
int IndexInCatalog(std::string_view cheie) {
  static const std::unordered_map<std::string_view, int> index = [] {
    std::unordered_map<std::string_view, int> m;
    const auto& intrari = IntrariCatalog();
    for (int i = 0; i < static_cast<int>(intrari.size()); ++i) m.emplace(intrari[i].Cheie, i);
    return m;
  }();
  const auto it = index.find(cheie);
  return it == index.end() ? -1 : it->second;
}

const char* VariabilaInainteaLiniei(TLinieCatalog linie) {
  switch (linie) {
    case TLinieCatalog::LiniaDeCalcul:
      return "";
    case TLinieCatalog::LiniaDeCalculA:
      return "SalarTimpLucratDidacticaBaza";
    case TLinieCatalog::LiniaDeCalculB:
      return "TotalSalariiDeBazaDidacticBaza";
    case TLinieCatalog::LiniaDeCalculC:
      return "TOTAL";
  }
  // Reached only by a value outside the enumeration; it is answered like the first line, with no
  // variable before it.
  return "";
}

// Expects a single event bit; anything other than the three tested below, a combination included,
// ends as ".name". Only the value event is redirected to the shared handler:
// IncadrareDidacticiRefTavrin gives "IncadrareDidacticiRef.value" for kEvValoare but keeps its own
// name in "IncadrareDidacticiRefTavrin.name".
std::string CheieHandler(std::string_view variabila, uint32_t eveniment) {
  // The two reference salaries are computed by one handler.
  if (variabila == "IncadrareDidacticiRefTavrin" && eveniment == kEvValoare) variabila = "IncadrareDidacticiRef";
  const char* ev = eveniment == kEvValoare     ? ".value"
                   : eveniment == kEvForward   ? ".forward"
                   : eveniment == kEvAltereaza ? ".typed"
                                               : ".name";
  return std::string(variabila) + ev;
}

// Goes on after a problem, so one call lists them all. The expected counts are written into the
// code: adding or removing a row or a default column means updating them too.
std::vector<std::string> VerificaCatalogul() {
  std::vector<std::string> probleme;
  const auto& intrari = IntrariCatalog();
  auto problema = [&](std::string text) { probleme.push_back(std::move(text)); };

  if (intrari.size() != 234) problema("numar de variabile " + std::to_string(intrari.size()));
  // One counter for each kind, indexed by the enumerator's number, so the array must grow with
  // TTipCatalog.
  int numar[6] = {};
  std::set<std::string_view> chei;
  for (const auto& e : intrari) {
    ++numar[static_cast<int>(e.Tip)];
    if (!chei.insert(e.Cheie).second) problema(std::string("cheie dubla ") + e.Cheie);
    const bool referinta = e.Tip == TTipCatalog::Referinta || e.Tip == TTipCatalog::Transfer;
    // Only Referinta and Transfer rows may bind value, forward or typed events; the other kinds
    // may bind the name event alone. The mask removes that bit: 8 passes, while 9 leaves 1 and is
    // reported.
    if (!referinta && (e.Evenimente & ~kEvNume)) problema(std::string("evenimente pe o variabila compusa ") + e.Cheie);
    // Works both ways: a field variable without a field name is reported, and so is a field name
    // on a variable of another kind.
    if ((e.Tip == TTipCatalog::ReferintaGen) != (e.NumeCamp[0] != 0))
      problema(std::string("camp nepotrivit ") + e.Cheie);
  }
  // In the order of TTipCatalog; the six add up to the 234 checked above, so the two must change
  // together.
  const int asteptat[6] = {150, 5, 40, 27, 9, 3};
  for (int k = 0; k < 6; ++k)
    if (numar[k] != asteptat[k])
      problema("numar de variabile de felul " + std::to_string(k) + ": " + std::to_string(numar[k]));

  // Returns the row for a key, or null when there is none, so the same call tests existence and
  // gives access to the kind.
  auto tip = [&](const char* cheie) -> const TIntrareCatalog* {
    const int i = IndexInCatalog(cheie);
    return i < 0 ? nullptr : &intrari[i];
  };
  for (const auto& m : MembriCatalog()) {
    const auto* v = tip(m.Variabila);
    if (!v) {
      problema(std::string("membru al unei variabile necunoscute ") + m.Variabila);
      // The role check below reads v, so an unknown variable has to be skipped.
      continue;
    }
    // A role must fit the kind that has such a member: ForwardVar a Transfer, Procent and Sursa a
    // Procent, and the two factors and the divisor a Proportionala.
    const bool forward = m.Rol == TRolMembru::ForwardVar;
    const bool procent = m.Rol == TRolMembru::Procent || m.Rol == TRolMembru::Sursa;
    const bool potrivit = forward   ? v->Tip == TTipCatalog::Transfer
                          : procent ? v->Tip == TTipCatalog::Procent
                                    : v->Tip == TTipCatalog::Proportionala;
    if (!potrivit) problema(std::string("rol nepotrivit la ") + m.Variabila);
    // An empty member is accepted as one left open; only a name that is given must exist.
    if (m.Membru[0] && !tip(m.Membru)) problema(std::string("membru necunoscut ") + m.Membru);
  }
  for (const auto& t : TermeniCatalog()) {
    const auto* s = tip(t.Suma);
    // The null test comes first, so the kind is read only from a row that was found.
    if (!s || s->Tip != TTipCatalog::SumaNedefinita) problema(std::string("suma necunoscuta ") + t.Suma);
    if (!tip(t.Termen)) problema(std::string("termen necunoscut ") + t.Termen);
  }
  for (const char* s : SumeFaraOrdinul42())
    if (!tip(s)) problema(std::string("suma necunoscuta ") + s);
  int coloane[4] = {};
  for (const auto& c : ColoaneCatalog()) {
    ++coloane[static_cast<int>(c.Linie)];
    if (!tip(c.Variabila)) problema(std::string("coloana cu variabila necunoscuta ") + c.Variabila);
    // Parsed afresh for each column instead of through PlataVariabilei, which keeps just the first
    // column of a variable and would hide a fault in a later one.
    const TPlataColoanei plata = CitestePlataColoanei(c.Plateste);
    if (!plata.Eroare.empty()) problema("coloana " + std::string(c.NumeColoana) + ": " + plata.Eroare);
    // A money with no input declared could be paid short without a word.
    for (const TPlataDeclarata& d : plata.Plati)
      if (d.Intrari.empty()) problema("coloana " + std::string(c.NumeColoana) + ": plata fara intrari declarate");
    // Every column of a variable says the same of what it pays.
    for (const auto& alta : ColoaneCatalog())
      if (std::string_view(alta.Variabila) == c.Variabila && std::string_view(alta.Plateste) != c.Plateste)
        problema(std::string("coloane cu plati diferite ale variabilei ") + c.Variabila);
  }
  // In the order of TLinieCatalog. VerificaLegaturile repeats the last three numbers for the lines
  // actually built, so a changed default column must be counted in both places.
  const int coloaneAsteptate[4] = {4, 19, 22, 36};
  for (int k = 0; k < 4; ++k)
    if (coloane[k] != coloaneAsteptate[k]) problema("numar de coloane pe linia " + std::to_string(k));
  // LiniaDeCalcul is left out because it is created before the first variable and has no name to
  // look up.
  for (auto linie : {TLinieCatalog::LiniaDeCalculA, TLinieCatalog::LiniaDeCalculB, TLinieCatalog::LiniaDeCalculC})
    if (!tip(VariabilaInainteaLiniei(linie))) problema("punct de creare a liniei necunoscut");
  return probleme;
}

}  // namespace calculation
