#include "month/InchidereLuna.h"

#include <QFile>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/ReducereSalarii.h"
#include "calculation/ValoriText.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "data/OverrideList.h"
#include "foundation/controls/QPop.h"
#include "month/ComunicationImplementation.h"
#include "month/LunaCurentaReguli.h"
#include "month/RegulileStatului.h"
#include "month/SumeLipsa.h"
#include "month/ZileAngajare.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paradox.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "shell/Autosalvare.h"
#include "shell/Deschizatori.h"
#include "shell/Erori.h"
#include "shell/ExportLunar.h"
#include "shell/Unitate.h"
#include "shell/Utilitar.h"

namespace month {

namespace {

SondaCiclu g_sonda;

void Sonda(const char* punct) {
  if (g_sonda) g_sonda(punct);
}

const char* const kFisiere[3] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
const char* const kTerminatii[3] = {"-A.Z", "-B.Z", "-C.Z"};

QString Q(const AnsiString& s) { return platform::FromAnsi(s); }

// Reads a file whole (Windows path); an empty array when it cannot.
QByteArray Citeste(const QString& cale, bool* ok = nullptr) {
  QFile f;
  const bool deschis = platform::OpenForReading(f, platform::NativePath(cale));
  if (ok) *ok = deschis;
  return deschis ? f.readAll() : QByteArray();
}

void Sterge(const QString& cale) {
  if (platform::FileExists(cale)) platform::DeleteFile(cale);
}

// Replaces a file by another of the same folder in one rename.
void Redenumeste(const QString& din, const QString& in) {
  if (!platform::RenamePath(platform::NativePath(din), platform::NativePath(in)))
    throw platform::EWriteError(QStringLiteral("Nu pot scrie fisierul %1").arg(in));
}

// The archive tables of the data folder and their blank templates.
QStringList TabeleArhiva(const AnsiString& CaleDate) {
  const QString d = Q(CaleDate);
  const QString i = platform::InstallFolder();
  return {d + QStringLiteral("arhiva.db"),         d + QStringLiteral("persoane.db"),
          d + QStringLiteral("deduceri.db"),       i + QStringLiteral("BlankDB.DB"),
          i + QStringLiteral("persoane_blank.DB"), i + QStringLiteral("deducre_blank.DB")};
}

// The archive tables and the three data files as they were before the point
// of no return; Restaureaza puts back whatever changed since.
class TInstantaneu {
 public:
  void Retine(const AnsiString& CaleDate) {
    const QString d = Q(CaleDate);
    for (const QString& t : TabeleArhiva(CaleDate)) tabele_.push_back(Fisier(t));
    for (const char* f : kFisiere) date_.push_back(Fisier(d + QLatin1String(f)));
  }

  // Puts every table and data file back; the first failure reaches the
  // caller after the rest were tried.
  void Restaureaza() {
    QString eroare;
    for (const TFisier& t : tabele_) {
      try {
        bool ok = false;
        const QByteArray acum = Citeste(t.Cale, &ok);
        if (t.Exista && (!ok || acum != t.Date)) platform::WriteFileAtomically(t.Cale, t.Date);
        if (!t.Exista && ok) platform::DeleteFile(t.Cale);
      } catch (const std::exception& e) {
        if (eroare.isEmpty()) eroare = shell::MesajExceptie(e);
      }
    }
    // Written again even when they read as before: a group save cut short
    // after its marker would otherwise be completed by the next load.
    platform::FileContents vechi;
    for (const TFisier& f : date_)
      if (f.Exista) vechi.push_back({f.Cale, f.Date});
    platform::WriteFilesTogether(vechi);
    if (!eroare.isEmpty()) throw platform::EWriteError(eroare);
  }

