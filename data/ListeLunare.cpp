#include "data/ListeLunare.h"

#include <QString>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "data/Angajat.h"
#include "data/DateStat.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/ZileCedate.h"
#include "platform/CodePage.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"

namespace data {

namespace {

EditorListaLunara& Editor() {
  static EditorListaLunara editor;
  return editor;
}

int32_t IntregSauZero(const AnsiString& text) {
  bool ok = false;
  const int32_t v = QString::fromLatin1(text.c_str()).trimmed().toInt(&ok);
  return ok ? v : 0;
}

// The position shown beside an employee: his base didactic one when he is
// didactic, else his base non-didactic one; empty when he has none.
AnsiString FunctiaAfisata(const TAngajat& a) {
  try {
    return a.EsteDidactic() ? a.GetFunctiaDidacticaBaza()->NumeFunctie()
                            : a.GetFunctiaNondidacticaBaza()->NumeFunctie();
  } catch (const platform::Exception&) {
    return {};
  }
}

}  // namespace

void InregistreazaEditorulListelor(EditorListaLunara editor) { Editor() = std::move(editor); }

namespace {
// The key of a name into `k` (its storage reused): upper case; an ASCII name
// byte by byte, any other through the wide text's upper case.
// Each code page byte's capital form as the key holds it (UTF-8): the
// capitals of a name are those of its letters one by one, so a name's key is
// theirs put together, made once here rather than through a wide text for
// every name.
const std::array<std::string, 256>& MajusculeleOctetilor() {
  static const std::array<std::string, 256> tabel = [] {
    std::array<std::string, 256> t;
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      t[static_cast<size_t>(b)] = platform::FromAnsi(std::string_view(&c, 1)).toUpper().toStdString();
    }
    return t;
  }();
  return tabel;
}

// The same capitals in place: each byte's bytes beside their count, so that
// a name's key is measured once and written where it goes, not appended
// letter by letter. A byte whose capitals would not fit has the count
// kPreaLunga and sends its name to the texts' table.
struct TMajuscula {
  char Octeti[7];
  uint8_t Lungime;
};
constexpr uint8_t kPreaLunga = 0xFF;
const std::array<TMajuscula, 256>& MajusculeleInLoc() {
  static const std::array<TMajuscula, 256> tabel = [] {
    std::array<TMajuscula, 256> t{};
    const auto& texte = MajusculeleOctetilor();
    for (size_t b = 0; b < 256; ++b) {
      const std::string& m = texte[b];
      if (m.size() > sizeof t[b].Octeti) {
        t[b].Lungime = kPreaLunga;
        continue;
      }
      std::memcpy(t[b].Octeti, m.data(), m.size());
      t[b].Lungime = static_cast<uint8_t>(m.size());
    }
    return t;
  }();
  return tabel;
}

// The key of the name's bytes from `de` on put after the first `de` bytes
// of k (kept): each byte's capitals as the table holds them.
void CheieDinTabel(const AnsiString& nume, size_t de, std::string& k) {
  const auto& tabel = MajusculeleInLoc();
  const auto* s = reinterpret_cast<const unsigned char*>(nume.data());
  const size_t n = nume.size();
  size_t lungime = de;
  for (size_t j = de; j < n; ++j) {
    const uint8_t l = tabel[s[j]].Lungime;
    if (l == kPreaLunga) [[unlikely]] {
      const auto& texte = MajusculeleOctetilor();
      k.resize(de);
      for (size_t q = de; q < n; ++q) k += texte[s[q]];
      return;
    }
    lungime += l;
  }
  k.resize(lungime);
  char* d = k.data() + de;
  for (size_t j = de; j < n; ++j) {
    const TMajuscula& m = tabel[s[j]];
    for (uint8_t q = 0; q < m.Lungime; ++q) *d++ = m.Octeti[q];
  }
}

void CheieNumeIn(const AnsiString& nume, std::string& k) {
  const size_t n = nume.size();
  k.resize(n);
  const char* s = nume.data();
  char* d = k.data();
  size_t i = 0;
  // Plain ASCII eight bytes at a time: each byte from 'a' to 'z' loses the
  // bit 0x20. Every byte being below 0x80, the sums stay inside their byte.
  constexpr uint64_t kUnu = 0x0101010101010101ULL;
  for (; n - i >= 8; i += 8) {
    uint64_t w;
    std::memcpy(&w, s + i, 8);
    if (w & (kUnu * 0x80)) break;
    const uint64_t delaA = w + kUnu * (0x80 - 'a');
    const uint64_t pesteZ = w + kUnu * (0x80 - 'z' - 1);
    w ^= ((delaA & ~pesteZ) & (kUnu * 0x80)) >> 2;
    std::memcpy(d + i, &w, 8);
  }
  for (; i < n; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 128) {
      // From the first letter past ASCII on, through the table.
      CheieDinTabel(nume, i, k);
      return;
    }
    d[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
}
}  // namespace

std::string CheieNume(const AnsiString& nume) {
  std::string k;
  CheieNumeIn(nume, k);
  return k;
}

// ---------------------------------------------------------------- entries

namespace {
// Two texts compared in place, without a call for the short ones the lists
// hold (names and their keys): equal lengths, then the bytes as one or two
// words read from each end.
[[gnu::always_inline]] inline bool AcelasiText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n >= 8) {
    if (n > 16) return std::memcmp(x, y, n) == 0;
    uint64_t x0, y0, x1, y1;
    std::memcpy(&x0, x, 8);
    std::memcpy(&y0, y, 8);
    std::memcpy(&x1, x + n - 8, 8);
    std::memcpy(&y1, y + n - 8, 8);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  if (n >= 4) {
    uint32_t x0, y0, x1, y1;
    std::memcpy(&x0, x, 4);
    std::memcpy(&y0, y, 4);
    std::memcpy(&x1, x + n - 4, 4);
    std::memcpy(&y1, y + n - 4, 4);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  for (size_t i = 0; i < n; ++i)
    if (x[i] != y[i]) return false;
  return true;
}

size_t HashCheie(std::string_view cheie) { return std::hash<std::string_view>{}(cheie); }
uint64_t JumatateaHashului(size_t hash) { return static_cast<uint64_t>(hash) >> 32; }
}  // namespace

bool TBasicList::Indexeaza(int32_t i, std::string cheie, size_t hash) const {
  if (static_cast<size_t>(i) >= chei_.size()) chei_.resize(static_cast<size_t>(i) + 1);
  // At most half the slots taken: a name not listed meets an empty one soon.
  if ((ocupate_ + 1) * 2 > sloturi_.size()) {
    std::vector<uint64_t> vechi = std::move(sloturi_);
    size_t n = 16;
    while (n < (ocupate_ + 1) * 4) n *= 2;
    sloturi_.assign(n, 0);
    const size_t masca = n - 1;
    for (const uint64_t w : vechi) {
      if (!w) continue;
      const size_t j = static_cast<size_t>(static_cast<uint32_t>(w) - 1);
      size_t p = HashCheie(chei_[j]) & masca;
      while (sloturi_[p]) p = (p + 1) & masca;
      sloturi_[p] = w;
    }
  }
  const size_t masca = sloturi_.size() - 1;
  const uint64_t eticheta = JumatateaHashului(hash);
  size_t p = hash & masca;
  for (; sloturi_[p]; p = (p + 1) & masca) {
    const uint64_t w = sloturi_[p];
    if ((w >> 32) == eticheta && chei_[static_cast<uint32_t>(w) - 1] == cheie) return false;
  }
  chei_[static_cast<size_t>(i)] = std::move(cheie);
  sloturi_[p] = (eticheta << 32) | (static_cast<uint64_t>(i) + 1);
  ++ocupate_;
  return true;
}

[[gnu::always_inline]] inline int32_t TBasicList::CautaInIndex(std::string_view cheie, size_t hash) const {
  if (sloturi_.empty()) return -1;
  const size_t masca = sloturi_.size() - 1;
  const uint64_t eticheta = JumatateaHashului(hash);
  for (size_t p = hash & masca;; p = (p + 1) & masca) {
    const uint64_t w = sloturi_[p];
    if (!w) return -1;
    if ((w >> 32) == eticheta) {
      const size_t j = static_cast<uint32_t>(w) - 1;
      if (chei_[j] == cheie) return static_cast<int32_t>(j);
    }
  }
}

void TBasicList::Reindexeaza() const {
  const size_t numar = intrari_.size();
  // The table sized for every entry at once, as Indexeaza would grow it, and
  // each key made in its place (in the room an earlier key left there): no
  // key is hashed again or moved while the table fills.
  size_t n = 16;
  while (n < (numar + 1) * 4) n *= 2;
  sloturi_.assign(n, 0);
  chei_.resize(numar);
  ocupate_ = 0;
  dubluri_ = false;
  const size_t masca = n - 1;
  for (size_t i = 0; i < numar; ++i) {
    std::string& cheie = chei_[i];
    CheieNumeIn(intrari_[i].first, cheie);
    const size_t hash = HashCheie(cheie);
    const uint64_t eticheta = JumatateaHashului(hash);
    size_t p = hash & masca;
    bool dublura = false;
    for (; sloturi_[p]; p = (p + 1) & masca) {
      const uint64_t w = sloturi_[p];
      if ((w >> 32) == eticheta && chei_[static_cast<uint32_t>(w) - 1] == cheie) {
        // The first entry of a key keeps its place.
        dublura = true;
        break;
      }
    }
    if (dublura) {
      dubluri_ = true;
      continue;
    }
    sloturi_[p] = (eticheta << 32) | (static_cast<uint64_t>(i) + 1);
    ++ocupate_;
  }
  urmator_ = 0;
  indexValid_ = true;
}

namespace {
// Each new name asked on any thread takes the next number: a list's last
// answer, kept under the number of the name it answered, is never taken for
// another name's, nor for another thread's.
std::atomic<uint64_t> g_numereNume{0};
}  // namespace

int32_t TBasicList::CautaNumele(const AnsiString& nume) const {
  if (!indexValid_) Reindexeaza();
  // Asked for every employee and list while the statement is evaluated: the
  // key of the last name asked on this thread is kept with its hash, in
  // buffers of this thread rather than new texts each time.
  struct Ultima {
    bool Facuta = false;
    std::string Nume;
    std::string Cheie;
    size_t Hash = 0;
    uint64_t Numar = 0;
  };
  thread_local Ultima u;
  if (!u.Facuta || !AcelasiText(u.Nume, nume)) {
    u.Nume.assign(nume);
    CheieNumeIn(nume, u.Cheie);
    u.Hash = HashCheie(u.Cheie);
    u.Numar = g_numereNume.fetch_add(1, std::memory_order_relaxed) + 1;
    u.Facuta = true;
  }
  // The rules read one list several times for one employee: the answer
  // given to this very name, the list unchanged since, is given again.
  if (ultimaCautare_ == u.Numar) return ultimulRaspuns_;
  int32_t i = -1;
  // The lists usually follow the employees' order, in which the statement
  // asks for them: the entry after the last one found is tried first. With
  // no two entries under one key it is the entry the index would give.
  // Without two entries under one key, every entry's key is kept beside it:
  // the guess costs one comparison of keys, not a folding of the entry's name.
  if (!dubluri_ && urmator_ < Numar() && AcelasiText(chei_[static_cast<size_t>(urmator_)], u.Cheie)) {
    i = urmator_++;
  } else {
    i = CautaInIndex(u.Cheie, u.Hash);
    if (i >= 0) urmator_ = i + 1;
  }
  ultimaCautare_ = u.Numar;
  ultimulRaspuns_ = i;
  return i;
}

void TBasicList::Adauga(const AnsiString& nume, int32_t valoare) {
  intrari_.emplace_back(nume, valoare);
  UitaUltimaCautare();
  if (indexValid_) {
    std::string cheie = CheieNume(nume);
    const size_t hash = HashCheie(cheie);
    if (!Indexeaza(Numar() - 1, std::move(cheie), hash)) dubluri_ = true;
  }
}

void TBasicList::Redenumeste(const AnsiString& vechi, const AnsiString& nou) {
  const std::string cheie = CheieNume(vechi);
  for (auto& intrare : intrari_)
    if (CheieNume(intrare.first) == cheie) intrare.first = nou;
  indexValid_ = false;
  UitaUltimaCautare();
}

void TBasicList::ScoateIntrarile(const std::function<bool(const AnsiString&)>& scoate) {
  std::erase_if(intrari_, [&](const std::pair<AnsiString, int32_t>& e) { return scoate(e.first); });
  indexValid_ = false;
  UitaUltimaCautare();
}

void TBasicList::Goleste() {
  intrari_.clear();
  sloturi_.clear();
  chei_.clear();
  ocupate_ = 0;
  dubluri_ = false;
  urmator_ = 0;
  indexValid_ = true;
  UitaUltimaCautare();
}

void TBasicList::VerificaLimita(const AnsiString& nume, int64_t valoare) const {
  data::VerificaLimita(*Limita, EtichetaLista(), nume, valoare);
}

TLimitaLunii TBasicList::LimitaLunii(const AnsiString& nume) const {
  if (Limita->Regula == TRegulaLunii::Niciuna) return {*Limita, {}};
  // Typed: the days worked give way to the days that take their place.
  return LimitaLaTastare(LunaLista(), *Limita, nume);
}

namespace {

// After a value of days is stored: the employee's days worked give way to
// it where the list's days take their place.
void FaLoc(TLunaCurentaDB& luna, const TBasicList& lista, const AnsiString& nume) {
  if (lista.Limita->Regula != TRegulaLunii::ZileAngajare) return;
  ZileleLucrateFacLoc(luna, *lista.Limita, nume, platform::FromAnsi(lista.EtichetaLista()));
}

// A value the grid's row check accepted in a list of days that take the
// days worked' place: stored at once, so that the days worked give way now,
// as they do where the statement takes them.
bool IaPeLocul(TLunaCurentaDB& luna, const TBasicList& lista) {
  return &lista != luna.TimpLucrat.get() && lista.Limita->Regula == TRegulaLunii::ZileAngajare &&
         IaDinZileleLucrate(luna, *lista.Limita);
}

}  // namespace

void TBasicList::VerificaInLuna(const AnsiString& nume, int64_t valoare) const {
  if (Limita->Regula == TRegulaLunii::Niciuna) return;
  VerificaLimitaLunii(LimitaLunii(nume), EtichetaLista(), nume, valoare);
}

void TBasicList::SeteazaDirect(const AnsiString& nume, int32_t valoare) {
  VerificaLimita(nume, valoare);
  const int32_t i = IndexOf(nume);
  if (i >= 0)
    intrari_[i].second = valoare;
  else
    Adauga(nume, valoare);
}

void TBasicList::CitesteDin(TReader& reader) {
  Goleste();
  reader.ReadInteger();
  const int32_t n = reader.ReadInteger();
  // The count is stored less one: -1 is an empty list, below that damage.
  VerificaDomeniul(n, -1, INT32_MAX - 1, "numarul de intrari al listei");
  if (n < 0) return;
  reader.CheckCount(static_cast<int64_t>(n) + 1, 3);
  intrari_.reserve(n + 1);
  for (int32_t i = 0; i <= n; ++i) {
    AnsiString nume = reader.ReadString();
    const int32_t v = reader.ReadInteger();
    intrari_.emplace_back(std::move(nume), v);
  }
  indexValid_ = false;
  UitaUltimaCautare();
}

void TBasicList::VerificaValorile(int32_t minim, int32_t maxim, const char* ce) const {
  for (const auto& [nume, v] : intrari_) VerificaDomeniul(v, minim, maxim, ce);
}

void TBasicList::AduceInLimite(QStringList& corectii) {
  // The list's label is made only for a value it names.
  for (auto& [nume, v] : intrari_)
    if (!Limita->Contine(v)) v = data::AduceInLimite(*Limita, EtichetaLista(), nume, v, corectii);
}

namespace {
thread_local std::vector<const TBasicList*>* listeScrise = nullptr;
}  // namespace

void TBasicList::ObservaScrierea(std::vector<const TBasicList*>* scrise) { listeScrise = scrise; }

void TBasicList::SaveToWriter(TWriter& w) const {
  if (listeScrise) listeScrise->push_back(this);
  w.WriteInteger(0);
  w.WriteInteger(Numar() - 1);
  for (const auto& [nume, v] : intrari_) {
    // What the reader would refuse is never written.
    if (!Limita->Contine(v)) VerificaLimita(nume, v);
    w.WriteString(nume);
    w.WriteInteger(v);
  }
}

void TBasicList::InmultesteValorile(int32_t factor) {
  for (auto& e : intrari_) e.second = factor * e.second;
}

TLunaCurentaDB& TBasicList::LunaLista() const { return Luna ? *Luna : LunaStatuluiCurent(); }

// ------------------------------------------------------- days worked kind

int32_t TBasicList::ValoareImplicita() const { return LunaLista().ZileLucratoare(); }

int32_t TBasicList::ImplicitPentru(const AnsiString& nume) const {
  if (Limita != &limite::ZileLucrate) return ValoareImplicita();
  const TLunaCurentaDB& luna = LunaLista();
  if (this != luna.TimpLucrat.get()) return ValoareImplicita();
  return luna.ZileLucrateImplicite(nume);
}

int32_t TBasicList::AdaugaImplicit(const AnsiString& nume) {
  const int32_t v = ImplicitPentru(nume);
  Adauga(nume, v);
  return v;
}

void TBasicList::AjustareConcediuMedical(const AnsiString& nume, int32_t valoare) const {
  TLunaCurentaDB& luna = LunaLista();
  const int32_t w = luna.ZileLucratoare();
  TConcediiMedicaleItem* cm = luna.ConcediiMedicaleLunii->Cauta(nume);
  int32_t l = cm ? cm->NumarZile() : 0;
  // With the days worked and the employee's other days within the working days.
  if (cm) {
    const int64_t loc = luna.LimitaInLuna(limite::ZileMedicale, nume).Limita.Maxim - valoare;
    if (l > loc) l = static_cast<int32_t>(std::max<int64_t>(0, loc));
  }
  if (!cm || l == cm->numarZile_) return;
  // A stored count of days is never cut without a word: said where the
  // days that cut it were typed.
  platform::ShowMessage(
      QStringLiteral("Concediul medical al angajatului %1 a fost redus de la %2 la %3 zile: împreună "
                     "cu cele %4 zile trecute acum nu poate depăşi cele %5 zile lucrătoare ale lunii.")
          .arg(platform::FromAnsi(nume))
          .arg(cm->numarZile_)
          .arg(l)
          .arg(valoare)
          .arg(w),
      QStringLiteral("Quendel"));
  cm->numarZile_ = l;
}

void TBasicList::SetValoare(const AnsiString& nume, int32_t valoare) {
  // Past what the month leaves beside the employee's other days: refused,
  // the entry keeps its value. The month's range lies within the file's and
  // is the one the message names.
  VerificaInLuna(nume, valoare);
  VerificaLimita(nume, valoare);
  DupaVerificari();
  TLunaCurentaDB& luna = LunaLista();
  // Only the days worked give way to the medical leave and it to them. The
  // days paid from the salary fund are a part of the leave, and the other
  // days (child care) were kept within what the leave left them above.
  if (this != luna.TimpLucrat.get()) {
    SeteazaDirect(nume, valoare);
    FaLoc(luna, *this, nume);
    return;
  }
  AjustareConcediuMedical(nume, valoare);
  const TConcediiMedicaleItem* cm = luna.ConcediiMedicaleLunii->Cauta(nume);
  const int32_t l = cm ? cm->NumarZile() : 0;
  if (luna.ZileLucratoare() < valoare + l) valoare = luna.ZileLucratoare();
  SeteazaDirect(nume, valoare);
}

int32_t TBasicList::ValoareAnterioara(const AnsiString& nume) const {
  const int32_t i = IndexOf(nume);
  return i >= 0 ? Valoare(i) : ImplicitPentru(nume);
}

int32_t TBasicList::ValideazaValoare(const AnsiString& nume, const AnsiString&, int32_t valoare) {
  // Past the month's range the entry keeps its value (the window says why).
  if (!LimitaLunii(nume).Limita.Contine(valoare)) return ValoareAnterioara(nume);
  if (this == LunaLista().TimpLucrat.get()) AjustareConcediuMedical(nume, valoare);
  if (IaPeLocul(LunaLista(), *this)) {
    SeteazaDirect(nume, valoare);
    FaLoc(LunaLista(), *this, nume);
  }
  return valoare;
}

std::optional<std::pair<int32_t, int32_t>> TBasicList::DomeniuTastare() const {
  // Days: at most the month's working days (each employee's own range is
  // narrower by his other days, LimitaLunii).
  return std::make_pair(int32_t{0}, LunaLista().ZileLucratoare());
}

void TBasicList::SincronizeazaCu(bool adaugaLipsa, bool limiteaza) {
  const TListaAngajati& angajati = ListaAngajatiStat(LunaLista().id_stat_de_plata);
  const int32_t zile = LunaLista().ZileLucratoare();
  std::vector<std::pair<AnsiString, int32_t>> noi;
  noi.reserve(angajati.NumarAngajati());
  QStringList reduse;
  for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
    const AnsiString& nume = angajati.GetAngajat(i)->Inregistrare()->GetNume1();
    const int32_t k = IndexOf(nume);
    if (k >= 0) {
      int32_t v = intrari_[k].second;
      if (limiteaza && v > zile) {
        reduse << QStringLiteral("%1 (%2)").arg(platform::FromAnsi(intrari_[k].first)).arg(v);
        v = zile;
      }
      noi.emplace_back(intrari_[k].first, v);
    } else if (adaugaLipsa) {
      noi.emplace_back(nume, ImplicitPentru(nume));
    }
  }
  intrari_ = std::move(noi);
  indexValid_ = false;
  UitaUltimaCautare();
  // Stored days above the month's working days (typed before the working
  // days were lowered) are never cut without a word.
  if (!reduse.isEmpty())
    platform::ShowMessage(
        QStringLiteral("În lista \"%1\" valorile mai mari decât cele %2 zile lucrătoare ale lunii au fost "
                       "reduse la %2: %3.")
            .arg(platform::FromAnsi(EtichetaLista()))
            .arg(zile)
            .arg(reduse.join(QStringLiteral(", "))),
        QStringLiteral("Quendel"));
}

