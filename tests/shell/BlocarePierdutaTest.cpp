// zev running headless loses its institution's lock while its main menu is
// open: another machine takes the lock over, or the data folder is renamed
// away and a copy put at its path. The refresh finds it and the program says
// so at once (a MSG line while it still runs, not at its next save), and from
// then on nothing is written into the folder at that path.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <map>

#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace blocare_pierduta {

const QString kDate = "C:\\Quendel\\Demo\\";

// The folder's files and their digests.
std::map<QString, QByteArray> Fisiere(const testsupport::TempRoot& root, const QString& dosar) {
  std::map<QString, QByteArray> f;
  for (const QString& n : QDir(root.Native(dosar)).entryList(QDir::Files | QDir::Hidden))
    f[n] = QCryptographicHash::hash(root.ReadFile(dosar + n), QCryptographicHash::Sha1);
  return f;
}

// Reads the program's standard error until a line starts with `inceput`
// (bounded by the program's end or its hang); the lines read go to *linii.
bool Asteapta(QProcess& p, QString* linii, const QString& inceput) {
  testsupport::ProgressWatch limita(p.processId());
  for (;;) {
    *linii += QString::fromUtf8(p.readAllStandardError());
    for (const QString& l : linii->split('\n'))
      if (l.startsWith(inceput)) return true;
    if (limita.Hung()) return false;
    if (!p.waitForReadyRead(1000) && p.state() == QProcess::NotRunning) {
      *linii += QString::fromUtf8(p.readAllStandardError());
      return linii->contains('\n' + inceput) || linii->startsWith(inceput);
    }
  }
}


TEST(BlocarePierduta, ARunningZevIsToldAtTheRefreshAndWritesNothingMore) {
  struct Caz {
    const char* Ce;
    std::function<void(const testsupport::TempRoot&)> Schimba;
    QString Spus;  // the start of the message
  };
  const Caz cazuri[] = {
      {"another machine took the lock over",
       [](const testsupport::TempRoot& root) {
         QFile f(root.Native(kDate + "quendel.lock"));
         ASSERT_TRUE(f.open(QIODevice::ReadWrite));
         QByteArray text = f.readAll();
         text.replace("calculator=masinaA", "calculator=masinaB");
         // Rewritten in place, as another machine's take on a share did.
         ASSERT_TRUE(f.seek(0));
         f.write(text);
         f.resize(text.size());
       },
       QStringLiteral("MSG|Quendel|Unitatea din folderul C:\\Quendel\\Demo\\ a fost preluată de programul zev pe "
                      "calculatorul \"masinaB\"")},
      {"the data folder renamed away and a copy put at its path",
       [](const testsupport::TempRoot& root) {
         QProcess cp;
         cp.start("cp", {"-a", root.Native("C:\\Quendel\\Demo"), root.Native("C:\\Quendel\\Mutat")});
         ASSERT_TRUE(testsupport::WaitForEnd(cp));
         ASSERT_EQ(cp.exitCode(), 0);
         // The two folders change places at once: the copy stands at the
         // path, the folder zev took goes to the other name.
         ASSERT_EQ(::renameat2(AT_FDCWD, QFile::encodeName(root.Native("C:\\Quendel\\Mutat")).constData(), AT_FDCWD,
                               QFile::encodeName(root.Native("C:\\Quendel\\Demo")).constData(), RENAME_EXCHANGE),
                   0);
       },
       QStringLiteral("MSG|Quendel|Unitatea din folderul C:\\Quendel\\Demo\\ nu mai este ţinută de acest program: "
                      "folderul în care a fost deschisă a fost mutat sau redenumit, iar în locul lui se află acum "
                      "alt folder.")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.Ce);
    testsupport::TempRoot root;
    tools::OptiuniDemo o;
    o.IntervalAutoSalvare = 1;
    tools::ScrieInstitutiaDemo(kDate.toStdString(), o);
    root.WriteFile("C:\\Quendel\\ListaInfoUnitate.ini",
                   "[General]\r\nTotalUnitati=1\r\n[u0]\r\nDenumire=Scoala Demo\r\nPrefix BD=C:\\Quendel\\Demo\r\n");
    root.WriteFile("C:\\Quendel\\demo.txt",
                   "denumire \"Scoala Demo\"\r\ndirector \"Ion Pop\"\r\nsecretar \"Ana Ionescu\"\r\n"
                   "adresa \"C:\\Quendel\\Demo\\\"\r\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUENDEL_ROOT", root.Root());
    env.insert("QUENDEL_HEADLESS", "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QUENDEL_MACHINE", "masinaA");
    env.insert("QUENDEL_LOCK_REFRESH_MS", "100");
    // The menu stays open until the test ends the program.
    env.insert("QUENDEL_MENU_MS", "120000");
    for (const char* n : {"QUENDEL_PASSWORD", "QUENDEL_INSTITUTION", "QUENDEL_ANSWERS"}) env.remove(n);
    QProcess zev;
    zev.setProcessEnvironment(env);
    zev.setReadChannel(QProcess::StandardError);
    zev.start(QUENDEL_ZEV, {"C:\\Quendel\\demo.txt"});
    ASSERT_TRUE(zev.waitForStarted());
    struct Opreste {
      QProcess& p;
      ~Opreste() {
        if (p.state() != QProcess::NotRunning) {
          ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
          p.waitForFinished(30000);
        }
      }
    } opreste{zev};
    QString linii;
    // The menu is up once the first autosave has been said.
    ASSERT_TRUE(Asteapta(zev, &linii, "NOTICE|Autosalvat in ")) << linii.toStdString();
    ASSERT_TRUE(root.ReadFile(kDate + "quendel.lock").contains("calculator=masinaA"));
    c.Schimba(root);
    ASSERT_TRUE(Asteapta(zev, &linii, c.Spus)) << linii.toStdString();
    const auto dupa = Fisiere(root, kDate);
    EXPECT_EQ(zev.state(), QProcess::Running) << "told only at its end";
    // Told before any save said it, and once.
    const QStringList spuse = linii.split('\n').filter(QRegularExpression("^MSG\\|"));
    ASSERT_FALSE(spuse.isEmpty());
    EXPECT_TRUE(spuse[0].startsWith(c.Spus)) << linii.toStdString();
    EXPECT_TRUE(spuse[0].contains("Acest program nu mai salvează nimic în acel folder")) << linii.toStdString();
    const int autosalvari = linii.count("NOTICE|Autosalvat in ");
    // The next autosave is refused, and says so.
    ASSERT_TRUE(Asteapta(zev, &linii, "MSG|Quendel|Fişierele de date nu au putut fi salvate: ")) << linii.toStdString();
    ::kill(static_cast<pid_t>(zev.processId()), SIGKILL);
    zev.waitForFinished(30000);
    linii += QString::fromUtf8(zev.readAllStandardError());
    EXPECT_EQ(linii.split('\n').filter(c.Spus).size(), 1) << linii.toStdString();
    EXPECT_EQ(Fisiere(root, kDate), dupa);
    EXPECT_EQ(linii.count("NOTICE|Autosalvat in "), autosalvari) << linii.toStdString();
  }
}

}  // namespace blocare_pierduta
