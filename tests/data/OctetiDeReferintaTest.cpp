// The bytes of the data files, pinned: the demo institutions written through
// the program's writers hash to reviewed values, and loading and saving them
// again gives the same bytes. A change of the reader or the writer that moves
// one byte shows here, also where a round trip alone would not (the same
// fault on both sides).
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>

#include "data/Angajat.h"
#include "data/LunaCurenta.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

using namespace data;

namespace {

struct Referinta {
  const char* caz;
  tools::OptiuniDemo optiuni;
  const char* salar;  // SHA-256 of "salar.bin", "lista angajati.bin", "luna curenta.bin"
  const char* angajati;
  const char* luna;
};

tools::OptiuniDemo Optiuni(int32_t angajati, int32_t luna, int32_t an) {
  tools::OptiuniDemo o;
  o.NumarAngajati = angajati;
  o.Luna = luna;
  o.An = an;
  return o;
}

QByteArray Sha(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

class OctetiDeReferinta : public ::testing::TestWithParam<Referinta> {};


TEST_P(OctetiDeReferinta, WrittenLoadedAndSavedAgainKeepEveryByte) {
  const Referinta& ref = GetParam();
  testsupport::TempRoot root;
  tools::ScrieInstitutiaDemo("C:\\Date\\", ref.optiuni);
  const char* nume[] = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};
  const char* asteptat[] = {ref.salar, ref.angajati, ref.luna};
  QByteArray fisiere[3];
  for (int i = 0; i < 3; ++i) {
    fisiere[i] = root.ReadFile(QStringLiteral("C:\\Date\\") + nume[i]);
    EXPECT_EQ(Sha(fisiere[i]).toStdString(), asteptat[i]) << nume[i];
  }
  auto stat = std::make_unique<TDateStatDePlata>(0);
  InregistreazaStatele([&](int32_t i) -> IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                       [&]() -> IStatDePlata* { return stat.get(); });
  stat->IncarcaFisierele("C:\\Date\\");
  EXPECT_EQ(stat->ListaAngajati().NumarAngajati(), ref.optiuni.NumarAngajati);
  EXPECT_TRUE(stat->FisiereDeteriorate.isEmpty());
  // Saved twice into another folder: the second save reads nothing new.
  QDir().mkpath(root.Native("C:\\Copie"));
  for (int trecere = 0; trecere < 2; ++trecere) {
    stat->SalveazaFisierele("C:\\Copie\\");
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(root.ReadFile(QStringLiteral("C:\\Copie\\") + nume[i]) == fisiere[i]) << nume[i] << " " << trecere;
  }
  // And read back from the copy.
  stat->IncarcaFisierele("C:\\Copie\\");
  stat->SalveazaFisierele("C:\\Date\\");
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(root.ReadFile(QStringLiteral("C:\\Date\\") + nume[i]) == fisiere[i]) << nume[i];
  InregistreazaStatele({}, {});
}

INSTANTIATE_TEST_SUITE_P(
    Demo, OctetiDeReferinta,
    ::testing::Values(
        Referinta{"scoala", Optiuni(12, 10, 2008), "95309e848fea1188fe0f6029544df6d975307199e4a68dc79f6a2fad7ef506bb",
                  "91832f842b8dc458661e041530c711dd2178c25ba01f1a804b2b248a28e1de8c",
                  "03d6165d12d6d9d3bd1bc06eec893b11f7f254b4aeb74f5728a463eeaa0c8263"},
        Referinta{"ianuarie", Optiuni(40, 1, 2011), "6129836c750963c3b7d54afcefc28a1383976b6a88bc8b6acf03519aea441382",
                  "a56fe6737dbc66246844232fdadc1aec008bdeb7e8935ae0f139a41bff40517f",
                  "c08a25e354dccc5f1a4f2b1fdcaff8836b7499e20bfe954956724ab60a102265"},
        Referinta{"mare", Optiuni(2000, 10, 2008), "95309e848fea1188fe0f6029544df6d975307199e4a68dc79f6a2fad7ef506bb",
                  "6b5039869a51b1556d61df6ae7cde7d32579eba8bfb571b97d7ab0b4e6df242f",
                  "597f14e501dda75a6bf436d5c0449446d58dd2e3dc8e883875b474d8f9df9528"}),
    [](const ::testing::TestParamInfo<Referinta>& info) { return std::string(info.param.caz); });

}  // namespace
