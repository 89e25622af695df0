#include "printing/BankDiskette.h"

#include <QDate>
#include <QFile>
#include <QProcessEnvironment>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SafeFs.h"
#include "platform/SystemFacts.h"

namespace printing {

QByteArray CitesteFisier(const QString& cale) {
  QFile f;
  if (!platform::OpenForReading(f, platform::NativePath(cale)))
    throw platform::EFOpenError(
        QStringLiteral("Cannot open file \"%1\". %2").arg(cale, platform::RomanianReason(errno)));
  return f.readAll();
}

std::vector<AnsiString> LiniiText(const QByteArray& b) {
  std::vector<AnsiString> v;
  qsizetype p = 0;
  while (p < b.size()) {
    qsizetype q = p;
    while (q < b.size() && b[q] != '\r' && b[q] != '\n') ++q;
    v.emplace_back(b.constData() + p, static_cast<size_t>(q - p));
    if (q < b.size() && b[q] == '\r') ++q;
    if (q < b.size() && b[q] == '\n') ++q;
    p = q;
  }
  return v;
}

namespace {

AnsiString Cifre(long long v, int latime) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", latime, v);
  return buf;
}

AnsiString Aliniaza(const AnsiString& text, size_t latime) {
  AnsiString t = text.substr(0, latime);
  t.resize(latime, ' ');
  return t;
}

AnsiString FaraPuncte(const AnsiString& text) {
  AnsiString r;
  for (char c : text)
    if (c != '.') r.push_back(c);
  return r;
}

QByteArray Octeti(const AnsiString& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

// Copies a file, replacing the target; false when the copy did not happen.
bool CopiazaFisier(const QString& sursa, const QString& tinta) {
  try {
    platform::WriteFileAtomically(tinta, CitesteFisier(sursa));
    return true;
  } catch (const platform::Exception&) {
    return false;
  }
}

void Mesaj(const QString& text) { platform::ShowMessage(text); }

QString Text(const AnsiString& a) { return platform::FromAnsi(a); }

// The copy to the diskette: the user was just told to insert one, so a copy
// that fails is said, not passed over.
void CopiazaPeDischeta(const QString& sursa, const QString& numeFisier) {
  if (!CopiazaFisier(sursa, QStringLiteral("A:\\") + numeFisier))
    Mesaj(QStringLiteral("Nu am reusit sa copiez fisierul %1 pe discheta").arg(numeFisier));
}

// Sets environment variables of this process for the programs it starts
// while the object lives, and puts the old values back.
class MediuTemporar {
 public:
  explicit MediuTemporar(const QStringList& variabile) {
    for (const QString& v : variabile) {
      const int eq = v.indexOf('=');
      const QByteArray nume = v.left(eq).toUtf8();
      vechi_.push_back({nume, qEnvironmentVariableIsSet(nume.constData()), qgetenv(nume.constData())});
      qputenv(nume.constData(), v.mid(eq + 1).toUtf8());
    }
  }
  ~MediuTemporar() {
    for (auto it = vechi_.rbegin(); it != vechi_.rend(); ++it) {
      if (it->exista)
        qputenv(it->nume.constData(), it->valoare);
      else
        qunsetenv(it->nume.constData());
    }
  }

 private:
  struct Vechi {
    QByteArray nume;
    bool exista;
    QByteArray valoare;
  };
  std::vector<Vechi> vechi_;
};

// Clears a name a bank's program writes, before it runs: false when
// something stays there (a link or a special file, which the folder layer
// has named, or a file that could not be removed). The program is then not
// started: it would write through what stands there, wait on it, or leave
// an old file to be taken for its own.
bool NumeLiber(const QString& cale) {
  if (platform::FileExists(cale)) platform::DeleteFile(cale);
  return !platform::FileExists(cale);
}

void DischetaBCR_(const TSetBorderou& AA, const AnsiString& cod, const AnsiString& data) {
  bool ok = false;
  const long long numar = Text(cod).trimmed().toLongLong(&ok);
  if (!ok || numar == 0)
    throw platform::Exception(
        "Va rugam introduceti codul OIS al sucursalei BCR in CConfigurare -> Banci. Puteti obtine acest cod "
        "telefonic de la B.C.R.");
  // The bank's layout keeps 11 characters of an account: the user hears
  // which accounts it cuts before any file is touched, and may stop.
  const QStringList lungi = ConturiPreaLungiFcard(AA);
  if (!lungi.isEmpty()) {
    platform::Question q;
    q.Caption = QStringLiteral("Quendel");
    q.Lines << QStringLiteral(
        "Fisierul FCARD.TXT al bancii BCR primeste cel mult 11 caractere din fiecare cont. Urmatoarele conturi "
        "sunt mai lungi si vor fi scrise in fisier numai cu primele 11 caractere:");
    q.Lines << lungi;
    q.Lines << QStringLiteral("Doriti sa generati totusi fisierul pentru banca?");
    q.Buttons = {QStringLiteral("Da"), QStringLiteral("Nu")};
    q.DefaultButton = 2;
    if (platform::Ask(q) != 1) return;
  }
  const QString dir = DirectorBCR();
  if (platform::FileExists(dir + "FCARD.DBF")) platform::DeleteFile(dir + "FCARD.DBF");
  if (!platform::FileExists(dir + "F2.DBF")) {
    Mesaj(QStringLiteral("Nu gasesc fisierul F2.DBF"));
    return;
  }
  CopiazaFisier(dir + "F2.DBF", dir + "FCARD.DBF");
  if (!platform::FileExists(dir + "FCARD.DBF")) {
    Mesaj(QStringLiteral("Nu am reusit sa generez fisierul vid FCARD.DBF"));
    return;
  }
  const QByteArray linii = Octeti(ContinutFcard(AA, cod, data));
  platform::WriteFileAtomically(dir + "FCARD.TXT", linii);
  platform::WriteFileAtomically(dir + "FCARD2.TXT", linii);
  for (const char* f : {"FCARD.CRP", "EROARE.TXT"})
    if (!NumeLiber(dir + f)) {
      Mesaj(QStringLiteral("Procesul de generare a dischetei pentru BCR a esuat..."));
      return;
    }
  const QString spus = RuleazaSiAsteapta(dir + "CRP.COM", 600000, true);
  if (platform::FileExists(dir + "FCARD.CRP")) {
    Mesaj(QStringLiteral("Introduceti o discheta pentru a copia fisierul FCARD.CRP"));
    CopiazaPeDischeta(dir + "FCARD.CRP", QStringLiteral("FCARD.CRP"));
  } else if (platform::FileExists(dir + "EROARE.TXT")) {
    QString text = QStringLiteral("Au fost constatate urmatoarele erori:\n\r\n\r");
    for (const AnsiString& linie : LiniiText(CitesteFisier(dir + "EROARE.TXT"))) text += Text(linie) + "\n\r";
    Mesaj(text);
  } else {
    QString text = QStringLiteral("Procesul de generare a dischetei pentru BCR a esuat...");
    if (!spus.isEmpty())
      text += QStringLiteral("\n\nProgramul bancii (in %1) a raspuns:\n").arg(dir) + spus;
    else
      text += QStringLiteral("\n\nProgramul bancii (in %1) nu a lasat fisierul FCARD.CRP.").arg(dir);
    Mesaj(text);
  }
}

// A record's amount; one that is no number names its employee, and nothing
// is written.
static int64_t SumaRandului(const TInregistrareBorderou& r) {
  try {
    return SumaFaraPuncte(r.suma);
  } catch (const platform::EConvertError& e) {
    throw platform::EConvertError(QStringLiteral("%1 (angajatul %2). Fişierul băncii nu a fost scris.")
                                      .arg(e.Message().chopped(1), Text(r.nume)));
  }
}

void DischetaBRD_(const TSetBorderou& AA, const AnsiString& cod, int zi, int luna, int an) {
  const QString dir = DirectorBRD();
  int64_t total = 0;
  for (const auto& r : AA) total = platform::CheckedAdd(total, SumaRandului(r));
  platform::WriteFileAtomically(dir + "A.txt", Octeti(ContinutATxt(AA)));
  platform::WriteFileAtomically(dir + "input.txt", Octeti(ContinutInputTxt(cod, zi, luna, an, total)));
  // The banks' programs take the payment date as their today; the machine's
  // clock is left alone (putting it back after minutes of work would leave it
  // behind).
  int y, mo, d, h, mi, s, ms;
  platform::NowParts(y, mo, d, h, mi, s, ms);
  char acum[64];
  std::snprintf(acum, sizeof acum, "QUENDEL_NOW=%04d-%02d-%02d %02d:%02d:%02d", an, luna, zi, h, mi, s);
  const QStringList mediu{QString::fromLatin1(acum)};

  bool ok = false;
  const long long numar = Text(cod).trimmed().toLongLong(&ok);
  const QString nume = (ok ? Text(Cifre(numar, 8)) : Text(cod).rightJustified(8, '0')) + ".dat";
  if (!NumeLiber(dir + nume)) {
    Mesaj(QStringLiteral("Procesul de generare a dischetei pentru BRD a esuat..."));
    return;
  }
  // What the bank's programs said is the user's only clue when they leave
  // no file.
  QStringList spus;
  for (const char* pas : {"step1.com", "step2.com"})
    if (const QString s = RuleazaSiAsteapta(dir + pas, 5000, true, mediu); !s.isEmpty()) spus << s;
  if (platform::FileExists(dir + nume)) {
    Mesaj(QStringLiteral("Introduceti o discheta pentru a copia fisierul ") + nume);
    CopiazaPeDischeta(dir + nume, nume);
  } else {
    QString text = QStringLiteral("Procesul de generare a dischetei pentru BRD a esuat...");
    if (!spus.isEmpty())
      text += QStringLiteral("\n\nProgramele bancii (in %1) au raspuns:\n").arg(dir) + spus.join(QLatin1Char('\n'));
    else
      text += QStringLiteral("\n\nProgramele bancii (in %1) nu au lasat fisierul %2.").arg(dir, nume);
    Mesaj(text);
  }
}

}  // namespace

namespace {

// The letters and digits of an account written as an IBAN, or empty.
QString FaraSpatiiIBAN(const QString& cont) {
  QString t = cont.toUpper();
  t.remove(QLatin1Char(' '));
  t.remove(QLatin1Char('\t'));
  t.remove(QLatin1Char('-'));  // written in groups: still an IBAN
  if (t.startsWith(QLatin1String("IBAN"))) t.remove(0, 4);
  // Two letters of a country, two check digits, then the account: at least
  // 15 letters and digits in all (the shortest IBAN of any country).
  if (t.size() < 15 || !t[0].isLetter() || !t[1].isLetter() || !t[2].isDigit() || !t[3].isDigit()) return {};
  for (const QChar c : t)
    if (!(c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))) return {};
  return t;
}

}  // namespace

