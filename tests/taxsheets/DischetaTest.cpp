// The copy to the diskette in the mapped A: with its questions and its
// read-back check; the refusals of a real drive come from the operations seam.
#include <gtest/gtest.h>

#include <QDir>
#include <deque>

#include "platform/MessageSink.h"
#include "taxsheets/Utilitare.h"
#include "tests/platform/StderrCapture.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;

namespace {

// Answers the questions in order and records every text asked or shown.
class Raspunsuri {
 public:
  // The handler captures this object, so the object must stay in place while it is installed.
  // SetQuestionHandler hands back the handler it replaces, which the destructor needs.
  explicit Raspunsuri(std::deque<int> r) : raspunsuri_(std::move(r)) {
    vechi_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Intrebari.push_back(q.Lines.join(QLatin1Char('\n')));
      // A text with one button or none is a plain message: it is recorded but takes no answer from
      // the script.
      if (q.Buttons.size() <= 1) return 1;
      // A script that has run out answers 0, since front() on an empty deque is undefined.
      if (raspunsuri_.empty()) return 0;
      const int r = raspunsuri_.front();
      raspunsuri_.pop_front();
      return r;
    });
  }
  // The installed handler points into this object, so the earlier one has to be back before the
  // object is gone.
  ~Raspunsuri() { platform::SetQuestionHandler(vechi_); }
  QStringList Intrebari;

 private:
  std::deque<int> raspunsuri_;
  platform::QuestionHandler vechi_;
};

// Gives a test its own temporary root, with the source file on C: and an empty folder "a" that
// serves as drive A:.
struct Dischete {
  Dischete() {
    root.WriteFile(QStringLiteral("C:\\Temp\\sursa.txt"), QByteArray("date de test\r\n"));
    QDir().mkpath(root.Root() + QStringLiteral("/a"));
  }
  // Operations installed by a test can hold references to its locals, such as stari or scrise, so
  // they are cleared before another test can call them.
  ~Dischete() { StabilesteOperatiiDischeta({}); }
  testsupport::TempRoot root;
  const QString sursa = QStringLiteral("C:\\Temp\\sursa.txt");
  const QString dest = QStringLiteral("A:\\210_2010_1234567.txt");
};

const QString kIntroduceti = QStringLiteral("Introduceti o discheta in unitate.");
const QString kContine =
    QStringLiteral("Discheta contine date. Doriti sa stergeti datele existente si sa copiati peste?");
// In the cases below 1 gives up here and 2 tries again, the other way round from kIntroduceti,
// where 1 goes on and 2 cancels.
const QString kAlta = QStringLiteral("Va rugam introduceti in unitate o alta discheta sau apasati \"Renunt\"");
const QString kSucces = QStringLiteral("Copierea pe discheta s-a finalizat cu succes.");

}  // namespace

// A total equal to the capacity is still copied; one byte more is refused, and the user is not
// asked for a diskette first.
TEST(Dischete, TheCapacityIsCheckedBeforeAnyQuestion) {
  Dischete d;
  for (long long total : {kCapacitateDischeta, kCapacitateDischeta + 1}) {
    d.root.WriteFile(QStringLiteral("C:\\Temp\\a.bin"), QByteArray(1000000, 'a'));
    // The second file takes the rest of the total, so neither file is over the capacity alone and
    // the refusal has to come from the sum.
    d.root.WriteFile(QStringLiteral("C:\\Temp\\b.bin"), QByteArray(int(total - 1000000), 'b'));
    Raspunsuri r({1});
    const QStringList surse{QStringLiteral("C:\\Temp\\a.bin"), QStringLiteral("C:\\Temp\\b.bin")};
    const QStringList dest{QStringLiteral("A:\\a.bin"), QStringLiteral("A:\\b.bin")};
    if (total == kCapacitateDischeta) {
      CopiazaFisierePeDischeta(surse, dest);
      EXPECT_EQ(r.Intrebari, (QStringList{kIntroduceti, kSucces}));
      EXPECT_EQ(d.root.ReadFile(QStringLiteral("A:\\b.bin")).size(), total - 1000000);
    } else {
      try {
        CopiazaFisierePeDischeta(surse, dest);
        ADD_FAILURE();
      } catch (const KytException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Nu pot copia pe discheta; Dimensiunea fisierelor depaseste capacitatea "
                                              "totala a dischetei!"));
      }
      EXPECT_TRUE(r.Intrebari.isEmpty());
    }
    // Both passes share one drive folder, so copies left by the first would be existing files to
    // the second. After a refusal there is nothing to remove, and the result is ignored.
    QFile::remove(d.root.Native(QStringLiteral("A:\\a.bin")));
    QFile::remove(d.root.Native(QStringLiteral("A:\\b.bin")));
  }
}

