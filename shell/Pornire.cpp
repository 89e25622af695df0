#include "shell/Pornire.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <set>
#include <utility>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "data/DateStat.h"
#include "data/ListeText.h"
#include "data/LunaCurenta.h"
#include "foundation/CopieDeteriorata.h"
#include "foundation/DebugLog.h"
#include "foundation/UVistaKey.h"
#include "foundation/WindowPlacement.h"
#include "foundation/forms/SmartForm.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/NamedMutex.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"
#include "platform/WindowMessages.h"
#include "printing/PrinterInfo.h"
#include "shell/Ajutor.h"
#include "shell/Anunturi.h"
#include "shell/Autosalvare.h"
#include "shell/BlocareUnitate.h"
#include "shell/Centralizator.h"
#include "shell/CopiiSiguranta.h"
#include "shell/DateUnitate.h"
#include "shell/DenumireAfisata.h"
#include "shell/Deschizatori.h"
#include "shell/Erori.h"
#include "shell/ExportLunar.h"
#include "shell/Form1_1.h"
#include "shell/Form43.h"
#include "shell/InformatiiScoala.h"
#include "shell/MeniuPrincipal.h"
#include "shell/Parser.h"
#include "shell/PasswordDlg.h"
#include "shell/QuickConfig.h"
#include "shell/SelectieScoala.h"
#include "shell/Unitate.h"
#include "shell/Utilitar.h"