bool ArataCaIBAN(const QString& Cont) { return !FaraSpatiiIBAN(Cont).isEmpty(); }

QString ContBancar(const QString& Cont) {
  const QString iban = FaraSpatiiIBAN(Cont);
  return iban.isEmpty() ? Cont.trimmed() : iban;
}

AnsiString ContBancarAnsi(const AnsiString& Cont) { return platform::ToAnsi(ContBancar(platform::FromAnsi(Cont))); }

AnsiString TextDataPlatii(int Zi, int Luna, int An) {
  const AnsiString text = Cifre(An, 4) + Cifre(Luna, 2) + Cifre(Zi, 2);
  if (text.size() != 8) throw platform::Exception("?!#200");
  return text;
}

QString VerificaDataPlatii(int Zi, int Luna, int An) {
  if (QDate(An, Luna, Zi).isValid()) return {};
  return QStringLiteral(
             "Data lichidarii salariilor %1.%2.%3 nu exista in calendar. Va rugam introduceti o data "
             "corecta.")
      .arg(Zi, 2, 10, QLatin1Char('0'))
      .arg(Luna, 2, 10, QLatin1Char('0'))
      .arg(An);
}

QStringList ConturiPreaLungiFcard(const TSetBorderou& AA) {
  QStringList r;
  for (const auto& rand : AA) {
    AnsiString cont = rand.cont;
    while (!cont.empty() && cont.back() == ' ') cont.pop_back();
    if (cont.size() <= 11) continue;
    r << Text(rand.nume) + QStringLiteral(": ") + Text(cont) + QStringLiteral(" (in fisier: ") +
             Text(cont.substr(0, 11)) + QLatin1Char(')');
  }
  return r;
}

