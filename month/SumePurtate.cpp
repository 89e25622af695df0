/*
 * Turns the open month's non-zero figures into rows that can be ticked, and later sets the ticked
 * ones to 0. SumePurtate must run first: it walks the employees, taking list entries by name and
 * record fields through their metadata, and notes in a row where its figure came from.
 * EliminaSumelePurtate then resolves those rows against the lists and employees as they stand at
 * that time. Rows hold positions, names and labels instead of pointers, so they can be matched
 * again after the lists have moved. CampAlLunii decides which record fields take part in both
 * passes.
 */
#include "month/SumePurtate.h"

#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "month/InchidereLuna.h"

namespace month {

namespace {

QString QSumePurtate(const AnsiString& s) { return platform::FromAnsi(s); }

// Reads the raw storage with the width ValoareStream declares. Anything other than Integer is read
// as Int64, so the field must have passed CampAlLunii first.
int64_t CitesteCamp(const data::TCampDeDateMetadata& c, data::TImpObiectGeneric& r) {
  void* p = c.Access.Storage(r);
  return c.ValoareStream == data::ValueType::Integer ? *static_cast<data::Integer*>(p)
                                                     : *static_cast<data::Int64*>(p);
}

void ScrieCamp(const data::TCampDeDateMetadata& c, data::TImpObiectGeneric& r, int64_t v) {
  void* p = c.Access.Storage(r);
  // The value goes straight into the record's storage through a pointer, so the change is reported
  // here explicitly.
  data::NoteazaSchimbareInregistrare();
  if (c.ValoareStream == data::ValueType::Integer)
    *static_cast<data::Integer*>(p) = static_cast<data::Integer>(v);
  else
    *static_cast<data::Int64*>(p) = v;
}

// The pointer returned belongs to the record's metadata. Null means that no field of this name is
// a month's figure.
const data::TCampDeDateMetadata* CautaCamp(data::TImpObiectGeneric& r, const AnsiString& nume) {
  for (const auto& c : r.Metadata().Campuri())
    if (c->Nume == nume && CampAlLunii(*c)) return c.get();
  return nullptr;
}

QString NumeIntreg(data::TAngajat& a) {
  const QString prenume = QSumePurtate(a.Inregistrare()->GetPrenume1()).trimmed();
  const QString nume = QSumePurtate(a.Inregistrare()->GetNume1());
  return prenume.isEmpty() ? nume : nume + QLatin1Char(' ') + prenume;
}

// The employee the wizard found, or the first of that name when the list
// moved since.
data::TAngajat* Angajatul(data::TListaAngajati& angajati, const TSumaPurtata& s) {
  // The position is believed only if the name there still matches. This also keeps two employees
  // of the same name apart for as long as the list has not moved.
  if (s.Angajat >= 0 && s.Angajat < angajati.NumarAngajati()) {
    data::TAngajat* a = angajati.GetAngajat(s.Angajat);
    if (a && a->Inregistrare()->GetNume1() == s.Nume) return a;
  }
  for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    if (a && a->Inregistrare()->GetNume1() == s.Nume) return a;
  }
  return nullptr;
}

}  // namespace

// A field without a Limita is refused before ALunii is asked. The type test is what lets
// CitesteCamp and ScrieCamp choose between just two widths.
bool CampAlLunii(const data::TCampDeDateMetadata& c) {
  return c.Limita && c.Limita->ALunii() &&
         (c.ValoareStream == data::ValueType::Integer || c.ValoareStream == data::ValueType::Int64);
}

// Lists are recognised by address, so Lista must come from this same Luna. The result points into
// R and is valid only as long as R is.
const TListaBifata* PaginaListei(const data::TLunaCurentaDB& l, const data::TBasicList* Lista,
                                 const TRaspunsuriLunaUrmatoare& R, bool& FaraPagina) {
  FaraPagina = Lista == l.TimpLucrat.get();
  if (Lista == l.ZileOdihna.get()) return &R.Odihna;
  if (Lista == l.ZileConcediuFondSalarii.get()) return &R.Medicale;
  if (Lista == &l.ListaSpeciala(3) || Lista == &l.ListaSpeciala(4)) return &R.Prime;
  if (Lista == l.Avans.get() || Lista == l.AvansAlteVenituri.get()) return &R.Avansuri;
  return nullptr;
}

QString TextSuma(data::TFelLimita Fel, int64_t Valoare) {
  // Serves only to format the value through Text; its label is empty and its bounds are 0.
  const data::TLimita l{"", Fel, 0, 0};
  switch (Fel) {
    case data::TFelLimita::Suma:
      return QString::number(Valoare) + QStringLiteral(" lei");
    case data::TFelLimita::Zile:
      // 1 gives "1 zi"; 0 and 3 give "0 zile" and "3 zile".
      return QString::number(Valoare) + (Valoare == 1 ? QStringLiteral(" zi") : QStringLiteral(" zile"));
    case data::TFelLimita::Ore:
    case data::TFelLimita::OreIntregi:
      return l.Text(Valoare) + QStringLiteral(" ore");
    default:
      return l.Text(Valoare);
  }
}

