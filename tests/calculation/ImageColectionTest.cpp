/*
 * Exercises payroll statements from loading through to the values computed over them. The demo
 * school's files are written to a temporary root, a statement is created from their folder and
 * takes the next free slot in a shared table, and one statement is made current. Variables are
 * then evaluated through a context, which names the employee and the flags in force, and a table
 * that remembers results by the context's key. The current statement, the sections that suspend
 * the 2010 rules and the print-prefix callback are all shared state, so tests must set a statement
 * current before using its rules and must close every section they open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "calculation/CatalogVariabile.h"
#include "calculation/Context.h"
#include "calculation/EvaluareAngajat.h"
#include "calculation/ImageColection.h"
#include "calculation/Ordinul42.h"
#include "calculation/SteaguriTemporare.h"
#include "data/Angajat.h"
#include "data/Configurare.h"
#include "data/ImgCollection.h"
#include "data/LunaCurenta.h"
#include "data/OverrideList.h"
#include "tests/calculation/CalculTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace calculation::image_colection_test {
namespace {

using test::Constanta;
using test::Mesaje;

// Ends in a backslash because file names are appended to it directly, as Strica does.
const char* kFolder = "C:\\Scoala\\";

// The demo school's three data files.
void ScrieDemo(const char* folder, const tools::OptiuniDemo& o = {}) { tools::ScrieInstitutiaDemo(folder, o); }

// Statements live in shared state that outlasts a test, so the fixture releases them on both sides
// of each test. That is what lets the tests expect exact slot numbers such as 1 and 2.
class StatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Releasing comes first so that numbering restarts at 1 whatever ran before; the files are
    // then written afresh for the test to load or damage.
    ElibereazaStatele();
    ScrieDemo(kFolder);
  }
  void TearDown() override { ElibereazaStatele(); }

  // Replaces one data file with text that is not in its format, so reading it throws. Calling
  // ScrieDemo again puts a good file back.
  void Strica(const char* fisier) { root.WriteFile(QString::fromLatin1(kFolder) + fisier, "stricat"); }

  testsupport::TempRoot root;
};

TEST_F(StatTest, StatementsAreNumberedFromOneAndNoneIsCurrentUntilSet) {
  // The count includes slot 0, which stays null: it is 1 with nothing loaded and 3 after two
  // statements are created.
  EXPECT_EQ(NumarStateIncarcate(), 1);
  try {
    // Must throw; FAIL catches the case where it returns normally, which the message check below
    // would otherwise miss.
    StatDePlataCurent();
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("NU am stabilit statul de plata curent!"));
  }
  EXPECT_THROW(ListaAngajatiCurenta(), platform::Exception);
  EXPECT_THROW(ConfigurareCurenta(), platform::Exception);
  EXPECT_THROW(data::StatulCurent(), platform::Exception);

  TImageColection& s1 = CreeazaStatDePlata(kFolder);
  TImageColection& s2 = CreeazaStatDePlata(kFolder);
  EXPECT_EQ(s1.Index(), 1);
  EXPECT_EQ(s2.Index(), 2);
  EXPECT_EQ(NumarStateIncarcate(), 3);
  EXPECT_EQ(ImgCollectionArray(0), nullptr);
  EXPECT_EQ(ImgCollectionArray(2), &s2);
  // Creating a statement does not select it: StatCurent stays null until SetStatCurent is called,
  // while StatDePlataCurent throws in the same state.
  EXPECT_EQ(StatCurent(), nullptr);
  EXPECT_EQ(s1.DirectorDate, kFolder);
  EXPECT_EQ(s1.LiniaDeCalcul.Name, "LiniaDeCalcul");

  SetStatCurent(&s2);
  // From here each accessor is compared by address, since an equal copy of a list would let edits
  // made through the accessor miss the statement.
  EXPECT_EQ(&StatDePlataCurent(), &s2);
  EXPECT_EQ(&ListaAngajatiCurenta(), &s2.ListaAngajati());
  EXPECT_EQ(ListaAngajatiCurenta().NumarAngajati(), 12);
  EXPECT_EQ(&ListaFunctiiCurenta(), s2.ListaFunctii());
  EXPECT_EQ(&ListaSporuriCurenta(), s2.ListaSporuri());
  EXPECT_EQ(&ListaRetineriCurenta(), s2.ListaRetineri());
  EXPECT_EQ(&ConfigurareCurenta(), s2.Configurare());
  EXPECT_EQ(DateLunaCurenta().An(), 2008);
  // The data layer reaches the same objects through its registration points.
  EXPECT_EQ(&data::StatulCurent(), &s2);
  EXPECT_EQ(data::ListaAngajatiCurenta(), &s2.ListaAngajati());
  EXPECT_EQ(data::DateLunaCurenta(), &s2.DateLunaCurenta());
  EXPECT_EQ(&data::ImgCollectionArray(1), &s1);
  EXPECT_EQ(s2.ListaAlteVenituri1(), &s2.Configurare()->ListaAlteVenituri1);
}

TEST_F(StatTest, ACreatedStatementHasThePayrollRulesBound) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  TCatalogVariabile bare;
  RecreeazaVariabilele(bare);
  // Lists the slots that have no handler. The front element streamed below is only evaluated when
  // the check fails, and then the list is not empty.
  const std::vector<std::string> lipsa = HandlereNecompletate(s.Catalog);
  // Every slot of the catalogue is filled by a rule.
  EXPECT_TRUE(lipsa.empty()) << lipsa.front();
  // Guards against an empty result that proves nothing: the bare catalogue, built without binding
  // rules, must report more unfilled slots.
  EXPECT_LT(lipsa.size(), HandlereNecompletate(bare).size());
  // One rule of each family is bound: salary by employment kind, and unemployment.
  const std::vector<std::string> nelegat = HandlereNecompletate(bare);
  for (const std::string slot : {"IncadrareUniversala", "SomajUniversal"}) {
    // Accepts the slot's own name or the name followed by a dot, so "SomajUniversal.value" matches
    // but a longer name that merely starts the same way does not. rfind with position 0 tests the
    // prefix only.
    auto slotOf = [&](const std::string& k) { return k == slot || k.rfind(slot + ".", 0) == 0; };
    EXPECT_TRUE(std::any_of(nelegat.begin(), nelegat.end(), slotOf)) << slot;
    EXPECT_FALSE(std::any_of(lipsa.begin(), lipsa.end(), slotOf)) << slot;
  }
}

TEST_F(StatTest, ThePrintFilePrefixIsTheActiveInstitutions) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  EXPECT_EQ(s.FisierDeTiparire(), "");
  InregistreazaPrefixFisierListare([] { return AnsiString("C:\\Tiparire\\stat"); });
  EXPECT_EQ(s.FisierDeTiparire(), "C:\\Tiparire\\stat");
  // The callback is shared and not owned by the statement, so it has to be taken out again;
  // without one the prefix is empty.
  InregistreazaPrefixFisierListare(nullptr);
  EXPECT_EQ(s.FisierDeTiparire(), "");
}

TEST_F(StatTest, AFailedCreationLeavesNoSlotAndItsNumberIsReused) {
  CreeazaStatDePlata(kFolder);
  // The folder does not exist, so creation fails while opening a file, after one good statement
  // already holds slot 1.
  EXPECT_THROW(CreeazaStatDePlata("C:\\Lipsa\\"), platform::EFOpenError);
  // Slot 0 and the first statement make 2; a half-built statement left behind would make 3, and
  // the next creation would get index 3 instead of 2.
  EXPECT_EQ(NumarStateIncarcate(), 2);
  EXPECT_EQ(ImgCollectionArray(2), nullptr);
  EXPECT_EQ(data::StatulCuIndexul(2), nullptr);
  TImageColection& s = CreeazaStatDePlata(kFolder);
  EXPECT_EQ(s.Index(), 2);
  EXPECT_EQ(ImgCollectionArray(2), &s);
}

TEST_F(StatTest, ReadingAgainReplacesAllSixObjectsAndKeepsVariablesAndColumns) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  Constanta& v = s.CreeazaVariabila<Constanta>("X");
  // The column refers to the variable by address, so a reload that rebuilt the variables would
  // leave the column pointing at a dead object.
  s.LiniaDeCalcul.Adauga().SetVariabila(&v);
  // Only the addresses are kept, for comparison; the old objects must not be read through them
  // after the reload.
  const void* vechi[] = {s.ListaSporuri(), s.ListaRetineri(),  s.Configurare(),
                         s.ListaFunctii(), &s.ListaAngajati(), &s.DateLunaCurenta()};
  s.IncarcaFisierele(kFolder);
  const void* noi[] = {s.ListaSporuri(), s.ListaRetineri(),  s.Configurare(),
                       s.ListaFunctii(), &s.ListaAngajati(), &s.DateLunaCurenta()};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(noi[i], nullptr);
    // Different addresses are certain only if the new objects are built while the old ones still
    // exist; freeing first could let the allocator hand the same address out again.
    EXPECT_NE(noi[i], vechi[i]) << i;
  }
  EXPECT_EQ(s.LiniaDeCalcul.UltimaColoana().GetVariabila(), &v);
  EXPECT_EQ(s.CautaVariabila("X"), &v);
  // This pointer leads into the configuration object, so it must be moved along when the
  // configuration is replaced.
  EXPECT_EQ(s.ListaAlteVenituri1(), &s.Configurare()->ListaAlteVenituri1);
}

TEST_F(StatTest, ADamagedOrMissingFileLeavesTheHeldObjectsInPlace) {
  Mesaje m;
  TImageColection& s = CreeazaStatDePlata(kFolder);
  const void* vechi[] = {s.ListaSporuri(), s.ListaRetineri(),  s.Configurare(),
                         s.ListaFunctii(), &s.ListaAngajati(), &s.DateLunaCurenta()};
  // Damages one file at a time. Whichever one fails, all six objects must stay, including those
  // whose own file is good: a reload takes effect completely or not at all.
  for (const char* fisier : {"luna curenta.bin", "salar.bin"}) {
    // Repairs the file damaged in the previous pass, so that each pass has exactly one bad file.
    ScrieDemo(kFolder);
    Strica(fisier);
    EXPECT_THROW(s.IncarcaFisierele(kFolder), platform::Exception) << fisier;
    const void* acum[] = {s.ListaSporuri(), s.ListaRetineri(),  s.Configurare(),
                          s.ListaFunctii(), &s.ListaAngajati(), &s.DateLunaCurenta()};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(acum[i], vechi[i]) << fisier << " " << i;
    EXPECT_EQ(s.ListaAlteVenituri1(), &s.Configurare()->ListaAlteVenituri1);
  }
  EXPECT_THROW(s.IncarcaFisierele("C:\\Lipsa\\"), platform::EFOpenError);
  // Entry 4 is the employee list; it must still be the original object, with its 12 employees
  // readable.
  EXPECT_EQ(&s.ListaAngajati(), vechi[4]);
  EXPECT_EQ(s.ListaAngajati().NumarAngajati(), 12);
}

TEST_F(StatTest, SporulColoanei) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  EXPECT_EQ(s.SporulColoanei(5), -1);
  // An entry joins two numbers as 1000 × result + column: 2005 answers 2 for column 5, and 3007
  // answers 3 for column 7. A column with no entry gives -1.
  s.Coloane.ColoaneSporuri = {2005, 3007};
  EXPECT_EQ(s.SporulColoanei(5), 2);
  EXPECT_EQ(s.SporulColoanei(7), 3);
  EXPECT_EQ(s.SporulColoanei(6), -1);
  EXPECT_EQ(&s.Coloana(0), &s.LiniaDeCalcul.Coloana(0));
  // Count() is one past the last valid index, so this is the smallest index that must be refused.
  EXPECT_THROW(s.Coloana(s.LiniaDeCalcul.Count()), platform::EListError);
}

TEST_F(StatTest, SectionsWithoutThe2010RulesNestAndRestoreTheFlagOnce) {
  tools::OptiuniDemo o;
  o.An = 2010;
  ScrieDemo("C:\\Scoala2010\\", o);
  TImageColection& vechi = CreeazaStatDePlata(kFolder);
  TImageColection& nou = CreeazaStatDePlata("C:\\Scoala2010\\");
  // Whether the rules apply depends on the current statement's year and switch, so asking with two
  // statements loaded but none current throws.
  EXPECT_THROW(AplicOrdinul42din2010(), platform::Exception);
  SetStatCurent(&vechi);
  EXPECT_FALSE(AplicOrdinul42din2010());
  SetStatCurent(&nou);
  EXPECT_TRUE(AplicOrdinul42din2010());
  // The section works by forcing this record's switch to true, so the record is watched directly
  // to see when the forced value comes and goes.
  auto* rec = nou.Configurare()->Inregistrare();
  EXPECT_FALSE(rec->GetNuAplicOrdinul42din20101());
  IncepeFaraOrdinul42();
  IncepeFaraOrdinul42();
  // Sections are counted. The second entry must not take the already forced true for the original
  // value, or the last exit would restore true.
  EXPECT_EQ(NivelFaraOrdinul42(), 2);
  EXPECT_FALSE(AplicOrdinul42din2010());
  TerminaFaraOrdinul42();
  // One level is still open, so the switch stays forced.
  EXPECT_TRUE(rec->GetNuAplicOrdinul42din20101());
  {
    // A save meanwhile writes the saved value.
    TValoriSalvate salvare;
    EXPECT_FALSE(rec->GetNuAplicOrdinul42din20101());
  }
  // The guard's scope has ended while a section is still open, so the forced value must be back;
  // otherwise the rules would apply again in the middle of the section.
  EXPECT_TRUE(rec->GetNuAplicOrdinul42din20101());
  TerminaFaraOrdinul42();
  // Only the outermost exit restores the original false, and the rules of 2010 apply again.
  EXPECT_FALSE(rec->GetNuAplicOrdinul42din20101());
  EXPECT_TRUE(AplicOrdinul42din2010());
  // Counts the switches still held at a forced value; none may outlive its section.
  EXPECT_EQ(SteaguriFortate(), 0);
}

TEST_F(StatTest, ASumMarkedSoRunsWithoutThe2010RulesAndRestoresThemWhenItFails) {
  tools::OptiuniDemo o;
  o.An = 2011;
  ScrieDemo(kFolder, o);
  SetStatCurent(&CreeazaStatDePlata(kFolder));
  Mesaje m;
  TVariabilaReferinta regula;
  // Makes the state of the rules visible in the value: 100 with them, 50 without.
  regula.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { return AplicOrdinul42din2010() ? 100 : 50; };
  TVariabilaReferinta esuata;
  esuata.OnGetValue = [](TVariabila*, TContextBaza*) -> int64_t { throw platform::EConvertError("x"); };
  TVariabilaSumaNedefinita suma;
  // With this set the sum evaluates its terms inside a section, so the term below gives 50
  // although the year is 2011.
  suma.FaraOrdinul42 = true;
  suma.Adauga(&regula);
  TContext x;
  TTablouCalculRapid t(&x);
  // The table is built on the context and the context is then given the table; both links are
  // needed before values are remembered.
  x.SetTablouCalculRapid(&t);
  EXPECT_EQ(suma.GetValoare(&x), 50);
  EXPECT_EQ(regula.GetValoare(&x), 100);  // outside the section: another key
  suma.Adauga(&esuata);
  // The sum already has 50 remembered; without emptying the table the failing term just added
  // would not be evaluated.
  t.Goleste();
  // A sum whose term throws does not pass the exception on but gives 1.
  EXPECT_EQ(suma.GetValoare(&x), 1);
  // The term threw inside the section, so this shows the section is closed on the failure path
  // too. A level left open would suspend the rules for everything computed later.
  EXPECT_EQ(NivelFaraOrdinul42(), 0);
  EXPECT_FALSE(ConfigurareCurenta().Inregistrare()->GetNuAplicOrdinul42din20101());
}

// A context that took the 2010 rules once keys every value as one that asks
// the statement each time: in any year, with the switch on or off, inside
// and outside the sections that suspend the rules.
TEST_F(StatTest, AContextThatTookThe2010RulesOnceKeysAsOneThatAsksEachTime) {
  struct Caz {
    int32_t an;
    bool nuAplic;
  };
  for (const Caz caz : {Caz{2009, false}, Caz{2010, false}, Caz{2010, true}, Caz{2012, false}}) {
    tools::OptiuniDemo o;
    o.An = caz.an;
    // Year and switch both go into the name, so the two cases of 2010 get separate folders, ending
    // in 20100 and 20101.
    const QString folder = QStringLiteral("C:\\Scoala%1%2\\").arg(caz.an).arg(caz.nuAplic);
    ScrieDemo(folder.toLatin1().constData(), o);
    TImageColection& s = CreeazaStatDePlata(platform::ToAnsi(folder));
    SetStatCurent(&s);
    s.Configurare()->Inregistrare()->SetNuAplicOrdinul42din20101(caz.nuAplic);
    // One context asks the current statement for each key; the other is given the answer once.
    // Everything else is set alike below, so any difference between their keys comes from that
    // answer.
    TContext intreaba, fixat;
    fixat.FixeazaOrdinul42(AplicOrdinul42din2010());
    for (TContext* x : {&intreaba, &fixat}) {
      x->Angajat = s.ListaAngajati().GetAngajat(0);
      x->AreDiferente = true;
    }
    // The expected state: off in 2009, on in 2010, off in 2010 with the switch set, on in 2012.
    const bool aplic = caz.an >= 2010 && !caz.nuAplic;
    // Bit 32 of the key says whether the 2010 rules apply, which keeps values computed with and
    // without them apart.
    EXPECT_EQ((intreaba.CheieRapida().Biti & 32u) != 0, aplic) << caz.an << caz.nuAplic;
    // Each pass compares the keys, opens one more section and compares again, so the keys are
    // checked from no open section up to three.
    for (int adancime = 0; adancime < 3; ++adancime) {
      EXPECT_EQ(fixat.CheieRapida(), intreaba.CheieRapida()) << caz.an << caz.nuAplic << adancime;
      IncepeFaraOrdinul42();
      EXPECT_EQ(fixat.CheieRapida(), intreaba.CheieRapida()) << caz.an << caz.nuAplic << adancime;
      // The answer taken once does not override a section: inside one the bit is clear for the
      // fixed context as well.
      EXPECT_EQ(fixat.CheieRapida().Biti & 32u, 0u);
    }
    // Closes exactly the three sections opened above; a missing call would leave the next case's
    // statement running without the rules.
    for (int adancime = 0; adancime < 3; ++adancime) TerminaFaraOrdinul42();
    EXPECT_EQ(fixat.CheieRapida(), intreaba.CheieRapida()) << caz.an << caz.nuAplic;
    // Gives up the fixed answer, after which the context must ask the statement again and still
    // reach the same key.
    fixat.LasaOrdinul42();
    EXPECT_EQ(fixat.CheieRapida(), intreaba.CheieRapida()) << caz.an << caz.nuAplic;
  }
  EXPECT_EQ(SteaguriFortate(), 0);
}

// The context keeps its key's table between values. Every component of the
// key, changed the way the rules change it (an assignment, a section of the
// 2010 rules, the cache emptied), reaches it: the value asked next is the new
// key's, never the one the kept table holds for the key before.
TEST_F(StatTest, EveryChangeOfAKeysComponentReachesTheKeptTable) {
  tools::OptiuniDemo o;
  o.An = 2012;
  ScrieDemo("C:\\Scoala2012\\", o);
  TImageColection& s = CreeazaStatDePlata("C:\\Scoala2012\\");
  SetStatCurent(&s);
  ASSERT_TRUE(AplicOrdinul42din2010());
  data::TAngajat* a = s.ListaAngajati().GetAngajat(0);
  data::TAngajat* b = s.ListaAngajati().GetAngajat(1);

  struct Caz {
    const char* nume;
    // Called with true it moves one component away from its starting state, with false it puts it
    // back. The second call has to restore the state exactly, since the first value is expected
    // again.
    std::function<void(TContext&, bool)> schimba;
  };
  // The AreDiferente entry compares with the employee's own flag, so true gives the opposite of
  // that flag and false gives the flag itself. The FaraOrdinul42 entry leaves the context alone
  // and opens or closes a shared section.
  const std::vector<Caz> cazuri = {
      {"ZileConcediuOdihna", [](TContext& x, bool p) { x.ZileConcediuOdihna = p; }},
      {"LunaIntreaga", [](TContext& x, bool p) { x.LunaIntreaga = p; }},
      {"FaraCompensare", [](TContext& x, bool p) { x.FaraCompensare = p; }},
      {"NormaIntreaga", [](TContext& x, bool p) { x.NormaIntreaga = p; }},
      {"AreDiferente", [a](TContext& x, bool p) { x.AreDiferente = p != a->Inregistrare()->GetAreDiferente1(); }},
      {"ListaOverride",
       [a, b](TContext& x, bool p) { x.ListaOverride = p ? &b->ListaDiferente() : &a->ListaDiferente(); }},
      {"Angajat", [a, b](TContext& x, bool p) { x.Angajat = p ? b : a; }},
      {"FaraOrdinul42", [](TContext&, bool p) { p ? IncepeFaraOrdinul42() : TerminaFaraOrdinul42(); }},
  };
  int calcule = 0;
  TVariabilaReferinta v;
  // Each real computation returns a new number, so an equal result means it came from the table
  // and a different one means the rule ran again.
  v.OnGetValue = [&](TVariabila*, TContextBaza*) -> int64_t { return ++calcule; };
  // A context that took the 2010 rules once keeps its table while the
  // epoch stays; one that asks the statement makes the key for every value.
  for (const bool fixat : {true, false}) {
    TEvaluareAngajat e;
    if (fixat) e.X.FixeazaOrdinul42(AplicOrdinul42din2010());
    for (const Caz& c : cazuri) {
      // Starts each case from employee a, so that a change is measured against the same key.
      e.Angajat(a);
      const int64_t inainte = v.GetValoare(&e.X);
      // Asked again, from the table the context now keeps.
      ASSERT_EQ(v.GetValoare(&e.X), inainte) << c.nume << fixat;
      c.schimba(e.X, true);
      const int64_t dupa = v.GetValoare(&e.X);
      EXPECT_NE(dupa, inainte) << c.nume << fixat;
      EXPECT_EQ(v.GetValoare(&e.X), dupa) << c.nume << fixat;
      // The former key returns and its value must still be held: changing a component selects
      // another set of values and does not discard the first.
      c.schimba(e.X, false);
      EXPECT_EQ(v.GetValoare(&e.X), inainte) << c.nume << fixat;
    }
    EXPECT_EQ(NivelFaraOrdinul42(), 0);

    // Emptied, the cache serves no value of the employee before.
    e.Angajat(a);
    const int64_t inainte = v.GetValoare(&e.X);
    ASSERT_EQ(v.GetValoare(&e.X), inainte) << fixat;
    e.Tablou.Goleste();
    // The key is unchanged here, so only the emptying can explain a new number.
    EXPECT_NE(v.GetValoare(&e.X), inainte) << fixat;
  }
}

// Leaving a section of the 2010 rules takes back the key and table kept
// before it only when nothing else of the key changed meanwhile: a component
// changed inside the section (and the cache emptied there) reaches the value
// asked after it, and the four keys met keep their values.
TEST_F(StatTest, LeavingASectionTakesBackTheKeyBeforeItOnlyWhenNothingElseChanged) {
  tools::OptiuniDemo o;
  o.An = 2012;
  ScrieDemo("C:\\Scoala2012\\", o);
  TImageColection& s = CreeazaStatDePlata("C:\\Scoala2012\\");
  SetStatCurent(&s);
  ASSERT_TRUE(AplicOrdinul42din2010());
  data::TAngajat* a = s.ListaAngajati().GetAngajat(0);
  data::TAngajat* b = s.ListaAngajati().GetAngajat(1);
  struct Caz {
    const char* nume;
    std::function<void(TEvaluareAngajat&, bool)> schimba;
  };
  const std::vector<Caz> cazuri = {
      {"LunaIntreaga", [](TEvaluareAngajat& e, bool p) { e.X.LunaIntreaga = p; }},
      {"AreDiferente",
       [a](TEvaluareAngajat& e, bool p) { e.X.AreDiferente = p != a->Inregistrare()->GetAreDiferente1(); }},
      {"Angajat", [a, b](TEvaluareAngajat& e, bool p) { e.X.Angajat = p ? b : a; }},
  };
  int calcule = 0;
  TVariabilaReferinta v;
  // For the first case the numbers run: 1 outside the section, 2 inside, 3 inside with the
  // component changed, 4 outside with it changed. Later reads must return these four until the
  // table is emptied, then 5 and 6 are computed.
  v.OnGetValue = [&](TVariabila*, TContextBaza*) -> int64_t { return ++calcule; };
  for (const Caz& c : cazuri) {
    TEvaluareAngajat e;
    // True is the answer the statement has just given in the assertion above. A context fixed this
    // way keeps its table between values, which is the shortcut under test.
    e.X.FixeazaOrdinul42(true);
    e.Angajat(a);
    const int64_t inainte = v.GetValoare(&e.X);
    IncepeFaraOrdinul42();
    const int64_t inSectiune = v.GetValoare(&e.X);
    TerminaFaraOrdinul42();
    // Nothing else changed: both sides are served from their tables.
    EXPECT_EQ(v.GetValoare(&e.X), inainte) << c.nume;
    IncepeFaraOrdinul42();
    EXPECT_EQ(v.GetValoare(&e.X), inSectiune) << c.nume;
    c.schimba(e, true);
    const int64_t schimbatInSectiune = v.GetValoare(&e.X);
    EXPECT_NE(schimbatInSectiune, inSectiune) << c.nume;
    TerminaFaraOrdinul42();
    // The section was entered with the component unchanged and left with it changed, so going back
    // to the key held before entry would wrongly give the first value.
    const int64_t schimbat = v.GetValoare(&e.X);
    EXPECT_NE(schimbat, inainte) << c.nume;
    EXPECT_NE(schimbat, schimbatInSectiune) << c.nume;
    IncepeFaraOrdinul42();
    EXPECT_EQ(v.GetValoare(&e.X), schimbatInSectiune) << c.nume;
    c.schimba(e, false);
    EXPECT_EQ(v.GetValoare(&e.X), inSectiune) << c.nume;
    TerminaFaraOrdinul42();
    EXPECT_EQ(v.GetValoare(&e.X), inainte) << c.nume;
    c.schimba(e, true);
    // The changed component outside the section is the fourth key; its value must have survived
    // the visits to the other three.
    EXPECT_EQ(v.GetValoare(&e.X), schimbat) << c.nume;
    c.schimba(e, false);
    // Emptied inside a section, the cache serves neither side's values after it.
    IncepeFaraOrdinul42();
    e.Tablou.Goleste();
    EXPECT_NE(v.GetValoare(&e.X), inSectiune) << c.nume;
    TerminaFaraOrdinul42();
    // The key from before the section is back, but its table was emptied meanwhile, so the
    // remembered first value must not return.
    EXPECT_NE(v.GetValoare(&e.X), inainte) << c.nume;
    EXPECT_EQ(NivelFaraOrdinul42(), 0);
  }
}

TEST_F(StatTest, ContextKeyCacheAndTheEmployeesCorrections) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  SetStatCurent(&s);
  data::TAngajat* a = s.ListaAngajati().GetAngajat(0);
  data::TAngajat* b = s.ListaAngajati().GetAngajat(1);

  TContext x;
  EXPECT_EQ(x.IndexRezultat(nullptr), -1);
  try {
    // Reading a remembered result needs a table, and none has been attached yet; this must throw,
    // not return a default.
    x.Rezultat(0);
    FAIL();
  } catch (const platform::Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Aceasta facilitate nu este disponibila in absenta tabelului cu rezultatele memorate!"));
  }
  // An element name gets one number and keeps it. Names are case sensitive, so "a" and "A" are two
  // elements and repeated requests add none.
  EXPECT_EQ(x.Element("a"), x.Element("a"));
  EXPECT_NE(x.Element("a"), x.Element("A"));
  EXPECT_EQ(x.NumarElemente(), 2);

  TTablouCalculRapid t(&x);
  x.SetTablouCalculRapid(&t);
  Constanta brut(150000, "Brut");
  // The correction below is filed under this number: the transfer stores the identity of the
  // variable it forwards to together with its own class name.
  brut.IDVariabila = 31;
  TVariabilaTransfer transfer;
  transfer.Name = "BrutTransfer";
  transfer.SetForwardVar(&brut);

  // Typed over for the first employee only.
  x.Angajat = a;
  x.AreDiferente = true;
  x.ListaOverride = &a->ListaDiferente();
  // Stores the 2500 as a correction in the list the context points at; the base variable stays
  // 150000 and the transfer then reads 150000 + 2500 = 152500.
  transfer.SetOverride(&x, 2500);
  ASSERT_EQ(a->ListaDiferente().Count(), 1);
  EXPECT_EQ(a->ListaDiferente().Item(0).ClasaVariabila, "TVariabilaTransfer");
  EXPECT_EQ(a->ListaDiferente().Item(0).IDVariabila, 31);
  t.Goleste();
  EXPECT_EQ(transfer.GetValoare(&x), 152500);

  x.Angajat = b;
  x.AreDiferente = false;
  // The list must be switched together with the employee, or b would be read with the corrections
  // of a.
  x.ListaOverride = &b->ListaDiferente();
  t.Goleste();
  EXPECT_EQ(transfer.GetValoare(&x), 150000);
  // One computation after each of the two emptyings, so storing the correction did not evaluate
  // the base value.
  EXPECT_EQ(brut.calcule, 2);

  const AnsiString cheie = x.Cheie();
  EXPECT_EQ(cheie.substr(0, 1), "$");
  EXPECT_EQ(cheie.substr(cheie.size() - 3), ".00");  // no differences, 2008: no 2010 rules
}

TEST_F(StatTest, FieldVariablesReadAndWriteTheEmployeeRecord) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  SetStatCurent(&s);
  Mesaje m;
  auto& prima = s.CreeazaVariabila<TVariabilaReferintaGen>("PrimaDeInstalare");
  prima.NumeVariabila = "Prima de instalare";
  // The variable finds its value in the employee's record by this field name, both for reading and
  // for typing.
  prima.NumeCamp = "ValPrimaDeInstalare";
  Constanta cinci(5);
  auto& total = s.CreeazaVariabila<TVariabilaSumaNedefinita>("T");
  total.NumeVariabila = "T";
  total.Adauga(&prima);
  total.Adauga(&cinci);

  TContext x;
  TTablouCalculRapid t(&x);
  x.SetTablouCalculRapid(&t);
  data::TListaAngajati& lista = s.ListaAngajati();
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    x.Angajat = lista.GetAngajat(i);
    t.Goleste();
    ASSERT_TRUE(prima.GetVarAcceptaModificari(&x));
    prima.VarModifica(0, 1000 * (i + 1), &x);
    EXPECT_EQ(x.Angajat->Inregistrare()->GetValPrimaDeInstalare1(), 1000 * (i + 1));
  }
  // Reads in a second pass, once all 12 records are written, so a write that landed in the wrong
  // record would show. The first employee gives 1000 + 5 and the twelfth 12000 + 5.
  for (int i = 0; i < lista.NumarAngajati(); ++i) {
    x.Angajat = lista.GetAngajat(i);
    t.Goleste();
    EXPECT_EQ(total.GetValoare(&x), 1000 * (i + 1) + 5);
  }
  EXPECT_TRUE(m.lista.isEmpty());

  // Without an employee the field is not reached: the sum reports it.
  x.Angajat = nullptr;
  t.Goleste();
  // The sum turns the failure of its term into 1 and one reported message, whereas the field
  // variable asked directly throws.
  EXPECT_EQ(total.GetValoare(&x), 1);
  ASSERT_EQ(m.lista.size(), 1);
  EXPECT_TRUE(m.lista[0].contains("<Exception> cu mesajul <X.Angajat=nil>")) << m.lista[0].toStdString();
  EXPECT_THROW(prima.GetValoare(nullptr), platform::Exception);

  // A field the record does not have fails the sum with the record's message.
  auto& lipsa = s.CreeazaVariabila<TVariabilaReferintaGen>("Lipsa");
  lipsa.NumeCamp = "CampInexistent";
  total.Adauga(&lipsa);
  x.Angajat = lista.GetAngajat(0);
  t.Goleste();
  EXPECT_EQ(total.GetValoare(&x), 1);
  ASSERT_EQ(m.lista.size(), 2);
  // The message names the field in lower case, unlike the spelling set above.
  EXPECT_TRUE(m.lista[1].contains("campinexistent")) << m.lista[1].toStdString();
}

TEST_F(StatTest, RememberedPoolColumnsShowTheirValueOnlyForEmployeesTaxedHere) {
  TImageColection& s = CreeazaStatDePlata(kFolder);
  SetStatCurent(&s);
  Constanta& prima = s.CreeazaVariabila<Constanta>("PrimaAnuala");
  prima.valoare = 700;
  prima.IDVariabila = 1360;
  prima.SpcialID = 99;
  TColoanaVirtuala& c = s.LiniaDeCalculC.Adauga();
  c.NumeColoana = "Prima anuala";
  // The group equals the variable's IDVariabila, 1360. The second column has the same title and
  // variable but group 1361, so it must be left as it is.
  c.Grupa = 1360;
  c.SetVariabila(&prima);
  TColoanaVirtuala& alta = s.LiniaDeCalculC.Adauga();
  alta.NumeColoana = "Prima anuala";
  alta.Grupa = 1361;
  alta.SetVariabila(&prima);
  auto& zero = s.Catalog.Handlere.Valoare["ZeroConstant.value"];
  // Supplies a zero rule only where none is bound, keeping one that is already there.
  if (!zero) zero = [](TVariabila*, TContextBaza*) -> int64_t { return 0; };
  const size_t inainte = s.ColoaneRetinute.size();
  s.RetineColoanele();
  ASSERT_EQ(s.ColoaneRetinute.size(), inainte + 1);
  TVariabila* w = c.GetVariabila();
  EXPECT_EQ(w, s.ColoaneRetinute.back());
  s.RetineColoanele();  // wrapped once only
  EXPECT_EQ(s.ColoaneRetinute.size(), inainte + 1);
  // The wrapper keeps the address of the variable it replaced in its Tag and takes over both
  // identifiers, so lookups by number still find the column.
  EXPECT_EQ(w->Tag, reinterpret_cast<intptr_t>(&prima));
  EXPECT_EQ(w->IDVariabila, 1360);
  EXPECT_EQ(w->GetSpecialID(), 99);
  EXPECT_EQ(alta.GetVariabila(), &prima);

  TContext x;
  TTablouCalculRapid t(&x);
  x.SetTablouCalculRapid(&t);
  x.Angajat = s.ListaAngajati().GetAngajat(0);
  x.Angajat->Inregistrare()->SetImpozitatAici1(true);
  EXPECT_EQ(w->GetValoare(&x), 700);
  x.Angajat->Inregistrare()->SetImpozitatAici1(false);
  // The flag was changed in the record behind the context's back, so the 700 remembered for this
  // employee has to be dropped first.
  t.Goleste();
  EXPECT_EQ(w->GetValoare(&x), 0);
}

}  // namespace
}  // namespace calculation::image_colection_test
