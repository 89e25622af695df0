// A settings class with one property of every kind the registry handles or skips.
#pragma once

#include "shell/RegistryClass.h"

namespace shell::test {

class TSetariDeProba : public TQuickKytRegistryClass {
  Q_OBJECT
  Q_PROPERTY(QString Zeta MEMBER Zeta)
  Q_PROPERTY(int alfa MEMBER alfa)
  Q_PROPERTY(bool Bifat MEMBER Bifat)
  Q_PROPERTY(qlonglong Mare MEMBER Mare)
  Q_PROPERTY(double Real MEMBER Real)
  Q_PROPERTY(Culoare Nuanta MEMBER Nuanta)
 public:
  enum Culoare { Rosu, Verde, Albastru };
  Q_ENUM(Culoare)
  QString Zeta;
  int alfa = 0;
  bool Bifat = false;
  qlonglong Mare = 0;
  double Real = 0;
  Culoare Nuanta = Rosu;
};

}  // namespace shell::test
