/*
 * Builds the dump text from the evaluated statement, appends the three data files as number
 * blocks, compresses the result and writes a text rendering of the compressed file. ScrieDumpCeb
 * drives the sequence: rebuild the columns, collect the text, save the data files, ask about
 * failed personal codes, then read the files and write the output. TTextDump hands out one running
 * series of identities for variables, columns and employees, so later sections can refer to
 * objects described earlier. The order matters: the file blocks must be read after the saving, and
 * the identities depend on the order in which objects are first met.
 */
#include "month/DumpCeb.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <set>

#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "foundation/WinUtil.h"
#include "month/FerestreStat.h"
#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "platform/Paths.h"
#include "platform/SafeFs.h"
#include "printing/IdentitateUnitate.h"
#include "shell/Autosalvare.h"
#include "tools/vorpak/Vorpak.h"

namespace month {

namespace {

// A symbol's position is its digit value: "9" is 9, "_" is 10, "a" to "z" are 11 to 36 and "A" to
// "Z" are 37 to 62. Changing the order changes every number in the dump.
const char kCifre[] = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kNumeProgram = "Quendel";

// Collects bytes as they come, with no character conversion, so ANSI text keeps its code page.
// Linie ends with CR LF whatever the platform.
class Text {
 public:
  Text& operator<<(const AnsiString& s) {
    b_.append(s.data(), qsizetype(s.size()));
    return *this;
  }
  Text& operator<<(const char* s) {
    b_.append(s);
    return *this;
  }
  void Linie(const AnsiString& s = {}) { *this << s << "\r\n"; }
  QByteArray& Octeti() { return b_; }

