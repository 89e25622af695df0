/*
 * Loads the exported months of several institutions into a newly created Firebird database.
 * Incarca reads the index of institutions, creates the tables, then parses each institution's
 * exports and hands them to one Incarcator, which inserts the rows. The whole load is one
 * transaction, opened by the Incarcator's constructor and committed by Termina. The identifiers
 * already given are kept in memory from the first institution to the last, so a person, a name or
 * a column met again gets the row it already has.
 */
#include "tools/centralizator/Centralizator.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>
#include <memory>
#include <tuple>

#include "data/FisierExport.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/Firebird.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "taxsheets/SchemaCentralizator.h"

namespace centralizator {

namespace {

QString Q(const std::string& s) { return platform::FromAnsi(s); }

// Bytes are compared as unsigned, since accented ANSI letters are negative where char is signed
// and would pass for blanks. A text of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

// A statement prepared once and run for many rows. Values are bound by position, so each list must
// follow the order of the question marks. A failed prepare or run throws.
class Interogare {
 public:
  Interogare(QSqlDatabase& db, const QString& sql) : q_(db) {
    if (!q_.prepare(sql)) throw platform::EDatabaseError(q_.lastError().text() + QStringLiteral(" ") + sql);
  }
  void Executa(const QVariantList& valori) {
    for (int i = 0; i < valori.size(); ++i) q_.bindValue(i, valori[i]);
    if (!q_.exec()) throw platform::EDatabaseError(q_.lastError().text());
  }

 private:
  QSqlQuery q_;
};

}  // namespace

std::vector<Institutie> CitesteIndex(const QString& fisierIndex) {
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(fisierIndex)))
    throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(fisierIndex));
  std::vector<Institutie> r;
  // The state decides what a line means: "A", "C:\a\", ">x", "B" gives institution A with folder
  // "C:\a\" and file "x", then starts B. A ">" marks a file only in state 2. Empty lines are
  // skipped earlier, so text[0] exists.
  int asteptat = 0;  // 0: a name, 1: its folder, 2: files or the next name
  for (QByteArray linie : f.readAll().split('\n')) {
    if (linie.endsWith('\r')) linie.chop(1);
    if (linie.isEmpty()) continue;
    const std::string text = linie.toStdString();
    if (asteptat == 2 && text[0] == '>') {
      r.back().Fisiere.push_back(Q(text.substr(1)));
    } else if (asteptat == 1) {
      r.back().Folder = text;
      asteptat = 2;
    } else {
      r.push_back(Institutie{text, {}, {}});
      asteptat = 1;
    }
  }
  return r;
}

Export CitesteExport(const QString& fisier) {
  data::TFisierExport f(fisier);
  Export e;
  e.An = f.An;
  e.Luna = f.Luna;
  // Columns keep the export's order, because AdaugaInstitutie matches an employee's Valori to them
  // by index.
  for (int c = 0; c < f.NumarColoane(); ++c) {
    const data::TInregistrareLC& lc = f.Coloana(c);
    e.Coloane.push_back({lc.SpecialId, lc.Grupa, lc.IdSpor});
  }
  for (int a = 0; a < f.NumarAngajati(); ++a) {
    const data::TInregistrareAngajat& ang = f.Angajat(a);
    Angajat x;
    x.CNP = ang.CNP;
    x.Nume = ang.Nume;
    x.Strada = ang.Strada;
    x.Valori = ang.Valori;
    x.FunctiaDeBaza = ang.ImpozitatAici;
    for (int p = 0; p < ang.PersoaneIntretinute.Count(); ++p)
      x.Intretinuti.push_back(ang.PersoaneIntretinute.Element(p).CNP);
    e.Angajati.push_back(std::move(x));
  }
  return e;
}

