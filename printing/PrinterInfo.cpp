/*
 * Prepares a print run in a fixed order: registry settings, document type and width, default
 * printer, device mode, measured capabilities, fonts, then scale and trim, each step using results
 * of those before it. The methods that create contexts afterwards change the same DevMode and read
 * the capabilities again, so the public measurements describe the latest context and one call's
 * settings carry into the next. PrintQuality is shared by all runs and is copied into the device
 * mode when a continuous-paper run is constructed. The end of the run frees fonts and pens and
 * announces its jobs.
 */
#include "printing/PrinterInfo.h"

#include <exception>

#include "foundation/UVistaKey.h"
#include "platform/MessageSink.h"
#include "platform/Registry.h"

namespace printing {

using platform::FromAnsi;
using platform::ToAnsi;

int16_t PrintQuality = -2;

namespace {

const QString kGeneral = QStringLiteral("\\Software\\Morvane\\Quendel\\General");
const QString kQuendel = QStringLiteral("\\Software\\Morvane\\Quendel");

// The class library's conversion of a text to a 32-bit integer.
bool CitesteIntreg(const QString& text, int& valoare) {
  // Parsed as 64 bits and then checked, so "2147483648" is refused instead of wrapping. On failure
  // valoare keeps its old value, which callers rely on for their defaults.
  const QString t = text.trimmed();
  bool ok = false;
  const long long v = t.toLongLong(&ok, 10);
  if (!ok || v < INT32_MIN || v > INT32_MAX) return false;
  valoare = int(v);
  return true;
}

// A setting of the registry that must be a whole number; a failure names it.
int StrToInt(const QString& text, const QString& nume) {
  // The exception leaves the PrinterInfo constructor, so an unreadable number stops the run before
  // any context is made.
  int v = 0;
  if (!CitesteIntreg(text, v))
    throw platform::EConvertError(
        QStringLiteral("Setarea de tipărire „%1” din registru are valoarea „%2”, care nu este un număr întreg.")
            .arg(nume, text));
  return v;
}

// A text value, the default written when it is missing.
QString CitesteText(platform::TRegistry& reg, const QString& nume, const QString& implicit) {
  // Only a missing value gets the default; one that exists but is empty is returned empty, and
  // StrToInt then refuses it.
  if (!reg.ValueExists(nume)) {
    reg.WriteString(nume, implicit);
    return implicit;
  }
  return reg.ReadString(nume);
}

platform::TRegistry DeschideGeneral() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  reg.OpenKey(kGeneral, true);
  return reg;
}

}  // namespace

void CitestePrintQuality() {
  platform::TRegistry reg(foundation::CheiaRadacina());
  reg.OpenKey(kGeneral, true);
  int v = 0;
  bool bun = false;
  try {
    // The range is tested before the narrowing to 16 bits: "40000" is a valid int but not a valid
    // quality, and falls back to -2. A value of another registry type that raises an exception is
    // treated the same way.
    bun = reg.ValueExists(QStringLiteral("Resolution")) &&
          CitesteIntreg(reg.ReadString(QStringLiteral("Resolution")), v) && v >= INT16_MIN && v <= INT16_MAX;
  } catch (const platform::ERegistryException&) {
    bun = false;
  }
  if (bun) {
    PrintQuality = int16_t(v);
    return;
  }
  PrintQuality = -2;
  reg.WriteString(QStringLiteral("Resolution"), QStringLiteral("-2"));
}

void ScriePrintQuality(int16_t Valoare) {
  // Set before the registry is touched, so the choice holds for this session even if the write
  // fails.
  PrintQuality = Valoare;
  platform::TRegistry reg(foundation::CheiaRadacina());
  reg.OpenKey(kGeneral, true);
  reg.WriteString(QStringLiteral("Resolution"), QString::number(Valoare));
}

// ---- TCustomFont

namespace {
QString CheieFont(const AnsiString& nume) {
  return QStringLiteral("\\Software\\Morvane\\Quendel\\Custom Font\\") + FromAnsi(nume);
}
}  // namespace

