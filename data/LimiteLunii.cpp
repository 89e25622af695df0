// The month's own limits of the days and hours its lists hold: the ranges
// the month leaves one employee where a value is typed, and the bringing of
// a stored file to them when it is read.
#include <QDate>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/Angajat.h"
#include "data/DateStat.h"
#include "data/LimiteCampuri.h"
#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/RecordLayer.h"
#include "data/StatementServices.h"
#include "data/ZileCedate.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace data {

namespace {

const TLimita& LimitaZileFaraPlata() {
  // Found once: every month limit of an employee's days asks for it.
  static const TLimita& limita = LimitaDeclarata("TAngajat", "NrZileFaraPlataIngrijireCopil");
  return limita;
}

// Names (views of texts that outlive the table) to values, in one block with
// open addressing: the month's lists look every entry up by its name, and a
// table of nodes made one heap object for each name at every load.
template <typename V>
class TTabelNume {
 public:
  explicit TTabelNume(size_t numar) {
    size_t n = 16;
    while (n < 2 * numar) n *= 2;
    sloturi_.resize(n);
  }
  // The name's value, or null.
  const V* Cauta(std::string_view nume) const {
    const TSlot& s = Slot(nume);
    return s.Ocupat ? &s.Valoare : nullptr;
  }
  // The name's value, `implicit` when the name is new.
  V& Ia(std::string_view nume, V implicit) {
    TSlot* s = &const_cast<TSlot&>(Slot(nume));
    if (!s->Ocupat) {
      if (2 * (numar_ + 1) > sloturi_.size()) {
        Creste();
        s = &const_cast<TSlot&>(Slot(nume));
      }
      *s = TSlot{nume, implicit, true};
      ++numar_;
    }
    return s->Valoare;
  }

 private:
  struct TSlot {
    std::string_view Nume;
    V Valoare{};
    bool Ocupat = false;
  };
  // The name's slot, or the free one where it would go.
  const TSlot& Slot(std::string_view nume) const {
    const size_t masca = sloturi_.size() - 1;
    for (size_t i = std::hash<std::string_view>{}(nume)&masca;; i = (i + 1) & masca) {
      const TSlot& s = sloturi_[i];
      if (!s.Ocupat || s.Nume == nume) return s;
    }
  }
  void Creste() {
    std::vector<TSlot> vechi(2 * sloturi_.size());
    vechi.swap(sloturi_);
    for (const TSlot& s : vechi)
      if (s.Ocupat) const_cast<TSlot&>(Slot(s.Nume)) = s;
  }
  std::vector<TSlot> sloturi_;
  size_t numar_ = 0;
};

QString Eticheta(const TBasicList& l) { return platform::FromAnsi(l.EtichetaLista()); }

const QString& EtichetaConcediuMedical() {
  static const QString t = QStringLiteral("Concedii medicale");
  return t;
}

// While a whole list's employees are brought into the month, that list's
// employees by name (each read when asked, as the walk below reads him), so
// that the check stays linear in the employees and reads the list being
// loaded, not the one the statement still holds. Made at the first
// question: most loads never ask one.
struct TAngajatiPeNume {
  const TListaAngajati* Lista = nullptr;
  bool Gata = false;
  std::unordered_map<std::string_view, const TAngajat*> Harta;
};
thread_local TAngajatiPeNume* tZileFaraPlata = nullptr;

// While LimitaLaTastare asks: the days worked left out of the range of the
// days that take their place.
thread_local bool tFaraLucrate = false;

// The employees of a loaded statement, or null: a month whose statement is
// not registered (yet) has none, which is no error.
const TListaAngajati* AngajatiiStatului(int32_t idStat) {
  IStatDePlata* stat = StatulCuIndexul(idStat);
  TDateStatDePlata* date = stat ? stat->DateStat() : nullptr;
  return date ? &date->ListaAngajati() : nullptr;
}

// The employee's unpaid child-care days, kept in his record; 0 when the
// month belongs to no loaded statement or he is not in it.
int32_t ZileFaraPlata(int32_t idStat, const AnsiString& nume) {
  if (tZileFaraPlata) {
    TAngajatiPeNume& m = *tZileFaraPlata;
    if (!m.Gata) {
      m.Harta.reserve(static_cast<size_t>(m.Lista->NumarAngajati()));
      // The first employee of a name answers, as the walk below does.
      for (int32_t i = 0; i < m.Lista->NumarAngajati(); ++i)
        if (const TAngajat* a = m.Lista->GetAngajat(i)) m.Harta.try_emplace(a->Inregistrare()->GetNume1(), a);
      m.Gata = true;
    }
    const auto it = m.Harta.find(std::string_view(nume));
    return it == m.Harta.end() ? 0 : it->second->Inregistrare()->GetNrZileFaraPlataIngrijireCopil1();
  }
  const TListaAngajati* angajati = AngajatiiStatului(idStat);
  if (!angajati) return 0;
  for (int32_t i = 0; i < angajati->NumarAngajati(); ++i) {
    const TAngajat* a = angajati->GetAngajat(i);
    if (a && a->Inregistrare()->GetNume1() == nume) return a->Inregistrare()->GetNrZileFaraPlataIngrijireCopil1();
  }
  return 0;
}

int32_t ValoareSau(const TBasicList& l, const AnsiString& nume, int32_t implicit) {
  const int32_t i = l.IndexOf(nume);
  return i >= 0 ? l.Valoare(i) : implicit;
}

// The hours of a month of `zile` days in a field's unit (hundredths of an
// hour for a field of hours).
int64_t OreInLunaDe(const TLimita& declarata, int64_t zile) {
  return zile * 24 * (declarata.Fel == TFelLimita::Ore ? 100 : 1);
}

}  // namespace

