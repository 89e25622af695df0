#include "data/DateStat.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <new>
#include <optional>

#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/Functii.h"
#include "data/LimiteCampuri.h"
#include "data/LunaCurenta.h"
#include "data/MemorieIncarcare.h"
#include "data/Sporuri.h"
#include "foundation/DebugLog.h"
#include "foundation/TextFisier.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/FolderLock.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace data {

struct TDateStatDePlata::Configuratie {
  TFisierSalar salar;
  // How many left-out employees the last save announced (none after a load).
  int32_t nesalvatiAnuntati = 0;
};

TDateStatDePlata::TDateStatDePlata(int32_t index)
    : index_(index), config_(std::make_unique<Configuratie>()), angajati_(std::make_unique<TListaAngajati>()) {
  dateStat_ = this;
  // A statement whose files are not read yet holds empty lists and a
  // configuration with empty tables.
  TFisierSalar& f = config_->salar;
  f.Sporuri = std::make_unique<TListaSporuri>();
  f.Retineri = std::make_unique<TListaRetineriDB>();
  f.Configurare = std::make_unique<TStructuraConfigurare>(index);
  f.Functii = std::make_unique<TListaFunctii>();
  configurareDinDate_ = f.Configurare.get();
  InregistreazaObiecteleStatului({[](IStatDePlata& s) -> TListaAngajati* {
                                    TDateStatDePlata* d = s.DateStat();
                                    return d ? &d->ListaAngajati() : nullptr;
                                  },
                                  [](IStatDePlata& s) -> TLunaCurentaDB* {
                                    TDateStatDePlata* d = s.DateStat();
                                    return d && d->AreLunaCurenta() ? &d->DateLunaCurenta() : nullptr;
                                  }});
}

TDateStatDePlata::~TDateStatDePlata() = default;

TListaSporuri* TDateStatDePlata::ListaSporuri() const { return config_->salar.Sporuri.get(); }
TListaRetineriDB* TDateStatDePlata::ListaRetineri() const { return config_->salar.Retineri.get(); }
TStructuraConfigurare* TDateStatDePlata::Configurare() const { return config_->salar.Configurare.get(); }
TListaFunctii* TDateStatDePlata::ListaFunctii() const { return config_->salar.Functii.get(); }
const ILunaCurentaDate* TDateStatDePlata::LunaCurenta() const { return luna_.get(); }

TListaAngajati& TDateStatDePlata::ListaAngajati() const { return *angajati_; }

void TDateStatDePlata::FaraLuna() { throw platform::Exception("NU am stabilit luna curenta!"); }

void TDateStatDePlata::SetListaAngajati(std::unique_ptr<TListaAngajati> lista) { angajati_ = std::move(lista); }
void TDateStatDePlata::PastreazaAngajatInlocuit(std::unique_ptr<TAngajat> angajat) {
  if (angajat) inlocuiti_.push_back(std::move(angajat));
}
void TDateStatDePlata::SetLunaCurenta(std::unique_ptr<TLunaCurentaDB> luna) { PuneLuna(std::move(luna)); }
void TDateStatDePlata::PuneLuna(std::unique_ptr<TLunaCurentaDB> luna) {
  luna_ = std::move(luna);
  lunaDinDate_ = luna_.get();
}

namespace {

// How much of a data file a load holds at a time: the file is read through
// this window rather than whole, so that a load of 20,000 employees neither
// keeps nor faults in room as large as their file.
constexpr int kFereastraCitire = 1 << 20;

// The reader of a data file for one load: over the bytes given, when they
// are already in memory, else over the file itself, read a window at a time.
// The savers replace a data file by renaming a new one over it, and the file
// stays open while it is read: a load reads one version of it.
class TCitireFisier {
 public:
  // Heap, when given and still empty, is readied for the objects of a load
  // of this file's size before the reader takes its window.
  TCitireFisier(const AnsiString& cale, const QByteArray* octeti, std::optional<TPregatireHeap>* heap = nullptr) {
    if (octeti) {
      if (heap && !*heap) heap->emplace(Pentru(octeti->size()));
      copie_ = *octeti;
      reader_.emplace(copie_.constData(), copie_.size());
      return;
    }
    // Never through a link, never waiting on a FIFO.
    if (!platform::OpenForReading(f_, platform::NativePath(platform::FromAnsi(cale))))
      throw platform::EFOpenError(
          QStringLiteral("Fisierul \"%1\" nu poate fi deschis: %2.")
              .arg(platform::FromAnsi(cale), foundation::MotivulCitiriiEsuate(platform::FromAnsi(cale))));
    if (heap && !*heap) heap->emplace(Pentru(f_.size()));
    reader_.emplace(f_, kFereastraCitire);
  }
  TCitireFisier(const TCitireFisier&) = delete;
  TCitireFisier& operator=(const TCitireFisier&) = delete;
  TReader& Reader() { return *reader_; }

