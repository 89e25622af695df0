// Damaged lines of "date.txt": each read in the layout of its exact length
// or set aside with a message naming it and its employee, the rest of the
// file read, the whole file kept aside, and no save over it unasked. The
// fixtures are a school's seven sheets and the same file with one value too
// many, one too few and a typed letter on the third line.
#include <gtest/gtest.h>

#include <QDir>
#include <map>

#include "platform/AtomicFile.h"
#include "platform/MessageSink.h"
#include "taxsheets/DocFise.h"
#include "taxsheets/FragmenteDate.h"
#include "tests/taxsheets/TaxTestSupport.h"

namespace linii_deteriorate_test {

using namespace taxsheets;
using namespace taxtest;

namespace {

const QString kDate = QStringLiteral("C:\\Quendel\\Ravenel\\date.txt");
const QString kFinante = QStringLiteral("C:\\Quendel\\Ravenel\\210_2010_4318720.txt");
const QString kCopie = kDate + QStringLiteral(".corupt");
// The third line of the seven sheets.
const QString kIonescu = QStringLiteral("angajatul IONESCU ANDREI, CNP 1680521224419");

std::string Linie(const QByteArray& text, int n) { return text.split('\n').value(n).trimmed().toStdString(); }

// The fields of a line (a "#" text keeps its commas), and a line made of
// fields again; the fixtures hold no "#" inside a plain value.
std::vector<std::string> Campuri(const std::string& linie) {
  std::vector<std::string> v;
  std::string cur;
  bool text = false;
  for (char ch : linie) {
    if (ch == '#') text = !text;
    if (ch == ',' && !text) {
      v.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  v.push_back(cur);
  return v;
}

std::string Uneste(const std::vector<std::string>& v) {
  std::string r;
  for (size_t i = 0; i < v.size(); ++i) r += (i ? "," : "") + v[i];
  return r;
}

// Texts of the class library that must never reach the user here.
bool Englezesc(const QString& t) {
  for (const char* s : {"is not a valid", "Invalid argument", "Cannot ", "Stream ", "error"})
    if (t.contains(QLatin1String(s))) return true;
  return false;
}

// The year's figures of a sheet as the tax office gets them: base and tax.
std::pair<long long, long long> BazaSiImpozit(const TInfoFisa& f) { return {LeiAn(f.VENIT), ImpozitAnual(f)}; }

}  // namespace

// The seven sheets as the program writes them: the employee of the third
// line declares a base of 14,727 lei and a tax of 2,356.
TEST(LiniiDeteriorate, TheSevenSheetsReadAndSaveAsTheyAre) {
  DocumentTest t;
  const QByteArray fisier = Fixture("fise_sapte.txt");
  ASSERT_FALSE(fisier.isEmpty());
  t.root.WriteFile(kDate, fisier);
  Intrebari intrebari;
  IncarcaDocumentul();
  EXPECT_TRUE(intrebari.Texte.isEmpty()) << intrebari.Texte.join("|").toStdString();
  ASSERT_EQ(t.doc.Fise().Numar(), 7);
  EXPECT_EQ(t.doc.Angajator.CodFiscal, "4318720");
  const TInfoFisa& ionescu = *t.doc.Fise().Fisa(1);
  EXPECT_EQ(ionescu.DENUMIRE, T("IONESCU ANDREI"));
  EXPECT_EQ(BazaSiImpozit(ionescu), std::make_pair(14727LL, 2356LL));
  EXPECT_TRUE(SalveazaDocumentul());
  EXPECT_EQ(t.root.ReadFile(kDate), fisier);
  EXPECT_EQ(t.root.ReadFile(kFinante), fisier);
  EXPECT_FALSE(platform::FileExists(kCopie));
}

// The damaged inputs: January's gross written twice (which, read shifted,
// declared 0 and 0 for that employee), January's gross cut (2,358 and 377)
// and a typed letter. Each is one damaged line: it is set aside and named,
// the six others are read with their own figures, the file is kept aside,
// and the save asks; its default keeps "date.txt" and the tax-office file.
TEST(LiniiDeteriorate, TheDamagedLineIsSetAsideNeverReadShifted) {
  struct Caz {
    const char* fixture;
    QString motiv;
  } cazuri[] = {
      {"fise_sapte_valoare_in_plus.txt",
       QStringLiteral("Linia are 185 valori; o fisa are 184 valori (169 in formatul mai vechi, fara venitul brut)")},
      {"fise_sapte_valoare_lipsa.txt",
       QStringLiteral("Linia are 183 valori; o fisa are 184 valori (169 in formatul mai vechi, fara venitul brut)")},
      {"fise_sapte_nenumar.txt",
       QStringLiteral("Textul \"12X\" nu reprezinta un numar valid in formatul NUMERIC 15 0 (DEDU_1)")},
  };
  // Each employee's figures in the whole file, by CNP.
  std::map<AnsiString, std::pair<long long, long long>> intregi;
  {
    DocumentTest t;
    t.root.WriteFile(kDate, Fixture("fise_sapte.txt"));
    IncarcaDocumentul();
    for (const TInfoFisa* f : t.doc.Fise().Elemente()) intregi[f->COD.CaText()] = BazaSiImpozit(*f);
    ASSERT_EQ(intregi.size(), 7u);
  }
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.fixture);
    DocumentTest t;
    const QByteArray fisier = Fixture(c.fixture);
    ASSERT_FALSE(fisier.isEmpty());
    t.root.WriteFile(kDate, fisier);
    // The tax-office file of the last whole save.
    t.root.WriteFile(kFinante, Fixture("fise_sapte.txt"));
    Intrebari intrebari;
    IncarcaDocumentul();

    ASSERT_EQ(t.doc.LiniiDeteriorate().size(), 1u);
    const TLinieDeteriorata& d = t.doc.LiniiDeteriorate()[0];
    EXPECT_EQ(d.Numar, 3);
    EXPECT_EQ(d.Angajat, kIonescu);
    EXPECT_EQ(d.Motiv, c.motiv);
    EXPECT_EQ(d.Text, Linie(fisier, 2));
    // Every other line is read, each sheet with its own figures.
    EXPECT_EQ(t.doc.Angajator.CodFiscal, "4318720");
    ASSERT_EQ(t.doc.Fise().Numar(), 6);
    for (const TInfoFisa* f : t.doc.Fise().Elemente()) {
      EXPECT_NE(f->COD.CaText(), "1680521224419");
      EXPECT_EQ(BazaSiImpozit(*f), intregi[f->COD.CaText()]) << f->COD.CaText();
    }
    // One message, in Romanian, naming the line, the employee and the copy.
    ASSERT_EQ(intrebari.Texte.size(), 1);
    const QString mesaj = intrebari.Texte[0];
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Linia 3 a fisierului ") + kDate +
                                 QStringLiteral(" nu poate fi citita (") + kIonescu + QStringLiteral("): ") + c.motiv))
        << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("Celelalte linii au fost citite (6 fise).")));
    EXPECT_TRUE(mesaj.contains(kCopie)) << mesaj.toStdString();
    EXPECT_FALSE(Englezesc(mesaj)) << mesaj.toStdString();
    EXPECT_EQ(t.root.ReadFile(kCopie), fisier);

    // The save asks; its default writes nothing.
    EXPECT_FALSE(SalveazaDocumentul());
    ASSERT_EQ(intrebari.Toate.size(), 2u);
    const platform::Question& q = intrebari.Toate[1];
    EXPECT_EQ(q.Buttons, (QStringList{QStringLiteral("Nu salvez"), QStringLiteral("Salvez fara ele")}));
    EXPECT_EQ(q.DefaultButton, 1);
    const QString intrebare = q.Lines.join(QLatin1Char('\n'));
    EXPECT_TRUE(intrebare.contains(QStringLiteral("Linia 3 (") + kIonescu + QStringLiteral("): ") + c.motiv))
        << intrebare.toStdString();
    EXPECT_TRUE(intrebare.contains(kFinante)) << intrebare.toStdString();
    EXPECT_EQ(t.root.ReadFile(kDate), fisier);
    EXPECT_EQ(t.root.ReadFile(kFinante), Fixture("fise_sapte.txt"));
  }
}