// A missing value leaves the field's default from the class, so a new name starts with an empty
// face and size 0.
TCustomFont::TCustomFont(const AnsiString& Nume) : Name(Nume) {
  platform::TRegistry reg(foundation::CheiaRadacina());
  if (!reg.OpenKey(CheieFont(Name), true)) return;
  if (reg.ValueExists(QStringLiteral("TypeFace"))) TypeFace = ToAnsi(reg.ReadString(QStringLiteral("TypeFace")));
  if (reg.ValueExists(QStringLiteral("Size"))) {
    // The size may be stored as a number or as text; text that is not a whole number leaves Size
    // as it was.
    if (reg.GetDataType(QStringLiteral("Size")) == platform::RegDataType::rdInteger)
      Size = reg.ReadInteger(QStringLiteral("Size"));
    else
      CitesteIntreg(reg.ReadString(QStringLiteral("Size")), Size);
  }
  // Only the exact text "Da" means yes; any other spelling reads as no.
  if (reg.ValueExists(QStringLiteral("Bold"))) Bold = reg.ReadString(QStringLiteral("Bold")) == QLatin1String("Da");
  if (reg.ValueExists(QStringLiteral("Italic")))
    Italic = reg.ReadString(QStringLiteral("Italic")) == QLatin1String("Da");
}

TCustomFont::~TCustomFont() {
  // Going out of scope is what stores the fields, changed or not. An exception leaving a
  // destructor would end the program, so all are caught here.
  try {
    platform::TRegistry reg(foundation::CheiaRadacina());
    if (!reg.OpenKey(CheieFont(Name), true)) return;
    reg.WriteString(QStringLiteral("TypeFace"), FromAnsi(TypeFace));
    reg.WriteInteger(QStringLiteral("Size"), Size);
    reg.WriteString(QStringLiteral("Bold"), Bold ? QStringLiteral("Da") : QStringLiteral("Nu"));
    reg.WriteString(QStringLiteral("Italic"), Italic ? QStringLiteral("Da") : QStringLiteral("Nu"));
  } catch (...) {
    // A settings write that fails must not end a print run.
  }
}

// ---- PrinterInfo