void CreeazaBaza(const QString& baza) {
  platform::CreateFirebirdDatabase(baza, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
  {
    QSqlDatabase db =
        platform::OpenFirebird(QStringLiteral("centralizator-creare"), baza, {QStringLiteral("user_name=SYSDBA")});
    db.transaction();
    taxsheets::CreeazaTabeleleCentralizator(db);
    db.commit();
  }
  platform::CloseFirebird(QStringLiteral("centralizator-creare"));
}

// What the load remembers between calls. A new identifier is the map's size plus one, so numbering
// starts at 1 without gaps and entries must never be erased.
struct Incarcator::Stare {
  std::map<std::string, int> persoane;                      // CNP (or "#" + name without one) -> ID_ANGAJAT
  std::map<std::string, int> texte;                         // name -> ID_TEXT
  std::map<std::tuple<int, int, int, int>, int> variabile;  // month code, group, bonus id, id -> ID_VARIABILA
  std::unique_ptr<Interogare> unitate, preluare, persoana, text, angajatPreluare, intretinut, variabila, cifra;
};

// The statements are prepared here, so the tables must already exist.
Incarcator::Incarcator(QSqlDatabase& db) : db_(db), s_(std::make_shared<Stare>()) {
  db_.transaction();
  s_->unitate = std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO UNITATI VALUES (?, ?, ?)"));
  s_->preluare = std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO PRELUARI VALUES (?, ?)"));
  s_->persoana = std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO ANGAJATI VALUES (?, ?)"));
  s_->text = std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO T128 VALUES (?, ?)"));
  s_->angajatPreluare =
      std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO ANGAJATI_PRELUARE VALUES (?, ?, ?, ?, ?)"));
  s_->intretinut =
      std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO ANGAJATI_PRELUARE_INT VALUES (?, ?, ?, ?)"));
  s_->variabila = std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO VARIABILE VALUES (?, ?, ?, ?, ?)"));
  s_->cifra = std::make_unique<Interogare>(db_, QStringLiteral("INSERT INTO CIFRE VALUES (?, ?, ?, ?, ?)"));
}

void Incarcator::AdaugaInstitutie(const Institutie& inst, const std::vector<Export>& exporturi) {
  Stare& s = *s_;
  const int unitate = ++unitati_;
  s.unitate->Executa({unitate, Q(inst.Nume), Q(inst.Folder)});
  auto idPersoana = [&](const std::string& cnp, const std::string& nume) {
    const std::string c = Trim(cnp);
    // A person without a code is recognised by name; the "#" keeps such keys apart from real
    // codes, and the code is stored as NULL.
    const std::string cheie = c.empty() ? "#" + nume : c;
    auto it = s.persoane.find(cheie);
    if (it != s.persoane.end()) return it->second;
    const int id = int(s.persoane.size()) + 1;
    s.persoane.emplace(cheie, id);
    s.persoana->Executa({id, c.empty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(Q(c))});
    return id;
  };
  std::map<int, bool> luniPreluate;
  for (const Export& e : exporturi) {
    const int codLuna = e.An * 100 + e.Luna;
    // Several exports of the same month share one PRELUARI row within the institution.
    if (!luniPreluate.count(codLuna)) {
      s.preluare->Executa({unitate, codLuna});
      luniPreluate[codLuna] = true;
    }
    std::vector<int> coloane;
    for (const Coloana& c : e.Coloane) {
      // Deductions off the tax, as the import looks for them.
      const bool deducere = c.Grupa == 1425 && c.SpecialId >= 500000 && c.SpecialId < 600000;
      const int zev = deducere ? 200001 : c.SpecialId;
      // The key keeps the column's own SpecialId: deductions 500001 and 500002 become two
      // variables, though both are written with 200001. The month is part of the key, so the same
      // column in another month is another variable.
      const auto cheie = std::make_tuple(codLuna, c.Grupa, c.IdSpor, c.SpecialId);
      auto it = s.variabile.find(cheie);
      if (it == s.variabile.end()) {
        const int id = int(s.variabile.size()) + 1;
        it = s.variabile.emplace(cheie, id).first;
        s.variabila->Executa({id, codLuna, c.Grupa, c.IdSpor, zev});
      }
      coloane.push_back(it->second);
    }
    // One extra variable per month carries the base-position mark, which is not among the export's
    // columns.
    const auto cheieBaza = std::make_tuple(codLuna, taxsheets::kGrupaFunctiaDeBaza, -1, taxsheets::kZevFunctiaDeBaza);
    auto baza = s.variabile.find(cheieBaza);
    if (baza == s.variabile.end()) {
      const int id = int(s.variabile.size()) + 1;
      baza = s.variabile.emplace(cheieBaza, id).first;
      s.variabila->Executa({id, codLuna, taxsheets::kGrupaFunctiaDeBaza, -1, taxsheets::kZevFunctiaDeBaza});
    }
    for (const Angajat& a : e.Angajati) {
      const int id = idPersoana(a.CNP, a.Nume);
      QVariant idNume(QMetaType(QMetaType::Int));
      if (!Trim(a.Nume).empty()) {
        // The whole name is the key but only its first 128 bytes are stored, so names that differ
        // later still get separate rows. A blank name leaves the reference NULL.
        auto t = s.texte.find(a.Nume);
        if (t == s.texte.end()) {
          t = s.texte.emplace(a.Nume, int(s.texte.size()) + 1).first;
          s.text->Executa({t->second, Q(a.Nume.substr(0, 128))});
        }
        idNume = t->second;
      }
      s.angajatPreluare->Executa({id, unitate, codLuna, idNume, Q(a.Strada.substr(0, 200))});
      // Dependants share the employees' numbering: one whose code also appears as an employee
      // keeps a single ID_ANGAJAT. Without a code, the key is built from the employee's name, such
      // as "#Popescu/", distinct from the employee's own "#Popescu".
      for (const std::string& cnp : a.Intretinuti)
        s.intretinut->Executa({idPersoana(cnp, a.Nume + "/" + cnp), id, unitate, codLuna});
      // Zero values get no row, and the loop stops at the shorter of the two lists.
      for (size_t c = 0; c < a.Valori.size() && c < coloane.size(); ++c)
        if (a.Valori[c] != 0)
          s.cifra->Executa({QVariant::fromValue(double(a.Valori[c])), codLuna, unitate, id, coloane[c]});
      // Both answers are written as figures, so a missing row means that the export did not say.
      if (a.FunctiaDeBaza)
        s.cifra->Executa({QVariant::fromValue(double(*a.FunctiaDeBaza ? taxsheets::kLaFunctiaDeBaza
                                                                      : taxsheets::kInAfaraFunctieiDeBaza)),
                          codLuna, unitate, id, baza->second});
    }
  }
}

// Must be called after the last institution; if an exception comes first, the rows stay
// uncommitted.
void Incarcator::Termina() {
  if (!db_.commit()) throw platform::EDatabaseError(db_.lastError().text());
}

void Incarca(const QString& baza, const QString& fisierIndex) {
  // The index is read before the database is created, so an index that cannot be opened throws
  // before any file is made.
  const auto institutii = CitesteIndex(fisierIndex);
  CreeazaBaza(baza);
  {
    QSqlDatabase db =
        platform::OpenFirebird(QStringLiteral("centralizator"), baza, {QStringLiteral("user_name=SYSDBA")});
    // Declared after db, so the prepared statements are destroyed before the handle.
    Incarcator inc(db);
    for (const Institutie& i : institutii) {
      std::vector<Export> exporturi;
      for (const QString& f : i.Fisiere) exporturi.push_back(CitesteExport(f));
      inc.AdaugaInstitutie(i, exporturi);
    }
    inc.Termina();
  }
  // Embedded, one process holds the file: close before the program reads it.
  platform::CloseFirebird(QStringLiteral("centralizator"));
}

}  // namespace centralizator