// Only the user's explicit answer saves the document without the damaged
// line; it is asked once, and the copy aside stays.
TEST(LiniiDeteriorate, OnlyAnExplicitAnswerSavesFewerSheets) {
  DocumentTest t;
  const QByteArray fisier = Fixture("fise_sapte_nenumar.txt");
  t.root.WriteFile(kDate, fisier);
  Intrebari intrebari({2});
  IncarcaDocumentul();
  EXPECT_TRUE(SalveazaDocumentul());
  ASSERT_EQ(intrebari.Toate.size(), 2u);  // the message, the question
  const QByteArray scris = t.root.ReadFile(kDate);
  EXPECT_EQ(scris.count("\r\n"), 7);
  EXPECT_EQ(t.root.ReadFile(kFinante), scris);
  EXPECT_FALSE(scris.contains("IONESCU"));
  EXPECT_TRUE(SalveazaDocumentul());
  EXPECT_EQ(intrebari.Toate.size(), 2u);
  EXPECT_EQ(t.root.ReadFile(kCopie), fisier);

  // A later damaged file keeps its own copy beside the first one.
  DocumentTest alta;
  alta.root.WriteFile(kCopie, "o copie mai veche");
  alta.root.WriteFile(kDate, fisier);
  Intrebari inca;
  IncarcaDocumentul();
  EXPECT_EQ(alta.doc.CopieFisier, kCopie + QStringLiteral(".1"));
  EXPECT_EQ(alta.root.ReadFile(kCopie), QByteArray("o copie mai veche"));
  EXPECT_EQ(alta.root.ReadFile(kCopie + QStringLiteral(".1")), fisier);
}