void TBasicList::StergeIntrarea(int32_t i) {
  intrari_.erase(intrari_.begin() + i);
  indexValid_ = false;
  UitaUltimaCautare();
}

void TBasicList::Sincronizeaza() { SincronizeazaCu(true, true); }

void TBasicList::AdaugaAngajati(const std::vector<AnsiString>&) {}
void TBasicList::StergeAngajat(const AnsiString&, const AnsiString&, int32_t) {}

bool TBasicList::EsteEligibil(const TAngajat&, const TFunctie&) const { return false; }

void TBasicList::Editeaza(const AnsiString& titlu, int32_t indexImagine) {
  InEditare = true;
  struct Sfarsit {
    bool& f;
    ~Sfarsit() { f = false; }
  } sfarsit{InEditare};
  Sincronizeaza();
  if (!Editor()) throw platform::Exception("Fereastra de editare a listei nu este disponibila");
  Editor()(*this, titlu, indexImagine);
}

std::vector<TRandLista> TBasicList::RanduriGrila() const {
  const TListaAngajati& angajati = ListaAngajatiStat(LunaLista().id_stat_de_plata);
  std::vector<TRandLista> r;
  r.reserve(intrari_.size());
  for (const auto& [nume, v] : intrari_) {
    TRandLista rand{nume, {}, v};
    for (int32_t i = 0; i < angajati.NumarAngajati(); ++i)
      if (angajati.GetAngajat(i)->Inregistrare()->GetNume1() == nume) {
        rand.Functia = FunctiaAfisata(*angajati.GetAngajat(i));
        break;
      }
    r.push_back(std::move(rand));
  }
  return r;
}

