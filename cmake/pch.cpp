// The source of the targets that only compile the shared precompiled headers
// (cmake/Quendel.cmake): it holds no code of its own.