 private:
  struct TFisier {
    QString Cale;
    bool Exista = false;
    QByteArray Date;
  };
  static TFisier Fisier(const QString& cale) {
    TFisier f;
    f.Cale = cale;
    f.Date = Citeste(cale, &f.Exista);
    return f;
  }
  std::vector<TFisier> tabele_, date_;
};

// Rolls back after a failure past the point of no return: the tables and
// data files as kept, the statement read from them again, the header.
// True when the tables and files were put back.
bool Revino(TInstantaneu& inst, TGazdaCiclu& G, const AnsiString& cale) {
  bool pusInapoi = false;
  try {
    inst.Restaureaza();
    pusInapoi = true;
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    stat.IncarcaFisierele(cale);
    stat.ActualizeazaColoanele(0, false);
  } catch (const std::exception& e) {
    shell::ArataExceptia(e);
  }
  if (G.ActualizeazaAntet) G.ActualizeazaAntet(QStringLiteral("?"));
  return pusInapoi;
}

void Arata(const std::exception& e) {
  if (dynamic_cast<const platform::EAbort*>(&e)) return;
  shell::ArataExceptia(e);
}

// Step 15 / 10: when the month now current was kept earlier, offers to load
// it; then the three data files are saved (the success reaches the disk).
void OferaRestaurareaSiSalveaza(TGazdaCiclu& G, const AnsiString& cale) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  data::TLunaCurentaDB& luna = stat.DateLunaCurenta();
  const QStringList copii = CaiCopii(cale, luna.FLuna, luna.FAn);
  bool toate = true;
  for (const QString& c : copii) toate = toate && platform::FileExists(c);
  if (toate) {
    platform::Question q;
    q.Caption = QStringLiteral("Confirm");
    q.Lines = {QStringLiteral("Baza de date pentru luna ") + (G.TextLuna ? G.TextLuna() : NumeLuna(luna.FLuna, "?")) +
               QStringLiteral(" a fost in prealabil salvata\n\rDoriti sa incarcati situatia lunii asa cum a fost "
                              "salvata ?")};
    q.Buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    q.DefaultButton = 1;
    if (platform::Ask(q) == 1) {
      Sonda("restaurare");
      RestaureazaCopiile(cale, luna.FLuna, luna.FAn);
      stat.IncarcaFisierele(cale);
      stat.ActualizeazaColoanele(0, false);
    }
  }
  Sonda("salvare");
  stat.SalveazaFisierele(cale);
  if (G.ActualizeazaAntet) G.ActualizeazaAntet(QStringLiteral("?"));
}

// The end of both operations once the month moved: the restore offer and
// the save when the month changed, else the save alone.
void SalveazaLunaMutata(TGazdaCiclu& G, calculation::TImageColection& stat, const AnsiString& cale, int32_t lunaVeche) {
  if (stat.DateLunaCurenta().FLuna != lunaVeche)
    OferaRestaurareaSiSalveaza(G, cale);
  else {
    Sonda("salvare");
    stat.SalveazaFisierele(cale);
  }
}

// Runs Pasi past the point of no return: the archive tables and the data
// files are kept first, and any failure of Pasi puts them back before it
// goes on to the caller. Answers what Pasi answers.
// The operation's journal stands from here until the data files and the
// archive agree again, so that a process ended in between is told at the
// next start.
template <class F>
bool FaraIntoarcere(TGazdaCiclu& G, const AnsiString& cale, shell::TOperatieLuna Operatie, F&& Pasi) {
  TInstantaneu inst;
  inst.Retine(cale);
  const data::TLunaCurentaDB& luna = calculation::StatDePlataCurent().DateLunaCurenta();
  shell::IncepeOperatiaLunii(cale, Operatie, luna.FLuna, luna.FAn);
  bool rezultat = false;
  try {
    rezultat = Pasi(inst);
  } catch (...) {
    if (Revino(inst, G, cale)) shell::TerminaOperatiaLunii(cale);
    throw;
  }
  shell::TerminaOperatiaLunii(cale);
  return rezultat;
}

int32_t Val(calculation::TVariabila& v, calculation::TContext& X) { return static_cast<int32_t>(v.GetValoare(&X)); }

void Scrie(calculation::TVariabila& v, calculation::TContext& X, int32_t nou) { v.VarModifica(Val(v, X), nou, &X); }

}  // namespace

void SetSondaCiclu(SondaCiclu Sonda) { g_sonda = std::move(Sonda); }

bool TListaBifata::Bifat(const AnsiString& Nume) const {
  const QString n = Q(Nume);
  for (const auto& [nume, bifat] : Intrari)
    if (Q(nume).compare(n, Qt::CaseInsensitive) == 0) return bifat;
  return false;
}

