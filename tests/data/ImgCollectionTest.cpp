/*
 * Checks how the current statement and the objects belonging to it are looked up through free
 * functions, and how a staff group gets its name. The lookups go through callbacks registered
 * globally, so each test registers its own and puts empty ones back before it ends. Without a
 * current statement a lookup must raise an exception, not return null.
 */
#include <gtest/gtest.h>

#include "FakeStatement.h"
#include "data/ImgCollection.h"
#include "platform/Exceptions.h"

using namespace data;

namespace {

// Folds class name and message into one string, so a single comparison checks both; exceptions not
// derived from platform::Exception pass through.
QString ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const platform::Exception& e) {
    return QString::fromLatin1(e.ClassName()) + ": " + e.Message();
  }
  return "no error";
}

}  // namespace

TEST(ImgCollection, CurrentStatementAndItsObjects) {
  // Only the addresses are used here.
  auto* angajati = reinterpret_cast<TListaAngajati*>(0x30);
  auto* luna = reinterpret_cast<TLunaCurentaDB*>(0x40);
  {
    configtest::FakeStatement stat;
    stat.configurare = reinterpret_cast<TStructuraConfigurare*>(0x10);
    stat.functii = reinterpret_cast<TListaFunctii*>(0x20);
    EXPECT_EQ(&ImgCollectionArray(0), &stat);
    EXPECT_EQ(ErrorOf([] { ImgCollectionArray(1); }), "EListError: List index out of bounds (1)");
    EXPECT_EQ(&StatDePlataCurent(), &stat);
    EXPECT_EQ(ConfigurareCurenta(), stat.configurare);
    EXPECT_EQ(ListaFunctiiCurenta(), stat.functii);
    EXPECT_EQ(ListaSporuriCurenta(), nullptr);
    EXPECT_EQ(ListaAngajatiCurenta(), nullptr);  // nothing registered

    InregistreazaObiecteleStatului(
        {[&](IStatDePlata& s) { return &s == &stat ? angajati : nullptr; }, [&](IStatDePlata&) { return luna; }});
    EXPECT_EQ(ListaAngajatiCurenta(), angajati);
    EXPECT_EQ(DateLunaCurenta(), luna);

    stat.current = false;
    const QString none = "Exception: NU am stabilit statul de plata curent!";
    EXPECT_EQ(ErrorOf([] { StatDePlataCurent(); }), none);
    EXPECT_EQ(ErrorOf([] { ConfigurareCurenta(); }), none);
    EXPECT_EQ(ErrorOf([] { ListaRetineriCurenta(); }), none);
    EXPECT_EQ(ErrorOf([] { ListaAngajatiCurenta(); }), none);
    EXPECT_EQ(ErrorOf([] { DateLunaCurenta(); }), none);
    // The callbacks hold references to stat and the local pointers, so they are dropped before
    // this block destroys stat.
    InregistreazaObiecteleStatului({});
  }
  EXPECT_EQ(ErrorOf([] { StatDePlataCurent(); }), "Exception: NU am stabilit statul de plata curent!");
}

TEST(ImgCollection, StaffGroupNames) {
  EXPECT_EQ(NumeGrupa(0), "Grupa neidentificata (0)");
  InregistreazaNumeGrupa([](int32_t i) -> AnsiString { return i == 0 ? "Didactic" : ""; });
  EXPECT_EQ(NumeGrupa(0), "Didactic");
  // The callback returns an empty name for 19, which falls back to the generic text with the
  // number.
  EXPECT_EQ(NumeGrupa(19), "Grupa neidentificata (19)");
  InregistreazaNumeGrupa({});
}