 private:
  QByteArray b_;
};

AnsiString Citat(const AnsiString& s) { return "\"" + s + "\""; }
AnsiString Zec(int64_t v) { return std::to_string(v); }

// Every variable of the statement in component order: the catalogue's, the
// statement's own, then those of the rebuild that stand in a column.
std::vector<calculation::TVariabila*> Variabilele(calculation::TImageColection& s) {
  // The set drops repeated pointers and keeps the first appearance, so a catalogue variable that
  // also stands in a column is listed once, at its catalogue place. Null pointers are skipped.
  // This order decides the identities that Scrie gives the variables.
  std::vector<calculation::TVariabila*> r;
  std::set<const calculation::TVariabila*> vazute;
  auto adauga = [&](calculation::TVariabila* v) {
    if (v && vazute.insert(v).second) r.push_back(v);
  };
  for (const auto& v : s.Catalog.Toate()) adauga(v.get());
  for (const calculation::TVariabila* v : s.VariabileProprii()) adauga(const_cast<calculation::TVariabila*>(v));
  for (int i = 0; i < s.LiniaDeCalcul.Count(); ++i) adauga(s.LiniaDeCalcul.Coloana(i).GetVariabila());
  return r;
}

}  // namespace

AnsiString Baza63(int64_t Valoare) {
  AnsiString r = Valoare < 0 ? "n" : "p";
  // The magnitude of the most negative value does not fit a signed number.
  uint64_t m = Valoare < 0 ? uint64_t(0) - uint64_t(Valoare) : uint64_t(Valoare);
  AnsiString cifre;
  // The remainders come out least significant first and are reversed afterwards. For 100 the loop
  // yields "A" (37) and then "1", giving "p1A"; for -5 the result is "n5".
  while (m > 0) {
    cifre += kCifre[m % 63];
    m /= 63;
  }
  std::reverse(cifre.begin(), cifre.end());
  return r + cifre;
}

QByteArray BlocFisier(const AnsiString& Cale, const AnsiString& Nume, const QByteArray& Continut) {
  Text t;
  t.Linie("exported file " + Citat(Cale) + " " + Citat(Nume) + " {");
  t.Linie("file length = " + Baza63(Continut.size()) + ";");
  const qsizetype numere = Continut.size() / 8;
  // Only whole groups of eight bytes are written here. A file of 20 bytes gives two numbers, and
  // its last four bytes follow after "b". The comma precedes each number but the first, so after a
  // line break the next line starts with the comma.
  for (qsizetype i = 0; i < numere; ++i) {
    if (i > 0) t << ",";
    int64_t v = 0;
    // Going from byte 7 down to byte 0 makes the first byte the lowest one: 01 02 followed by six
    // zeros is 513, written "p89". The shift is done unsigned, and a group whose last byte has its
    // top bit set comes out negative, with "n".
    for (int k = 7; k >= 0; --k) v = int64_t(uint64_t(v) << 8 | uint8_t(Continut[i * 8 + k]));
    t << Baza63(v);
    if (i % 4 == 3) t << "\r\n";
  }
  t << "\r\n";
  t.Linie("b");
  for (qsizetype i = numere * 8; i < Continut.size(); ++i) t.Linie(Baza63(uint8_t(Continut[i])));
  t.Linie("}");
  t.Linie();
  return t.Octeti();
}

int32_t TTextDump::Identitate(const void* Obiect) {
  // The size is read before the insertion, so the first object gets 1. An address already known
  // keeps its number, because emplace leaves the existing entry alone. Since the address is the
  // key, the objects must stay in place while the dump is being written.
  auto [it, nou] = identitati_.emplace(Obiect, int32_t(identitati_.size()) + 1);
  return it->second;
}

QByteArray TTextDump::Scrie(const std::function<void(int)>& Progres) {
  calculation::TImageColection& s = stat_;
  Text t;
  // 1. The comment box.
  const AnsiString cadru = "(*" + AnsiString(48, '-') + "*)";
  t.Linie();
  t.Linie(cadru);
  t.Linie("(*    Acest fisier a fost generat de programul    *)");
  AnsiString program = AnsiString(18, ' ') + kNumeProgram;
  // Pads the 25 characters to the 48 of the frame; a longer program name would be cut to keep the
  // box aligned.
  program.resize(48, ' ');
  t.Linie("(*" + program + "*)");
  t.Linie(cadru);
  t.Linie();
  t.Linie("versiunea 1");
  t.Linie();

  // 2. The month and the institution.
  const data::TLunaCurentaDB& luna = s.DateLunaCurenta();
  const printing::TIdentitateUnitate id = printing::IdentitateUnitate();
  t.Linie("info luna {");
  t.Linie("luna " + Zec(luna.FLuna));
  t.Linie("anul " + Zec(luna.FAn));
  t.Linie("nr_zile " + Zec(luna.FZileLucratoare));
  t.Linie("denumire " + foundation::IntreGhilimele(id.DenumireUnitate));
  t.Linie("director " + Citat(id.DirectorUnitate));
  t.Linie("intocmit " + Citat(id.IntocmitDe));
  t.Linie("}");

  // 3. Variables and columns.
  const std::vector<calculation::TVariabila*> variabile = Variabilele(s);
  t.Linie(" ");
  t.Linie("Immage Collection {");
  t.Linie();
  t.Linie(" all var {");
  for (calculation::TVariabila* v : variabile) {
    // On a fresh dump the variables take the first numbers, from 1 upwards without gaps, because
    // nothing has been numbered before them. The block's heading shows the number in base 63 and
    // the index lines in decimal.
    const int32_t i = Identitate(v);
    t.Linie();
    t.Linie(Baza63(i) + " {");
    t.Linie("name=" + Citat(v->Name) + ";");
    t.Linie("class=" + Citat(v->ClassName()) + ";");
    t.Linie("index rapid=" + Zec(i) + ";");
    t.Linie("numar calcul=" + Zec(i) + ";");
    t.Linie("nume variabila=" + Citat(v->NumeVariabila) + ";");
    t.Linie("nume tabel=" + Citat(v->NumeTabel) + ";");
    t.Linie("id variabila=" + Zec(v->IDVariabila) + ";");
    t.Linie("tip variabila=" + Zec(v->TipVariabila) + ";");
    t.Linie("special id=" + Zec(v->SpcialID) + ";");
    t.Linie("spor id=" + Zec(v->IdSpor) + ";");
    t.Linie("};");
    t.Linie();
  }
  t.Linie(" }");
  t.Linie();
  t.Linie(" linia de calcul {");
  std::set<const calculation::TVariabila*> dinColoane;
  for (int c = 0; c < s.LiniaDeCalcul.Count(); ++c) {
    const calculation::TColoanaVirtuala& col = s.LiniaDeCalcul.Coloana(c);
    // Remembered for the employees' section, where a column's variable is written even when it has
    // no cached result.
    dinColoane.insert(col.GetVariabila());
    t.Linie();
    t.Linie(Baza63(Identitate(&col)) + " {");
    t.Linie("nume coloana=" + Citat(col.NumeColoana) + ";");
    t.Linie("variabila=" + Baza63(Identitate(col.GetVariabila())) + ";");
    t.Linie("grupa=" + Zec(col.Grupa) + ";");
    t.Linie("};");
    t.Linie();
  }
  t.Linie(" }");
  t.Linie();
  t.Linie("}");
  t.Linie();

  // 4. The configuration, empty.
  t.Linie("config data {");
  t.Linie("};");
  t.Linie();

  // 5. The employees.
  t.Linie("lista angajati {");
  data::TListaAngajati& lista = s.ListaAngajati();
  for (int k = 0; k < lista.NumarAngajati(); ++k) {
    data::TAngajat* a = lista.GetAngajat(k);
    const auto* r = a->Inregistrare();
    t.Linie();
    // An employee's identity is written in decimal, unlike those of variables and columns, but
    // comes from the same series.
    t.Linie(Zec(Identitate(a)) + " {");
    t.Linie();
    t.Linie("basic{");
    t.Linie("nume=" + Citat(r->GetNume1()) + ";");
    t.Linie("cnp=" + Citat(r->GetCodNumericPersonal1()) + ";");
    t.Linie("banca_1=" + Citat(r->GetBanca11()) + ";");
    t.Linie("cod_1=" + Citat(r->GetCod11()) + ";");
    t.Linie("Nr_1=" + Citat(r->GetNr11()) + ";");
    t.Linie(r->GetAreContPersonal1() ? "cont_personal" : "fara_cont_personal");
    t.Linie(r->GetContPersonalCuNumarCont1() ? "cont_personal_cu_numar_cont" : "fara_cont_personal_cu_numar_cont");
    t.Linie("};");
    t.Linie();
    t.Linie("variabile {");
    calculation::TEvaluareAngajat evaluare(a);
    calculation::TContext& X = evaluare.X;
    // All columns are evaluated before any line is written, so that the context already holds the
    // results cached on the way, including those of variables outside the columns. The returned
    // values are not needed here.
    for (int c = 0; c < s.LiniaDeCalcul.Count(); ++c) s.LiniaDeCalcul.Coloana(c).GetVariabila()->GetValoare(&X);
    for (calculation::TVariabila* v : variabile) {
      const bool coloana = dinColoane.count(v) > 0;
      const int idx = X.IndexRezultat(v);
      // A variable that is in no column and left no result for this employee gets no line, so the
      // number of lines can differ between employees.
      if (!coloana && idx < 0) continue;
      // A column variable without a cached result: "p" in the cached places.
      const AnsiString memorat = idx >= 0 ? Baza63(X.Rezultat(idx)) : AnsiString("p");
      AnsiString linie = Baza63(Identitate(v)) + ":" + memorat;
      // The remembered value stands eight times in all, once from the line's start and seven times
      // from here. The ninth place asks a column's variable for its value again and repeats the
      // remembered one for the others. Variable 5 outside the columns with result 100 starts
      // "p5:p1A,p1A".
      for (int n = 0; n < 7; ++n) linie += "," + memorat;
      linie += "," + (coloana ? Baza63(v->GetValoare(&X)) : memorat) + ";";
      t.Linie(linie);
    }
    t.Linie("};");
    t.Linie("};");
    t.Linie();
    if (Progres) Progres(k);
  }
  t.Linie("};");
  t.Linie();
  return t.Octeti();
}

std::vector<AnsiString> AngajatiCuCNPGresit(calculation::TImageColection& Stat) {
  std::vector<AnsiString> r;
  data::TListaAngajati& l = Stat.ListaAngajati();
  for (int i = 0; i < l.NumarAngajati(); ++i) {
    const auto* rec = l.GetAngajat(i)->Inregistrare();
    // Employees not marked as insured are passed over, whatever their code looks like.
    if (rec->GetAsigurat1() && !foundation::CNPValid(rec->GetCodNumericPersonal1())) r.push_back(rec->GetNume1());
  }
  return r;
}

bool ScrieDumpCeb(const AnsiString& Tinta, const AnsiString& Redare) {
  calculation::TImageColection& s = calculation::StatDePlataCurent();
  TPleaseWait asteapta;
  asteapta.Label1->setText(QStringLiteral("Preiau statul de plata, va rog asteptati"));
  asteapta.Label2->setText(QStringLiteral(" "));
  // The maximum is kept at 1 or more because a progress bar with range 0 to 0 shows a busy
  // indicator instead of a position.
  asteapta.Gauge1->setRange(0, std::max(1, s.ListaAngajati().NumarAngajati()));
  if (!platform::IsHeadless()) asteapta.Arata();
  // Hides the wait window on every way out, including the early return after the dialog and any
  // exception.
  struct Inchide {
    TPleaseWait& w;
    ~Inchide() { w.hide(); }
  } inchide{asteapta};

  // Must come before the dump is made: Scrie takes the variables and columns as they stand and
  // does not rebuild them.
  s.ActualizeazaColoanele(0, false);
  TTextDump dump(s);
  QByteArray text = dump.Scrie([&](int i) { asteapta.Gauge1->setValue(i + 1); });

  const QString cale = platform::FromAnsi(s.CaleDate());
  for (const char* dbf : {"A11.DBF", "A12.DBF"})
    if (platform::FileExists(cale + QLatin1String(dbf))) platform::DeleteFile(cale + QLatin1String(dbf));
  // The dump carries the data files: a failed save (shown, with the
  // command stopped) ends it before anything is written.
  if (!shell::Autosalveaza(QStringLiteral("!"))) throw platform::EAbort(QStringLiteral("Operation aborted"));

  // The check runs after the saving. Stopping at the dialog therefore leaves the data files saved,
  // while the target and the rendering are not touched.
  const std::vector<AnsiString> gresiti = AngajatiCuCNPGresit(s);
  if (!gresiti.empty()) {
    platform::Question q;
    q.Caption = QStringLiteral("Eroare");
    q.Lines << QStringLiteral("Urmatorii angajati au codul numeric personal gresit:");
    for (const AnsiString& n : gresiti) q.Lines << platform::FromAnsi(n);
    q.Buttons = {QStringLiteral("OK"), QStringLiteral("Ignore")};
    q.DefaultButton = 1;
    // Ignore is the second button, answer 2; any other answer ends the dump with false.
    if (platform::Ask(q) != 2) return false;
  }

  // Read only now, so the blocks carry the files as the saving above left them. The folder and the
  // name are joined without a separator, so CaleDate has to end in one. A file that cannot be
  // opened stops the dump before the old target is deleted.
  for (const char* f : {"salar.bin", "lista angajati.bin", "luna curenta.bin"}) {
    const QString fisier = cale + QLatin1String(f);
    QFile in;
    if (!platform::OpenForReading(in, platform::NativePath(fisier)))
      throw platform::EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fisier, platform::RomanianReason(errno)));
    text += BlocFisier(s.CaleDate() + f, f, in.readAll());
  }
  // The text goes to a temporary file that is removed in every case.
  const AnsiString temporar = foundation::NumeFisierTemporarUnic("_zev_", "txt");
  struct Sterge {
    QString f;
    ~Sterge() { platform::DeleteFile(f); }
  } sterge{platform::FromAnsi(temporar)};
  platform::WriteFileAtomically(platform::FromAnsi(temporar), text);
  const QString tinta = platform::FromAnsi(Tinta);
  // With the old target gone, a file found there after the compression was made by this run.
  if (platform::FileExists(tinta)) platform::DeleteFile(tinta);
  ComprimaFisierD6(temporar.c_str(), Tinta.c_str());
  // Without a target no rendering is written, yet the answer is still true; the caller has to look
  // for the target itself.
  if (platform::FileExists(tinta)) {
    QFile z;
    if (platform::OpenForReading(z, platform::NativePath(tinta)))
      platform::WriteFileAtomically(platform::FromAnsi(Redare), BlocFisier(Tinta, "v-txt", z.readAll()));
  }
  return true;
}

}  // namespace month
