/*
 * Serialises the current payroll statement into a binary export and keeps the stored files in step
 * with it. An export is a head (magic, text, magic, counter) and a body; the body is built in
 * memory, compared with the stored one, and the file is rewritten with a raised counter when they
 * differ. The columns must be rebuilt before the body is built, because the body walks them.
 * Writes go to the disk or, when one is given, through a batch. A digest file beside an export
 * allows its body to be reused while the source files and the program stay the same.
 */
#include "shell/ExportLunar.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/FisierExport.h"
#include "data/Functii.h"
#include "data/LunaCurenta.h"
#include "data/StatementServices.h"
#include "data/ValueStream.h"
#include "data/records/DataUnit_PersoanaInIntretinere2_imp.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Hash64.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "shell/LotExport.h"

namespace shell {

using calculation::TContext;
using calculation::TTablouCalculRapid;
using calculation::TVariabila;

namespace {

QString QExportLunar(const AnsiString& s) { return platform::FromAnsi(s); }

// The fixed columns: id and the statement variable by its component name;
// 27 and 28 are the two unnamed sums of the other sums.
struct ColoanaFixa {
  int32_t Id;
  const char* Variabila;
};
// The order of the rows is the order of the definitions and of the values written for an employee.
// The 28 rows are also counted in the 29 that ConstruiesteCorpul adds to its definition count, so
// a new row needs that number changed too.
constexpr ColoanaFixa kColoaneFixe[] = {
    {9999001, "TimpLucrat"},
    {9999002, "ConcediiMedicale"},
    {9999003, "ConcediiOdihna"},
    {9999004, "VenitAsigurat"},
    {9999005, "BazaCalculContributieCAS"},
    {9999006, "ConcediuFondSalarii"},
    {9999007, "ConcediuCASTransfer"},
    {9999008, "CASCopilTransfer"},
    {9999009, "ContributieCASTransfer"},
    {9999010, "BazaDeCalculSomajSimplu"},
    {9999011, "TotalBrutDePlataTransfer"},
    {9999012, "BrutSanatate"},
    {9999013, "NumarZileLuna"},
    {9999014, "CodFelPrestatii"},
    {9999015, "ContractDeMuncaCuPerioadaDeterminata"},
    {9999016, "ZileConcediuMaternitate"},
    {9999017, "SanatateDataAngajarii"},
    {9999018, "SanatateDataIncetarii"},
    {9999019, "SanatateCFAnterior"},
    {9999020, "SanatateApareInDeclaratie"},
    {9999021, "SanatateSolicitVigneta"},
    {9999022, "AmBifaFaraGarantareSalarii"},
    {9999023, "VenitNet"},
    {9999024, "DeducereaPersonalaDeBaza"},
    {9999025, "ImpozitTransfer"},
    {9999026, "VenitScutitDeImpozit"},
    {9999027, nullptr},
    {9999028, nullptr},
};

// Variabila is null in the two rows picked out by id, so they must be answered before Cere is
// reached; another unnamed row would need its own branch here.
TVariabila* VariabilaFixa(calculation::TImageColection& stat, const ColoanaFixa& c) {
  if (c.Id == 9999027) return stat.Catalog.DiferenteFaraSomaj;
  if (c.Id == 9999028) return stat.Catalog.DiferenteFaraSanatate;
  return stat.Catalog.Cere(c.Variabila);
}

// The variable is tested for null before its IdSpor is read. NumaraSporuri and the second
// definition loop share this test, which keeps the announced count and the written definitions
// equal.
bool EsteColoanaSpor(const calculation::TColoanaVirtuala& c) {
  return (c.Grupa == 1140 || c.Grupa == 1270) && c.GetVariabila() && c.GetVariabila()->IdSpor != -1;
}

int32_t NumaraSporuri(const calculation::TLinieDeCalcul& linie) {
  int32_t b = 0;
  for (int i = 0; i < linie.Count(); ++i)
    if (EsteColoanaSpor(linie.Coloana(i))) ++b;
  return b;
}

// A definition's value that adds the figure with the time worked taken as
// rest-leave days.
int64_t ValoareCuConcediu(TVariabila* v, TContext& X, bool coCompensat) {
  // Read before the flags below are changed, so this is the plain figure. The second reading has
  // ZileConcediuOdihna on and AreDiferente off; FaraCompensare keeps its present value when
  // coCompensat is true and is switched on otherwise. A plain 1000 and a second reading of 200
  // give 1200.
  const int64_t prima = v->GetValoare(&X);
  calculation::TSteagContext zile(X.ZileConcediuOdihna, true);
  calculation::TSteagContext compensare(X.FaraCompensare, coCompensat ? X.FaraCompensare : true);
  calculation::TSteagContext diferente(X.AreDiferente, false);
  const int64_t aDoua = v->GetValoare(&X);
  return platform::CheckedAdd(prima, aDoua);
}

// The first four values of an export: magic, text, magic and the counter.
// Their end position in the bytes, or -1 when they are not those of an export.
qint64 CapulExportului(const QByteArray& bytes, int64_t* contor) {
  QBuffer b;
  b.setData(bytes);
  b.open(QIODevice::ReadOnly);
  // Each value is checked as soon as it is read, so foreign content stops at its first mismatch,
  // and an exception of the platform family raised by the reader gives the same -1. The counter is
  // handed out after all three marks have matched. The position returned is the offset at which
  // the callers cut the body.
  try {
    data::TReader r(b, 128);
    if (r.ReadInteger() != data::kExportMagic1) return -1;
    if (r.ReadString() != data::kExportMagicText) return -1;
    if (r.ReadInteger() != data::kExportMagic2) return -1;
    const int64_t c = r.ReadInt64();
    if (contor) *contor = c;
    return r.Position();
  } catch (const platform::Exception&) {
    return -1;
  }
}

}  // namespace

// ---------------------------------------------------------------- TTextWriter

TTextWriter::TTextWriter(QIODevice& Destinatie, TListaTrace* Trace, int Buffer)
    : writer_(std::make_unique<data::TWriter>(Destinatie, Buffer)), trace_(Trace) {}

TTextWriter::~TTextWriter() = default;

// The label goes to the trace and not into the file. ScrieInteger(7, "an") writes the number and,
// when a trace was given, adds "i32: 7 :: an"; a write that raises leaves no trace line.
void TTextWriter::ScrieInteger(int32_t Valoare, const AnsiString& Eticheta) {
  writer_->WriteInteger(Valoare);
  if (trace_) trace_->push_back("i32: " + std::to_string(Valoare) + " :: " + Eticheta);
}

void TTextWriter::ScrieInt64(int64_t Valoare, const AnsiString& Eticheta) {
  writer_->WriteInt64(Valoare);
  if (trace_) trace_->push_back("i64: " + std::to_string(Valoare) + " :: " + Eticheta);
}

void TTextWriter::ScrieBoolean(bool Valoare, const AnsiString& Eticheta) {
  writer_->WriteBoolean(Valoare);
  // Without the " :: " of the other kinds: "b: TRUE asigurat".
  if (trace_) trace_->push_back((Valoare ? "b: TRUE " : "b: FALSE ") + Eticheta);
}

void TTextWriter::ScrieText(const AnsiString& Valoare, const AnsiString& Eticheta) {
  writer_->WriteString(Valoare);
  if (trace_) trace_->push_back("s: " + Valoare + " :: " + Eticheta);
}

void TTextWriter::Flush() { writer_->FlushBuffer(); }

// ------------------------------------------------------------ column list

AnsiString NumeDinIntrare(const AnsiString& Intrare) { return Intrare.substr(0, Intrare.find('|')); }

// Reads the text between the first and the second bar, or the whole entry when it has no bar:
// "Spor|1140|x" gives 1140. The answer is -123 for text that is not a 32-bit integer, such as an
// empty one, a sign alone, a blank among the digits or a number too large.
int32_t GrupaDinIntrare(const AnsiString& Intrare) {
  AnsiString t = Intrare;
  const size_t bara = Intrare.find('|');
  if (bara != AnsiString::npos) {
    const size_t urmatoarea = Intrare.find('|', bara + 1);
    t = Intrare.substr(bara + 1, urmatoarea == AnsiString::npos ? AnsiString::npos : urmatoarea - bara - 1);
  }
  size_t i = 0;
  bool negativ = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativ = t[i++] == '-';
  if (i == t.size()) return -123;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return -123;
    v = v * 10 + (t[i] - '0');
    // Tested after each digit, so v stops growing long before 64 bits overflow. One more than
    // INT32_MAX may pass here because it is valid with a minus: "-2147483648" is accepted, while
    // "2147483648" falls at the range test after the sign is applied.
    if (v > int64_t(INT32_MAX) + 1) return -123;
  }
  v = negativ ? -v : v;
  if (v > INT32_MAX || v < INT32_MIN) return -123;
  return int32_t(v);
}

