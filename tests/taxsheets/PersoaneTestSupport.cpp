#include "tests/taxsheets/PersoaneTestSupport.h"

#include <QFile>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "taxsheets/PreluareFise.h"

namespace taxtest {

// Until the Paradox layer is on the main line the tests write the person
// rows as one text line each and read them back through the import's seam.
void TabelPersoane(const QString& windowsPath, const std::vector<RandPersoana>& randuri) {
  QByteArray text("PERSOANE\n");
  for (const RandPersoana& r : randuri) {
    for (size_t i = 0; i < r.size(); ++i) text += QByteArray::fromStdString(r[i]) + (i + 1 < r.size() ? "|" : "\n");
  }
  platform::ForceDirectories(platform::ExtractFilePath(windowsPath));
  platform::WriteFileAtomically(windowsPath, text);
  taxsheets::StabilesteCititorPersoane([](const QString& tabel) {
    QFile f(platform::NativePath(tabel));
    if (!f.open(QIODevice::ReadOnly)) throw platform::EDBEngineError(QStringLiteral("cannot open ") + tabel);
    const QList<QByteArray> linii = f.readAll().split('\n');
    if (linii.value(0) != "PERSOANE") throw platform::EDBEngineError(QStringLiteral("not a table ") + tabel);
    std::vector<taxsheets::TInfoPersoana> r;
    for (int i = 1; i < linii.size(); ++i) {
      if (linii[i].isEmpty()) continue;
      const QList<QByteArray> c = linii[i].split('|');
      taxsheets::TInfoPersoana p;
      p.CNP = c.value(0).toStdString();
      p.Localitate = c.value(1).toStdString();
      p.Judet = c.value(2).toStdString();
      p.Numar = c.value(3).toStdString();
      p.CodPostal = c.value(4).toStdString();
      p.Bloc = c.value(5).toStdString();
      p.Scara = c.value(6).toStdString();
      p.Etaj = c.value(7).toStdString();
      p.Ap = c.value(8).toStdString();
      r.push_back(std::move(p));
    }
    return r;
  });
}

}  // namespace taxtest
