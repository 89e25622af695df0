/*
 * Gives the tax sheet windows their small helpers: character tests, colour conversion and
 * gradients, month arithmetic, text for amounts and dates, and file copying. The largest part
 * copies files to a diskette: it checks the sources, talks the user through inserting a usable
 * diskette, then writes each file under a temporary name, reads it back, compares it and puts it
 * in place of the old one. The diskette is reached through one shared set of operations that can
 * be replaced as a whole. Amounts are whole numbers of ten-thousandths, and colours keep red in
 * the lowest byte.
 */
#include "taxsheets/Utilitare.h"

#include <QFile>
#include <cmath>

#include "foundation/WinUtil.h"
#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace taxsheets {

bool EsteCifra(char c) { return c >= '0' && c <= '9'; }
// Plain ASCII letters; an accented letter of the ANSI code page does not count.
bool EsteLitera(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool EsteCifraSauLitera(char c) { return EsteCifra(c) || EsteLitera(c); }
// Windows XP is version 5.1 and Vista 6.0, so the major number is enough.
bool WindowsMaiNouDecatXP() { return platform::GetWindowsVersion().Major > 5; }
// The tolerance is absolute. RgbInHsv compares channels scaled to 0..1, where one step is 1/255,
// about 0.0039, so two different channel values are not taken for equal.
bool EgalitateAproximativa(double a, double b) { return std::fabs(a - b) < 0.001; }

// A top byte of 0x80 marks a system colour whose index is in the low byte; for other values the
// top byte is dropped and the rest is the colour.
TColor CuloareRgb(TColor c) {
  if ((c & 0xFF000000u) == 0x80000000u) {
    // The system colours the grid uses, as a classic Windows scheme gives them.
    switch (c & 0xFFu) {
      case 5:
        return 0xFFFFFFu;  // window
      case 8:
        return 0x000000u;  // window text
      case 13:
        // Blue is the high byte: this is red 10, green 36, blue 106.
        return 0x6A240Au;  // highlight
      case 14:
        return 0xFFFFFFu;  // highlight text
      case 15:
        return 0xF0F0F0u;  // button face
      case 16:
        return 0xA0A0A0u;  // button shadow
      case 18:
        return 0x000000u;  // button text
      default:
        return 0xC0C0C0u;
    }
  }
  return c & 0xFFFFFFu;
}

void ComponenteCuloare(TColor c, int& r, int& g, int& b) {
  c = CuloareRgb(c);
  r = int(c & 0xFF);
  g = int((c >> 8) & 0xFF);
  b = int((c >> 16) & 0xFF);
}

// Hue, saturation and value all come out in 0..1, the hue as a fraction of the circle. Pure green
// gives dr = db = 2/3, so h = 1/3.
void RgbInHsv(int rosu, int verde, int albastru, double& h, double& s, double& v) {
  const double r = rosu / 255.0, g = verde / 255.0, b = albastru / 255.0;
  const double mx = std::max(r, std::max(g, b)), mn = std::min(r, std::min(g, b));
  v = mx;
  const double delta = mx - mn;
  // Greys, black included, leave here, so the divisions by mx and delta below do not meet a zero.
  if (delta == 0) {
    h = 0;
    s = 0;
    return;
  }
  s = delta / mx;
  const double dr = ((mx - r) / 6 + delta / 2) / delta;
  const double dg = ((mx - g) / 6 + delta / 2) / delta;
  const double db = ((mx - b) / 6 + delta / 2) / delta;
  if (EgalitateAproximativa(mx, r))
    h = db - dg;
  else if (EgalitateAproximativa(mx, g))
    h = 1.0 / 3 + dr - db;
  else
    h = 2.0 / 3 + dg - dr;
  // The hue is a circle: red 255, green 0, blue 128 gives about -0.084, which becomes 0.916.
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
}

void HsvInRgb(double h, double s, double v, int& rosu, int& verde, int& albastru) {
  if (s == 0) {
    rosu = verde = albastru = int(v * 255);
    return;
  }
  // The circle has six sectors; i is the sector and f the position inside it. For h = 1/3, hh is 2
  // and f is 0, so case 2 gives pure green at full saturation and value.
  const double hh = h * 6;
  const double i = std::floor(hh);
  const double f = hh - i;
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r, g, b;
  switch (int(i)) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
  // The fraction is cut, not rounded: 0.5 gives 127.
  rosu = int(r * 255);
  verde = int(g * 255);
  albastru = int(b * 255);
}

// The caller sizes the vector, and its size is the number of steps; an empty one stays empty and
// nothing is divided by zero. The blend starts at the first colour and stops one step short of the
// second: with 4 elements the last takes 1/4 of the first and 3/4 of the second. The hue moves
// straight between the two numbers, so 0.9 to 0.1 passes through 0.5.
void GradientCulori(TColor prima, TColor aDoua, std::vector<TColor>& culori) {
  int r1, g1, b1, r2, g2, b2;
  ComponenteCuloare(prima, r1, g1, b1);
  ComponenteCuloare(aDoua, r2, g2, b2);
  double h1, s1, v1, h2, s2, v2;
  RgbInHsv(r1, g1, b1, h1, s1, v1);
  RgbInHsv(r2, g2, b2, h2, s2, v2);
  const double n = double(culori.size());
  for (size_t k = 0; k < culori.size(); ++k) {
    const double a = n - double(k), c = double(k);
    int r, g, b;
    HsvInRgb((a * h1 + c * h2) / n, (a * s1 + c * s2) / n, (a * v1 + c * v2) / n, r, g, b);
    culori[k] = TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
  }
}

int MaxInt(int a, int b) { return a > b ? a : b; }

// Counts months from year 0 with January as 0, so one division gives the year and the remainder
// the month, for negative steps too. January 2023 minus one month is 24275, that is 2022 and
// remainder 11, December. The time of day is not carried over.
platform::TDateTime AdunaLuni(platform::TDateTime data, int luni) {
  int y, m, d;
  platform::DecodeDate(data, y, m, d);
  long long total = (long long)y * 12 + (m - 1) + luni;
  y = int(total / 12);
  m = int(total % 12) + 1;
  // The day is cut to the length of the new month: 31 January 2023 plus one month is 28 February.
  d = std::min(d, platform::DaysInMonth(y, m));
  return platform::EncodeDate(y, m, d);
}

std::int32_t DimensiuneFisier(const QString& cale) { return std::int32_t(platform::FileSize(cale)); }

// The size is taken once at the start: a source that shrinks meanwhile raises an error, and bytes
// added later are not copied. An empty source skips the loop and still reaches Commit.
void CitesteFisierIntreg(const QString& sursa, const QString& destinatie) {
  constexpr qint64 kBloc = 2048;
  QFile in;
  if (!platform::OpenForReading(in, platform::NativePath(sursa)))
    throw KytException(QStringLiteral("Nu pot deschide %1").arg(sursa));
  const qint64 marime = in.size();
  platform::AtomicFileWriter out(destinatie);
  char buffer[kBloc];
  for (qint64 ramas = marime; ramas > 0;) {
    const qint64 cerut = std::min(kBloc, ramas);
    const qint64 citit = in.read(buffer, cerut);
    // A failed read returns -1, which the message reports as 0 bytes.
    if (citit != cerut)
      throw KytException(QStringLiteral("Am incercat sa citesc %1 bytes; Am reusit sa citesc numai %2 bytes")
                             .arg(cerut)
                             .arg(std::max<qint64>(citit, 0)));
    out.Write(buffer, citit);
    ramas -= citit;
  }
  out.Commit();
}

namespace {

const QString kTitluUtilitare = QStringLiteral("Fise fiscale");

// Built at first use and returned by reference, so StabilesteOperatiiDischeta changes what later
// copies use.
OperatiiDischeta& Operatii() {
  static OperatiiDischeta op = OperatiiDischeta::Implicite();
  return op;
}

// The answer is the button's position counted from 1, as is the default.
int IntreabaUtilitare(const QString& text, const QStringList& butoane, int implicit = 1) {
  platform::Question q;
  q.Caption = kTitluUtilitare;
  q.Lines = QStringList{text};
  q.Buttons = butoane;
  q.DefaultButton = implicit;
  return platform::Ask(q);
}

// Whether the two files hold the same bytes.
bool Identice(const QString& a, const QString& b) {
  // A file that cannot be opened counts as different, so the copy is refused and not accepted
  // unread.
  QFile fa, fb;
  if (!platform::OpenForReading(fa, platform::NativePath(a)) || !platform::OpenForReading(fb, platform::NativePath(b)))
    return false;
  if (fa.size() != fb.size()) return false;
  for (qint64 ramas = fa.size(); ramas > 0;) {
    const QByteArray x = fa.read(65536), y = fb.read(65536);
    // An empty read before the end means a read error; without this test two failing files would
    // compare equal and the loop would not end.
    if (x.isEmpty() || x != y) return false;
    ramas -= x.size();
  }
  return true;
}

}  // namespace

OperatiiDischeta OperatiiDischeta::Implicite() {
  OperatiiDischeta op;
  op.Exista = [](const QString& p) { return platform::FileExists(p); };
  op.Sterge = [](const QString& p) { return platform::DeleteFile(p); };
  op.Copiaza = [](const QString& s, const QString& d) { CitesteFisierIntreg(s, d); };
  op.Redenumeste = [](const QString& din, const QString& in) {
    // Without replacing, the rename needs a free destination, which is why the copy deletes the
    // old file first.
    return platform::RenamePath(platform::NativePath(din), platform::NativePath(in), /*replace=*/false);
  };
  op.StareUnitateA = [] { return foundation::Dispozitive::StareUnitateA(); };
  return op;
}

void StabilesteOperatiiDischeta(const OperatiiDischeta& op) {
  // A set without Exista stands for "back to the defaults". In any other set just Redenumeste is
  // filled in when absent, so the caller must supply the rest.
  Operatii() = op.Exista ? op : OperatiiDischeta::Implicite();
  if (!Operatii().Redenumeste) Operatii().Redenumeste = OperatiiDischeta::Implicite().Redenumeste;
}

// Returns quietly when the user cancels, raises KytException when a copy fails, and reports
// success after the last file. Files are replaced one by one, so those finished before a failure
// stay on the diskette.
void CopiazaFisierePeDischeta(const QStringList& surse, const QStringList& destinatii) {
  OperatiiDischeta& op = Operatii();
  for (const QString& s : surse)
    if (!platform::FileExists(s)) throw KytException(QStringLiteral("Fisierul ") + s + QStringLiteral(" nu exista!"));
  if (surse.size() != destinatii.size())
    throw KytException(QStringLiteral("Numarul destinatiilor nu este egal cu numarul surselor"));
  long long total = 0;
  for (const QString& s : surse) total += DimensiuneFisier(s);
  if (total > kCapacitateDischeta)
    throw KytException(
        QStringLiteral("Nu pot copia pe discheta; Dimensiunea fisierelor depaseste capacitatea totala a dischetei!"));
  const QStringList okCancel{QStringLiteral("OK"), QStringLiteral("Cancel")};
  if (IntreabaUtilitare(QStringLiteral("Introduceti o discheta in unitate."), okCancel) != 1) return;
  // Each pass asks for the drive's state again, because the user may have changed the diskette
  // while a message was open. The loop is left for copying once the drive is ready and no
  // destination exists or the user agreed to overwrite.
  for (;;) {
    const int stare = op.StareUnitateA();
    if (stare == foundation::Dispozitive::NePregatita) {
      if (IntreabaUtilitare(
              QStringLiteral("Nu exista nici o discheta in unitate.\r\nIntroduceti o discheta in unitate si "
                             "apasati \r\nbutonul \"OK\" pentru a continua."),
              okCancel) != 1)
        return;
      continue;
    }
    if (stare == foundation::Dispozitive::Defecta) {
      if (IntreabaUtilitare(
              QStringLiteral("Discheta din unitate este defecta sau nu este formatata. \r\nIntroduceti in unitate "
                             "o discheta noua si apasati butonul \"OK\" \r\npentru a continua."),
              okCancel) != 1)
        return;
      continue;
    }
    bool existaDate = false;
    // Data on the diskette means one of the destination files; other files are not looked at.
    for (const QString& d : destinatii) existaDate = existaDate || op.Exista(d);
    if (existaDate) {
      // "No" is the default button, so a hasty Enter does not overwrite.
      if (IntreabaUtilitare(
              QStringLiteral("Discheta contine date. Doriti sa stergeti datele existente si sa copiati peste?"),
              {QStringLiteral("Yes"), QStringLiteral("No")}, 2) != 1) {
        // Here the second button is "Retry", which goes back to test the newly inserted diskette.
        if (IntreabaUtilitare(QStringLiteral("Va rugam introduceti in unitate o alta discheta sau apasati \"Renunt\""),
                              {QStringLiteral("Cancel"), QStringLiteral("Retry")}) == 2)
          continue;
        return;
      }
    }
    break;
  }
  for (int i = 0; i < surse.size(); ++i) {
    const QString& sursa = surse[i];
    const QString& dest = destinatii[i];
    const QString alaturi = dest + QStringLiteral(".tmp");
    const QString esec =
        QStringLiteral("Copierea pe discheta a esuat. Discheta este protejata la scriere sau este defecta.");
    // A copy left under this name by an interrupted run is cleared first.
    if (op.Exista(alaturi)) op.Sterge(alaturi);
    // Whatever ends this copy before the rename (a failed copy or read-back,
    // a refused delete, a failed rename) takes the new copy off the
    // diskette: nothing else would ever remove it.
    struct StergeAlaturi {
      OperatiiDischeta& op;
      QString cale;
      bool pastreaza = false;
      ~StergeAlaturi() {
        if (pastreaza) return;
        // The destructor may run while another exception is on its way, and a second one leaving
        // it would end the program.
        try {
          if (op.Exista(cale)) op.Sterge(cale);
        } catch (...) {
        }
      }
    } copieNoua{op, alaturi};
    // The guard above is already in place, so a half-written copy is removed too.
    op.Copiaza(sursa, alaturi);
    {
      // The copy is read back from the diskette into a temporary file and compared with the source
      // byte by byte; the temporary file goes at the end of the block, also when an exception is
      // raised.
      const QString temp = platform::FromAnsi(foundation::NumeFisierTemporarUnic("test", "bin"));
      struct StergeLaSfarsit {
        QString cale;
        ~StergeLaSfarsit() { platform::DeleteFile(cale); }
      } curatenie{temp};
      if (!op.Exista(alaturi)) throw KytException(esec);
      op.Copiaza(alaturi, temp);
      if (!platform::FileExists(temp)) throw KytException(esec);
      if (!Identice(sursa, temp))
        throw KytException(QStringLiteral(
            "Copierea pe discheta a esuat. Discheta este defecta - inlocuiti discheta si incercati inca o data!"));
    }
    // The new copy is whole on the diskette: only now does the old one go.
    if (op.Exista(dest)) {
      op.Sterge(dest);
      // Whether the delete worked is judged by looking for the file again, not by the returned
      // value.
      if (op.Exista(dest)) {
        platform::ShowMessage(
            QStringLiteral("Nu pot sterge fisierul ") + dest + QStringLiteral(". Discheta este protejata la scriere."),
            kTitluUtilitare);
        // The user has already been told, so this ends without an exception: the guard removes the
        // new copy and the remaining files are not copied.
        return;
      }
    }
    if (!op.Redenumeste(alaturi, dest) || !op.Exista(dest)) throw KytException(esec);
    // The temporary name is now gone, so the guard has nothing to remove.
    copieNoua.pastreaza = true;
  }
  platform::ShowMessage(QStringLiteral("Copierea pe discheta s-a finalizat cu succes."), kTitluUtilitare);
}

void CopiazaFisierPeDischeta(const QString& sursa, const QString& destinatie) {
  CopiazaFisierePeDischeta(QStringList{sursa}, QStringList{destinatie});
}

// Takes ten-thousandths and cuts the decimals without rounding: 12345678901 with n = 2 gives
// "1.234.567,89". An n of 0 or less gives no decimals, one above 4 gives four.
AnsiString FormateazaSuma(long long z, int n) {
  const bool negativ = z < 0;
  // Negating as unsigned also holds the most negative value, whose magnitude does not fit a long
  // long.
  const unsigned long long a = negativ ? 0 - static_cast<unsigned long long>(z) : static_cast<unsigned long long>(z);
  const AnsiString cifre = std::to_string(a / 10000);
  AnsiString intreg;
  for (size_t i = 0; i < cifre.size(); ++i) {
    // A dot goes where the digits left are a multiple of three: in 1234567 before the 2 and the 5.
    // The test on i keeps 123456 from starting with a dot.
    if (i && (cifre.size() - i) % 3 == 0) intreg += '.';
    intreg += cifre[i];
  }
  AnsiString text = intreg;
  if (n > 0) {
    // The zeros in front matter: 500 ten-thousandths is "0500", so two decimals give "05" and not
    // "50".
    const AnsiString zec = foundation::CompleteazaLaStinga(std::to_string(a % 10000), 4, '0');
    text += "," + zec.substr(0, static_cast<size_t>(std::min(n, 4)));
  }
  return negativ ? "-" + text : text;
}

namespace {
AnsiString Doua(int v) { return foundation::CompleteazaLaStinga(std::to_string(v), 2, '0'); }
}  // namespace

AnsiString DataZiLuna(platform::TDateTime d) {
  int y, m, z;
  platform::DecodeDate(d, y, m, z);
  return Doua(z) + "/" + Doua(m);
}

AnsiString DataCuBara(platform::TDateTime d) {
  int y, m, z;
  platform::DecodeDate(d, y, m, z);
  AnsiString an = std::to_string(y);
  // Filling up to four characters keeps substr within the text: 2024 gives "24", while year 987
  // becomes "987?" and gives "7?".
  if (an.size() < 4) an.append(4 - an.size(), '?');
  return Doua(z) + "/" + Doua(m) + "/" + an.substr(2, 2);
}

// Milliseconds are dropped, not rounded into the seconds.
AnsiString DataOraCuBara(platform::TDateTime d) {
  int h, mi, s, ms;
  platform::DecodeTime(d, h, mi, s, ms);
  return DataCuBara(d) + " " + Doua(h) + ":" + Doua(mi) + ":" + Doua(s);
}

}  // namespace taxsheets
