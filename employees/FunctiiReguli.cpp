/*
 * Turns values already read from the position editors into verdicts: the checks give styled lines
 * or a message, and an empty result lets the caller go on. TPasiWiz keeps the wizard's current
 * page; going forward records which branch was taken, and going back reads that record to return
 * the same way. The name checks only compare against the list and leave it unchanged. Around a
 * reorder or a delete, OrdineFunctii must run before the change and RemapeazaIndexFunctii once
 * after it, since the employees store positions by place in the list.
 */
#include "employees/FunctiiReguli.h"

#include "data/Angajat.h"
#include "data/Functii.h"

namespace employees {

using platform::AnsiString;

namespace {

// Three study levels with four grades each, in category order: category 6 is entry 5, "Studii
// superioare Diminuate, Grad didactic II". The texts must stay plain ASCII because
// TextCategorieStudii reads them as Latin-1; a letter with diacritics would come out garbled
// there.
const char* const kCategorii[12] = {
    "Studii superioare, Grad didactic I",
    "Studii superioare, Grad didactic II",
    "Studii superioare, Grad Definitiv",
    "Studii superioare, Grad Debutant",
    "Studii superioare Diminuate, Grad didactic I",
    "Studii superioare Diminuate, Grad didactic II",
    "Studii superioare Diminuate, Grad Definitiv",
    "Studii superioare Diminuate, Grad Debutant",
    "Studii Medii, Grad didactic I",
    "Studii Medii, Grad didactic II",
    "Studii Medii, Grad Definitiv",
    "Studii Medii, Grad Debutant",
};

// Literals with Romanian diacritics must pass through here, because they are UTF-8 and a Latin-1
// conversion would split each such letter into several characters.
QString UFunctiiReguli(const char* utf8) { return QString::fromUtf8(utf8); }
QString Citat(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

const char* const kAmGasit = "Am găsit următoarele probleme:";
const char* const kAmDescoperit = "Am descoperit următoarele probleme:";

QString PunctGrila(const std::pair<int, int>& t, int categorie) {
  return QStringLiteral("Transa de vechime ") + TitluTransa(t.first, t.second) +
         UFunctiiReguli(" şi categoria de studii ") + Citat(TextCategorieStudii(categorie));
}

// Prints the bounds as stored, without TitluTransa's split into years and months: the band (24,
// 71) gives "De la 24 pina la 71".
QString PunctTransa(const std::pair<int, int>& t) {
  return QStringLiteral("De la %1 pina la %2").arg(t.first).arg(t.second);
}

QString PunctStudii(int categorie) {
  return QStringLiteral("Categoria de studii ") + Citat(TextCategorieStudii(categorie));
}

}  // namespace

// The extern declarations in the header give these constants external linkage. Without that
// include, a const at namespace scope would be local to this unit and other users would fail to
// link.
const char* const kExplicatieFactorVechime =
    "  Valoarea coeficientului de multiplicare nu a fost introdus pentru următoarele tranşe de vechime";
const char* const kExplicatieNormaVechime =
    "  Norma didactică nu a fost introdusă pentru următoarele tranşe de vechime";
const char* const kExplicatieFactorStudii =
    "  Pentru următoarele categorii de studii, nu a fost definit factorul de multiplicare";
const char* const kExplicatieNormaStudii =
    "  Pentru următoarele categorii de studii, nu a fost definită Norma didactică";
const char* const kLipsaFactor = "Nu aţi introdus factorul de multiplicare!";
const char* const kLipsaNorma = "  Nu a fost completată Norma Didactică";
const char* const kLipsaOre = "  Nu a fost completat numărul de ore bază de calcul pentru plata cu ora";
const char* const kLipsaImagine = "  Trebuie să selectaţi o imagine pentru funcţia pe care o configuraţi";
const char* const kNumeExistent = "Numele specificat exista deja in baza de date";

QString TextCategorieStudii(int categorie) {
  // Outside 1..12 the answer is an empty text, which also keeps the table index in range.
  if (categorie < 1 || categorie > 12) return QString();
  return QString::fromLatin1(kCategorii[categorie - 1]);
}

QString TitluTransa(int deLa, int pinaLa) {
  // The bounds are in months: 24 and 71 become "[ 2 + 0 ] - [ 5 + 11 ]", as 71 / 12 is 5 with 11
  // left over.
  return QStringLiteral("[ %1 + %2 ] - [ %3 + %4 ]").arg(deLa / 12).arg(deLa % 12).arg(pinaLa / 12).arg(pinaLa % 12);
}

TProbleme ProblemeGrilaStudii(const TTranse& transe, const std::function<QString(int, int)>& text) {
  TProbleme p;
  // Bullets come band by band, with the 12 categories inside each. Columns are passed counting
  // from 1, so the third category of the first band is read as text(3, 1).
  for (size_t c = 0; c < transe.size(); ++c)
    for (int cat = 1; cat <= 12; ++cat)
      if (Incomplet(text(cat, int(c) + 1))) p.push_back({TLinieProblema::Punct, PunctGrila(transe[c], cat)});
  // The heading is added only when there are bullets, since a list with any line in it means the
  // page failed.
  if (p.empty()) return p;
  TProbleme r = {{TLinieProblema::Titlu, QStringLiteral(" ")},
                 {TLinieProblema::Titlu, QStringLiteral(" ")},
                 {TLinieProblema::Titlu, UFunctiiReguli(kAmDescoperit)},
                 {TLinieProblema::Titlu, QStringLiteral(" ")},
                 {TLinieProblema::Corp, UFunctiiReguli("   Următoarele celule din tabel nu au fost completate:")}};
  r.insert(r.end(), p.begin(), p.end());
  r.push_back({TLinieProblema::Corp, QStringLiteral(" ")});
  return r;
}

namespace {
TProbleme CuAntet(const QString& explicatie, const TProbleme& puncte) {
  // No bullets must give no lines at all; a heading on its own would make a complete page look
  // refused.
  if (puncte.empty()) return {};
  TProbleme r = {{TLinieProblema::Titlu, QStringLiteral(" ")},
                 {TLinieProblema::Titlu, QStringLiteral(" ")},
                 {TLinieProblema::Titlu, UFunctiiReguli(kAmGasit)},
                 {TLinieProblema::Corp, QStringLiteral(" ")},
                 {TLinieProblema::Corp, explicatie},
                 {TLinieProblema::Corp, QStringLiteral(" ")}};
  r.insert(r.end(), puncte.begin(), puncte.end());
  return r;
}
}  // namespace

TProbleme ProblemeTranseValori(const TTranse& transe, const QStringList& texte, const QString& explicatie) {
  TProbleme p;
  // The shorter of the two lists ends the loop, so a band without a matching text is not checked.
  // A text counts as missing only when it contains '*'; an empty one adds no bullet.
  for (size_t i = 0; i < transe.size() && int(i) < texte.size(); ++i)
    if (Incomplet(texte[int(i)])) p.push_back({TLinieProblema::Punct, PunctTransa(transe[i])});
  return CuAntet(explicatie, p);
}

TProbleme ProblemeStudii(const QStringList& texte, const QString& explicatie) {
  TProbleme p;
  for (int c = 1; c <= 12 && c <= texte.size(); ++c)
    if (Incomplet(texte[c - 1])) p.push_back({TLinieProblema::Punct, PunctStudii(c)});
  return CuAntet(explicatie, p);
}

TProbleme ProblemaUnica(const QString& problema) {
  // Tests nothing and always returns lines, so the caller must first establish that the value is
  // missing.
  return {{TLinieProblema::Titlu, QStringLiteral(" ")},
          {TLinieProblema::Titlu, QStringLiteral(" ")},
          {TLinieProblema::Titlu, UFunctiiReguli(kAmGasit)},
          {TLinieProblema::Corp, QStringLiteral(" ")},
          {TLinieProblema::Punct, problema}};
}

// ------------------------------------------------------------ the pages

void TPasiWiz::Inainte() {
  // A page without a case, such as the last one, 19, leaves the state as it is.
  switch (Pagina) {
    case 1:
      Pagina = 2;
      InapoiActiv = true;
      break;
    case 2:
      Pagina = 3;
      break;
    case 3:
      // Teaching positions go through the salary and norm branches from page 4; the others take
      // the single page 18, and both paths meet at page 20.
      Pagina = Didactica ? 4 : 18;
      break;
    case 4:
      // Both bases lead to 5 and then 6, seniority alone to 8, studies alone to 9, neither to 10.
      // The flags must be set before leaving page 4.
      Pagina = SalarStudii && SalarVechime ? 5 : SalarVechime ? 8 : SalarStudii ? 9 : 10;
      break;
    case 5:
      Pagina = 6;
      break;
    case 6:
      // The mode is stored when the branch ends, because all four branches join at page 7 and the
      // page number alone no longer tells which one was used.
      ModIncadrare = 1;
      Pagina = 7;
      break;
    case 8:
      ModIncadrare = 2;
      Pagina = 7;
      break;
    case 9:
      ModIncadrare = 3;
      Pagina = 7;
      break;
    case 10:
      ModIncadrare = 4;
      Pagina = 7;
      break;
    case 7:
      // The same four-way choice for the norm: 11 and 12, 14, 15 or 16, all joining at page 13
      // with ModNorma set on the way.
      Pagina = NormaVechime && NormaStudii ? 11 : NormaVechime ? 14 : NormaStudii ? 15 : 16;
      break;
    case 11:
      Pagina = 12;
      break;
    case 12:
      ModNorma = 1;
      Pagina = 13;
      break;
    case 14:
      ModNorma = 2;
      Pagina = 13;
      break;
    case 15:
      ModNorma = 3;
      Pagina = 13;
      break;
    case 16:
      ModNorma = 4;
      Pagina = 13;
      break;
    case 13:
    case 18:
      Pagina = 20;
      break;
    case 20:
      // Page 19 follows 20 and ends the sequence, so Next is switched off here and switched on
      // again by going back.
      Pagina = 19;
      InainteActiv = false;
      break;
    default:
      break;
  }
}

void TPasiWiz::Inapoi() {
  switch (Pagina) {
    case 2:
      Pagina = 1;
      InapoiActiv = false;
      break;
    case 3:
      Pagina = 2;
      break;
    case 4:
    case 18:
      Pagina = 3;
      break;
    case 5:
    case 8:
    case 9:
    case 10:
      Pagina = 4;
      break;
    case 6:
      Pagina = 5;
      break;
    case 7: {
      // Indexed by ModIncadrare: mode 1 returns to 6, the second page of its branch, and modes 2
      // to 4 return to 8, 9 and 10. Entry 0 only fills the place; with mode 0 the page does not
      // change.
      static const int kDupaMod[] = {7, 6, 8, 9, 10};
      if (ModIncadrare >= 1 && ModIncadrare <= 4) Pagina = kDupaMod[ModIncadrare];
      break;
    }
    case 11:
    case 14:
    case 15:
    case 16:
      Pagina = 7;
      break;
    case 12:
      Pagina = 11;
      break;
    case 13: {
      // The norm's counterpart, indexed by ModNorma: mode 1 returns to 12, modes 2 to 4 to 14, 15
      // and 16.
      static const int kDupaMod[] = {13, 12, 14, 15, 16};
      if (ModNorma >= 1 && ModNorma <= 4) Pagina = kDupaMod[ModNorma];
      break;
    }
    case 20:
      // Uses the current value of Didactica, so it must still be what it was when page 3 was left.
      Pagina = Didactica ? 13 : 18;
      break;
    case 19:
      Pagina = 20;
      InainteActiv = true;
      break;
    default:
      break;
  }
}

QString VerificaSalarNondidactic(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("Nu ati introdus valoarea salarului");
  // The limit is on typed characters, not on the amount: 8 characters pass and 9 are refused,
  // separators included.
  if (text.size() > 8) return QStringLiteral("Valoarea salarului introdusa este prea mare");
  return QString();
}

QString VerificaNormaNondidactica(int Categorie, const QString& Ore) {
  if (Categorie < 0)
    return UFunctiiReguli("Alegeţi categoria de personal a funcţiei (grupa în care apare pe documente).");
  const QString t = Ore.trimmed();
  bool ok = false;
  const int ore = t.toInt(&ok);
  // Must come before the test of ok: an empty text also fails to convert, and would otherwise get
  // the message about the range.
  if (t.isEmpty()) return UFunctiiReguli("Scrieţi câte ore înseamnă o normă întreagă a funcţiei.");
  // After trimming, " 168 " passes, while "0", "745" and "7.5" are refused.
  if (!ok || ore < 1 || ore > 744)
    return UFunctiiReguli("Numărul de ore al normei întregi trebuie să fie un număr întreg între 1 şi 744.");
  return QString();
}

// ------------------------------------------------- the properties window

QString TextCuPagina(const char* inainte, const char* pagina, const char* dupa) {
  return UFunctiiReguli(inainte) + Citat(UFunctiiReguli(pagina)) + UFunctiiReguli(dupa);
}

TProbleme ProblemeDFuncConstant(const QString& text) {
  return {{TLinieProblema::Titlu, QStringLiteral(" ")},
          {TLinieProblema::Titlu, QStringLiteral(" ")},
          {TLinieProblema::Titlu, UFunctiiReguli(kAmGasit)},
          {TLinieProblema::Corp, QStringLiteral(" ")},
          {TLinieProblema::Punct, text}};
}

namespace {
// Has no blank lines above the heading, unlike CuAntet. blancDupa puts an empty line between the
// explanation and the bullets; the grid check goes without it.
TProbleme CuAntetDFunc(const char* titlu, const QString& explicatie, const TProbleme& puncte, bool blancDupa) {
  if (puncte.empty()) return {};
  TProbleme r = {{TLinieProblema::Titlu, UFunctiiReguli(titlu)},
                 {TLinieProblema::Corp, QStringLiteral(" ")},
                 {TLinieProblema::Corp, explicatie}};
  if (blancDupa) r.push_back({TLinieProblema::Corp, QStringLiteral(" ")});
  r.insert(r.end(), puncte.begin(), puncte.end());
  return r;
}
}  // namespace

TProbleme ProblemeDFuncStudii(const QStringList& texte, const QString& explicatie) {
  TProbleme p;
  for (int c = 1; c <= 12 && c <= texte.size(); ++c)
    if (Incomplet(texte[c - 1])) p.push_back({TLinieProblema::Punct, PunctStudii(c)});
  return CuAntetDFunc(kAmGasit, explicatie, p, true);
}

TProbleme ProblemeDFuncTranse(const TTranse& transe, const QStringList& texte, const QString& explicatie) {
  TProbleme p;
  for (size_t i = 0; i < transe.size() && int(i) < texte.size(); ++i)
    if (Incomplet(texte[int(i)])) p.push_back({TLinieProblema::Punct, PunctTransa(transe[i])});
  return CuAntetDFunc(kAmGasit, explicatie, p, true);
}

TProbleme ProblemeDFuncGrila(const TTranse& transe, const std::function<QString(int, int)>& text,
                             const QString& explicatie) {
  TProbleme p;
  for (size_t c = 0; c < transe.size(); ++c)
    for (int cat = 1; cat <= 12; ++cat)
      if (Incomplet(text(cat, int(c) + 1))) p.push_back({TLinieProblema::Punct, PunctGrila(transe[c], cat)});
  return CuAntetDFunc(kAmDescoperit, explicatie, p, false);
}

// ------------------------------------------------------ the list's names

TVerdictNume VerificaNumeFunctie(const data::TListaFunctii& lista, const data::TFunctie* functie,
                                 const AnsiString& nume) {
  TVerdictNume v;
  // An identical name ends here with both fields at their defaults, before the list is searched.
  if (functie && functie->Nume == nume) return v;
  for (int i = 0; i < lista.NumarFunctii(); ++i) {
    const data::TFunctie* f = lista.GetFunctie(i);
    // The position itself is skipped, so changing only the letter case of its own name is
    // accepted. A refusal leaves Schimbat false, so callers must look at Refuz to tell it from an
    // unchanged name.
    if (f != functie && data::ComparaNumeFaraCaz(f->Nume, nume) == 0) {
      v.Refuz = QString::fromLatin1(kNumeExistent);
      return v;
    }
  }
  v.Schimbat = true;
  return v;
}

// The suffix is fixed and not counted up: copying "X" twice proposes "X (2)" both times, and
// VerificaCopie refuses the second while the first is in the list. A copy of "X (2)" is "X (2)
// (2)".
AnsiString NumeCopie(const AnsiString& nume) { return nume + " (2)"; }

QString VerificaCopie(const data::TListaFunctii& lista, const AnsiString& numeCopie) {
  for (int i = 0; i < lista.NumarFunctii(); ++i)
    if (data::ComparaNumeFaraCaz(lista.GetFunctie(i)->Nume, numeCopie) == 0)
      return QStringLiteral("Deja exista un obiect cu numele") + platform::FromAnsi(numeCopie);
  return QString();
}

std::vector<const data::TFunctie*> OrdineFunctii(const data::TListaFunctii& lista) {
  std::vector<const data::TFunctie*> r;
  for (int i = 0; i < lista.NumarFunctii(); ++i) r.push_back(lista.GetFunctie(i));
  return r;
}

void RemapeazaIndexFunctii(data::TListaAngajati& angajati, const std::vector<const data::TFunctie*>& inainte,
                           const data::TListaFunctii& dupa) {
  // Maps an old index + 1 to the new one by finding the same object in the changed list. With A,
  // B, C before and C, A, B after, 1 becomes 2, 2 becomes 3 and 3 becomes 1; if B is deleted
  // instead, 2 becomes 0 and 3 becomes 2. The old pointers are only compared, not followed, so a
  // removed position is not read.
  auto nou = [&](int32_t v) -> int32_t {
    if (v <= 0 || v > int32_t(inainte.size())) return v;  // none, or not a position of ours
    const data::TFunctie* f = inainte[size_t(v - 1)];
    for (int i = 0; i < dupa.NumarFunctii(); ++i)
      if (dupa.GetFunctie(i) == f) return i + 1;
    return 0;
  };
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    auto* r = angajati.GetAngajat(i)->Inregistrare();
    // Both values are rewritten in place, so this must run once per change; a second pass with the
    // same old order would shift them again.
    r->SetIncadrarePCO1(nou(r->GetIncadrarePCO1()));
    r->SetIncadrareCumul1(nou(r->GetIncadrareCumul1()));
  }
}

int NumarAngajatiPeFunctie(const data::TListaAngajati& angajati, const AnsiString& nume) {
  int n = 0;
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    // The try is inside the loop so that one employee's exception skips only that employee and the
    // count goes on.
    try {
      if (angajati.GetAngajat(i)->GetNumeFunctieBaza() == nume) ++n;
    } catch (const std::exception&) {
      // An employee without a base employment counts for no position.
    }
  }
  return n;
}

}  // namespace employees