void TBasicList::PreiaGrila(const std::vector<std::pair<AnsiString, AnsiString>>& randuri) {
  if (randuri.size() == 1 && randuri[0].first.empty()) return Goleste();
  // Every row is checked before the list changes.
  for (const auto& [nume, valoare] : randuri) VerificaLimita(nume, IntregSauZero(valoare));
  Goleste();
  for (const auto& [nume, valoare] : randuri) Adauga(nume, IntregSauZero(valoare));
}

std::vector<TAngajatEligibil> TBasicList::AngajatiEligibili() const {
  std::vector<TAngajatEligibil> r;
  const int32_t id = LunaLista().id_stat_de_plata;
  const TListaAngajati& angajati = ListaAngajatiStat(id);
  const TListaFunctii* functii = DateStat(id).ListaFunctii();
  for (int32_t i = 0; i < angajati.NumarAngajati(); ++i) {
    const TAngajat& a = *angajati.GetAngajat(i);
    const AnsiString& nume = a.Inregistrare()->GetNume1();
    if (IndexOf(nume) >= 0) continue;
    const AnsiString functia = FunctiaAfisata(a);
    for (int32_t k = 0; functii && k < functii->NumarFunctii(); ++k) {
      const TFunctie& f = *functii->GetFunctie(k);
      if (f.Nume == functia && EsteEligibil(a, f)) r.push_back({nume, f.Nume, f.Imagine});
    }
  }
  return r;
}

