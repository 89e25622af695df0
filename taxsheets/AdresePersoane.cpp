/*
 * Reads a Paradox person table into TInfoPersoana records, one for each row whose CNP is not null,
 * in the table's row order.
 */
#include "platform/Paradox.h"
#include "taxsheets/PreluareFise.h"

namespace taxsheets {

// The person tables of the payroll program are Paradox tables; their texts
// are code-page-1250 bytes as stored.
std::vector<TInfoPersoana> CitesteTabelParadox(const QString& tabel) {
  const platform::ParadoxTable t = platform::ParadoxTable::Read(tabel);
  const int cnp = t.FieldIndex("CNP");
  // Only CNP is required; an address column the table lacks has a negative index, and its text
  // stays as constructed.
  if (cnp < 0) throw platform::EDatabaseError(QStringLiteral("Field 'CNP' not found"));
  const char* const campuri[] = {"Localitate", "Judet", "Numar", "CodPostal", "Bloc", "Scara", "Etaj", "Ap"};
  int index[8];
  for (int i = 0; i < 8; ++i) index[i] = t.FieldIndex(campuri[i]);
  std::vector<TInfoPersoana> r;
  for (const platform::ParadoxRow& rand : t.Rows()) {
    if (rand[size_t(cnp)].IsNull()) continue;
    TInfoPersoana p;
    p.CNP = rand[size_t(cnp)].AsText();
    // Same order as campuri, since index[i] pairs the two lists by position.
    AnsiString* tinte[] = {&p.Localitate, &p.Judet, &p.Numar, &p.CodPostal, &p.Bloc, &p.Scara, &p.Etaj, &p.Ap};
    for (int i = 0; i < 8; ++i)
      if (index[i] >= 0) *tinte[i] = rand[size_t(index[i])].AsText();
    r.push_back(std::move(p));
  }
  return r;
}

}  // namespace taxsheets