PrinterInfo::PrinterInfo(int Tip) : primaLucrare_(LucrariTiparite().size()), exceptii_(std::uncaught_exceptions()) {
  // 1. The "General" values, each normalised or filled in.
  CitesteGeneral(Tip);
  // 2. Fixed set-ups.
  if (Tip == 123456 || Tip == 78) {
    // TipDocument still holds the type asked for, put there by CitesteGeneral, while Tip becomes
    // 2. That is how 78 comes out landscape and 123456 portrait further down, though both go on as
    // type 2.
    FixedA4 = true;
    Tip = 2;
    PageWidth = 2100;
    Laser = 1;
    PrinterSize = "A4";
    Landscape = TipDocument == 78;
  } else if (Tip == -2) {
    // Only the page printer is forced here; paper size and orientation stay as the registry gave
    // them.
    Laser = 1;
    Tip = 2;
  }
  // 3. The type stored in the registry.
  if (Tip == -1) {
    platform::TRegistry reg(foundation::CheiaRadacina());
    reg.OpenKey(kQuendel, true);
    QString text;
    try {
      text = reg.ReadString(QStringLiteral("TipDocument"));
    } catch (const platform::ERegistryException&) {
      text.clear();
    }
    // A missing or unreadable type counts as 0 and is written back. The stored type then passes
    // through the same switch as one given by the caller, so a stored -1 is refused there.
    if (text.isEmpty()) text = QStringLiteral("0");
    reg.WriteString(QStringLiteral("TipDocument"), text);
    reg.WriteString(QStringLiteral("DefaultDocumwnt"), QStringLiteral("0"));
    Tip = StrToInt(text, QStringLiteral("TipDocument"));
  }
  // 4. Page width by type.
  switch (Tip) {
    case 0:
    case 1:
      // Widths are in tenths of a millimetre: 3400 is 340 mm.
      PageWidth = 3400;
      break;
    case 2:
    case 3:
    case 4:
      PageWidth = 2100;
      break;
    case 5:
    case 6:
      PageWidth = 2900;
      // Types 5 and 6 differ from 0 only in width, so from here on the type is between 0 and 4,
      // which the font switches depend on.
      Tip = 0;
      break;
    default:
      throw platform::Exception(QStringLiteral("Nu cunosc tipul documentului"));
  }
  TipDocument = Tip;
  // The left shift widens the page: 2100 with a delta of 50 gives 2150.
  PageWidth += LeftDelta;
  // 5. Pens.
  penThick_ = std::make_unique<TPrinterPen>(TPrinterPen{TipDocument <= 1 ? 7 : 3});
  penThin_ = std::make_unique<TPrinterPen>(TPrinterPen{0});
  // The public pointers only look at the pens; the private unique_ptrs own them.
  PenThick = penThick_.get();
  PenThin = penThin_.get();
  // 6. The default printer.
  GasesteImprimanta();
  // The PDF writer stands for an A4 page printer: a PDF sheet is A4, the wide
  // documents (types 0 and 1) across it, whatever continuous paper or A3 the
  // settings name for a real printer. The stored settings stay as they are.
  if (entry_.Pdf && !FixedA4) {
    // This can be decided only once the printer is known, and must come before the device mode,
    // which is chosen by Laser, PrinterSize and Landscape.
    Laser = 1;
    PrinterSize = "A4";
    if (TipDocument <= 1) Landscape = true;
  }
  // 7. The device mode.
  if (FixedA4 || Laser == 1) {
    // The fixed set-ups are page printers too: A4, in their own orientation.
    DevMode.Sterge(TDevMode::PaperLength | TDevMode::PaperWidth);
    // Marks tell the driver which fields count. With length and width unmarked, the A4 or A3 code
    // alone decides the paper.
    DevMode.Marcheaza(TDevMode::Orientation | TDevMode::PaperSize);
    DevMode.Hartie = PrinterSize == "A4" ? TDevMode::A4 : TDevMode::A3;
    DevMode.Orientare = Landscape ? 2 : 1;
  } else {
    DevMode.Marcheaza(TDevMode::Orientation | TDevMode::PaperSize | TDevMode::PrintQuality | TDevMode::Color |
                      TDevMode::DefaultSource);
    DevMode.DriverExtra = 0;
    DevMode.Orientare = 2;
    DevMode.Hartie = TDevMode::Custom;
    DevMode.PaperLengthTenths = 500;
    // PageWidth is already in tenths of a millimetre and includes LeftDelta, so it goes in
    // unconverted.
    DevMode.PaperWidthTenths = PageWidth;
    DevMode.Calitate = PrintQuality;
    DevMode.Culoare = 1;
    DevMode.Sursa = 1;
  }
  // 8. Capabilities, through an information context.
  {
    // An information context is enough to measure the printer without starting a print. It is
    // released at the end of this block. TopTrim is not known yet, so the full height is read.
    std::unique_ptr<TDeviceContext> ic = SistemTiparire().CreeazaDC(entry_, DevMode, true);
    if (!ic) throw EPrintFail(QStringLiteral("PrinterInfo::Create Could not create Information Context"));
    CitesteCapabilitati(*ic, true);
  }
  // 9. Fonts, with the untrimmed height.
  CreeazaFonturile();
  // 10. Horizontal scale, then the trim.
  HorizontalScale = int32_t(ScaleY(1000)) * LogPixelsX / LogPixelsY;
  // The fonts are made before this, because ScaleY depends on VertRes and a trimmed height would
  // shrink them. With VertRes 3280 and LeftDelta 50, ScaleY gives 499, TopTrim is 49 and VertRes
  // becomes 3231.
  TopTrim = int(ScaleY(LeftDelta) / 10);
  VertRes -= TopTrim;
}

