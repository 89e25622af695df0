// Rules of the position editors without widgets: the wizard's pages as a
// state machine, the problem lists of the pages and of the properties
// window, the names of the position list (rename, copy), and the employees'
// position indexes that follow the list when it is reordered or shortened.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "platform/CodePage.h"

namespace data {
class TFunctie;
class TListaFunctii;
class TListaAngajati;
}  // namespace data

namespace employees {

// "Studii superioare, Grad didactic I" ... for the study categories 1..12.
QString TextCategorieStudii(int categorie);
// "[ 2 + 0 ] - [ 5 + 11 ]": a band's bounds as years + months.
QString TitluTransa(int deLa, int pinaLa);
// A value typed through a mask is incomplete while it shows a blank '*'.
inline bool Incomplet(const QString& textAfisat) { return textAfisat.contains(QLatin1Char('*')); }

// One line of a problem list: its style decides font and paragraph.
struct TLinieProblema {
  enum Stil { Titlu, Corp, Punct };  // centred heading, left-aligned body, bullet
  Stil S;
  QString Text;
  bool operator==(const TLinieProblema&) const = default;
};
using TProbleme = std::vector<TLinieProblema>;

using TTranse = std::vector<std::pair<int, int>>;

// The wizard's checks; each answers no lines when the page passes.
// Grid of bands x categories (Pagina6, Pagina12): text(categorie, coloana).
TProbleme ProblemeGrilaStudii(const TTranse& transe, const std::function<QString(int, int)>& text);
// Bands with a value (Pagina8, Pagina14): texts[i] for band i + 1.
TProbleme ProblemeTranseValori(const TTranse& transe, const QStringList& texte, const QString& explicatie);
// One value per category (Pagina9, Pagina15): texts[c - 1].
TProbleme ProblemeStudii(const QStringList& texte, const QString& explicatie);
// One missing value (Pagina10, Pagina13, Pagina16, Pagina20).
TProbleme ProblemaUnica(const QString& problema);

// The wizard's explanations.
extern const char* const kExplicatieFactorVechime;
extern const char* const kExplicatieNormaVechime;
extern const char* const kExplicatieFactorStudii;
extern const char* const kExplicatieNormaStudii;
extern const char* const kLipsaFactor;
extern const char* const kLipsaNorma;
extern const char* const kLipsaOre;
extern const char* const kLipsaImagine;

// The pages of the wizard and how Next and Back move between them. Next is
// asked only after the page's check passed.
struct TPasiWiz {
  int Pagina = 1;
  bool Didactica = true;
  bool SalarStudii = false, SalarVechime = false;  // Pagina4
  bool NormaVechime = false, NormaStudii = false;  // Pagina7
  int ModIncadrare = 0, ModNorma = 0;              // 1 both, 2 seniority, 3 studies, 4 constant
  bool InapoiActiv = true;
  bool InainteActiv = true;

  void Inainte();
  void Inapoi();
};

// Pagina18: the salary typed; the message refusing it, empty when it passes.
QString VerificaSalarNondidactic(const QString& text);
// The category (staff group, -1 when none is chosen) and the hours of a full
// norm of a new non-teaching position: both must be given, the hours a
// whole number from 1 to the most the position keeps (744, a month's hours).
// Empty when they pass.
QString VerificaNormaNondidactica(int Categorie, const QString& Ore);

// The properties window's checks: text before the page name, the page name,
// what follows (the page name stands in quotation marks).
QString TextCuPagina(const char* inainte, const char* pagina, const char* dupa = "");
// Each section of the properties window as the wizard's lists, with the page
// named in the explanation.
TProbleme ProblemeDFuncConstant(const QString& text);
TProbleme ProblemeDFuncStudii(const QStringList& texte, const QString& explicatie);
TProbleme ProblemeDFuncTranse(const TTranse& transe, const QStringList& texte, const QString& explicatie);
TProbleme ProblemeDFuncGrila(const TTranse& transe, const std::function<QString(int, int)>& text,
                             const QString& explicatie);

// Position list names. The text refusing a new name, empty when it may be
// taken; Schimbat is false when the name equals the old one exactly.
extern const char* const kNumeExistent;
struct TVerdictNume {
  bool Schimbat = false;
  QString Refuz;
};
// Another position (not `functie`) of the same name in any letter case
// refuses the name; `functie` null for a new position.
TVerdictNume VerificaNumeFunctie(const data::TListaFunctii& lista, const data::TFunctie* functie,
                                 const platform::AnsiString& nume);
// "Copiaza": the copy's name, and the refusal when it is taken.
platform::AnsiString NumeCopie(const platform::AnsiString& nume);
QString VerificaCopie(const data::TListaFunctii& lista, const platform::AnsiString& numeCopie);

// IncadrarePCO and IncadrareCumul hold a position's index + 1: after the list
// changed (drag, delete) each is made to name the same position again, or 0
// when that position is gone. `inainte` is the order before the change.
void RemapeazaIndexFunctii(data::TListaAngajati& angajati, const std::vector<const data::TFunctie*>& inainte,
                           const data::TListaFunctii& dupa);
std::vector<const data::TFunctie*> OrdineFunctii(const data::TListaFunctii& lista);

// Employees whose base position has exactly this name.
int NumarAngajatiPeFunctie(const data::TListaAngajati& angajati, const platform::AnsiString& nume);

}  // namespace employees