std::vector<TBasicList*> TLunaCurentaDB::ToateListele() const {
  std::vector<TBasicList*> l;
  ListeleLunii(l);
  l.push_back(ZileIngrijireCopil.get());
  l.push_back(ZileConcediuFondSalarii.get());
  return l;
}

int32_t TLunaCurentaDB::ZileCalendaristice() const {
  const QDate d(FAn, FLuna, 1);
  return d.isValid() ? d.daysInMonth() : kZileMaxim;
}

TLimitaLunii TLunaCurentaDB::LimitaInLuna(const TLimita& declarata, const AnsiString& nume) const {
  return LimitaInLuna(declarata, nume, true);
}

TLimita TLunaCurentaDB::MaximInLuna(const TLimita& declarata, const AnsiString& nume) const {
  return LimitaInLuna(declarata, nume, false).Limita;
}

TLimitaLunii TLunaCurentaDB::LimitaInLuna(const TLimita& declarata, const AnsiString& nume, bool cuMotiv) const {
  TLimitaLunii r{declarata, {}};
  switch (declarata.Regula) {
    case TRegulaLunii::Niciuna:
      return r;
    case TRegulaLunii::OreLunii: {
      const int64_t zile = ZileCalendaristice();
      const int64_t ore = OreInLunaDe(declarata, zile);
      if (ore < r.Limita.Maxim) r.Limita.Maxim = ore;
      if (cuMotiv)
        r.Motiv =
            QStringLiteral("luna %1/%2 are %3 zile, deci cel mult %4 ore").arg(FLuna).arg(FAn).arg(zile).arg(zile * 24);
      return r;
    }
    case TRegulaLunii::ParteConcediuMedical: {
      // A part of the medical leave: at most its days.
      const TConcediiMedicaleItem* cm = ConcediiMedicaleLunii->Cauta(nume);
      const int32_t zile = cm ? cm->NumarZile() : 0;
      if (zile < r.Limita.Maxim) r.Limita.Maxim = zile;
      if (cuMotiv) r.Motiv = QStringLiteral("concediul medical al angajatului are %1 zile").arg(zile);
      return r;
    }
    case TRegulaLunii::ZileAngajare:
      break;
  }
  // Days worked and medical leave give way to each other where one is typed
  // (the lists adjust the other one, and say so); every other kind of day
  // the employee has this month comes off the working days.
  const bool lucrate = &declarata == &limite::ZileLucrate;
  const bool medical = &declarata == &limite::ZileMedicale;
  // Typed, the days that take the days worked' place leave them out.
  const bool cedeaza = tFaraLucrate && IaDinZileleLucrate(*this, declarata);
  // Each part's label is made only when the reason is worded.
  int64_t ocupate = 0;
  QStringList texte;
  auto parte = [&](int32_t zile, auto ce) {
    if (zile <= 0) return;
    ocupate += zile;
    if (cuMotiv) texte << QStringLiteral("%1 %2").arg(ce()).arg(zile);
  };
  // Without an entry of days worked the employee gets what the others leave:
  // his days worked take nothing from them. Typed, the days that take the
  // days worked' place leave them out.
  if (!lucrate && !medical && !cedeaza)
    parte(ValoareSau(*TimpLucrat, nume, 0), [this] { return Eticheta(*TimpLucrat); });
  if (!lucrate && !medical) {
    const TConcediiMedicaleItem* cm = ConcediiMedicaleLunii->Cauta(nume);
    parte(cm ? cm->NumarZile() : 0, [] { return EtichetaConcediuMedical(); });
  }
  if (&declarata != ZileOdihna->Limita)
    parte(ValoareSau(*ZileOdihna, nume, 0), [this] { return Eticheta(*ZileOdihna); });
  if (&declarata != ZileIngrijireCopil->Limita)
    parte(ValoareSau(*ZileIngrijireCopil, nume, 0), [this] { return Eticheta(*ZileIngrijireCopil); });
  if (&declarata != &LimitaZileFaraPlata())
    parte(ZileFaraPlata(id_stat_de_plata, nume), [] { return QStringLiteral("zile de îngrijire copil fără plată"); });
  const int64_t ramase = std::max<int64_t>(0, int64_t{ZileLucratoare()} - ocupate);
  if (ramase < r.Limita.Maxim) r.Limita.Maxim = ramase;
  if (!cuMotiv) return r;
  r.Motiv = QStringLiteral("luna are %1 zile lucrătoare").arg(ZileLucratoare());
  if (!texte.isEmpty())
    r.Motiv += QStringLiteral(", din care angajatul mai are: %1").arg(texte.join(QStringLiteral(", ")));
  return r;
}

