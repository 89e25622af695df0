/*
 * Works out the month's names, keys, working days and neighbours, and turns column entries and two
 * small text formats to and from their stored form. A column entry is read by CitesteColoanaLunii,
 * changed by the two toggles or by MutaColoana, and written back by ScrieColoanaLunii. Nothing is
 * kept between calls: each result depends on the arguments alone.
 */
#include "month/LunaCurentaReguli.h"

#include <QList>
#include <array>

#include "calculation/ImageColection.h"
#include "data/LunaCurenta.h"
#include "platform/SystemFacts.h"

namespace month {

namespace {
const std::array<const char*, 12> kLuni = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                                           "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};

// On text that is no number v keeps what it held, so a caller's default survives. Blanks around
// the number are ignored.
bool CaInt(const AnsiString& s, int32_t& v) {
  bool ok = false;
  const int x = QString::fromLatin1(s.c_str()).trimmed().toInt(&ok);
  if (ok) v = x;
  return ok;
}
}  // namespace

QString NumeLuna(int32_t Luna, const QString& Altfel) {
  if (Luna < 1 || Luna > 12) return Altfel;
  return QString::fromLatin1(kLuni[static_cast<size_t>(Luna - 1)]);
}

QString NumeLunaMic(int32_t Luna) { return NumeLuna(Luna, QString()).toLower(); }

// The year part counts from 1999, so 1999 itself gives 0 and 2000 gives 1. No zero is padded:
// March 2009 is "3-10".
QString CheieLuna(int32_t Luna, int32_t An) { return QString::number(Luna) + QLatin1Char('-') + QString::number(An - 1999); }

int32_t ZileLucratoare(int32_t Luna, int32_t An, const data::TLunaCurentaDB& Sarbatori) {
  int32_t n = 0;
  for (int zi = 1; zi <= 31; ++zi) {
    platform::TDateTime d = 0;
    // Days the month lacks fail to encode and are skipped, so no table of month lengths or leap
    // years is needed: in April the 31st drops out here.
    if (!platform::TryEncodeDate(An, Luna, zi, d)) continue;
    const int zs = platform::DayOfWeek(d);  // 1 Sunday .. 7 Saturday
    if (zs == 1 || zs == 7) continue;
    if (Sarbatori.EsteSarbatoareLegala(d)) continue;
    ++n;
  }
  return n;
}

// Luna and An come by value, so a caller may pass the same variables as input and output.
void LunaUrmatoare(int32_t Luna, int32_t An, int32_t& LunaNoua, int32_t& AnNou) {
  LunaNoua = Luna + 1;
  AnNou = An;
  if (LunaNoua > 12) {
    LunaNoua = 1;
    ++AnNou;
  }
}

void LunaPrecedenta(int32_t Luna, int32_t An, int32_t& LunaNoua, int32_t& AnNou) {
  LunaNoua = Luna - 1;
  AnNou = An;
  if (LunaNoua < 1) {
    LunaNoua = 12;
    --AnNou;
  }
}

// Splits at the first bar, so a name must not contain one. A line without any bar is all name,
// with group 0 and flag 1; a group that is no number also stays 0.
TColoanaLunii CitesteColoanaLunii(const AnsiString& Linie) {
  TColoanaLunii c;
  const size_t a = Linie.find('|');
  if (a == AnsiString::npos) {
    c.Nume = Linie;
    return c;
  }
  c.Nume = Linie.substr(0, a);
  const AnsiString rest = Linie.substr(a + 1);
  const size_t b = rest.find('|');
  if (b == AnsiString::npos) {
    CaInt(rest, c.Grupa);
    c.Flag = 1;
  } else {
    CaInt(rest.substr(0, b), c.Grupa);
    // Everything after the second bar is taken as the flag, so "X|1250|4|9" tries to read "4|9",
    // fails and gets 1.
    if (!CaInt(rest.substr(b + 1), c.Flag)) c.Flag = 1;
  }
  return c;
}

AnsiString ScrieColoanaLunii(const TColoanaLunii& c) {
  return c.Nume + "|" + std::to_string(c.Grupa) + "|" + std::to_string(c.Flag);
}

// Read together with ComutaAlbastru, flag 1 is green alone, 3 blue alone, 4 both and 0 neither.
// Only the green half changes: 4 becomes 3, and 3 becomes 4 through the default. Flag 2, which
// MutaColoana holds in place, would also become 4 and lose its fixed position.
int32_t ComutaVerde(int32_t Flag) {
  switch (Flag) {
    case 0: return 1;
    case 1: return 0;
    case 4: return 3;
    default: return 4;
  }
}

int32_t ComutaAlbastru(int32_t Flag) {
  switch (Flag) {
    case 0: return 3;
    case 3: return 0;
    case 4: return 1;
    default: return 4;
  }
}

// Both ranges include their ends; 21 and 22 lie between the halves and hit nothing.
int ZonaApasare(int x) {
  if (x >= 3 && x <= 20) return 1;
  if (x >= 23 && x <= 49) return 2;
  return 0;
}

QString MutaColoana(std::vector<TColoanaLunii>& Randuri, int& Index, int Directie) {
  const int n = static_cast<int>(Randuri.size());
  if (Index < 0 || Index >= n) return QString();
  const int tinta = Index + Directie;
  // Tested before the ends of the list, so a fixed row at the top still answers with its message
  // when moved up. An empty answer does not prove a move: a bad index or a move past the end gives
  // one too, and only a changed Index tells.
  if (Randuri[static_cast<size_t>(Index)].Flag == 2)
    return QStringLiteral("Coloana \"%1\" nu poate fi deplasata")
        .arg(platform::FromAnsi(Randuri[static_cast<size_t>(Index)].Nume));
  if (tinta < 0 || tinta >= n) return QString();
  if (Randuri[static_cast<size_t>(tinta)].Flag == 2)
    return QStringLiteral(
               "Coloana \"%1\" nu poate fi deplasata in directia solicitata deoarece coloana \"%2\" are pozitia fixa")
        .arg(platform::FromAnsi(Randuri[static_cast<size_t>(Index)].Nume),
             platform::FromAnsi(Randuri[static_cast<size_t>(tinta)].Nume));
  std::swap(Randuri[static_cast<size_t>(Index)], Randuri[static_cast<size_t>(tinta)]);
  Index = tinta;
  return QString();
}

// Six heading lines, then five lines for each column, all ended by CR LF: three columns make 21
// lines.
QByteArray TextListavar(const calculation::TImageColection& Stat) {
  QByteArray out;
  auto linie = [&out](const QByteArray& s) { out += s + "\r\n"; };
  for (const char* s : {"SPECIAL ID VARIABILA", "ID VARIABILA", "GRUPA", "ID", "NUME COLOANA", "------------"})
    linie(s);
  const calculation::TLinieDeCalcul& l = Stat.LiniaDeCalcul;
  for (int i = 0; i < l.Count(); ++i) {
    const calculation::TColoanaVirtuala& c = l.Coloana(i);
    linie(QByteArray::number(c.GetSpecialIdVariabila()));
    linie(QByteArray::number(c.GetIdVariabila()));
    linie(QByteArray::number(c.Grupa));
    // The collection numbers its items as they are made; the rebuild makes
    // them in column order.
    linie(QByteArray::number(i));
    linie(QByteArray::fromStdString(c.NumeColoana));
  }
  return out;
}

TConfigAvans CitesteConfigAvans(const QByteArray& Continut, bool Exista) {
  TConfigAvans c;
  if (!Exista) return c;
  // An existing file without the deduction line gives an empty Retinere, while "?" means there was
  // no file. The two include values keep "nu" unless a line sets them; a repeated line overrides
  // the earlier one.
  c.Retinere.clear();
  const QList<QByteArray> linii = Continut.split('\n');
  for (QByteArray l : linii) {
    // Must come before the values are cut, or the CR would be the character dropped from the end
    // of Retinere.
    if (l.endsWith('\r')) l.chop(1);
    const QString t = platform::FromAnsi(l.toStdString());
    // The prefix has 15 characters; the cut at 16 also drops the one after "=", and the last one
    // goes too, so a value in quotes loses both: 'CAR' gives CAR. The size test keeps a line with
    // nothing after that character from being chopped.
    if (t.startsWith(QLatin1String("avans+retinere="))) c.Retinere = t.mid(16).chopped(t.size() > 16 ? 1 : 0);
    else if (t.startsWith(QLatin1String("avans+include1="))) c.Include1 = t.mid(15);
    else if (t.startsWith(QLatin1String("avans+include2="))) c.Include2 = t.mid(15);
  }
  return c;
}

QString TextFluturasiLaCreare(int32_t Varianta) {
  switch (Varianta) {
    case 0: return QStringLiteral("Grafici 4 pe pagina A4");
    case 1: return QStringLiteral("Grafici 6 pe pagina A4");
    case 2: return QStringLiteral("TEXT, 2 pe pagina");
    case 3: return QStringLiteral("TEXT, 3 pe pagina");
    case 4: return QStringLiteral("TEXT, 4 pe pagina");
    case 5: return QStringLiteral("TEXT, 5 pe pagina");
    default: return QString();
  }
}

// Differs from the creation text only for variant 2, which has no comma here.
QString TextFluturasiDinMeniu(int32_t Varianta) {
  return Varianta == 2 ? QStringLiteral("TEXT 2 pe pagina") : TextFluturasiLaCreare(Varianta);
}

QString TextCentralizator(int32_t Varianta) {
  return Varianta == 1 ? QStringLiteral("Format extins") : QStringLiteral("Format A4 (restrans)");
}

}  // namespace month
