// Copies kept of damaged data files: each damage keeps its own copy under a
// free name, which the load's message names; a damage left in place is kept
// once; an entry standing in a copy's place never stops a save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>
#include <set>
#include <tuple>

#include "InstitutieDemoPeDisc.h"
#include "data/DateStat.h"
#include "foundation/CopieDeteriorata.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "tests/support/Planted.h"

namespace copiipastrate {
using namespace data;
using namespace monthtest;

namespace {

const AnsiString kFolder = datatest::TInstitutieDemoPeDisc::kFolder;

// The copies beside a data file, by name, with their bytes.
std::map<QString, QByteArray> Copii(const datatest::TInstitutieDemoPeDisc& d, const char* fisier) {
  std::map<QString, QByteArray> r;
  QDir dosar(d.root.Native(platform::FromAnsi(kFolder)));
  for (const QFileInfo& f : dosar.entryInfoList(QDir::Files))
    if (f.fileName().startsWith(QString::fromLatin1(fisier) + ".corupt")) {
      QFile c(f.absoluteFilePath());
      c.open(QIODevice::ReadOnly);
      r[f.fileName()] = c.readAll();
    }
  return r;
}

}  // namespace

// The three files' bytes given in memory read as the files themselves: the
// same messages naming the same files, the same damage noted, the same
// exception for a month file refused (and the same copy of it kept aside),
// for sound files and for each damaged one.
TEST(CopiiPastrate, BytesInMemoryReadAsTheFilesDo) {
  struct Caz {
    const char* Fisier;
    bool Taiat;  // cut short instead of bytes left over
  };
  for (const Caz c : {Caz{nullptr, false}, Caz{"luna curenta.bin", false}, Caz{"lista angajati.bin", false},
                      Caz{"salar.bin", false}, Caz{"luna curenta.bin", true}}) {
    SCOPED_TRACE(c.Fisier ? c.Fisier : "sound");
    // Each road on an institution of its own, damaged alike.
    auto incarca = [&](bool dinMemorie) {
      datatest::TInstitutieDemoPeDisc d;
      if (c.Fisier)
        d.Scrie(c.Fisier, c.Taiat ? d.Fisier(c.Fisier).left(d.Fisier(c.Fisier).size() / 2)
                                  : d.Fisier(c.Fisier) + QByteArray(3, 'x'));
      const TDateStatDePlata::TOctetiFisiere octeti{d.Fisier("salar.bin"), d.Fisier("lista angajati.bin"),
                                                    d.Fisier("luna curenta.bin")};
      Mesaje m;
      QString eroare;
      try {
        d.stat->IncarcaFisierele(kFolder, dinMemorie ? &octeti : nullptr);
      } catch (const platform::Exception& e) {
        eroare = QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
      }
      return std::make_tuple(m.shown, eroare, d.stat->FisiereDeteriorate, Copii(d, "luna curenta.bin"));
    };
    const auto deLaDisc = incarca(false);
    const auto dinMemorie = incarca(true);
    EXPECT_EQ(std::get<0>(dinMemorie).join("|").toStdString(), std::get<0>(deLaDisc).join("|").toStdString());
    EXPECT_EQ(std::get<1>(dinMemorie).toStdString(), std::get<1>(deLaDisc).toStdString());
    EXPECT_EQ(std::get<2>(dinMemorie), std::get<2>(deLaDisc));
    EXPECT_EQ(std::get<3>(dinMemorie), std::get<3>(deLaDisc));
    EXPECT_EQ(!std::get<1>(deLaDisc).isEmpty(), c.Taiat) << std::get<1>(deLaDisc).toStdString();
    // A refused month leaves the statement as it was.
    if (!c.Taiat) {
      EXPECT_EQ(std::get<2>(deLaDisc).isEmpty(), c.Fisier == nullptr);
    }
  }
}

// Each of the data files, damaged anew before each of ten starts (each load
// then save): ten copies, each holding the file as that start found it, each
// named in that start's message before it is written.
TEST(CopiiPastrate, TenStartsOnTenDamagesKeepTenOriginals) {
  struct Caz {
    const char* fisier;
  };
  for (const Caz c : {Caz{"luna curenta.bin"}, Caz{"lista angajati.bin"}, Caz{"salar.bin"}}) {
    SCOPED_TRACE(c.fisier);
    datatest::TInstitutieDemoPeDisc d;
    d.stat->IncarcaFisierele(kFolder);
    d.stat->SalveazaFisierele(kFolder);
    std::set<QByteArray> deteriorate;
    for (int start = 1; start <= 10; ++start) {
      // Bytes left over after the file's content: read, named, kept.
      const QByteArray stricat = d.Fisier(c.fisier) + QByteArray(start, char(0x40 + start));
      d.Scrie(c.fisier, stricat);
      deteriorate.insert(stricat);
      Mesaje m;
      d.stat->IncarcaFisierele(kFolder);
      const QString promis = start == 1 ? QStringLiteral("%1.corupt").arg(c.fisier)
                                        : QStringLiteral("%1.corupt.%2").arg(c.fisier).arg(start - 1);
      ASSERT_FALSE(m.shown.isEmpty());
      EXPECT_TRUE(m.shown.join("|").contains(promis)) << m.shown.join("|").toStdString();
      d.stat->SalveazaFisierele(kFolder);
      EXPECT_EQ(d.root.ReadFile(d.Cale(promis.toUtf8().constData())), stricat);
      EXPECT_NE(d.Fisier(c.fisier), stricat);
    }
    std::set<QByteArray> pastrate;
    for (const auto& [nume, bytes] : Copii(d, c.fisier)) pastrate.insert(bytes);
    EXPECT_EQ(pastrate, deteriorate);
    EXPECT_EQ(Copii(d, c.fisier).size(), 10u);
  }
}

// A folder where the copy would go, or a copy that cannot be written at all:
// the save goes on and writes the data files; the first takes the next name,
// the second is said in Romanian with its path.
TEST(CopiiPastrate, AnEntryInTheCopysPlaceNeverStopsTheSave) {
  datatest::TInstitutieDemoPeDisc d;
  d.stat->IncarcaFisierele(kFolder);
  d.stat->SalveazaFisierele(kFolder);
  const QByteArray bun = d.Fisier("luna curenta.bin");
  QDir().mkpath(d.root.Native(d.Cale("luna curenta.bin.corupt")));
  const QByteArray stricat = bun + "XYZ";
  d.Scrie("luna curenta.bin", stricat);
  {
    Mesaje m;
    d.stat->IncarcaFisierele(kFolder);
    ASSERT_EQ(m.shown.size(), 1);
    EXPECT_TRUE(m.shown[0].contains("luna curenta.bin.corupt.1")) << m.shown[0].toStdString();
    EXPECT_NO_THROW(d.stat->SalveazaFisierele(kFolder));
    EXPECT_EQ(m.shown.size(), 1);
  }
  EXPECT_EQ(d.root.ReadFile(d.Cale("luna curenta.bin.corupt.1")), stricat);
  EXPECT_EQ(d.Fisier("luna curenta.bin"), bun);
  EXPECT_TRUE(QFileInfo(d.root.Native(d.Cale("luna curenta.bin.corupt"))).isDir());

  // Every write of the copy fails: the user is told where and why, once, and
  // the data files are saved all the same.
  d.Scrie("luna curenta.bin", stricat + "Q");
  Mesaje m;
  d.stat->IncarcaFisierele(kFolder);
  const qint64 marimeCopie = stricat.size() + 1;
  platform::SetWriteFault([&](int, qint64 marime) -> qint64 { return marime == marimeCopie ? -1 : marime; });
  EXPECT_NO_THROW(d.stat->SalveazaFisierele(kFolder));
  platform::SetWriteFault({});
  ASSERT_EQ(m.shown.size(), 2);
  EXPECT_TRUE(m.shown[1].contains(d.Cale("luna curenta.bin.corupt.2"))) << m.shown[1].toStdString();
  EXPECT_TRUE(m.shown[1].contains(QStringLiteral("nu a putut fi scrisă"))) << m.shown[1].toStdString();
  EXPECT_EQ(d.Fisier("luna curenta.bin"), bun);
  d.stat->SalveazaFisierele(kFolder);
  EXPECT_EQ(m.shown.size(), 2);
}

// The copy helper alone: a file left as it is is kept once, whichever copy
// holds its bytes; names are found without regard to case; a file that
// cannot be read is said, nothing raised.
TEST(CopiiPastrate, AFileLeftInPlaceIsKeptOnce) {
  testsupport::TempRoot root;
  const QString f = QStringLiteral("C:\\Date\\date.txt");
  root.WriteFile(f, "unu");
  const foundation::TCopieDeteriorata a = foundation::PastreazaCopiaDeteriorata(f);
  EXPECT_TRUE(a.Scrisa);
  EXPECT_EQ(a.Cale, f + ".corupt");
  const foundation::TCopieDeteriorata b = foundation::PastreazaCopiaDeteriorata(f);
  EXPECT_FALSE(b.Scrisa);
  EXPECT_EQ(b.Cale, a.Cale);
  root.WriteFile(f, "doi");
  EXPECT_EQ(foundation::NumeleCopieiDeteriorate(f), f + ".corupt.1");
  EXPECT_EQ(foundation::PastreazaCopiaDeteriorata(f).Cale, f + ".corupt.1");
  // Back to the first damage: its copy is still there.
  root.WriteFile(f, "unu");
  EXPECT_EQ(foundation::PastreazaCopiaDeteriorata(f).Cale, f + ".corupt");
  // Another letter case is the same name; a name past the copies' pattern
  // is not a copy.
  root.WriteFile(QStringLiteral("C:\\Date\\DATE.TXT.CORUPT.7"), "alt");
  root.WriteFile(QStringLiteral("C:\\Date\\date.txt.corupt.x"), "trei");
  root.WriteFile(f, "trei");
  EXPECT_EQ(foundation::PastreazaCopiaDeteriorata(f).Cale, f + ".corupt.8");
  const foundation::TCopieDeteriorata lipsa = foundation::PastreazaCopiaDeteriorata("C:\\Date\\nu.txt");
  EXPECT_FALSE(lipsa.Pastrata());
  EXPECT_TRUE(lipsa.Eroare.contains("C:\\Date\\nu.txt")) << lipsa.Eroare.toStdString();
}

// A kept copy is never replaced: a free name is found by trying it, so a
// copy numbered past the last number, or a link or a FIFO under the next
// name, neither makes a later copy replace an earlier one nor lets one be
// written through a link.
TEST(CopiiPastrate, AFreeNameIsFoundByTryingIt) {
  testsupport::TempRoot root;
  const QString f = QStringLiteral("C:\\Date\\date.txt");
  root.WriteFile(QStringLiteral("C:\\Date\\date.txt.corupt.999999999"), "cel mai mare");
  QStringList cai;
  for (const char* continut : {"unu", "doi", "trei"}) {
    root.WriteFile(f, continut);
    // The name a message promises is the one the copy then takes.
    const QString promis = foundation::NumeleCopieiDeteriorate(f);
    const foundation::TCopieDeteriorata c = foundation::PastreazaCopiaDeteriorata(f);
    ASSERT_TRUE(c.Scrisa) << continut << ": " << c.Eroare.toStdString();
    EXPECT_EQ(c.Cale, promis);
    EXPECT_FALSE(cai.contains(c.Cale)) << c.Cale.toStdString();
    EXPECT_EQ(root.ReadFile(c.Cale), continut);
    cai << c.Cale;
  }
  for (const QString& c : cai) EXPECT_FALSE(root.ReadFile(c).isEmpty()) << c.toStdString();
  EXPECT_EQ(root.ReadFile(QStringLiteral("C:\\Date\\date.txt.corupt.999999999")), "cel mai mare");

  testsupport::Outside afara;
  const QByteArray inainte = afara.Hash();
  for (testsupport::Plant p : testsupport::AllPlants()) {
    const QString g = QStringLiteral("C:\\Date\\alt %1.txt").arg(int(p));
    root.WriteFile(g, "stricat");
    ASSERT_TRUE(testsupport::PlantAt(root.Native(g + ".corupt"), p, afara));
    const foundation::TCopieDeteriorata c = foundation::PastreazaCopiaDeteriorata(g);
    EXPECT_TRUE(c.Scrisa) << testsupport::PlantName(p);
    EXPECT_EQ(c.Cale, g + ".corupt.1") << testsupport::PlantName(p);
    EXPECT_EQ(testsupport::KindAt(root.Native(g + ".corupt")), testsupport::PlantedKind(p));
  }
  EXPECT_EQ(afara.Hash(), inainte);
}

}  // namespace copiipastrate
