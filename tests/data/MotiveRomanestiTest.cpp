// The reasons a user is given for damaged data files are Romanian: the demo
// school's three files cut at many lengths and with bytes flipped at many
// places (a fixed seed), each loaded as the start loads it. Whatever stops
// the load, and every message shown on the way, names the damage in
// Romanian; the class library's English texts only reach the debug log.
#include <gtest/gtest.h>

#include <QDir>
#include <array>
#include <random>

#include "AngajatTestSupport.h"
#include "data/ValueStream.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

using namespace data;

namespace {

const AnsiString kDosarDeteriorat = "C:\\Date\\";
const std::array<const char*, 3> kFisiereDeteriorate = {"salar.bin", "lista angajati.bin", "luna curenta.bin"};

// The class library's English words, which the user never reads.
QString EnglezInMotiv(const QString& t) {
  for (const char* s : {"Invalid", "Stream", "stream error", "is not a valid", "List index", "out of bounds",
                        "Cannot", "error", "Error", "overflow", "Division", "bad_alloc", "ForceCount", "::"})
    if (t.contains(QLatin1String(s))) return QString::fromLatin1(s);
  return {};
}

}  // namespace

TEST(MotiveRomanesti, TheTranslatorNamesTheDamageAndLogsTheText) {
  struct Caz {
    const char* tehnic;
    const char* inceput;  // of the Romanian reason; empty: the text is kept
  } cazuri[] = {
      {"Stream read error", "fişierul se termină înaintea datelor"},
      {"Invalid property value", "o valoare din fişier nu are tipul"},
      {"'x7' is not a valid integer value", "un număr sau o dată din fişier"},
      {"List index out of bounds (12)", "o listă din fişier are alt număr"},
      {"EListError :: TListaX.ForceCount(5)\r\nList index out of bounds (5)", "o listă din fişier are alt număr"},
      {"stream error", "o înregistrare din fişier nu începe"},
      {"std::bad_alloc", "fişierul anunţă mai multe date"},
      {"Valoare in afara limitelor: luna = 13", ""},
      {"NU stiu citi TAngajatX", ""},
  };
  testsupport::TempRoot root;
  for (const Caz& c : cazuri) {
    SCOPED_TRACE(c.tehnic);
    const QString tehnic = QString::fromLatin1(c.tehnic);
    const QString motiv = MotivPentruUtilizator(tehnic);
    if (!*c.inceput) {
      EXPECT_EQ(motiv, tehnic);
      EXPECT_FALSE(EsteMotivTehnic(tehnic));
      continue;
    }
    EXPECT_TRUE(EsteMotivTehnic(tehnic));
    EXPECT_TRUE(motiv.startsWith(QString::fromUtf8(c.inceput))) << motiv.toStdString();
    EXPECT_TRUE(EnglezInMotiv(motiv).isEmpty()) << motiv.toStdString();
    // The technical text is kept in the debug log.
    EXPECT_TRUE(QString::fromLatin1(root.ReadFile("C:\\Quendel\\debug.txt"))
                    .contains(QString::fromLatin1(c.tehnic).section(QLatin1Char('\r'), 0, 0)))
        << c.tehnic;
  }
}

TEST(MotiveRomanesti, CutAndFlippedDataFilesAreReportedInRomanian) {
  testsupport::TempRoot root;
  QDir().mkpath(root.Native("C:\\Date"));
  tools::ScrieInstitutiaDemo(kDosarDeteriorat);
  std::array<QByteArray, 3> originale;
  for (size_t i = 0; i < kFisiereDeteriorate.size(); ++i) originale[i] = root.ReadFile(platform::FromAnsi(kDosarDeteriorat) + kFisiereDeteriorate[i]);

  auto stat = std::make_unique<TDateStatDePlata>(0);
  InregistreazaStatele([&](int32_t i) -> IStatDePlata* { return i == 0 ? stat.get() : nullptr; },
                       [&]() -> IStatDePlata* { return stat.get(); });
  monthtest::Mesaje mesaje;

  // The damaged inputs: each file cut at forty lengths from nothing to one
  // byte short, and with one byte flipped at forty places.
  struct Intrare {
    size_t fisier;
    QByteArray continut;
    QString ce;
  };
  std::vector<Intrare> intrari;
  std::mt19937 aleator(59);
  for (size_t f = 0; f < kFisiereDeteriorate.size(); ++f) {
    const QByteArray& o = originale[f];
    for (int k = 0; k < 40; ++k) {
      const qsizetype lungime = o.size() * k / 40 + (k % 3);
      intrari.push_back({f, o.left(std::min(lungime, o.size() - 1)), QStringLiteral("cut to %1").arg(lungime)});
    }
    for (int k = 0; k < 40; ++k) {
      QByteArray b = o;
      const qsizetype la = qsizetype(aleator() % uint32_t(b.size()));
      b[la] = char(b[la] ^ char(1u << (aleator() % 8)));
      intrari.push_back({f, b, QStringLiteral("byte %1 flipped").arg(la)});
    }
  }
  int oprite = 0, anuntate = 0;
  for (const Intrare& in : intrari) {
    const std::string cine = std::string(kFisiereDeteriorate[in.fisier]) + ", " + in.ce.toStdString();
    for (size_t i = 0; i < kFisiereDeteriorate.size(); ++i)
      root.WriteFile(platform::FromAnsi(kDosarDeteriorat) + kFisiereDeteriorate[i], i == in.fisier ? in.continut : originale[i]);
    mesaje.shown.clear();
    QString oprit;
    try {
      stat->IncarcaFisierele(kDosarDeteriorat);
    } catch (const platform::Exception& e) {
      oprit = e.Message();
    } catch (const std::exception& e) {
      ADD_FAILURE() << cine << ": " << e.what();
    }
    if (!oprit.isEmpty()) {
      ++oprite;
      EXPECT_TRUE(EnglezInMotiv(oprit).isEmpty()) << cine << ": " << oprit.toStdString();
      // The file is named.
      EXPECT_TRUE(oprit.contains(QLatin1String(kFisiereDeteriorate[in.fisier]), Qt::CaseInsensitive) ||
                  oprit.contains(QStringLiteral("LUNA CURENTA")) || oprit.contains(QStringLiteral("LISTA ANGAJATI")) ||
                  oprit.contains(QStringLiteral("SALAR")))
          << cine << ": " << oprit.toStdString();
    }
    for (const QString& m : mesaje.shown) {
      ++anuntate;
      EXPECT_TRUE(EnglezInMotiv(m).isEmpty()) << cine << ": " << m.toStdString();
    }
  }
  InregistreazaStatele({}, {});
  // The table means something only when damage both stops loads and is
  // reported on the way.
  EXPECT_GT(oprite, 20);
  EXPECT_GT(anuntate, 0);
}
