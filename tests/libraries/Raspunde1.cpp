// A utility library whose work reports a failure: UtilExec answers 1.
#include <cstdint>

extern "C" {
__attribute__((visibility("default"))) void UtilInfo() {}
__attribute__((visibility("default"))) void UtilInit(void*) {}
__attribute__((visibility("default"))) int32_t UtilExec(int32_t) { return 1; }
}
