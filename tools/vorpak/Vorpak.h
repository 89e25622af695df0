// The export of the maker's compression library Vorpak, as the program
// links against it: one file (source path) compressed into another (target
// path), both Windows paths in code page 1250. The result is not used: the
// caller judges success by the target's existence.
#pragma once

#if defined(_WIN32)
#define VORPAK_EXPORT __declspec(dllexport)
#else
#define VORPAK_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VORPAK_EXPORT int ComprimaFisierD6(const char* Sursa, const char* Tinta);