 private:
  // The employees of a load take about as many bytes as their file, the
  // month's objects read after them a quarter more at most.
  static size_t Pentru(qint64 octeti) { return static_cast<size_t>(std::max<qint64>(octeti, 0)) / 4 * 5; }

  QByteArray copie_;
  QFile f_;
  std::optional<TReader> reader_;  // destroyed before the file is closed
};

// Reads a data file: a failure that the reader states without naming the
// file, or only in the class library's words (in English), is said again
// naming the file, with its Romanian reason; those words go to the log.
// The file a loader reads on this thread, for the readers' messages.
QString& FisierInCitire() {
  thread_local QString fisier;
  return fisier;
}

void NumesteFisierul(const AnsiString& cale, const std::function<void()>& citeste) {
  struct Citit {
    QString vechi = FisierInCitire();
    ~Citit() { FisierInCitire() = vechi; }
  } citit;
  FisierInCitire() = platform::FromAnsi(cale);
  const auto mesaj = [&](const QString& tehnic) {
    return QStringLiteral("Fisierul \"%1\" este deteriorat: %2.")
        .arg(platform::FromAnsi(cale), MotivPentruUtilizator(tehnic));
  };
  try {
    citeste();
  } catch (platform::Exception& e) {
    // A reason that already names its file stays as it is.
    const QString& m = e.Message();
    if (!EsteMotivTehnic(m) && (m.contains(QLatin1String("Fisierul")) || m.contains(QStringLiteral("Fişierul")))) throw;
    e.SetMessage(mesaj(m));
    throw;
  } catch (const std::bad_alloc& e) {
    throw platform::EReadError(mesaj(QString::fromUtf8(e.what())));
  }
}

// The size of each file at its last save on this thread: the next save's
// buffer is made that large at once, so that it is written without growing.
qsizetype& MarimeaAnterioara(int fisier) {
  thread_local qsizetype marimi[3] = {0, 0, 0};
  return marimi[fisier];
}

// Each data file's buffer on this thread, kept from one save to the next.
QByteArray& BufferulFisierului(int fisier) {
  thread_local QByteArray bufere[3];
  return bufere[fisier];
}

// How many times each buffer of this thread was written (or left half written).
uint64_t& ScrierileBufferului(int fisier) {
  thread_local uint64_t scrieri[3] = {0, 0, 0};
  return scrieri[fisier];
}

// What the employee list's buffer of this thread holds: the list, its
// count of record changes and its digest when it was written whole.
struct TListaInBuffer {
  uint64_t Scriere = 0;  // ScrierileBufferului(1) right after
  uint64_t Serie = 0;
  uint64_t Schimbari = 0;
  uint64_t Amprenta = 0;
};
TListaInBuffer& ListaInBuffer() {
  thread_local TListaInBuffer l;
  return l;
}

std::atomic<int64_t> g_listeScrise{0};

}  // namespace

int64_t ListeDeAngajatiScrise() { return g_listeScrise.load(std::memory_order_relaxed); }

const QByteArray& ScrieInBufferulFisierului(int fisier, const std::function<void(TWriter&)>& scrie) {
  QByteArray& bytes = BufferulFisierului(fisier);
  ++ScrierileBufferului(fisier);
  bytes.resize(0);  // keeps its room
  const qsizetype marime = MarimeaAnterioara(fisier) + MarimeaAnterioara(fisier) / 16 + 4096;
  if (bytes.capacity() < marime) bytes.reserve(marime);
  {
    TWriter w(bytes);
    scrie(w);
    w.FlushBuffer();
  }
  MarimeaAnterioara(fisier) = bytes.size();
  return bytes;
}