// Every length of a line in a file of the current layout: only a line of
// exactly its fields is read; every other length, the empty line and the huge ones are
// set aside, and the line after them is still read.
TEST(LiniiDeteriorate, EveryLengthOfALine) {
  const QByteArray sapte = Fixture("fise_sapte.txt");
  const std::string angajator = Linie(sapte, 0);
  const std::string curenta = Linie(sapte, 2);  // IONESCU ANDREI
  const std::string urmatoarea = Linie(sapte, 4);
  const std::string veche = Linie(Fixture("linie_veche.txt"), 0);
  ASSERT_EQ(Campuri(curenta).size(), 184u);
  ASSERT_EQ(Campuri(veche).size(), 169u);
  const auto fara = [](const std::string& l, size_t i) {
    auto v = Campuri(l);
    v.erase(v.begin() + long(i));
    return Uneste(v);
  };
  const auto dublat = [](const std::string& l, size_t i) {
    auto v = Campuri(l);
    v.insert(v.begin() + long(i), v[i]);
    return Uneste(v);
  };
  const auto cu = [](const std::string& l, size_t i, const std::string& valoare) {
    auto v = Campuri(l);
    v.at(i) = valoare;
    return Uneste(v);
  };
  const auto primele = [](const std::string& l, size_t n) {
    auto v = Campuri(l);
    v.resize(n);
    return Uneste(v);
  };
  const auto valori = [](int n) {
    return QStringLiteral("Linia are %1 valori; o fisa are 184 valori (169 in formatul mai vechi, fara venitul brut)")
        .arg(n);
  };
  const QString veche169 = QStringLiteral(
      "Linia are 169 valori, cat o fisa in formatul mai vechi (fara venitul brut), dar celelalte linii ale "
      "fisierului sunt in formatul curent, de 184 valori; o fisa nu este citita in alt format decat al fisierului "
      "ei");
  enum Rezultat { Curenta, Deoparte };
  struct Caz {
    const char* nume;
    std::string linie;
    Rezultat rezultat;
    QString motiv;
    QString angajat;
  } cazuri[] = {
      {"empty", "", Deoparte, QStringLiteral("Linia este goala"), QStringLiteral("angajat necunoscut")},
      {"blanks", "   ", Deoparte, valori(1), QStringLiteral("angajat necunoscut")},
      {"one value", "7", Deoparte, valori(1), QStringLiteral("angajat necunoscut")},
      {"older, one short", fara(veche, 130), Deoparte, valori(168),
       QStringLiteral("angajatul VECHI, CNP 1800101221144")},
      // Between lines of the current layout a line of the older length is a
      // damaged one, as a sheet cut to it by hand is: read as an older sheet
      // it would declare its months shifted by a column.
      {"older, exactly", veche, Deoparte, veche169, QStringLiteral("angajatul VECHI, CNP 1800101221144")},
      {"older, its last value empty", primele(veche, 168) + ",", Deoparte, veche169,
       QStringLiteral("angajatul VECHI, CNP 1800101221144")},
      {"current, cut to the older length", primele(curenta, 169), Deoparte, veche169, kIonescu},
      {"older, one long", veche + ",7", Deoparte, valori(170), QStringLiteral("angajatul VECHI, CNP 1800101221144")},
      {"current, one short inside", fara(curenta, 119), Deoparte, valori(183), kIonescu},
      {"current, its last value cut", primele(curenta, 183), Deoparte, valori(183), kIonescu},
      {"current, exactly", curenta, Curenta, {}, {}},
      {"current, its last value empty", primele(curenta, 183) + ",", Curenta, {}, {}},
      {"current, one long inside", dublat(curenta, 119), Deoparte, valori(185), kIonescu},
      {"current, one long at the end", curenta + ",0", Deoparte, valori(185), kIonescu},
      {"two lines run together", curenta + curenta, Deoparte, valori(367), kIonescu},
      {"huge: a million values", std::string(999999, ','), Deoparte, valori(1000000),
       QStringLiteral("angajat necunoscut")},
      {"huge: a name of four million letters", cu(curenta, 2, "#" + std::string(4000000, 'A') + "#"), Deoparte,
       QStringLiteral("\"%1...\" este prea lung pentru DENUMIRE").arg(QString(60, QLatin1Char('A'))),
       QStringLiteral("angajatul ") + QString(80, QLatin1Char('A')) + QStringLiteral("..., CNP 1680521224419")},
      {"a text left open", primele(curenta, 3) + ",#STR. PACII", Deoparte,
       QStringLiteral("Ultimul text al liniei nu este inchis cu \"#\""), kIonescu},
      {"a text followed by a letter", cu(curenta, 2, "#IONESCU ANDREI#X"), Deoparte, QStringLiteral("Asteptam virgula"),
       kIonescu},
      {"a date that does not exist", cu(curenta, 13, "31/02/2010"), Deoparte,
       QStringLiteral("Textul \"31/02/2010\" nu reprezinta o data valida (zi/luna/an) pentru DATA_ANGAJ"), kIonescu},
      {"a second employer line", cu(curenta, 0, "0"), Deoparte,
       QStringLiteral("linia angajatorului este deja linia 1 a fisierului"), QStringLiteral("angajatorul")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    const QByteArray fisier = QByteArray::fromStdString(angajator + "\r\n" + c.linie + "\r\n" + urmatoarea + "\r\n");
    t.root.WriteFile(kDate, fisier);
    Intrebari intrebari;
    IncarcaDocumentul();
    EXPECT_EQ(t.doc.Angajator.CodFiscal, "4318720");
    // The line after it is read in every case.
    ASSERT_EQ(t.doc.Fise().Numar(), c.rezultat == Deoparte ? 1 : 2);
    EXPECT_EQ(t.doc.Fise().Fisa(t.doc.Fise().Numar() - 1)->DENUMIRE, T("MUNTEANU VASILE"));
    if (c.rezultat == Deoparte) {
      ASSERT_EQ(t.doc.LiniiDeteriorate().size(), 1u);
      EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Numar, 2);
      EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Motiv, c.motiv);
      EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Angajat, c.angajat);
      ASSERT_EQ(intrebari.Texte.size(), 1);
      EXPECT_TRUE(intrebari.Texte[0].startsWith(QStringLiteral("Linia 2 a fisierului ") + kDate));
      EXPECT_FALSE(Englezesc(intrebari.Texte[0]));
      EXPECT_EQ(t.root.ReadFile(kCopie), fisier);
      EXPECT_FALSE(SalveazaDocumentul());
      EXPECT_EQ(t.root.ReadFile(kDate), fisier);
      continue;
    }
    EXPECT_TRUE(t.doc.LiniiDeteriorate().empty());
    EXPECT_TRUE(intrebari.Texte.isEmpty());
    EXPECT_FALSE(platform::FileExists(kCopie));
    // Each month's figures where the current layout puts them.
    const TInfoFisa& f = *t.doc.Fise().Fisa(0);
    const std::vector<std::string> v = Campuri(c.linie);
    for (int m = 1; m <= 12; ++m) {
      const size_t b = 119 + 5 * size_t(m - 1);
      EXPECT_EQ(f.BRUT[m].CaText(), v[b]) << m;
      EXPECT_EQ(f.DEDU[m].CaText(), v[b + 1]) << m;
      EXPECT_EQ(f.VENIT[m].CaText(), v[b + 3]) << m;
      EXPECT_EQ(f.IMPOZIT[m].CaText(), v[b + 4]) << m;
    }
    EXPECT_TRUE(SalveazaDocumentul());
  }
}