bool TListaBifata::Contine(const AnsiString& Nume) const {
  const QString n = Q(Nume);
  for (const auto& e : Intrari)
    if (Q(e.first).compare(n, Qt::CaseInsensitive) == 0) return true;
  return false;
}

QStringList CaiCopii(const AnsiString& CaleDate, int32_t Luna, int32_t An) {
  const QString baza = Q(CaleDate) + QStringLiteral("jmpdb\\") + CheieLuna(Luna, An);
  return {baza + kTerminatii[0], baza + kTerminatii[1], baza + kTerminatii[2]};
}

void FaCopiileLunii(const AnsiString& CaleDate, int32_t Luna, int32_t An) {
  const QString dir = Q(CaleDate) + QStringLiteral("jmpdb");
  if (!platform::ForceDirectories(dir))
    throw platform::EFCreateError(QStringLiteral("Nu pot crea directorul %1").arg(dir));
  const QStringList copii = CaiCopii(CaleDate, Luna, An);
  for (int i = 0; i < 3; ++i) {
    const QString sursa = Q(CaleDate) + QLatin1String(kFisiere[i]);
    // Neither temporary ends in ".z": the export mode takes every such file
    // of the folder for a copy.
    const QString temp = copii[i] + QStringLiteral(".nou");
    const QString verificare = copii[i] + QStringLiteral(".verificare");
    try {
      platform::CompressFileGzip(sursa, temp, 6);
      platform::DecompressFileGzip(temp, verificare);
      bool ok = false;
      const QByteArray original = Citeste(sursa, &ok);
      if (!ok || Citeste(verificare) != original)
        throw platform::EWriteError(QStringLiteral("Copia %1 nu reproduce fisierul %2").arg(copii[i], sursa));
      Sterge(verificare);
      Redenumeste(temp, copii[i]);
    } catch (const std::exception& e) {
      Sterge(temp);
      Sterge(verificare);
      // The copy is named: a failed one ends the operation.
      throw platform::EWriteError(QStringLiteral("Nu pot face copia %1: %2").arg(copii[i], shell::MesajExceptie(e)));
    }
  }
}

void RestaureazaCopiile(const AnsiString& CaleDate, int32_t Luna, int32_t An) {
  const QStringList copii = CaiCopii(CaleDate, Luna, An);
  platform::FileContents continut;
  QStringList temporare;
  try {
    for (int i = 0; i < 3; ++i) {
      const QString tinta = Q(CaleDate) + QLatin1String(kFisiere[i]);
      const QString temp = tinta + QStringLiteral(".restaurare");
      temporare << temp;
      platform::DecompressFileGzip(copii[i], temp);
      bool ok = false;
      QByteArray date = Citeste(temp, &ok);
      if (!ok) throw platform::EReadError(QStringLiteral("Nu pot citi fisierul %1").arg(temp));
      continut.push_back({tinta, std::move(date)});
    }
    for (const QString& t : temporare) Sterge(t);
  } catch (...) {
    for (const QString& t : temporare) Sterge(t);
    throw;
  }
  platform::WriteFilesTogether(continut);
}

