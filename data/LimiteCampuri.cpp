#include "data/LimiteCampuri.h"

namespace data {

const TLimita* LimitaCampului(std::string_view, std::string_view) { return nullptr; }

}  // namespace data
