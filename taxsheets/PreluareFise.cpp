/*
 * Imports a year's tax sheets from a Firebird database of payroll statements. PreluareFise works
 * on a temporary document: Preia builds one sheet per employee from the ticked statements and
 * months, then CompleteazaAdresele looks up addresses by CNP in Paradox tables. The caller's
 * document is touched only after both have succeeded, and is either replaced or given new ALTDED
 * figures. PerioadaDinLuni and TipDinDovezi turn the monthly evidence Preia gathers into dates and
 * a sheet kind, and the Mesaj functions word the lists of employees left for the user to check.
 * CitesteStatele separately lists the statements and months that can be chosen.
 */
#include "taxsheets/PreluareFise.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>

#include "foundation/WinUtil.h"
#include "platform/Exceptions.h"
#include "platform/Firebird.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "platform/SafeFs.h"
#include "taxsheets/SchemaCentralizator.h"

namespace taxsheets {

namespace {

const QString kTitluPreluareFise = QStringLiteral("Fise fiscale");

QString QPreluareFise(const AnsiString& s) { return platform::FromAnsi(s); }
AnsiString A(const QString& s) { return platform::ToAnsi(s); }

// Cuts blanks and control characters at both ends. The cast to unsigned char matters where char is
// signed: bytes above 127, such as accented letters, would otherwise be negative and be cut as
// well.
AnsiString TrimPreluareFise(const AnsiString& s) {
  size_t a = 0, b = s.size();
  while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
  while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
  return s.substr(a, b - a);
}

// Runs a query and raises the database's message when it fails.
QSqlQuery Executa(QSqlDatabase& db, const QString& sql,
                  const std::vector<std::pair<QString, QVariant>>& parametri = {}) {
  QSqlQuery q(db);
  // Must be set before exec. The rows can then be read only once, front to back, and Qt need not
  // cache them.
  q.setForwardOnly(true);
  if (!q.prepare(sql)) throw platform::EDatabaseError(q.lastError().text());
  for (const auto& [nume, valoare] : parametri) q.bindValue(nume, valoare);
  if (!q.exec()) throw platform::EDatabaseError(q.lastError().text());
  return q;
}

const char* const kLuniScurte[12] = {"ian", "feb", "mar", "apr", "mai", "iun",
                                     "iul", "aug", "sep", "oct", "nov", "dec"};

// The reader lives in a static made on first use. It is returned by reference so that
// StabilesteCititorPersoane can replace it.
CititorPersoane& Cititor() {
  static CititorPersoane c = CitesteTabelParadox;
  return c;
}

// A figure's columns of one month: by its first key, else its second.
struct Chei {
  int grupa1, zev1, grupa2, zev2;
  // Used only in the message about a doubled column.
  const char* nume;
};
const Chei kBrut{999999, 9999011, 1330, 30000, "venit brut"};
const Chei kDeducere{999999, 9999024, 1470, 101000, "deducerea personala de baza"};
const Chei kNet{999999, 9999023, 1460, 100000, "venit net"};
const Chei kScutit{999999, 9999026, 1485, 35789, "venit scutit de impozit"};
const Chei kImpozit{999999, 9999025, 1500, 110000, "impozit"};

struct Variabila {
  int id, grupa, spor, zev;
};

// The columns of one month that the import reads; -1 when a figure has none.
struct ColoaneLuna {
  int brut = -1, deducere = -1, net = -1, scutit = -1, impozit = -1;
  int functiaDeBaza = -1;  // the base-post column; none when the database does not say
  // The hiring and leaving dates the statement carries; none when absent.
  int dataAngajarii = -1, dataIncetarii = -1;
  std::vector<int> alteDeduceri;
};

// The statement's columns of the personal sheet's hiring and leaving dates
// (a day number, -2 without a date).
constexpr int kZevDataAngajarii = 9999017;
constexpr int kZevDataIncetarii = 9999018;

// Picks the column ids of one month out of its VARIABILE rows. Preia passes the rows sorted by id,
// so when several match a figure's first key the lowest id is taken. Several matches on the second
// key raise an exception that names the figure and the month.
ColoaneLuna CautaColoane(const std::vector<Variabila>& vars, int luna) {
  // Only rows with spor -1 count here. Rows with a high spor are matched by the alteDeduceri loop
  // further down.
  auto cauta = [&](int grupa, int zev) {
    std::vector<int> r;
    for (const Variabila& v : vars)
      if (v.grupa == grupa && v.zev == zev && v.spor == -1) r.push_back(v.id);
    return r;
  };
  auto coloana = [&](const Chei& c) {
    const auto prima = cauta(c.grupa1, c.zev1);
    if (!prima.empty()) return prima.front();
    const auto aDoua = cauta(c.grupa2, c.zev2);
    if (aDoua.size() > 1)
      throw platform::Exception(
          QStringLiteral("Am gasit 2 coloane \"%1\" pentru luna %2").arg(QLatin1String(c.nume)).arg(luna));
    return aDoua.empty() ? -1 : aDoua.front();
  };
  ColoaneLuna c;
  c.brut = coloana(kBrut);
  c.deducere = coloana(kDeducere);
  c.net = coloana(kNet);
  c.scutit = coloana(kScutit);
  c.impozit = coloana(kImpozit);
  // coloana returns as soon as the first key matches, without looking at the second. This check
  // raises on a doubled second key of the exempt income in that case too.
  if (cauta(kScutit.grupa2, kScutit.zev2).size() > 1)
    throw platform::Exception(
        QStringLiteral("Am gasit 2 coloane \"%1\" pentru luna %2").arg(QLatin1String(kScutit.nume)).arg(luna));
  // Keeps all matching columns, not just one, because Preia adds their amounts together.
  for (const Variabila& v : vars)
    if (v.grupa == 1425 && v.zev == 200001 && v.spor >= 990000) c.alteDeduceri.push_back(v.id);
  if (const auto baza = cauta(kGrupaFunctiaDeBaza, kZevFunctiaDeBaza); !baza.empty()) c.functiaDeBaza = baza.front();
  if (const auto d = cauta(kGrupaFunctiaDeBaza, kZevDataAngajarii); !d.empty()) c.dataAngajarii = d.front();
  if (const auto d = cauta(kGrupaFunctiaDeBaza, kZevDataIncetarii); !d.empty()) c.dataIncetarii = d.front();
  return c;
}

// Packs two ids into one map key, the employee in the upper 32 bits and the column in the lower:
// employee 5 and column 7 give 5 * 4294967296 + 7 = 21474836487. The mask keeps a negative column
// id from changing the employee's bits. Keys stay distinct only while both ids fit in 32 bits.
long long CheiePreluareFise(long long angajat, long long variabila) {
  return (angajat << 32) ^ (variabila & 0xFFFFFFFFll);
}

}  // namespace

// ---------------------------------------------------------------- addresses

AnsiString TInfoPersoana::TextAdresa() const {
  // Each label starts with a blank so that the parts can simply be strung together; the trim at
  // the end removes the first blank. An empty part drops out with its label: only a street "Lunga"
  // and a number "5" give "str. Lunga nr. 5".
  const std::pair<const char*, const AnsiString*> parti[] = {
      {" jud. ", &Judet},  {" loc. ", &Localitate}, {" str. ", &Strada}, {" nr. ", &Numar},           {" bloc ", &Bloc},
      {" scara ", &Scara}, {" etaj ", &Etaj},       {" ap. ", &Ap},      {" cod postal ", &CodPostal}};
  AnsiString r;
  for (const auto& [eticheta, parte] : parti)
    if (!parte->empty()) r += eticheta + *parte;
  return TrimPreluareFise(r);
}

// Keeps one record per CNP. A later record with the same CNP overwrites the address parts of the
// first, empty ones included, so the table read last wins. Strada is not copied, since
// CompleteazaAdresele sets it from the sheet.
void TIndexInfoPersoana::Adauga(std::unique_ptr<TInfoPersoana> p) {
  auto it = dupaCnp_.find(p->CNP);
  if (it == dupaCnp_.end()) {
    // Copied before p is given away, so that the key does not depend on p.
    const AnsiString cnp = p->CNP;
    dupaCnp_.emplace(cnp, std::move(p));
    return;
  }
  TInfoPersoana& e = *it->second;
  e.Localitate = p->Localitate;
  e.Judet = p->Judet;
  e.Numar = p->Numar;
  e.CodPostal = p->CodPostal;
  e.Bloc = p->Bloc;
  e.Scara = p->Scara;
  e.Etaj = p->Etaj;
  e.Ap = p->Ap;
}

// The index keeps ownership of the record; null means the CNP is unknown.
TInfoPersoana* TIndexInfoPersoana::Cauta(const AnsiString& cnp) const {
  const auto it = dupaCnp_.find(cnp);
  return it == dupaCnp_.end() ? nullptr : it->second.get();
}

// An empty function puts the default Paradox reader back.
void StabilesteCititorPersoane(CititorPersoane cititor) {
  Cititor() = cititor ? std::move(cititor) : CititorPersoane(CitesteTabelParadox);
}

std::vector<TInfoPersoana> CitesteTabelPersoane(const QString& tabel) {
  if (!Cititor()) throw platform::EDBEngineError(QStringLiteral("Paradox tables cannot be read: ") + tabel);
  return Cititor()(tabel);
}

// The order of the result matters, because CompleteazaAdresele reads the tables in turn and the
// last one wins for a CNP found twice. Tables found under the fixed folder are put in front, so
// those named by UNITATI are read after them and override them.
QStringList SurseAdrese(QSqlDatabase& db) {
  QStringList surse;
  QSqlQuery q = Executa(db, QStringLiteral("SELECT DISTINCT SURSA FROM UNITATI"));
  while (q.next()) {
    // A table that does not exist is left out without a message.
    const QString tabel = QPreluareFise(TrimPreluareFise(A(q.value(0).toString()))) + QStringLiteral("Persoane.DB");
    if (platform::FileExists(tabel)) surse << tabel;
  }
  for (const AnsiString& f : foundation::GasesteFisiere("C:\\Quendel", {"db"}))
    if (QPreluareFise(f).section(QLatin1Char('\\'), -1).compare(QLatin1String("persoane.db"), Qt::CaseInsensitive) == 0)
      surse.prepend(QPreluareFise(f));
  return surse;
}

// ---------------------------------------------------------------- statements

AnsiString DenumireTastataInZev(const AnsiString& CaleDate) {
  // Written by the payroll program's export mode (its "denumire unitate.txt").
  const AnsiString cale = TrimPreluareFise(CaleDate);
  // Has to come before cale.back() below, which needs at least one character. An empty path and a
  // file that cannot be opened both give an empty name.
  if (cale.empty()) return {};
  QFile f;
  if (!platform::OpenForReading(
          f, platform::NativePath(QPreluareFise(cale + (cale.back() == '\\' ? "" : "\\") + "denumire unitate.txt"))))
    return {};
  // Reads at most 400 bytes of the first line; trimmed also removes the line end.
  const QByteArray linie = f.readLine(400).trimmed();
  return AnsiString(linie.constData(), size_t(linie.size()));
}

// Lists the statements that have data in the fiscal year and marks their months in Masca and Luni.
// The transaction only reads, so it is rolled back on success as well as on failure.
std::vector<TStatDePlata> CitesteStatele(QSqlDatabase& db) {
  std::vector<TStatDePlata> state;
  db.transaction();
  try {
    // COD_LUNA is the year times 100 plus the month, so the year followed by 01 and by 12 bounds
    // the search. For a year 2005 that is 200501 to 200512.
    const QString an = QString::number(kAnFiscal);
    QSqlQuery q =
        Executa(db, QStringLiteral("SELECT DISTINCT ID_UNITATE FROM PRELUARI WHERE (COD_LUNA >= ") + an +
                        QStringLiteral("01) AND (COD_LUNA <= ") + an + QStringLiteral("12) ORDER BY ID_UNITATE"));
    while (q.next()) {
      TStatDePlata s;
      s.Id = q.value(0).toInt();
      state.push_back(s);
    }
    for (TStatDePlata& s : state) {
      QSqlQuery n =
          Executa(db, QStringLiteral("SELECT DENUMIRE, SURSA FROM UNITATI WHERE ID_UNITATE=:ID"), {{":ID", s.Id}});
      if (n.next()) {
        s.Denumire = A(n.value(0).toString());
        s.DenumireAfisata = DenumireTastataInZev(A(n.value(1).toString()));
      }
      QSqlQuery l =
          Executa(db,
                  QStringLiteral("SELECT DISTINCT COD_LUNA FROM PRELUARI WHERE (ID_UNITATE = :ID) AND (COD_LUNA >= ") +
                      an + QStringLiteral("01) AND (COD_LUNA <= ") + an + QStringLiteral("12) ORDER BY COD_LUNA"),
                  {{":ID", s.Id}});
      while (l.next()) {
        const int luna = l.value(0).toInt() % 100;
        // A code such as 200503 leaves 3, which sets Masca[2] and adds "mar". A remainder outside
        // 1 to 12 would index past both tables, so it is skipped.
        if (luna < 1 || luna > 12) continue;
        s.Masca[size_t(luna - 1)] = 'X';
        s.Luni += (s.Luni.empty() ? "" : ", ") + AnsiString(kLuniScurte[luna - 1]);
      }
    }
  } catch (...) {
    db.rollback();
    throw;
  }
  db.rollback();
  return state;
}

// ---------------------------------------------------------------- import

namespace {

// Reads all it needs into maps first, then builds the sheets in order of employee id. It shows a
// message only for surplus dependants; the employees to be checked go into deVerificat and
// faraDate for the caller to report. With nothing ticked, or nobody in the ticked months, it
// returns with tinta unchanged.
void Preia(QSqlDatabase& db, const TOptiuniPreluare& opt, TDocFise& tinta, QStringList& deVerificat,
           QStringList& faraDate) {
  // 2. The conditions of the ticked statements and months.
  QStringList conditii;
  for (const TStatDePlata& s : opt.State) {
    // A ticked statement without a marked month is skipped, as it would put an empty pair of
    // brackets into the SQL.
    if (!s.Bifat || s.Masca.find('X') == std::string::npos) continue;
    QStringList luni;
    for (int m = 1; m <= 12; ++m)
      if (s.Masca[size_t(m - 1)] == 'X') luni << QStringLiteral("(cod_luna=%1)").arg(kAnFiscal * 100 + m);
    // Statement 4 with January and February of a year 2005 gives ((id_unitate=4) and
    // ((cod_luna=200501) OR (cod_luna=200502))). The outer brackets keep the statements apart when
    // they are joined with OR.
    conditii << QStringLiteral("((id_unitate=%1) and (%2))").arg(s.Id).arg(luni.join(QStringLiteral(" OR ")));
  }
  if (conditii.isEmpty()) return;
  const QString textConditii = conditii.join(QStringLiteral("\nOR\n"));

  std::vector<long long> angajati;
  {
    QSqlQuery q = Executa(db, QStringLiteral("SELECT DISTINCT ID_ANGAJAT FROM ANGAJATI_PRELUARE WHERE\n") +
                                  textConditii + QStringLiteral("\nORDER BY ID_ANGAJAT"));
    while (q.next()) angajati.push_back(q.value(0).toLongLong());
  }
  if (angajati.empty()) return;

  // Name key and street: the last row (by month, then statement) holding
  // both; without such a row, each from the last row that holds it.
  struct NumeStrada {
    QVariant numeAmbele, stradaAmbele, nume, strada;
  };
  std::unordered_map<long long, NumeStrada> numeStrazi;
  // Who is in which statement and month: (employee, statement, month code).
  std::set<std::tuple<long long, int, int>> prezent;
  {
    // Has no condition on statement or month, so a name or street may come from a row outside the
    // ticked ones. The loop relies on the sort order: each later row overwrites the earlier one,
    // which leaves the latest values.
    QSqlQuery q =
        Executa(db, QStringLiteral("SELECT ID_ANGAJAT, ID_NUME, STRADA, ID_UNITATE, COD_LUNA FROM ANGAJATI_PRELUARE "
                                   "ORDER BY ID_ANGAJAT, COD_LUNA, ID_UNITATE"));
    while (q.next()) {
      prezent.insert({q.value(0).toLongLong(), q.value(3).toInt(), q.value(4).toInt()});
      NumeStrada& ns = numeStrazi[q.value(0).toLongLong()];
      const QVariant nume = q.value(1), strada = q.value(2);
      if (!nume.isNull()) ns.nume = nume;
      if (!strada.isNull()) ns.strada = strada;
      if (!nume.isNull() && !strada.isNull()) {
        ns.numeAmbele = nume;
        ns.stradaAmbele = strada;
      }
    }
  }
  std::unordered_map<long long, QString> texte;
  {
    QSqlQuery q = Executa(db, QStringLiteral("SELECT ID_TEXT, TEXT FROM T128"));
    while (q.next()) texte.emplace(q.value(0).toLongLong(), q.value(1).toString());
  }
  std::unordered_map<long long, QVariant> cnpuri;
  {
    QSqlQuery q = Executa(db, QStringLiteral("SELECT ID_ANGAJAT, CNP FROM ANGAJATI"));
    while (q.next()) cnpuri.emplace(q.value(0).toLongLong(), q.value(1));
  }
  std::unordered_map<long long, std::vector<std::pair<long long, int>>> intretinuti;
  {
    // Sorted by month, so dependants are added in the order they first appear. That order decides
    // who stays when there are more than eight.
    QSqlQuery q =
        Executa(db, QStringLiteral("SELECT ID_ANGAJAT, ID_PERSOANA_INTRETINUTA, COD_LUNA FROM "
                                   "ANGAJATI_PRELUARE_INT WHERE (") +
                        textConditii + QStringLiteral(") ORDER BY ID_ANGAJAT, COD_LUNA, ID_PERSOANA_INTRETINUTA"));
    while (q.next()) intretinuti[q.value(0).toLongLong()].push_back({q.value(1).toLongLong(), q.value(2).toInt()});
  }

  // The columns of every month and the figures of every chosen statement and month.
  ColoaneLuna coloane[13];
  // Looks up all twelve months, ticked or not, so a doubled column raises in an unticked month
  // too. Index 0 stays unused, and the index is the month number.
  for (int m = 1; m <= 12; ++m) {
    std::vector<Variabila> vars;
    QSqlQuery q = Executa(db,
                          QStringLiteral("SELECT ID_VARIABILA, ID_GRUPA, SPOR_ID_ZEV, ID_ZEV FROM VARIABILE "
                                         "WHERE COD_LUNA=:COD_LUNA ORDER BY ID_VARIABILA"),
                          {{":COD_LUNA", kAnFiscal * 100 + m}});
    while (q.next()) vars.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    coloane[m] = CautaColoane(vars, m);
  }
  struct CifreStat {
    // Points into opt.State, which must stay unchanged while the figures are in use.
    const TStatDePlata* stat;
    std::unordered_map<long long, long long> sume;  // (employee, column) -> money times 10000
  };
  std::vector<CifreStat> cifre[13];
  for (int m = 1; m <= 12; ++m) {
    for (const TStatDePlata& s : opt.State) {
      if (!s.Bifat || s.Masca[size_t(m - 1)] != 'X') continue;
      CifreStat c{&s, {}};
      QSqlQuery q = Executa(db,
                            QStringLiteral("SELECT ID_ANGAJAT, ID_VARIABILA, SUMA FROM CIFRE "
                                           "WHERE (COD_LUNA=:COD_LUNA) AND (ID_UNITATE=:ID_UNITATE)"),
                            {{":COD_LUNA", kAnFiscal * 100 + m}, {":ID_UNITATE", s.Id}});
      // emplace keeps the first amount if an employee and column come twice; a repeated row is not
      // added to it.
      while (q.next())
        c.sume.emplace(CheiePreluareFise(q.value(0).toLongLong(), q.value(1).toLongLong()),
                       platform::FirebirdMoney(q.value(2)));
      cifre[m].push_back(std::move(c));
    }
  }

  // Supplies a number for each employee without a CNP: the first gets 9870000000001, the next
  // 9870000000002. It starts again with every import.
  long long contor = 9870000000001LL;
  for (const long long id : angajati) {
    auto fisa = std::make_unique<TInfoFisa>();
    fisa->TIP = Valoare::DinInt64(0);
    // Only provisional, like TIP above. Both are set again after the months have been read, COD to
    // the CNP or a number from contor.
    fisa->COD = Valoare::DinInt64(id);
    TDovadaPost dovada;
    TLuniAngajat luni;
    const auto ns = numeStrazi.find(id);
    QVariant cheieNume, strada;
    if (ns != numeStrazi.end()) {
      const bool ambele = !ns->second.numeAmbele.isNull();
      cheieNume = ambele ? ns->second.numeAmbele : ns->second.nume;
      strada = ambele ? ns->second.stradaAmbele : ns->second.strada;
    }
    fisa->ADRESA = strada.isNull() ? Valoare::Nul() : Valoare::DinText(A(strada.toString()));
    if (!cheieNume.isNull()) {
      const auto t = texte.find(cheieNume.toLongLong());
      if (t != texte.end()) fisa->DENUMIRE = Valoare::DinText(A(t->second));
    }
    // Dependants and their months.
    std::vector<long long> idIntretinuti;
    const auto it = intretinuti.find(id);
    if (it != intretinuti.end()) {
      for (const auto& [persoana, codLuna] : it->second) {
        // idIntretinuti and PersoaneIntretinute grow together, so k is the person's position in
        // both. A person met again in a later month only gets another "X".
        size_t k = 0;
        while (k < idIntretinuti.size() && idIntretinuti[k] != persoana) ++k;
        if (k == idIntretinuti.size()) {
          idIntretinuti.push_back(persoana);
          auto p = std::make_unique<TInfoPersoanaIntretinuta>();
          // Holds the person's database id for now; the loop after the months exchanges it for the
          // CNP.
          p->CNP = Valoare::DinInt64(persoana);
          for (auto& l : p->L) l = Valoare::Nul();
          fisa->PersoaneIntretinute.Adauga(std::move(p));
        }
        const int luna = codLuna % 100;
        if (luna >= 1 && luna <= 12)
          fisa->PersoaneIntretinute.Persoana(int(k))->L[size_t(luna - 1)] = Valoare::DinText("X");
      }
    }
    for (int m = 1; m <= 12; ++m) {
      long long brut = 0, deducere = 0, alte = 0, baza = 0, impozit = 0;
      const ColoaneLuna& c = coloane[m];
      // True when a ticked statement includes the month, even if this employee has no figures in
      // it. PerioadaDinLuni needs this to tell a month without income from one that was not
      // imported.
      luni.Acoperite[size_t(m)] = !cifre[m].empty();
      for (const CifreStat& cs : cifre[m]) {
        // The dates the statement carries for him this month.
        for (const auto& [coloana, date] : {std::make_pair(c.dataAngajarii, &luni.Angajari),
                                            std::make_pair(c.dataIncetarii, &luni.Incetari)}) {
          if (coloana < 0) continue;
          const auto f = cs.sume.find(CheiePreluareFise(id, coloana));
          // Dates are stored like amounts, times 10000, so 384700000 is day number 38470. The test
          // for a positive value passes over -2, which means no date.
          if (f != cs.sume.end() && f->second > 0) date->push_back(double(RotunjesteBaniPar(f->second)));
        }
        // A missing column and a missing row both count as 0. Rounding happens here, per statement
        // and figure, so the monthly totals are sums of rounded amounts.
        auto suma = [&](int coloana) -> long long {
          if (coloana < 0) return 0;
          const auto f = cs.sume.find(CheiePreluareFise(id, coloana));
          return f == cs.sume.end() ? 0 : RotunjesteBaniPar(f->second);
        };
        const long long b = suma(c.brut), d = suma(c.deducere), n = suma(c.net), s = suma(c.scutit),
                        i = suma(c.impozit);
        // Different months or statements may set both flags; TipDinDovezi decides which one
        // prevails.
        if (c.functiaDeBaza >= 0) {
          const auto f = cs.sume.find(CheiePreluareFise(id, c.functiaDeBaza));
          const long long post = f == cs.sume.end() ? 0 : RotunjesteBaniPar(f->second);
          if (post == kLaFunctiaDeBaza) dovada.LunaLaBaza = true;
          if (post == kInAfaraFunctieiDeBaza) dovada.LunaInAfara = true;
        }
        // Money times 10000, before the sheet's rounding to whole lei.
        const auto brutExact = [&] {
          // Without a gross column or row this gives 0, which is below the ceiling. The prezent
          // test then tells a person with no gross pay from one who is not in this statement at
          // all. The unrounded amount is compared, since rounding could move one across the
          // ceiling.
          const auto f = c.brut < 0 ? cs.sume.end() : cs.sume.find(CheiePreluareFise(id, c.brut));
          return f == cs.sume.end() ? 0LL : f->second;
        }();
        // At the base post the rules give a deduction below the ceiling,
        // on a gross of nothing too.
        if (d == 0 && brutExact < kPlafonDeducerePersonala &&
            prezent.count({id, cs.stat->Id, kAnFiscal * 100 + m}))
          dovada.LunaSubPlafonFaraDeducere = true;
        long long a = 0;
        for (int col : c.alteDeduceri) a = platform::CheckedAdd(a, suma(col));
        // The exempt income is declared among the other deductions and is also taken off the base
        // below.
        a = platform::CheckedAdd(a, s);
        // Each statement taxed its own base, nothing when the deductions
        // passed the net income: the sheet declares that base, never one
        // below nothing that would cancel another statement's.
        const long long v = std::max(0LL, platform::CheckedSub(platform::CheckedSub(n, d), s));
        brut = platform::CheckedAdd(brut, b);
        deducere = platform::CheckedAdd(deducere, d);
        alte = platform::CheckedAdd(alte, a);
        baza = platform::CheckedAdd(baza, v);
        impozit = platform::CheckedAdd(impozit, i);
      }
      // Months without a ticked statement are written as 0, not left null.
      fisa->DEDU[m] = Valoare::DinInt64(deducere);
      fisa->ALTDED[m] = Valoare::DinInt64(alte);
      fisa->VENIT[m] = Valoare::DinInt64(baza);
      fisa->IMPOZIT[m] = Valoare::DinInt64(impozit);
      fisa->BRUT[m] = Valoare::DinInt64(brut);
      if (deducere != 0) dovada.LunaCuDeducere = true;
      // A month that is covered but has no figures is what PerioadaDinLuni reads as time before
      // hiring or after leaving.
      luni.CuCifre[size_t(m)] = brut != 0 || deducere != 0 || alte != 0 || baza != 0 || impozit != 0;
    }
    const TPerioadaImportata perioada = PerioadaDinLuni(luni);
    // Without a usable date the field is left as it was created.
    if (perioada.Angajare) fisa->DATA_ANGAJ = Valoare::DinData(*perioada.Angajare);
    if (perioada.Incetare) fisa->DATA_INCET = Valoare::DinData(*perioada.Incetare);
    auto cnpText = [&](long long persoana) -> AnsiString {
      const auto c = cnpuri.find(persoana);
      return c == cnpuri.end() || c->second.isNull() ? AnsiString() : A(c->second.toString());
    };
    // A code the database holds with a letter or empty stops the import,
    // naming the employee and the code.
    auto cod = [&](const AnsiString& text, const QString& cui) {
      try {
        return TextInInt64(text);
      } catch (const platform::EConvertError&) {
        throw platform::EConvertError(
            QStringLiteral("CNP-ul „%1” %2 %3, din baza de date a centralizatorului, nu este un număr.")
                .arg(QPreluareFise(text), cui, QPreluareFise(fisa->DENUMIRE.CaText())));
      }
    };
    const AnsiString cnp = cnpText(id);
    // A CNP that is absent, null or only blanks takes the next number, and contor moves on only
    // then. Other texts must convert to a number, or cod raises.
    fisa->COD =
        Valoare::DinInt64(TrimPreluareFise(cnp).empty() ? contor++ : cod(cnp, QStringLiteral("al angajatului")));
    for (int k = 0; k < fisa->PersoaneIntretinute.Numar(); ++k) {
      TInfoPersoanaIntretinuta* p = fisa->PersoaneIntretinute.Persoana(k);
      // p->CNP still holds the database id when it is read here, which is the key of cnpuri. There
      // is no number from contor for a dependant, so an absent CNP reaches cod as empty text.
      p->CNP = Valoare::DinInt64(cod(cnpText(p->CNP.CaInt64()), QStringLiteral("al unei persoane în întreţinerea lui")));
    }
    const TTipFisa tip = TipDinDovezi(dovada);
    // The doubtful kind is also stored as 1; the employee's name in deVerificat is what sets it
    // apart.
    fisa->TIP = Valoare::DinInt64(tip == TTipFisa::InAfaraFunctieiDeBaza ? 2 : 1);
    if (tip == TTipFisa::LaFunctiaDeBazaDeVerificat)
      deVerificat << QPreluareFise(fisa->DENUMIRE.CaText()) + QStringLiteral(" (") + QPreluareFise(fisa->COD.CaText()) +
                         QLatin1Char(')');
    const int n = fisa->PersoaneIntretinute.Numar();
    // Deleting position 8 repeatedly removes the ninth and later persons: with ten dependants the
    // loop runs twice. n keeps the number found, for the message.
    if (n > 8) {
      platform::ShowMessage(QStringLiteral("%1 (%2) are %3 persoane in intretinere. Numai primele 8 persoane in "
                                           "intretinere vor fi pastrate!")
                                .arg(QPreluareFise(fisa->DENUMIRE.CaText()), QPreluareFise(fisa->COD.CaText()))
                                .arg(n),
                            kTitluPreluareFise);
      while (fisa->PersoaneIntretinute.Numar() > 8) fisa->PersoaneIntretinute.Sterge(8);
    }
    if (perioada.FaraDataAngajarii || perioada.FaraDataIncetarii) {
      QStringList ce;
      if (perioada.FaraDataAngajarii) ce << QStringLiteral("data angajarii");
      if (perioada.FaraDataIncetarii) ce << QStringLiteral("data incetarii activitatii");
      faraDate << QPreluareFise(fisa->DENUMIRE.CaText()) + QStringLiteral(" (") + QPreluareFise(fisa->COD.CaText()) +
                      QStringLiteral("): ") + ce.join(QStringLiteral(", "));
    }
    fisa->TV[0] = Valoare::DinText("X");
    // fisa is empty after the move, so the messages that read it have to come before.
    tinta.Fise().Adauga(std::move(fisa));
  }
}

// Replaces each sheet's street with a full address, found by CNP. Runs after Preia, because COD
// must already hold the CNP and ADRESA the street.
void CompleteazaAdresele(QSqlDatabase& db, TDocFise& tinta) {
  TIndexInfoPersoana index;
  for (const QString& tabel : SurseAdrese(db)) {
    try {
      // A platform::Exception from one table is shown and the loop goes on with the next, keeping
      // the records already indexed. Other exceptions end the import.
      for (TInfoPersoana& p : CitesteTabelPersoane(tabel)) index.Adauga(std::make_unique<TInfoPersoana>(std::move(p)));
    } catch (const platform::Exception&) {
      platform::ShowMessage(
          QStringLiteral("A aparut o problema in timp ce incercam sa citesc adresele angajatilor din tabelul\r\n") +
              tabel,
          kTitluPreluareFise);
    }
  }
  QStringList faraAdresa;
  for (TInfoFisa* f : tinta.Fise().Elemente()) {
    TInfoPersoana* p = index.Cauta(f->COD.CaText());
    if (p) {
      // The street comes from the payroll database and the rest from the Paradox table. Strada is
      // overwritten right before TextAdresa reads it, so sheets that share a record do not mix
      // their streets.
      p->Strada = f->ADRESA.CaText();
      f->ADRESA = Valoare::DinText(p->TextAdresa());
    } else {
      faraAdresa << QPreluareFise(f->DENUMIRE.CaText()) + QStringLiteral(" (") + QPreluareFise(f->COD.CaText()) +
                        QLatin1Char(')');
      // The mark contains "**", which ObservatiiFisa looks for in the address, so the sheet is
      // flagged in the list as well. The street is kept after it.
      f->ADRESA = Valoare::DinText("**adresa** " + f->ADRESA.CaText());
    }
  }
  // One message for every employee without an address, not one window each.
  if (const QString m = MesajFaraAdresa(faraAdresa); !m.isEmpty()) platform::ShowMessage(m, kTitluPreluareFise);
}

}  // namespace

// Derives the hiring and leaving dates from the first and last month with figures. With figures
// from April to September, a hiring date counts only if it falls in April or earlier of the fiscal
// year, and a leaving date only in September or later. If several fit, the earliest hiring and the
// latest leaving are taken.
TPerioadaImportata PerioadaDinLuni(const TLuniAngajat& l) {
  TPerioadaImportata p;
  int prima = 0, ultima = 0;
  for (int m = 1; m <= 12; ++m)
    if (l.CuCifre[size_t(m)]) {
      if (!prima) prima = m;
      ultima = m;
    }
  // A year without any figure says nothing of a period.
  if (!prima) return p;
  // Gives 0 for a date outside the fiscal year, which the two loops below treat as no date.
  const auto lunaDin = [](double d) {
    int an = 0, luna = 0, zi = 0;
    platform::DecodeDate(d, an, luna, zi);
    return an == kAnFiscal ? luna : 0;
  };
  for (const double d : l.Angajari) {
    const int luna = lunaDin(d);
    if (luna && luna <= prima && (!p.Angajare || d < *p.Angajare)) p.Angajare = d;
  }
  for (const double d : l.Incetari) {
    const int luna = lunaDin(d);
    if (luna && luna >= ultima && (!p.Incetare || d > *p.Incetare)) p.Incetare = d;
  }
  // A date is reported missing only if a covered month without figures lies before the first month
  // with figures. With figures from April, a covered February and no hiring date set the flag; if
  // January to March were not imported, nothing is reported. The loop after it does the same for
  // the months after the last.
  for (int m = 1; m < prima; ++m)
    if (l.Acoperite[size_t(m)] && !p.Angajare) p.FaraDataAngajarii = true;
  for (int m = ultima + 1; m <= 12; ++m)
    if (l.Acoperite[size_t(m)] && !p.Incetare) p.FaraDataIncetarii = true;
  return p;
}

// An empty list gives an empty text, which PreluareFise takes as nothing to show. At most 25
// employees are named: for 30, the text ends by saying that 5 more follow.
QString MesajDateDeCompletat(const QStringList& Angajati) {
  if (Angajati.isEmpty()) return {};
  constexpr int kAratati = 25;
  QString text =
      QStringLiteral("Pentru urmatorii %1 angajati anul incepe sau se termina cu luni fara venituri, iar statele de "
                     "plata nu au data angajarii sau a incetarii activitatii. Va rugam deschideti fisa fiecaruia in "
                     "\"Lista cu angajatii\" si completati data la \"Se specifica data angajarii:\" sau \"Se "
                     "specifica data incetarii activitatii:\" (sectiunea III a fisei fiscale):")
          .arg(Angajati.size());
  // The names are added after arg has run, so a percent sign in one cannot be taken for a
  // placeholder.
  for (int i = 0; i < Angajati.size() && i < kAratati; ++i) text += QStringLiteral("\r\n") + Angajati[i];
  if (Angajati.size() > kAratati)
    text += QStringLiteral("\r\n... si inca %1 angajati.").arg(Angajati.size() - kAratati);
  return text;
}

// Evidence for the base post outranks evidence against it: one month with a deduction gives
// LaFunctiaDeBaza even if other months lacked one. With no evidence either way the kind is the one
// to be checked by the user.
TTipFisa TipDinDovezi(const TDovadaPost& d) {
  if (d.LunaCuDeducere || d.LunaLaBaza) return TTipFisa::LaFunctiaDeBaza;
  if (d.LunaInAfara || d.LunaSubPlafonFaraDeducere) return TTipFisa::InAfaraFunctieiDeBaza;
  return TTipFisa::LaFunctiaDeBazaDeVerificat;
}

// Empty lists and lists above 25 names are handled as in MesajDateDeCompletat.
QString MesajTipDeVerificat(const QStringList& Angajati) {
  if (Angajati.isEmpty()) return {};
  constexpr int kAratati = 25;
  QString text =
      QStringLiteral("Pentru urmatorii %1 angajati nu am gasit nici o luna cu deducere personala, dar venitul lor brut "
                     "lunar este peste 3.000 lei, unde deducerea personala este 0 si la functia de baza. Statele de "
                     "plata nu spun daca este functia lor de baza, asa ca fisele lor sunt \"1. La functia de "
                     "baza\". Va rugam verificati tipul acestor fise:")
          .arg(Angajati.size());
  for (int i = 0; i < Angajati.size() && i < kAratati; ++i) text += QStringLiteral("\r\n") + Angajati[i];
  if (Angajati.size() > kAratati)
    text += QStringLiteral("\r\n... si inca %1 angajati.").arg(Angajati.size() - kAratati);
  return text;
}

QString MesajFaraAdresa(const QStringList& Angajati) {
  if (Angajati.isEmpty()) return {};
  // A single employee gets a sentence of his own, without the count and the hint about the mark.
  if (Angajati.size() == 1)
    return QStringLiteral("Pentru ") + Angajati[0] +
           QStringLiteral(" nu pot identifica adresa! Va rugam completati aceasta adresa manual");
  // A list longer than a screen names its first ones; the others are found
  // in the list of sheets by the mark their address starts with.
  constexpr int kAratati = 25;
  QString text = QStringLiteral("Pentru urmatorii %1 angajati nu pot identifica adresa! Va rugam completati aceste "
                                "adrese manual (adresa lor incepe cu \"**adresa**\"):")
                     .arg(Angajati.size());
  for (int i = 0; i < Angajati.size() && i < kAratati; ++i) text += QStringLiteral("\r\n") + Angajati[i];
  if (Angajati.size() > kAratati)
    text += QStringLiteral("\r\n... si inca %1 angajati.").arg(Angajati.size() - kAratati);
  return text;
}

// Runs the import and then applies it in one of two ways, with ToateDatele taking precedence over
// DoarSindicat. With neither set, the document stays as it was.
void PreluareFise(QSqlDatabase& db, const TOptiuniPreluare& opt, TDocFise& document) {
  // Collects the sheets apart from the caller's document, so an exception during the import leaves
  // that document unchanged.
  TDocFise temporar;
  QStringList deVerificat, faraDate;
  if (!db.transaction()) throw platform::EDatabaseError(db.lastError().text());
  try {
    Preia(db, opt, temporar, deVerificat, faraDate);
    // Still inside the transaction, because SurseAdrese reads UNITATI.
    CompleteazaAdresele(db, temporar);
  } catch (...) {
    db.rollback();
    throw;
  }
  // The import writes nothing to the database, so there is nothing to commit.
  db.rollback();
  if (opt.ToateDatele) {
    document.Fise().Goleste();
    document.Fise().PreiaToate(temporar.Fise());
    // The two messages come after the document has been replaced, since they ask the user to open
    // and correct the new sheets. The DoarSindicat way does not show them.
    if (const QString m = MesajTipDeVerificat(deVerificat); !m.isEmpty()) platform::ShowMessage(m, kTitluPreluareFise);
    if (const QString m = MesajDateDeCompletat(faraDate); !m.isEmpty()) platform::ShowMessage(m, kTitluPreluareFise);
    return;
  }
  if (!opt.DoarSindicat) return;
  // Copies only the ALTDED months, between sheets with the same COD text. Sheets without a
  // counterpart keep their figures, and imported employees the document does not have are not
  // added.
  for (const TInfoFisa* importata : temporar.Fise().Elemente())
    for (TInfoFisa* f : document.Fise().Elemente())
      if (f->COD.CaText() == importata->COD.CaText())
        for (int m = 1; m <= 12; ++m) f->ALTDED[m] = importata->ALTDED[m];
}

}  // namespace taxsheets
