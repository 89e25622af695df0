// The import of the annual tax sheets of 2,000 employees over 12 months and
// 2 statements from a consolidation database on the embedded engine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "platform/Firebird.h"
#include "platform/MessageSink.h"
#include "taxsheets/PreluareFise.h"
#include "taxsheets/SchemaCentralizator.h"

namespace {

// Stops the process on a failed statement, after printing the error and the SQL, since a partly
// filled database would give a meaningless time.
void Exec(QSqlDatabase& db, const QString& sql) {
  QSqlQuery q(db);
  if (!q.exec(sql)) {
    std::fprintf(stderr, "%s\n%s\n", qPrintable(q.lastError().text()), qPrintable(sql));
    std::abort();
  }
}

// Two statements, every month, 2,000 employees in both, six figures each.
void Umple(QSqlDatabase& db) {
  // The tables are committed in a transaction of their own, because Firebird lets inserts use a
  // new table only after its creation is committed.
  db.transaction();
  taxsheets::CreeazaTabeleleCentralizator(db);
  db.commit();
  db.transaction();
  for (int s : {1, 2}) {
    Exec(db, QStringLiteral("INSERT INTO UNITATI VALUES (%1, 'Scoala %1', 'C:\\S%1\\')").arg(s));
    for (int m = 1; m <= 12; ++m)
      Exec(db, QStringLiteral("INSERT INTO PRELUARI VALUES (%1, %2)").arg(s).arg(201000 + m));
  }
  const int zev[] = {9999011, 9999023, 9999024, 9999025, 9999026};
  // Variable ids are m * 100 + k: month 3 gets 300 to 304 from zev and 305 from the insert after
  // the loop. The block below builds the same ids for CIFRE, so both formulas must change
  // together.
  for (int m = 1; m <= 12; ++m) {
    for (int k = 0; k < 5; ++k)
      Exec(db, QStringLiteral("INSERT INTO VARIABILE VALUES (%1, %2, 999999, -1, %3)")
                   .arg(m * 100 + k)
                   .arg(201000 + m)
                   .arg(zev[k]));
    Exec(
        db,
        QStringLiteral("INSERT INTO VARIABILE VALUES (%1, %2, 1425, 990001, 200001)").arg(m * 100 + 5).arg(201000 + m));
  }
  // The loops run on the server in one statement: 2,000 employees by 2 statements by 12 months
  // give 48,000 ANGAJATI_PRELUARE rows, and six figures each give 288,000 CIFRE rows. Employee 25
  // with k = 2 gets 1000 + 200 + 2.5 = 1202.5.
  Exec(db, QStringLiteral(
               "EXECUTE BLOCK AS DECLARE a INT = 1; DECLARE s INT; DECLARE m INT; DECLARE k INT; BEGIN "
               "WHILE (a <= 2000) DO BEGIN "
               "  INSERT INTO ANGAJATI VALUES (:a, CAST(1800101000000 + :a AS VARCHAR(20))); "
               "  INSERT INTO T128 VALUES (:a, 'Angajat ' || :a); "
               "  s = 1; WHILE (s <= 2) DO BEGIN m = 1; WHILE (m <= 12) DO BEGIN "
               "    INSERT INTO ANGAJATI_PRELUARE VALUES (:a, :s, 201000 + :m, :a, 'Strada ' || :a); "
               "    k = 0; WHILE (k <= 5) DO BEGIN "
               "      INSERT INTO CIFRE VALUES (1000 + :k * 100 + :a / 10.0, 201000 + :m, :s, :a, :m * 100 + :k); "
               "      k = k + 1; END "
               "    m = m + 1; END s = s + 1; END "
               "  a = a + 1; END END"));
  db.commit();
}

// The inner block ends the QSqlDatabase handle before CloseFirebird is called, as Qt wants no
// handle in use when a connection is removed.
void BM_PreluareFise(benchmark::State& state) {
  QTemporaryDir root;
  qputenv("QUENDEL_ROOT", QFile::encodeName(root.path()));
  const QString cale = QStringLiteral("C:\\Quendel\\Db\\BENCH.FDB");
  platform::CreateFirebirdDatabase(cale, QStringLiteral("SYSDBA"), QStringLiteral("x"));
  {
    QSqlDatabase db = platform::OpenFirebird(QStringLiteral("bench"), cale, {QStringLiteral("user_name=SYSDBA")});
    Umple(db);
    taxsheets::TOptiuniPreluare o;
    // Read once before the loop, so the list of statements is not part of the timing.
    o.State = taxsheets::CitesteStatele(db);
    for (auto _ : state) {
      // A fresh document per iteration keeps the count at 2,000 instead of adding up; making and
      // destroying it is timed too.
      taxsheets::TDocFise doc;
      taxsheets::PreluareFise(db, o, doc);
      if (doc.Fise().Numar() != 2000) state.SkipWithError("wrong number of sheets");
      benchmark::DoNotOptimize(doc.Fise().Numar());
    }
  }
  platform::CloseFirebird(QStringLiteral("bench"));
}
BENCHMARK(BM_PreluareFise)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Without person tables every sheet reports its missing address: not measured.
  platform::SetQuestionHandler([](const platform::Question&) { return 1; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