std::optional<TCopieDeSiguranta> CeaMaiNouaCopieDeSiguranta(const AnsiString& folder) {
  const QString baza = platform::FromAnsi(folder) + QStringLiteral("backup\\");
  for (int k = 1; k <= 10; ++k) {
    const QString b = baza + QStringLiteral("b%1\\").arg(k);
    bool toate = true;
    for (const char* f : {"salar.Z", "lista angajati.Z", "luna curenta.Z"})
      toate = toate && platform::FileExists(b + QString::fromLatin1(f));
    if (!toate) continue;
    TCopieDeSiguranta c;
    c.Folder = b.chopped(1);
    QFile semn;
    if (platform::OpenForReading(semn, platform::NativePath(b + QStringLiteral("sign.txt"))))
      c.Data = QString::fromLatin1(semn.readLine(64)).trimmed();
    // The copy's own time, looked at by the folder layer: a link in its
    // place is not followed to another file's.
    struct stat st {};
    if (c.Data.isEmpty() && platform::LookAtPath(platform::NativePath(b + QStringLiteral("salar.Z")), &st) == 0 &&
        S_ISREG(st.st_mode))
      c.Data = QDateTime::fromSecsSinceEpoch(st.st_mtime).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    return c;
  }
  return std::nullopt;
}

QString CumSeRefaceUnitatea(const AnsiString& folder) {
  const QString date = platform::FromAnsi(folder);
  const std::optional<TCopieDeSiguranta> c = CeaMaiNouaCopieDeSiguranta(folder);
  if (!c)
    return QStringLiteral("Nu există nicio copie de siguranţă a celor trei fişiere de date în \"%1backup\\\".")
        .arg(date);
  return QStringLiteral(
             "Cea mai nouă copie de siguranţă a celor trei fişiere de date este \"%1\", din %2. Pentru a reface "
             "unitatea, închideţi programul şi copiaţi din ea (sau, dacă nici ea nu se deschide, dintr-o copie mai "
             "veche din \"%3backup\\\") \"salar.Z\", \"lista angajati.Z\" şi \"luna curenta.Z\" peste \"salar.bin\", "
             "\"lista angajati.bin\" şi \"luna curenta.bin\" din \"%3\".")
      .arg(c->Folder, c->Data, date);
}

namespace {

// A month file the reader refused: named with its path and the reason, kept
// aside as ".corupt" (a copy: the file itself stays as it was), and the way
// back told.
void AnuntaLunaRefuzata(const AnsiString& cale, const AnsiString& folder, const QString& motiv) {
  // The start ends here and the file stays: a refused file left in place is
  // kept once, however many starts read it.
  const foundation::TCopieDeteriorata copie = foundation::PastreazaCopiaDeteriorata(platform::FromAnsi(cale));
  QString cauza = motiv.trimmed();
  while (cauza.endsWith(QLatin1Char('.'))) cauza.chop(1);
  const QString mesaj = QStringLiteral("Fişierul lunii curente \"%1\" nu poate fi citit: %2. %3 %4 %5")
                            .arg(platform::FromAnsi(cale), cauza, QStringLiteral("Fişierul a rămas neschimbat."),
                                 copie.Propozitie(), CumSeRefaceUnitatea(folder));
  foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
  platform::ShowMessage(mesaj);
}

}  // namespace

namespace {

// The three data files of a folder, saved together.
QStringList FisiereleGrupului(const QString& d) {
  return {d + QStringLiteral("salar.bin"), d + QStringLiteral("lista angajati.bin"),
          d + QStringLiteral("luna curenta.bin")};
}

}  // namespace

