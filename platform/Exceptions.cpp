#include "platform/Exceptions.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

void RaiseLastOSError() {
  const int code = errno;
  throw EOSError(QStringLiteral("System Error.  Code: %1.\r\n%2").arg(code).arg(QString::fromLocal8Bit(std::strerror(code))),
                 code);
}

long long CheckedAdd(long long a, long long b) {
  long long r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}

long long CheckedSub(long long a, long long b) {
  long long r;
  if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}

long long CheckedMul(long long a, long long b) {
  long long r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}

long long CheckedDiv(long long a, long long b) {
  if (b == 0) throw EDivByZero();
  if (a == LLONG_MIN && b == -1) throw EIntOverflow("Integer overflow");
  return a / b;
}

long long CheckedMod(long long a, long long b) {
  if (b == 0) throw EDivByZero();
  if (b == -1) return 0;
  return a % b;
}

}  // namespace platform