// ------------------------------------------------------------ hours kinds

void TNumarOre::SetValoare(const AnsiString& nume, int32_t valoare) {
  // The month's range first: the narrower one, named by the message.
  VerificaInLuna(nume, valoare);
  VerificaLimita(nume, valoare);
  DupaVerificari();
  SeteazaDirect(nume, valoare);
  FaLoc(LunaLista(), *this, nume);
}

int32_t TNumarOre::ValideazaValoare(const AnsiString& nume, const AnsiString&, int32_t valoare) {
  const TLimita l = LimitaLunii(nume).Limita;
  if (l.Contine(valoare)) return valoare;
  const int32_t i = IndexOf(nume);
  return i >= 0 && l.Contine(Valoare(i)) ? Valoare(i) : 0;
}

std::optional<std::pair<int32_t, int32_t>> TNumarOre::DomeniuTastare() const {
  // Hours end at the calendar month's; amounts at what the file keeps.
  const TLimita l = Limita->Regula == TRegulaLunii::OreLunii ? LunaLista().LimitaInLuna(*Limita, {}).Limita : *Limita;
  return std::make_pair(static_cast<int32_t>(l.Minim), static_cast<int32_t>(l.Maxim));
}

void TNumarOre::Sincronizeaza() { SincronizeazaCu(false, false); }