// A document whose file could not be read at all (the load said why) is not
// saved over that file unasked.
TEST(LiniiDeteriorate, AFileThatCouldNotBeReadIsNotSavedOver) {
  DocumentTest t;
  t.root.WriteFile(kDate, Fixture("fise_sapte.txt"));
  t.doc.FisierNecitit(QStringLiteral("Fisierul nu poate fi deschis pentru citire"));
  t.doc.Angajator.CodFiscal = "4318720";
  {
    Intrebari intrebari;
    EXPECT_FALSE(SalveazaDocumentul());
    ASSERT_EQ(intrebari.Toate.size(), 1u);
    EXPECT_TRUE(intrebari.Texte[0].startsWith(QStringLiteral("Fisierul ") + kDate +
                                              QStringLiteral(" nu a putut fi citit la pornirea programului:\n"
                                                             "Fisierul nu poate fi deschis pentru citire")))
        << intrebari.Texte[0].toStdString();
    EXPECT_EQ(t.root.ReadFile(kDate), Fixture("fise_sapte.txt"));
    EXPECT_FALSE(platform::FileExists(kFinante));
  }
  Intrebari da({2});
  EXPECT_TRUE(SalveazaDocumentul());
  EXPECT_EQ(t.root.ReadFile(kDate).count("\r\n"), 1);
}