// The second case pairs an existing source with no destination, so that only the count is wrong.
TEST(Dischete, ArgumentsAreChecked) {
  Dischete d;
  Raspunsuri r({1});
  struct Caz {
    QStringList surse, dest;
    QString mesaj;
  } cazuri[] = {
      {{QStringLiteral("C:\\Temp\\nu.txt")}, {d.dest}, QStringLiteral("Fisierul C:\\Temp\\nu.txt nu exista!")},
      {{d.sursa}, {}, QStringLiteral("Numarul destinatiilor nu este egal cu numarul surselor")},
  };
  for (const Caz& c : cazuri) {
    try {
      CopiazaFisierePeDischeta(c.surse, c.dest);
      ADD_FAILURE() << c.mesaj.toStdString();
    } catch (const KytException& e) {
      EXPECT_EQ(e.Message(), c.mesaj);
    }
  }
  EXPECT_TRUE(r.Intrebari.isEmpty());
}

TEST(Dischete, DriveStatesAndExistingFiles) {
  struct Caz {
    const char* nume;
    // In this table state 2 lets the copy go on, 0 leads to the text about a missing diskette and
    // 1 to the one about a defective diskette.
    std::deque<int> stari;  // the drive's states, one per look
    bool existaDeja;
    // Taken in order by the texts that offer a choice. For {1, 2, 2, 1}: 1 accepts kIntroduceti, 2
    // is No to kContine, 2 is Retry at kAlta, and 1 is Yes when kContine comes again.
    std::deque<int> raspunsuri;
    QStringList intrebari;  // texts asked and shown, in order (first lines only)
    bool copiat;
  } cazuri[] = {
      {"ready, empty", {2}, false, {1}, {kIntroduceti, kSucces}, true},
      {"cancelled at once", {2}, false, {2}, {kIntroduceti}, false},
      {"overwrite", {2}, true, {1, 1}, {kIntroduceti, kContine, kSucces}, true},
      {"No then Retry then Yes", {2, 2}, true, {1, 2, 2, 1}, {kIntroduceti, kContine, kAlta, kContine, kSucces}, true},
      {"No then Cancel", {2}, true, {1, 2, 1}, {kIntroduceti, kContine, kAlta}, false},
      {"no diskette, then one",
       {0, 2},
       false,
       {1, 1},
       {kIntroduceti, QStringLiteral("Nu exista nici o discheta"), kSucces},
       true},
      {"defective, cancelled",
       {1},
       false,
       {1, 2},
       {kIntroduceti, QStringLiteral("Discheta din unitate este defecta")},
       false},
  };
  for (Caz& c : cazuri) {
    Dischete d;
    const QByteArray vechi("continut vechi");
    if (c.existaDeja) d.root.WriteFile(d.dest, vechi);
    OperatiiDischeta op = OperatiiDischeta::Implicite();
    std::deque<int> stari = c.stari;
    op.StareUnitateA = [&stari] {
      const int s = stari.front();
      // The last state is kept and repeated, so {0, 2} gives 0, 2, 2 and so on, and front() never
      // meets an empty deque however often the drive is looked at.
      if (stari.size() > 1) stari.pop_front();
      return s;
    };
    StabilesteOperatiiDischeta(op);
    Raspunsuri r(c.raspunsuri);
    CopiazaFisierPeDischeta(d.sursa, d.dest);
    // An ASSERT, because the loop below indexes the recorded texts by the expected count.
    ASSERT_EQ(r.Intrebari.size(), c.intrebari.size()) << c.nume << ": " << r.Intrebari.join("|").toStdString();
    for (int i = 0; i < c.intrebari.size(); ++i)
      EXPECT_TRUE(r.Intrebari[i].startsWith(c.intrebari[i])) << c.nume << " " << i;
    // Three outcomes: a copy leaves the source's bytes, a copy given up leaves the old file
    // untouched, and with no old file nothing may appear on the drive.
    if (c.copiat || c.existaDeja)
      EXPECT_EQ(d.root.ReadFile(d.dest), c.copiat ? d.root.ReadFile(d.sursa) : vechi) << c.nume;
    else
      EXPECT_FALSE(platform::FileExists(d.dest)) << c.nume;
  }
}