PrinterInfo::~PrinterInfo() {
  DeleteFonts();
  // More exceptions in flight than at construction means this run is being left by one. Comparing
  // counts, not testing for zero, also works for a run started while another exception was already
  // unwinding.
  if (std::uncaught_exceptions() > exceptii_) return;
  try {
    AnuntaLucrarile(primaLucrare_);
  } catch (...) {
    // A message that cannot be shown must not end the program.
  }
}

void PrinterInfo::CitesteGeneral(int tip) {
  platform::TRegistry reg = DeschideGeneral();
  const QString da = QStringLiteral("Da"), nu = QStringLiteral("Nu");

  const QString custom = CitesteText(reg, QStringLiteral("CustomFont"), nu);
  CustomFont = custom == da;
  // Anything but "Da" or "Nu" is normalised to "Nu" in the registry, so later reads find one of
  // the two.
  if (!CustomFont && custom != nu) reg.WriteString(QStringLiteral("CustomFont"), nu);

  const QString landscape = CitesteText(reg, QStringLiteral("Landscape"), da);
  Landscape = landscape == da;
  if (!Landscape && landscape != nu) reg.WriteString(QStringLiteral("Landscape"), nu);

  const QString size = CitesteText(reg, QStringLiteral("PrinterSize"), QStringLiteral("A4"));
  // Any size but "A3" works as A4, yet the stored text is left alone.
  PrinterSize = size == QLatin1String("A3") ? "A3" : "A4";

  LeftDelta = StrToInt(CitesteText(reg, QStringLiteral("Delta la stanga"), QStringLiteral("0")),
                       QStringLiteral("Delta la stanga"));
  Laser = StrToInt(CitesteText(reg, QStringLiteral("Laser"), QStringLiteral("0")), QStringLiteral("Laser"));

  // Overrides the values just read in memory only; the user's stored settings remain for other
  // documents.
  if (tip == 78) {
    Landscape = true;
    PrinterSize = "A4";
    Laser = 1;
  }
  TipDocument = tip;  // until the type is settled, the fixed set-ups read it here
}

void PrinterInfo::GasesteImprimanta() {
  const TSistemTiparire& s = SistemTiparire();
  // One default printer is taken at once and several are an error; only when the system names none
  // are the local printers searched.
  std::vector<TPrinterEntry> implicite = s.ImprimanteImplicite();
  if (implicite.size() > 1)
    throw EPrintFail(QStringLiteral("PrinterInfo::Create found more then one Default Printer !"));
  if (implicite.size() == 1) {
    entry_ = implicite.front();
  } else {
    std::vector<TPrinterEntry> locale = s.ImprimanteLocale();
    if (locale.empty())
      throw EPrintFail(QStringLiteral(
          "PrinterInfo::Logica de imprimanta specifica Windows 2000/NT a esuat. Exista vreo imprimanta configurata si "
          "accesibila utilizatorului curent?"));
    const QString dialog = s.ImprimantaDialogului ? s.ImprimantaDialogului() : QString();
    const TPrinterEntry* ales = nullptr;
    for (const TPrinterEntry& e : locale) {
      // A printer qualifies by its default mark or by being the one of the print dialog. One that
      // meets both counts once, but a second qualifying printer stops the run, since the choice
      // would be a guess.
      if (!e.AtributImplicit && e.PrinterName != dialog) continue;
      if (ales)
        throw EPrintFail(QStringLiteral(
            "PrinterInfo::Logica de imprimanta specifica Windows 2000 a gasit cel putin 2 imprimante implicite. "
            "Imprimarea nu poate continua!"));
      ales = &e;
    }
    // A single local printer is accepted even when nothing marks it.
    if (!ales && locale.size() == 1) ales = &locale.front();
    if (!ales)
      throw EPrintFail(QStringLiteral("PrinterInfo::Din %1 imprimante identificate nici una nu pare a fi implicita.")
                           .arg(locale.size()));
    // Copied, because ales points into the list, which goes at the end of this block.
    entry_ = *ales;
  }
  // These are copies for callers to read: contexts are created from entry_, so changing the names
  // does not redirect printing. DevMode starts from the printer's own mode and is then adjusted.
  ServerName = entry_.ServerName;
  PrinterName = entry_.PrinterName;
  PortName = entry_.PortName;
  DriverName = entry_.DriverName;
  DevMode = entry_.DevMode;
}