void TDateStatDePlata::IncarcaFisierele(const AnsiString& folder, const TOctetiFisiere* Octeti) {
  // All three files are read into new objects before any held one is
  // replaced: a damaged file must not leave a half-replaced statement that
  // the next save would write back.
  const AnsiString caleAngajati = folder + "lista angajati.bin";
  const AnsiString caleLuna = folder + "luna curenta.bin";
  if (!Octeti) RecupereazaSalvareaIntrerupta(folder);
  // Without the folder's lock, a save of the program that holds it may run
  // while the files are read: what was read is kept only when no save ran
  // or stands between the first look and the last.
  const QStringList grup = FisiereleGrupului(platform::FromAnsi(folder));
  const bool faraBlocare = !Octeti && !platform::FolderLock::HeldHere(platform::NativePath(platform::FromAnsi(folder)));
  const QByteArray stareInainte = faraBlocare ? platform::GroupState(grup) : QByteArray();
  TFisierSalar salar;
  // The employees of a first load are all new objects (a reload reads into
  // the previous ones): the heap is readied for them and the month after.
  std::optional<TPregatireHeap> heap;
  std::unique_ptr<TListaAngajati> lista;
  std::unique_ptr<TLunaCurentaDB> luna;
  try {
    salar = CitesteSalar(platform::FromAnsi(folder + "salar.bin"), index_, Octeti ? &Octeti->Salar : nullptr);
    salar.Functii->ActualizeazaIndex();
    NumesteFisierul(caleAngajati, [&] {
      TCitireFisier fisier(caleAngajati, Octeti ? &Octeti->Angajati : nullptr, rezervaAngajati_ ? nullptr : &heap);
      lista = TListaAngajati::CreateFromReader(fisier.Reader(), index_, platform::FromAnsi(caleAngajati),
                                               rezervaAngajati_.get());
    });
    NumesteFisierul(caleLuna, [&] {
      TCitireFisier fisier(caleLuna, Octeti ? &Octeti->Luna : nullptr);
      try {
        luna = TLunaCurentaDB::CreateFromReader(fisier.Reader(), index_);
      } catch (const platform::EReadError& e) {
        // The file the message names and keeps aside holds the bytes read.
        if (Octeti) platform::WriteFileAtomically(platform::FromAnsi(caleLuna), Octeti->Luna);
        AnuntaLunaRefuzata(caleLuna, folder, MotivPentruUtilizator(e.Message()));
        throw;
      }
    });
  } catch (...) {
    // Reading the configuration handed over its list of incomes from other
    // schools; the held configuration's list stays the statement's.
    SetListaAlteVenituri1(config_->salar.Configurare ? &config_->salar.Configurare->ListaAlteVenituri1 : nullptr);
    throw;
  }
  if (faraBlocare && platform::GroupState(grup) != stareInainte) {
    SetListaAlteVenituri1(config_->salar.Configurare ? &config_->salar.Configurare->ListaAlteVenituri1 : nullptr);
    const QString d = platform::FromAnsi(folder);
    const QStringList marcaje = platform::MarkersOf(grup);
    const QString mesaj =
        !marcaje.isEmpty()
            ? MesajSalvareInCurs(d, platform::WindowsPath(marcaje.front()), QString())
            : QStringLiteral(
                  "Fişierele unităţii din folderul %1 au fost salvate de alt program chiar cât timp erau "
                  "citite: citite acum, ar putea fi unele noi şi altele vechi, aşa că nu au fost folosite. "
                  "Încercaţi din nou.")
                  .arg(d);
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    throw ESalvareInCurs(mesaj);
  }
  caleDate_ = folder;
  const AnsiString caleSalar = folder + "salar.bin";
  const bool salarDeteriorat = salar.OctetiNecititi > 0 || !salar.Corectii.isEmpty();
  CopieCoruptaSalar = salarDeteriorat ? platform::FromAnsi(caleSalar) : QString();
  // An entry of a month list that names no employee is damage too; beside
  // an employee list that is itself damaged, or empty, the entries wait for
  // the employees that list lost.
  AngajatiCititiDeteriorati = lista->Deteriorare.Exista || lista->NumarAngajati() == 0;
  if (!AngajatiCititiDeteriorati) luna->NoteazaIntrariFaraAngajat(*lista);
  // The employees' own days and hours (unpaid child care, overtime, ...)
  // keep to what the month leaves beside its lists, read above: each count
  // brought down is named, and the file as it was kept at the first save.
  QStringList inLuna;
  if (luna->AduceAngajatiiInLuna(*lista, inLuna, &lista->DeVerificatInLuna)) {
    lista->Corectii << inLuna;
    if (!lista->Deteriorare.Exista) {
      lista->Deteriorare.Exista = true;
      lista->Deteriorare.Anuntati = lista->NumarAngajati();
      lista->Deteriorare.Eroare = QStringLiteral("zile sau ore peste cât lasă luna");
    }
    const QString mesaj =
        QStringLiteral(
            "Fişierul listei de angajaţi \"%1\" conţinea zile sau ore peste cât lasă luna %2/%3. Au fost aduse în "
            "limite: %4.\r\nVerificaţi aceste valori în statul de plată. La prima salvare fişierul original va fi "
            "păstrat ca \"%5\". %6")
            .arg(platform::FromAnsi(caleAngajati))
            .arg(luna->Luna())
            .arg(luna->An())
            .arg(inLuna.join(QStringLiteral("; ")),
                 CopiaLaPrimaSalvare(platform::FromAnsi(caleAngajati), "lista angajati.bin"),
                 CumSeRefaceUnitatea(folder));
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    platform::ShowMessage(mesaj);
  }
  CopieCoruptaAngajati = lista->Deteriorare.Exista ? platform::FromAnsi(caleAngajati) : QString();
  CopieCoruptaLuna = luna->Deteriorat() ? platform::FromAnsi(caleLuna) : QString();
  if (!luna->Corectii().isEmpty() || !luna->IntrariFaraAngajat().isEmpty()) {
    // Counts and amounts outside their ranges were brought into them, and
    // entries of no employee set aside: each is named, and the file as it
    // was is kept at the first save.
    QString ce;
    if (!luna->Corectii().isEmpty())
      ce += QStringLiteral(
                "conţinea valori în afara limitelor pe care programul sau luna le pot păstra. Au fost aduse în "
                "limite: %1.")
                .arg(luna->Corectii().join(QStringLiteral("; ")));
    if (!luna->IntrariFaraAngajat().isEmpty())
      ce += QStringLiteral(
                "%1conţinea intrări care nu corespund niciunui angajat (un nume deteriorat sau un angajat "
                "şters), lăsate deoparte: %2.")
                .arg(ce.isEmpty() ? QString() : QStringLiteral(" Fişierul "),
                     luna->IntrariFaraAngajat().join(QStringLiteral("; ")));
    const QString mesaj =
        QStringLiteral(
            "Fişierul lunii curente \"%1\" %2\r\nVerificaţi aceste valori în statul de plată. La prima "
            "salvare fişierul original va fi păstrat ca \"%3\". %4")
            .arg(platform::FromAnsi(caleLuna), ce,
                 CopiaLaPrimaSalvare(platform::FromAnsi(caleLuna), "luna curenta.bin"), CumSeRefaceUnitatea(folder));
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    platform::ShowMessage(mesaj);
  }
  FisiereDeteriorate.clear();
  if (salarDeteriorat) FisiereDeteriorate << QStringLiteral("salar.bin");
  if (lista->Deteriorare.Exista) FisiereDeteriorate << QStringLiteral("lista angajati.bin");
  if (luna->Deteriorat()) FisiereDeteriorate << QStringLiteral("luna curenta.bin");
  config_->salar = std::move(salar);
  configurareDinDate_ = config_->salar.Configurare.get();
  rezervaAngajati_ = std::move(angajati_);
  angajati_ = std::move(lista);
  PuneLuna(std::move(luna));
  config_->nesalvatiAnuntati = 0;
}

