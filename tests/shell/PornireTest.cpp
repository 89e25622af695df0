#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Exceptions.h"
#include "platform/MessageSink.h"
#include "shell/Pornire.h"
#include "tests/support/TestSupport.h"

namespace shell {
namespace {

TEST(Pornire, AnExceptionReachingTheEventLoopIsShownWithItsClassAndTheProgramGoesOn) {
  QStringList mesaje;
  auto prev = platform::SetQuestionHandler([&](const platform::Question& q) {
    mesaje << q.Lines.join("\n");
    return 1;
  });
  EXPECT_TRUE(TAplicatie::LivreazaSigur([] { return true; }));
  EXPECT_FALSE(
      TAplicatie::LivreazaSigur([]() -> bool { throw platform::EConvertError("'x' is not a valid integer value"); }));
  EXPECT_FALSE(TAplicatie::LivreazaSigur([]() -> bool { throw std::runtime_error("altceva"); }));
  EXPECT_FALSE(TAplicatie::LivreazaSigur([]() -> bool { throw 42; }));
  platform::SetQuestionHandler(prev);
  EXPECT_EQ(mesaje, (QStringList{"EConvertError\n\r'x' is not a valid integer value", "Exception\n\raltceva",
                                 "Exception\n\r"}));
}

TEST(Pornire, ParametersChooseTheMode) {
  testsupport::TempRoot root;
  root.WriteFile("C:\\Quendel\\mic.txt", QByteArray(4095, ' '));
  root.WriteFile("C:\\Quendel\\mare.txt", QByteArray(4096, ' '));
  struct Caz {
    QStringList P;
    TModPornire Mod;
  };
  const std::vector<Caz> cazuri = {
      {{}, TModPornire::MeniuPrincipal},
      {{"pregateste_centralizator"}, TModPornire::Export},
      {{"pregateste_ff"}, TModPornire::Export},
      {{"Pregateste_centralizator"}, TModPornire::UtilitarLipsa},
      {{"pregateste_ff", "x"}, TModPornire::UtilitarLipsa},
      {{"C:\\Quendel\\mic.txt"}, TModPornire::MeniuPrincipal},
      {{"C:\\Quendel\\mare.txt"}, TModPornire::Utilitar},
      {{"C:\\Quendel\\mic.txt", "x"}, TModPornire::Utilitar},
      {{"C:\\Quendel\\lipsa.dll"}, TModPornire::UtilitarLipsa},
  };
  for (const Caz& c : cazuri) EXPECT_EQ(ModulDePornire(c.P), c.Mod) << c.P.join(' ').toStdString();
}

}  // namespace
}  // namespace shell