QString VerificaTotalurile(calculation::TImageColection& Stat, const QByteArray& Archkey) {
  const calculation::TLinieDeCalcul& linie = Stat.LiniaDeCalcul;
  const int n = linie.Count();
  std::vector<int64_t> totaluri(static_cast<size_t>(n), 0);
  calculation::TEvaluareAngajat evaluare;
  calculation::TContext& X = evaluare.X;
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    evaluare.Angajat(angajati.GetAngajat(i));
    for (int j = 0; j < n; ++j) {
      calculation::TVariabila* v = linie.Coloana(j).GetVariabila();
      const int64_t x = v->GetValoare(&X);
      // "archkey.key" holds what the print added: both halves of a packed pair.
      const int64_t s = v->GetTipVariabila(&X) == 3 ? platform::CheckedAdd(x / 100000, x % 100000) : x;
      totaluri[static_cast<size_t>(j)] = platform::CheckedAdd(totaluri[static_cast<size_t>(j)], s);
    }
  }
  // The lines as a string list reads them: CR LF or LF, no empty last line.
  QList<QByteArray> linii = Archkey.split('\n');
  if (!linii.isEmpty() && linii.back().isEmpty()) linii.removeLast();
  for (QByteArray& l : linii)
    if (l.endsWith('\r')) l.chop(1);
  if (linii.size() != n) return QStringLiteral("Numarul coloanelor este diferit");
  QString problema;
  for (int j = 0; j < n; ++j) {
    const QByteArray actual = QByteArray::number(static_cast<qlonglong>(totaluri[static_cast<size_t>(j)]));
    if (actual == linii[j]) continue;
    bool ok = false;
    const QByteArray t = linii[j].trimmed();
    const qlonglong salvat = t.toLongLong(&ok);
    if (!ok || linii[j].endsWith(' '))
      throw platform::EConvertError(
          QStringLiteral("Totalurile păstrate la listarea statului nu pot fi citite: la coloana „%1” (rândul %2 al "
                         "totalurilor) se găseşte „%3”, care nu este un număr întreg.")
              .arg(Q(linie.Coloana(j).NumeColoana))
              .arg(j + 1)
              .arg(Q(linii[j].toStdString())));
    problema += QStringLiteral(
                    "La coloana \"%1\" am gasit diferente! Valoarea in momentul listarii: %2. Valoarea "
                    "actuala: %3; ")
                    .arg(Q(linie.Coloana(j).NumeColoana), Q(calculation::ValoareInText(0, salvat)),
                         Q(calculation::ValoareInText(0, totaluri[static_cast<size_t>(j)])));
  }
  return problema;
}

QString MesajDiferente(QString Problema) {
  while (Problema.size() > 512) Problema.chop(1);
  const QString rand = QStringLiteral("\n\r");
  return QStringLiteral("Eroare!") + rand +
         QStringLiteral(
             "Am descoperit urmatoarele probleme in momentul in care am comparat situatia din statul de "
             "plata la momentul ultimei listari cu situatia actuala in statul de plata") +
         rand + rand + Problema + rand + rand + QStringLiteral("Ignorati diferentele si continuati arhivarea?") + rand +
         QStringLiteral(
             "Varianta recomandata este sa studiati cu atentie problemele, sa reveniti in statul de plata "
             "si sa-l aduceti la situatia din momentul listarii");
}

TVariabileleListelor::TVariabileleListelor(calculation::TImageColection& Stat)
    : ConcediiMedicale(Stat.CereVariabila("ConcediiMedicale")),
      ConcediuCASTransfer(Stat.CereVariabila("ConcediuCASTransfer")),
      ConcediuFondSalarii(Stat.CereVariabila("ConcediuFondSalarii")),
      ConcediiOdihna(Stat.CereVariabila("ConcediiOdihna")),
      PrimaScoalaBaza(Stat.CereVariabila("PrimaAnualaScoalaBaza")),
      PrimaAlteScoli(Stat.CereVariabila("PrimaAnualaAlteScoli")),
      Avans(Stat.CereVariabila("Avans")),
      AvansAlteVenituri(Stat.CereVariabila("AvansAlteVenituri")) {}