// ------------------------------------------------------------- benefit kinds

void ActualizeazaFelPrestatii() {
  // Brings the seven benefit flags in the employee records in line with the amounts. Without
  // maternity leave, the sum of the two variables decides: zero clears all seven, a non-zero sum
  // with no flag set turns on BifaIncapacitateTemporaraDeMunca1, and a non-zero sum with a flag
  // already set leaves the choice as it is.
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  TVariabila* medicale = stat.Catalog.Cere("ConcediiMedicale");
  TVariabila* casTransfer = stat.Catalog.Cere("ConcediuCASTransfer");
  data::TListaAngajati& angajati = stat.ListaAngajati();
  // No result cache: the flags are read once per employee. One context is
  // put over each employee in turn, as every evaluator does.
  TContext X;
  for (int i = 0; i < angajati.NumarAngajati(); ++i) {
    data::TAngajat* a = angajati.GetAngajat(i);
    auto* r = a->Inregistrare();
    // Writes all seven flags together, so no earlier choice survives a call; five of them are
    // false whatever the arguments.
    auto seteaza = [r](bool incapacitate, bool copilMic) {
      r->SetBifaIncapacitateTemporaraDeMunca1(incapacitate);
      r->SetBifaAccidenteDeMunca1(false);
      r->SetBifaPrevenireImbolnaviri1(false);
      r->SetBifaSarcinaSiLauzie1(false);
      r->SetBifaIngrijireCopilBolnav1(false);
      r->SetBifaIngrijireCopilMic1(copilMic);
      r->SetBifaRiscMaternal1(false);
    };
    // Decided before the amounts are evaluated, so a zero sum cannot clear the flag set here.
    if (r->GetConcediuMaternitate1()) {
      seteaza(false, true);
      continue;
    }
    calculation::PregatesteContextul(X, a);
    const int64_t suma = platform::CheckedAdd(medicale->GetValoare(&X), casTransfer->GetValoare(&X));
    const bool oricare = r->GetBifaIncapacitateTemporaraDeMunca1() || r->GetBifaAccidenteDeMunca1() ||
                         r->GetBifaPrevenireImbolnaviri1() || r->GetBifaSarcinaSiLauzie1() ||
                         r->GetBifaIngrijireCopilBolnav1() || r->GetBifaIngrijireCopilMic1() ||
                         r->GetBifaRiscMaternal1();
    if (suma == 0)
      seteaza(false, false);
    else if (!oricare)
      r->SetBifaIncapacitateTemporaraDeMunca1(true);
  }
}

