// The loader of the consolidation database: the stand-in for the outside
// consolidation program. It creates the database and its tables and fills
// them from the payroll program's export mode (the index "import_zev.txt"
// and its numbered export files).
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace centralizator {

// What the loader needs of one monthly export.
struct Coloana {
  int32_t SpecialId = 0, Grupa = 0, IdSpor = -1;
};
struct Angajat {
  std::string CNP, Nume, Strada;         // code page 1250
  std::vector<std::string> Intretinuti;  // the dependants' CNPs
  std::vector<int64_t> Valori;           // one per column
  std::optional<bool> FunctiaDeBaza;     // the payroll program's "impozitat aici", when known
};
struct Export {
  int An = 0, Luna = 0;
  std::vector<Coloana> Coloane;
  std::vector<Angajat> Angajati;
};
struct Institutie {
  std::string Nume, Folder;  // code page 1250
  std::vector<QString> Fisiere;
};

// The index file: per institution its name, its data folder and, after
// ">", its export files.
std::vector<Institutie> CitesteIndex(const QString& fisierIndex);

// Reads an export file with the payroll program's reader.
Export CitesteExport(const QString& fisier);

// Creates the database (WIN1250) with the import's tables.
void CreeazaBaza(const QString& baza);

// Fills the tables: institutions in index order (ID_UNITATE from 1),
// employees by first appearance of their CNP, one VARIABILE row per month
// and column key. Deductions off the tax (group 1425, special id 500000 + j)
// go under ID_ZEV 200001, where the import reads them. Each month also gets
// the base-post column (kGrupaFunctiaDeBaza, kZevFunctiaDeBaza): 1 for an
// employee at his base post, 2 for one at another post.
class Incarcator {
 public:
  explicit Incarcator(QSqlDatabase& db);
  void AdaugaInstitutie(const Institutie& institutie, const std::vector<Export>& exporturi);
  void Termina();

 private:
  QSqlDatabase& db_;
  int unitati_ = 0;
  struct Stare;
  std::shared_ptr<Stare> s_;
};

// The whole load: creates the database and loads every institution of the index.
void Incarca(const QString& baza, const QString& fisierIndex);

}  // namespace centralizator