AnsiString SetariBancaPentru(const std::vector<AnsiString>& Lista, const AnsiString& NumeBanca) {
  AnsiString gasit;
  for (const AnsiString& e : Lista)
    if (e.substr(0, e.find('|')) == NumeBanca) gasit = e;
  return gasit;
}

AnsiString CampSetari(const AnsiString& Setari, int Index) {
  size_t p = 0;
  for (int i = 1; i < Index; ++i) {
    p = Setari.find('|', p);
    if (p == AnsiString::npos) return {};
    ++p;
  }
  return Setari.substr(p, Setari.find('|', p) - p);
}

int64_t SumaFaraPuncte(const AnsiString& Suma) {
  const AnsiString t = FaraPuncte(Suma);
  bool ok = false;
  const qlonglong v = Text(t).toLongLong(&ok);
  if (!ok || t.empty() || t.front() == ' ' || t.back() == ' ')
    throw platform::EConvertError(QStringLiteral("Suma „%1” nu este un număr întreg de lei.").arg(Text(Suma)));
  return v;
}

AnsiString LinieFcard(const AnsiString& Cod, const AnsiString& Cont, const AnsiString& Suma, const AnsiString& Data) {
  AnsiString suma = (FaraPuncte(Suma) + ".00").substr(0, 16);
  suma.insert(0, 16 - suma.size(), ' ');
  return Aliniaza(Cod.substr(0, 5), 6) + Aliniaza(Cont.substr(0, 11), 12) + suma + " C " + Data + AnsiString(18, ' ');
}