// ------------------------------------------------------------------ writer

namespace {

// Writes the part of an employee that follows the calculated values. The labels do not reach the
// file, so the order and the type of these calls are the format itself: moving, adding or dropping
// one shifts what a reader finds after it.
void ScrieAngajatul(TTextWriter& w, calculation::TImageColection& stat, data::TAngajat& a) {
  const auto* r = a.Inregistrare();
  w.ScrieBoolean(r->GetFara1procent1(), "fara 1 procent");
  w.ScrieBoolean(r->GetFara5procente1(), "fara 5 procente");
  w.ScrieBoolean(r->GetFara7procente1(), "fara 7 procente");
  w.ScrieBoolean(r->GetImpozitatAici1(), "impozitat aici");
  w.ScrieBoolean(r->GetImpozitezPlataCuOra1(), "impozitez PCO");
  w.ScrieInteger(r->GetIncadrareVenit1(), "incadrare venit");
  w.ScrieBoolean(r->GetAsigurat1(), "asigurat");
  w.ScrieBoolean(r->GetAS11(), "as1");
  w.ScrieBoolean(r->GetAS21(), "as2");
  w.ScrieBoolean(r->GetAS31(), "as3");
  w.ScrieBoolean(r->GetNuPrimesteCoeficientCompensare1(), "NuPrimesteCoeficientCompensare");
  w.ScrieBoolean(r->GetCalculezContributiaCASAltfel1(), "CalculezContributiaCASAltfel");
  w.ScrieBoolean(r->GetConcediuCopilMicCompensat1(), "ConcediuCopilMicCompensat");
  w.ScrieBoolean(r->GetContPersonalCuNumarCont1(), "ContPersonalCuNumarCont");
  w.ScrieBoolean(r->GetORetinereCuNumarCont1(), "ORetinereCuNumarCont");
  w.ScrieText(r->GetBanca11(), "banca 1");
  w.ScrieText(r->GetBanca21(), "banca 2");
  w.ScrieText(r->GetNr11(), "nr 1");
  w.ScrieText(r->GetNr21(), "nr 2");
  w.ScrieText(r->GetRetinere11(), "retinere 1");
  w.ScrieText(r->GetCod11(), "cod 1");
  w.ScrieText(r->GetCod21(), "cod 2");
  w.ScrieBoolean(r->GetConcediuMaternitate1(), "ConcediuMaternitate");
  w.ScrieInteger(r->GetApareInDeclaratieSanatate1(), "apare in declaratie sanatate");
  w.ScrieBoolean(r->GetNuRetinSomajAngajator1(), "NuRetinSomajAngajator");

  const auto* persoane = r->GetListaPersoaneIntretinute1();
  // A null list is written as zero persons. The count goes ahead of the persons because each is a
  // plain run of six values with no end mark.
  const int32_t d = persoane ? persoane->Count() : 0;
  w.ScrieInteger(d, "nr persoane intretinute");
  for (int32_t i = 0; i < d; ++i) {
    const auto* p = persoane->GetElem(i);
    w.ScrieText(p->GetNume1(), "nume");
    w.ScrieText(p->GetPrenume1(), "prenume");
    w.ScrieText(p->GetCNP1(), "cnp");
    w.ScrieInteger(p->GetGradRudenie1(), "grad rudenie");
    w.ScrieInteger(p->GetStareSanatate1(), "stare sanatate");
    w.ScrieInteger(p->GetFactor(), "factor");
  }

  data::TListaFunctii& functii = *stat.ListaFunctii();
  auto functia = [&functii](const AnsiString& nume) { return functii.GetFunctie(functii.IndexDupaNume(nume)); };
  if (a.EsteDidactic()) {
    const auto* inc = a.GetFunctiaDidacticaBaza();
    const AnsiString nume = inc->NumeFunctie();
    // The letter tells a reader which layout follows: after "D" come a 64-bit integer, an integer
    // and a name, after "N" two integers and a name. The norm is stored times 100, so 18 becomes
    // 1800.
    w.ScrieText("D");
    w.ScrieInt64(
        platform::CheckedMul(functia(nume)->Norma(a.Vechime()->VechimeInInvatamant(), r->GetGradDidactic1()), 100),
        "f(norma)");
    w.ScrieInteger(inc->NormaTotala(), "norma didactica");
    w.ScrieText(nume, "nume functie \"D\"");
  } else {
    const auto* inc = a.GetFunctiaNondidacticaBaza();
    const AnsiString nume = inc->NumeFunctie();
    const auto* f = dynamic_cast<const data::TFunctieNondidactica*>(functia(nume));
    // A name that leads to another kind of function makes the cast null and is refused before Ore
    // is read. The body is still being built in memory at this point, so the target file keeps its
    // old content.
    if (!f) throw platform::EInvalidCast(QStringLiteral("Invalid class typecast"));
    w.ScrieText("N");
    w.ScrieInteger(int32_t(platform::CheckedMul(f->Ore, 100)), "tfn.ore * 100");
    w.ScrieInteger(inc->Inregistrare()->GetDimensiuneNorma1(), "dimensiune norma");
    w.ScrieText(nume, "nume functie \"N\"");
  }
  if (a.EsteSecondat()) {
    const auto* inc = a.GetFunctiaNondidacticaSecundara();
    if (!inc) throw platform::Exception(QStringLiteral("incadrarea secundara = nil"));
    const AnsiString nume = inc->NumeFunctie();
    const auto* f = dynamic_cast<const data::TFunctieNondidactica*>(functia(nume));
    if (!f) throw platform::EInvalidCast(QStringLiteral("Invalid class typecast"));
    w.ScrieText("N");
    w.ScrieInteger(int32_t(platform::CheckedMul(f->Ore, 100)), "tfn.ore * 100 sec");
    w.ScrieInteger(inc->Inregistrare()->GetDimensiuneNorma1(), "dimensiune norma");
    w.ScrieText(nume, "nume functie secundara \"N\"");
  } else {
    // Without a second post, four filler values of the same types as the "N" layout are written,
    // which keeps the number of values after the main post equal for both cases.
    w.ScrieText("X");
    w.ScrieInteger(0);
    w.ScrieInteger(0);
    w.ScrieText("<nume functie>");
  }
}

}  // namespace