// The failures end in two ways: a refused delete is shown as a message and the call returns, while
// a bad write or read-back is raised as KytException.
TEST(Dischete, ARefusedDeleteAndABadReadBack) {
  {
    Dischete d;
    d.root.WriteFile(d.dest, "vechi");
    OperatiiDischeta op = OperatiiDischeta::Implicite();
    op.Sterge = [](const QString&) { return false; };  // write-protected
    StabilesteOperatiiDischeta(op);
    // The first answer accepts the diskette, the second agrees to overwrite the old file.
    Raspunsuri r({1, 1});
    CopiazaFisierPeDischeta(d.sursa, d.dest);
    EXPECT_EQ(r.Intrebari.last(), QStringLiteral("Nu pot sterge fisierul A:\\210_2010_1234567.txt. Discheta este "
                                                 "protejata la scriere."));
    EXPECT_FALSE(r.Intrebari.contains(kSucces));
    EXPECT_EQ(d.root.ReadFile(d.dest), QByteArray("vechi"));
  }
  struct Caz {
    const char* nume;
    // The same operation serves both directions, to the diskette and back to a "test_" file in
    // C:\Temp, so the target path tells a case which one it is spoiling.
    std::function<void(const QString&, const QString&)> copiaza;
    QString mesaj;
  } cazuri[] = {
      {"one byte differs",
       [](const QString& s, const QString& t) {
         CitesteFisierIntreg(s, t);
         if (t.startsWith(QStringLiteral("C:\\Temp\\test_"))) {
           QFile f(platform::NativePath(t));
           f.open(QIODevice::ReadWrite);
           // Overwrites the fourth byte of the read-back, turning "date" into "datX". The length
           // stays 14 bytes, so only a comparison of the contents can notice it.
           f.seek(3);
           f.write("X");
         }
       },
       QStringLiteral(
           "Copierea pe discheta a esuat. Discheta este defecta - inlocuiti discheta si incercati inca o data!")},
      {"nothing written",
       [](const QString& s, const QString& t) {
         // The write to the diskette does nothing and reports nothing, so the failure must be
         // found from what is on the drive.
         if (!t.startsWith(QStringLiteral("A:"))) CitesteFisierIntreg(s, t);
       },
       QStringLiteral("Copierea pe discheta a esuat. Discheta este protejata la scriere sau este defecta.")},
      {"read-back shorter",
       [](const QString& s, const QString& t) {
         CitesteFisierIntreg(s, t);
         if (t.startsWith(QStringLiteral("C:\\Temp\\test_"))) QFile(platform::NativePath(t)).resize(4);
       },
       QStringLiteral(
           "Copierea pe discheta a esuat. Discheta este defecta - inlocuiti discheta si incercati inca o data!")},
  };
  for (const Caz& c : cazuri) {
    Dischete d;
    OperatiiDischeta op = OperatiiDischeta::Implicite();
    op.Copiaza = c.copiaza;
    StabilesteOperatiiDischeta(op);
    Raspunsuri r({1});
    try {
      CopiazaFisierPeDischeta(d.sursa, d.dest);
      ADD_FAILURE() << c.nume;
    } catch (const KytException& e) {
      EXPECT_EQ(e.Message(), c.mesaj) << c.nume;
    }
    EXPECT_FALSE(r.Intrebari.contains(kSucces));
    // The temporary read-back file is gone in every case.
    EXPECT_TRUE(QDir(d.root.Native(QStringLiteral("C:\\Temp"))).entryList({QStringLiteral("test_*")}).isEmpty())
        << c.nume;
  }
}

