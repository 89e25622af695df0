#include "taxsheets/BazaCentralizator.h"

#include <QFile>

#include "foundation/TextFisier.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "taxsheets/Utilitare.h"

namespace taxsheets {

namespace {

QString CitesteText(const QString& fisier) {
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(fisier)))
    throw platform::EFOpenError(QStringLiteral("Fisierul \"%1\" nu poate fi deschis: %2.")
                                    .arg(fisier, foundation::MotivulCitiriiEsuate(fisier)));
  // An administrator may have saved it from another editor, as UTF-8.
  return foundation::TextulFisierului(f.readAll());
}

// The lines of a text as the class library's string list splits it: CR, LF
// or CR LF end a line; a last line without an end counts.
QStringList Linii(const QString& text) {
  QStringList linii;
  QString curenta;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      linii << curenta;
      curenta.clear();
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    } else {
      curenta += c;
    }
  }
  if (!curenta.isEmpty()) linii << curenta;
  return linii;
}

void ScrieLinii(const QString& fisier, const QStringList& linii) {
  QByteArray text;
  for (const QString& l : linii) {
    const auto a = platform::ToAnsi(l);
    text += QByteArray(a.data(), qsizetype(a.size())) + "\r\n";
  }
  platform::WriteFileAtomically(fisier, text);
}

// Trimmed as the class library trims: every character up to the blank.
QString Trim(const QString& s) {
  int a = 0, b = s.size();
  while (a < b && s[a].unicode() <= ' ') ++a;
  while (b > a && s[b - 1].unicode() <= ' ') --b;
  return s.mid(a, b - a);
}

void PregatesteCopiaLocala(TConexiuneBD& c) {
  c.DatabaseName = BazaLocala();
  platform::ForceDirectories(QStringLiteral("C:\\Quendel\\DbCentralizator\\"));
  const QString sursa = QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\db\\CENTRALIZATOR.FDB");
  if (!platform::FileExists(c.DatabaseName) && platform::FileExists(sursa)) {
    try {
      CitesteFisierIntreg(sursa, c.DatabaseName);
    } catch (const platform::Exception&) {
      // The import reports the missing database when it checks it.
    }
  }
}

}  // namespace

QString DirectorCentralizator() { return QStringLiteral("C:\\Program Files\\Morvane SOFT\\Orbanel\\"); }
QString BazaLocala() { return QStringLiteral("C:\\Quendel\\DbCentralizator\\CENTRALIZATOR.FDB"); }

void PregatesteBazaDeDate(TConexiuneBD& c, const QString& director, bool copieLocala) {
  // The two files are made for an administrator to edit: in the consolidation
  // program's folder, made first when the program was never installed here.
  platform::ForceDirectories(director);
  const QString dbname = director + QStringLiteral("dbname.txt");
  if (platform::FileExists(dbname)) {
    const QStringList linii = Linii(Trim(CitesteText(dbname)));
    if (linii.size() != 1)
      throw platform::Exception(QStringLiteral("Fisierul %1 trebuie sa contina exact o singura linie. Acum contine %2")
                                    .arg(dbname)
                                    .arg(linii.size()));
    if (linii[0] != QLatin1String("default"))
      c.DatabaseName = linii[0];
    else if (copieLocala)
      PregatesteCopiaLocala(c);
  } else {
    ScrieLinii(dbname, {QStringLiteral("default")});
    if (copieLocala) PregatesteCopiaLocala(c);
  }
  const QString dbparams = director + QStringLiteral("dbparams.txt");
  if (platform::FileExists(dbparams)) {
    const QString text = CitesteText(dbparams);
    if (Trim(text) != QLatin1String("default")) c.Params = Linii(text);
  } else {
    ScrieLinii(dbparams, c.Params);
  }
}

}  // namespace taxsheets