namespace {

// Steps before the content: the benefit-kind flags and the first rebuild
// with its count of bonus columns.
int32_t PregatesteExportul(calculation::TImageColection& stat) {
  // The flags are settled first, then the columns are rebuilt. The count must be taken after the
  // rebuild, because ConstruiesteCorpul counts it down to zero over the same columns.
  ActualizeazaFelPrestatii();
  stat.ActualizeazaColoanele(0, false);
  return NumaraSporuri(stat.LiniaDeCalcul);
}

// A stray export in the data folder goes before any export is written (in
// the batch, when there is one).
void StergeExportulRatacit(TLotExport* Lot) {
  // With no data folder set the name would be a bare "zev.export", relative to no known folder, so
  // nothing is deleted.
  if (data::CaleDate.empty()) return;
  const QString exportVechi = QExportLunar(data::CaleDate) + QStringLiteral("zev.export");
  if (Lot)
    Lot->Sterge(exportVechi);
  else if (platform::FileExists(exportVechi))
    platform::DeleteFile(exportVechi);
}

// A stored export: its bytes and where its counter ends (-1 when it is
// missing or does not begin as an export).
struct TExportVechi {
  QByteArray Bytes;
  qint64 Cap = -1;
  int64_t Contor = 0;
  // A stored counter of 7 gives 8. Without a valid head Cap stays -1 and the counting begins at 1.
  int64_t ContorNou() const { return Cap >= 0 ? platform::CheckedAdd(Contor, 1) : 1; }
};

TExportVechi CitesteExportVechi(const QString& tinta, TLotExport* Lot) {
  TExportVechi v;
  if (Lot) {
    const std::optional<QByteArray> b = Lot->Continut(tinta);
    if (!b) return v;
    v.Bytes = *b;
  } else {
    if (!platform::FileExists(tinta)) return v;
    QFile f;
    // A file that cannot be opened is handled as a missing one: Cap stays -1, which makes
    // ScrieDacaSeSchimba write the target anew.
    if (!platform::OpenForReading(f, platform::NativePath(tinta))) return v;
    v.Bytes = f.readAll();
  }
  v.Cap = CapulExportului(v.Bytes, &v.Contor);
  return v;
}

QByteArray CapExport(int64_t contor, TListaTrace* Trace) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  {
    TTextWriter w(b, Trace, 1024);
    w.ScrieInteger(data::kExportMagic1, "header#1");
    w.ScrieText(data::kExportMagicText, "header#2");
    w.ScrieInteger(data::kExportMagic2, "header#3");
    w.ScrieInt64(contor, "counter");
  }
  // Read after the block has ended the writer: Flush is not called here, so what is still buffered
  // has to leave with the writer.
  return b.data();
}

