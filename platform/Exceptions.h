// The exception family of the suite. Class names are those of the original
// class library because several messages show the class name to the user.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace platform {

class Exception : public std::exception {
 public:
  explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
  explicit Exception(const char* utf8) : Exception(QString::fromUtf8(utf8)) {}
  explicit Exception(const std::string& utf8) : Exception(QString::fromStdString(utf8)) {}
  ~Exception() override = default;

  // The class library's class name of this exception ("Exception", "EConvertError", ...).
  virtual const char* ClassName() const noexcept { return "Exception"; }
  const QString& Message() const noexcept { return message_; }
  void SetMessage(QString message) {
    message_ = std::move(message);
    utf8_ = message_.toStdString();
  }
  const char* what() const noexcept override { return utf8_.c_str(); }

 private:
  QString message_;
  std::string utf8_;
};

#define QUENDEL_EXCEPTION(Name, Base)                                 \
  class Name : public Base {                                          \
   public:                                                            \
    using Base::Base;                                                 \
    const char* ClassName() const noexcept override { return #Name; } \
  }

QUENDEL_EXCEPTION(EAbort, Exception);
QUENDEL_EXCEPTION(EConvertError, Exception);
QUENDEL_EXCEPTION(EListError, Exception);
QUENDEL_EXCEPTION(EStringListError, Exception);
QUENDEL_EXCEPTION(EStreamError, Exception);
QUENDEL_EXCEPTION(EFilerError, EStreamError);
QUENDEL_EXCEPTION(EReadError, EFilerError);
QUENDEL_EXCEPTION(EWriteError, EFilerError);
QUENDEL_EXCEPTION(EFOpenError, EStreamError);
QUENDEL_EXCEPTION(EFCreateError, EStreamError);
QUENDEL_EXCEPTION(EInvalidOperation, Exception);
QUENDEL_EXCEPTION(EInvalidPointer, Exception);
QUENDEL_EXCEPTION(EInvalidCast, Exception);
QUENDEL_EXCEPTION(EVariantError, Exception);
QUENDEL_EXCEPTION(EPrinter, Exception);
QUENDEL_EXCEPTION(ERegistryException, Exception);
QUENDEL_EXCEPTION(EDatabaseError, Exception);
QUENDEL_EXCEPTION(EDBEngineError, EDatabaseError);
QUENDEL_EXCEPTION(EAccessViolation, Exception);
QUENDEL_EXCEPTION(EExternal, Exception);
QUENDEL_EXCEPTION(EIntError, EExternal);
QUENDEL_EXCEPTION(EIntOverflow, EIntError);
QUENDEL_EXCEPTION(ERangeError, EIntError);
QUENDEL_EXCEPTION(EMathError, EExternal);
QUENDEL_EXCEPTION(EInvalidOp, EMathError);
QUENDEL_EXCEPTION(EOverflow, EMathError);
QUENDEL_EXCEPTION(EUnderflow, EMathError);
QUENDEL_EXCEPTION(EZeroDivide, EMathError);
QUENDEL_EXCEPTION(EOutOfMemory, Exception);

// Integer division by zero; the class library's message is "Division by zero".
class EDivByZero : public EIntError {
 public:
  EDivByZero() : EIntError("Division by zero") {}
  using EIntError::EIntError;
  const char* ClassName() const noexcept override { return "EDivByZero"; }
};

// In/out error with the system's error code.
class EInOutError : public Exception {
 public:
  EInOutError(QString message, int errorCode = 0) : Exception(std::move(message)), ErrorCode(errorCode) {}
  const char* ClassName() const noexcept override { return "EInOutError"; }
  int ErrorCode;
};

// A failed system call, as the class library's RaiseLastOSError reports it.
class EOSError : public Exception {
 public:
  EOSError(QString message, int errorCode = 0) : Exception(std::move(message)), ErrorCode(errorCode) {}
  const char* ClassName() const noexcept override { return "EOSError"; }
  int ErrorCode;
};

// Raises EOSError for the current errno, with the class library's wording.
[[noreturn]] void RaiseLastOSError();

// Why a file operation failed, in Romanian, for a system error number (a
// full disk, a missing right, a read-only disk, a missing folder, ...).
QString RomanianReason(int errorNumber);
// The reason of the last failed write or creation in a native folder: the
// system error when one is known, else what the folder itself shows (no
// free space, not writable, missing).
QString RomanianReasonForFolder(const QString& nativeFolder, int errorNumber = 0);

// Checked 64-bit arithmetic: an overflow or a division by zero is an exception, never a crash.
// Inline, as the statement's evaluation does this for nearly every value; the
// throwing stays out of line.
[[noreturn]] void ThrowIntOverflow();
[[noreturn]] void ThrowDivByZero();
inline long long CheckedAdd(long long a, long long b) {
  long long r;
  if (__builtin_add_overflow(a, b, &r)) [[unlikely]]
    ThrowIntOverflow();
  return r;
}
inline long long CheckedSub(long long a, long long b) {
  long long r;
  if (__builtin_sub_overflow(a, b, &r)) [[unlikely]]
    ThrowIntOverflow();
  return r;
}
inline long long CheckedMul(long long a, long long b) {
  long long r;
  if (__builtin_mul_overflow(a, b, &r)) [[unlikely]]
    ThrowIntOverflow();
  return r;
}
// Truncates toward zero.
inline long long CheckedDiv(long long a, long long b) {
  if (b == 0) [[unlikely]]
    ThrowDivByZero();
  if (a == static_cast<long long>(-0x7fffffffffffffffLL - 1) && b == -1) [[unlikely]]
    ThrowIntOverflow();
  return a / b;
}
inline long long CheckedMod(long long a, long long b) {
  if (b == 0) [[unlikely]]
    ThrowDivByZero();
  if (b == -1) return 0;
  return a % b;
}

}  // namespace platform