TEST(Dischete, HeadlessRunsToItsEnd) {
  Dischete d;
  testsupport::ScopedEnv headless("QUENDEL_HEADLESS", "1");
  // No Raspunsuri is installed here, so the answers come from the environment: the first for the
  // diskette, the second for overwriting the existing file.
  testsupport::ScopedEnv answers("QUENDEL_ANSWERS", "1,1");
  platform::ResetHeadlessAnswers();
  d.root.WriteFile(d.dest, "vechi");
  testsupport::StderrCapture err;
  CopiazaFisierPeDischeta(d.sursa, d.dest);
  const QByteArray text = err.Text();
  EXPECT_TRUE(text.contains("MSG|Fise fiscale|Discheta contine date.")) << text.toStdString();
  EXPECT_TRUE(text.contains("MSG|Fise fiscale|Copierea pe discheta s-a finalizat cu succes.")) << text.toStdString();
  EXPECT_EQ(d.root.ReadFile(d.dest), d.root.ReadFile(d.sursa));
}

// The diskette's previous tax-office file stays until the new one is whole
// on the diskette and read back: a copy that fails leaves it as it was.
TEST(Dischete, TheOldFileGoesOnlyForAWholeNewOne) {
  struct Caz {
    const char* nume;
    // Null means the plain copy by CitesteFisierIntreg.
    std::function<void(const QString&, const QString&)> copiaza;
    std::function<bool(const QString&, const QString&)> redenumeste;
    bool reusit;
  } cazuri[] = {
      {"whole", nullptr, nullptr, true},
      {"cut short on the diskette",
       [](const QString& s, const QString& t) {
         CitesteFisierIntreg(s, t);
         // The copy itself reports no error; 3 of the 14 bytes stay on the diskette, and the check
         // afterwards has to find it.
         if (t.startsWith(QStringLiteral("A:"))) QFile(platform::NativePath(t)).resize(3);
       },
       nullptr, false},
      {"nothing reaches the diskette",
       [](const QString& s, const QString& t) {
         if (!t.startsWith(QStringLiteral("A:"))) CitesteFisierIntreg(s, t);
       },
       nullptr, false},
      {"the read-back differs",
       [](const QString& s, const QString& t) {
         CitesteFisierIntreg(s, t);
         if (t.startsWith(QStringLiteral("C:\\Temp\\test_"))) QFile(platform::NativePath(t)).resize(1);
       },
       nullptr, false},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    Dischete d;
    const QByteArray vechi("fisierul de anul trecut, intreg");
    d.root.WriteFile(d.dest, vechi);
    OperatiiDischeta op = OperatiiDischeta::Implicite();
    std::vector<QString> scrise;
    // Wraps the case's copy to note each target path, which lets the test prove that the
    // destination was never written directly.
    op.Copiaza = [&](const QString& s, const QString& t) {
      scrise.push_back(t);
      c.copiaza ? c.copiaza(s, t) : CitesteFisierIntreg(s, t);
    };
    StabilesteOperatiiDischeta(op);
    Raspunsuri r({1, 1});
    try {
      CopiazaFisierPeDischeta(d.sursa, d.dest);
      EXPECT_TRUE(c.reusit);
    } catch (const KytException& e) {
      EXPECT_FALSE(c.reusit) << e.Message().toStdString();
    }
    // Never written over the destination itself.
    for (const QString& t : scrise) EXPECT_NE(t, d.dest);
    // Either the whole new file or the whole old one, never a mixture.
    EXPECT_EQ(d.root.ReadFile(d.dest), c.reusit ? d.root.ReadFile(d.sursa) : vechi);
    EXPECT_EQ(r.Intrebari.contains(kSucces), c.reusit);
    EXPECT_FALSE(platform::FileExists(d.dest + QStringLiteral(".tmp")));
  }
}

