// Names found in the month's lists and among the medical leaves: whatever
// order the names are asked in, the answer is the first entry whose name
// matches (in any letter case for the lists, exactly for the leaves).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ListeLunare.h"
#include "data/LunaCurenta.h"
#include "data/ValueStream.h"
#include "platform/CodePage.h"

namespace {

using data::AnsiString;

// The first entry whose key is the name's key, -1 when none.
int32_t PrimaPotrivire(const std::vector<AnsiString>& intrari, const AnsiString& nume) {
  for (size_t i = 0; i < intrari.size(); ++i)
    if (data::CheieNume(intrari[i]) == data::CheieNume(nume)) return static_cast<int32_t>(i);
  return -1;
}

const std::vector<AnsiString>& Intrari() {
  static const std::vector<AnsiString> v = {
      "Pop Ion", "Pop Ioan", "ionescu maria", "", platform::Utf8ToAnsi("Ştefan Ana"), "Vasile Dan", "Vasile Dana"};
  return v;
}

TEST(CautareInListeleLunii, AnyOrderOfQuestionsGivesTheFirstMatchingEntry) {
  const std::vector<AnsiString> intrebari = {
      "Pop Ion", "POP IOAN", "Ionescu Maria", "", "Vasile Dan", "vasile dana", platform::Utf8ToAnsi("ştefan ana"),
      "Nimeni",  "Pop Io",   "Vasile Dan "};
  struct Caz {
    const char* ordine;
    std::vector<int> pasi;  // indexes into intrebari
  };
  const std::vector<Caz> cazuri = {
      {"in order", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {"backwards", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
      {"repeated", {0, 0, 1, 1, 5, 5, 4, 4}},       {"skipping", {0, 2, 4, 6, 1, 3, 5}},
      {"missing between", {0, 7, 1, 8, 2, 9, 3}},
  };
  for (bool cuDubluri : {false, true}) {
    std::vector<AnsiString> intrari = Intrari();
    // A second entry under a key already held (another letter case): the
    // first one stays the answer.
    if (cuDubluri) intrari.insert(intrari.begin() + 2, "POP ION");
    for (const Caz& c : cazuri) {
      data::TBasicList lista;
      for (const auto& n : intrari) lista.Adauga(n, 1);
      for (int p : c.pasi)
        EXPECT_EQ(lista.IndexOf(intrebari[size_t(p)]), PrimaPotrivire(intrari, intrebari[size_t(p)]))
            << c.ordine << (cuDubluri ? " with a repeated key: " : ": ") << intrebari[size_t(p)];
    }
  }
}

TEST(CautareInListeleLunii, TwoListsAskedInTurnAnswerEachForItsOwnEntries) {
  data::TBasicList a, b;
  for (const auto& n : Intrari()) a.Adauga(n, 1);
  std::vector<AnsiString> invers(Intrari().rbegin(), Intrari().rend());
  for (const auto& n : invers) b.Adauga(n, 2);
  for (const auto& n : Intrari()) {
    EXPECT_EQ(a.IndexOf(n), PrimaPotrivire(Intrari(), n)) << n;
    EXPECT_EQ(b.IndexOf(n), PrimaPotrivire(invers, n)) << n;
  }
  // A rename reaches the next question.
  a.Redenumeste("Pop Ion", "Pop Ionel");
  EXPECT_EQ(a.IndexOf("Pop Ion"), -1);
  EXPECT_EQ(a.IndexOf("pop ionel"), 0);
}

// Names of every length up to past two words, each asked right after a
// name that differs from it in one byte only, at every place: the name
// asked last and the entry after the last one found are never taken for it.
TEST(CautareInListeleLunii, ANameOneByteAwayFromTheLastAskedIsNotTakenForIt) {
  std::vector<AnsiString> intrari;
  for (size_t n = 0; n <= 24; ++n) {
    AnsiString nume;
    for (size_t i = 0; i < n; ++i) nume += static_cast<char>('A' + (i * 7 + n) % 26);
    intrari.push_back(nume);
  }
  data::TBasicList lista;
  for (const auto& n : intrari) lista.Adauga(n, 1);
  for (const AnsiString& nume : intrari)
    for (size_t p = 0; p < nume.size(); ++p) {
      AnsiString alt = nume;
      alt[p] = static_cast<char>(alt[p] == 'Z' ? 'Y' : alt[p] + 1);
      EXPECT_EQ(lista.IndexOf(nume), PrimaPotrivire(intrari, nume)) << nume;
      EXPECT_EQ(lista.IndexOf(alt), PrimaPotrivire(intrari, alt)) << alt << " after " << nume;
      EXPECT_EQ(lista.IndexOf(nume), PrimaPotrivire(intrari, nume)) << nume << " after " << alt;
    }
}

// A list of thousands of names, filled in steps between questions (the
// index then grows while it answers) and with keys held twice: every name
// asked, listed or not, in any order, is still the first entry of its key.
TEST(CautareInListeleLunii, ThousandsOfNamesAddedBetweenQuestions) {
  std::vector<AnsiString> intrari;
  for (int i = 0; i < 3000; ++i) intrari.push_back("Angajat " + std::to_string(i * 7 % 3000));
  for (int i = 0; i < 3000; i += 97) intrari.push_back("ANGAJAT " + std::to_string(i));  // repeated keys
  std::vector<AnsiString> intrebari;
  for (int i = 0; i < 3200; i += 3) intrebari.push_back("angajat " + std::to_string(i));
  intrebari.push_back(platform::Utf8ToAnsi("Ştefan"));
  data::TBasicList lista;
  std::vector<AnsiString> adaugate;
  for (size_t pas = 0; pas < intrari.size(); pas += 500) {
    for (size_t i = pas; i < std::min(intrari.size(), pas + 500); ++i) {
      lista.Adauga(intrari[i], 1);
      adaugate.push_back(intrari[i]);
    }
    for (size_t q = 0; q < intrebari.size(); q += 1 + pas / 500)
      ASSERT_EQ(lista.IndexOf(intrebari[q]), PrimaPotrivire(adaugate, intrebari[q])) << pas << " " << intrebari[q];
  }
  lista.Adauga(platform::Utf8ToAnsi("ştefan"), 1);
  adaugate.push_back(platform::Utf8ToAnsi("ştefan"));
  lista.Redenumeste("Angajat 21", "Angajat 21 bis");  // the index is made again
  adaugate[3] = "Angajat 21 bis";
  for (const AnsiString& q : {AnsiString("angajat 21"), AnsiString("ANGAJAT 21 BIS"), intrebari.back(),
                              AnsiString("Angajat 2999"), AnsiString("Angajat 3000")})
    EXPECT_EQ(lista.IndexOf(q), PrimaPotrivire(adaugate, q)) << q;
}

// Whatever changed a list's entries since its index was made (entries taken
// out, renamed, added, the list emptied and filled again), every name asked
// is the first entry of its key among the entries as they are now.
TEST(CautareInListeleLunii, EveryChangeOfTheEntriesReachesTheNextQuestion) {
  data::TBasicList lista;
  std::vector<AnsiString> intrari;
  for (int i = 0; i < 60; ++i) intrari.push_back("Angajat " + std::to_string(i));
  intrari.push_back("ANGAJAT 7");  // a key held twice
  for (const auto& n : intrari) lista.Adauga(n, 1);
  const std::vector<AnsiString> intrebari = {"angajat 0",  "Angajat 7", "angajat 8",  "Angajat 59",
                                             "Angajat 60", "Nou",       "ANGAJAT 61", "Angajat 3 bis"};
  auto actuale = [&lista] {
    std::vector<AnsiString> v;
    for (int32_t i = 0; i < lista.Numar(); ++i) v.push_back(lista.Nume(i));
    return v;
  };
  auto verifica = [&](const char* pas) {
    const std::vector<AnsiString> v = actuale();
    for (const AnsiString& q : intrebari) EXPECT_EQ(lista.IndexOf(q), PrimaPotrivire(v, q)) << pas << ": " << q;
  };
  verifica("added");
  struct Pas {
    const char* ce;
    std::function<void()> schimba;
  };
  const std::vector<Pas> pasi = {
      {"entries taken out", [&] { lista.ScoateIntrarile([](const AnsiString& n) { return n < "Angajat 3"; }); }},
      {"the first of two keys taken out",
       [&] { lista.ScoateIntrarile([](const AnsiString& n) { return n == "Angajat 7"; }); }},
      {"an entry renamed", [&] { lista.Redenumeste("angajat 30", "Angajat 3 bis"); }},
      {"entries added",
       [&] {
         for (const char* n : {"Angajat 60", "Nou", "angajat 61"}) lista.Adauga(n, 2);
       }},
      {"the list emptied and filled again in another order",
       [&] {
         lista.Goleste();
         for (int i = 61; i >= 0; --i) lista.Adauga("Angajat " + std::to_string(i % 40), 3);
       }},
      {"the repeated keys taken out",
       [&] { lista.ScoateIntrarile([](const AnsiString& n) { return n >= "Angajat 4"; }); }},
  };
  for (const Pas& p : pasi) {
    p.schimba();
    verifica(p.ce);
  }
}

// A list answers a name asked again from what it answered last time; every
// change of its entries since (an entry added, taken out, renamed, the list
// read again, emptied, rebuilt from the grid) reaches the question asked
// again right after it, with no other name asked between.
TEST(CautareInListeleLunii, TheSameNameAskedRightAfterAChangeSeesTheChange) {
  struct Caz {
    const char* ce;
    AnsiString intrebare;
    std::function<void(data::TNumarOre&)> schimba;
  };
  const std::vector<Caz> cazuri = {
      {"the absent name added", "pop ana", [](data::TNumarOre& l) { l.Adauga("Pop Ana", 5); }},
      {"the entry taken out", "Pop Ion",
       [](data::TNumarOre& l) { l.ScoateIntrarile([](const AnsiString& n) { return n == "Pop Ion"; }); }},
      {"an entry before it taken out", "Vasile Dan",
       [](data::TNumarOre& l) { l.ScoateIntrarile([](const AnsiString& n) { return n == "Pop Ioan"; }); }},
      {"the entry renamed", "Pop Ion", [](data::TNumarOre& l) { l.Redenumeste("POP ION", "Pop Ionel"); }},
      {"another entry renamed to it", "Pop Ionel", [](data::TNumarOre& l) { l.Redenumeste("Pop Ioan", "pop ionel"); }},
      {"the entry deleted from the grid", "Pop Ion",
       [](data::TNumarOre& l) {
         l.InEditare = true;
         l.StergeAngajat("Pop Ion", "", 0);
         l.InEditare = false;
       }},
      {"the list emptied", "Vasile Dan", [](data::TNumarOre& l) { l.Goleste(); }},
      {"the list emptied and filled again in another order", "Vasile Dan",
       [](data::TNumarOre& l) {
         l.Goleste();
         for (const char* n : {"Vasile Dan", "Nou", "Pop Ion"}) l.Adauga(n, 2);
       }},
      {"the grid's rows taken", "Pop Ion",
       [](data::TNumarOre& l) { l.PreiaGrila({{"Nou", "1"}, {"Pop Ion", "2"}}); }},
      {"the list read again", "Vasile Dan",
       [](data::TNumarOre& l) {
         data::TNumarOre alta;
         for (const char* n : {"Nou", "Vasile Dan"}) alta.Adauga(n, 4);
         QByteArray octeti;
         {
           data::TWriter w(octeti);
           alta.SaveToWriter(w);
         }
         data::TReader r(octeti.constData(), octeti.size());
         l.CitesteDin(r);
       }},
  };
  for (const Caz& c : cazuri) {
    data::TNumarOre lista;
    for (const auto& n : Intrari()) lista.Adauga(n, 1);
    // Asked twice: the second answer is the one kept.
    for (int k = 0; k < 2; ++k) {
      std::vector<AnsiString> v;
      for (int32_t i = 0; i < lista.Numar(); ++i) v.push_back(lista.Nume(i));
      ASSERT_EQ(lista.IndexOf(c.intrebare), PrimaPotrivire(v, c.intrebare)) << c.ce;
    }
    c.schimba(lista);
    std::vector<AnsiString> v;
    for (int32_t i = 0; i < lista.Numar(); ++i) v.push_back(lista.Nume(i));
    EXPECT_EQ(lista.IndexOf(c.intrebare), PrimaPotrivire(v, c.intrebare)) << c.ce;
    EXPECT_EQ(lista.GetValoare(c.intrebare),
              PrimaPotrivire(v, c.intrebare) < 0 ? 0 : lista.Valoare(PrimaPotrivire(v, c.intrebare)))
        << c.ce;
  }
}

TEST(CautareConcediiMedicale, FindsTheExactNameAmongNamesOfOneLength) {
  data::TConcediiMedicaleDB cm(0);
  const std::vector<AnsiString> nume = {"Angajat 0001", "Angajat 0002", "Bngajat 0001", "",
                                        "angajat 0001", "Angajat 0001"};
  for (const auto& n : nume) {
    auto item = std::make_unique<data::TConcediiMedicaleItem>();
    item->Nume = n;
    cm.Adauga(std::move(item));
  }
  struct Caz {
    AnsiString intrebare;
    int asteptat;
  };
  for (const Caz& c : std::vector<Caz>{{"Angajat 0001", 0},
                                       {"Angajat 0002", 1},
                                       {"Bngajat 0001", 2},
                                       {"", 3},
                                       {"angajat 0001", 4},
                                       {"Angajat 0003", -1},
                                       {"Angajat 000", -1},
                                       {"Angajat 00011", -1}}) {
    data::TConcediiMedicaleItem* gasit = cm.Cauta(c.intrebare);
    if (c.asteptat < 0)
      EXPECT_EQ(gasit, nullptr) << c.intrebare;
    else
      EXPECT_EQ(gasit, cm.GetItem(c.asteptat)) << c.intrebare;
  }
}

// Past a few leaves the name is found through an index: whatever changed the
// leaves or a name since the last question, the answer is still the first
// leave of exactly that name.
TEST(CautareConcediiMedicale, ManyLeavesFollowEveryChangeOfTheListOrOfAName) {
  data::TConcediiMedicaleDB cm(0);
  auto adauga = [&cm](const AnsiString& nume) {
    auto item = std::make_unique<data::TConcediiMedicaleItem>();
    item->Nume = nume;
    cm.Adauga(std::move(item));
  };
  for (int i = 0; i < 40; ++i) adauga("Angajat " + std::to_string(i));
  adauga("Angajat 3");  // a second leave of one name: the first one answers
  adauga("");
  // The first leave of the name by walking the list, -1 when none.
  auto prima = [&cm](const AnsiString& nume) {
    for (int i = 0; i < cm.Count(); ++i)
      if (cm.GetItem(i)->Nume == nume) return i;
    return -1;
  };
  auto verifica = [&](const char* pas) {
    for (const AnsiString& n :
         {AnsiString("Angajat 0"), AnsiString("Angajat 3"), AnsiString("Angajat 39"), AnsiString("Angajat 40"),
          AnsiString("angajat 5"), AnsiString("Nou"), AnsiString("Vechi"), AnsiString("")}) {
      const int i = prima(n);
      EXPECT_EQ(cm.Cauta(n), i < 0 ? nullptr : cm.GetItem(i)) << pas << ": " << n;
    }
  };
  verifica("read");
  struct Pas {
    const char* ce;
    std::function<void()> schimba;
  };
  const std::vector<Pas> pasi = {
      {"a name changed in place", [&] { cm.GetItem(5)->Nume = "Nou"; }},
      {"the first of two names changed", [&] { cm.GetItem(3)->Nume = "Vechi"; }},
      {"a leave added", [&] { adauga("Angajat 40"); }},
      // The leaves of employees no longer listed go (a month read beside a
      // shorter employee list): the others move up.
      {"leaves taken out",
       [&] { cm.ScoateIntrarile([](const AnsiString& n) { return n == "Angajat 1" || n == "Angajat 2"; }); }},
      {"a name taken by another leave", [&] { cm.GetItem(0)->Nume = cm.GetItem(39)->Nume; }},
      {"a name copied from another leave", [&] { cm.GetItem(39)->Nume = cm.GetItem(6)->Nume; }},
      {"the list emptied and refilled",
       [&] {
         cm.Clear();
         for (int i = 39; i >= 0; --i) adauga("Angajat " + std::to_string(i));
       }},
  };
  for (const Pas& p : pasi) {
    p.schimba();
    verifica(p.ce);
  }
}

}  // namespace

// A name's key is its capitals as the wide text makes them (ş and ș, ß and
// "SS", letters the code page lacks): for every byte of the code page alone,
// between ASCII letters and after them, at every place of a longer name, and
// for random names, the key is the wide text's capitals in UTF-8.
TEST(CheieNume, IsTheWideTextsCapitalsForEveryByte) {
  const auto prinTextLat = [](const AnsiString& nume) { return platform::FromAnsi(nume).toUpper().toStdString(); };
  std::vector<AnsiString> nume = {"", "pop ion", "POP Ion-2"};
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    nume.emplace_back(1, c);
    nume.push_back(AnsiString("ab") + c + "cd");
    nume.push_back(AnsiString(1, c) + "xy" + c);
    // At every place of a longer name, which is read eight bytes at a time.
    for (size_t k = 0; k <= 16; ++k) nume.push_back(AnsiString("azAZ@[`{09 -_~mn").insert(k, 1, c));
  }
  uint32_t x = 75;
  for (int i = 0; i < 500; ++i) {
    AnsiString n;
    const int lungime = static_cast<int>(x % (i % 2 ? 9 : 40));
    for (int k = 0; k < lungime; ++k) {
      x = x * 1664525u + 1013904223u;
      // A third of them plain ASCII, the whole name then read by words.
      n.push_back(static_cast<char>(i % 3 ? x >> 24 : (x >> 24) & 0x7F));
    }
    x = x * 1664525u + 1013904223u;
    nume.push_back(n);
  }
  for (const AnsiString& n : nume)
    EXPECT_EQ(data::CheieNume(n), prinTextLat(n)) << QByteArray::fromStdString(n).toHex().constData();
}
