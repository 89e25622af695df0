// The remark of a sheet in the list and before the diskette copy.
#include <gtest/gtest.h>

#include "taxsheets/ObservatiiFisa.h"
#include "tests/taxsheets/TaxTestSupport.h"

using namespace taxsheets;
using namespace taxtest;

namespace {
// A valid personal code (control digit checked by the foundation's routine).
const long long kCnpBun = 1800101221144;
}  // namespace

// The expected results fit a tax of 16% of the base, with a margin that is narrower later in the
// year. In March 2500 gives 400, so 1400 is 1000 off and passes, while 1401 and -601 are 1001 off
// and are marked. In July the margin is 1: 401 passes, 401.01 and 398.99 do not.
TEST(ObservatiiFisa, TaxChecksAtTheirThresholds) {
  struct Caz {
    int luna;
    const char* venit;
    const char* impozit;  // nullptr: Null
    const char* remarca;
  } cazuri[] = {
      {3, "2500", "400", ""},
      {3, "2500", "1400", ""},
      {3, "2500", "1401", "**Imp3?"},
      {3, "2500", "-601", "**Imp3?"},
      {3, "2503", "400", ""},
      {3, "2504", "401", ""},
      {7, "2500", "400", ""},
      {7, "2500", "401", ""},
      {7, "2500", "401.01", "**Imp7?"},
      {7, "2500", "398.99", "**Imp7?"},
      {12, "0.5", "0", ""},
      {1, "-2500", "-400", ""},
      // A base without a tax counts the tax as 0, as the next save writes it.
      {3, "2500", nullptr, ""},
      {3, "20000", nullptr, "**Imp3?"},
      {8, "2500", nullptr, "**Imp8?"},
  };
  for (const Caz& c : cazuri) {
    TInfoFisa f;
    f.TIP = I(1);
    f.COD = I(kCnpBun);
    f.VENIT[c.luna] = Bani(c.venit);
    // A nullptr leaves the month's tax Null. For 20000 the tax would be 3200, so a tax counted as
    // 0 is beyond March's margin.
    if (c.impozit) f.IMPOZIT[c.luna] = Bani(c.impozit);
    EXPECT_EQ(ObservatiiFisa(f), c.remarca) << c.luna << " " << c.venit << " " << (c.impozit ? c.impozit : "Null");
  }
}

TEST(ObservatiiFisa, AddressCodesDependantsAndPeriod) {
  auto dep = [](Valoare cnp) {
    auto p = std::make_unique<TInfoPersoanaIntretinuta>();
    p->CNP = cnp;
    return p;
  };
  {
    TInfoFisa f;
    f.TIP = I(2);
    f.COD = I(kCnpBun);
    // The dependant's code is valid; the warning comes from having dependants on a sheet of type
    // 2.
    f.PersoaneIntretinute.Adauga(dep(I(kCnpBun)));
    f.DATA_ANGAJ = Valoare::DinData(platform::EncodeDate(2010, 3, 1));
    EXPECT_EQ(ObservatiiFisa(f), "**Persoane in intretinere la fisa 2; 01/03-prezent; 1 in intretinere");
  }
  {
    TInfoFisa f;
    f.TIP = I(1);
    f.COD = I(1234);
    f.ADRESA = T("**adresa** Str. Mare");
    EXPECT_EQ(ObservatiiFisa(f), "** adresa **; **CNP-uri gresite");
  }
  // A dependant whose code is Null passes the check, but an empty text counts as a wrong code.
  // Both are still counted as dependants.
  struct Caz {
    Valoare cnpPersoana;
    const char* remarca;
  } cazuri[] = {{Valoare::Nul(), "1 in intretinere"},
                {T(""), "**CNP-uri gresite; 1 in intretinere"},
                {I(kCnpBun), "1 in intretinere"}};
  for (const Caz& c : cazuri) {
    TInfoFisa f;
    f.TIP = I(1);
    f.COD = I(kCnpBun);
    f.PersoaneIntretinute.Adauga(dep(c.cnpPersoana));
    EXPECT_EQ(ObservatiiFisa(f), c.remarca);
  }
  // A missing hiring date reads "anterior", as a missing end date reads "prezent" above.
  TInfoFisa f;
  f.TIP = I(1);
  f.COD = I(kCnpBun);
  f.DATA_INCET = Valoare::DinData(platform::EncodeDate(2010, 6, 30));
  EXPECT_EQ(ObservatiiFisa(f), "anterior-30/06");
  f.DATA_ANGAJ = Valoare::DinData(platform::EncodeDate(2010, 2, 1));
  EXPECT_EQ(ObservatiiFisa(f), "01/02-30/06");
}