// Whatever stops a copy after it began writing beside the destination, the
// new "<name>.tmp" is taken off the diskette: nothing else would remove it.
TEST(Dischete, AFailedCopyLeavesNoTemporaryOnTheDiskette) {
  const QString esec =
      QStringLiteral("Copierea pe discheta a esuat. Discheta este protejata la scriere sau este defecta.");
  struct Caz {
    const char* nume;
    // Replaces one operation in the set given by Implicite before it is installed.
    std::function<void(OperatiiDischeta&)> strica;
    QString mesaj;     // the failure raised; empty: a message shown, nothing raised
    // False for the refused rename: that step comes after the old file has been deleted.
    bool vechiRamane;  // the diskette's previous file is still there
  } cazuri[] = {
      {"the copy stops midway",
       [](OperatiiDischeta& op) {
         op.Copiaza = [](const QString& s, const QString& t) {
           if (!t.startsWith(QStringLiteral("A:"))) return CitesteFisierIntreg(s, t);
           QFile f(platform::NativePath(t));
           f.open(QIODevice::WriteOnly);
           f.write("date");
           // Leaves 4 bytes on the drive before throwing. The QFile is closed as the exception
           // passes, so the unfinished file can still be deleted.
           throw KytException(QStringLiteral("Am incercat sa citesc 2048 bytes; Am reusit sa citesc numai 4 bytes"));
         };
       },
       QStringLiteral("Am incercat sa citesc 2048 bytes; Am reusit sa citesc numai 4 bytes"), true},
      {"the read-back cannot be made",
       [](OperatiiDischeta& op) {
         op.Copiaza = [](const QString& s, const QString& t) {
           // Reading from A: is the way back. The expected message names the ".tmp" file, which
           // shows that the check reads the new file before it takes the destination's name.
           if (s.startsWith(QStringLiteral("A:"))) throw KytException(QStringLiteral("Nu pot deschide ") + s);
           CitesteFisierIntreg(s, t);
         };
       },
       QStringLiteral("Nu pot deschide A:\\210_2010_1234567.txt.tmp"), true},
      {"the old file cannot be deleted",
       [](OperatiiDischeta& op) {
         // Deleting the ".tmp" still works and any other path is refused, so the case separates
         // the old file's deletion from the cleaning up.
         op.Sterge = [](const QString& p) { return p.endsWith(QStringLiteral(".tmp")) && platform::DeleteFile(p); };
       },
       QString(), true},
      {"the rename is refused",
       [](OperatiiDischeta& op) { op.Redenumeste = [](const QString&, const QString&) { return false; }; }, esec,
       false},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    Dischete d;
    d.root.WriteFile(d.dest, "vechi");
    OperatiiDischeta op = OperatiiDischeta::Implicite();
    c.strica(op);
    StabilesteOperatiiDischeta(op);
    Raspunsuri r({1, 1});
    try {
      CopiazaFisierPeDischeta(d.sursa, d.dest);
      // Returning normally is right only for the case without an expected failure, where the
      // refusal is shown as a message.
      EXPECT_TRUE(c.mesaj.isEmpty());
    } catch (const KytException& e) {
      EXPECT_EQ(e.Message(), c.mesaj);
    }
    EXPECT_FALSE(r.Intrebari.contains(kSucces));
    EXPECT_FALSE(platform::FileExists(d.dest + QStringLiteral(".tmp")));
    // Looks in the folder behind A: for leftovers under the other temporary suffix as well.
    EXPECT_TRUE(QDir(d.root.Root() + QStringLiteral("/a")).entryList({QStringLiteral("*.partial")}).isEmpty());
    if (c.vechiRamane) {
      EXPECT_EQ(d.root.ReadFile(d.dest), QByteArray("vechi"));
    }
  }
}