namespace {

// The employees the list's writer leaves out: those with the "do not save"
// flag, which no part of the program sets, so only a damaged file.
QStringList AngajatiLasatiAfara(const TListaAngajati& lista) {
  QStringList nume;
  for (int32_t i = 0; i < lista.NumarAngajati(); ++i) {
    const auto* r = lista.GetAngajat(i)->Inregistrare();
    if (r->GetAngajatTemporarNuSalvez1())
      nume << platform::FromAnsi(r->GetNume1()) + QLatin1Char(' ') + platform::FromAnsi(r->GetPrenume1());
  }
  return nume;
}

}  // namespace

QString MesajSalvareInCurs(const QString& folder, const QString& marcaj, const QString& cine) {
  QString m = QStringLiteral(
                  "Fişierele unităţii din folderul %1 nu pot fi citite acum: lângă ele stă marcajul unei salvări "
                  "neîncheiate, \"%2\", şi acest program nu poate lua blocarea unităţii ca să o încheie")
                  .arg(folder, marcaj);
  if (!cine.isEmpty()) m += QStringLiteral(" (unitatea este deschisă de %1)").arg(cine);
  return m + QStringLiteral(
                 ".\r\nCitite acum, fişierele ar putea fi unele noi şi altele vechi. Încercaţi din nou "
                 "după ce programul care lucrează unitatea a salvat sau s-a închis.");
}

