#include "shell/CopiiSiguranta.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "data/StatementServices.h"
#include "data/ValueStream.h"
#include "foundation/DebugLog.h"
#include "foundation/TextFisier.h"
#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Gzip.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"
#include "shell/MiniZip.h"

namespace shell {

namespace {

std::function<void()>& PasCopiiSiguranta() {
  static std::function<void()> pas;
  return pas;
}

QString QCopiiSiguranta(const AnsiString& s) { return platform::FromAnsi(s); }

// A plain copy, overwriting, through a temporary file; false on any failure.
bool CopiazaFisier(const QString& sursa, const QString& tinta) {
  try {
    QFile in;
    if (!platform::OpenForReading(in, platform::NativePath(sursa))) return false;
    platform::AtomicFileWriter out(tinta);
    QByteArray bloc;
    while (!(bloc = in.read(1 << 20)).isEmpty()) out.Write(bloc);
    if (in.error() != QFileDevice::NoError) return false;
    out.Commit();
    return true;
  } catch (const platform::Exception&) {
    return false;
  }
}

// Each group of the rotation ignores the class library's exceptions.
template <typename F>
void Grup(F f) {
  try {
    f();
  } catch (const platform::Exception&) {
  }
}

AnsiString DataSiOra() {
  int an, luna, zi, ora, minut, secunda, ms;
  platform::NowParts(an, luna, zi, ora, minut, secunda, ms);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", zi, luna, an, ora, minut, secunda);
  return text;
}

AnsiString Majuscule(AnsiString s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace

void SetPasProgresBackup(std::function<void()> pas) { PasCopiiSiguranta() = std::move(pas); }
void PasProgresBackup() {
  if (PasCopiiSiguranta()) PasCopiiSiguranta()();
}

void StergeDirector(const QString& Folder) {
  // An empty name would be the current folder.
  if (Folder.isEmpty()) return;
  // The folder is emptied through the folder layer: a link or a special
  // file in it is named and left as it is, never followed, so nothing
  // outside it goes.
  const std::unique_ptr<platform::SafeDir> d = platform::SafeDir::Open(platform::NativePath(Folder));
  if (!d) return;
  for (const platform::SafeDir::Entry& e : d->List()) d->RemoveTree(e.Name);
}

QString CopieBlocata(const QString& Folder) {
  // What stayed in it, to name it.
  QString ramas;
  platform::WalkFolders(platform::NativePath(Folder),
                        [&ramas](const platform::SafeDir& d, const std::vector<platform::SafeDir::Entry>& intrari) {
                          for (const platform::SafeDir::Entry& e : intrari)
                            if (ramas.isEmpty() && e.Kind != platform::FsKind::Folder)
                              ramas = platform::WindowsPath(d.PathOf(e.Name));
                        });
  QString mesaj = QStringLiteral("Copia de siguranţă din folderul \"%1\" nu a putut fi ştearsă").arg(Folder);
  if (!ramas.isEmpty()) mesaj += QStringLiteral(": fişierul \"%1\" nu poate fi şters").arg(ramas);
  return mesaj + QStringLiteral(
                     ". Ea rămâne cum este, iar copiile mai noi se păstrează mai departe fără ea; ştergeţi acel "
                     "folder (de exemplu ca administrator) ca să se folosească din nou.");
}

void RotesteBackup() {
  // Without a data folder the copies would land in the current folder.
  if (platform::FileExists(kMarcajFaraBackup) || data::CaleDate.empty()) return;
  const QString baza = QCopiiSiguranta(data::CaleDate) + QStringLiteral("backup\\");
  const QString b1 = baza + QStringLiteral("b1\\");
  {
    // The copies' folder itself in another's place: nothing is copied
    // through it, and the user is told.
    const QString nativ = platform::NativePath(baza);
    const platform::FsKind fel = platform::KindAt(nativ.endsWith(QLatin1Char('/')) ? nativ.chopped(1) : nativ);
    if (fel == platform::FsKind::Link || fel == platform::FsKind::Special) {
      platform::ReportForeignObject(nativ.endsWith(QLatin1Char('/')) ? nativ.chopped(1) : nativ, fel);
      return;
    }
  }
  // A safety copy holds only what the program wrote there: a link or a
  // special file in a copy's place or among its files is not the program's.
  // It is named and left where it is, and no copy moves or is made this
  // time (moving its folder would move it too).
  bool straine = false;
  for (int k = 1; k <= 10; ++k) {
    const QString copie = platform::NativePath(baza + QStringLiteral("b%1").arg(k));
    const platform::FsKind fel = platform::KindAt(copie);
    if (fel == platform::FsKind::Link || fel == platform::FsKind::Special) {
      platform::ReportForeignObject(copie, fel);
      straine = true;
    } else if (fel == platform::FsKind::Folder) {
      platform::WalkFolders(
          copie, [&straine](const platform::SafeDir& d, const std::vector<platform::SafeDir::Entry>& intrari) {
            for (const platform::SafeDir::Entry& e : intrari)
              if (e.Kind == platform::FsKind::Link || e.Kind == platform::FsKind::Special) {
                platform::ReportForeignObject(d.PathOf(e.Name), e.Kind);
                straine = true;
              }
          });
    }
  }
  if (straine) return;
  // Only folders of the program's stand as copies now. The oldest copy
  // goes; one that cannot be removed whole (a file in it that cannot be
  // deleted) is named and stays where it is, and the next older one goes
  // in its stead: the newer copies move on all the same.
  bool b1Liber = false;
  Grup([&] {
    auto slot = [&baza](int k) -> QString { return baza + QStringLiteral("b%1").arg(k); };
    auto lipseste = [&slot](int k) {
      return platform::KindAt(platform::NativePath(slot(k))) == platform::FsKind::Missing;
    };
    int liber = 10;
    for (; liber >= 1; --liber) {
      if (lipseste(liber)) break;
      platform::RemoveTree(platform::NativePath(slot(liber)));
      if (lipseste(liber)) break;
      const QString mesaj = CopieBlocata(slot(liber) + QLatin1Char('\\'));
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      platform::ShowMessage(mesaj);
    }
    for (int k = liber - 1; k >= 1; --k)
      if (!lipseste(k) && !platform::RenameFile(slot(k), slot(k + 1))) break;
    b1Liber = lipseste(1);
  });
  // The newest copy is never emptied to make room: without a free b1 no new
  // copy is made this time (each slot that stands in the way was named).
  if (!b1Liber) {
    const QString nativ = platform::NativePath(b1);
    const platform::FsKind fel = platform::KindAt(nativ.chopped(1));
    if (fel == platform::FsKind::Folder) return;
  }
  Grup([] { PasProgresBackup(); });
  Grup([&] {
    // The new copies go into a folder of ours: anything else left under the
    // name (a link, a file) is removed as itself first.
    const QString nativ = platform::NativePath(b1);
    const platform::FsKind fel = platform::KindAt(nativ);
    if (fel != platform::FsKind::Missing && fel != platform::FsKind::Folder) platform::RemoveFile(nativ);
    platform::ForceDirectories(b1);
    StergeDirector(b1);
  });
  Grup([&] {
    const QString date = QCopiiSiguranta(data::CaleDate);
    const QString instalare = platform::InstallFolder();
    const std::pair<QString, QString> copii[] = {
        {date + "salar.bin", "salar.Z"},
        {date + "luna curenta.bin", "luna curenta.Z"},
        {date + "lista angajati.bin", "lista angajati.Z"},
        {instalare + "arhiva.db", "arhiva.Z"},
        {instalare + "deduceri.db", "deduceri.Z"},
        {instalare + "persoane.db", "persoane.Z"},
    };
    for (const auto& c : copii) {
      CopiazaFisier(c.first, b1 + c.second);
      PasProgresBackup();
    }
  });
  Grup([&] {
    if (platform::FreeDiskSpace("C:\\") <= 104857600LL) return;
    const QString instalare = platform::InstallFolder();
    CopiazaFisier(instalare + "safecopy.safe", b1 + "safecopy.Y");
    PasProgresBackup();
    for (int i = 1; i <= 5; ++i) {
      CopiazaFisier(instalare + QStringLiteral("safe_%1.safe").arg(i), b1 + QStringLiteral("safe_%1.Y").arg(i));
      PasProgresBackup();
    }
  });
  Grup([&] {
    if (platform::FreeDiskSpace("C:\\") > 209715200LL) platform::ForceDirectories(b1 + "jmpdb");
  });
  Grup([&] { platform::WriteFileAtomically(b1 + "sign.txt", QByteArray::fromStdString(DataSiOra() + "\r\n")); });
}

bool BackupFacutAzi() {
  const AnsiString azi = foundation::DataCuPuncte(platform::Date());
  if (platform::FileExists(kMarcajZilnic)) {
    QFile f;
    if (platform::OpenForReading(f, platform::NativePath(kMarcajZilnic))) {
      QByteArray linie = f.readLine();
      while (linie.endsWith('\n') || linie.endsWith('\r')) linie.chop(1);
      if (linie.toStdString() == azi) return true;
    }
  }
  platform::WriteFileAtomically(kMarcajZilnic, QByteArray::fromStdString(azi + "\r\n"));
  return false;
}

namespace {

// The walk never follows a link (a link is neither a folder to enter nor a
// file to copy), so a loop of links ends it and nothing outside is read. It
// keeps its own stack, down to the depth a walk of the folder layer goes:
// a tree thousands of levels deep is not the program's.
void ListeazaDinFolder(std::unique_ptr<platform::SafeDir> Radacina, const AnsiString& Folder,
                       std::vector<AnsiString>& List) {
  struct Nivel {
    std::unique_ptr<platform::SafeDir> Dir;
    AnsiString Folder;
    std::vector<platform::SafeDir::Entry> Intrari;
    size_t Urmatoarea = 0;
  };
  auto intra = [](std::unique_ptr<platform::SafeDir> d, const AnsiString& folder) {
    Nivel n{std::move(d), folder, {}, 0};
    n.Intrari = n.Dir->List();
    std::sort(n.Intrari.begin(), n.Intrari.end(),
              [](const auto& a, const auto& b) { return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0; });
    return n;
  };
  std::vector<Nivel> stiva;
  stiva.push_back(intra(std::move(Radacina), Folder));
  while (!stiva.empty()) {
    Nivel& n = stiva.back();
    if (n.Urmatoarea >= n.Intrari.size()) {
      stiva.pop_back();
      continue;
    }
    const platform::SafeDir::Entry f = n.Intrari[n.Urmatoarea++];
    if (f.Kind != platform::FsKind::File && f.Kind != platform::FsKind::Folder) continue;
    const AnsiString nume = platform::ToAnsi(f.Name);
    const AnsiString cale = n.Folder + "\\" + nume;
    if (f.Kind == platform::FsKind::Folder) {
      List.push_back("D:" + cale);
      if (stiva.size() >= platform::kDeepestTree) continue;
      if (std::unique_ptr<platform::SafeDir> sub = n.Dir->Sub(f.Name)) stiva.push_back(intra(std::move(sub), cale));
      continue;
    }
    const AnsiString m = Majuscule(nume);
    bool luat = false;
    if (m.size() > 4) {
      const AnsiString e4 = m.substr(m.size() - 4);
      for (const char* e : {".BIN", ".TXT", ".KEY", ".OUT", ".CFG", ".DBF"}) luat = luat || e4 == e;
    }
    if (m.size() >= 4) {
      const AnsiString e3 = m.substr(m.size() - 3);
      luat = luat || e3 == ".DB" || e3 == ".IN";
    }
    if (luat) List.push_back("F:" + cale);
  }
}

}  // namespace

void ListeazaFisiereDate(const AnsiString& Folder, std::vector<AnsiString>& List) {
  if (std::unique_ptr<platform::SafeDir> d = platform::SafeDir::Open(platform::NativePath(QCopiiSiguranta(Folder))))
    ListeazaDinFolder(std::move(d), Folder, List);
}

void GenereazaCopiaZilnica(const std::vector<AnsiString>& Lista, const QString& Target) {
  const QString arhiva = QString::fromLatin1(kArhivaTemporara);
  struct Curata {
    QString arhiva, tinta;
    ~Curata() {
      // Whatever happened above: the archive, when made, becomes the target.
      if (platform::FileExists(arhiva)) {
        if (!tinta.isEmpty()) CopiazaFisier(arhiva, tinta);
        platform::DeleteFile(arhiva);
      }
    }
  } curata{arhiva, Target};
  TMiniZip zip;
  zip.Deschide(arhiva, true);
  for (const AnsiString& linie : Lista) {
    if (linie.empty() || linie[0] != 'F') continue;
    const AnsiString fisier = linie.substr(2);
    zip.AdaugaFisier(QCopiiSiguranta(fisier), fisier);
  }
  zip.Inchide();
}

void ScrieCopieSigura(QIODevice& Source, QIODevice& Destination) {
  static std::mt19937 generator(std::random_device{}());
  const int r = std::uniform_int_distribution<int>(0, 99)(generator);
  char marca[16];
  std::snprintf(marca, sizeof marca, "%06X", unsigned(std::abs(r * 2773)));
  const AnsiString m(marca);
  const AnsiString marca6 = m.substr(m.size() - 6);
  const qint64 marime = Source.size();
  const qint64 cadre = marime / 100 + (marime % 100 ? 1 : 0);
  if (cadre > 0xFFFF) throw platform::Exception("Nu pot safe-sav'a chestii mai lungi de FFFF * 100 bytes");
  char cap[32];
  std::snprintf(cap, sizeof cap, "ZEVKSAFESAVE%s0000%04X[", marca6.c_str(), unsigned(cadre));
  QByteArray cadru(128, '\0');
  std::memcpy(cadru.data(), cap, 27);
  cadru[127] = ']';
  for (qint64 i = 0; i < cadre; ++i) {
    char index[8];
    std::snprintf(index, sizeof index, "%04X", unsigned(i));
    std::memcpy(cadru.data() + 18, index, 4);
    std::memset(cadru.data() + 27, 0, 100);
    Source.seek(100 * i);
    if (Source.read(cadru.data() + 27, 100) < 0) throw platform::EReadError(QStringLiteral("Stream read error"));
    if (Destination.write(cadru) != 128) throw platform::EWriteError(QStringLiteral("Stream write error"));
  }
}

void RotesteCopiiSigure() {
  if (!platform::FileExists(kCopieZilnica)) return;
  // The size is checked before any copy moves: a refused snapshot leaves the
  // five copies as they were.
  if (platform::FileSize(kCopieZilnica) > kMaxCopieSigura)
    throw platform::Exception("Nu pot safe-sav'a chestii mai lungi de FFFF * 100 bytes");
  QFile sursa;
  if (!platform::OpenForReading(sursa, platform::NativePath(kCopieZilnica)))
    throw platform::EFOpenError(QStringLiteral("Fişierul \"%1\" nu poate fi deschis: %2.")
                                    .arg(kCopieZilnica, foundation::MotivulCitiriiEsuate(kCopieZilnica)));
  QBuffer cadre;
  cadre.open(QIODevice::WriteOnly);
  ScrieCopieSigura(sursa, cadre);
  const QString d = platform::InstallFolder();
  auto nume = [&d](int i) -> QString { return d + QStringLiteral("safe_%1.safe").arg(i); };
  // The five are the program's own: a link or a special file among them is
  // named and left where it is, and none moves this time.
  bool straine = false;
  for (int i = 1; i <= 5; ++i) {
    const QString nativ = platform::NativePath(nume(i));
    const platform::FsKind fel = platform::KindAt(nativ);
    if (fel == platform::FsKind::Link || fel == platform::FsKind::Special) {
      platform::ReportForeignObject(nativ, fel);
      straine = true;
    }
  }
  if (straine) return;
  if (platform::FileExists(nume(1))) platform::DeleteFile(nume(1));
  for (int i = 2; i <= 5; ++i)
    if (platform::FileExists(nume(i))) platform::RenameFile(nume(i), nume(i - 1));
  platform::WriteFileAtomically(nume(5), cadre.data());
}

QString CopieDeUrgenta(const QString& ClasaExceptiei, const QString& MesajExceptie) {
  const QString date = QCopiiSiguranta(data::CaleDate);
  int n = 0;
  auto bin = [&date](int i) -> QString { return date + QStringLiteral("SAFE%1.bin").arg(i); };
  auto gz = [&date](int i) -> QString { return date + QStringLiteral("SAFE%1.gz").arg(i); };
  // A name taken by anything (a link, a dangling one too) is not ours.
  auto luat = [](const QString& cale) {
    return platform::KindAt(platform::NativePath(cale)) != platform::FsKind::Missing;
  };
  while (luat(bin(n)) || luat(gz(n))) ++n;
  {
    platform::AtomicFileWriter out(bin(n));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    data::TWriter w(b, 128);
    w.WriteString("FISIER BACKUP PENTRU SITUATII DE EXCEPTIE");
    w.WriteString("EXCEPTIE DE TIPUL:\"" + platform::ToAnsi(ClasaExceptiei) + "\"");
    w.WriteString("EXCEPTIE CU MESAJUL:\"" + platform::ToAnsi(MesajExceptie) + "\"");
    for (const char* nume : {"salar.bin", "lista angajati.bin", "luna curenta.bin"}) {
      const QString cale = date + QString::fromLatin1(nume);
      QFile f;
      if (!platform::OpenForReading(f, platform::NativePath(cale)))
        throw platform::EFOpenError(QStringLiteral("Fişierul \"%1\" nu poate fi deschis: %2.")
                                        .arg(cale, foundation::MotivulCitiriiEsuate(cale)));
      const QByteArray continut = f.readAll();
      w.WriteInt64(continut.size());
      w.FlushBuffer();
      out.Write(b.data());
      b.buffer().clear();
      b.seek(0);
      out.Write(continut);
    }
    w.FlushBuffer();
    out.Write(b.data());
    out.Commit();
  }
  platform::CompressFileGzip(bin(n), gz(n), 6);
  platform::DeleteFile(bin(n));
  return gz(n);
}

QString CopieDeUrgenta(const platform::Exception& E) {
  return CopieDeUrgenta(QString::fromLatin1(E.ClassName()), E.Message());
}

}  // namespace shell