AnsiString ContinutFcard(const TSetBorderou& AA, const AnsiString& Cod, const AnsiString& Data) {
  AnsiString linii;
  int64_t total = 0;
  for (const auto& r : AA) {
    total = platform::CheckedAdd(total, SumaRandului(r));
    linii += LinieFcard(Cod, r.cont, r.suma, Data) + "\r\n";
  }
  return LinieFcard(Cod, "00000000000", std::to_string(total), Data) + "\r\n" + linii;
}

AnsiString ContinutATxt(const TSetBorderou& AA) {
  AnsiString linii;
  for (const auto& r : AA) {
    SumaRandului(r);  // an amount that is not a number ends the action before anything is written
    linii += r.cont + "," + r.serie + "," + FaraPuncte(r.suma) + "\r\n";
  }
  return linii;
}

AnsiString ContinutInputTxt(const AnsiString& Cod, int Zi, int Luna, int An, int64_t Total) {
  const AnsiString liniiGoale = " \r\n \r\n \r\n \r\n \r\n";
  return " \r\n" + Cod + "\r\n" + Cifre(An % 100, 2) + "\r\n" + Cifre(Luna, 2) + "\r\n" + Cifre(Zi, 2) + "\r\n0\r\n" +
         std::to_string(Total) + "\r\n" + liniiGoale;
}

AnsiString ContinutSume(const TSetBorderou& AA) {
  AnsiString linii;
  for (const auto& r : AA)
    linii += "\"" + Aliniaza(r.nume, 25) + "\" \"" + Aliniaza(r.cnp, 16) + "\" \"" + r.cont + "\" " +
             FaraPuncte(r.suma) + "\r\n";
  return linii;
}

QString DirectorBCR() { return QStringLiteral("C:\\Quendel\\DLL\\CRPBCR\\"); }
QString DirectorBRD() { return QStringLiteral("C:\\Quendel\\DLL\\CRPBRD\\"); }