int32_t TLunaCurentaDB::ZileLucrateImplicite(const AnsiString& nume) const {
  int64_t zile = MaximInLuna(*TimpLucrat->Limita, nume).Maxim;
  // The medical leave gives way to typed days worked, not to a default.
  if (const TConcediiMedicaleItem* cm = ConcediiMedicaleLunii->Cauta(nume)) zile -= cm->NumarZile();
  return static_cast<int32_t>(std::clamp<int64_t>(zile, 0, ZileLucratoare()));
}

bool IaDinZileleLucrate(const TLunaCurentaDB& Luna, const TLimita& Declarata) {
  return &Declarata == &limite::ZileMedicale || &Declarata == Luna.ZileOdihna->Limita ||
         &Declarata == Luna.ZileIngrijireCopil->Limita || &Declarata == &LimitaZileFaraPlata();
}

TLimitaLunii LimitaLaTastare(const TLunaCurentaDB& Luna, const TLimita& Declarata, const AnsiString& Nume) {
  struct TFaraLucrate {
    TFaraLucrate() { tFaraLucrate = true; }
    ~TFaraLucrate() { tFaraLucrate = false; }
  } faraLucrate;
  return Luna.LimitaInLuna(Declarata, Nume);
}

void ZileleLucrateFacLoc(TLunaCurentaDB& Luna, const TLimita& Declarata, const AnsiString& Nume, const QString& Ce) {
  if (Nume.empty() || !IaDinZileleLucrate(Luna, Declarata)) return;
  // What the days worked may hold beside every other day of the employee:
  // their own range leaves the medical leave out (the two give way to each
  // other), which comes off here.
  const TConcediiMedicaleItem* cm = Luna.ConcediiMedicaleLunii->Cauta(Nume);
  const int64_t loc =
      std::max<int64_t>(0, Luna.MaximInLuna(limite::ZileLucrate, Nume).Maxim - (cm ? cm->NumarZile() : 0));
  TBasicList& timp = *Luna.TimpLucrat;
  const int32_t i = timp.IndexOf(Nume);
  // Without an entry the days worked are what the others leave already.
  if (i < 0) return;
  const int32_t lucrate = timp.Valoare(i);
  if (lucrate <= loc) return;
  timp.SeteazaValoareaIntrarii(i, static_cast<int32_t>(loc));
  platform::ShowMessage(QStringLiteral("Zilele lucrate ale angajatului %1 au fost reduse cu %2, de la %3 la %4, ca "
                                       "să facă loc zilelor trecute la \"%5\": împreună cu celelalte zile ale lui "
                                       "nu pot depăşi cele %6 zile lucrătoare ale lunii.")
                            .arg(platform::FromAnsi(Nume))
                            .arg(lucrate - loc)
                            .arg(lucrate)
                            .arg(loc)
                            .arg(Ce)
                            .arg(Luna.ZileLucratoare()),
                        QStringLiteral("Quendel"));
}

