// A utility library built wrongly: it has UtilInfo and UtilExec but no UtilInit.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) void UtilInfo() {}
__attribute__((visibility("default"))) int32_t UtilExec(int32_t) { return 0; }
}