QString RuleazaSiAsteapta(const QString& Cale, int Milisecunde, bool Termina, const QStringList& Mediu) {
  // What the program writes to its standard error goes to a file beside
  // it, read once it ends.
  const QString iesire = Cale + QStringLiteral(".iesire.txt");
  const QString nume = Cale.mid(Cale.lastIndexOf(QLatin1Char('\\')) + 1);
  QString spus;
  try {
    MediuTemporar mediu(Mediu);
    const platform::ProcessResult r = platform::StartProcessAndWait(Cale, {}, Milisecunde, Termina, {}, iesire);
    QString text;
    if (platform::FileExists(iesire)) {
      QByteArray b = CitesteFisier(iesire).left(4000);
      text = platform::FromAnsi(AnsiString(b.constData(), size_t(b.size()))).trimmed();
      text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    if (!text.isEmpty()) spus = nume + QStringLiteral(": ") + text;
    if (r.Outcome == platform::ProcessResult::State::TimedOut) {
      if (!spus.isEmpty()) spus += QLatin1Char('\n');
      spus += QStringLiteral("Programul %1 nu s-a terminat in %2 secunde%3.")
                  .arg(nume)
                  .arg(Milisecunde / 1000.0)
                  .arg(Termina ? QStringLiteral(" si a fost oprit") : QString());
    } else if (r.ExitCode != 0 && spus.isEmpty()) {
      spus = QStringLiteral("Programul %1 s-a incheiat cu codul de eroare %2.").arg(nume).arg(r.ExitCode);
    }
  } catch (const platform::Exception& e) {
    Mesaj(QString::fromLatin1(e.ClassName()) + ":" + e.Message());
    // The cause was just shown; the caller says the program never ran.
    spus = QStringLiteral("Programul %1 nu a putut fi pornit.").arg(nume);
  }
  try {
    if (platform::FileExists(iesire)) platform::DeleteFile(iesire);
  } catch (const platform::Exception&) {
  }
  return spus;
}

void GenereazaDischeta(int TipBanca, const TSetBorderou& AA, const AnsiString& Setari, int Zi, int Luna, int An) {
  // A date that does not exist never reaches a bank's file.
  if (const QString problema = VerificaDataPlatii(Zi, Luna, An); !problema.isEmpty())
    throw platform::Exception(problema);
  const AnsiString data = TextDataPlatii(Zi, Luna, An);
  const AnsiString cod = CampSetari(Setari, 3);
  switch (TipBanca) {
    case DischetaBCR:
      DischetaBCR_(AA, cod, data);
      break;
    case DischetaBRD:
      DischetaBRD_(AA, cod, Zi, Luna, An);
      break;
    case DischetaGenerica: {
      const QByteArray continut = Octeti(ContinutSume(AA));
      Mesaj(QStringLiteral("Introduceti o discheta in unitate..."));
      platform::WriteFileAtomically(QStringLiteral("A:\\sume.txt"), continut);
      break;
    }
    default:
      Mesaj(QStringLiteral("Nu pot genera discheta..."));
  }
}

}  // namespace printing

#include "platform/Dbase.h"

namespace printing {

void ScrieProgram(const QString& Cale, const QByteArray& Continut) {
  platform::WriteFileAtomically(Cale, Continut);
  platform::AddOwnerRights(platform::NativePath(Cale), /*execute=*/true);
}

void InstaleazaProgrameleBancilor() {
  platform::ForceDirectories(DirectorBCR());
  platform::ForceDirectories(DirectorBRD());
  // The stand-in an earlier version installed found its folder by its own
  // name ($0), which a start through the program's open file no longer
  // gives: that very text is replaced; anything else there is the user's.
  static const QByteArray crpVechi =
      "#!/bin/sh\n"
      "# Stand-in: the bank's encryption program does not run here.\n"
      "cd \"$(dirname \"$0\")\" || exit 1\n"
      "printf 'Programul bancii BCR (CRP.COM) nu este disponibil pe acest calculator.\\r\\n' > EROARE.TXT\n";
  if (!platform::FileExists(DirectorBCR() + "CRP.COM") || CitesteFisier(DirectorBCR() + "CRP.COM") == crpVechi)
    ScrieProgram(
        DirectorBCR() + "CRP.COM",
        "#!/bin/sh\n"
        "# Stand-in: the bank's encryption program does not run here.\n"
        "# Started through its open file, $0 is /dev/fd/<n>: the folder is that file's.\n"
        "cd \"$(dirname \"$(readlink -f \"$0\")\")\" || exit 1\n"
        "printf 'Programul bancii BCR (CRP.COM) nu este disponibil pe acest calculator.\\r\\n' > EROARE.TXT\n");
  for (const char* pas : {"step1.com", "step2.com"})
    if (!platform::FileExists(DirectorBRD() + pas))
      ScrieProgram(DirectorBRD() + pas,
                   QByteArray("#!/bin/sh\n"
                              "# Stand-in: the bank's program does not run here; it leaves no file.\n"
                              "echo 'Programul bancii BRD (") +
                       pas + ") nu este disponibil pe acest calculator.' >&2\nexit 1\n");
  if (!platform::FileExists(DirectorBCR() + "F2.DBF"))
    platform::CreateEmptyDbf(DirectorBCR() + "F2.DBF", {{"SUCURSALA", platform::DbfField::Type::Text, 5, 0},
                                                        {"CONT", platform::DbfField::Type::Text, 11, 0},
                                                        {"SUMA", platform::DbfField::Type::Number, 16, 2},
                                                        {"TIP", platform::DbfField::Type::Text, 1, 0},
                                                        {"DATA", platform::DbfField::Type::Text, 8, 0}});
}

}  // namespace printing