// Rewrites the file, atomically, only when the content after the counter
// changed (or the file is not an export); then drops its ".done" companion.
void ScrieDacaSeSchimba(const QString& tinta, const TExportVechi& vechi, const QByteArray& corp,
                        TLotExport* Lot = nullptr) {
  // The length has to be compared before memcmp, which reads corp.size() bytes from both sides. A
  // stored file of 120 bytes whose head ends at 40 is compared byte by byte with a body of 80; a
  // body of 81 already counts as changed.
  const bool schimbat = vechi.Cap < 0 || vechi.Bytes.size() - vechi.Cap != corp.size() ||
                        std::memcmp(vechi.Bytes.constData() + vechi.Cap, corp.constData(), size_t(corp.size())) != 0;
  // An unchanged body leaves the file, its counter and its ".done" companion as they are.
  if (!schimbat) return;
  const QString gata = tinta + QStringLiteral(".done");
  if (Lot) {
    Lot->Scrie(tinta, CapExport(vechi.ContorNou(), nullptr) + corp);
    Lot->Sterge(gata);
    return;
  }
  // Written before the companion is removed, so that a write that raises leaves the old export
  // together with its ".done".
  platform::WriteFileAtomically(tinta, CapExport(vechi.ContorNou(), nullptr) + corp);
  if (platform::FileExists(gata)) platform::DeleteFile(gata);
}