void TLunaCurentaDB::AduceInLuna(QStringList& corectii) {
  const int32_t w = ZileLucratoare();
  // "<list>, <employee>: <value> (devine <new>), cât lasă luna: <why>". A
  // value below 0 is left to the file's range, which names it alone.
  auto noteaza = [&corectii](const QString& lista, const AnsiString& nume, const QString& vechi, const QString& nou,
                             const QString& motiv) {
    corectii << QStringLiteral("%1, %2: %3 (devine %4), cât lasă luna: %5")
                    .arg(lista, platform::FromAnsi(nume), vechi, nou, motiv);
  };
  // Days: what each employee's lists hold, in order; an entry keeps what the
  // ones before it left. An employee the days-worked list does not hold (a
  // new one, or one whose entry was damaged) gets by default what the month
  // leaves after his other days (ZileLucrateImplicite): those days stay.
  // Each employee's days by his name's key (the lists match names in any
  // letter case), and the names met as they are written, each with its key's
  // place: an employee's entries in the lists are mostly written alike, and
  // his key is made once.
  const size_t intrari = static_cast<size_t>(TimpLucrat->Numar() + ConcediiMedicaleLunii->Count() +
                                             ZileOdihna->Numar() + ZileIngrijireCopil->Numar());
  std::vector<int32_t> ocupate;
  ocupate.reserve(intrari);
  std::deque<std::string> chei;
  TTabelNume<int32_t> dupaCheie(intrari);
  TTabelNume<int32_t> dupaNume(intrari);
  auto ia = [&](const AnsiString& nume, int32_t zile, const auto& pune, const QString& lista) {
    int32_t& loc = dupaNume.Ia(nume, -1);
    if (loc < 0) {
      chei.push_back(CheieNume(nume));
      int32_t& k = dupaCheie.Ia(chei.back(), -1);
      if (k < 0) {
        k = static_cast<int32_t>(ocupate.size());
        ocupate.push_back(0);
      }
      loc = k;
    }
    int32_t& o = ocupate[static_cast<size_t>(loc)];
    const int32_t ramas = std::max(0, w - o);
    if (zile > ramas) {
      noteaza(lista, nume, QString::number(zile), QString::number(ramas),
              QStringLiteral("%1 zile lucrătoare, din care %2 în listele dinaintea acesteia").arg(w).arg(o));
      pune(ramas);
      zile = ramas;
    }
    o += std::max(0, zile);
  };
  auto listaZile = [&](TBasicList& l) {
    const QString eticheta = Eticheta(l);
    for (int32_t i = 0; i < l.Numar(); ++i)
      ia(
          l.Nume(i), l.Valoare(i), [&l, i](int32_t v) { l.SeteazaValoareaIntrarii(i, v); }, eticheta);
  };
  listaZile(*TimpLucrat);
  for (int32_t i = 0; i < ConcediiMedicaleLunii->Count(); ++i) {
    TConcediiMedicaleItem& c = *ConcediiMedicaleLunii->GetItem(i);
    ia(
        c.Nume, c.numarZile_, [&c](int32_t v) { c.numarZile_ = v; }, EtichetaConcediuMedical());
  }
  listaZile(*ZileOdihna);
  listaZile(*ZileIngrijireCopil);
  // The days paid from the salary fund are a part of the medical leave.
  TBasicList& fond = *ZileConcediuFondSalarii;
  for (int32_t i = 0; i < fond.Numar(); ++i) {
    const TConcediiMedicaleItem* cm = ConcediiMedicaleLunii->Cauta(fond.Nume(i));
    const int32_t zile = cm ? cm->NumarZile() : 0;
    if (fond.Valoare(i) <= zile) continue;
    noteaza(Eticheta(fond), fond.Nume(i), QString::number(fond.Valoare(i)), QString::number(zile),
            QStringLiteral("concediul medical are %1 zile").arg(zile));
    fond.SeteazaValoareaIntrarii(i, zile);
  }
  // Hours: each at most the calendar month's.
  for (TBasicList* l : ToateListele()) {
    if (l->Limita->Regula != TRegulaLunii::OreLunii) continue;
    const TLimitaLunii m = LimitaInLuna(*l->Limita, {});
    for (int32_t i = 0; i < l->Numar(); ++i) {
      const int32_t v = l->Valoare(i);
      if (v <= m.Limita.Maxim) continue;
      const auto nou = static_cast<int32_t>(m.Limita.Maxim);
      noteaza(Eticheta(*l), l->Nume(i), l->Limita->Text(v), l->Limita->Text(nou), m.Motiv);
      l->SeteazaValoareaIntrarii(i, nou);
    }
  }
}