void RecupereazaSalvareaIntrerupta(const AnsiString& folder) {
  const QString d = platform::FromAnsi(folder);
  const QStringList fisiere = FisiereleGrupului(d);
  const QString nativ = platform::NativePath(d);
  // A program that does not hold the institution's lock (the export mode,
  // the command-line tools) never reads the files beside a save's marker:
  // it takes the lock for the recovery, or refuses the folder while the
  // marker stands. Only a holder of the lock judges a save dead whatever
  // process now has its id.
  std::unique_ptr<platform::FolderLock> pentruRecuperare;
  if (!platform::FolderLock::HeldHere(nativ)) {
    const QStringList marcaje = platform::MarkersOf(fisiere);
    if (!marcaje.isEmpty()) {
      pentruRecuperare = std::make_unique<platform::FolderLock>();
      const auto rezultat = pentruRecuperare->Take(d, QStringLiteral("zev"));
      if (rezultat != platform::FolderLock::Result::Taken || !platform::FolderLock::HeldHere(nativ)) {
        const QString cine = rezultat == platform::FolderLock::Result::HeldByOther
                                 ? pentruRecuperare->Holder().Description()
                                 : QString();
        const QString mesaj = MesajSalvareInCurs(d, platform::WindowsPath(marcaje.front()), cine);
        foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
        throw ESalvareInCurs(mesaj);
      }
    } else if (platform::FolderLock::HeldByAnother(nativ)) {
      // A program that has the institution open (on another machine,
      // through a shared folder) owns what lies beside its files: nothing is
      // completed or removed under it.
      return;
    }
  }
  const platform::GroupRecovery r = platform::RecoverGroup(fisiere);
  if (r.Completed)
    foundation::ScrieInJurnal(platform::ToAnsi("Salvarea intrerupta a fisierelor din " + d + " a fost terminata"));
  QStringList sterse = r.Removed;
  QStringList lasate = r.Left;
  // A restore of the month's copies and the copies themselves write beside
  // their targets first; a process ended there leaves these behind. Only a
  // regular file is ours: a link or a FIFO under such a name is left alone
  // and named.
  auto sterge = [&sterse, &lasate](const QString& nativ) {
    const platform::FsKind fel = platform::KindAt(nativ);
    if (fel == platform::FsKind::Link || fel == platform::FsKind::Special)
      lasate << nativ;
    else if (fel == platform::FsKind::File && platform::RemoveFile(nativ))
      sterse << nativ;
  };
  for (const QString& f : fisiere) sterge(platform::NativePath(f + QStringLiteral(".restaurare")));
  // Any single file written here (the archive tables of a closing, the
  // configuration) by a process killed while writing it.
  sterse << platform::RemoveInterruptedWrites(platform::NativePath(d), &lasate);
  const QString jmpdb = platform::NativePath(d + QStringLiteral("jmpdb"));
  if (const std::unique_ptr<platform::SafeDir> dosar = platform::SafeDir::Open(jmpdb)) {
    sterse << platform::RemoveInterruptedWrites(dosar->Path(), &lasate);
    for (const platform::SafeDir::Entry& e : dosar->List())
      if (e.Name.endsWith(QStringLiteral(".Z.nou"), Qt::CaseInsensitive) ||
          e.Name.endsWith(QStringLiteral(".Z.verificare"), Qt::CaseInsensitive))
        sterge(dosar->PathOf(e.Name));
  }
  for (const QString& f : sterse)
    foundation::ScrieInJurnal(
        platform::ToAnsi("Fisierul temporar " + f + " ramas de la o salvare intrerupta a fost sters"));
  for (const QString& f : lasate)
    foundation::ScrieInJurnal(platform::ToAnsi(
        QStringLiteral("In locul fisierului temporar %1 se afla o legatura simbolica sau un fisier special; nu a fost "
                       "urmat si nici sters")
            .arg(f)));
}