// The content after the counter: the rest of the header, the index, the
// definitions and the employees, over the columns PregatesteExportul rebuilt
// (nothing between the two changes what a rebuild reads).
QByteArray ConstruiesteCorpul(calculation::TImageColection& stat, int32_t B, TListaTrace* Trace) {
  // The body is one run of values: version, year, month, a flag, the column index, the
  // definitions, then the employees. The list definitii is filled in the order in which the
  // definitions are written, and an employee's values follow that same order; position alone links
  // a value to its definition.
  QBuffer continut;
  continut.open(QIODevice::WriteOnly);
  {
    TTextWriter w(continut, Trace, 1024);
    data::TLunaCurentaDB& luna = stat.DateLunaCurenta();
    w.ScrieInteger(data::kExportVersiune, "versiunea");
    w.ScrieInteger(luna.FAn, "an");
    w.ScrieInteger(luna.FLuna, "luna");
    w.ScrieBoolean(stat.Configurare()->Inregistrare()->GetCompensareaDupaBrut1(), "compensarea dupa brut");

    const calculation::TLinieDeCalcul& linie = stat.LiniaDeCalcul;

    const std::vector<AnsiString> coloaneLuna = stat.DateLunaCurenta().Coloane;
    // One more than the month's columns, for the closing entry "Grupa implicita" with 999999: five
    // columns are announced as 6.
    w.ScrieInteger(int32_t(coloaneLuna.size() + 1), "nr coloane in index");
    for (const AnsiString& intrare : coloaneLuna) {
      w.ScrieText(NumeDinIntrare(intrare), "index-coloane-real");
      w.ScrieInteger(GrupaDinIntrare(intrare), "socoteala f(index)");
    }
    w.ScrieText("Grupa implicita");
    w.ScrieInteger(999999);

    // The definitions and, per definition, how its value is computed.
    enum class Fel { Coloana, CuConcediu, Fixa };
    struct Definitie {
      TVariabila* V;
      Fel F;
      AnsiString Eticheta;
    };
    std::vector<Definitie> definitii;
    const int S = linie.Count();
    const int32_t bonusuri = NumaraSporuri(linie);
    // The S columns, the bonus columns a second time, and 29 for SporVechimeTransfer with the 28
    // fixed rows. With 40 columns, 3 of them bonuses, the count is 72. It stands before the
    // definitions, so it has to match what the loops below write.
    w.ScrieInteger(int32_t(S + bonusuri + 29), "socoteala f(nr coloane)");
    for (int i = 0; i < S; ++i) {
      const calculation::TColoanaVirtuala& c = linie.Coloana(i);
      TVariabila* v = c.GetVariabila();
      w.ScrieInteger(c.GetSpecialIdVariabila(), "special id var");
      w.ScrieInteger(c.Grupa, "grupa");
      w.ScrieInteger(v->IdSpor, "index spor");
      w.ScrieText(c.NumeColoana, "nume coloana");
      w.ScrieText(v->NumeVariabila, "nume variabila");
      definitii.push_back({v, Fel::Coloana, "col-" + c.NumeColoana});
    }
    for (int i = 0; i < S; ++i) {
      const calculation::TColoanaVirtuala& c = linie.Coloana(i);
      // A bonus column already stands among the ordinary ones; here it is defined again under id
      // 9999799, this time with the value from ValoareCuConcediu.
      if (!EsteColoanaSpor(c)) continue;
      TVariabila* v = c.GetVariabila();
      w.ScrieInteger(9999799, "special id");
      w.ScrieInteger(999999);
      w.ScrieInteger(v->IdSpor, "index spor");
      w.ScrieText(v->NumeVariabila, "nume variabila");
      w.ScrieText(v->NumeVariabila, "nume variabila");
      definitii.push_back({v, Fel::CuConcediu, "col-" + v->NumeVariabila});
      --B;
    }
    // B came in as the count taken after the rebuild and lost one for each bonus definition. A
    // remainder means that the columns are no longer those that were counted; two definitions too
    // few would raise "NrSporuri=2".
    if (B != 0) throw platform::Exception(QStringLiteral("NrSporuri=%1").arg(B));
    TVariabila* transfer = stat.Catalog.Cere("SporVechimeTransfer");
    w.ScrieInteger(9999798, "special id");
    w.ScrieInteger(999999);
    w.ScrieInteger(-6);
    w.ScrieText(transfer->NumeVariabila, "nume variabila");
    w.ScrieText(transfer->NumeVariabila, "nume variabila");
    definitii.push_back({transfer, Fel::CuConcediu, "col-" + transfer->NumeVariabila});
    for (const ColoanaFixa& cf : kColoaneFixe) {
      TVariabila* v = VariabilaFixa(stat, cf);
      w.ScrieInteger(cf.Id, "special id");
      w.ScrieInteger(999999);
      w.ScrieInteger(v->IdSpor, "index spor");
      w.ScrieText(v->NumeVariabila, "nume variabila");
      w.ScrieText(v->NumeVariabila, "nume variabila");
      definitii.push_back({v, Fel::Fixa, "col-" + v->NumeVariabila});
    }

    data::TListaAngajati& angajati = stat.ListaAngajati();
    const bool coCompensat = stat.Configurare()->Inregistrare()->GetCalculezCOCompensat1();
    w.ScrieInteger(angajati.NumarAngajati(), "nr angajati");
    calculation::TEvaluareAngajat evaluare;
    TContext& X = evaluare.X;
    // The statement, its month and its configuration stay as they are while
    // it is written: whether the 2010 rules apply is taken once.
    X.FixeazaOrdinul42(calculation::AplicOrdinul42din2010());
    for (int i = 0; i < angajati.NumarAngajati(); ++i) {
      data::TAngajat* a = angajati.GetAngajat(i);
      const auto* r = a->Inregistrare();
      // Puts the employee in the context before any value is asked for: X refers to this
      // evaluator's context, and the GetValoare calls below read it.
      evaluare.Angajat(a);
      w.ScrieText(r->GetNume1(), "nume");
      w.ScrieText(r->GetCodNumericPersonal1(), "cnp");
      w.ScrieText(r->GetStrada1(), "strada");
      for (const Definitie& d : definitii) {
        const int64_t v = d.F == Fel::CuConcediu ? ValoareCuConcediu(d.V, X, coCompensat) : d.V->GetValoare(&X);
        w.ScrieInt64(v, d.Eticheta);
      }
      ScrieAngajatul(w, stat, *a);
    }
    // The body is taken from the buffer below, so the writer's remaining bytes must reach it
    // first.
    w.Flush();
  }
  return continut.data();
}

