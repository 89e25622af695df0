/*
 * Redirects the process's standard error to a temporary file and reads it back, loads the demo
 * school, and parses the engine's reference table. Loading sets two globals, the current statement
 * and the registered identity, so each load needs its release. The release clears both before
 * freeing the statements, so that neither the pointer nor the texts outlast them.
 */
#include "tests/month/StatTestSupport.h"

#include <unistd.h>

#include <QFile>
#include <cstdio>

#include "printing/IdentitateUnitate.h"
#include "tools/InstitutieDemo.h"

namespace month::test {

Stderr::Stderr() {
  cale_ = dir_.filePath(QStringLiteral("stderr.txt"));
  // Flushed first so that text already buffered goes to the old target; the saved descriptor lets
  // the destructor put that target back.
  std::fflush(stderr);
  vechi_ = dup(2);
  FILE* f = std::fopen(cale_.toLocal8Bit().constData(), "w");
  dup2(fileno(f), 2);
  // Descriptor 2 now refers to the same open file, so closing f does not end the redirection.
  std::fclose(f);
}

Stderr::~Stderr() {
  std::fflush(stderr);
  dup2(vechi_, 2);
  close(vechi_);
}

QStringList Stderr::Linii() {
  std::fflush(stderr);
  QFile f(cale_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList r;
  // Only the program's own lines, not what Qt says about its platform.
  for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    if (l.startsWith(QLatin1String("MSG|")) || l.startsWith(QLatin1String("WIN|"))) r << l;
  return r;
}

calculation::TImageColection& IncarcaScoala() {
  // Frees what an earlier test may have left, so loading twice starts afresh.
  calculation::ElibereazaStatele();
  tools::ScrieInstitutiaDemo("C:\\Scoala\\");
  calculation::TImageColection& s = calculation::CreeazaStatDePlata("C:\\Scoala\\");
  calculation::SetStatCurent(&s);
  printing::InregistreazaIdentitateUnitate([] {
    printing::TIdentitateUnitate id;
    id.DenumireUnitate = "Scoala Generala nr. 1 Demo";
    id.AdresaUnitate = "Str. Scolii nr. 1";
    id.DirectorUnitate = "Prof. Maria Ionescu";
    id.IntocmitDe = "Ec. Ana Popa";
    id.TitluConducator = "Director";
    return id;
  });
  return s;
}

void ElibereazaScoala() {
  printing::InregistreazaIdentitateUnitate(nullptr);
  calculation::SetStatCurent(nullptr);
  calculation::ElibereazaStatele();
}

namespace {
QStringList Campuri(const QString& linie) {
  QStringList r;
  QString camp;
  bool ghilimele = false;
  // A semicolon inside quotes does not split: a;"b;c" gives a and b;c, without the quotes.
  for (QChar c : linie) {
    if (c == QLatin1Char('"')) {
      ghilimele = !ghilimele;
    } else if (c == QLatin1Char(';') && !ghilimele) {
      r << camp;
      camp.clear();
    } else {
      camp += c;
    }
  }
  r << camp;
  return r;
}
}  // namespace

TStatReferinta CitesteReferinta() {
  TStatReferinta r;
  QFile f(testsupport::SourceDir() + QStringLiteral("/tests/calculation/golden/stat_demo_v0.csv"));
  if (!f.open(QIODevice::ReadOnly)) return r;
  const QStringList linii = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // Row 0 is the header.
  for (int i = 1; i < linii.size(); ++i) {
    QStringList c = Campuri(linii[i]);
    r.Nume.push_back(c.takeFirst());
    r.Valori.push_back(c);
  }
  return r;
}

}  // namespace month::test