void PrinterInfo::CitesteCapabilitati(const TDeviceContext& dc, bool intreg) {
  const TDeviceCaps& c = dc.Caps();
  HorzSize = c.HorzSize;
  VertSize = c.VertSize;
  HorzRes = c.HorzRes;
  // The trim is taken from the newly read height each time, so it never adds up over several
  // contexts.
  VertRes = intreg ? c.VertRes : c.VertRes - TopTrim;
  LogPixelsX = c.LogPixelsX;
  LogPixelsY = c.LogPixelsY;
  PhysicalWidth = c.PhysicalWidth;
  PhysicalHeight = c.PhysicalHeight;
  PhysicalOffsetX = c.PhysicalOffsetX;
  PhysicalOffsetY = c.PhysicalOffsetY;
}

// Truncates towards zero: with VertRes 3280, 12 units give 119. The 64-bit product is needed, as
// 20 units at that height already pass the 32-bit limit before the division.
int64_t PrinterInfo::ScaleY(int64_t v) const { return v * VertRes * 48109 / 15780000; }

// HorizontalScale is in thousandths: at 9999, 12 units give 119. The product is 32-bit, so at that
// scale v must stay below about 214000.
int32_t PrinterInfo::ScaleX(int32_t v) const { return v * HorizontalScale / 1000; }

const TPrinterFont* PrinterInfo::Font(const TPrinterFont*& camp, const char* face, int height, int weight,
                                      int escapement) {
  auto f = std::make_unique<TPrinterFont>();
  f->Face = QString::fromLatin1(face);
  f->Height = height;
  f->Weight = weight;
  f->Escapement = escapement;
  camp = f.get();
  // The vector owns the font and camp only points to it. Growth moves the unique_ptrs, not the
  // fonts, so pointers given out earlier stay valid until DeleteFonts.
  fonturi_.push_back(std::move(f));
  return camp;
}

