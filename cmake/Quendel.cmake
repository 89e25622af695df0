# Shared settings for every library, program and test of the suite.

set(QUENDEL_WARNINGS -Wall -Wextra -Wno-unused-parameter)

function(quendel_settings target)
  target_compile_options(${target} PRIVATE ${QUENDEL_WARNINGS})
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  if(QUENDEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                             -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Sources compiled on their own in a unity build. A library's sources give
# their file-scope helpers (in an unnamed namespace or static) names that no
# other source of the library uses, so that any of them may share a batch
# with any other; a test source whose helpers' names another source of its
# program also uses keeps them, with its tests and its using-directives, in a
# namespace named after the file. A source is listed here only for a reason
# of its own. Paths from the top of the source tree.
set(QUENDEL_UNITY_SKIP
  # The platform layer's one class with a meta-object: the shared libraries
  # that link the layer (the archiving library's stand-ins) must not take it
  # in with a batch they need, or they and the program would both define it.
  platform/WindowMessages.cpp
)

# Marks the sources of the list above that are among `sources`.
function(quendel_unity_skip sources)
  foreach(src ${sources})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(rel IN_LIST QUENDEL_UNITY_SKIP)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# A test program's own code (not the libraries it tests, which keep the
# programs' flags) is compiled at -O0 with line tables only, in the plain
# build as in the sanitizer build: it is driven once a run, the time the tests
# run is spent in the libraries, and its assertion macros cost an optimiser
# (even -O1) more than half of the test sources' compile time, which is most
# of a cold build.
#
# In the sanitizer build a test program's own code leaves out two of the
# undefined-behaviour checks, a pointer's null and its alignment, which at
# -O0 guard every member access of the assertion macros' temporaries and
# took a third of the test sources' compile time. A null pointer the test
# code follows still stops the program with AddressSanitizer's report; the
# libraries and the programs the tests start keep every check.
function(quendel_test_flags target)
  if(QUENDEL_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${target} PRIVATE -O0 -g1)
  endif()
  if(QUENDEL_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=alignment,null)
  endif()
endfunction()

# The precompiled headers (cmake/pch.h) are compiled once for the libraries
# and once for the test programs, whose own code has other optimisation
# flags, and every target reuses the one of its kind: compiled once a target,
# they were a fifteenth of a cold build. A target that reuses them must be
# compiled with the same flags, which quendel_settings and quendel_test_flags
# give (and -Winvalid-pch would name any that did not).
foreach(kind lib test)
  add_library(quendel_pch_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(quendel_pch_${kind} PRIVATE Qt6::Core)
  quendel_settings(quendel_pch_${kind})
  if(kind STREQUAL "test")
    quendel_test_flags(quendel_pch_${kind})
  endif()
  target_precompile_headers(quendel_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  set_target_properties(quendel_pch_${kind} PROPERTIES AUTOMOC OFF)
endforeach()

# A target reuses the precompiled headers of its kind (lib or test). Its moc
# step's own source holds no code while every class's moc code is included by
# the class's source (CMakeLists.txt): loading the headers for it took a second
# a target, so it is compiled without them (and still compiles on its own
# should a class's moc code land there).
function(quendel_reuse_pch target kind)
  target_precompile_headers(${target} REUSE_FROM quendel_pch_${kind})
  get_target_property(dir ${target} BINARY_DIR)
  set_source_files_properties(${dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# A unity build's batches of a target: as few as QUENDEL_UNITY_BATCH allows,
# of equal sizes (CMake's own batching leaves the rest in a last, small batch
# and the first ones long, which kept one core waiting for a long batch at
# the end of a two-core build). An optional third argument gives the most
# sources a batch instead of QUENDEL_UNITY_BATCH.
function(quendel_unity target sources)
  if(NOT QUENDEL_UNITY)
    return()
  endif()
  set(most ${QUENDEL_UNITY_BATCH})
  if(ARGC GREATER 2)
    set(most ${ARGV2})
  endif()
  set(count 0)
  foreach(src ${sources})
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(src MATCHES "\\.(cpp|c)$" AND NOT skip)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(size ${most})
  if(count GREATER 0 AND most GREATER 0)
    math(EXPR batches "(${count} + ${most} - 1) / ${most}")
    math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${size})
endfunction()

# One library per folder: every .cpp/.h of the folder (and its subfolders,
# except those listed in EXCLUDE) is part of it, so adding a file needs no
# CMake change.
function(quendel_library name dir)
  cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${dir}/*.cpp ${dir}/*.h ${dir}/*.c)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${dir}/${ex}/")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|c)$")
  if(NOT sources)
    # A folder that holds no code yet still gives its target to those above.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  quendel_unity_skip("${sources}")
  add_library(${name} STATIC ${sources} ${headers})
  quendel_unity(${name} "${sources}" ${QUENDEL_UNITY_LIBRARY_BATCH})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  quendel_settings(${name})
  quendel_reuse_pch(${name} lib)
endfunction()

# One test program per folder of tests/, run by CTest as one test.
# AS_ORDINARY_USER: run as the ordinary user scripts/setup.sh makes when the
# tests run as the system's administrator (tests/scripts/AsOtherUser.sh), as
# the one running them otherwise.
function(quendel_test name dir)
  cmake_parse_arguments(ARG "AS_ORDINARY_USER" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT sources)
    return()
  endif()
  quendel_unity_skip("${sources}")
  add_executable(${name} ${sources})
  quendel_unity(${name} "${sources}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} zev_testsupport GTest::gtest)
  quendel_settings(${name})
  quendel_test_flags(${name})
  quendel_reuse_pch(${name} test)
  if(ARG_AS_ORDINARY_USER)
    add_test(NAME ${name} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/AsOtherUser.sh quendel-test
                                  ${PROJECT_SOURCE_DIR} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  # The time limit only a hang reaches: a test program's waits on what it
  # starts give up by themselves when that hangs (tests/support), and a slow
  # machine or one busy with other work may take several times the usual.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUENDEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    TIMEOUT 3600)
endfunction()

# Every target's moc step runs moc through cmake/moc.sh.in, which leaves out
# the compiler's own include folders. Set for every target of the tree at the
# end of the top CMakeLists.txt (quendel_moc_everywhere), so that a target
# added later is covered.
get_target_property(QUENDEL_MOC Qt6::moc LOCATION)
set(QUENDEL_MOC_LEFT_OUT "")
foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
  if(QUENDEL_MOC_LEFT_OUT)
    string(APPEND QUENDEL_MOC_LEFT_OUT "|")
  endif()
  string(APPEND QUENDEL_MOC_LEFT_OUT "\"-I${dir}\"")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.sh.in ${CMAKE_BINARY_DIR}/moc.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)

function(quendel_moc_everywhere dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc.sh)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    quendel_moc_everywhere(${sub})
  endforeach()
endfunction()