void TNumarOre::AdaugaAngajati(const std::vector<AnsiString>& alesi) {
  if (!InEditare) return;
  for (const AnsiString& nume : alesi) Adauga(nume, ValoareImplicita());
}

void TNumarOre::StergeAngajat(const AnsiString& nume, const AnsiString&, int32_t) {
  if (!InEditare) return;
  const int32_t i = IndexOf(nume);
  if (i < 0) return;
  StergeIntrarea(i);
}

bool TNumarOre::EsteEligibil(const TAngajat& angajat, const TFunctie& functie) const {
  return functie.EsteDidactica() || angajat.PlatitLaOraNondidactic();
}

AnsiString TZileOdihna::Titlu() const { return platform::Utf8ToAnsi("Număr zile concediu de odihnă"); }

int32_t TZileOdihna::ValideazaValoare(const AnsiString& nume, const AnsiString&, int32_t valoare) {
  // Past what the month leaves beside the employee's other days the entry
  // keeps its value (the window says why).
  if (!LimitaLunii(nume).Limita.Contine(valoare)) return ValoareAnterioara(nume);
  if (IaPeLocul(LunaLista(), *this)) {
    SeteazaDirect(nume, valoare);
    FaLoc(LunaLista(), *this, nume);
  }
  return valoare;
}