void PrinterInfo::CreeazaFonturile() {
  const char* tnr = "Times New Roman";
  const int t = TipDocument;
  // Tenths of a unit are had by scaling ten times the height and then dividing: with VertRes 3280,
  // y(52) / 10 is 51, where y(5) is 49.
  auto y = [this](int v) { return int(ScaleY(v)); };
  auto necunoscut = [] { throw platform::Exception(QStringLiteral("nu cunosc tipul documentului")); };

  Font(FontBold12, tnr, t == 1 ? y(10) : y(12), 700);

  {
    // Read from the registry here and written back at the end of this block, whichever branch
    // runs.
    TCustomFont cf("Font Text");
    if (CustomFont) {
      platform::ShowMessage(QStringLiteral("Ups! Custom-fonturile nu sunt disponibile inca!"),
                            QStringLiteral("Quendel"));
      // Documents must be ready for a null text font when custom fonts are switched on.
      FontText = nullptr;
    } else {
      // With custom fonts off, these fixed values replace the stored description when cf goes. The
      // font itself takes its height from the switch, not from cf.Size.
      cf.TypeFace = "Times New Roman";
      cf.Size = 3;
      cf.Bold = false;
      cf.Italic = false;
      int h = 0;
      switch (t) {
        case 0:
          h = y(4);
          break;
        case 1:
          h = y(3);
          break;
        case 2:
          h = y(52) / 10;
          break;
        case 3:
          h = y(36) / 10;
          break;
        case 4:
          h = y(58) / 10;
          break;
        default:
          necunoscut();
      }
      Font(FontText, t == 4 ? "Tahoma" : tnr, h, 400);
    }
  }

  int bold = 0;
  switch (t) {
    case 0:
      bold = y(4);
      break;
    case 1:
      bold = y(3);
      break;
    case 2:
      bold = y(52) / 10;
      break;
    case 3:
      bold = y(36) / 10;
      break;
    case 4:
      // Type 4 has its plain text in Tahoma at 5.8 units but its bold text in Times New Roman at
      // 5.2, so the two heights differ on purpose of layout and must be changed separately.
      bold = y(52) / 10;
      break;
    default:
      necunoscut();
  }
  Font(FontTextBold, tnr, bold, 700);

  int header = 0;
  switch (t) {
    case 0:
      header = y(4);
      break;
    case 1:
      // Half of seven units, for a height of 3.5.
      header = y(7) / 2;
      break;
    case 2:
      header = y(52) / 10;
      break;
    case 3:
      header = y(42) / 10;
      break;
    case 4:
      header = y(52) / 10;
      break;
    default:
      necunoscut();
  }
  Font(FontHeader, tnr, header, t == 4 ? 0 : 700);
  // The vertical header is turned by 900 tenths of a degree, a quarter turn. Type 4 has its own
  // face and height for it; the others reuse the header's.
  if (t == 4)
    Font(FontVerticalHeader, "Tahoma", y(62) / 10, 0, 900);
  else
    Font(FontVerticalHeader, tnr, header, 700, 900);

  Font(FontBold6, tnr, y(6), 700);
  Font(FontTitle, tnr, t == 1 ? y(18) : y(20), 700);
  Font(FontRegular11, tnr, y(11), 400);
  if (t < 0 || t > 4) throw platform::Exception(QStringLiteral("nu cunosc tip document"));
  Font(FontFooter, "Courier New", t == 3 ? y(4) : y(3), 0);
  Font(FontBold13, tnr, y(13), 700);
}

void PrinterInfo::DeleteFonts() {
  // The public pointers are cleared before their owners free the objects, so none is left
  // dangling. A second call finds nothing to free, which matters because the destructor calls this
  // again after a caller has.
  FontTextBold = FontBold12 = FontTitle = FontRegular11 = FontBold13 = nullptr;
  FontHeader = FontVerticalHeader = FontText = FontBold6 = FontFooter = nullptr;
  PenThick = PenThin = nullptr;
  fonturi_.clear();
  penThick_.reset();
  penThin_.reset();
}

std::unique_ptr<TDeviceContext> PrinterInfo::CreeazaDC(const TDevMode& dm) {
  return SistemTiparire().CreeazaDC(entry_, dm, false);
}

std::unique_ptr<TDeviceContext> PrinterInfo::CreatePrinterDC() {
  // A page printer serves types 0, 1 and 2 here; types 3 and 4 raise the exception.
  if (Laser == 1) {
    if (TipDocument == 2) return CreateA4DC(0);
    if (TipDocument == 0 || TipDocument == 1) return CreateA3DC(0);
    throw platform::Exception(QStringLiteral("Nu cunosc TipDocument %1 (Laser)").arg(TipDocument));
  }
  // FixedA4 is set together with Laser = 1, so this branch is reached only if a caller has changed
  // Laser since.
  if (FixedA4) {
    DevMode.Marcheaza(TDevMode::Orientation | TDevMode::PaperSize | TDevMode::PrintQuality | TDevMode::Color);
    DevMode.Hartie = TDevMode::A4;
  } else {
    DevMode.Marcheaza(TDevMode::Orientation | TDevMode::PaperSize | TDevMode::PaperLength | TDevMode::PaperWidth |
                      TDevMode::PrintQuality | TDevMode::Color);
    DevMode.Hartie = TDevMode::Custom;
    // The paper is taken from the last measured context, millimetres turned into tenths: HorzSize
    // 280 gives a length of 2800. Horizontal size serves as length because continuous paper is set
    // up with orientation 2.
    DevMode.PaperLengthTenths = HorzSize * 10;
    DevMode.PaperWidthTenths = VertSize * 10;
  }
  std::unique_ptr<TDeviceContext> dc = CreeazaDC(DevMode);
  // No message exists for a refused continuous paper: report it as the
  // custom-length contexts do, rather than hand back no context.
  if (!dc) throw EPrintFail(QStringLiteral("Nu pot genera DC cu lungimea %1").arg(DevMode.PaperLengthTenths));
  // Only the measurements are renewed; HorizontalScale keeps its earlier value, unlike in
  // CreateCustomLengthDC.
  CitesteCapabilitati(*dc, false);
  return dc;
}

