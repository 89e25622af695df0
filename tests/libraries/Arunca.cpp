// A utility library whose work raises an error that passes out of UtilExec.
#include <cstdint>
#include <stdexcept>

extern "C" {
__attribute__((visibility("default"))) void UtilInfo() {}
__attribute__((visibility("default"))) void UtilInit(void*) {}
__attribute__((visibility("default"))) int32_t UtilExec(int32_t) {
  throw std::runtime_error("Utilitarul a esuat in UtilExec");
}
}
