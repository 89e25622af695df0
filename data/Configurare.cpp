/*
 * Reads and writes the salary configuration file of a statement and answers questions from it: the
 * tax on an income, an employee's compensation coefficient, a bank's code. Reading by path opens
 * the file or takes ready bytes, then reads four sections in a fixed order: bonuses, deductions,
 * configuration, positions. The configuration starts with a version number that decides which
 * fields follow, so its reader and writer must walk the same sequence. Saving builds the four
 * sections in memory with range checks and only then replaces the file. Loading also hands the
 * statement a pointer to the list of other incomes.
 */
#include "data/Configurare.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <algorithm>

#include "data/DateStat.h"
#include "data/Functii.h"
#include "data/LimiteCampuri.h"
#include "data/TranseVechimeLegale.h"
#include "data/Sporuri.h"
#include "data/StatementServices.h"
#include "foundation/DebugLog.h"
#include "foundation/TextFisier.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"

namespace data {

namespace {

// Marked as not returning, so a caller can use it as a plain guard: after `if (!stat)
// ListIndexError(...)` the code below may rely on `stat` being set.
[[noreturn]] void ListIndexError(int32_t index) {
  throw platform::EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

void Jurnal(const AnsiString& mesaj) { foundation::ScrieInJurnal(mesaj); }

// x / 100, plus one when the remainder is above 50 (never up for negative x).
int64_t R(int64_t x) { return x / 100 + (x % 100 > 50 ? 1 : 0); }

int64_t Mul(int64_t a, int64_t b) { return platform::CheckedMul(a, b); }

// The range of a table the configuration keeps by hand (data/LimiteCampuri.h).
const TLimita& LimitaTabel(std::string_view camp) { return LimitaDeclarata("TTStructuraConfigurare", camp); }

// Surrounding blanks are allowed, so " 12 " gives 12; an empty text, "12a" or a number past 32
// bits raises EConvertError, with the text quoted untrimmed.
int32_t StrToInt(const AnsiString& text) {
  bool ok = false;
  const int32_t v = platform::FromAnsi(text).trimmed().toInt(&ok);
  if (!ok)
    throw platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(platform::FromAnsi(text)));
  return v;
}

}  // namespace

// ------------------------------------------------------- other incomes

const TListaAlteVenituri::Intrare& TListaAlteVenituri::Element(int32_t i) const {
  if (i < 0 || i >= Count()) ListIndexError(i);
  return intrari_[i];
}

// Binary search for the first entry whose name, compared without case, is not below `Nume`; the
// result equals the size when every name is below it. It is right only while the list stays sorted
// by that same comparison, which Add takes care of.
size_t TListaAlteVenituri::LowerBound(const AnsiString& Nume) const {
  size_t lo = 0, hi = intrari_.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (ComparaNumeFaraCaz(intrari_[mid].Nume, Nume) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The position from LowerBound is only where the name would stand, so it is tested against the
// size first and then for equality. A name not in the list gives -1.
int32_t TListaAlteVenituri::IndexOf(const AnsiString& Nume) const {
  const size_t i = LowerBound(Nume);
  return i < intrari_.size() && ComparaNumeFaraCaz(intrari_[i].Nume, Nume) == 0 ? static_cast<int32_t>(i) : -1;
}

int32_t TListaAlteVenituri::Add(const AnsiString& Nume, int32_t Valoare) {
  const size_t i = LowerBound(Nume);
  // A name already present, in whatever case, keeps its old value: adding "Prime" 10 and then
  // "PRIME" 20 leaves one entry with 10 and returns its index. To change the value, call
  // SetValoare.
  if (i < intrari_.size() && ComparaNumeFaraCaz(intrari_[i].Nume, Nume) == 0) return static_cast<int32_t>(i);
  // Inserted at the place the search found, which keeps the order LowerBound depends on.
  intrari_.insert(intrari_.begin() + i, Intrare{Nume, Valoare});
  return static_cast<int32_t>(i);
}

// Only the value can be changed in place; a changed name could break the sort order and hide
// entries from the search.
void TListaAlteVenituri::SetValoare(int32_t i, int32_t Valoare) {
  if (i < 0 || i >= Count()) ListIndexError(i);
  intrari_[i].Valoare = Valoare;
}

// ------------------------------------------------------- configuration

TStructuraConfigurare::TStructuraConfigurare(int32_t id_stat_de_plata)
    : record_(std::make_unique<TTStructuraConfigurareV2>(id_stat_de_plata)), stat13_(std::make_unique<TStat13>()) {}

TStructuraConfigurare::~TStructuraConfigurare() = default;

// Rows are numbered from 1 to kMaxCategorii and index the table directly, so slot 0 is never
// handed out. A row past the used count but within the table is still accepted.
TCategorieVechime& TStructuraConfigurare::CategorieVechime(int rand) {
  if (rand < 1 || rand > kMaxCategorii) ListIndexError(rand);
  return categoriiVechime_[rand];
}

const TCategorieVechime& TStructuraConfigurare::CategorieVechime(int rand) const {
  if (rand < 1 || rand > kMaxCategorii) ListIndexError(rand);
  return categoriiVechime_[rand];
}

// Row and column are counted from 1 by callers and from 0 in the table: row 11, column 3 is stored
// at [10][2]. Anything outside 11 rows by 3 columns raises the index error.
int32_t TStructuraConfigurare::DeduceriSuplimentare(int rand, int coloana) const {
  if (rand < 1 || rand > 11) ListIndexError(rand);
  if (coloana < 1 || coloana > 3) ListIndexError(coloana);
  return deduceriSuplimentare_[rand - 1][coloana - 1];
}

void TStructuraConfigurare::SetDeduceriSuplimentare(int rand, int coloana, int32_t valoare) {
  if (rand < 1 || rand > 11) ListIndexError(rand);
  if (coloana < 1 || coloana > 3) ListIndexError(coloana);
  deduceriSuplimentare_[rand - 1][coloana - 1] = valoare;
}

// Accepts the layout of every version: each `v >= N` gate reads what version N added, and the
// other branch sets the value older files stand for. The fields read by hand carry no tags, so one
// gate moved or skipped shifts every later field. A new field needs its own gate here and a
// matching write at the same place in SaveToWriter.
std::unique_ptr<TStructuraConfigurare> TStructuraConfigurare::CreateFromReader(TReader& Reader,
                                                                               int32_t id_stat_de_plata) {
  auto c = std::make_unique<TStructuraConfigurare>(id_stat_de_plata);
  TTStructuraConfigurareV2& r = *c->record_;
  const int32_t v = Reader.ReadInteger();

  // From version 52 a tagged record comes first, and the fields read by hand still follow it.
  // Where both hold a field, the one read by hand is set later and wins.
  if (v >= 52) {
    TGenericReadHelper_Link helper(Reader);
    r.ReadFromStream(helper);
  }
  r.SetReferintaDidactici1(Reader.ReadInt64());
  r.SetReferintaNondidactici1(Reader.ReadInt64());

  if (v >= 1) {
    const int32_t n = Reader.ReadInteger();
    // The announced count is checked before the first row is read; a zero or negative count skips
    // both the check and the loop.
    if (n > 0) Reader.CheckCount(n, 6);
    // The table has 30 rows: further rows are read to stay in step, then dropped.
    for (int32_t i = 1; i <= n; ++i) {
      TCategorieVechime row;
      row.DeLa = Reader.ReadInteger();
      row.PinaLa = Reader.ReadInteger();
      row.Valoare = Reader.ReadInteger();
      AduceInLimite(row.DeLa, LimitaTabel("CategorieVechimeDeLa"));
      AduceInLimite(row.PinaLa, LimitaTabel("CategorieVechimePinaLa"));
      AduceInLimite(row.Valoare, LimitaTabel("CategorieVechimeValoare"));
      if (i <= kMaxCategorii) c->categoriiVechime_[i] = row;
    }
    if (n > kMaxCategorii) {
      Jurnal("salar.bin: " + std::to_string(n) + " categorii de vechime, pastrez primele " +
             std::to_string(kMaxCategorii));
      // The count is lowered together with the table, so loops that run up to it stay inside the
      // stored rows. A file with 35 bands ends with a count of 30, even if its tagged record said
      // 35.
      r.SetNumarCategorii1(kMaxCategorii);
    } else {
      r.SetNumarCategorii1(n);
    }
  } else {
    r.SetNumarCategorii1(0);
  }
  if (v >= 2) {
    r.SetDeducereaPersonalaDeBaza1(Reader.ReadInteger());
    for (int rand = 0; rand < 10; ++rand)
      for (int col = 0; col < 3; ++col) c->deduceriSuplimentare_[rand][col] = Reader.ReadInteger();
  }
  // The eleventh row came one version after the first ten, hence the separate gate. SaveToWriter
  // writes all eleven in one pass, which gives the same sequence of numbers.
  if (v >= 3)
    for (int col = 0; col < 3; ++col) c->deduceriSuplimentare_[10][col] = Reader.ReadInteger();
  // Runs outside the gates, over the whole table, so rows an old file did not carry are held to
  // the range as well.
  for (auto& rand : c->deduceriSuplimentare_)
    for (auto& x : rand) AduceInLimite(x, LimitaTabel("TabelDeduceriSuplimentare"));
  if (v >= 4) {
    for (auto& x : c->LimiteImpozit) {
      x = Reader.ReadInteger();
      AduceInLimite(x, LimitaTabel("LimiteImpozit"));
    }
    for (auto& x : c->ProcenteImpozit) {
      x = Reader.ReadInteger();
      AduceInLimite(x, LimitaTabel("ProcenteImpozit"));
    }
  }
  if (v >= 5) r.SetParola1(Reader.ReadString());
  // Conditional reads such as this one consume a byte sequence only when the version has the
  // field; otherwise the reader stays where it is and the fixed value is used.
  r.SetCalculez7Aiurea1(v >= 6 ? Reader.ReadBoolean() : false);
  r.SetRetin1si5Alba1(v >= 7 ? Reader.ReadBoolean() : false);
  r.SetCalculezSalarInOre1(v >= 8 ? Reader.ReadBoolean() : false);
  if (v >= 10) {
    for (auto& x : c->ConcediiMedicale) {
      x = Reader.ReadInteger();
      AduceInLimite(x, LimitaTabel("ConcediiMedicale"));
    }
    // Read only to stay in step with the stream; the value is dropped. SaveToWriter puts a
    // constant true in this place.
    Reader.ReadBoolean();
  }
  if (v >= 12) {
    const int32_t k = Reader.ReadInteger();
    if (k > 0) Reader.CheckCount(k, 4);
    for (int32_t i = 0; i < k; ++i) {
      AnsiString nume = Reader.ReadString();
      int32_t venit = Reader.ReadInteger();
      AduceInLimite(venit, LimitaTabel("ListaAlteVenituri"));
      // Add keeps the first entry of a name, so a file that repeats one loses the later values.
      // The entries are sorted as they come in, whatever their order in the file.
      c->ListaAlteVenituri1.Add(nume, venit);
    }
  }
  if (v >= 13) {
    r.SetDenumireScoala11(Reader.ReadString());
    r.SetFormula11(Reader.ReadString());
    c->ListaEchivalente1 = CitesteFormaCuVirgule(Reader.ReadString());
  }
  if (v >= 14) c->ListaNivele = CitesteFormaText(Reader.ReadString());
  if (v <= 14) {
    // Files of that time kept the seniority bands of the old law; the six
    // standard bands are set, keeping each band's value.
    if (r.GetNumarCategorii1() == 6) {
      // The standard bands are counted from 0 and the table from 1, so standard band 0 goes to row
      // 1 and band 5 to row 6. Valoare is left as read.
      for (int i = 0; i < 6; ++i) {
        c->categoriiVechime_[i + 1].DeLa = kTranseVechimeLegale[size_t(i)].DeLa;
        c->categoriiVechime_[i + 1].PinaLa = kTranseVechimeLegale[size_t(i)].PinaLa;
      }
    } else {
      // With any other count the bands stay as the file had them, the user is told, and the
      // reading goes on. A file from before version 1 has a count of 0 and so comes here too.
      platform::ShowMessage(QStringLiteral(
          "Nu pot corecta automat coeficientii pentru sporul de vechime deoarece acesta nu are 6 categorii!!"));
    }
  }
  // Not interpreted here: it is kept as read so that SaveToWriter can write it back.
  if (v >= 16) c->rezervat_ = Reader.ReadInteger();
  r.SetMetodaRotunjire1(v >= 17 ? Reader.ReadInteger() : 0);
  r.SetRotunjescLa1(v >= 18 ? Reader.ReadInteger() : 0);
  r.SetSalarMinimProfesori1(v >= 19 ? Reader.ReadInteger() : 1498000);
  if (v >= 20) c->ListaBanci = CitesteFormaCuVirgule(Reader.ReadString());
  r.SetRotunjireNormala1(v >= 21 ? Reader.ReadBoolean() : false);
  r.SetCalculezAutomatDPCO1(v >= 22 ? Reader.ReadBoolean() : false);
  if (v >= 23) {
    r.SetDataCalculSalarii1(Reader.ReadInteger());
    r.SetCoeficientCompensare1(Reader.ReadInteger());
    r.SetCoeficientContributieCas1(Reader.ReadInteger());
    r.SetCalculezCOCompensat1(Reader.ReadBoolean());
    r.SetImplicit2aniCompensat1(Reader.ReadBoolean());
  } else {
    r.SetDataCalculSalarii1(0);
    r.SetCoeficientCompensare1(829);
    r.SetCoeficientContributieCas1(1167);
    r.SetCalculezCOCompensat1(true);
    r.SetImplicit2aniCompensat1(true);
  }
  r.SetPCOCompensat1(v >= 24 ? Reader.ReadBoolean() : true);
  r.SetCalculezOreleDeNoapteCompensat1(v >= 25 ? Reader.ReadBoolean() : true);
  r.SetMaschez8291(v >= 26 ? Reader.ReadBoolean() : false);
  if (v >= 27) {
    r.SetCodFiscalScoala1(Reader.ReadString());
    r.SetNumarRegistruComertului1(Reader.ReadString());
  } else {
    r.SetCodFiscalScoala1("0");
    r.SetNumarRegistruComertului1("0");
  }
  if (v >= 28) {
    r.SetB_F11(Reader.ReadString());
    r.SetB_C11(Reader.ReadString());
  }
  if (v >= 29) {
    r.SetAutosalvare1(Reader.ReadBoolean());
    r.SetIntervalAutoSalvare1(Reader.ReadInteger());
  } else {
    r.SetAutosalvare1(false);
    r.SetIntervalAutoSalvare1(5);
  }
  r.SetSalarMediuBrut1(v >= 30 ? Reader.ReadInteger() : 4148653);
  // Applies to every version, not just old ones: a stored 1500000 is replaced by the same number
  // that files before version 30 get.
  if (r.GetSalarMediuBrut1() == 1500000) r.SetSalarMediuBrut1(4148653);
  r.SetNuRetinCasLaPlataCuOra1(v >= 31 ? Reader.ReadBoolean() : true);
  r.SetCompensareaDupaBrut1(v >= 32 ? Reader.ReadBoolean() : false);
  if (v >= 34) c->ListaAsocieriBanci = CitesteFormaCuVirgule(Reader.ReadString());
  // CodBanca expects a '|' after the name. An old entry "X" becomes "X|", whose kind is empty and
  // gives 0; left without the bar, the name itself would be taken for the kind and fail to convert
  // to a number.
  if (v <= 34)
    for (auto& e : c->ListaAsocieriBanci) e += '|';
  // Older files keep the TStat13 made in the constructor, so the pointer is set in either case and
  // SaveToWriter can use it without a test.
  if (v >= 36) c->stat13_ = TStat13::CreateFromReader(Reader);
  if (v >= 37) {
    r.SetA_Localitatea1(Reader.ReadString());
    r.SetA_Strada1(Reader.ReadString());
    r.SetA_Nr1(Reader.ReadString());
    r.SetA_Bloc1(Reader.ReadString());
    r.SetA_Scara1(Reader.ReadString());
    r.SetA_Etaj1(Reader.ReadString());
    r.SetA_Apartament1(Reader.ReadString());
    r.SetA_Telefon1(Reader.ReadString());
    r.SetA_Judet1(Reader.ReadString());
    r.SetA_Denumire1(Reader.ReadString());
    r.SetA_CodPostal1(Reader.ReadString());
    r.SetA_Fax1(Reader.ReadString());
  } else {
    // The same twelve fields as above, set to empty through pointers to their setters. A field
    // added to the first branch has to be added here too.
    for (auto set : {&TTStructuraConfigurareV2::SetA_Localitatea1, &TTStructuraConfigurareV2::SetA_Strada1,
                     &TTStructuraConfigurareV2::SetA_Nr1, &TTStructuraConfigurareV2::SetA_Bloc1,
                     &TTStructuraConfigurareV2::SetA_Scara1, &TTStructuraConfigurareV2::SetA_Etaj1,
                     &TTStructuraConfigurareV2::SetA_Apartament1, &TTStructuraConfigurareV2::SetA_Telefon1,
                     &TTStructuraConfigurareV2::SetA_Judet1, &TTStructuraConfigurareV2::SetA_Denumire1,
                     &TTStructuraConfigurareV2::SetA_CodPostal1, &TTStructuraConfigurareV2::SetA_Fax1})
      (r.*set)("");
  }
  if (v >= 38) {
    r.SetProcentPco501(Reader.ReadInteger());
    r.SetProcentPco1001(Reader.ReadInteger());
  } else {
    r.SetProcentPco501(50);
    r.SetProcentPco1001(100);
  }
  if (v >= 39) {
    r.SetAplicProcenteMajorateLaPCO1(Reader.ReadBoolean());
    r.SetAfisezSporPCO1(Reader.ReadBoolean());
    r.SetAfisezProcentSporPCO1(Reader.ReadBoolean());
  } else {
    r.SetAplicProcenteMajorateLaPCO1(true);
    r.SetAfisezSporPCO1(true);
    r.SetAfisezProcentSporPCO1(true);
  }
  r.SetPlafonezSanatatePentruIngrijireCopilLaSalarMinim1(v >= 40 ? Reader.ReadBoolean() : false);
  r.SetCalculezSomajInRaportCuNrOreEfectivLucrate1(v >= 41 ? Reader.ReadBoolean() : false);
  if (v >= 42) {
    r.SetAfisezBifaPentruReducere15procente1(Reader.ReadBoolean());
    r.SetMetodaReducere15procente1(Reader.ReadInteger());
  } else {
    r.SetAfisezBifaPentruReducere15procente1(false);
    r.SetMetodaReducere15procente1(1);
  }
  r.SetCalculezDeducereaEronat1(v >= 43 ? Reader.ReadBoolean() : true);
  r.SetAplicCorectFormulaLaDeducere2005011(v >= 44 ? Reader.ReadBoolean() : false);
  if (v >= 45) {
    r.SetFaraExplicatiiPtDiferenteLaRestDePlata1(Reader.ReadBoolean());
    r.SetFolosescRestDePlataNumerarSiRestDePlataCont1(Reader.ReadBoolean());
  } else {
    r.SetFaraExplicatiiPtDiferenteLaRestDePlata1(false);
    r.SetFolosescRestDePlataNumerarSiRestDePlataCont1(false);
  }
  r.SetCalculezInRON1(v >= 46 ? Reader.ReadBoolean() : false);
  r.SetRONcompatibilROL1(v >= 47 ? Reader.ReadBoolean() : true);
  r.SetFolosescFisaPersonalaScurta1(v >= 48 ? Reader.ReadBoolean() : false);
  r.SetProcenteCumulateSumaOre1(v >= 49 ? Reader.ReadBoolean() : false);
  if (v >= 50) {
    r.SetRaportezPcoLaZileSpecificate1(Reader.ReadBoolean());
    r.SetNrOrePcoSpecificat1(Reader.ReadInteger());
  } else {
    r.SetRaportezPcoLaZileSpecificate1(false);
    r.SetNrOrePcoSpecificat1(17000);
  }
  r.SetSporPcoSambataSiDuminica1(v >= 51 ? Reader.ReadInteger() : 100);
  // The fields read by hand after the tagged record (or, in older layouts,
  // instead of it), in their ranges too.
  AduceInregistrareaInLimite(r);

  // The statement receives the address of the list inside this object, not of a copy. The object
  // lives on the heap, so the address stays the same while the unique_ptr is moved on into
  // TFisierSalar. An index with no statement skips this step.
  if (IStatDePlata* stat = StatulCuIndexul(id_stat_de_plata)) stat->SetListaAlteVenituri1(&c->ListaAlteVenituri1);
  return c;
}

// Writes just the newest layout, in the order CreateFromReader reads it with all its gates open. A
// failed check throws after part of the bytes went out, so the writer should target memory, as
// SalveazaSalar does, and not the file itself.
void TStructuraConfigurare::SaveToWriter(TWriter& Writer) const {
  const TTStructuraConfigurareV2& r = *record_;
  Writer.WriteInteger(kVersiune);
  try {
    // The stream checks every numeric field against its declared range.
    TGenericWriteHelper_StreamLink helper(Writer);
    r.WriteToStream(helper);
  } catch (ECampInAfaraLimitelor& e) {
    // The error is told which part of the data it belongs to and then thrown on as the same
    // object, so SalveazaSalar can still catch it by its type.
    e.Localizeaza(QStringLiteral("configuraţia salariilor"));
    throw;
  }
  Writer.WriteInt64(r.GetReferintaDidactici1());
  Writer.WriteInt64(r.GetReferintaNondidactici1());
  const int32_t n = r.GetNumarCategorii1();
  const int32_t rows = std::min(n, int32_t{kMaxCategorii});
  // The count must match the rows written by the loop below, or the reader loses step: a count of
  // 40 is written as 30, followed by 30 rows.
  Writer.WriteInteger(std::max(rows, std::min(n, 0)));
  // The tables are not part of the tagged record, so its check does not cover them; they are
  // checked here, before their first value is written.
  VerificaTabelele();
  for (int32_t i = 1; i <= rows; ++i) {
    Writer.WriteInteger(categoriiVechime_[i].DeLa);
    Writer.WriteInteger(categoriiVechime_[i].PinaLa);
    Writer.WriteInteger(categoriiVechime_[i].Valoare);
  }
  Writer.WriteInteger(r.GetDeducereaPersonalaDeBaza1());
  for (const auto& row : deduceriSuplimentare_)
    for (int32_t x : row) Writer.WriteInteger(x);
  for (int32_t x : LimiteImpozit) Writer.WriteInteger(x);
  for (int32_t x : ProcenteImpozit) Writer.WriteInteger(x);
  Writer.WriteString(r.GetParola1());
  Writer.WriteBoolean(r.GetCalculez7Aiurea1());
  Writer.WriteBoolean(r.GetRetin1si5Alba1());
  Writer.WriteBoolean(r.GetCalculezSalarInOre1());
  for (int32_t x : ConcediiMedicale) Writer.WriteInteger(x);
  // Fills the place of the boolean that the reader reads and drops.
  Writer.WriteBoolean(true);
  Writer.WriteInteger(ListaAlteVenituri1.Count());
  for (int32_t i = 0; i < ListaAlteVenituri1.Count(); ++i) {
    Writer.WriteString(ListaAlteVenituri1.Element(i).Nume);
    Writer.WriteInteger(ListaAlteVenituri1.Element(i).Valoare);
  }
  Writer.WriteString(r.GetDenumireScoala11());
  Writer.WriteString(r.GetFormula11());
  Writer.WriteString(ScrieFormaCuVirgule(ListaEchivalente1));
  Writer.WriteString(ScrieFormaText(ListaNivele));
  Writer.WriteInteger(rezervat_);
  Writer.WriteInteger(r.GetMetodaRotunjire1());
  Writer.WriteInteger(r.GetRotunjescLa1());
  Writer.WriteInteger(r.GetSalarMinimProfesori1());
  Writer.WriteString(ScrieFormaCuVirgule(ListaBanci));
  Writer.WriteBoolean(r.GetRotunjireNormala1());
  Writer.WriteBoolean(r.GetCalculezAutomatDPCO1());
  Writer.WriteInteger(r.GetDataCalculSalarii1());
  Writer.WriteInteger(r.GetCoeficientCompensare1());
  Writer.WriteInteger(r.GetCoeficientContributieCas1());
  Writer.WriteBoolean(r.GetCalculezCOCompensat1());
  Writer.WriteBoolean(r.GetImplicit2aniCompensat1());
  Writer.WriteBoolean(r.GetPCOCompensat1());
  Writer.WriteBoolean(r.GetCalculezOreleDeNoapteCompensat1());
  Writer.WriteBoolean(r.GetMaschez8291());
  Writer.WriteString(r.GetCodFiscalScoala1());
  Writer.WriteString(r.GetNumarRegistruComertului1());
  Writer.WriteString(r.GetB_F11());
  Writer.WriteString(r.GetB_C11());
  Writer.WriteBoolean(r.GetAutosalvare1());
  Writer.WriteInteger(r.GetIntervalAutoSalvare1());
  Writer.WriteInteger(r.GetSalarMediuBrut1());
  Writer.WriteBoolean(r.GetNuRetinCasLaPlataCuOra1());
  Writer.WriteBoolean(r.GetCompensareaDupaBrut1());
  Writer.WriteString(ScrieFormaCuVirgule(ListaAsocieriBanci));
  stat13_->Scrie(Writer);
  // The order must be that of the twelve reads in CreateFromReader: these are bare strings, and
  // two swapped ones would load without any error into each other's fields.
  for (const AnsiString* s : {&r.GetA_Localitatea1(), &r.GetA_Strada1(), &r.GetA_Nr1(), &r.GetA_Bloc1(),
                              &r.GetA_Scara1(), &r.GetA_Etaj1(), &r.GetA_Apartament1(), &r.GetA_Telefon1(),
                              &r.GetA_Judet1(), &r.GetA_Denumire1(), &r.GetA_CodPostal1(), &r.GetA_Fax1()})
    Writer.WriteString(*s);
  Writer.WriteInteger(r.GetProcentPco501());
  Writer.WriteInteger(r.GetProcentPco1001());
  Writer.WriteBoolean(r.GetAplicProcenteMajorateLaPCO1());
  Writer.WriteBoolean(r.GetAfisezSporPCO1());
  Writer.WriteBoolean(r.GetAfisezProcentSporPCO1());
  Writer.WriteBoolean(r.GetPlafonezSanatatePentruIngrijireCopilLaSalarMinim1());
  Writer.WriteBoolean(r.GetCalculezSomajInRaportCuNrOreEfectivLucrate1());
  Writer.WriteBoolean(r.GetAfisezBifaPentruReducere15procente1());
  Writer.WriteInteger(r.GetMetodaReducere15procente1());
  Writer.WriteBoolean(r.GetCalculezDeducereaEronat1());
  Writer.WriteBoolean(r.GetAplicCorectFormulaLaDeducere2005011());
  Writer.WriteBoolean(r.GetFaraExplicatiiPtDiferenteLaRestDePlata1());
  Writer.WriteBoolean(r.GetFolosescRestDePlataNumerarSiRestDePlataCont1());
  Writer.WriteBoolean(r.GetCalculezInRON1());
  Writer.WriteBoolean(r.GetRONcompatibilROL1());
  Writer.WriteBoolean(r.GetFolosescFisaPersonalaScurta1());
  Writer.WriteBoolean(r.GetProcenteCumulateSumaOre1());
  Writer.WriteBoolean(r.GetRaportezPcoLaZileSpecificate1());
  Writer.WriteInteger(r.GetNrOrePcoSpecificat1());
  Writer.WriteInteger(r.GetSporPcoSambataSiDuminica1());
}

// Checks the values kept outside the record against the same named limits the reader applies, and
// throws at the first one out of range. It does nothing while limit checking is off. Bands past
// the used count are not checked, as they are not written.
void TStructuraConfigurare::VerificaTabelele() const {
  if (!VerificareLimiteActiva()) return;
  try {
    const auto v = [](const char* camp, int64_t valoare) {
      VerificaCampul(LimitaTabel(camp), "TTStructuraConfigurare", camp, valoare);
    };
    for (int32_t i = 1; i <= std::min(record_->GetNumarCategorii1(), int32_t{kMaxCategorii}); ++i) {
      v("CategorieVechimeDeLa", categoriiVechime_[i].DeLa);
      v("CategorieVechimePinaLa", categoriiVechime_[i].PinaLa);
      v("CategorieVechimeValoare", categoriiVechime_[i].Valoare);
    }
    for (const auto& rand : deduceriSuplimentare_)
      for (int32_t x : rand) v("TabelDeduceriSuplimentare", x);
    for (int32_t x : LimiteImpozit) v("LimiteImpozit", x);
    for (int32_t x : ProcenteImpozit) v("ProcenteImpozit", x);
    for (int32_t x : ConcediiMedicale) v("ConcediiMedicale", x);
    for (int32_t i = 0; i < ListaAlteVenituri1.Count(); ++i)
      v("ListaAlteVenituri", ListaAlteVenituri1.Element(i).Valoare);
  } catch (ECampInAfaraLimitelor& e) {
    e.Localizeaza(QStringLiteral("configuraţia salariilor"));
    throw;
  }
}

// Needs a statement with a current month, since the year picks the rule; without one it throws.
// From 2005 on the tax is a flat 16 percent: 1255 gives 20080 hundredths, so 201. Before that,
// each band is taxed at its own rate and the parts are added.
int64_t TStructuraConfigurare::CalculeazaImpozit(int64_t venit) const {
  IStatDePlata* stat = StatulCuIndexul(id_stat_de_plata());
  const ILunaCurentaDate* luna = stat ? stat->LunaCurenta() : nullptr;
  if (!luna) throw platform::Exception("NU am stabilit luna curenta!");
  if (luna->An() >= 2005) return R(Mul(venit, 16));
  const auto& L = LimiteImpozit;
  const auto& P = ProcenteImpozit;
  // Example with limits starting 1000, 2000 and rates starting 18, 23: an income of 900 stays in
  // the first band and gives 162.
  if (venit < L[0]) return R(Mul(venit, P[0]));
  int64_t impozit = R(Mul(L[0], P[0]));
  // `impozit` holds the tax of the full bands below L[k - 1]. With the same numbers, 1500 gives
  // 180 for the first band plus 115 for the other 500, so 295. Each band is rounded on its own, so
  // the total can differ from rounding once. The limits must be in ascending order.
  for (int k = 1; k < 4; ++k) {
    if (venit < L[k]) return impozit + R(Mul(venit - L[k - 1], P[k]));
    impozit += R(Mul(int64_t{L[k]} - L[k - 1], P[k]));
  }
  // Above the fourth limit the rest is taxed at the fifth rate, with no upper bound.
  return impozit + R(Mul(venit - L[3], P[4]));
}

int32_t TStructuraConfigurare::CoeficientCompensareAngajat(const ITAngajatV2_Ver1& Angajat) const {
  // Either of these two settings turns the coefficient off for every employee, before the
  // employee's own flag is looked at.
  if (record_->GetMaschez8291() || record_->GetCompensareaDupaBrut1()) return 0;
  // The coefficient goes to an employee who has this flag set; a cleared flag gives 0.
  if (!Angajat.GetNuPrimesteCoeficientCompensare1()) return 0;
  return record_->GetCoeficientCompensare1();
}

// An entry has the form name|kind, and anything after a second bar is ignored: "X|3|abc" gives 3
// for the bank "X". Names are compared exactly, case included, and the first match decides. An
// unknown bank gives 0, the same as an entry with an empty kind; a kind that is not a number
// throws.
int32_t TStructuraConfigurare::CodBanca(const AnsiString& NumeBanca) const {
  for (const auto& e : ListaAsocieriBanci) {
    const size_t bar = e.find('|');
    const AnsiString nume = bar == AnsiString::npos ? e : e.substr(0, bar);
    if (nume != NumeBanca) continue;
    const AnsiString rest = bar == AnsiString::npos ? e : e.substr(bar + 1);
    const AnsiString tip = rest.substr(0, rest.find('|'));
    // Entries converted from older files carry an empty kind: no kind.
    if (tip.empty()) return 0;
    return StrToInt(tip);
  }
  return 0;
}

// ------------------------------------------------------------ the file

TFisierSalar::TFisierSalar() = default;
TFisierSalar::TFisierSalar(TFisierSalar&&) noexcept = default;
TFisierSalar& TFisierSalar::operator=(TFisierSalar&&) noexcept = default;
TFisierSalar::~TFisierSalar() = default;

// The sections carry no marks of their own here, so this order must stay the one ScrieSalar
// writes.
TFisierSalar CitesteSalar(TReader& Reader, int32_t id_stat_de_plata) {
  // A value only outside its declared range is brought into it and noted.
  TCorectiiDomeniu corectii;
  TFisierSalar f;
  f.Sporuri = std::make_unique<TListaSporuri>();
  f.Sporuri->LoadFromReader(Reader);
  f.Retineri = TListaRetineriDB::CreateFromReader(Reader);
  f.Configurare = TStructuraConfigurare::CreateFromReader(Reader, id_stat_de_plata);
  f.Functii = TListaFunctii::CreateFromReader(Reader);
  // Taken over before the local collector goes out of scope at the end of the function.
  f.Corectii = corectii.Corectii;
  return f;
}

// When `Octeti` is given, the content comes from those bytes and the file is not opened;
// `CaleFisier` then serves just for the messages. Problems the data can survive (corrected values,
// bytes left over) are logged and shown, while unreadable content throws.
TFisierSalar CitesteSalar(const QString& CaleFisier, int32_t id_stat_de_plata, const QByteArray* Octeti) {
  QFile file;
  QBuffer memorie;
  QIODevice* sursa = &file;
  if (Octeti) {
    memorie.setData(*Octeti);
    memorie.open(QIODevice::ReadOnly);
    sursa = &memorie;
  } else {
    if (!platform::OpenForReading(file, platform::NativePath(CaleFisier)))
      throw platform::EFOpenError(QStringLiteral("Fisierul \"%1\" nu poate fi deschis: %2.")
                                      .arg(CaleFisier, foundation::MotivulCitiriiEsuate(CaleFisier)));
  }
  // Declared after both devices, so it is destroyed before the one it reads from.
  TReader reader(*sursa, 1024);
  TFisierSalar f;
  try {
    f = CitesteSalar(reader, id_stat_de_plata);
  } catch (platform::Exception& e) {
    // The reader's own words say what is wrong, not in which file; the
    // class library's words, in English, only go to the log.
    e.SetMessage(
        QStringLiteral("Fisierul \"%1\" este deteriorat: %2").arg(CaleFisier, MotivPentruUtilizator(e.Message())));
    // Rethrows the same object with its new message, so callers can still tell the kinds of
    // exception apart.
    throw;
  }
  if (!f.Corectii.isEmpty()) {
    const QString mesaj =
        QStringLiteral(
            "Fişierul de configurare \"%1\" conţinea valori în afara limitelor pe care programul le poate păstra. "
            "Au fost aduse în limite: %2.\r\nVerificaţi aceste valori în configurare. La prima salvare fişierul "
            "original va fi păstrat ca \"%3\".")
            .arg(CaleFisier, f.Corectii.join(QStringLiteral("; ")), CopiaLaPrimaSalvare(CaleFisier, "salar.bin"));
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    platform::ShowMessage(mesaj);
  }
  // All four sections have been read by now, so whatever is left belongs to none of them. The
  // number is kept in the result for the caller, never below zero.
  f.OctetiNecititi = std::max<qint64>(reader.BytesLeft(), 0);
  if (f.OctetiNecititi > 0) {
    const QString mesaj =
        QStringLiteral(
            "Fisierul SALAR este deteriorat: dupa lista functiilor raman %1 octeti necititi. Datele citite au fost "
            "pastrate; la prima salvare fisierul original va fi pastrat ca \"%2\".")
            .arg(f.OctetiNecititi)
            .arg(CopiaLaPrimaSalvare(CaleFisier, "salar.bin"));
    foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
    platform::ShowMessage(mesaj);
  }
  return f;
}

void ScrieSalar(TWriter& Writer, const TListaSporuri& Sporuri, const TListaRetineriDB& Retineri,
                const TStructuraConfigurare& Configurare, const TListaFunctii& Functii) {
  Sporuri.SaveToWriter(Writer);
  Retineri.SaveToWriter(Writer);
  Configurare.SaveToWriter(Writer);
  Functii.SaveToWriter(Writer);
}

// The refusals come first, before anything is built or written: a change in progress, an unknown
// statement, a data folder other than the current one, or a statement whose four parts are not all
// loaded.
void SalveazaSalar(const AnsiString& NumeFisier, int32_t id_stat_de_plata) {
  if (SchimbareInCurs) throw platform::Exception("NU salvez automat");
  IStatDePlata* stat = StatulCuIndexul(id_stat_de_plata);
  if (!stat) ListIndexError(id_stat_de_plata);
  if (stat->CaleDate() != CaleDate) throw platform::Exception("Nu corespunde locatia in care salvez!");
  if (!stat->ListaSporuri() || !stat->ListaRetineri() || !stat->Configurare() || !stat->ListaFunctii())
    throw platform::Exception("NU am stabilit statul de plata curent!");
  // Held in a local so that it lasts to the end of the function, past the replacement of the file.
  const auto garda = GardaSalvarii();

  // The whole content is made in memory and replaces the file only once
  // written, so a failure leaves the old file whole.
  TVerificareLimite verificare;
  // The lambda lets `bytes` be bound straight to the finished buffer while a refusal is still
  // caught around the writing.
  const QByteArray& bytes = [&]() -> const QByteArray& {
    try {
      return ScrieInBufferulFisierului(0, [&](TWriter& writer) {
        ScrieSalar(writer, *stat->ListaSporuri(), *stat->ListaRetineri(), *stat->Configurare(), *stat->ListaFunctii());
      });
    } catch (const ECampInAfaraLimitelor& e) {
      // One value out of range refuses the whole save: the reason is logged and thrown as a write
      // error, and the file on disk has not been touched yet.
      const QString mesaj = MesajSalvareRefuzata(e, platform::FromAnsi(NumeFisier));
      foundation::ScrieInJurnal(platform::ToAnsi(mesaj));
      throw platform::EWriteError(mesaj);
    }
  }();
  // Must come before the replacement below, which would overwrite the original that the load
  // messages promised to keep. Other kinds of statement do not have this field, hence the cast.
  if (auto* date = dynamic_cast<TDateStatDePlata*>(stat)) PastreazaCopiaCorupta(date->CopieCoruptaSalar, NumeFisier);
  platform::WriteFileAtomically(platform::FromAnsi(NumeFisier), bytes);
}

}  // namespace data