std::unique_ptr<TDeviceContext> PrinterInfo::CreateCustomLengthDC(int Length, bool Exact) {
  // On a page printer the sheet is fixed, so Length and Exact have no effect.
  if (Laser == 1) return CreatePrinterDC();
  // A driver that refuses every length (an unreachable printer) must not
  // hold the program in this loop: a bounded number of longer papers.
  for (int incercare = 0;; ++incercare, ++Length) {
    HorzSize = Length;
    DevMode.Hartie = TDevMode::Custom;
    // Length is in tenths of a millimetre when Exact, in millimetres otherwise: 300 means 30 mm or
    // 300 mm.
    DevMode.PaperLengthTenths = Exact ? Length : Length * 10;
    DevMode.PaperWidthTenths = PageWidth;
    DevMode.Culoare = 1;
    DevMode.Marcheaza(TDevMode::Orientation | TDevMode::PaperSize | TDevMode::DefaultSource | TDevMode::PrintQuality |
                      TDevMode::Color);
    std::unique_ptr<TDeviceContext> dc = CreeazaDC(DevMode);
    if (dc) {
      CitesteCapabilitati(*dc, false);
      // ScaleY follows the new VertRes, now less TopTrim, so the horizontal scale is worked out
      // again to match. The fonts are not remade and keep the heights from construction.
      HorizontalScale = int32_t(ScaleY(1000)) * LogPixelsX / LogPixelsY;
      return dc;
    }
    // Without Exact the first refusal is final. With it, a Length of 2000 is tried up to 2063, and
    // the message names the last length tried.
    if (!Exact || incercare + 1 >= kIncercariLungime)
      throw EPrintFail(QStringLiteral("Nu pot genera DC cu lungimea ") + QString::number(Length));
  }
}

std::unique_ptr<TDeviceContext> PrinterInfo::CreateA4DC(int Mode) {
  // Mode 2 asks for portrait, and this stays in DevMode for later contexts; other modes keep the
  // orientation already set.
  if (Mode == 2) {
    DevMode.Marcheaza(TDevMode::Orientation);
    DevMode.Orientare = 1;
  }
  std::unique_ptr<TDeviceContext> dc = CreeazaDC(DevMode);
  if (!dc) throw EPrintFail(QStringLiteral("PrinterInfo::Create Could not create A4DC"));
  CitesteCapabilitati(*dc, false);
  return dc;
}

std::unique_ptr<TDeviceContext> PrinterInfo::CreateA3DC(int Mode) {
  DevMode.Marcheaza(TDevMode::Orientation | TDevMode::PaperSize);
  DevMode.Hartie = entry_.Pdf ? TDevMode::A4 : TDevMode::A3;  // a PDF sheet is A4
  // Landscape and PrinterSize are not consulted here: the sheet lies across unless Mode is 2, and
  // the paper depends only on whether the printer writes PDF.
  DevMode.Orientare = Mode == 2 ? 1 : 2;
  std::unique_ptr<TDeviceContext> dc = CreeazaDC(DevMode);
  if (!dc) throw EPrintFail(QStringLiteral("PrinterInfo::Create Could not create A3DC"));
  CitesteCapabilitati(*dc, false);
  return dc;
}

}  // namespace printing