int64_t TLunaCurentaDB::MaximPentruOricine(const TLimita& declarata) const {
  switch (declarata.Regula) {
    case TRegulaLunii::Niciuna:
    case TRegulaLunii::OreLunii:
      // The same for every employee.
      return LimitaInLuna(declarata, {}, false).Limita.Maxim;
    case TRegulaLunii::ParteConcediuMedical: {
      // At most the employee's medical leave, none without one.
      int64_t minim = std::min<int64_t>(declarata.Maxim, 0);
      for (int32_t i = 0; i < ConcediiMedicaleLunii->Count(); ++i)
        minim = std::min<int64_t>(minim, ConcediiMedicaleLunii->GetItem(i)->NumarZile());
      return minim;
    }
    case TRegulaLunii::ZileAngajare:
      // What the employee's other days leave is never below nothing.
      return std::min<int64_t>(declarata.Maxim, 0);
  }
  return std::min<int64_t>(declarata.Maxim, 0);
}

int64_t TLunaCurentaDB::MaximInOriceLuna(const TLimita& declarata) {
  switch (declarata.Regula) {
    case TRegulaLunii::Niciuna:
      return declarata.Maxim;
    case TRegulaLunii::OreLunii:
      // The hours of the shortest month (ZileCalendaristice).
      return std::min<int64_t>(declarata.Maxim, OreInLunaDe(declarata, 28));
    case TRegulaLunii::ZileAngajare:
      return std::min<int64_t>(declarata.Maxim, 0);
    case TRegulaLunii::ParteConcediuMedical:
      break;
  }
  return INT64_MIN;
}

