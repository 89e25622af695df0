// Outside libraries, as the system loads them: a library named by a Windows
// path ("C:\Quendel\DLL\Selbrin.dll") is the shared object of that name at
// the mapped path; its exports are extern "C" functions.
#pragma once

#include <QString>

namespace platform {

using LibraryHandle = void*;

// Loads the library; nullptr when it cannot (LastLibraryError tells why). A
// name without a folder is looked up in the install folder, then in the
// current folder.
LibraryHandle LoadLibrary(const QString& windowsPath);
// The address of an export; nullptr when the library has none of that name.
void* GetProcAddress(LibraryHandle library, const char* name);
bool FreeLibrary(LibraryHandle library);
// The reason the last call above failed, in the loader's words.
QString LastLibraryError();

// An export as a typed function pointer: GetProc<int (*)(int)>(h, "UtilExec").
template <class Function>
Function GetProc(LibraryHandle library, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(library, name));
}

}  // namespace platform