// A file of the older layout, every line of it: its sheets are read without
// gross income, each month where that layout puts it; a line of another
// length in it is set aside as in any file, and the others are still read.
TEST(LiniiDeteriorate, AnOlderFileIsReadInTheOlderLayoutLineByLine) {
  const std::string angajator = Linie(Fixture("angajator_vechi.txt"), 0);
  const std::string veche = Linie(Fixture("linie_veche.txt"), 0);
  ASSERT_EQ(Campuri(angajator).size(), 169u);
  auto cu = [](const std::string& l, size_t i, const std::string& valoare) {
    auto v = Campuri(l);
    v.at(i) = valoare;
    return Uneste(v);
  };
  const std::string a = cu(veche, 2, "#PRIMA#"), b = cu(cu(veche, 2, "#A DOUA#"), 120, "777");
  struct Caz {
    const char* nume;
    std::string mijloc;  // the line between the two sheets
    int fise;
    QString motiv;  // empty: nothing set aside
  } cazuri[] = {
      {"whole", veche, 3, {}},
      {"one line of 170 values", veche + ",7", 2,
       QStringLiteral("Linia are 170 valori; o fisa a fisierului, in formatul mai vechi (fara venitul brut), are "
                      "169 valori")},
      {"one line of 168 values", Uneste([&] {
         auto v = Campuri(veche);
         v.pop_back();
         return v;
       }()),
       2,
       QStringLiteral("Linia are 168 valori; o fisa a fisierului, in formatul mai vechi (fara venitul brut), are "
                      "169 valori")},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.nume);
    DocumentTest t;
    const QByteArray fisier =
        QByteArray::fromStdString(angajator + "\r\n" + a + "\r\n" + c.mijloc + "\r\n" + b + "\r\n");
    t.root.WriteFile(kDate, fisier);
    Intrebari intrebari;
    IncarcaDocumentul();
    EXPECT_EQ(t.doc.Angajator.CodFiscal, "1234567");
    ASSERT_EQ(t.doc.Fise().Numar(), c.fise);
    const TInfoFisa& prima = *t.doc.Fise().Fisa(0);
    const TInfoFisa& ultima = *t.doc.Fise().Fisa(c.fise - 1);
    EXPECT_EQ(prima.DENUMIRE, T("PRIMA"));
    EXPECT_EQ(ultima.DENUMIRE, T("A DOUA"));
    for (int m = 1; m <= 12; ++m) {
      EXPECT_TRUE(prima.BRUT[m].EsteNul()) << m;
      EXPECT_EQ(prima.DEDU[m], I(250)) << m;
      EXPECT_EQ(prima.VENIT[m], I(1000)) << m;
      EXPECT_EQ(prima.IMPOZIT[m], I(160)) << m;
    }
    EXPECT_EQ(ultima.ALTDED[1], I(777));
    if (c.motiv.isEmpty()) {
      EXPECT_TRUE(t.doc.LiniiDeteriorate().empty());
      EXPECT_TRUE(intrebari.Texte.isEmpty());
      continue;
    }
    ASSERT_EQ(t.doc.LiniiDeteriorate().size(), 1u);
    EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Numar, 3);
    EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Motiv, c.motiv);
    EXPECT_EQ(t.root.ReadFile(kCopie), fisier);
    EXPECT_FALSE(SalveazaDocumentul());
    EXPECT_EQ(t.root.ReadFile(kDate), fisier);
  }
}