bool TLunaCurentaDB::PoateTrecePesteLuna(const TImpObiectGeneric& inregistrare) {
  // The fields with a month's rule of the description met last on this
  // thread, with their bounds: the employees of a list share theirs.
  struct TCamp {
    const TCampDeDateMetadata* Camp;
    int64_t Prag;
  };
  thread_local const TGenericKytData* descriere = nullptr;
  thread_local std::vector<TCamp> campuri;
  if (&inregistrare.Metadata() != descriere) {
    campuri.clear();
    for (const TCampDeDateMetadata* c : inregistrare.Metadata().CampuriCuLimite()) {
      if (c->Limita->Regula == TRegulaLunii::Niciuna) continue;
      if (c->ValoareStream != ValueType::Integer && c->ValoareStream != ValueType::Int64) continue;
      campuri.push_back({c, MaximInOriceLuna(*c->Limita)});
    }
    descriere = &inregistrare.Metadata();
  }
  auto& r = const_cast<TImpObiectGeneric&>(inregistrare);
  for (const TCamp& k : campuri) {
    const void* p = k.Camp->Access.Storage(r);
    const int64_t v = k.Camp->ValoareStream == ValueType::Integer ? int64_t{*static_cast<const Integer*>(p)}
                                                                  : *static_cast<const Int64*>(p);
    if (v > k.Prag) return true;
  }
  return false;
}

bool TLunaCurentaDB::AduceAngajatiiInLuna(TListaAngajati& angajati, QStringList& corectii,
                                          const std::vector<int32_t>* numai) const {
  bool schimbat = false;
  TAngajatiPeNume peNumeLaCerere{&angajati, false, {}};
  struct TPeNume {
    explicit TPeNume(TAngajatiPeNume& m) { tZileFaraPlata = &m; }
    ~TPeNume() { tZileFaraPlata = nullptr; }
  } peNume(peNumeLaCerere);
  // The fields with a rule of the month of each record class met, with the
  // bound every employee keeps to: found once, not per employee.
  struct TCampLunii {
    const TCampDeDateMetadata* Camp;
    int64_t PentruOricine;
  };
  const TGenericKytData* descriereCampuri = nullptr;
  std::vector<TCampLunii> campuri;
  const int32_t numar = numai ? static_cast<int32_t>(numai->size()) : angajati.NumarAngajati();
  for (int32_t j = 0; j < numar; ++j) {
    TAngajat* a = angajati.GetAngajat(numai ? (*numai)[static_cast<size_t>(j)] : j);
    if (!a) continue;
    TImpObiectGeneric& r = *a->Inregistrare();
    if (&r.Metadata() != descriereCampuri) {
      descriereCampuri = &r.Metadata();
      campuri.clear();
      for (const auto& c : r.Metadata().Campuri()) {
        if (!c->Limita || c->Limita->Regula == TRegulaLunii::Niciuna) continue;
        if (c->ValoareStream != ValueType::Integer && c->ValoareStream != ValueType::Int64) continue;
        campuri.push_back({c.get(), MaximPentruOricine(*c->Limita)});
      }
    }
    for (const TCampLunii& k : campuri) {
      const TCampDeDateMetadata* c = k.Camp;
      void* p = c->Access.Storage(r);
      const int64_t v =
          c->ValoareStream == ValueType::Integer ? int64_t{*static_cast<Integer*>(p)} : *static_cast<Int64*>(p);
      if (v <= k.PentruOricine) continue;
      const AnsiString& nume = a->Inregistrare()->GetNume1();
      // A value below the file's range was brought to it by the reader; the
      // reason is worded only for a value past the month's.
      if (v <= MaximInLuna(*c->Limita, nume).Maxim) continue;
      const TLimitaLunii m = LimitaInLuna(*c->Limita, nume);
      const int64_t nou = std::max(c->Limita->Minim, m.Limita.Maxim);
      corectii << QStringLiteral("angajatul %1 %2: %3 = %4 (devine %5), cât lasă luna: %6")
                      .arg(platform::FromAnsi(nume), platform::FromAnsi(a->Inregistrare()->GetPrenume1()),
                           QString::fromUtf8(c->Limita->Ce), c->Limita->Text(v), c->Limita->Text(nou), m.Motiv);
      if (c->ValoareStream == ValueType::Integer)
        *static_cast<Integer*>(p) = static_cast<Integer>(nou);
      else
        *static_cast<Int64*>(p) = nou;
      NoteazaSchimbareInregistrare();
      schimbat = true;
    }
  }
  return schimbat;
}