namespace shell {

namespace {

void Jurnal(const QString& linie) { foundation::ScrieInJurnal(platform::ToAnsi(linie)); }

bool Exista(const char* cale) { return platform::FileExists(QString::fromLatin1(cale)); }

}  // namespace

TAplicatie::TAplicatie(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicatie::notify(QObject* receiver, QEvent* event) {
  return LivreazaSigur([&] { return QApplication::notify(receiver, event); });
}

bool TAplicatie::LivreazaSigur(const std::function<bool()>& Livrare) {
  try {
    return Livrare();
  } catch (const std::exception& e) {
    ArataExceptiaGenerala(e);
  } catch (...) {
    ArataExceptiaGenerala(platform::Exception(QString()));
  }
  return false;
}

bool ModPregatire(const QStringList& P) {
  return P.size() == 1 && (P[0] == QLatin1String("pregateste_centralizator") || P[0] == QLatin1String("pregateste_ff"));
}

bool ParametruFisierMic(const QStringList& P) {
  if (P.size() != 1 || !platform::FileExists(P[0])) return false;
  const long long marime = platform::FileSize(P[0]);
  return marime >= 0 && marime < 4096;
}

TModPornire ModulDePornire(const QStringList& P) {
  if (ModPregatire(P)) return TModPornire::Export;
  if (P.isEmpty() || ParametruFisierMic(P)) return TModPornire::MeniuPrincipal;
  return platform::FileExists(P[0]) ? TModPornire::Utilitar : TModPornire::UtilitarLipsa;
}

QString MotivulScrieriiEsuate(const QString& Folder) {
  const int eroare = platform::LastWriteError();
  if (eroare == ENOSPC || platform::FreeDiskSpace(Folder) == 0) return platform::RomanianReason(ENOSPC);
#ifdef EDQUOT
  if (eroare == EDQUOT) return platform::RomanianReason(EDQUOT);
#endif
  // The folder's own file system, reached without following a link.
  bool numaiCitire = false;
  if (const std::unique_ptr<platform::SafeDir> d = platform::SafeDir::Open(platform::NativePath(Folder))) {
    struct statvfs disc {};
    numaiCitire = ::fstatvfs(d->Fd(), &disc) == 0 && (disc.f_flag & ST_RDONLY) != 0;
  }
  if (eroare == EROFS || numaiCitire) return platform::RomanianReason(EROFS);
  if (eroare == EIO || eroare == ENAMETOOLONG || eroare == EMFILE || eroare == ENFILE)
    return platform::RomanianReason(eroare);
  return QString();
}

namespace {

// Writes, reads back and removes a test file of a new random name in a
// folder; throws when any step fails.
void IncearcaCuUnFisierNou(const QString& Folder) {
  const std::unique_ptr<platform::SafeDir> d = platform::SafeDir::Open(platform::NativePath(Folder));
  if (!d) throw platform::EFCreateError(QStringLiteral("testfile nu poate fi creat"));
  QString nume;
  const int fd = d->CreateTemporary(QStringLiteral("testfile"), QStringLiteral(".txt"), &nume);
  if (fd < 0) throw platform::EFCreateError(QStringLiteral("testfile nu poate fi creat"));
  const QByteArray continut = QByteArrayLiteral("test file\r\n");
  const bool scris = ::write(fd, continut.constData(), size_t(continut.size())) == continut.size();
  ::close(fd);
  QByteArray citit;
  const bool ok = scris && platform::ReadWholeFile(d->PathOf(nume), citit) && citit == continut;
  d->Remove(nume);
  if (!ok) throw platform::Exception("Probleme de scriere");
}

}  // namespace

QStringList FoldereleTestuluiDeScriere(const QString& Radacina, QString* LasatDeoparte) {
  // The root, then every folder below it, a folder before its subfolders.
  // A link is never followed: one to a folder above would walk without end,
  // one leading elsewhere would have the test file written outside the
  // drive folders. A folder reached twice all the same (a folder mounted
  // below itself) is walked once. The walk keeps its own stack, never the
  // program's, and goes only as deep and as wide as the program's own
  // folders need: a tree thousands of levels deep neither overflows the
  // stack nor holds up the start; the first folder left out is named.
  QStringList foldere{platform::IncludeTrailingBackslash(Radacina)};
  if (LasatDeoparte) LasatDeoparte->clear();
  if (!platform::DirectoryExists(Radacina)) return foldere;
  std::unique_ptr<platform::SafeDir> radacina = platform::SafeDir::Open(platform::NativePath(foldere.front()));
  if (!radacina) return foldere;
  struct Nivel {
    std::unique_ptr<platform::SafeDir> Dir;
    QString Cale;
    QStringList Subfoldere;
    qsizetype Urmatorul = 0;
  };
  std::set<std::pair<quint64, quint64>> vazute;
  auto vazut = [&vazute](const platform::SafeDir& d) {
    struct stat st {};
    return ::fstat(d.Fd(), &st) != 0 || !vazute.insert({quint64(st.st_dev), quint64(st.st_ino)}).second;
  };
  auto subfoldere = [](const platform::SafeDir& d) {
    QStringList nume;
    for (const platform::SafeDir::Entry& e : d.List())
      if (e.Kind == platform::FsKind::Folder) nume << e.Name;
    std::sort(nume.begin(), nume.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return nume;
  };
  auto lasa = [LasatDeoparte](const QString& cale) {
    if (LasatDeoparte && LasatDeoparte->isEmpty()) *LasatDeoparte = cale;
  };
  vazut(*radacina);
  std::vector<Nivel> stiva;
  QStringList primele = subfoldere(*radacina);
  stiva.push_back({std::move(radacina), foldere.front(), std::move(primele)});
  while (!stiva.empty()) {
    Nivel& nivel = stiva.back();
    if (nivel.Urmatorul >= nivel.Subfoldere.size()) {
      stiva.pop_back();
      continue;
    }
    const QString nume = nivel.Subfoldere[nivel.Urmatorul++];
    std::unique_ptr<platform::SafeDir> sub = nivel.Dir->Sub(nume);
    if (!sub || vazut(*sub)) continue;
    const QString cale = nivel.Cale + nume + QLatin1Char('\\');
    if (foldere.size() >= kFoldereTestScriere) {
      lasa(cale);
      break;
    }
    foldere << cale;
    QStringList urmatoarele = subfoldere(*sub);
    if (urmatoarele.isEmpty()) continue;
    if (int(stiva.size()) >= kNiveleTestScriere) {
      lasa(cale + urmatoarele.front() + QLatin1Char('\\'));
      continue;
    }
    stiva.push_back({std::move(sub), cale, std::move(urmatoarele)});
  }
  return foldere;
}

void ValideazaDreptDeScriere(const QString& Radacina) {
  QString lasat;
  const QStringList foldere = FoldereleTestuluiDeScriere(Radacina, &lasat);
  if (!lasat.isEmpty()) {
    const QString mesaj =
        QStringLiteral(
            "Dreptul de scriere a fost verificat numai în folderele din %1 până la %2 niveluri sub el şi "
            "în cel mult %3 foldere. Folderul \"%4\" şi cele de după el nu au fost verificate; "
            "programul nu foloseşte foldere atât de adânci şi nici atât de multe.")
            .arg(platform::IncludeTrailingBackslash(Radacina))
            .arg(kNiveleTestScriere)
            .arg(kFoldereTestScriere)
            .arg(lasat);
    Jurnal(mesaj);
    platform::ShowMessage(mesaj);
  }
  for (const QString& folder : foldere) {
    const QString fisier = folder + QStringLiteral("testfile.txt");
    platform::ClearLastWriteError();
    try {
      const QString nativ = platform::NativePath(fisier);
      const platform::FsKind fel = platform::KindAt(nativ);
      if (fel == platform::FsKind::Link || fel == platform::FsKind::Special) {
        // Not the program's: named and left as it is; the folder is tried
        // with a test file of a new random name instead.
        platform::ReportForeignObject(nativ, fel);
        IncearcaCuUnFisierNou(folder);
        continue;
      }
      if (fel != platform::FsKind::Missing) {
        platform::RemoveFile(nativ);
        if (platform::KindAt(nativ) != platform::FsKind::Missing)
          throw platform::Exception("testfile.txt nu poate fi sters");
      }
      platform::WriteFileAtomically(fisier, QByteArrayLiteral("test file\r\n"));
      QFile f;
      if (!platform::OpenForReading(f, nativ)) throw platform::EFOpenError("testfile.txt nu poate fi citit");
      QByteArray linie = f.readLine();
      while (linie.endsWith('\n') || linie.endsWith('\r')) linie.chop(1);
      if (linie != "test file") throw platform::Exception("Probleme de scriere");
    } catch (const std::exception&) {
      // A link on the folder's way (the root itself a link) is named as the
      // folder layer names it: no right is missing.
      QString nativ = platform::NativePath(folder);
      while (nativ.size() > 1 && nativ.endsWith(QLatin1Char('/'))) nativ.chop(1);
      const QString legatura = platform::LinkOnPath(nativ);
      if (!legatura.isEmpty())
        throw platform::Exception(QStringLiteral("Aplicatia Quendel nu poate scrie in directorul ") + folder +
                                  QStringLiteral(": ") + platform::ForeignObjectText(legatura, platform::FsKind::Link));
      // A full or read-only disk is not a missing right: the user is told
      // what stands in the way.
      const QString motiv = MotivulScrieriiEsuate(folder);
      if (!motiv.isEmpty())
        throw platform::Exception(QStringLiteral("Aplicatia Quendel nu poate scrie in directorul ") + folder +
                                  QStringLiteral(": ") + motiv +
                                  QStringLiteral("; Va rugam remediati aceasta problema si incercati din nou!"));
      throw platform::Exception(
          QStringLiteral("Utilizatorul care a pornit aplicatia Quendel nu are drept de scriere in "
                         "directorul ") +
          folder + QStringLiteral("; Va rugam remediati aceasta problema si incercati din nou!"));
    }
  }
}

void PasulUnitatii(const QStringList& P) {
  {
    platform::TRegistry reg(foundation::CheiaRadacina());
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Morvane\\Quendel")))
      throw platform::EAbort("Error 0x07768230 - nu exista cheia SDP in registri");
    if (reg.ReadString(QStringLiteral("CODE")).isEmpty())
      throw platform::EAbort("Error 0x9998997A - codul SDP din registri este vid");
  }
  const std::optional<AnsiString> valoare = CitesteValoareaCODE();
  if (!valoare || valoare->empty()) throw platform::EAbort("Error 0x9998997A - codul SDP din registri este vid");
  std::vector<TInformatiiScoala> scoli;
  try {
    scoli = ScoliDinValoare(*valoare);
  } catch (const std::exception& e) {
    // The list's own words (an index out of its bounds) only go to the log.
    Jurnal(QStringLiteral("Lista unitatilor nu poate fi citita: ") + MesajExceptie(e));
    throw platform::EListError(
        ListaUnitatilorDeteriorata(data::CitesteFormaCuVirgule(*valoare).empty()
                                       ? QStringLiteral("nu conţine lista unităţilor")
                                       : QStringLiteral("o unitate are mai puţin de cele 11 rânduri ale ei")));
  }
  // A description file names its own institution; every other start takes
  // one from the list.
  if (scoli.empty() && !ParametruFisierMic(P))
    throw platform::EListError(ListaUnitatilorDeteriorata(QStringLiteral("nu conţine nicio unitate")));

  TListaInfoUnitate& lista = ListaUnitati();
  lista.Clear();
  std::vector<AnsiString> nume;
  // The choice names each institution as its windows and documents do.
  const bool alege = scoli.size() >= 2 && !ModPregatire(P) && !ParametruFisierMic(P);
  for (const TInformatiiScoala& s : scoli) {
    std::vector<AnsiString> linii;
    for (int i = 0; i < 11; ++i) linii.push_back(s.Linie(i));
    lista.Add(TInfoUnitate::DinLinii(linii));
    nume.push_back(
        alege ? platform::ToAnsi(DenumireAfisata(s.Denumire(), lista.Items(lista.Count() - 1)[TInfoUnitate::Cale]))
              : s.Denumire());
  }
  TSelectieScoala dialog(nume);

  if (ParametruFisierMic(P)) {
    CitesteDescriereaUnitatii(platform::ToAnsi(P[0]), [](int camp, const AnsiString& v) {
      AnsiString* tinte[4] = {&DenumireUnitate, &DirectorUnitate, &IntocmitDe, &CaleDate};
      *tinte[camp] = v;
    });
    CaleDate = CaleInDiscuri(CaleDate, QStringLiteral("fişierul de descriere %1").arg(P[0]));
    return;
  }
  const int alegere = (lista.Count() >= 2 && !ModPregatire(P)) ? dialog.Executa() : 2;
  if (alegere == TSelectieScoala::kRenunt) throw platform::EAbort("Operation aborted");
  const int index = alegere - 2;
  SeteazaIdentitatea(lista.Items(index));
  IndexUnitateCurenta = index;
  CaleDate = CaleInDiscuri(CaleDate, QStringLiteral("lista unităţilor"));
}

QString ListaUnitatilorDeteriorata(const QString& ce) {
  QString mesaj = QStringLiteral(
                      "Lista unităţilor păstrată în registri (valoarea \"CODE\" a cheii "
                      "\"Software\\Morvane\\Quendel\") este deteriorată: %1.")
                      .arg(ce);
  if (platform::FileExists(QString::fromLatin1(kFisierListaInfoUnitate)))
    mesaj += QStringLiteral(
                 "\r\nEa se importă la fiecare pornire din fişierul \"%1\": verificaţi în el \"TotalUnitati\" "
                 "din secţiunea \"General\" şi secţiunile \"u0\", \"u1\", ... ale unităţilor.")
                 .arg(QString::fromLatin1(kFisierListaInfoUnitate));
  return mesaj;
}

AnsiString CaleInDiscuri(const AnsiString& cale, const QString& sursa) {
  if (platform::FromAnsi(cale).trimmed().isEmpty())
    throw platform::EInOutError(
        QStringLiteral("Folderul de date din %1 este gol: nu spune unde sunt fişierele de date ale unităţii. "
                       "Scrieţi calea întreagă a folderului, de exemplu \"C:\\Quendel\\Scoala\\\".")
            .arg(sursa),
        0);
  QString rezolvata = platform::ResolveInsideDrives(platform::FromAnsi(cale));
  // A folder is a folder with or without its final separator: the data
  // files' names are joined to it.
  if (!rezolvata.isEmpty() && !rezolvata.endsWith(QLatin1Char('\\')) && !rezolvata.endsWith(QLatin1Char('/')))
    rezolvata += QLatin1Char('\\');
  if (rezolvata.isEmpty())
    throw platform::EInOutError(
        QStringLiteral("Folderul de date \"%1\" din %2 urcă (prin \"..\") deasupra rădăcinii discului său, "
                       "în afara discurilor programului; nu îl folosesc. Scrieţi calea întreagă a folderului, "
                       "de exemplu \"C:\\Quendel\\Scoala\\\".")
            .arg(platform::FromAnsi(cale), sursa),
        0);
  return platform::ToAnsi(rezolvata);
}

namespace {

// Step 17: the long-lived windows in their order, with the log lines between
// the groups. The main menu is made by the caller, first.
void CreeazaFerestrele(std::vector<std::unique_ptr<QObject>>& pastrate) {
  struct Pas {
    const char* Clasa;
    const char* Jurnal;  // a log line written after the window, or null
  };
  static const Pas kPasi[] = {
      {"TQuickConfig", nullptr},
      {"TExceptionDebugHandler", nullptr},
      {"TListaDeImagini", nullptr},
      {"TFisaPersonala3_Primarie", nullptr},
      {"TFisaPersonala", nullptr},
      {"TCifreDec2009", "starting up: 2/10"},
      {"TWaitWin", nullptr},
      {"TForm6", nullptr},
      {"TForm7", nullptr},
      {"TForm8", nullptr},
      {"TForm9", "starting up: 3/10"},
      {"TForm12", nullptr},
      {"TForm13", nullptr},
      {"TForm14", nullptr},
      {"TForm15", "starting up: 4/10"},
      {"TForm19", "starting up: 5/10"},
      {"TListaNominalaView", "starting up: 6/10"},
      {"TBankProp", "starting up: 7/10"},
      {"TVizualizareRaport", nullptr},
      {"TFollowGeneratorRaport", "starting up: 8/10"},
  };
  for (const Pas& p : kPasi) {
    const QString clasa = QString::fromLatin1(p.Clasa);
    if (clasa == QLatin1String("TQuickConfig")) {
      auto w = std::make_unique<TQuickConfig>();
      foundation::CentreazaFereastra(w.get(), false);
      w->hide();
      pastrate.push_back(std::move(w));
    } else if (clasa == QLatin1String("TExceptionDebugHandler")) {
      pastrate.push_back(std::make_unique<foundation::TExceptionDebugHandler>());
    } else if (clasa != QLatin1String("TListaDeImagini")) {
      // The windows of the higher layers come through their registrations.
      CreeazaFereastraDePornire(clasa);
    }
    if (p.Jurnal) Jurnal(QString::fromLatin1(p.Jurnal));
  }
}

// Step 20: the daily snapshot; every failure is swallowed.
void CopiaZilnica(const QStringList& P) {
  if (ParametruFisierMic(P) || Exista(kMarcajFaraBackup) || BackupFacutAzi()) return;
  try {
    Jurnal(QStringLiteral("Incep auto-backup"));
    TForm1_1 fereastra;
    platform::DeleteFile(QString::fromLatin1(kCopieZilnica));
    fereastra.NumeFisier = QString::fromLatin1(kCopieZilnica);
    if (!Exista(kMarcajFaraBackup)) {
      fereastra.Genereaza();
      Jurnal(QStringLiteral("Rotesc auto-backup"));
      RotesteCopiiSigure();
    }
  } catch (...) {
  }
}

// Step 22 for a utility library named on the command line; false when the
// library ran and said it failed (its words are shown, as month closing
// shows them).
bool ModulUtilitar(const QString& cale) {
  const TRezultatUtilitar r = RuleazaUtilitar(cale, InterfataRadacina());
  if (r.Stare != TStareUtilitar::Executat)
    platform::ShowMessage(MesajUtilitar(r.Stare, cale), QStringLiteral("Quendel"));
  if (r.Eroare.isEmpty()) return true;
  const QString mesaj = MesajUtilitarEsuat(r, cale);
  Jurnal(mesaj);
  platform::ShowMessage(mesaj, QStringLiteral("Quendel"));
  return false;
}

// The main menu's message loop until it closes.
void RuleazaMeniul(TMeniuPrincipal& meniu) {
  QEventLoop bucla;
  QObject::connect(&meniu, &TMeniuPrincipal::Inchis, &bucla, &QEventLoop::quit);
  meniu.show();
  if (platform::IsHeadless())
    QTimer::singleShot(qEnvironmentVariableIntValue("QUENDEL_MENU_MS"), &meniu, &QWidget::close);
  bucla.exec();
}

// Steps 19 to 23: an exception becomes an emergency copy; the shut-down goes
// on whatever happens here.
void CaleaDeUrgenta(const std::exception& e) {
  try {
    platform::WriteFileAtomically(QStringLiteral("C:\\Quendel\\error log.txt"), QByteArray());
    CopieDeUrgenta(NumeClasa(e), MesajExceptie(e));
  } catch (const std::exception& esec) {
    // Reported; the export and the saving still run.
    ArataExceptiaGenerala(esec);
  }
}

// A month closing (or step back) ended before its data files were moved
// may have left the archive changed: the user is told to run it again.
void AnuntaOperatiaLuniiIntrerupta() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  if (!stat.AreLunaCurenta()) return;
  const data::TLunaCurentaDB& luna = stat.DateLunaCurenta();
  const QString mesaj = OperatiaLuniiIntrerupta(CaleDate, luna.FLuna, luna.FAn);
  if (mesaj.isEmpty()) return;
  Jurnal(mesaj);
  platform::ShowMessage(mesaj, QStringLiteral("Quendel"));
}

// A month file whose columns cannot be built (two columns with one
// identifier, after a changed bit) is damaged: it is named and kept aside,
// and the start ends before anything rewrites it.
void VerificaColoaneleLunii() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  if (!stat.AreLunaCurenta()) return;
  try {
    stat.ActualizeazaColoanele(0, false);
  } catch (const platform::Exception& e) {
    if (!e.Message().startsWith(QLatin1String("Identificatorul coloanei"))) return;
    // The file stays as it is and the start ends: a copy is kept at once
    // (once, however many starts find it so).
    const QString fisier = platform::FromAnsi(CaleDate) + QStringLiteral("luna curenta.bin");
    const foundation::TCopieDeteriorata copie = foundation::PastreazaCopiaDeteriorata(fisier);
    throw platform::EReadError(QStringLiteral("Fişierul \"%1\" este deteriorat: %2.\r\nFişierul nu a fost modificat. "
                                              "%3 %4")
                                   .arg(fisier, e.Message(), copie.Propozitie(), data::CumSeRefaceUnitatea(CaleDate)));
  }
}

// Step 24: the export, then the save of the three files, each failure
// reported.
bool Oprire() {
  bool bine = true;
  Jurnal(QStringLiteral("inainte de export in ") + platform::FromAnsi(CaleDate) + QStringLiteral("zev.export"));
  try {
    ExportaLunaCurenta("@");
  } catch (const std::exception& e) {
    // A failed export must not cost the edits since the last autosave.
    ArataExceptiaGenerala(e);
    bine = false;
  }
  Jurnal(QStringLiteral("dupa export"));
  return SalveazaLaIesire() && bine;
}

}  // namespace

int ProgramZev(const QStringList& P) {
  // 1. An exception that no handler takes ends the process quietly.
  std::set_terminate([] { std::_Exit(IesireEroare); });

  // 2.-7. Checks that end the start without saving.
  try {
    ValideazaDreptDeScriere(QStringLiteral("C:\\Quendel\\"));
    ValideazaDreptDeScriere(QStringLiteral("C:\\Temp\\"));
  } catch (const std::exception& e) {
    platform::ShowMessage(MesajExceptie(e), QStringLiteral("Quendel"));
    return IesireEroare;
  }
  if (Exista("C:\\Quendel\\blocat OnLine.txt")) {
    platform::ShowMessage(QStringLiteral("Aveti o baza de date transmisa catre Morvane SOFT.\r\nPana nu primiti un "
                                         "raspuns la solicitarea de asistenta, accesul la programul de salarii este "
                                         "blocat!"),
                          QStringLiteral("Quendel"));
    return IesireRefuzata;
  }
  Jurnal(QStringLiteral("Porneste ZEV <--------------------------------------------------->"));
  Jurnal(QStringLiteral("GetACP=%1").arg(platform::AnsiCodePage()));
  Jurnal(QStringLiteral("ParamCount=%1").arg(P.size()));
  const QStringList toti = QStringList{platform::WindowsPath(QCoreApplication::applicationFilePath())} + P;
  for (int i = 0; i < toti.size(); ++i) Jurnal(QStringLiteral("ParamStr(%1)=\"%2\"").arg(i).arg(toti[i]));
  try {
    // A folder in the list's place is named, never taken for a missing list
    // (the stored list would then be empty at every start); a link or a
    // special file is named by the folder layer when the list is read.
    const QString lista = platform::NativePath(QString::fromLatin1(kFisierListaInfoUnitate));
    const platform::FsKind fel = platform::KindAt(lista);
    if (fel == platform::FsKind::Folder) {
      platform::ShowMessage(QStringLiteral("Lista unităţilor, \"%1\", nu poate fi citită: în locul fişierului se află "
                                           "un folder. Mutaţi sau ştergeţi folderul, apoi porniţi din nou.")
                                .arg(QString::fromLatin1(kFisierListaInfoUnitate)),
                            QStringLiteral("Quendel"));
      return IesireEroare;
    }
    if (Exista(kFisierListaInfoUnitate)) ImportaListaInfoUnitate();
  } catch (const std::exception& e) {
    platform::ShowMessage(MesajExceptie(e), QStringLiteral("Quendel"));
    return IesireEroare;
  }
  const bool pregatire = ModPregatire(P);
  platform::NamedMutex mutex(QStringLiteral("Quendel_mutex"));
  if (mutex.Wait(100) == platform::NamedMutex::WaitResult::TimedOut) {
    Jurnal(QStringLiteral("S-a incercat pornirea programului de 2 ori"));
    platform::ShowMessage(QStringLiteral("Programul Quendel este deja pornit. Va rugam sa cautati programul in bara cu "
                                         "programele active (in dreptul butonului Start)"),
                          QStringLiteral("Quendel"));
    return IesireRefuzata;
  }

  InregistreazaIdentitatea();
  // A take that watches another machine's lock file shows that it waits.
  InstaleazaAsteptareaBlocarii();
  // Read once, before anything of the run can print (the summary of the
  // preparation mode included).
  printing::CitestePrintQuality();
  std::vector<std::unique_ptr<QObject>> ferestre;
  std::unique_ptr<TMeniuPrincipal> meniu;
  int stare = IesireNormala;
  try {
    // 8.-9.
    Jurnal(QStringLiteral("Dupa LoadScriptEngine"));
    platform::DeleteFile(QStringLiteral("C:\\Quendel\\debugmm.txt"));
    if (platform::FindWindow(QStringLiteral("TMeniuPrincipal"), QStringLiteral("Quendel - Meniul Principal"))) {
      platform::PostMessage(QStringLiteral("TMeniuPrincipal"), QStringLiteral("Quendel - Meniul Principal"),
                            TMeniuPrincipal::kMesajTrezire);
      return IesireRefuzata;
    }
    // 10.-13.
    PasulUnitatii(P);
    std::unique_ptr<TForm43> progres;
    if (!Exista(kMarcajFaraBackup)) {
      progres = std::make_unique<TForm43>();
      progres->show();
      progres->repaint();
    }
    // The export mode takes no lock: a save's marker that the check could not
    // finish refuses the folder once, for the whole run. Otherwise the
    // institution is this program's until it ends: its lock is taken before
    // the data files are checked, so that another machine's lock is watched
    // once and refused once.
    QString refuzul;
    QString lipsa;
    if (pregatire) {
      bool strain = false;
      lipsa = LipsaDatelorUnitatii(DenumireUnitate, CaleDate, &refuzul, &strain);
      // A link or a special file planted in the active institution's folder
      // leaves that institution out of the export, as a save's marker does,
      // never the others.
      if (strain) {
        refuzul = lipsa;
        lipsa.clear();
      }
    } else {
      ActiveazaBlocarea();
      try {
        lipsa = BlocheazaDateleUnitatii(DenumireUnitate, CaleDate);
      } catch (const EUnitateOcupata& e) {
        platform::ShowMessage(e.Message(), QStringLiteral("Quendel"));
        return IesireRefuzata;
      }
    }
    if (!lipsa.isEmpty()) {
      platform::ShowMessage(lipsa, QStringLiteral("Quendel"));
      return IesireEroare;
    }
    std::optional<TUnitateRefuzata> refuzata;
    if (!refuzul.isEmpty()) refuzata = TUnitateRefuzata{CaleDate, refuzul};
    try {
      // The export mode loads a refused institution no second time: the
      // first files it exports make the current statement.
      if (!refuzata) calculation::SetStatCurent(&calculation::CreeazaStatDePlata(CaleDate));
    } catch (const data::ESalvareInCurs& e) {
      // Without the lock, the export mode found a save of another program
      // beside the active institution's files: it leaves that institution
      // out, as it does any other, and exports the rest.
      if (!pregatire) throw;
      refuzata = TUnitateRefuzata{CaleDate, e.Message()};
    }
    if (!pregatire) VerificaColoaneleLunii();
    if (pregatire) {
      PregatesteCentralizator(refuzata);
      return IesireNormala;
    }
    // 14.-15.
    // The safety copies that the messages of a damaged file point to are
    // made at every start that loaded the institution, a start through a
    // description file too (the README's way to run the demo and to add an
    // institution).
    const bool descriere = ParametruFisierMic(P);
    RotesteBackup();
    // A description file is a small text anyone can write: it spares the
    // login only to an institution without a password.
    const QString parola = platform::FromAnsi(calculation::ConfigurareCurenta().Inregistrare()->GetParola1());
    if (!descriere || !parola.isEmpty()) {
      TPasswordDlg login;
      login.Parola = parola;
      if (login.Executa() != TPasswordDlg::kAcces) return IesireRefuzata;
    }
    AnuntaOperatiaLuniiIntrerupta();
    // 16.-18.
    Jurnal(QStringLiteral("starting up: 1/10"));
    QApplication::setApplicationName(QStringLiteral("Quendel"));
    foundation::SetApplicationHelpFile(QStringLiteral("C:\\Quendel\\Quendel.HLP"));
    InstaleazaAjutorul();
    meniu = std::make_unique<TMeniuPrincipal>();
    CreeazaFerestrele(ferestre);
    if (progres) progres->Pas();

    // 19.-23.
    try {
      CopiaZilnica(P);
      if (progres) {
        progres->Pas();
        progres.reset();
      }
      switch (ModulDePornire(P)) {
        case TModPornire::MeniuPrincipal:
          Jurnal(QStringLiteral("starting up: 10/10"));
          RuleazaMeniul(*meniu);
          break;
        case TModPornire::Utilitar:
          if (!ModulUtilitar(P[0])) stare = IesireEroare;
          break;
        default:
          platform::ShowMessage(QStringLiteral("Utilitarul %1 nu poate fi gasit!").arg(P.value(0)),
                                QStringLiteral("Quendel"));
          break;
      }
    } catch (const std::exception& e) {
      CaleaDeUrgenta(e);
    } catch (...) {
      CaleaDeUrgenta(platform::Exception(QString()));
    }

    // 24.
    if (!Oprire()) stare = IesireEroare;
  } catch (const std::exception& e) {
    ArataExceptiaGenerala(e);
    stare = IesireEroare;
  } catch (...) {
    ArataExceptiaGenerala(platform::Exception(QString()));
    stare = IesireEroare;
  }
  // The windows that outlive the main menu (help, the save notices) are
  // freed now: no event loop runs any more to delete a closed one later.
  InchideFerestreleDeAjutor();
  InchideAnunturile();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  meniu.reset();
  ferestre.clear();
  ElibereazaUnitatile();
  return stare;
}

}  // namespace shell