void TDateStatDePlata::SalveazaFisierele(const AnsiString& folder) {
  // Every check runs before the first file is replaced.
  const auto garda = GardaSalvarii();
  const TFisierSalar& f = config_->salar;
  // The writers of the configuration and the employees check every numeric
  // field against its declared range as they write it (data/LimiteCampuri.h).
  TVerificareLimite verificare;
  const auto refuza = [&](const ECampInAfaraLimitelor& e, const char* fisier) {
    const QString mesaj = MesajSalvareRefuzata(e, platform::FromAnsi(folder + fisier));
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    return platform::EWriteError(mesaj);
  };
  const QByteArray& salar = [&]() -> const QByteArray& {
    try {
      return ScrieInBufferulFisierului(
          0, [&](TWriter& w) { ScrieSalar(w, *f.Sporuri, *f.Retineri, *f.Configurare, *f.Functii); });
    } catch (const ECampInAfaraLimitelor& e) {
      throw refuza(e, "salar.bin");
    }
  }();
  const QByteArray& angajati = [&]() -> const QByteArray& {
    try {
      // The list writes what this thread's buffer holds when it is the list
      // written there, no record changed since and its other parts are the
      // same: the group writer is handed those bytes again.
      const uint64_t schimbari = SchimbariInregistrari();
      const uint64_t amprenta = angajati_->AmprentaInAfaraInregistrarilor();
      TListaInBuffer& inBuffer = ListaInBuffer();
      if (inBuffer.Scriere == ScrierileBufferului(1) && inBuffer.Serie == angajati_->Serie() &&
          inBuffer.Schimbari == schimbari && inBuffer.Amprenta == amprenta)
        return BufferulFisierului(1);
      const QByteArray& scrisa = ScrieInBufferulFisierului(1, [&](TWriter& w) { angajati_->SaveToWriter(w); });
      g_listeScrise.fetch_add(1, std::memory_order_relaxed);
      // Writing reads the records only: the count is still the one taken.
      inBuffer = {ScrierileBufferului(1), angajati_->Serie(), schimbari, amprenta};
      return scrisa;
    } catch (const ECampInAfaraLimitelor& e) {
      throw refuza(e, "lista angajati.bin");
    }
  }();
  // The entries of employees the user deleted go with them: the next load
  // would find them naming no employee. (Those read so were named and set
  // aside at the load.)
  if (!AngajatiCititiDeteriorati) DateLunaCurenta().ScoateIntrariFaraAngajat(*angajati_);
  // The month's writer checks every value against its declared range as it
  // writes it: a value the reader would refuse stops the save here, before
  // any file is touched.
  const QByteArray& luna = [&]() -> const QByteArray& {
    try {
      return ScrieInBufferulFisierului(2, [&](TWriter& w) { DateLunaCurenta().SaveToWriter(w); });
    } catch (const EInAfaraLimitelor& e) {
      const QString mesaj =
          QStringLiteral(
              "Datele nu au fost salvate: %1%2 are valoarea %3, în afara limitelor pe care fişierul lunii le "
              "poate păstra (între %4 şi %5). Fişierele de pe disc au rămas neschimbate; corectaţi valoarea şi "
              "salvaţi din nou.")
              .arg(e.Angajat.isEmpty() ? QString() : QStringLiteral("la angajatul %1, ").arg(e.Angajat),
                   e.Lista.isEmpty() ? QString::fromUtf8(e.Limita.Ce)
                                     : QStringLiteral("\"%1\" (%2)").arg(e.Lista, QString::fromUtf8(e.Limita.Ce)),
                   e.Limita.Text(e.Valoare), e.Limita.Text(e.Limita.Minim), e.Limita.Text(e.Limita.Maxim));
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      throw platform::EWriteError(mesaj);
    }
  }();
  // Fewer employees than were loaded: the file that still holds them is
  // kept aside before it is replaced, and the user is told once.
  const QStringList lasati = AngajatiLasatiAfara(*angajati_);
  const bool anunta = !lasati.isEmpty() && lasati.size() != config_->nesalvatiAnuntati;
  if (anunta && CopieCoruptaAngajati.isEmpty() &&
      platform::FileExists(platform::FromAnsi(folder + "lista angajati.bin")))
    CopieCoruptaAngajati = platform::FromAnsi(folder + "lista angajati.bin");
  PastreazaCopiaCorupta(CopieCoruptaSalar, folder + "salar.bin");
  const foundation::TCopieDeteriorata copieAngajati =
      PastreazaCopiaCorupta(CopieCoruptaAngajati, folder + "lista angajati.bin");
  PastreazaCopiaCorupta(CopieCoruptaLuna, folder + "luna curenta.bin");
  // The three files change together: a reader never finds a new employee
  // list beside an old month.
  platform::FileGroup grup;
  platform::WriteFileAtomically(platform::FromAnsi(folder + "salar.bin"), salar);
  platform::WriteFileAtomically(platform::FromAnsi(folder + "lista angajati.bin"), angajati);
  platform::WriteFileAtomically(platform::FromAnsi(folder + "luna curenta.bin"), luna);
  grup.Commit();
  if (anunta) {
    config_->nesalvatiAnuntati = static_cast<int32_t>(lasati.size());
    const QString mesaj =
        QStringLiteral(
            "Fişierul \"lista angajati.bin\" a fost salvat fără %1 din cei %2 angajaţi încărcaţi, "
            "marcaţi în fişier să nu fie salvaţi (semn că fişierul era deteriorat): %3.\r\n%4")
            .arg(lasati.size())
            .arg(angajati_->NumarAngajati())
            .arg(lasati.join(QStringLiteral(", ")),
                 copieAngajati.Pastrata()
                     ? QStringLiteral("Fişierul anterior, cu toţi angajaţii, a fost păstrat ca \"%1\".")
                           .arg(copieAngajati.Cale)
                     : copieAngajati.Eroare);
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    platform::ShowMessage(mesaj);
  }
}