QString TintaLunii(const AnsiString& Folder, int An, int Luna) {
  // "@" stands for the data folder. Another Folder must end in a backslash, as "Export\" is
  // appended directly: "D:\X\" with 2010 and 3 gives "D:\X\Export\2010\3\zev.export", the month
  // without a leading zero.
  const AnsiString director = Folder == "@" ? data::CaleDate : Folder;
  char cale[64];
  std::snprintf(cale, sizeof cale, "Export\\%d\\%d\\", An, Luna);
  const AnsiString tinta = director + cale;
  // What stands on the way is named below, with what could not be made.
  const platform::ForeignNamedByCaller numitAici;
  if (!platform::ForceDirectories(QExportLunar(tinta))) {
    // Kept at once, because the file-system calls that follow may change errno before the reason
    // is put into words.
    const int eroare = errno;
    // Said here: the file's own creation would only find no folder.
    QString existent = platform::NativePath(QExportLunar(tinta));
    // Climbs to the nearest ancestor that exists, since the reason for the failure is looked for
    // there. The test on the parent ends the climb at a root, whose parent is itself and which
    // would otherwise loop without end.
    while (!existent.isEmpty() && platform::KindAt(existent) == platform::FsKind::Missing) {
      const QString sus = QFileInfo(QDir::cleanPath(existent)).path();
      if (sus == existent || sus == QDir::cleanPath(existent)) break;
      existent = sus;
    }
    // A link on the way is named as the folder layer names it.
    const QString legatura = platform::LinkOnPath(platform::NativePath(QExportLunar(tinta)));
    if (!legatura.isEmpty())
      throw platform::EFCreateError(
          QStringLiteral("Fişierul \"%1\" nu poate fi creat. %2")
              .arg(QExportLunar(tinta + "zev.export"), platform::ForeignObjectText(legatura, platform::FsKind::Link)));
    // So is a special file in a folder's place.
    if (platform::KindAt(existent) == platform::FsKind::Special)
      throw platform::EFCreateError(QStringLiteral("Fişierul \"%1\" nu poate fi creat. %2")
                                        .arg(QExportLunar(tinta + "zev.export"),
                                             platform::ForeignObjectText(existent, platform::FsKind::Special)));
    // The general reason comes last, once a link and a special file have been ruled out, as these
    // have more exact messages.
    throw platform::EFCreateError(
        QStringLiteral("Fişierul \"%1\" nu poate fi creat. Folderul \"%2\" nu poate fi creat: %3.")
            .arg(QExportLunar(tinta + "zev.export"), QExportLunar(tinta),
                 platform::RomanianReasonForFolder(existent, eroare)));
  }
  return QExportLunar(tinta + "zev.export");
}

QString TintaLunii(const AnsiString& Folder) {
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  return TintaLunii(Folder, luna.FAn, luna.FLuna);
}

// The program that made a kept export: its file's size and time, so that
// another build of the program never reuses what an earlier one computed.
const QByteArray& ProgramulCurent() {
  static const QByteArray cheie = [] {
    QByteArray c = "zev " + QByteArray::number(data::kExportVersiune);
    // The program's path is available once an application object exists; without one the key holds
    // the format version alone. The key is computed at the first call and kept for the run.
    if (QCoreApplication::instance()) {
      const QFileInfo f(QCoreApplication::applicationFilePath());
      // The running program's own file, by its real path: outside the drive folders.
      c += ' ' + QByteArray::number(f.size()) + ' ' + QByteArray::number(f.lastModified().toMSecsSinceEpoch());
    }
    return QCryptographicHash::hash(c, QCryptographicHash::Sha1).toHex();
  }();
  return cheie;
}

// The digests the digest file names: the fast hash of the save markers
// (they tell bytes that changed, they are no seal against forgery).
QByteArray Digest(const QByteArray& b) {
  platform::Hash64 h;
  h.Add(b);
  return "xxh64:" + h.Hex();
}

constexpr char kAntetAmprenta[] = "zev amprenta export 1";

// The digest file's content: the program, the copy and the content after
// the counter of the export made from it.
QByteArray TextAmprenta(const QByteArray& copie, const QByteArray& corp) {
  // CorpulPastrat compares this text whole, so a change to its wording, order or line ends makes
  // the stored digests stop matching and their exports get built again.
  return QByteArray(kAntetAmprenta) + "\r\nprogram " + ProgramulCurent() + "\r\ncopie " + copie + "\r\nexport " +
         Digest(corp) + "\r\n";
}

}  // namespace

// "zev.export" gets "zev.export.amprenta" beside it.
QString CaleaAmprentei(const QString& Export) { return Export + QStringLiteral(".amprenta"); }

// One digest over the files in the order given, so the order must stay the same between runs. The
// size before each content marks where a file ends: "ab" and "c" are hashed as "2:ab1:c", "a" and
// "bc" as "1:a2:bc". A file that cannot be read gives an empty result, which CorpulPastrat refuses
// to match.
QByteArray AmprentaCopiei(const std::vector<QString>& Fisiere) {
  platform::Hash64 h;
  for (const QString& f : Fisiere) {
    QByteArray b;
    if (!platform::ReadWholeFile(platform::NativePath(f), b)) return {};
    h.Add(QByteArray::number(b.size()) + ':');
    h.Add(b);
  }
  return "xxh64:" + h.Hex();
}