TSumePurtate SumePurtate(calculation::TImageColection& Stat, const TRaspunsuriLunaUrmatoare& R) {
  TSumePurtate r;
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  const std::vector<data::TBasicList*> liste = luna.ToateListele();
  // Each list's page of its own, once.
  struct Lista {
    data::TBasicList* L;
    const TListaBifata* Pagina;
    bool FaraPagina;
  };
  std::vector<Lista> toate;
  toate.reserve(liste.size());
  for (data::TBasicList* l : liste) {
    bool fara = false;
    const TListaBifata* p = PaginaListei(luna, l, R, fara);
    // Lists without a page are kept too, because the index in toate becomes IndexLista and has to
    // equal the index in ToateListele.
    toate.push_back({l, p, fara});
  }
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    if (!a) continue;
    const AnsiString nume = a->Inregistrare()->GetNume1();
    const QString cine = NumeIntreg(*a);
    auto adauga = [&](int32_t indexLista, const AnsiString& camp, const QString& titlu, data::TFelLimita fel,
                      int64_t v) {
      TSumaPurtata s;
      s.Nume = nume;
      s.Angajat = i;
      s.IndexLista = indexLista;
      s.Camp = camp;
      s.Titlu = titlu;
      s.Valoare = v;
      // The three-argument arg replaces all the markers in one pass, so a percent sign inside a
      // name or title is not taken for a marker.
      s.Text = QStringLiteral("%1: %2 %3").arg(cine, titlu, TextSuma(fel, v));
      r.Intrari.push_back(std::move(s));
    };
    for (size_t k = 0; k < toate.size(); ++k) {
      const Lista& l = toate[k];
      if (l.FaraPagina) continue;
      const int32_t j = l.L->IndexOf(nume);
      if (j < 0 || l.L->Valoare(j) == 0) continue;
      // Having a page is not enough: an entry whose employee that page does not contain still gets
      // a row here.
      if (l.Pagina && l.Pagina->Contine(nume)) continue;
      adauga(static_cast<int32_t>(k), {}, QSumePurtate(l.L->EtichetaLista()), l.L->Limita->Fel, l.L->Valoare(j));
    }
    data::TImpObiectGeneric& rec = *a->Inregistrare();
    for (const auto& c : rec.Metadata().Campuri()) {
      if (!CampAlLunii(*c)) continue;
      const int64_t v = CitesteCamp(*c, rec);
      if (v == 0) continue;
      // The -1 sends the clearing to the employee's record, where the field is found by its name
      // and not by its title.
      adauga(-1, c->Nume, QString::fromUtf8(c->Limita->Ce), c->Limita->Fel, v);
    }
  }
  return r;
}

void GolesteIntrarile(data::TBasicList& Lista, const AnsiString& Nume) {
  const QString n = QSumePurtate(Nume);
  // The entry stays in the list with value 0, so the positions of the others do not shift during
  // the loop.
  for (int32_t i = 0; i < Lista.Numar(); ++i)
    if (QSumePurtate(Lista.Nume(i)).compare(n, Qt::CaseInsensitive) == 0) Lista.SeteazaValoareaIntrarii(i, 0);
}

void EliminaSumelePurtate(calculation::TImageColection& Stat, const TSumePurtate& Sume) {
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  const std::vector<data::TBasicList*> liste = luna.ToateListele();
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (const TSumaPurtata& s : Sume.Intrari) {
    if (!s.Eliminat) continue;
    if (s.IndexLista < 0) {
      data::TAngajat* a = Angajatul(angajati, s);
      if (!a) continue;
      if (const data::TCampDeDateMetadata* c = CautaCamp(*a->Inregistrare(), s.Camp)) ScrieCamp(*c, *a->Inregistrare(), 0);
      continue;
    }
    data::TBasicList* l = nullptr;
    // The stored index counts only while the label there is still the row's title. If a list noted
    // at 5 now stands at 6, the test fails and the loop below finds it by label, starting from 0.
    if (s.IndexLista < static_cast<int32_t>(liste.size()) &&
        QSumePurtate(liste[static_cast<size_t>(s.IndexLista)]->EtichetaLista()) == s.Titlu)
      l = liste[static_cast<size_t>(s.IndexLista)];
    for (size_t k = 0; !l && k < liste.size(); ++k)
      if (QSumePurtate(liste[k]->EtichetaLista()) == s.Titlu) l = liste[k];
    // A row whose list is not found by either way is passed over, and the remaining rows are still
    // cleared.
    if (l) GolesteIntrarile(*l, s.Nume);
  }
}

}  // namespace month
