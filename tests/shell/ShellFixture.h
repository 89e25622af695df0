// A root with demo institutions, the shell's identity and list filled for
// them, every message and notice recorded.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "calculation/ImageColection.h"
#include "platform/MessageSink.h"
#include "shell/Anunturi.h"
#include "shell/Autosalvare.h"
#include "shell/Deschizatori.h"
#include "shell/Unitate.h"
#include "tests/support/TestSupport.h"
#include "tools/InstitutieDemo.h"

namespace shell::test {

class ShellFixture : public ::testing::Test {
 protected:
  // Folders: A and B hold the demo school; "C:\Quendel\Lipsa\" holds nothing.
  static constexpr const char* kA = "C:\\Quendel\\A\\";
  static constexpr const char* kB = "C:\\Quendel\\B\\";
  static constexpr const char* kLipsa = "C:\\Quendel\\Lipsa\\";

  void SetUp() override {
    calculation::ElibereazaStatele();
    GolesteIdentitatea();
    tools::ScrieInstitutiaDemo(kA);
    tools::ScrieInstitutiaDemo(kB);
    Adauga("Scoala A", kA, "");
    Adauga("Liceul B", kB, "@Directoare");
    Adauga("Scoala A bis", kA, "");
    Adauga("Scoala fara date", kLipsa, "");
    previous_ = platform::SetQuestionHandler([this](const platform::Question& q) {
      Mesaje << q.Lines.join(QLatin1Char('\n'));
      return q.DefaultButton;
    });
    previousObs_ = SetObservatorAnunturi([this](const QString& t) { Anunturi << t; });
  }

  void TearDown() override {
    // A save's notices outlive a test as they outlive the program's end.
    InchideAnunturile();
    platform::SetQuestionHandler(previous_);
    SetObservatorAnunturi(previousObs_);
    calculation::ElibereazaStatele();
    GolesteIdentitatea();
    StergeDeschizatorii();
  }

  // Makes institution k active with its statement, as the start-up leaves it.
  calculation::TImageColection& Porneste(int k) {
    SeteazaIdentitatea(ListaUnitati().Items(k));
    IndexUnitateCurenta = k;
    auto& stat = calculation::CreeazaStatDePlata(CaleDate);
    calculation::SetStatCurent(&stat);
    return stat;
  }

  void Adauga(const char* nume, const char* cale, const char* titlu) {
    std::vector<AnsiString> linii(11);
    linii[0] = "Contabil " + AnsiString(nume);
    linii[2] = titlu;
    linii[3] = nume;
    linii[5] = "Director " + AnsiString(nume);
    linii[9] = cale;
    ListaUnitati().Add(TInfoUnitate::DinLinii(linii));
  }

  bool Exista(const char* cale, const char* fisier) const {
    return QFile::exists(root.Native(QString::fromLatin1(cale) + QString::fromLatin1(fisier)));
  }
  void Sterge(const char* cale, const char* fisier) const {
    QFile::remove(root.Native(QString::fromLatin1(cale) + QString::fromLatin1(fisier)));
  }

  testsupport::TempRoot root;
  QStringList Mesaje;
  QStringList Anunturi;

 private:
  platform::QuestionHandler previous_;
  ObservatorAnunturi previousObs_;
};

}  // namespace shell::test
