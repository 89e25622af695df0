// A small consolidation database made in the test's own root, with helpers
// that fill its tables row by row.
#pragma once

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "platform/Firebird.h"
#include "taxsheets/BazaCentralizator.h"
#include "taxsheets/SchemaCentralizator.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace taxtest {

// The figures' fixed keys of the monthly export, and one column id per
// month and figure: month * 100 + k.
enum Figura { kBrut = 1, kNet = 2, kDeducere = 3, kImpozit = 4, kScutit = 5, kAlteDed = 6 };

class BazaTest {
 public:
  explicit BazaTest(const QString& cale = taxsheets::BazaLocala()) : cale_(cale) {
    platform::CreateFirebirdDatabase(cale_, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    Deschide();
    db_.transaction();
    taxsheets::CreeazaTabeleleCentralizator(db_);
    db_.commit();
    db_.transaction();
  }
  ~BazaTest() { Inchide(); }

  void Deschide() {
    db_ = platform::OpenFirebird(kNume, cale_, {QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=x")});
  }
  void Inchide() {
    if (!db_.isValid()) return;
    if (db_.isOpen()) db_.commit();
    db_ = QSqlDatabase();
    platform::CloseFirebird(kNume);
  }
  // Commits what was written and starts again, so the import sees it.
  QSqlDatabase& Db() {
    db_.commit();
    return db_;
  }

  void Exec(const QString& sql, const QVariantList& valori = {}) {
    QSqlQuery q(db_);
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (int i = 0; i < valori.size(); ++i) q.bindValue(i, valori[i]);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
  }
  void Stat(int id, const QString& nume, const QString& sursa, std::initializer_list<int> luni) {
    Exec(QStringLiteral("INSERT INTO UNITATI VALUES (?, ?, ?)"), {id, nume, sursa});
    for (int m : luni) Exec(QStringLiteral("INSERT INTO PRELUARI VALUES (?, ?)"), {id, 201000 + m});
  }
  // The standard columns of a month under the export's first keys.
  void ColoaneLuna(int m) {
    const int zev[] = {0, 9999011, 9999023, 9999024, 9999025, 9999026};
    for (int k = kBrut; k <= kScutit; ++k) Coloana(m * 100 + k, m, 999999, -1, zev[k]);
    Coloana(m * 100 + kAlteDed, m, 1425, 990001, 200001);
  }
  void Coloana(int id, int m, int grupa, int spor, int zev) {
    Exec(QStringLiteral("INSERT INTO VARIABILE VALUES (?, ?, ?, ?, ?)"), {id, 201000 + m, grupa, spor, zev});
  }
  void Persoana(int id, const QVariant& cnp) { Exec(QStringLiteral("INSERT INTO ANGAJATI VALUES (?, ?)"), {id, cnp}); }
  void Text(int id, const QString& text) { Exec(QStringLiteral("INSERT INTO T128 VALUES (?, ?)"), {id, text}); }
  void InStat(int angajat, int stat, int m, const QVariant& nume, const QVariant& strada) {
    Exec(QStringLiteral("INSERT INTO ANGAJATI_PRELUARE VALUES (?, ?, ?, ?, ?)"),
         {angajat, stat, 201000 + m, nume, strada});
  }
  void Intretinut(int persoana, int angajat, int stat, int m) {
    Exec(QStringLiteral("INSERT INTO ANGAJATI_PRELUARE_INT VALUES (?, ?, ?, ?)"),
         {persoana, angajat, stat, 201000 + m});
  }
  void Cifra(double suma, int m, int stat, int angajat, int variabila) {
    Exec(QStringLiteral("INSERT INTO CIFRE VALUES (?, ?, ?, ?, ?)"), {suma, 201000 + m, stat, angajat, variabila});
  }
  // One month of one employee in one statement: the figures of the columns made by ColoaneLuna.
  void Luna(int angajat, int stat, int m, double brut, double net, double deducere, double impozit, double scutit = 0,
            double alte = 0) {
    const double v[] = {0, brut, net, deducere, impozit, scutit, alte};
    for (int k = kBrut; k <= kAlteDed; ++k)
      if (v[k] != 0) Cifra(v[k], m, stat, angajat, m * 100 + k);
  }

  const QString kNume = QStringLiteral("test-centralizator");

 private:
  QString cale_;
  QSqlDatabase db_;
};

}  // namespace taxtest