std::vector<int> AplicaCurateniile(calculation::TImageColection& Stat, const TRaspunsuriLunaUrmatoare& R,
                                   int32_t ZileLuna) {
  calculation::TVariabila& tl = Stat.CereVariabila("TimpLucrat");
  const TVariabileleListelor v(Stat);
  calculation::TVariabila& zfs = Stat.CereVariabila("ZileCMFondSalarii");
  std::vector<int> complete;
  calculation::TContext X;  // without a cache: every value afresh
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    const AnsiString nume = a->Inregistrare()->GetNume1();
    calculation::PregatesteContextul(X, a);
    if (R.Medicale.Bifat(nume)) {
      // The leave is cleared as asked, its days from the salary fund first,
      // before the days worked take its place: nothing is cut on the way
      // (a cut would be told as if typed).
      const int32_t lucrate = Val(tl, X) + Val(v.ConcediiMedicale, X);
      Scrie(zfs, X, 0);
      Scrie(v.ConcediiMedicale, X, 0);
      Scrie(tl, X, lucrate);
      Scrie(v.ConcediuFondSalarii, X, 0);
      Scrie(v.ConcediuCASTransfer, X, 0);
    }
    if (R.Odihna.Bifat(nume)) {
      // The rest leave cleared first, as the medical leave above: the days
      // worked refuse more than the month leaves beside the leave.
      const int32_t lucrate = Val(tl, X) + Val(v.ConcediiOdihna, X);
      Scrie(v.ConcediiOdihna, X, 0);
      Scrie(tl, X, lucrate);
    }
    // The yearly bonuses and the advances: their lists are emptied for him
    // whatever the statement's gates (a bonus at other schools of an
    // employee not taxed here is not written through its column).
    if (R.Prime.Bifat(nume)) {
      Scrie(v.PrimaScoalaBaza, X, 0);
      Scrie(v.PrimaAlteScoli, X, 0);
      GolesteIntrarile(Stat.DateLunaCurenta().ListaSpeciala(3), nume);
      GolesteIntrarile(Stat.DateLunaCurenta().ListaSpeciala(4), nume);
    }
    if (R.Avansuri.Bifat(nume)) {
      Scrie(v.Avans, X, 0);
      Scrie(v.AvansAlteVenituri, X, 0);
      GolesteIntrarile(*Stat.DateLunaCurenta().Avans, nume);
      GolesteIntrarile(*Stat.DateLunaCurenta().AvansAlteVenituri, nume);
    }
    if (R.Diferente.Bifat(nume)) {
      a->ListaDiferente().Goleste();
      a->Inregistrare()->SetAreDiferente1(false);
      X.AreDiferente = false;
    }
    // The child-care days of the month's list fill it as the leaves do: an
    // employee whose days worked, leaves and child care make the month, or
    // the part of it his hiring or leaving date leaves, starts the new month
    // afresh.
    if (ZileleLuniiExplicate(Stat, X, ZileLuna)) complete.push_back(i);
    Sonda("curatenie");
  }
  // The other carried figures ticked, once the month's days were counted
  // with them: an employee whose child care is cleared works the new month
  // whole.
  EliminaSumelePurtate(Stat, R.Purtate);
  return complete;
}

void ReseteazaZileleLucrate(calculation::TImageColection& Stat, const std::vector<int>& Angajati, int32_t ZileNoi) {
  calculation::TVariabila& tl = Stat.CereVariabila("TimpLucrat");
  calculation::TVariabila& cm = Stat.CereVariabila("ConcediiMedicale");
  calculation::TVariabila& co = Stat.CereVariabila("ConcediiOdihna");
  data::TListaAngajati& angajati = Stat.ListaAngajati();
  // The month record holds the new month; the month closed is the one before.
  const data::TLunaCurentaDB& luna = Stat.DateLunaCurenta();
  int32_t lunaInchisa = 0, anInchis = 0;
  LunaPrecedenta(luna.FLuna, luna.FAn, lunaInchisa, anInchis);
  for (int i : Angajati) {
    calculation::TContext X;
    data::TAngajat* a = angajati.GetAngajat(i);
    calculation::PregatesteContextul(X, a);
    // The child-care days stay in the month's list: the days worked are what
    // the new month leaves beside them and his leave, within what the
    // days-worked column takes (it refuses more, or fewer than none). A
    // contract that ends in the new month, or ended in the one closed, or
    // one that begins later, leaves him only its days.
    const int64_t loc = luna.TimpLucrat->LimitaLunii(a->Inregistrare()->GetNume1()).Limita.Maxim;
    const int32_t zile = ZileAngajare(*a, luna.FLuna, luna.FAn, luna, ZileNoi, lunaInchisa, anInchis);
    const int64_t lucrate = int64_t(zile) - Val(cm, X) - Val(co, X) - ZileIngrijireCopilLuna(Stat, X);
    Scrie(tl, X, static_cast<int32_t>(std::clamp<int64_t>(lucrate, 0, std::max<int64_t>(0, loc))));
    Sonda("resetare");
  }
}