std::optional<std::pair<int32_t, int32_t>> TZileOdihna::DomeniuTastare() const {
  return std::make_pair(int32_t{0},
                        std::clamp(LunaLista().ZileLucratoare(), int32_t{0}, static_cast<int32_t>(Limita->Maxim)));
}

bool TVenituriSuplimentare::EsteEligibil(const TAngajat& a, const TFunctie&) const {
  return a.Inregistrare()->GetRealizeazaVenituriLaAlteScoli1();
}

bool TPrimeCompletare::EsteEligibil(const TAngajat& a, const TFunctie&) const {
  return a.EsteDidactic() && a.EsteCompletat();
}

bool TNumarOreCompletare::EsteEligibil(const TAngajat& a, const TFunctie&) const { return a.EsteDidactic(); }

// ------------------------------------------------------- deduction lists

void TRetinereLista::CitesteDin(TReader& reader) {
  TBasicList::CitesteDin(reader);
  NumeLista = reader.ReadString();
}

void TRetinereLista::SaveToWriter(TWriter& w) const {
  TBasicList::SaveToWriter(w);
  w.WriteString(NumeLista);
}

void TListaRetineri::CitesteDin(TReader& reader) {
  liste_.clear();
  const int32_t n = reader.ReadInteger();
  reader.CheckCount(n, 5);
  for (int32_t i = 0; i < n; ++i) {
    auto l = std::make_unique<TRetinereLista>();
    l->CitesteDin(reader);
    l->Luna = luna_;
    liste_.push_back(std::move(l));
  }
}

void TListaRetineri::SaveToWriter(TWriter& w) const {
  w.WriteInteger(NumarListe());
  for (const auto& l : liste_) l->SaveToWriter(w);
}

const std::string& TRetinereLista::CheieLista() const {
  if (!areCheie_ || cheieDin_ != NumeLista) {
    CheieNumeIn(NumeLista, cheie_);
    cheieDin_ = NumeLista;
    areCheie_ = true;
  }
  return cheie_;
}

TRetinereLista* TListaRetineri::GetRetinereLista(const AnsiString& nume) {
  // Asked for every employee and deduction: the key goes into a buffer of
  // this thread rather than a new text each time, the lists keep theirs.
  thread_local std::string cheie;
  CheieNumeIn(nume, cheie);
  for (const auto& l : liste_)
    if (l->CheieLista() == cheie) return l.get();
  liste_.push_back(std::make_unique<TRetinereLista>(nume));
  liste_.back()->Luna = luna_;
  return liste_.back().get();
}

void TListaRetineri::SetLuna(TLunaCurentaDB* luna) {
  luna_ = luna;
  for (const auto& l : liste_) l->Luna = luna;
}

}  // namespace data
