// What the two source files of the personal sheet share: the bindings of
// the field table to the controls, and the collapsible sections.
#pragma once

#include <functional>

#include "employees/FisaPersonala.h"

class QVBoxLayout;

namespace employees {

struct TFisaPersonala::Legatura {
  std::function<void(const data::TAngajatV2&)> Incarca;
  std::function<void(TValoriFisa&)> Colecteaza;
};

struct TFisaPersonala::Sectiune {
  TAdvance* A = nullptr;
  QWidget* C = nullptr;
  QVBoxLayout* L = nullptr;
};

}  // namespace employees
