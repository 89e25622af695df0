/*
 * Holds one payroll month and moves it between memory and a versioned binary stream.
 * CreateFromReader reads a first part (lists, medical leaves, the month's figures) whose failure
 * refuses the file, then a second part (columns, settings) that can be recovered from a text file;
 * afterwards it binds the lists to the month and brings values into range. SaveToWriter writes the
 * newest layout in the order the two reading parts expect, so an item added to one must be added
 * to the other at the same place. Columns are text lines "caption|group|flag", mirrored by the
 * integers of IndexGrupe, which are rebuilt from the lines.
 */
#include "data/LunaCurenta.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>

#include "data/Angajat.h"
#include "data/DateStat.h"
#include "data/SarbatoriLegale.h"
#include "foundation/DebugLog.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "platform/SafeFs.h"

namespace data {

namespace {

[[noreturn]] void EroareLunaCurenta(const char* mesaj) { throw platform::Exception(mesaj); }

[[noreturn]] void Conversie(const AnsiString& text) {
  throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(platform::FromAnsi(text)));
}

// Stricter than a plain conversion: the number is read from the trimmed text, but text that
// differs from its trimmed form is refused, so "12" gives 12 and " 12" raises the conversion
// error.
int32_t StrToIntLunaCurenta(const AnsiString& text) {
  bool ok = false;
  const QString t = platform::FromAnsi(text);
  const int32_t v = t.trimmed().toInt(&ok);
  if (!ok || t.trimmed() != t) Conversie(text);
  return v;
}

AnsiString IntToStr(int64_t v) { return std::to_string(v); }

AnsiString U(const char* utf8) { return platform::Utf8ToAnsi(utf8); }

// A column line: caption, group and flag; false when it does not parse.
struct Linie {
  AnsiString Nume;
  int32_t Grupa = 0;
  int32_t Flag = 1;
};

// Splits at the first two bars: "TOTAL SALAR|1155|0" gives group 1155 and flag 0, and a line with
// a single bar gets flag 1. When it answers false, l may already be partly filled and must not be
// used. IndexulLiniei counts its bars from the end instead.
bool Parseaza(const AnsiString& linie, Linie& l) {
  const size_t p1 = linie.find('|');
  if (p1 == AnsiString::npos) return false;
  const size_t p2 = linie.find('|', p1 + 1);
  bool ok1 = false, ok2 = true;
  const AnsiString g = p2 == AnsiString::npos ? linie.substr(p1 + 1) : linie.substr(p1 + 1, p2 - p1 - 1);
  l.Nume = linie.substr(0, p1);
  l.Grupa = QString::fromLatin1(g.c_str()).toInt(&ok1);
  l.Flag = 1;
  if (p2 != AnsiString::npos) l.Flag = QString::fromLatin1(linie.substr(p2 + 1).c_str()).toInt(&ok2);
  return ok1 && ok2;
}

AnsiString Compune(const AnsiString& nume, int32_t grupa, int32_t flag) {
  return nume + "|" + IntToStr(grupa) + "|" + IntToStr(flag);
}

// Each line gets its own CR LF, the last one too, so Desparte gives back the same lines, empty
// ones included, as long as no line holds a break itself.
AnsiString Uneste(const std::vector<AnsiString>& linii) {
  AnsiString s;
  for (const AnsiString& l : linii) s += l + "\r\n";
  return s;
}

// CR LF, a lone CR and a lone LF each end a line. A break at the very end adds no empty line: "a"
// with CR LF after it gives one line, while a last line without a break is still taken.
std::vector<AnsiString> Desparte(const AnsiString& text) {
  std::vector<AnsiString> linii;
  size_t start = 0;
  while (start < text.size()) {
    size_t e = text.find_first_of("\r\n", start);
    if (e == AnsiString::npos) {
      linii.push_back(text.substr(start));
      break;
    }
    linii.push_back(text.substr(start, e - start));
    if (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n') ++e;
    start = e + 1;
  }
  return linii;
}

const char* const kCorupt = "Fisierul LUNA CURENTA este corupt. Nu pot continua!";
// These two ranges serve both the reading of the second part and the check before saving, so that
// a saved variant can be read back.
constexpr TLimita kVariantaFluturasi{"varianta de fluturasi", TFelLimita::Zile, 0, 5};
constexpr TLimita kVariantaCentralizator{"varianta de centralizator", TFelLimita::Zile, 0, 1};
// The column list a damaged month is recovered from.
const QString kFisierColoane = QStringLiteral("C:\\TheFile.txt");
const char* const kRecuperat =
    "Fisierul LUNA CURENTA este corupt dar a fost recuperat partial. Urmatoarele informatii NU au fost recuperate: "
    "Lista cu coloanele, Lista cu sarbatorile legale, Selectiile pentru statul de functiuni, Varianta de fluturasi "
    "si varianta de cenrealizator + e.t.c.";

}  // namespace

// An empty result means either that the file could not be opened or that it holds no line; a
// caller that must tell the two apart passes `exista`.
std::vector<AnsiString> CitesteLiniiText(const QString& cale, bool* exista) {
  QFile f;
  const bool ok = platform::OpenForReading(f, platform::NativePath(cale));
  if (exista) *exista = ok;
  if (!ok) return {};
  const QByteArray b = f.readAll();
  return Desparte(AnsiString(b.constData(), b.size()));
}

void ScrieLiniiText(const QString& cale, const std::vector<AnsiString>& linii) {
  const AnsiString s = Uneste(linii);
  platform::WriteFileAtomically(cale, QByteArray(s.data(), static_cast<qsizetype>(s.size())));
}

// ------------------------------------------------------------ medical leave

std::unique_ptr<TConcediiMedicaleItem> TConcediiMedicaleItem::CreateFromReader(TReader& reader) {
  auto item = std::make_unique<TConcediiMedicaleItem>();
  // The leading integer is read and dropped; SaveToWriter writes 0 in its place. It has to be
  // consumed, or the name would be read from the wrong position.
  reader.ReadInteger();
  item->Nume = reader.ReadString();
  item->Functia = reader.ReadString();
  // Its range is the month's to keep (TLunaCurentaDB::AduceInLimite).
  item->numarZile_ = reader.ReadInteger();
  item->SumaCAS = reader.ReadInteger();
  item->FondSalarii = reader.ReadInteger();
  return item;
}

void TConcediiMedicaleItem::SaveToWriter(TWriter& w) const {
  // What the reader would refuse is never written.
  const AnsiString titlu = platform::Utf8ToAnsi("Concedii medicale");
  // The checks come before the first write, so a leave with a value out of range raises without
  // leaving half a record in the stream.
  VerificaLimita(limite::ZileMedicale, titlu, Nume, numarZile_);
  VerificaLimita(limite::SumaCAS, titlu, Nume, SumaCAS);
  VerificaLimita(limite::FondSalarii, titlu, Nume, FondSalarii);
  w.WriteInteger(0);
  w.WriteString(Nume);
  w.WriteString(Functia);
  w.WriteInteger(numarZile_);
  w.WriteInteger(SumaCAS);
  w.WriteInteger(FondSalarii);
}

// Changes the days of a leave together with the employee's days worked. It first checks the new
// number against the month and the file ranges, where an error leaves the leave as it was, then
// lowers the days worked to make room, and last stores both. A leave without a name has no
// employee to adjust, so for it just the file's range is checked.
void TConcediiMedicaleItem::SetNumarZile(int32_t n) {
  if (n == numarZile_) return;
  TLunaCurentaDB* lunaConcediului = Nume.empty() ? nullptr : Luna ? Luna : &LunaStatuluiCurent();
  // Past what the month leaves beside the employee's other days (the days
  // worked give way below): refused, the leave keeps its days. The month's
  // range is the narrower one, named first; then the file's.
  if (lunaConcediului)
    VerificaLimitaLunii(lunaConcediului->LimitaInLuna(limite::ZileMedicale, Nume),
                        platform::Utf8ToAnsi("Concedii medicale"), Nume, n);
  VerificaLimita(limite::ZileMedicale, platform::Utf8ToAnsi("Concedii medicale"), Nume, n);
  DupaVerificari();
  if (lunaConcediului) {
    TLunaCurentaDB& luna = *lunaConcediului;
    const int32_t zile = luna.ZileLucratoare();
    // GetValoare adds the list's default for an employee it does not hold, so this read may itself
    // create the days-worked entry.
    int32_t w = luna.TimpLucrat->GetValoare(Nume);
    // The days worked give way to the leave: with it and the employee's
    // other days (rest leave, child care, unpaid) within the working days.
    const int64_t loc = luna.LimitaInLuna(limite::ZileLucrate, Nume).Limita.Maxim - n;
    // If the range for days worked ends at 21 and the leave gets 5 days, 16 are left: 20 days
    // worked become 16, while 10 stay 10. A negative remainder counts as 0.
    if (w > loc) w = static_cast<int32_t>(std::max<int64_t>(0, loc));
    if (zile < n + w) {
      // More days of leave than the month has: kept to the month, and said.
      platform::ShowMessage(
          QStringLiteral("Concediul medical al angajatului %1 nu poate avea %2 zile: luna are %3 zile "
                         "lucrătoare. S-au trecut %3.")
              .arg(platform::FromAnsi(Nume))
              .arg(n)
              .arg(zile),
          QStringLiteral("Quendel"));
      n = zile;
    }
    // The days-worked list adjusts this leave against the new number.
    numarZile_ = n;
    luna.TimpLucrat->SetValoare(Nume, w);
  }
  // Stores the number for a leave without a name, and for the others makes sure the leave ends
  // with n whatever SetValoare did to it on the way.
  numarZile_ = n;
}

// The stream holds the index of the last leave, not their count: three leaves are stored as 2, an
// empty list as -1. The leaves held before are dropped first.
void TConcediiMedicaleDB::CitesteDin(TReader& reader) {
  items_.clear();
  indexValid_ = false;
  reader.ReadInteger();
  const int32_t n = reader.ReadInteger();
  // The upper bound stays one below the largest 32-bit integer because the loop below counts i up
  // to n + 1, which must not overflow.
  VerificaDomeniul(n, -1, INT32_MAX - 1, "numarul concediilor medicale");
  if (n < 0) return;
  reader.CheckCount(static_cast<int64_t>(n) + 1, 7);
  for (int32_t i = 0; i <= n; ++i) {
    items_.push_back(TConcediiMedicaleItem::CreateFromReader(reader));
    items_.back()->Luna = Luna;
  }
}

void TConcediiMedicaleDB::SaveToWriter(TWriter& w) const {
  w.WriteInteger(0);
  // Written as the last index, to match CitesteDin: an empty list gives -1.
  w.WriteInteger(Count() - 1);
  for (const auto& i : items_) i->SaveToWriter(w);
}

TConcediiMedicaleItem* TConcediiMedicaleDB::GetItem(int32_t i) const {
  if (i < 0 || i >= Count()) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
  return items_[i].get();
}

// Takes ownership of the leave and ties it to this month. The pointer returned stays good when the
// list grows, since the vector moves the owning pointers and not the leaves; it ends when the
// leave is taken out.
TConcediiMedicaleItem* TConcediiMedicaleDB::Adauga(std::unique_ptr<TConcediiMedicaleItem> item) {
  item->Luna = Luna;
  items_.push_back(std::move(item));
  indexValid_ = false;
  return items_.back().get();
}

namespace {
uint32_t HashNume(std::string_view nume) { return static_cast<uint32_t>(std::hash<std::string_view>{}(nume)); }
}  // namespace

// Builds a hash table of positions with linear probing: a name starts at its hash's slot and moves
// on to the next free one. The table has a power of two slots, at least 16 and at least twice the
// leaves, so 9 leaves get 32. At least half the slots therefore stay empty, which is what ends a
// search for a missing name.
void TConcediiMedicaleDB::Indexeaza() const {
  size_t locuri = 16;
  while (locuri < 2 * items_.size()) locuri *= 2;
  index_.assign(locuri, LocIndex{});
  const size_t masca = locuri - 1;
  // The change counter of the names is noted with the table; Cauta compares it and rebuilds when
  // it has moved on, because a renamed leave would sit under its old hash.
  schimbariIndex_ = TNumeConcediu::Schimbari();
  for (int32_t i = 0; i < Count(); ++i) {
    const std::string_view nume = items_[size_t(i)]->Nume;
    const uint32_t h = HashNume(nume);
    for (size_t k = h & masca;; k = (k + 1) & masca) {
      LocIndex& l = index_[k];
      if (l.Pozitie < 0) {
        l = {h, i};
        break;
      }
      // The first leave of a name keeps its place.
      if (l.Hash == h && std::string_view(items_[size_t(l.Pozitie)]->Nume) == nume) break;
    }
  }
  // The remembered answer is a position in items_, which may mean another leave after a rebuild.
  ultimulValid_ = false;
  indexValid_ = true;
}

// Finds the first leave of exactly that name, letter case included, or null. Both ways agree on
// which of several leaves is given: the scan stops at the first one, and Indexeaza keeps the first
// position of a name.
TConcediiMedicaleItem* TConcediiMedicaleDB::Cauta(const AnsiString& nume) const {
  // A few leaves are looked through; more are found by the index.
  constexpr size_t kFaraIndex = 8;
  if (items_.size() <= kFaraIndex) {
    for (const auto& i : items_)
      if (i->Nume == nume) return i.get();
    return nullptr;
  }
  if (!indexValid_ || schimbariIndex_ != TNumeConcediu::Schimbari()) Indexeaza();
  // Repeated questions about one employee are answered from the last result. A name not found is
  // remembered too, as -1, so asking again does not probe the table.
  if (ultimulValid_ && ultimulNume_ == nume)
    return ultimulRaspuns_ < 0 ? nullptr : items_[size_t(ultimulRaspuns_)].get();
  const uint32_t h = HashNume(nume);
  const size_t masca = index_.size() - 1;
  int32_t gasit = -1;
  // An empty slot ends the search: had the name been indexed, it would have been put there or
  // earlier. The hash is compared first, so names are compared just where the hashes agree.
  for (size_t k = h & masca; index_[k].Pozitie >= 0; k = (k + 1) & masca) {
    const LocIndex& l = index_[k];
    if (l.Hash == h && items_[size_t(l.Pozitie)]->Nume == nume) {
      gasit = l.Pozitie;
      break;
    }
  }
  ultimulNume_ = nume;
  ultimulRaspuns_ = gasit;
  ultimulValid_ = true;
  return gasit < 0 ? nullptr : items_[size_t(gasit)].get();
}

// For callers that need the leave to exist: a missing name raises an error here, where Cauta
// answers null.
TConcediiMedicaleItem* TConcediiMedicaleDB::ItemDupaNume(const AnsiString& nume) const {
  TConcediiMedicaleItem* i = Cauta(nume);
  if (!i) EroareLunaCurenta("Numele nu exista");
  return i;
}

void TConcediiMedicaleDB::ScoateIntrarile(const std::function<bool(const AnsiString&)>& scoate) {
  std::erase_if(items_, [&](const std::unique_ptr<TConcediiMedicaleItem>& i) { return scoate(i->Nume); });
  // The leaves left have moved up: the index and the last answer held their
  // old places.
  indexValid_ = false;
}

// Rebuilds the list in the order of the statement's employees. Several leaves of one employee keep
// their order among themselves. A leave whose name matches no employee is not carried over and is
// destroyed with the old vector.
void TConcediiMedicaleDB::OrdoneazaDupaAngajati() {
  const TListaAngajati& angajati = ListaAngajatiStat(id_stat_de_plata);
  std::vector<std::unique_ptr<TConcediiMedicaleItem>> noi;
  for (int32_t a = 0; a < angajati.NumarAngajati(); ++a) {
    const AnsiString& nume = angajati.GetAngajat(a)->Inregistrare()->GetNume1();
    // A leave already moved leaves a null pointer behind, hence the test; a second employee of the
    // same name finds nothing more to take.
    for (auto& i : items_)
      if (i && i->Nume == nume) noi.push_back(std::move(i));
  }
  items_ = std::move(noi);
  indexValid_ = false;
}

// --------------------------------------------------------- integer list

void TIntegerNumberList::CitesteDin(TReader& reader) {
  valori.clear();
  reader.ReadInteger();
  const int32_t n = reader.ReadInteger();
  // The count comes from the file, so it is checked against the stream before memory is reserved
  // for it. Here it is the true number of values, unlike the last index stored for medical leaves.
  reader.CheckCount(n, 2);
  valori.reserve(n);
  for (int32_t i = 0; i < n; ++i) valori.push_back(reader.ReadInteger());
}

void TIntegerNumberList::SaveToWriter(TWriter& w) const {
  w.WriteInteger(0);
  w.WriteInteger(Count());
  for (int32_t v : valori) w.WriteInteger(v);
}

// ------------------------------------------------------------ the record

std::vector<AnsiString> TLunaCurentaDB::SarbatoriImplicite() {
  return {"ziua 1, luna 1: Prima zi din an",       "ziua 2, luna 1: A doua zi a anului",
          "ziua 1, luna 5: Ziua muncii",           "ziua 16, luna 4: Pasti",
          "ziua 1, luna 12: Ziua nationala",       "ziua 25, luna 12: Prima zi de craciun",
          "ziua 26, luna 12: A doua zi de craciun"};
}

// Creates an object behind every list pointer, so the rest of the class can use the lists without
// null tests, and starts the month with the default holidays. LeagaListele comes last because it
// follows those pointers to set month, range and label.
TLunaCurentaDB::TLunaCurentaDB(int32_t id) : id_stat_de_plata(id) {
  TimpLucrat = std::make_unique<TBasicList>();
  ConcediiMedicaleLunii = std::make_unique<TConcediiMedicaleDB>(id);
  NumarOre = std::make_unique<TNumarOre>();
  Prime = std::make_unique<TPrime>();
  AlteVenituri = std::make_unique<TAlteVenituri>();
  PrimeCompletare = std::make_unique<TPrimeCompletare>();
  NumarOreCompletare = std::make_unique<TNumarOreCompletare>();
  Retineri = std::make_unique<TListaRetineri>();
  Avans = std::make_unique<TAvans>();
  ZileOdihna = std::make_unique<TZileOdihna>();
  VenituriSuplimentare = std::make_unique<TVenituriSuplimentare>();
  const char* speciale[6] = {"Diferenţe",        "Diferenţe alte şcoli",
                             "Prima anuală",     "Prima anuală la alte şcoli",
                             "Cumul de funcţii", "Cumul de funcţii alte şcoli"};
  for (int i = 0; i < 6; ++i) ListeSpeciale[i] = std::make_unique<TRetinereLista>(U(speciale[i]));
  // These eight lists have no class of their own. TAvans suits them because it accepts every
  // employee; its title "Avans" is covered by the labels LeagaListele gives them.
  for (auto* p : {&CompletareNorma, &NumarOre50, &NumarOre100, &Pontaj1, &Pontaj2, &AvansAlteVenituri, &NumarOreNoapte,
                  &ListaV21})
    *p = std::make_unique<TAvans>();
  // Hours are kept in hundredths.
  for (TBasicList* ore : std::initializer_list<TBasicList*>{NumarOre.get(), NumarOre50.get(), NumarOre100.get()})
    ore->TipValoare = 2;
  // An employee missing from these two lists counts as 0 days, where the plain TBasicList may give
  // him a default taken from the month.
  ZileIngrijireCopil = std::make_unique<TBasicListDefaultZero>();
  ZileConcediuFondSalarii = std::make_unique<TBasicListDefaultZero>();
  SarbatoriLegale = SarbatoriImplicite();
  LeagaListele();
}

TLunaCurentaDB::~TLunaCurentaDB() = default;

// Gives each list its month, and the fixed lists their range and label. It runs at construction
// and again after reading, since reading may create deduction lists and medical leaves that do not
// know their month yet.
void TLunaCurentaDB::LeagaListele() {
  std::vector<TBasicList*> toate;
  ListeleLunii(toate);
  for (TBasicList* l : toate) l->Luna = this;
  // ListeleLunii does not give these two lists, so they are tied by hand; RedenumesteAngajat and
  // AduceInLimite add them for the same reason.
  ZileIngrijireCopil->Luna = this;
  ZileConcediuFondSalarii->Luna = this;
  Retineri->SetLuna(this);
  // Each list's declared range and the label its messages name it by.
  struct Declarata {
    TBasicList* Lista;
    const TLimita* Limita;
    const char* Eticheta;
  };
  const Declarata declarate[] = {
      {TimpLucrat.get(), &limite::ZileLucrate, "Timp lucrat"},
      {ZileOdihna.get(), &limite::ZileOdihna, "Număr zile concediu de odihnă"},
      {ZileIngrijireCopil.get(), &limite::ZileIngrijireCopil, "Zile îngrijire copil"},
      {ZileConcediuFondSalarii.get(), &limite::ZileFondSalarii, "Zile concediu medical din fondul de salarii"},
      {NumarOre.get(), &limite::OrePlataCuOra, "Număr de ore plata cu ora"},
      {NumarOreCompletare.get(), &limite::OreCompletare, "Număr de ore plata cu ora la alte şcoli"},
      {NumarOre50.get(), &limite::Ore50, "Ore suplimentare 50%"},
      {NumarOre100.get(), &limite::Ore100, "Ore suplimentare 100%"},
      {NumarOreNoapte.get(), &limite::OreNoapte, "Ore de noapte"},
      {Pontaj1.get(), &limite::Pontaj1, "Pontaj 1"},
      {Pontaj2.get(), &limite::Pontaj2, "Pontaj 2"},
      {Prime.get(), &limite::Prime, "Prime"},
      {AlteVenituri.get(), &limite::AlteVenituri, "Alte venituri"},
      {PrimeCompletare.get(), &limite::PrimeCompletare, "Prime la alte şcoli"},
      {Avans.get(), &limite::Avans, "Avans"},
      {AvansAlteVenituri.get(), &limite::AvansAlteVenituri, "Avans din alte venituri"},
      {CompletareNorma.get(), &limite::VenitAlteScoli, "Venit de la alte şcoli"},
      {VenituriSuplimentare.get(), &limite::VenituriSuplimentare, "Venituri suplimentare"},
      {ListaV21.get(), &limite::ListaV21, "Lista 21"},
  };
  // The range is kept as a pointer, so the tables in data/Limite.h must outlive the lists; the
  // label is converted to the ANSI code page the messages expect.
  for (const Declarata& d : declarate) {
    d.Lista->Limita = d.Limita;
    d.Lista->Eticheta = U(d.Eticheta);
  }
  // TRetinereLista starts with the range for deductions, which is replaced here for the six
  // special lists. Their label stays empty, so messages use the name given in the constructor.
  for (const auto& s : ListeSpeciale) s->Limita = &limite::SumaSpeciala;
  ConcediiMedicaleLunii->Luna = this;
  for (int i = 0; i < ConcediiMedicaleLunii->Count(); ++i) ConcediiMedicaleLunii->GetItem(i)->Luna = this;
}

// Appends to `l` without clearing it, and leaves out ZileIngrijireCopil and
// ZileConcediuFondSalarii. The deduction lists come last, as many as exist at the time of the
// call, so a collected vector does not follow later additions.
void TLunaCurentaDB::ListeleLunii(std::vector<TBasicList*>& l) const {
  for (TBasicList* x : std::initializer_list<TBasicList*>{
           TimpLucrat.get(), NumarOre.get(), Prime.get(), AlteVenituri.get(), PrimeCompletare.get(),
           NumarOreCompletare.get(), Avans.get(), AvansAlteVenituri.get(), CompletareNorma.get(), NumarOre50.get(),
           NumarOre100.get(), ZileOdihna.get(), VenituriSuplimentare.get(), Pontaj1.get(), Pontaj2.get()})
    l.push_back(x);
  for (const auto& s : ListeSpeciale) l.push_back(s.get());
  l.push_back(NumarOreNoapte.get());
  l.push_back(ListaV21.get());
  for (int32_t i = 0; i < Retineri->NumarListe(); ++i) l.push_back(Retineri->Lista(i));
}

// Carries a new name through the lists and the medical leaves, which refer to employees by name.
// An identical name is left alone, but a change of letter case goes through.
void TLunaCurentaDB::RedenumesteAngajat(const AnsiString& vechi, const AnsiString& nou) {
  if (vechi == nou) return;
  std::vector<TBasicList*> liste;
  ListeleLunii(liste);
  liste.push_back(ZileIngrijireCopil.get());
  liste.push_back(ZileConcediuFondSalarii.get());
  for (TBasicList* l : liste)
    if (l) l->Redenumeste(vechi, nou);
  if (ConcediiMedicaleLunii) {
    // Leaves are matched by the folded key, as the lists are, so a leave entered in another letter
    // case is renamed too. The old name's key is made once, before the loop.
    const std::string cheie = CheieNume(vechi);
    for (int32_t i = 0; i < ConcediiMedicaleLunii->Count(); ++i) {
      TConcediiMedicaleItem* c = ConcediiMedicaleLunii->GetItem(i);
      if (CheieNume(c->Nume) == cheie) c->Nume = nou;
    }
  }
}

void TLunaCurentaDB::VerificaListele(const std::vector<TBasicList*>& lista) {
  for (TBasicList* l : lista)
    if (!l) throw platform::Exception("Am identificat un obiect care NU este Basic List. Obiectul este de tipul nil");
}

// Callers count from 1 to 6, the array from 0: index 1 gives the first special list. Anything
// outside raises an error.
TRetinereLista& TLunaCurentaDB::ListaSpeciala(int32_t index) const {
  if (index < 1 || index > 6) EroareLunaCurenta("Index in afara limitelor");
  return *ListeSpeciale[index - 1];
}

// Reads a month in two steps with different answers to damage. Without the first part there is
// nothing to compute with, so its failure is shown and passed on. A failure in the second part
// keeps the lists already read and rebuilds the rest, provided the columns can be found in the
// text file.
std::unique_ptr<TLunaCurentaDB> TLunaCurentaDB::CreateFromReader(TReader& reader, int32_t id) {
  auto l = std::make_unique<TLunaCurentaDB>(id);
  int32_t v = 0;
  try {
    v = reader.ReadInteger();
    // A negative layout number would skip every versioned item below and pass as a very old file,
    // so it is refused at once.
    if (v < 0) throw platform::EReadError(kInvalidPropertyValue);
    l->CitestePartea1(reader, v);
  } catch (...) {
    platform::ShowMessage(kCorupt);
    throw;
  }
  try {
    l->CitestePartea2(reader, v);
  } catch (const std::exception& e) {
    foundation::ScrieInJurnal("luna curenta.bin: a doua parte nu a putut fi citita: " + platform::Utf8ToAnsi(e.what()));
    // The recovery takes the column list from "C:\TheFile.txt". Without it
    // the month would have no column, and its first save would write that
    // over the file: the month is refused instead and the file stays whole.
    bool exista = false;
    std::vector<AnsiString> coloane = CitesteLiniiText(kFisierColoane, &exista);
    // A missing file and an empty one both end here; `exista` just chooses the wording of the
    // message.
    if (coloane.empty()) {
      const QString mesaj =
          QStringLiteral(
              "Fisierul LUNA CURENTA (\"luna curenta.bin\") este deteriorat: lista coloanelor si ce urmeaza dupa ea "
              "nu au putut fi citite (%1), iar fisierul %2, din care s-ar putea reface coloanele, %3. Luna nu poate "
              "fi incarcata; fisierul a ramas neschimbat.")
              .arg(MotivPentruUtilizator(QString::fromUtf8(e.what())), kFisierColoane,
                   exista ? QStringLiteral("este gol") : QStringLiteral("nu exista"));
      // Shown by the loader, which names the file with its path.
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      throw platform::EReadError(mesaj);
    }
    platform::ShowMessage(kRecuperat);
    l->Recupereaza(std::move(coloane));
  }
  // A count of days or hours, or an amount, outside its range is brought
  // into it (and said by the loader): one typo must not lock the month out.
  // The labels and ranges of the lists are theirs before anything is named.
  l->LeagaListele();
  l->AduceInLimite();
  // A newer layout may carry items this reader does not know; bytes past
  // the last item of a known layout are damage.
  if (!l->recuperat_ && v <= kVersiune) {
    // After a recovery the reader stopped somewhere inside the second part, so leftover bytes
    // would say nothing; that is why such a month is not tested.
    const qint64 rest = reader.BytesLeft();
    if (rest > 0) {
      l->octetiNecititi_ = rest;
      const QString mesaj =
          QStringLiteral(
              "Fisierul LUNA CURENTA este deteriorat: dupa ultima valoare raman %1 octeti necititi. Datele citite au "
              "fost pastrate; la prima salvare fisierul original va fi pastrat ca \"%2\".")
              .arg(rest)
              .arg(CopiaLaPrimaSalvare(QString(), "luna curenta.bin"));
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      platform::ShowMessage(mesaj);
    }
  }
  l->LeagaListele();
  return l;
}

// Reads the items in file order, each guarded by the layout number that introduced it: a file of
// layout 5 has deductions but no advances, so Avans stays empty. SaveToWriter writes the same
// sequence without conditions.
void TLunaCurentaDB::CitestePartea1(TReader& in, int32_t v) {
  TimpLucrat->CitesteDin(in);
  FZileLucratoare = in.ReadInteger();
  FLuna = in.ReadInteger();
  FAn = in.ReadInteger();
  if (v >= 1) ConcediiMedicaleLunii->CitesteDin(in);
  if (v >= 2) NumarOre->CitesteDin(in);
  if (v >= 3) {
    Prime->CitesteDin(in);
    AlteVenituri->CitesteDin(in);
  }
  if (v >= 4) {
    PrimeCompletare->CitesteDin(in);
    NumarOreCompletare->CitesteDin(in);
  }
  if (v >= 5) Retineri->CitesteDin(in);
  if (v >= 6) Avans->CitesteDin(in);
  if (v >= 7) ZileOdihna->CitesteDin(in);
  if (v >= 8) VenituriSuplimentare->CitesteDin(in);
  if (v >= 9)
    for (bool* b : {&Diferente, &PrimaAnuala, &CumulDeFunctii, &DiferenteAlteScoli, &PrimaAnualaAlteScoli,
                    &CumulDeFunctiiAlteScoli})
      *b = in.ReadBoolean();
  if (v >= 10)
    for (auto& s : ListeSpeciale) s->CitesteDin(in);
  if (v >= 11) CalculezAutomatPremiul2 = in.ReadBoolean();
  if (v >= 12) IntregV12 = in.ReadInteger();
  if (v < 13) {
    // Whole hours in the old layouts: brought into range before they become
    // hundredths.
    static constexpr TLimita kOreIntregi{limite::OrePlataCuOra.Ce, TFelLimita::Suma, 0, kOreMaxim / 100};
    // The list's own range is in hundredths, while the values are still whole hours. The range is
    // swapped for the whole-hour one during the correction and put back before anything else uses
    // it.
    const TLimita* limita = NumarOre->Limita;
    NumarOre->Limita = &kOreIntregi;
    NumarOre->AduceInLimite(corectii_);
    NumarOre->Limita = limita;
    // 14 hours become 1400, which the grid shows as "14,00". As the values were first limited to
    // kOreMaxim / 100, the product stays within kOreMaxim.
    NumarOre->InmultesteValorile(100);
  }
  if (v >= 14) CompletareNorma->CitesteDin(in);
  if (v >= 15) {
    NumarOre50->CitesteDin(in);
    NumarOre100->CitesteDin(in);
  }
  if (v >= 16) {
    Pontaj1->CitesteDin(in);
    Pontaj2->CitesteDin(in);
  }
  if (v >= 17) AvansAlteVenituri->CitesteDin(in);
  if (v >= 18) NumarOreNoapte->CitesteDin(in);
  if (v >= 21) {
    ListaV21->CitesteDin(in);
    for (bool& b : ComutatoareV21) b = in.ReadBoolean();
  }
  VerificaPartea1();
}

// The month's own figures, which the whole statement reads, refuse the file;
// checked once the first part is read.
void TLunaCurentaDB::VerificaPartea1() const {
  VerificaDomeniul(FLuna, limite::Luna.Minim, limite::Luna.Maxim, limite::Luna.Ce);
  VerificaDomeniul(FAn, limite::An.Minim, limite::An.Maxim, limite::An.Ce);
  // No month has no working day: 0 would divide every daily rate by zero,
  // once per employee and column, so it is reported here once.
  VerificaDomeniul(FZileLucratoare, limite::ZileLucratoare.Minim, limite::ZileLucratoare.Maxim,
                   limite::ZileLucratoare.Ce);
}

// Corrects out-of-range values in place and notes each in corectii_, so the loader can report
// them. LeagaListele must have run before, or the notes would lack the lists' labels.
void TLunaCurentaDB::AduceInLimite() {
  // First to what the month itself leaves (days that add up, hours it
  // holds), a value past it named once; then whatever else lies past the
  // file's ranges (a negative count, an amount).
  AduceInLuna(corectii_);
  std::vector<TBasicList*> liste;
  ListeleLunii(liste);
  liste.push_back(ZileIngrijireCopil.get());
  liste.push_back(ZileConcediuFondSalarii.get());
  for (TBasicList* l : liste) l->AduceInLimite(corectii_);
  const AnsiString titlu = platform::Utf8ToAnsi("Concedii medicale");
  for (int32_t i = 0; i < ConcediiMedicaleLunii->Count(); ++i) {
    TConcediiMedicaleItem& c = *ConcediiMedicaleLunii->GetItem(i);
    // The field is set directly, not through SetNumarZile, which could raise and would change the
    // days worked as well. The data:: prefix is needed because this method hides the free function
    // of the same name.
    c.numarZile_ = data::AduceInLimite(limite::ZileMedicale, titlu, c.Nume, c.numarZile_, corectii_);
    c.SumaCAS = data::AduceInLimite(limite::SumaCAS, titlu, c.Nume, c.SumaCAS, corectii_);
    c.FondSalarii = data::AduceInLimite(limite::FondSalarii, titlu, c.Nume, c.FondSalarii, corectii_);
  }
  // One figure out of range is brought back and named, as the lists are:
  // refusing it would reset the whole second part of the file.
  SalariulMinim = data::AduceInLimite(limite::SalariulMinim, platform::Utf8ToAnsi("Salariul minim"), {},
                                      SalariulMinim, corectii_);
}

// Applies the reader's ranges before the first byte is written, so that a month that could not be
// loaded again is refused while the old file is still whole.
void TLunaCurentaDB::VerificaInainteDeSalvare() const {
  VerificaLimita(limite::Luna, {}, {}, FLuna);
  VerificaLimita(limite::An, {}, {}, FAn);
  VerificaLimita(limite::ZileLucratoare, {}, {}, FZileLucratoare);
  VerificaLimita(limite::SalariulMinim, {}, {}, SalariulMinim);
  VerificaLimita(kVariantaFluturasi, {}, {}, VariantaFluturasi);
  VerificaLimita(kVariantaCentralizator, {}, {}, VariantaCentralizator);
  // Written after the column list's text file: checked before it.
  for (const TBasicList* l : {ZileIngrijireCopil.get(), ZileConcediuFondSalarii.get()})
    for (int32_t i = 0; i < l->Numar(); ++i)
      if (!l->Limita->Contine(l->Valoare(i))) l->VerificaLimita(l->Nume(i), l->Valoare(i));
}

// Reads the second part and upgrades older column lists along the way. Reads must keep the
// stream's order; the column steps take nothing from the stream but must run in rising layout
// order, because later ones place columns next to groups added earlier, such as 1332 after 1331.
// An exception from any step leads to the recovery in CreateFromReader.
void TLunaCurentaDB::CitestePartea2(TReader& in, int32_t v) {
  if (v >= 22) IndexGrupe.CitesteDin(in);
  if (v >= 23) {
    const int32_t n = in.ReadInteger();
    // Checked before the reserve below, so that a damaged count cannot ask for a huge amount of
    // memory.
    in.CheckCount(n, 1);
    Coloane.clear();
    Coloane.reserve(n);
    for (int32_t i = 0; i < n; ++i) Coloane.push_back(in.ReadString());
  } else {
    Coloane = CitesteLiniiText(QStringLiteral("C:\\numecod.txt"));
    // AscundeGrupa looks groups up in IndexGrupe, so the index has to be built from the lines just
    // read before the groups are hidden.
    ActualizeazaIndexGrupe();
    for (int32_t g : {1310, 1300, 1320, 1370, 1360, 1380, 1190, 1200, 1210, 1220, 1230, 1240, 1250, 1260})
      AscundeGrupa(g);
  }
  // Group 1270 is split in two, both halves taking the old flag: a line "X|1270|4" becomes "Alte
  // sporuri permanente|1270|4" followed by "Alte sporuri |1275|4".
  if (v < 30) {
    std::vector<AnsiString> noi;
    for (const AnsiString& linie : Coloane) {
      Linie l;
      if (Parseaza(linie, l) && l.Grupa == 1270) {
        noi.push_back(Compune("Alte sporuri permanente", 1270, l.Flag));
        noi.push_back("Alte sporuri |1275|" + IntToStr(l.Flag));
      } else {
        noi.push_back(linie);
      }
    }
    Coloane = std::move(noi);
  }
  if (v >= 24) SarbatoriLegale = Desparte(in.ReadString());
  if (v >= 25) {
    LunaRaspunsuri = in.ReadInteger();
    AnRaspunsuri = in.ReadInteger();
    Raspunsuri = Desparte(in.ReadString());
  }
  if (v < 26) {
    for (size_t i = 0; i < Coloane.size(); ++i) {
      Linie l;
      // A line that does not parse is still recognised by the caption before its first bar.
      if (Parseaza(Coloane[i], l) ? l.Nume == "TOTAL" : Coloane[i].substr(0, Coloane[i].find('|')) == "TOTAL") {
        Coloane.insert(Coloane.begin() + i, "TOTAL SALAR|1155|0");
        // The insertion pushes the TOTAL line one place on; without leaving the loop, the next
        // step would meet it again and insert without end.
        break;
      }
    }
  }
  if (Coloane.empty()) {
    platform::Question q;
    q.Caption = QStringLiteral("Quendel");
    q.Lines = {QStringLiteral("SE PARE CA NU AM COLOANE! CITESC COLOANELE DIN FISIERUL C:\\THEFILE.TXT?")};
    q.Buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    if (platform::Ask(q) == 1) {
      bool exista = false;
      auto linii = CitesteLiniiText(QStringLiteral("C:\\TheFile.txt"), &exista);
      if (exista)
        Coloane = std::move(linii);
      else
        platform::ShowMessage(QStringLiteral("Fisierul C:\\TheFile.txt NU EXISTA!!!!!!"));
    }
  }
  {
    const QString corectie = QStringLiteral("C:\\Quendel\\corectie coloane.txt");
    bool exista = false;
    auto linii = CitesteLiniiText(corectie, &exista);
    // A correction file replaces the whole column list, whatever the layout. It is deleted
    // afterwards so that it works once; if it cannot be deleted, it is applied again at the next
    // reading, which is why its absence is checked and reported.
    if (exista) {
      Coloane = std::move(linii);
      platform::RemoveFile(platform::NativePath(corectie));
      if (platform::KindAt(platform::NativePath(corectie)) != platform::FsKind::Missing)
        platform::ShowMessage(QStringLiteral("UPS!\r\nAm corectat coloane dar nu am reusit sa sterg fisierul!"));
      else
        platform::ShowMessage(QStringLiteral("OK!\r\nAm corectat coloane si am sters fisierul!"));
    }
  }
  if (v >= 27) SalariulMinim = in.ReadInteger();
  if (v >= 28)
    for (bool* b : {&AfisezSporulDeNoapte, &AfisezTotalFaraPlataCuOra, &AfisezPlataCuOra, &AfisezCumulDeFunctii,
                    &AfisezTotalInclusivPlataCuOra, &AfisezPrime2})
      *b = in.ReadBoolean();
  if (v >= 29) {
    VariantaFluturasi = in.ReadInteger();
    VariantaCentralizator = in.ReadInteger();
  }
  if (v < 31) {
    for (size_t i = 0; i < Coloane.size(); ++i) {
      Linie l;
      if (Parseaza(Coloane[i], l) && l.Grupa == 1330) {
        // The three columns go in front of the first group 1330 in the order given. Leaving the
        // loop is needed here too, as 1330 has moved three places on.
        Coloane.insert(Coloane.begin() + i,
                       {"Venit Asigurat|1384|1", "Compensare Venit Asigurati|1385|1", "Total Venit Asigurati|1386|1"});
        break;
      }
    }
  }
  if (v >= 32) {
    Data1 = in.ReadDate();
    Data2 = in.ReadDate();
    Data3 = in.ReadDate();
    TextV32 = in.ReadString();
  } else {
    // Older files hold no dates, so the three start at the moment of reading.
    Data1 = Data2 = Data3 = platform::Now();
    TextV32 = "1";
  }
  // Passing -1 for `inainte` means that just `dupa` can place the column: the range from `dupa` to
  // -1 is empty, so if that group is missing AdaugaColoana raises an error.
  auto add = [&](int32_t grupa, const char* nume, int32_t flag, int32_t dupa, int32_t inainte) {
    AdaugaColoana(grupa, U(nume), flag, dupa, inainte);
  };
  if (v < 33) RedenumesteColoana(300, U("Număr curent"));
  if (v < 35) {
    const std::pair<int32_t, const char*> nume[] = {{400, "Numele şi prenumele"},
                                                    {500, "Funcţia"},
                                                    {800, "Tranşa salarizare"},
                                                    {1000, "Norma didactică"},
                                                    {1080, "Salar Conform Încadrării"},
                                                    {1090, "Număr zile lucrate"},
                                                    {1100, "Număr zile concediu medical"},
                                                    {1110, "Număr zile concedii de odihnă"},
                                                    {1120, "Număr ore efectiv lucrate"},
                                                    {1140, "Sporuri incluse în salariile de bază"},
                                                    {1150, "TOTAL SALARII DE BAZĂ"},
                                                    {1190, "Număr ore"},
                                                    {1200, "număr ore 50%"},
                                                    {1210, "număr ore 100%"},
                                                    {1240, "Concediu medical plătit din Fond Salarii"},
                                                    {1250, "Concediu medical plătit din Fond C.A.S."},
                                                    {1300, "Prima anuală în şcoală"},
                                                    {1310, "Diferenţe în şcoală"},
                                                    {1320, "Cumul de funcţii în şcoală"},
                                                    {1350, "Completare normă"},
                                                    {1360, "Primă anuală alte şcoli"},
                                                    {1370, "Diferenţe alte şcoli"},
                                                    {1380, "Cumul de funcţii alte şcoli"},
                                                    {1390, "Venit brut cumulat"},
                                                    {1400, "şomaj (1%)"},
                                                    {1410, "Contribuţie CAS (0,00%)"},
                                                    {1470, "Deducerea personală de bază"},
                                                    {1480, "Deducerea personală suplimentară"},
                                                    {1530, "Reţineri configurate prin program"},
                                                    {1550, "Rest de plată"},
                                                    {1560, "Număr curent"}};
    // Just the caption changes; group and flag stay, so a user's choice of shown columns survives
    // the renaming.
    for (const auto& [g, n] : nume) RedenumesteColoana(g, U(n));
  }
  if (v < 36) add(45000, "Grupa pentru testare", 0, 800, -1);
  // Files of layout 36 carry the test column 45000 and lose it here. For older files the line
  // above adds it and this one removes it again.
  if (v < 37) StergeColoana(45000);
  if (v < 38) {
    // Each of the three is put directly behind 1130, pushing the earlier ones on, so adding them
    // in reverse leaves 1130, 1131, 1132, 1133.
    add(1133, "Salar pentru timp lucrat compensat (varianta #2)", 0, 1130, -1);
    add(1132, "Salar pentru timp lucrat compensat (varianta #1)", 0, 1130, -1);
    add(1131, "Compensare salar", 0, 1130, -1);
  }
  if (v < 39) add(1331, "Venit brut fără sume plătite din CAS", 0, 1330, -1);
  IntregV40 = v >= 40 ? in.ReadInteger() : 6;
  if (v < 41) {
    add(1332, "Venit brut TOTAL (Varianta 2)", 0, 1331, -1);
    add(1333, "Venit brut SOMAJ (Varianta 2)", 0, 1332, -1);
    add(1334, "Venit brut PENSII (Varianta 2)", 0, 1333, -1);
    add(1335, "Venit brut SANATATE (Varianta 2)", 0, 1334, -1);
  }
  if (v < 42) add(1425, "Retineri deduse din impozit", 1, 1420, 1430);
  if (v < 43)
    for (AnsiString& l : Coloane) std::replace(l.begin(), l.end(), '?', 't');
  if (v < 44) add(1145, "Salar conform O.U.G.", 0, 1140, -1);
  if (v < 45) {
    // Files of layout 44 hold column 1145; older ones got it from the step above. Either way it is
    // gone after this, replaced by 1143, which starts shown (flag 4).
    StergeColoana(1145);
    add(1143, "Salar conform O.U.G.", 4, 1140, -1);
  }
  if (v >= 46) ZileIngrijireCopil->CitesteDin(in);
  if (v < 47) add(1115, "Zile ingrijire copil", 4, 1110, 1120);
  if (v >= 48) {
    FaraSomajIngrijireCopil = in.ReadBoolean();
    FaraImpozitIngrijireCopil = in.ReadBoolean();
  }
  if (v < 49) add(1485, "Venit scutit de impozit", 4, 1480, 1490);
  if (v < 50) {
    add(1103, "Zile C.M din Fond Salarii", 4, 1100, 1110);
    // Placed after 1103, which the line above has just added; in the same way 1357 follows 1353,
    // and 1483 goes before 1485 from the layout 49 step. The order of these calls matters.
    add(1107, "Zile C.M din Fond CAS", 4, 1103, 1110);
    add(1353, "Venit impozabil completare norma", 4, 1350, 1360);
    add(1357, "Sindicat dedus din impozit completare norma", 4, 1353, 1360);
    add(1483, "Retineri deduse din impozit dupa venit net", 4, 1480, 1485);
  }
  if (v >= 51) ZileConcediuFondSalarii->CitesteDin(in);
  if (v < 52) {
    add(1223, "Ore suplimentare 75%", 0, 1220, 1240);
    add(1224, "Ore suplimentare 100%", 0, 1223, 1240);
    add(1227, "Suma ore suplimentare", 0, 1224, 1240);
  }
  if (v < 53) add(1079, "Salar conform grilei", 0, 1000, 1080);
  if (v < 54) {
    add(1235, "Ore sambata si duminica", 0, 1227, 1240);
    add(1365, "Prima de vacanta", 0, 1360, 1370);
  }
  if (v < 55) add(1239, "Alte ore suplimentare", 0, 1235, 1240);
  if (v < 56) {
    add(1311, "Alte sporuri", 0, 1310, 1240);
    add(1312, "Alte sporuri 2", 0, 1311, 1240);
    add(1292, "Prima de instalare", 0, 1312, 1240);
    add(1293, "Alte prime", 0, 1292, 1240);
    add(1294, "Alte prime 2", 0, 1293, 1240);
  }
  if (v < 57) add(452, "Codul Numeric Personal", 0, 400, 500);
  if (v < 58) {
    add(1325, "Alte sume configurate la care se retine impozit", 0, 1320, 1330);
    add(1326, "Alte sume configurate la care NU se retine impozit", 0, 1325, 1330);
  }
  if (v < 59) add(1328, "Brut auto conform legii 118 per 2010", 4, 1320, 1330);
  if (v < 60) add(1050, "Salar grila conform ordinului 42 per 2010", 4, 800, 900);
  if (v < 61) add(1308, "Sume compensatorii tranzitorii", 4, 1250, 1330);
  // Files older than layout 62 do not hold this switch and get it turned on.
  AfisezReducere25 = v >= 62 ? in.ReadBoolean() : true;
  VerificaDomeniul(VariantaFluturasi, kVariantaFluturasi.Minim, kVariantaFluturasi.Maxim, kVariantaFluturasi.Ce);
  VerificaDomeniul(VariantaCentralizator, kVariantaCentralizator.Minim, kVariantaCentralizator.Maxim,
                   kVariantaCentralizator.Ce);
  // Every column text must give its group and flag, as the rebuild reads
  // them; a damaged one is caught here rather than in the middle of it.
  for (const AnsiString& linie : Coloane) IndexulLiniei(linie);
}

// Resets what the second part should have given and leaves the first part's lists and figures
// alone. Setting recuperat_ also tells CreateFromReader not to report the bytes left after the
// failure.
void TLunaCurentaDB::Recupereaza(std::vector<AnsiString> coloane) {
  recuperat_ = true;
  Coloane = std::move(coloane);
  SarbatoriLegale = SarbatoriImplicite();
  Raspunsuri.clear();
  LunaRaspunsuri = AnRaspunsuri = 0;
  VariantaFluturasi = 3;
  VariantaCentralizator = 0;
  // Members after the failure keep the layout's defaults; the lists that the
  // failed part may have half-read start empty.
  ZileIngrijireCopil->Goleste();
  ZileConcediuFondSalarii->Goleste();
}

void TLunaCurentaDB::SaveToWriter(TWriter& w) const {
  // What the reader would refuse is never written: the figures here, each
  // list's values as it writes them (before anything reaches the disk, as
  // the files are written from memory).
  VerificaInainteDeSalvare();
  // The newest layout number is written whatever layout was read, so an older month is upgraded by
  // its first save and the steps for older layouts no longer run on it.
  w.WriteInteger(kVersiune);
  TimpLucrat->SaveToWriter(w);
  w.WriteInteger(FZileLucratoare);
  w.WriteInteger(FLuna);
  w.WriteInteger(FAn);
  ConcediiMedicaleLunii->SaveToWriter(w);
  NumarOre->SaveToWriter(w);
  Prime->SaveToWriter(w);
  AlteVenituri->SaveToWriter(w);
  PrimeCompletare->SaveToWriter(w);
  NumarOreCompletare->SaveToWriter(w);
  Retineri->SaveToWriter(w);
  Avans->SaveToWriter(w);
  ZileOdihna->SaveToWriter(w);
  VenituriSuplimentare->SaveToWriter(w);
  for (bool b :
       {Diferente, PrimaAnuala, CumulDeFunctii, DiferenteAlteScoli, PrimaAnualaAlteScoli, CumulDeFunctiiAlteScoli})
    w.WriteBoolean(b);
  for (const auto& s : ListeSpeciale) s->SaveToWriter(w);
  w.WriteBoolean(CalculezAutomatPremiul2);
  w.WriteInteger(IntregV12);
  CompletareNorma->SaveToWriter(w);
  NumarOre50->SaveToWriter(w);
  NumarOre100->SaveToWriter(w);
  Pontaj1->SaveToWriter(w);
  Pontaj2->SaveToWriter(w);
  AvansAlteVenituri->SaveToWriter(w);
  NumarOreNoapte->SaveToWriter(w);
  ListaV21->SaveToWriter(w);
  for (bool b : ComutatoareV21) w.WriteBoolean(b);
  IndexGrupe.SaveToWriter(w);
  // This is the true count, as CitestePartea2 expects, followed by one string per column.
  w.WriteInteger(static_cast<int32_t>(Coloane.size()));
  for (const AnsiString& c : Coloane) w.WriteString(c);
  w.WriteString(Uneste(SarbatoriLegale));
  w.WriteInteger(LunaRaspunsuri);
  w.WriteInteger(AnRaspunsuri);
  w.WriteString(Uneste(Raspunsuri));
  w.WriteInteger(SalariulMinim);
  for (bool b : {AfisezSporulDeNoapte, AfisezTotalFaraPlataCuOra, AfisezPlataCuOra, AfisezCumulDeFunctii,
                 AfisezTotalInclusivPlataCuOra, AfisezPrime2})
    w.WriteBoolean(b);
  w.WriteInteger(VariantaFluturasi);
  w.WriteInteger(VariantaCentralizator);
  // A side copy of the columns as plain text, written to disk in the middle of filling the stream;
  // an error raised further down does not undo it. The file name is joined straight to CaleDate,
  // which therefore has to end with a separator.
  if (!CaleDate.empty()) ScrieLiniiText(platform::FromAnsi(CaleDate + "TheNewFile.txt"), Coloane);
  w.WriteDate(Data1);
  w.WriteDate(Data2);
  w.WriteDate(Data3);
  w.WriteString(TextV32);
  w.WriteInteger(IntregV40);
  ZileIngrijireCopil->SaveToWriter(w);
  w.WriteBoolean(FaraSomajIngrijireCopil);
  w.WriteBoolean(FaraImpozitIngrijireCopil);
  ZileConcediuFondSalarii->SaveToWriter(w);
  w.WriteBoolean(AfisezReducere25);
}

// -------------------------------------------------------------- columns

void TLunaCurentaDB::AdaugaColoana(int32_t grupa, const AnsiString& nume, int32_t flag, int32_t dupa, int32_t inainte) {
  // Puts a new column behind group `dupa` or in front of group `inainte`, whichever comes first in
  // the list. The result is built in a copy and taken over at the end, so an error leaves Coloane
  // unchanged.
  const AnsiString noua = Compune(nume, grupa, flag);
  std::vector<AnsiString> copie;
  copie.reserve(Coloane.size() + 1);
  bool plasata = false;
  for (const AnsiString& linie : Coloane) {
    Linie l;
    // Lines that do not parse and lines with flag 2 are copied but do not serve as neighbours in
    // this pass.
    if (!Parseaza(linie, l) || l.Flag == 2) {
      copie.push_back(linie);
    } else if (l.Grupa == dupa) {
      copie.push_back(linie);
      if (!plasata) copie.push_back(noua), plasata = true;
    } else if (l.Grupa == inainte) {
      if (!plasata) copie.push_back(noua), plasata = true;
      copie.push_back(linie);
    } else {
      copie.push_back(linie);
    }
  }
  // Neither neighbour was found, so the column goes behind the last line whose group lies from
  // `dupa` to `inainte`. With 1360 and 1370 both missing, 1365 would follow a group 1363. Lines
  // with flag 2 count here, and a line that does not parse raises an error.
  if (!plasata) {
    int gasit = -1;
    for (size_t i = 0; i < Coloane.size(); ++i) {
      Linie l;
      if (!Parseaza(Coloane[i], l)) Conversie(Coloane[i]);
      if (l.Grupa >= dupa && l.Grupa <= inainte) gasit = static_cast<int>(i);
    }
    if (gasit < 0) EroareLunaCurenta("Nu pot pozitiona noua grupa in index.");
    // The position was found in Coloane but is used in the copy, which is right just while both
    // hold the same lines.
    if (copie.size() != Coloane.size()) EroareLunaCurenta("NU am adaugat si totusi numarul nu corespunde");
    copie.insert(copie.begin() + gasit + 1, noua);
  }
  if (copie.size() != Coloane.size() + 1)
    EroareLunaCurenta(
        plasata ? "Numarul coloanelor ar trebui sa creasca cu 1 dupa adaugarea unei coloane (am adaugat)!"
                : "Numarul coloanelor ar trebui sa creasca cu 1 dupa adaugarea unei coloane (nu am reusit sa adaug)!");
  Coloane = std::move(copie);
}

// Every line of the group takes the new caption. Order, groups and flags do not change, so
// IndexGrupe still fits; a missing group changes nothing and raises no error.
void TLunaCurentaDB::RedenumesteColoana(int32_t grupa, const AnsiString& nume) {
  std::vector<AnsiString> copie;
  for (const AnsiString& linie : Coloane) {
    Linie l;
    copie.push_back(Parseaza(linie, l) && l.Grupa == grupa ? Compune(nume, l.Grupa, l.Flag) : linie);
  }
  if (copie.size() != Coloane.size())
    EroareLunaCurenta("Numarul coloanelor trebuie sa ramana constant in urma redenumirii unei coloane");
  Coloane = std::move(copie);
}

void TLunaCurentaDB::StergeColoana(int32_t grupa) {
  std::vector<AnsiString> copie;
  for (const AnsiString& linie : Coloane) {
    Linie l;
    if (Parseaza(linie, l) && l.Grupa == grupa) continue;
    copie.push_back(linie);
  }
  // Removing nothing is accepted, removing one line is the normal case; a group found on several
  // lines raises an error, and Coloane keeps them all.
  if (copie.size() != Coloane.size() && copie.size() + 1 != Coloane.size())
    EroareLunaCurenta("Numarul de coloane trebuie sa fie egal sau mai mic cu o unitate in urma stergerii unei coloane");
  Coloane = std::move(copie);
}

// Sets the group's flag to 0. The line is found by its position in IndexGrupe, so index and
// Coloane must be in the same order when this is called.
void TLunaCurentaDB::AscundeGrupa(int32_t grupa) {
  for (int32_t i = 0; i < IndexGrupe.Count(); ++i)
    if (IndexGrupe.valori[i] / 100 == grupa) {
      // The index may come from the file and be longer than the column list, so the position is
      // tested before use.
      if (i < static_cast<int32_t>(Coloane.size())) {
        Linie l;
        if (Parseaza(Coloane[i], l)) Coloane[i] = Compune(l.Nume, l.Grupa, 0);
      }
      return;
    }
}

// Flag 4 makes a group both active and visible. The index is rebuilt afterwards because
// GrupaActiva and GrupaVizibila read it and not the lines.
void TLunaCurentaDB::AfiseazaGrupa(int32_t grupa) {
  for (AnsiString& linie : Coloane) {
    Linie l;
    if (Parseaza(linie, l) && l.Grupa == grupa) linie = Compune(l.Nume, l.Grupa, 4);
  }
  ActualizeazaIndexGrupe();
}

// Packs group and flag into one number: "Venit Asigurat|1384|1" gives 138401. The bars are
// searched from the end, so a caption may hold bars itself: "A|B|1155|0" gives 115500. A line
// without a readable group raises the conversion error.
int32_t TLunaCurentaDB::IndexulLiniei(const AnsiString& linie) {
  const size_t ultim = linie.rfind('|');
  if (ultim == AnsiString::npos) Conversie(linie);
  // With the bar at position 0, ultim - 1 would wrap around to the largest size and search the
  // whole line again.
  const size_t penultim = ultim == 0 ? AnsiString::npos : linie.rfind('|', ultim - 1);
  int32_t grupa, flag;
  if (penultim == AnsiString::npos) {
    grupa = StrToIntLunaCurenta(linie.substr(ultim + 1));
    flag = 1;
  } else {
    grupa = StrToIntLunaCurenta(linie.substr(penultim + 1, ultim - penultim - 1));
    flag = StrToIntLunaCurenta(linie.substr(ultim + 1));
  }
  // group × 100 must stay a 32-bit integer, and a negative group or flag
  // would mix the two parts of the entry.
  if (grupa < 0 || grupa > kGrupaMaxima || flag < 0) Conversie(linie);
  // The flag gets the last two digits, so that dividing by 100 gives back the group; a flag of 104
  // would be kept as 4.
  return grupa * 100 + flag % 100;
}

// One entry per column, at the same position. AdaugaColoana and StergeColoana change Coloane
// alone, so positions match again after this has run. The new index is built aside: a damaged line
// raises an error and the old index stays.
void TLunaCurentaDB::ActualizeazaIndexGrupe() {
  std::vector<int32_t> noi;
  noi.reserve(Coloane.size());
  for (const AnsiString& linie : Coloane) noi.push_back(IndexulLiniei(linie));
  IndexGrupe.valori = std::move(noi);
}

// Position of the group's first entry. A group not in the index gives 0, the same answer as for
// the first column.
int32_t TLunaCurentaDB::PozitiaGrupei(int32_t grupa) const {
  for (int32_t i = 0; i < IndexGrupe.Count(); ++i)
    if (IndexGrupe.valori[i] / 100 == grupa) return i;
  return 0;
}

// Flags 1, 2 and 4 make a group active; 2, 3 and 4 make it visible (GrupaVizibila). Flag 1 is thus
// computed but not shown, 3 the reverse, and 0 neither. A group missing from the index counts as
// active and visible, and the first entry of a group decides.
bool TLunaCurentaDB::GrupaActiva(int32_t grupa) const {
  for (int32_t e : IndexGrupe.valori)
    if (e / 100 == grupa) return e % 100 == 1 || e % 100 == 2 || e % 100 == 4;
  return true;
}

bool TLunaCurentaDB::GrupaVizibila(int32_t grupa) const {
  for (int32_t e : IndexGrupe.valori)
    if (e / 100 == grupa) return e % 100 == 2 || e % 100 == 3 || e % 100 == 4;
  return true;
}

// --------------------------------------------------- holidays and answers

bool TLunaCurentaDB::EsteSarbatoareLegala(platform::TDateTime data) const {
  int an = 0, luna = 0, zi = 0;
  platform::DecodeDate(data, an, luna, zi);
  // The days of the year's list, kept while neither the year nor the lines change.
  if (an != zileSarbatori_.An || SarbatoriLegale != zileSarbatori_.Linii) {
    zileSarbatori_.An = an;
    zileSarbatori_.Linii = SarbatoriLegale;
    zileSarbatori_.Zile.clear();
    for (const AnsiString& linie : SarbatoriPentruAnul(SarbatoriLegale, an)) {
      int32_t z = 0, l = 0;
      // A line that gives no day and month is passed over and marks no holiday.
      if (CitesteZiuaSiLuna(linie, z, l)) zileSarbatori_.Zile.emplace_back(z, l);
    }
  }
  for (const auto& [z, l] : zileSarbatori_.Zile)
    if (z == zi && l == luna) return true;
  return false;
}

// The holiday list is first brought to the new year, from the lines of the month before. The
// figures are stored unchecked; VerificaInainteDeSalvare tests their ranges at the save.
void TLunaCurentaDB::DeschideLuna(int32_t luna, int32_t an, int32_t zileLucratoare) {
  SarbatoriLegale = SarbatoriPentruAnul(SarbatoriLegale, an);
  FLuna = luna;
  FAn = an;
  FZileLucratoare = zileLucratoare;
}

int32_t TLunaCurentaDB::CautaRaspuns(const AnsiString& t1, const AnsiString& t2, int64_t cheie) {
  // Answers belong to one month: when their month or year is not the current one they are dropped
  // before the search, so an old answer is not reused.
  if (LunaRaspunsuri != FLuna || AnRaspunsuri != FAn) Raspunsuri.clear();
  // The closing bar ends the key, so a search for 12 does not match an entry for 123. From
  // "A|B|12|1" the text after the prefix gives the answer 1.
  const AnsiString prefix = t1 + "|" + t2 + "|" + IntToStr(cheie) + "|";
  for (const AnsiString& l : Raspunsuri)
    if (l.compare(0, prefix.size(), prefix) == 0) {
      bool ok = false;
      const int32_t r = QString::fromLatin1(l.substr(prefix.size()).c_str()).toInt(&ok);
      // An entry whose answer is not a number is passed over and the search goes on; -1 means that
      // none was found.
      if (ok) return r;
    }
  return -1;
}

void TLunaCurentaDB::MemoreazaRaspuns(const AnsiString& t1, const AnsiString& t2, int64_t cheie, int32_t raspuns) {
  if (LunaRaspunsuri != FLuna || AnRaspunsuri != FAn) Raspunsuri.clear();
  // Put at the front, where CautaRaspuns looks first, so the newest answer wins over an older one
  // with the same key.
  Raspunsuri.insert(Raspunsuri.begin(), t1 + "|" + t2 + "|" + IntToStr(cheie) + "|" + IntToStr(raspuns));
  LunaRaspunsuri = FLuna;
  AnRaspunsuri = FAn;
}

// ---------------------------------------------------------------- saver

void SalveazaLunaCurenta(const AnsiString& numeFisier) {
  TDateStatDePlata& stat = VerificaSalvarea();
  const auto garda = GardaSalvarii();
  // As the save of the three files: the entries of deleted employees go.
  if (!stat.AngajatiCititiDeteriorati) stat.DateLunaCurenta().ScoateIntrariFaraAngajat(stat.ListaAngajati());
  // The whole month is written to memory first: a value refused by a check raises here, before
  // numeFisier is touched.
  const QByteArray& bytes =
      ScrieInBufferulFisierului(2, [&](TWriter& w) { stat.DateLunaCurenta().SaveToWriter(w); });
  // The copy of a damaged file has to be made before the next line replaces that file.
  PastreazaCopiaCorupta(stat.CopieCoruptaLuna, numeFisier);
  platform::WriteFileAtomically(platform::FromAnsi(numeFisier), bytes);
}

}  // namespace data