namespace {

// Whether a name is no employee's (the lists match names in any letter case).
// A name written as an employee's is found as it is; only another one is
// made a key of, against the employees' keys made at the first such name.
// Asked for every entry of every list: called directly, not through a
// function object.
class TFaraAngajat {
 public:
  explicit TFaraAngajat(const TListaAngajati& a) : angajati_(a), exacte_(static_cast<size_t>(a.NumarAngajati())) {
    for (int32_t i = 0; i < a.NumarAngajati(); ++i)
      if (const TAngajat* x = a.GetAngajat(i)) exacte_.Ia(x->Inregistrare()->GetNume1(), true);
  }
  bool operator()(const AnsiString& n) {
    if (exacte_.Cauta(n)) return false;
    if (!cheiGata_) {
      chei_.reserve(static_cast<size_t>(angajati_.NumarAngajati()));
      for (int32_t i = 0; i < angajati_.NumarAngajati(); ++i)
        if (const TAngajat* a = angajati_.GetAngajat(i)) chei_.emplace(CheieNume(a->Inregistrare()->GetNume1()));
      cheiGata_ = true;
    }
    return !chei_.count(CheieNume(n));
  }

 private:
  const TListaAngajati& angajati_;
  TTabelNume<bool> exacte_;
  bool cheiGata_ = false;
  std::unordered_set<std::string> chei_;
};

}  // namespace

bool TLunaCurentaDB::ScoateIntrariFaraAngajat(const TListaAngajati& angajati) {
  TFaraAngajat faraAngajat(angajati);
  bool scoase = false;
  const auto scoate = [&](const AnsiString& n) { return faraAngajat(n) && (scoase = true); };
  for (TBasicList* l : ToateListele()) l->ScoateIntrarile(scoate);
  ConcediiMedicaleLunii->ScoateIntrarile(scoate);
  return scoase;
}

void TLunaCurentaDB::NoteazaIntrariFaraAngajat(const TListaAngajati& angajati) {
  orfane_.clear();
  TFaraAngajat faraAngajat(angajati);
  bool orfanInTimpLucrat = false;
  for (TBasicList* l : ToateListele())
    for (int32_t i = 0; i < l->Numar(); ++i)
      if (faraAngajat(l->Nume(i))) {
        orfane_ << QStringLiteral("\"%1\": %2 %3")
                       .arg(Eticheta(*l), platform::FromAnsi(l->Nume(i)), l->Limita->Text(l->Valoare(i)));
        if (l == TimpLucrat.get()) orfanInTimpLucrat = true;
      }
  for (int32_t i = 0; i < ConcediiMedicaleLunii->Count(); ++i) {
    const TConcediiMedicaleItem& c = *ConcediiMedicaleLunii->GetItem(i);
    if (faraAngajat(c.Nume))
      orfane_ << QStringLiteral("\"%1\": %2 %3")
                     .arg(EtichetaConcediuMedical(), platform::FromAnsi(c.Nume))
                     .arg(c.NumarZile());
  }
  if (orfane_.isEmpty()) return;
  // Named here and kept in the original file, which the first save keeps
  // aside: the month goes on without them, so that they are not named again
  // at every start.
  ScoateIntrariFaraAngajat(angajati);
  // An employee without days worked would get the whole month by default:
  // beside an entry of no employee, that is said.
  if (!orfanInTimpLucrat) return;
  for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
    const TAngajat* a = angajati.GetAngajat(i);
    if (!a || TimpLucrat->IndexOf(a->Inregistrare()->GetNume1()) >= 0) continue;
    const AnsiString& nume = a->Inregistrare()->GetNume1();
    orfane_ << QStringLiteral(
                   "angajatul %1 nu are o valoare în lista \"%2\" şi primeşte implicit %3 din cele %4 zile "
                   "lucrătoare (cât lasă luna după celelalte zile ale lui); verificaţi-i zilele lucrate")
                   .arg(platform::FromAnsi(nume), Eticheta(*TimpLucrat))
                   .arg(ZileLucrateImplicite(nume))
                   .arg(ZileLucratoare());
  }
}

}  // namespace data
