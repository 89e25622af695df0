// The export mode's kept exports: a monthly copy whose export stands beside
// it, made from the same bytes, is not loaded again; a second run with
// nothing changed writes no file at all; a copy that changed, a damaged or
// foreign digest file, or an export changed beside its digest file make the
// export again. Each run starts as the program does, from a new statement of
// the active institution.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <cstring>
#include <functional>
#include <map>

#include "data/Angajat.h"
#include "platform/FolderLock.h"
#include "platform/Gzip.h"
#include "platform/Hash64.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "shell/Centralizator.h"
#include "shell/ExportLunar.h"
#include "shell/InformatiiScoala.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell {
namespace {

constexpr const char* kFolder = "C:\\Quendel\\Liceu\\";
const QString kMartie = QStringLiteral("C:\\Quendel\\Liceu\\Export\\2009\\3\\zev.export");
const QString kIulie = QStringLiteral("C:\\Quendel\\Liceu\\Export\\2010\\7\\zev.export");
const QString kNumerotat1 = QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\import\\1_zev.export");

// A file as the disk holds it: bytes, inode and time of the last change.
struct Fisier {
  QByteArray Bytes;
  ino_t Inode = 0;
  long long Timp = 0;
  bool operator==(const Fisier&) const = default;
};
using Instantaneu = std::map<QString, Fisier>;

// Every file below the export tree and the import folder.
Instantaneu Fotografiaza(const testsupport::TempRoot& root) {
  Instantaneu r;
  for (const char* f : {"C:\\Quendel\\Liceu\\Export", "C:\\Program Files\\Morvane SOFT\\Orbanel\\import"}) {
    for (QDirIterator it(root.Native(f), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();) {
      const QString p = it.next();
      struct stat st {};
      if (::lstat(QFile::encodeName(p).constData(), &st) != 0) continue;
      QFile file(p);
      Fisier x;
      if (S_ISREG(st.st_mode) && file.open(QIODevice::ReadOnly)) x.Bytes = file.readAll();
      x.Inode = st.st_ino;
      x.Timp = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
      r[p] = x;
    }
  }
  return r;
}

// The copy of a month written as month closing leaves it, stored without
// compression, so that a change of one letter keeps its size.
void ScrieCopia(const testsupport::TempRoot& root, int luna, int an,
                const std::function<void(QByteArray&)>& schimba = {}) {
  tools::OptiuniDemo o;
  o.Luna = luna;
  o.An = an;
  tools::ScrieInstitutiaDemo("C:\\Temp\\lucru\\", o);
  if (schimba) {
    QByteArray b = root.ReadFile("C:\\Temp\\lucru\\lista angajati.bin");
    schimba(b);
    root.WriteFile("C:\\Temp\\lucru\\lista angajati.bin", b);
  }
  platform::ForceDirectories(QString::fromLatin1(kFolder) + "jmpdb");
  const QString prefix = QString::fromLatin1(kFolder) + QStringLiteral("jmpdb\\%1-%2-").arg(luna).arg(an - 1999);
  platform::CompressFileGzip("C:\\Temp\\lucru\\salar.bin", prefix + "A.Z", 0);
  platform::CompressFileGzip("C:\\Temp\\lucru\\lista angajati.bin", prefix + "B.Z", 0);
  platform::CompressFileGzip("C:\\Temp\\lucru\\luna curenta.bin", prefix + "C.Z", 0);
}

// The name of the first employee whose name is plain ASCII, as the files
// and the export hold it.
QByteArray NumeAscii(calculation::TImageColection& stat) {
  for (int i = 0; i < stat.ListaAngajati().NumarAngajati(); ++i) {
    const QByteArray n = stat.ListaAngajati().GetAngajat(i)->Inregistrare()->GetNume1().c_str();
    bool ascii = n.size() >= 3;
    for (char ch : n) ascii = ascii && ch >= 'A' && ch <= 'z';
    if (ascii) return n;
  }
  return {};
}

class ExportPastrat : public ::testing::Test {
 public:
  ExportPastrat() {
    ScrieCopia(demo.Root(), 3, 2009);
    ScrieCopia(demo.Root(), 7, 2010);
    std::vector<TInformatiiScoala> scoli(1);
    scoli[0].SetDenumire("Liceu");
    scoli[0].SetCaleDate(kFolder);
    ScrieListaScoli(scoli);
  }

  // One run of the mode from a new statement of the institution.
  QStringList Ruleaza() {
    calculation::ElibereazaStatele();
    calculation::SetStatCurent(&calculation::CreeazaStatDePlata(kFolder));
    test::Mesaje m;
    PregatesteCentralizator();
    // What the file layer names in a window session comes once the run's
    // event has ended.
    QCoreApplication::processEvents();
    return m.lista;
  }

  QByteArray Citeste(const QString& cale) { return demo.Root().ReadFile(cale); }
  void Scrie(const QString& cale, const QByteArray& b) { demo.Root().WriteFile(cale, b); }
  QString Nativ(const QString& cale) { return demo.Root().Native(cale); }

  test::CuScoalaDemo demo{kFolder};
  testsupport::ScopedEnv an{"QUENDEL_NOW", "2010-06-15 10:00:00"};
  testsupport::ScopedEnv winver{"QUENDEL_WINVER", "4.0"};
};

const QStringList kSfirsit = {QStringLiteral("Quick Config si-a terminat treaba...")};

TEST_F(ExportPastrat, ASecondRunWithNothingChangedWritesNoFile) {
  ASSERT_EQ(Ruleaza(), kSfirsit);
  const Instantaneu inainte = Fotografiaza(demo.Root());
  // Both copies' exports carry their digest files.
  for (const QString& e : {kMartie, kIulie}) {
    EXPECT_TRUE(inainte.count(Nativ(e))) << e.toStdString();
    EXPECT_TRUE(inainte.count(Nativ(CaleaAmprentei(e)))) << e.toStdString();
  }
  EXPECT_EQ(Ruleaza(), kSfirsit);
  const Instantaneu dupa = Fotografiaza(demo.Root());
  ASSERT_EQ(dupa.size(), inainte.size());
  for (const auto& [cale, f] : inainte) {
    ASSERT_TRUE(dupa.count(cale)) << cale.toStdString();
    EXPECT_EQ(dupa.at(cale).Bytes, f.Bytes) << cale.toStdString();
    EXPECT_EQ(dupa.at(cale).Inode, f.Inode) << cale.toStdString();
    EXPECT_EQ(dupa.at(cale).Timp, f.Timp) << cale.toStdString();
  }
}

// A digest as the digest file writes it.
QByteArray Digest(const QByteArray& b) {
  platform::Hash64 h;
  h.Add(b);
  return "xxh64:" + h.Hex();
}

// Where an export's content after its counter begins: found from the digest
// its digest file names.
qsizetype InceputulCorpului(const QByteArray& exportul, const QByteArray& amprenta) {
  const qsizetype la = amprenta.indexOf("\nexport ");
  if (la < 0) return -1;
  const QByteArray digest = amprenta.mid(la + 8).split('\r').front();
  for (qsizetype i = 0; i < 256 && i < exportul.size(); ++i)
    if (Digest(exportul.mid(i)) == digest) return i;
  return -1;
}

// The kept content is what the run writes: an export changed together with
// its digest file (as this program would have written them) goes into the
// numbered file as it stands, so the copy was not computed again.
TEST_F(ExportPastrat, AKeptExportIsReusedWithoutLoadingTheCopy) {
  ASSERT_EQ(Ruleaza(), kSfirsit);
  QByteArray exportul = Citeste(kMartie);
  ASSERT_EQ(Citeste(kNumerotat1), exportul);
  QByteArray amprenta = Citeste(CaleaAmprentei(kMartie));
  const qsizetype cap = InceputulCorpului(exportul, amprenta);
  ASSERT_GT(cap, 0);
  const QByteArray nume = NumeAscii(demo.Stat());
  ASSERT_FALSE(nume.isEmpty());
  const qsizetype la = exportul.indexOf(nume, cap);
  ASSERT_GT(la, cap);
  exportul[la] = exportul[la] == 'Z' ? 'Y' : 'Z';
  amprenta.replace(Digest(Citeste(kMartie).mid(cap)), Digest(exportul.mid(cap)));
  Scrie(kMartie, exportul);
  Scrie(CaleaAmprentei(kMartie), amprenta);

  EXPECT_EQ(Ruleaza(), kSfirsit);
  EXPECT_EQ(Citeste(kNumerotat1), exportul);
  EXPECT_EQ(Citeste(kMartie), exportul);
  EXPECT_EQ(Citeste(CaleaAmprentei(kMartie)), amprenta);
}

// Whatever makes the kept export unusable: the March copy's export is made
// again from its copy, and its digest file written again. In the cases
// marked, the kept export and its digest file first name another content
// (as in the test above), so that only a new computation gives the true
// one back.
TEST_F(ExportPastrat, AnythingThatDoesNotMatchMakesTheExportAgain) {
  ASSERT_EQ(Ruleaza(), kSfirsit);
  const Instantaneu prima = Fotografiaza(demo.Root());
  std::map<QString, QByteArray> copia;
  for (const char* l : {"A", "B", "C"}) {
    const QString cale = QStringLiteral("C:\\Quendel\\Liceu\\jmpdb\\3-10-%1.Z").arg(l);
    copia[cale] = Citeste(cale);
  }
  const QByteArray amprenta = Citeste(CaleaAmprentei(kMartie));
  const QByteArray exportul = Citeste(kMartie);
  const qsizetype cap = InceputulCorpului(exportul, amprenta);
  ASSERT_GT(cap, 0);
  const QByteArray nume = NumeAscii(demo.Stat());
  ASSERT_FALSE(nume.isEmpty());
  // The kept export with one letter changed, and its digest file naming it.
  QByteArray falsificat = exportul;
  const qsizetype la = falsificat.indexOf(nume, cap);
  ASSERT_GT(la, cap);
  falsificat[la] = falsificat[la] == 'Z' ? 'Y' : 'Z';
  QByteArray amprentaFalsa = amprenta;
  amprentaFalsa.replace(Digest(exportul.mid(cap)), Digest(falsificat.mid(cap)));
  ASSERT_NE(amprentaFalsa, amprenta);
  // One hexadecimal digit changed after a label of the digest file.
  auto altaCifra = [](QByteArray b, const char* eticheta) {
    const qsizetype i = b.indexOf(eticheta) + qsizetype(std::strlen(eticheta));
    b[i] = b[i] == '0' ? '1' : '0';
    return b;
  };

  struct Caz {
    const char* Ce;
    bool Falsificat;
    std::function<void(ExportPastrat&)> Strica;
  };
  const Caz cazuri[] = {
      {"a copy whose bytes changed, with the same size and time", true,
       [&](ExportPastrat& t) {
         // A byte of the gzip header that does not change what it holds.
         const QString b = t.Nativ("C:\\Quendel\\Liceu\\jmpdb\\3-10-B.Z");
         struct stat st {};
         ASSERT_EQ(::stat(QFile::encodeName(b).constData(), &st), 0);
         QByteArray z = copia["C:\\Quendel\\Liceu\\jmpdb\\3-10-B.Z"];
         z[9] = char(z[9] == 3 ? 0 : 3);
         t.Scrie("C:\\Quendel\\Liceu\\jmpdb\\3-10-B.Z", z);
         const struct timespec timpi[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(b).constData(), timpi, 0), 0);
         struct stat dupa {};
         ASSERT_EQ(::stat(QFile::encodeName(b).constData(), &dupa), 0);
         ASSERT_EQ(dupa.st_size, st.st_size);
         ASSERT_EQ(dupa.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
       }},
      {"a digest file of another program", true,
       [&](ExportPastrat& t) { t.Scrie(CaleaAmprentei(kMartie), altaCifra(amprentaFalsa, "program ")); }},
      {"a digest file of another copy", true,
       [&](ExportPastrat& t) { t.Scrie(CaleaAmprentei(kMartie), altaCifra(amprentaFalsa, "copie xxh64:")); }},
      {"an export changed beside its digest file", false, [&](ExportPastrat& t) { t.Scrie(kMartie, falsificat); }},
      {"an export cut short", false, [&](ExportPastrat& t) { t.Scrie(kMartie, exportul.left(exportul.size() / 2)); }},
      {"a digest file cut short", false,
       [&](ExportPastrat& t) { t.Scrie(CaleaAmprentei(kMartie), amprenta.left(30)); }},
      {"a digest file of garbage", false,
       [&](ExportPastrat& t) { t.Scrie(CaleaAmprentei(kMartie), QByteArray("\xff\x00zzz\r\n", 7)); }},
      {"an empty digest file", false, [&](ExportPastrat& t) { t.Scrie(CaleaAmprentei(kMartie), {}); }},
      {"no digest file", false, [&](ExportPastrat& t) { QFile::remove(t.Nativ(CaleaAmprentei(kMartie))); }},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.Ce);
    // Each case from the first run's files.
    for (const auto& [cale, f] : prima) {
      QFile file(cale);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(f.Bytes);
    }
    for (const auto& [cale, b] : copia) Scrie(cale, b);
    if (c.Falsificat) {
      Scrie(kMartie, falsificat);
      Scrie(CaleaAmprentei(kMartie), amprentaFalsa);
    }
    c.Strica(*this);
    if (HasFatalFailure()) return;
    const Instantaneu inainte = Fotografiaza(demo.Root());

    EXPECT_EQ(Ruleaza(), kSfirsit);
    EXPECT_EQ(Citeste(kMartie), exportul);
    EXPECT_EQ(Citeste(kNumerotat1), exportul);
    // The digest file names the export as it now stands (and, for the
    // changed copy, the copy's new bytes).
    const QByteArray a = Citeste(CaleaAmprentei(kMartie));
    EXPECT_EQ(InceputulCorpului(exportul, a), cap);
    EXPECT_EQ(a == amprenta,
              Citeste("C:\\Quendel\\Liceu\\jmpdb\\3-10-B.Z") == copia["C:\\Quendel\\Liceu\\jmpdb\\3-10-B.Z"]);
    // July's export and its digest file are not touched.
    const Instantaneu dupa = Fotografiaza(demo.Root());
    for (const QString& e : {kIulie, CaleaAmprentei(kIulie)})
      EXPECT_EQ(dupa.at(Nativ(e)), inainte.at(Nativ(e))) << e.toStdString();
  }
}

// The temporaries a killed run left beside the exports and in the import
// folder are swept by the next run once their program no longer runs; the
// exports themselves are not written again.
TEST_F(ExportPastrat, WhatAKilledRunLeftIsSwept) {
  ASSERT_EQ(Ruleaza(), kSfirsit);
  const Instantaneu inainte = Fotografiaza(demo.Root());
  const QString mort = platform::SaveName().section('~', 0, 1) + QStringLiteral("~4194303");
  ASSERT_FALSE(platform::SaveIsLive(mort, Nativ("C:\\Quendel\\Liceu\\Export\\2009\\3")));
  const QString lasate[] = {kMartie + "." + mort + ".0123456789abcdef.partial",
                            kNumerotat1 + "." + mort + ".fedcba9876543210.partial"};
  for (const QString& f : lasate) Scrie(f, "jumatate");
  EXPECT_EQ(Ruleaza(), kSfirsit);
  for (const QString& f : lasate) EXPECT_FALSE(QFile::exists(Nativ(f))) << f.toStdString();
  EXPECT_EQ(Fotografiaza(demo.Root()), inainte);
}

// A link or a FIFO in a digest file's place is named, never followed or
// waited on, and left as it is; the export is made from the copy.
TEST_F(ExportPastrat, ALinkOrAFifoInTheDigestFilesPlaceIsNamedAndLeftAlone) {
  ASSERT_EQ(Ruleaza(), kSfirsit);
  const QByteArray martie = Citeste(kMartie), iulie = Citeste(kIulie);
  const QString tinta = Nativ("C:\\Temp\\tinta.txt");
  Scrie("C:\\Temp\\tinta.txt", "neatins");
  const QString legatura = Nativ(CaleaAmprentei(kMartie)), fifo = Nativ(CaleaAmprentei(kIulie));
  for (const QString& f : {legatura, fifo}) ASSERT_EQ(::unlink(QFile::encodeName(f).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(tinta).constData(), QFile::encodeName(legatura).constData()), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

  QStringList mesaje = Ruleaza();
  mesaje.sort();
  QStringList asteptate = {platform::ForeignObjectText(legatura, platform::FsKind::Link),
                           platform::ForeignObjectText(fifo, platform::FsKind::Special), kSfirsit[0]};
  asteptate.sort();
  EXPECT_EQ(mesaje, asteptate);
  EXPECT_EQ(platform::KindAt(legatura), platform::FsKind::Link);
  EXPECT_EQ(platform::KindAt(fifo), platform::FsKind::Special);
  EXPECT_EQ(Citeste("C:\\Temp\\tinta.txt"), "neatins");
  EXPECT_EQ(Citeste(kMartie), martie);
  EXPECT_EQ(Citeste(kIulie), iulie);
  EXPECT_EQ(Citeste(kNumerotat1), martie);
}

}  // namespace
}  // namespace shell
