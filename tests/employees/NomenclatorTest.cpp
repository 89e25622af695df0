/*
 * Checks the reader and writer of the nomenclature file and the program's single shared copy of
 * it. Scrie turns a callback's writes into bytes, Antet and FaraId put a header and entries into
 * them, and Citeste reads the bytes back into a TFisierNomenclator. Exemplu builds the two-tree
 * sample that most tests start from, reading it whole, cut short or with changed bytes. The last
 * test goes through a real file, because it checks when the program reads it.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <random>

#include "employees/Nomenclator.h"
#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace employees {
namespace {

using data::TReader;
using data::TWriter;

// A nomenclature written by the entries themselves: the header is written
// by hand so that ids may be left to the reader.
QByteArray Scrie(const std::function<void(TWriter&)>& corp) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  {
    TWriter w(buf);
    corp(w);
    // Flushed before b is returned, so that bytes still held by the writer are in the array.
    w.FlushBuffer();
  }
  return b;
}

std::unique_ptr<TFisierNomenclator> Citeste(const QByteArray& b) {
  QBuffer buf;
  // QBuffer takes new data only while it is closed, so the data is set before open.
  buf.setData(b);
  buf.open(QIODevice::ReadOnly);
  TReader r(buf, 1024);
  return TFisierNomenclator::CreateFromReader(r);
}

// Writes an entry without id (version 0) so that the reader numbers it.
void FaraId(TWriter& w, int tip, const char* caption, int copii = 0) {
  w.WriteInteger(tip);
  w.WriteInteger(0);
  w.WriteString(caption);
  w.WriteString("descriere");
  w.WriteInteger(0);
  // The fields after the common part depend on the kind: 1 and 3 carry a child count, 2 and 4 a
  // reference text, and 4 also the integers 0, 201, 202 and 203. The children themselves must be
  // written next by the caller, as many as announced.
  if (tip == 1 || tip == 3) w.WriteInteger(copii);
  if (tip == 2 || tip == 4) w.WriteString("ref");
  if (tip == 4)
    for (int i = 0; i < 4; ++i) w.WriteInteger(i == 0 ? 0 : 200 + i);
}

void Antet(TWriter& w, std::optional<int> start) {
  // A stored start is a 1 followed by the number; without one a single 0 is written and the ids
  // begin at 1.
  if (start) {
    w.WriteInteger(1);
    w.WriteInteger(*start);
  } else {
    w.WriteInteger(0);
  }
  w.WriteInteger(1);
  w.WriteInteger(1);  // one entry of the list
  w.WriteInteger(1);
  for (int i = 0; i < 6; ++i) w.WriteString("t");
}

// Each parent comes before its children, so the counts alone shape the tree: Radacina takes
// Profesor, Auxiliar (with Laborant) and Conducere (with Director). Al doilea then begins the
// second tree.
QByteArray Exemplu(std::optional<int> start) {
  return Scrie([&](TWriter& w) {
    Antet(w, start);
    FaraId(w, 1, "Radacina", 3);   // root: id start
    FaraId(w, 2, "Profesor");      // start + 1
    FaraId(w, 3, "Auxiliar", 1);   // start + 2
    FaraId(w, 4, "Laborant");      // start + 3
    FaraId(w, 1, "Conducere", 1);  // start + 4
    FaraId(w, 2, "Director");      // start + 5
    FaraId(w, 1, "Al doilea", 1);  // start + 6
    FaraId(w, 2, "Ascuns");        // start + 7
  });
}

TEST(Nomenclator, IdsAreGivenInReadingOrderFromTheStoredStart) {
  for (auto [start, prima] : {std::pair<std::optional<int>, int>{std::nullopt, 1}, {500, 500}}) {
    SCOPED_TRACE(prima);
    auto f = Citeste(Exemplu(start));
    ASSERT_EQ(f->Lista.size(), 1u);
    EXPECT_EQ(f->Meniu1->Id, prima);
    ASSERT_EQ(f->Meniu1->NumarElemente(), 3);
    EXPECT_EQ(f->Meniu1->Element(0)->Id, prima + 1);
    auto* aux = dynamic_cast<TAutoSelectMenuEntry*>(f->Meniu1->Element(1));
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->Id, prima + 2);
    auto* lab = dynamic_cast<TAutoEntryRefStatoct*>(aux->Element(0));
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->Id, prima + 3);
    EXPECT_EQ(lab->Numere, (std::array<uint8_t, 3>{201, 202, 203}));
    EXPECT_EQ(f->Meniu1->CautaDupaId(prima + 5)->Caption, "Director");
    EXPECT_EQ(f->Meniu1->CautaDupaId(prima + 5)->Parinte->Caption, "Conducere");
    // Only the first tree is searched.
    EXPECT_EQ(f->Meniu2->Element(0)->Id, prima + 7);
    EXPECT_EQ(f->Meniu1->CautaDupaId(prima + 7), nullptr);
    // Eight entries were numbered, so the next free id is 8 past the first: 9 without a start, 508
    // with 500.
    EXPECT_EQ(f->NextId, prima + 8);
  }
}

TEST(Nomenclator, EntriesWriteWhatTheReaderTakes) {
  auto f = Citeste(Exemplu(500));
  const QByteArray b = Scrie([&](TWriter& w) { f->SaveToWriter(w); });
  auto g = Citeste(b);
  EXPECT_EQ(g->Meniu1->CautaDupaId(505)->Caption, "Director");
  // Two saves are compared with each other, not with the sample, whose entries carry no ids.
  EXPECT_EQ(Scrie([&](TWriter& w) { g->SaveToWriter(w); }), b);
}

TEST(Nomenclator, AnUnknownKindCodeStopsTheReading) {
  const QByteArray b = Scrie([&](TWriter& w) {
    Antet(w, std::nullopt);
    FaraId(w, 1, "Radacina", 1);
    FaraId(w, 5, "Gresit");
  });
  try {
    Citeste(b);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), "Nu cunosc codul meniului");
  }
}

TEST(Nomenclator, DamagedFilesEndInTheReadersErrorNeverACrash) {
  // Endless nesting: every menu announces one child menu.
  const QByteArray adinc = Scrie([&](TWriter& w) {
    Antet(w, std::nullopt);
    // The last of the 5000 still announces a child, so the data ends inside the nesting.
    for (int i = 0; i < 5000; ++i) FaraId(w, 1, "m", 1);
  });
  EXPECT_THROW(Citeste(adinc), platform::EReadError);
  // A count far past the end.
  const QByteArray lung = Scrie([&](TWriter& w) {
    Antet(w, std::nullopt);
    FaraId(w, 1, "m", 2000000000);
  });
  EXPECT_THROW(Citeste(lung), platform::EReadError);

  const QByteArray bun = Exemplu(500);
  // Every proper prefix must fail, the empty one included, so the reader needs the sample's very
  // last byte.
  for (int n = 0; n < bun.size(); ++n) EXPECT_THROW(Citeste(bun.left(n)), platform::Exception) << n;
  // The fixed seed gives the same damage at each run, so a failure can be repeated.
  std::mt19937 gen(27);
  for (int i = 0; i < 3000; ++i) {
    QByteArray b = bun;
    const int schimbari = 1 + int(gen() % 4);
    for (int k = 0; k < schimbari; ++k) b[int(gen() % uint32_t(b.size()))] = char(gen() & 0xFF);
    // Changed bytes may still form a readable file, so success is accepted too; an exception of
    // another type fails the test.
    try {
      Citeste(b);
    } catch (const platform::Exception&) {
    }
  }
}

TEST(Nomenclator, TheProgramsNomenclatorIsReadOnceAndRetriedAfterAFailure) {
  testsupport::TempRoot root;
  // A copy left by an earlier test would hide the missing file, so it is forgotten first and again
  // at the end.
  UitaNomenclatorul();
  EXPECT_THROW(NomenclatorStatoct(), platform::EFOpenError);
  root.WriteFile(QString::fromLatin1(kFisierNomenclator), Exemplu(500));
  TFisierNomenclator& n = NomenclatorStatoct();
  EXPECT_EQ(n.Meniu1->Id, 500);
  QFile::remove(root.Native(QString::fromLatin1(kFisierNomenclator)));
  EXPECT_EQ(&NomenclatorStatoct(), &n);
  UitaNomenclatorul();
}

}  // namespace
}  // namespace employees