bool InchideLuna(TGazdaCiclu& G) {
  // No timer or F12 save while the month changes (the wizard's temporary
  // month included).
  shell::TOperatieExclusiva exclusiv;
  const AnsiString cale = data::CaleDate;
  try {
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    // The archive tables are checked whole before anything changes: the
    // archiving rewrites them, and a damaged one ends the closing here with
    // its own message instead of the archiving's failure.
    for (const QString& t : TabeleArhiva(cale)) {
      if (!platform::FileExists(t)) continue;
      try {
        platform::CheckParadoxTable(t);
      } catch (const platform::EDBEngineError& e) {
        platform::ShowMessage(e.Message());
        return false;
      }
    }
    // 1-2. The export and the save; a failed save ends the closing, since
    // the copies would hold older files.
    shell::ExportaLunaCurenta(cale);
    if (!shell::Autosalveaza(QStringLiteral("!"))) return false;
    // 3. The copies of the month being closed.
    data::TLunaCurentaDB& luna = stat.DateLunaCurenta();
    FaCopiileLunii(cale, luna.FLuna, luna.FAn);
    // 4-5.
    const int32_t lunaVeche = luna.FLuna;
    const int32_t anVechi = luna.FAn;
    stat.ActualizeazaColoanele(0, false);
    // 6. The totals saved at the last print, only when that print was of
    // this month: a print of an earlier month says nothing of this one.
    const QString archkey = Q(cale) + QStringLiteral("archkey.key");
    if (ArchkeyEsteALunii(cale, lunaVeche, anVechi)) {
      const QString problema = VerificaTotalurile(stat, Citeste(archkey));
      if (!problema.isEmpty()) {
        platform::Question q;
        q.Caption = QStringLiteral("Error");
        q.Lines = {MesajDiferente(problema)};
        q.Buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
        q.DefaultButton = 1;
        if (platform::Ask(q) != 1) return false;
      }
    }
    // What would be archived as 0 without a word is named before.
    ArataSumeFaraExplicatie(stat);
    // 7. Attributes cleared: the tables owner-writable for the library.
    for (const QString& t : TabeleArhiva(cale)) {
      // Only a regular file of ours, never through a link.
      if (platform::KindAt(platform::NativePath(t)) != platform::FsKind::File) continue;
      platform::AddOwnerRights(platform::NativePath(t));
    }
    // 8. The wizard.
    TRaspunsuriLunaUrmatoare r;
    if (!G.Vrajitor || !G.Vrajitor(r)) return false;
    const int32_t zileVechi = stat.DateLunaCurenta().FZileLucratoare;

    // The point of no return: from here a failure puts everything back.
    const bool mutata = FaraIntoarcere(G, cale, shell::TOperatieLuna::Inchidere, [&](TInstantaneu& inst) {
      // 9-10. The archiving library.
      const shell::TRezultatUtilitar rez = shell::RuleazaUtilitar(kCaleSelbrin, static_cast<void*>(InterfataRadacina));
      if (rez.Stare != shell::TStareUtilitar::Executat) {
        inst.Restaureaza();
        platform::ShowMessage(shell::MesajUtilitar(rez.Stare, kCaleSelbrin));
        return false;
      }
      if (rez.Rezultat != 0) {
        Revino(inst, G, cale);
        // The library's own words name what failed (a damaged table).
        platform::ShowMessage(
            QStringLiteral("Arhivarea a esuat. Nu pot trece la luna urmatoare pana nu sunt indeplinite toate "
                           "conditiile pentru arhivare") +
            (rez.Eroare.isEmpty() ? QString() : QStringLiteral("\r\n") + rez.Eroare));
        return false;
      }
      // 11. Clean-ups.
      calculation::TImageColection& s = calculation::StatDePlataCurent();
      const std::vector<int> complete = AplicaCurateniile(s, r, zileVechi);
      // 12. The month moved.
      data::TLunaCurentaDB& l = s.DateLunaCurenta();
      l.DeschideLuna(r.Luna, r.An, r.Zile);
      // The reduction goes on into the new month when the wizard said so.
      if (r.MutaReducerea && s.Configurare())
        calculation::MutaReducerea(*s.Configurare(), r.Luna, r.An, r.ProcentReducere);
      Sonda("mutare");
      if (G.ActualizeazaAntet) G.ActualizeazaAntet(QStringLiteral("?"));
      // 13. The full-month employees' worked days.
      ReseteazaZileleLucrate(s, complete, r.Zile);
      // 15. The restore offer, then the save.
      SalveazaLunaMutata(G, s, cale, lunaVeche);
      return true;
    });
    // The user is told the closing went through, and which month is now open.
    if (mutata) {
      const data::TLunaCurentaDB& nou = calculation::StatDePlataCurent().DateLunaCurenta();
      platform::ShowMessage(QStringLiteral("Luna %1 %2 a fost închisă. Luna curentă este %3 %4.")
                                .arg(NumeLuna(lunaVeche, QStringLiteral("?")))
                                .arg(anVechi)
                                .arg(NumeLuna(nou.FLuna, QStringLiteral("?")))
                                .arg(nou.FAn));
    }
    return mutata;
  } catch (const std::exception& e) {
    Arata(e);
    return false;
  }
}