// A "date.txt" saved by another editor as UTF-8, with or without its
// byte-order mark: its lines are read as the program's own (a mark before
// the employer's line no longer damages it), a letter with comma below is
// kept as its cedilla form, and a line with a character that code page 1250
// cannot hold is set aside naming it.
TEST(LiniiDeteriorate, AFileSavedAsUtf8ByAnotherEditor) {
  const QByteArray sapte = Fixture("fise_sapte.txt");
  QByteArray cuLitere = sapte;
  cuLitere.replace("#IONESCU ANDREI#", "#\xC8\x98TEFAN ANDREI#");  // "ȘTEFAN"
  QByteArray chirilic = sapte;
  chirilic.replace("#IONESCU ANDREI#", "#\xD0\x9F\xD0\x95\xD0\xA2\xD0\xA0#");  // "ПЕТР"
  struct Caz {
    const char* ce;
    QByteArray fisier;
    int fise;
    AnsiString nume;  // of the third line's sheet, when read
  } cazuri[] = {
      {"mark, ASCII", "\xEF\xBB\xBF" + sapte, 7, "IONESCU ANDREI"},
      {"mark and a comma-below letter", "\xEF\xBB\xBF" + cuLitere, 7, "\xAATEFAN ANDREI"},
      {"comma-below letter, no mark", cuLitere, 7, "\xAATEFAN ANDREI"},
      {"a name the code page cannot hold", chirilic, 6, ""},
  };
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.ce);
    DocumentTest t;
    t.root.WriteFile(kDate, c.fisier);
    Intrebari intrebari;
    IncarcaDocumentul();
    EXPECT_EQ(t.doc.Angajator.CodFiscal, "4318720");
    ASSERT_EQ(t.doc.Fise().Numar(), c.fise);
    if (!c.nume.empty()) {
      EXPECT_TRUE(t.doc.LiniiDeteriorate().empty());
      EXPECT_TRUE(intrebari.Texte.isEmpty()) << intrebari.Texte.join("|").toStdString();
      EXPECT_EQ(t.doc.Fise().Fisa(1)->DENUMIRE, Valoare::DinText(c.nume));
      continue;
    }
    ASSERT_EQ(t.doc.LiniiDeteriorate().size(), 1u);
    EXPECT_EQ(t.doc.LiniiDeteriorate()[0].Numar, 3);
    EXPECT_TRUE(t.doc.LiniiDeteriorate()[0].Motiv.startsWith(
        QStringLiteral("caracterele \"П\", \"Е\", \"Т\", \"Р\" nu se pot păstra în fişierele programului")))
        << t.doc.LiniiDeteriorate()[0].Motiv.toStdString();
    EXPECT_EQ(t.root.ReadFile(kCopie), c.fisier);
    EXPECT_FALSE(SalveazaDocumentul());
    EXPECT_EQ(t.root.ReadFile(kDate), c.fisier);
  }
}

}  // namespace linii_deteriorate_test
