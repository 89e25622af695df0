#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>

#include "calculation/SteaguriTemporare.h"
#include "data/Configurare.h"
#include "data/LunaCurenta.h"
#include "platform/AtomicFile.h"
#include "platform/FolderLock.h"
#include "shell/Anunturi.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/ShellTestSupport.h"

namespace shell {
namespace {

using test::ShellFixture;

TEST(TextSalvare, SecondsAndMillisecondsWithoutLeadingZeros) {
  EXPECT_EQ(TextSalvare("Autosalvat in ", 7), "Autosalvat in 0 secunde 7 milisecunde");
  EXPECT_EQ(TextSalvare("Salvat MANUAL in ", 1042), "Salvat MANUAL in 1 secunde 42 milisecunde");
  EXPECT_EQ(TextSalvare("Autosalvat in ", 61005), "Autosalvat in 1 secunde 5 milisecunde");
}

using Salvare = ShellFixture;

bool CitesteOrdinul(void* c) {
  return static_cast<data::TStructuraConfigurare*>(c)->Inregistrare()->GetNuAplicOrdinul42din20101();
}
void ScrieOrdinul(void* c, bool v) {
  static_cast<data::TStructuraConfigurare*>(c)->Inregistrare()->SetNuAplicOrdinul42din20101(v);
}

TEST_F(Salvare, AFlagForcedByAnEvaluationIsSavedWithItsRealValue) {
  calculation::TImageColection& a = Porneste(0);
  data::TStructuraConfigurare& cfg = *a.Configurare();
  ASSERT_FALSE(cfg.Inregistrare()->GetNuAplicOrdinul42din20101());
  {
    // As an evaluation holds it while a message box runs the event loop.
    calculation::TSteagTemporar fortat(&cfg, CitesteOrdinul, ScrieOrdinul, true);
    EXPECT_TRUE(SalvarePeriodica(false));
    EXPECT_TRUE(cfg.Inregistrare()->GetNuAplicOrdinul42din20101());  // still forced for the evaluation
  }
  calculation::TImageColection& citit = calculation::CreeazaStatDePlata(kA);
  EXPECT_FALSE(citit.Configurare()->Inregistrare()->GetNuAplicOrdinul42din20101());
}

// A save shows its notice and its sliding marker, which close themselves in
// a few seconds; the program's end frees those still on the screen, and a
// second call finds none.
TEST_F(Salvare, TheNoticesOfASaveAreFreedAtTheProgramsEnd) {
  Porneste(0);
  const auto anunturi = [] {
    QList<QPointer<QWidget>> l;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TForm35*>(w) || qobject_cast<TForm36*>(w)) l << w;
    return l;
  };
  ASSERT_TRUE(anunturi().isEmpty());
  ASSERT_TRUE(SalvarePeriodica(true));
  const QList<QPointer<QWidget>> aratate = anunturi();
  ASSERT_EQ(aratate.size(), 2);
  for (const QPointer<QWidget>& w : aratate) EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(InchideAnunturile(), 2);
  for (const QPointer<QWidget>& w : aratate) EXPECT_TRUE(w.isNull());
  EXPECT_EQ(InchideAnunturile(), 0);
}

TEST_F(Salvare, AutosalveazaAnswersWhetherAllThreeFilesWereSaved) {
  Porneste(0);
  EXPECT_TRUE(Autosalveaza("?"));
  ASSERT_EQ(Anunturi.size(), 1);
  SchimbareInCurs = true;  // the savers refuse themselves
  EXPECT_FALSE(Autosalveaza("!"));
  SchimbareInCurs = false;
  EXPECT_EQ(Anunturi.size(), 1);
  // The refusal, and that the command which asked for the save stops.
  ASSERT_EQ(Mesaje.size(), 1);
  EXPECT_TRUE(Mesaje[0].contains("NU salvez automat")) << Mesaje[0].toStdString();
  EXPECT_TRUE(Mesaje[0].contains(QStringLiteral("Comanda a fost oprită"))) << Mesaje[0].toStdString();
}

// The three files are one group at every save: when one of them cannot be
// written none is, the failure is reported once, and memory keeps the edit.
TEST_F(Salvare, AFailedSaveWritesNoneOfTheThreeFilesAndIsReported) {
  calculation::TImageColection& a = Porneste(0);
  const QByteArray salar = root.ReadFile(QString(kA) + "salar.bin");
  const QByteArray luna = root.ReadFile(QString(kA) + "luna curenta.bin");
  a.DateLunaCurenta().FZileLucratoare = 5;
  a.Configurare()->Inregistrare()->SetAutosalvare1(!a.Configurare()->Inregistrare()->GetAutosalvare1());
  // The employee file cannot be replaced: a folder stands in its place.
  Sterge(kA, "lista angajati.bin");
  QDir().mkpath(root.Native("C:\\Quendel\\A\\lista angajati.bin"));
  EXPECT_FALSE(SalveazaLaIesire());
  ASSERT_EQ(Mesaje.size(), 1);
  EXPECT_TRUE(Mesaje[0].contains("\n\r")) << Mesaje[0].toStdString();  // class name, LF CR, message
  // The timer's and F12's save say it in their own message.
  for (bool manual : {false, true}) {
    Mesaje.clear();
    EXPECT_FALSE(SalvarePeriodica(manual));
    ASSERT_EQ(Mesaje.size(), 1);
    EXPECT_TRUE(Mesaje[0].startsWith(QStringLiteral("Fişierele de date nu au putut fi salvate")))
        << Mesaje[0].toStdString();
  }
  EXPECT_TRUE(Anunturi.isEmpty());
  EXPECT_EQ(root.ReadFile(QString(kA) + "salar.bin"), salar);
  EXPECT_EQ(root.ReadFile(QString(kA) + "luna curenta.bin"), luna);
  EXPECT_EQ(QDir(root.Native(kA)).entryList({"*.new", "*.commit"}, QDir::Files), QStringList());
  EXPECT_EQ(a.DateLunaCurenta().FZileLucratoare, 5);
}

// A lock another program took over refuses every save after it; the timer's
// saves say so once, not at every autosave that follows.
TEST_F(Salvare, ALockTakenOverIsToldByTheFirstRefusedAutosaveOnly) {
  calculation::TImageColection& a = Porneste(0);
  a.DateLunaCurenta().FZileLucratoare = 5;
  platform::FolderLock blocare;
  ASSERT_EQ(blocare.Take(kA, "zev"), platform::FolderLock::Result::Taken);
  {
    // Rewritten in place, as another machine's take on a share does.
    QFile f(root.Native(QString(kA) + "quendel.lock"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray text = f.readAll();
    text.replace(QRegularExpression("calculator=[^\r\n]*").match(QString::fromUtf8(text)).captured().toUtf8(),
                 "calculator=altcalculator");
    ASSERT_TRUE(f.seek(0));
    f.write(text);
    f.resize(text.size());
  }
  ASSERT_TRUE(platform::FolderLock::TakenOver(root.Native(kA)).has_value());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(SalvarePeriodica(false));
  ASSERT_EQ(Mesaje.size(), 1) << Mesaje.join('|').toStdString();
  EXPECT_TRUE(Mesaje[0].contains("altcalculator")) << Mesaje[0].toStdString();
}

// A save that fails while an earlier one stands half finished on the disk
// (its marker beside the files, some of them new already) says so, never
// that the disk holds the files saved before.
TEST_F(Salvare, AFailedSaveBesideAHalfFinishedOneSaysWhatTheDiskHolds) {
  calculation::TImageColection& a = Porneste(0);
  a.DateLunaCurenta().FZileLucratoare = 5;
  a.Configurare()->Inregistrare()->SetAutosalvare1(!a.Configurare()->Inregistrare()->GetAutosalvare1());
  auto marcaje = [this] { return QDir(root.Native(kA)).entryList({"*.commit"}, QDir::Files); };
  // A save stopped after its marker: the first call that fails after it.
  bool decisa = false;
  for (int k = 1; k < 60 && !decisa; ++k) {
    platform::SetWriteFault([k](int call, qint64 size) { return call > k ? -1 : size; });
    EXPECT_FALSE(SalvarePeriodica(false));
    decisa = platform::LastGroupSaveDecided();
  }
  platform::SetWriteFault({});
  ASSERT_TRUE(decisa);
  ASSERT_FALSE(marcaje().isEmpty());
  // A later save that fails before it finishes anything.
  platform::SetWriteFault([](int, qint64) { return qint64(-1); });
  Mesaje.clear();
  EXPECT_FALSE(SalvarePeriodica(false));
  platform::SetWriteFault({});
  ASSERT_FALSE(marcaje().isEmpty());
  ASSERT_EQ(Mesaje.size(), 1);
  EXPECT_FALSE(Mesaje[0].contains(QStringLiteral("pe disc au rămas fişierele salvate anterior")))
      << Mesaje[0].toStdString();
  EXPECT_TRUE(Mesaje[0].contains(QStringLiteral("salvarea va fi terminată"))) << Mesaje[0].toStdString();
}

// A dead save's marker whose completion stops at a rename (the disk refuses
// it) names the file it stopped at, never the file the marker stands
// beside, says which files are the new ones already and which the older
// ones still, and keeps the marker: once the disk takes the rename the next
// start finishes the save and reads the new set.
TEST_F(Salvare, AnInterruptedSaveThatCannotBeFinishedNamesWhatTheDiskHolds) {
  const QString salvare = QStringLiteral("~altamasina~4242");
  const struct {
    const char* Ce;
    QStringList Noi;  // renamed by the save before it was killed
    QString Oprit;    // the first file the completion cannot rename
    QString Spus;     // what the disk holds, as said
  } cazuri[] = {
      {"two new files beside the old month",
       {"salar.bin", "lista angajati.bin"},
       "luna curenta.bin",
       QStringLiteral("fişierele \"salar.bin\" şi \"lista angajati.bin\" sunt deja cele noi, din salvarea "
                      "întreruptă, iar fişierul \"luna curenta.bin\" este încă cel de dinainte")},
      {"one new file",
       {"salar.bin"},
       "lista angajati.bin",
       QStringLiteral("fişierul \"salar.bin\" este deja cel nou, din salvarea întreruptă, iar fişierele \"lista "
                      "angajati.bin\" şi \"luna curenta.bin\" sunt încă cele de dinainte")},
  };
  for (const auto& c : cazuri) {
    SCOPED_TRACE(c.Ce);
    calculation::ElibereazaStatele();
    tools::ScrieInstitutiaDemo(kA);
    test::SalvareIntrerupta s(root, kA);
    s.Lasa(salvare);
    for (const QString& n : c.Noi) {
      if (n == "salar.bin") continue;  // renamed by Lasa
      ASSERT_TRUE(QFile::remove(root.Native(kA + n)));
      ASSERT_TRUE(QFile::rename(root.Native(kA + n + "." + salvare + ".new"), root.Native(kA + n)));
    }
    // The disk refuses every write and rename.
    platform::SetWriteFault([](int, qint64) { return qint64(-1); });
    QString mesaj;
    try {
      Porneste(0);
    } catch (const platform::Exception& e) {
      mesaj = e.Message();
    }
    platform::SetWriteFault({});
    EXPECT_TRUE(mesaj.contains(QStringLiteral("\"%1%2\" nu poate fi scris").arg(kA, c.Oprit))) << mesaj.toStdString();
    EXPECT_FALSE(mesaj.contains(QStringLiteral("\"%1salar.bin\" nu poate fi scris").arg(kA))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(c.Spus)) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("Nimic din această salvare nu se pierde"))) << mesaj.toStdString();
    EXPECT_TRUE(QFile::exists(root.Native(kA + test::SalvareIntrerupta::Marcaj(salvare))));
    // The disk takes it again: the start completes the save.
    calculation::ElibereazaStatele();
    Porneste(0);
    for (const QString& n : test::SalvareIntrerupta::Nume)
      EXPECT_EQ(root.ReadFile(kA + n), s.Nou[n]) << n.toStdString();
    EXPECT_FALSE(QFile::exists(root.Native(kA + test::SalvareIntrerupta::Marcaj(salvare))));
  }
}

// The timer, F12, Autosalveaza and the shut-down write the three files as
// one group: while a group scope holds the writes back nothing reaches the
// disk, and its commit writes all three.
TEST_F(Salvare, EverySaveOfTheShellWritesTheThreeFilesAsOneGroup) {
  calculation::TImageColection& a = Porneste(0);
  const std::function<bool()> salvari[] = {[] { return SalvarePeriodica(false); },
                                           [] { return SalvarePeriodica(true); }, [] { return Autosalveaza("!"); },
                                           [] { return SalveazaLaIesire(); }, [] { return SalveazaCeleTreiFisiere(); }};
  // Each save a working day more than the lists' days need, so that the
  // month read back holds them as they are.
  int zile = a.DateLunaCurenta().FZileLucratoare;
  for (const auto& salveaza : salvari) {
    a.DateLunaCurenta().FZileLucratoare = ++zile;
    const QByteArray luna = root.ReadFile(QString(kA) + "luna curenta.bin");
    platform::FileGroup grup;
    ASSERT_TRUE(salveaza());
    for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin"})
      EXPECT_TRUE(grup.Paths().contains(QString(kA) + f)) << zile << " " << f;
    EXPECT_EQ(root.ReadFile(QString(kA) + "luna curenta.bin"), luna) << zile;
    grup.Commit();
    EXPECT_EQ(calculation::CreeazaStatDePlata(kA).DateLunaCurenta().FZileLucratoare, zile);
  }
  EXPECT_TRUE(Mesaje.isEmpty()) << Mesaje.join('|').toStdString();
}

// The journal of month closing and of the step back: what a start says for
// the month the data files are in.
TEST_F(Salvare, AnInterruptedMonthOperationIsToldWhileTheFilesAreStillInItsMonth) {
  struct Caz {
    QByteArray jurnal;
    int32_t luna, an;
    QString inceput;  // of the message, empty: none
    bool ramane;      // the journal stays
  };
  const Caz cazuri[] = {
      {"", 10, 2008, "", false},
      {"inchidere 10 2008\r\n", 10, 2008, QStringLiteral("Închiderea lunii 10/2008 a fost întreruptă"), true},
      {"pas inapoi 10 2008\r\n", 10, 2008, QStringLiteral("Pasul înapoi din luna 10/2008 a fost întrerupt"), true},
      {"inchidere 10 2008\r\n", 11, 2008, "", false},
      {"pas inapoi 10 2008\r\n", 9, 2008, "", false},
  };
  const QString jurnal = QString(kA) + "inchidere luna.jurnal";
  for (const Caz& c : cazuri) {
    if (!c.jurnal.isEmpty()) root.WriteFile(jurnal, c.jurnal);
    const QString mesaj = OperatiaLuniiIntrerupta(kA, c.luna, c.an);
    EXPECT_EQ(mesaj.left(c.inceput.size()), c.inceput) << c.jurnal.toStdString();
    EXPECT_EQ(mesaj.isEmpty(), c.inceput.isEmpty()) << c.jurnal.toStdString();
    EXPECT_EQ(Exista(kA, "inchidere luna.jurnal"), c.ramane) << c.jurnal.toStdString();
    Sterge(kA, "inchidere luna.jurnal");
  }
  // The operation writes it and takes it away.
  IncepeOperatiaLunii(kA, TOperatieLuna::Inchidere, 12, 2009);
  EXPECT_FALSE(OperatiaLuniiIntrerupta(kA, 12, 2009).isEmpty());
  TerminaOperatiaLunii(kA);
  EXPECT_FALSE(Exista(kA, "inchidere luna.jurnal"));
}

TEST_F(Salvare, ReloadReadsTheFilesAgainIntoTheCurrentStatement) {
  calculation::TImageColection& a = Porneste(0);
  a.DateLunaCurenta().FZileLucratoare = 5;
  ReincarcaStatulCurent();
  EXPECT_EQ(a.DateLunaCurenta().ZileLucratoare(), 23);
  EXPECT_GT(a.LiniaDeCalcul.Count(), 0);
}

}  // namespace
}  // namespace shell