bool PasInapoi(TGazdaCiclu& G) {
  shell::TOperatieExclusiva exclusiv;
  const AnsiString cale = data::CaleDate;
  try {
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    // 1-2. The save and the copies of the month being left.
    if (!shell::Autosalveaza(QStringLiteral("!"))) return false;
    data::TLunaCurentaDB& luna = stat.DateLunaCurenta();
    FaCopiileLunii(cale, luna.FLuna, luna.FAn);
    // 3-4.
    const int32_t lunaVeche = luna.FLuna;
    if (foundation::Intreaba({QStringLiteral("Aceasta comanda va face trecerea la luna precedenta"),
                              QStringLiteral("Atentie! Aceasta comanda distruge in mod definitiv si irecuperabil"),
                              QStringLiteral("arhiva dumneavoastra pe luna precedenta"), QStringLiteral(" "),
                              QStringLiteral("Sigur doriti sa continuati ?")},
                             {QStringLiteral("Da"), QStringLiteral("Mai bine nu")},
                             QStringLiteral("Quendel- Pas inapoi in timp"), nullptr, 2) != 1)
      return false;
    if (foundation::Intreaba({QStringLiteral("Datele arhivate pe luna precedenta nu vor putea fi recuperate in nici un "
                                             "fel!"),
                              QStringLiteral("Sigur doriti sa continuati?")},
                             {QStringLiteral("Nu..."), QStringLiteral("Ma mai gandesc"), QStringLiteral("Da!")},
                             QStringLiteral("Quendel- inapoi in timp")) != 3)
      return false;
    if (foundation::Intreaba({QStringLiteral("Sigur doriti sa treceti in luna precedenta?"),
                              QStringLiteral("Aceasta este ultima sansa!"), QStringLiteral(" "),
                              QStringLiteral("Trec la luna anterioara?")},
                             {QStringLiteral("Nu!"), QStringLiteral("Da"), QStringLiteral("Poate")},
                             QStringLiteral("Quendel- inapoi in timp")) != 2)
      return false;
    // 5.
    int32_t lunaNoua = 0, anNou = 0;
    LunaPrecedenta(luna.FLuna, luna.FAn, lunaNoua, anNou);

    return FaraIntoarcere(G, cale, shell::TOperatieLuna::PasInapoi, [&](TInstantaneu&) {
      // 6. The previous month's archive rows; "persoane.db" stays.
      if (platform::FileExists(Q(cale) + "arhiva.db")) {
        const std::vector<std::pair<std::string, std::string>> cheie = {{"LUNA", std::to_string(lunaNoua)},
                                                                        {"ANUL", std::to_string(anNou)}};
        platform::DeleteParadoxRows(Q(cale) + "ARHIVA.DB", cheie);
        Sonda("stergere");
        platform::DeleteParadoxRows(Q(cale) + "deduceri.DB", cheie);
      }
      // 7-8.
      calculation::TImageColection& s = calculation::StatDePlataCurent();
      data::TLunaCurentaDB& l = s.DateLunaCurenta();
      l.DeschideLuna(lunaNoua, anNou, ZileLucratoare(lunaNoua, anNou, l));
      Sonda("mutare");
      // 9.
      if (G.ActualizeazaAntet) G.ActualizeazaAntet(QStringLiteral("?"));
      // 10.
      SalveazaLunaMutata(G, s, cale, lunaVeche);
      return true;
    });
  } catch (const std::exception& e) {
    Arata(e);
    return false;
  }
}

}  // namespace month