std::optional<QByteArray> CorpulPastrat(TLotExport& Lot, const QString& Export, const QByteArray& Copie,
                                        bool* PoateScrie) {
  const QString cale = CaleaAmprentei(Export);
  const platform::FsKind fel = Lot.FelInitial(cale);
  // Set ahead of the returns below, so the caller learns whether the digest's place is free or
  // holds a plain file even when no body is reused.
  if (PoateScrie) *PoateScrie = fel == platform::FsKind::File || fel == platform::FsKind::Missing;
  if (fel == platform::FsKind::Link || fel == platform::FsKind::Special) {
    // Named (once a run, as the file layer names what it meets), never
    // followed or waited on; the export is made again.
    platform::ReportForeignObject(Lot.CaleNativa(cale), fel);
    return std::nullopt;
  }
  const std::optional<QByteArray> amprenta = Lot.ContinutInitial(cale);
  const std::optional<QByteArray> pastrat = Lot.ContinutInitial(Export);
  if (!amprenta || !pastrat || Copie.isEmpty()) return std::nullopt;
  const qint64 cap = CapulExportului(*pastrat, nullptr);
  if (cap < 0) return std::nullopt;
  QByteArray corp = pastrat->mid(cap);
  // The digest is computed again from the stored body, so a match shows that the copy and the
  // program are the same and that the body has not changed since. The counter lies in the head,
  // outside this check.
  if (*amprenta != TextAmprenta(Copie, corp)) return std::nullopt;
  return corp;
}

// Corp must be the body without its head, the same bytes that CorpulPastrat cuts out of the
// export; with the head included the two digests would differ.
void ScrieAmprenta(TLotExport& Lot, const QString& Export, const QByteArray& Copie, const QByteArray& Corp) {
  Lot.Scrie(CaleaAmprentei(Export), TextAmprenta(Copie, Corp));
}

// Returns the body without a head, because the counter depends on the file it goes to. The call
// also updates the benefit flags of the current statement's employees.
QByteArray ConstruiesteExportul() {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  const int32_t B = PregatesteExportul(stat);
  return ConstruiesteCorpul(stat, B, nullptr);
}

QString ScrieExportulSiLuna(const QByteArray& Corp, const AnsiString& FileName, const AnsiString& Folder, int An,
                            int Luna, TLotExport* Lot) {
  StergeExportulRatacit(Lot);
  const QString numerotat = QExportLunar(FileName);
  // Both targets get the same body but keep their own counters: stored values of 4 and 9 become 5
  // and 10. Each is compared separately, so one may be rewritten while the other stays.
  ScrieDacaSeSchimba(numerotat, CitesteExportVechi(numerotat, Lot), Corp, Lot);
  // Reached after the numbered file has been handled, so a month folder that cannot be made raises
  // with that file already dealt with.
  const QString lunar = TintaLunii(Folder, An, Luna);
  ScrieDacaSeSchimba(lunar, CitesteExportVechi(lunar, Lot), Corp, Lot);
  return lunar;
}

void ScrieFisierExport(const AnsiString& FileName, TListaTrace* Trace) {
  calculation::TImageColection& stat = calculation::StatDePlataCurent();
  const int32_t B = PregatesteExportul(stat);
  StergeExportulRatacit(nullptr);
  const QString tinta = QExportLunar(FileName);
  // Read once and used for both the traced head and the written one, so the two show the same
  // counter. The trace is filled even when the body proves unchanged and the file is left alone.
  const TExportVechi vechi = CitesteExportVechi(tinta, nullptr);
  // The trace shows the header with the counter the file will carry.
  if (Trace) CapExport(vechi.ContorNou(), Trace);
  ScrieDacaSeSchimba(tinta, vechi, ConstruiesteCorpul(stat, B, Trace));
}

void ScrieFisierExportSiLuna(const AnsiString& FileName, const AnsiString& Folder) {
  // Built before the stray export is removed or a target is written, so a calculation that raises
  // leaves the files untouched.
  const QByteArray corp = ConstruiesteExportul();
  const data::TLunaCurentaDB& luna = calculation::DateLunaCurenta();
  ScrieExportulSiLuna(corp, FileName, Folder, luna.FAn, luna.FLuna, nullptr);
}

void ExportaLunaCurenta(const AnsiString& Folder) {
  // The month folder is made first, so a folder that cannot be created is reported before the
  // statement is recalculated.
  const QString tinta = TintaLunii(Folder);
  ScrieFisierExport(platform::ToAnsi(tinta), nullptr);
}

}  // namespace shell