TDateStatDePlata& DateStat(int32_t index) {
  IStatDePlata* oricare = StatulCuIndexul(index);
  TDateStatDePlata* stat = oricare ? oricare->DateStat() : nullptr;
  if (!stat) throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return *stat;
}

void FaraStatCurent() { throw platform::Exception("NU am stabilit statul de plata curent!"); }

TListaAngajati& ListaAngajatiStat(int32_t index) { return DateStat(index).ListaAngajati(); }

TDateStatDePlata& VerificaSalvarea() {
  if (SchimbareInCurs) throw platform::Exception("NU salvez automat");
  TDateStatDePlata& stat = DateStatCurent();
  if (stat.CaleDate() != CaleDate) throw platform::Exception("Nu corespunde locatia in care salvez!");
  return stat;
}

foundation::TCopieDeteriorata PastreazaCopiaCorupta(QString& original, const AnsiString& tinta) {
  (void)tinta;
  if (original.isEmpty()) return {};
  const foundation::TCopieDeteriorata copie = foundation::PastreazaCopiaDeteriorata(original);
  original.clear();
  // Said once: the field is cleared, so the next saves do not try again.
  if (!copie.Pastrata()) platform::ShowMessage(copie.Eroare + QStringLiteral(" Salvarea continuă fără această copie."));
  return copie;
}

QString CopiaLaPrimaSalvare(const QString& fisier, const char* numeImplicit) {
  const QString cale = fisier.isEmpty() ? FisierInCitire() : fisier;
  if (cale.isEmpty()) return QString::fromLatin1(numeImplicit) + QStringLiteral(".corupt");
  return foundation::NumeleCopieiDeteriorate(cale);
}

std::vector<AnsiString> NumeleSporurilor(int32_t index) {
  std::vector<AnsiString> nume;
  IStatDePlata* stat = StatulCuIndexul(index);
  if (!stat || !stat->ListaSporuri()) return nume;
  const TListaSporuri& sporuri = *stat->ListaSporuri();
  nume.reserve(sporuri.NumarSporuri());
  for (int32_t i = 0; i < sporuri.NumarSporuri(); ++i)
    nume.push_back(sporuri.GetSpor(i)->Inregistrare()->GetNumeSpor1());
  return nume;
}

int32_t NumarNivele(int32_t index) {
  IStatDePlata* stat = StatulCuIndexul(index);
  if (!stat || !stat->Configurare()) return 0;
  return static_cast<int32_t>(stat->Configurare()->ListaNivele.size());
}

bool Implicit2aniCompensat(int32_t index) {
  IStatDePlata* stat = StatulCuIndexul(index);
  return stat && stat->Configurare() && stat->Configurare()->Inregistrare()->GetImplicit2aniCompensat1();
}

int32_t IndexFunctieInStat(int32_t index, const AnsiString& nume) {
  IStatDePlata* stat = StatulCuIndexul(index);
  if (!stat || !stat->ListaFunctii())
    throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  return stat->ListaFunctii()->IndexDupaNume(nume);
}

}  // namespace data
