# What a Windows build takes from the build machine: GoogleTest built from Debian's sources
# with the cross compiler, and the header-only CLI11 (its package config would put the
# machine's own /usr/include on the include path).
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(lib gtest gtest_main gmock gmock_main)
  target_compile_options(${lib} PRIVATE -w)
endforeach()

file(COPY /usr/include/CLI DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-headers)

# Windows 8 or later (GetOverlappedResultEx, CancelIoEx); wide-character system calls.
target_compile_definitions(tessaline_options INTERFACE _WIN32_WINNT=0x0602 UNICODE _UNICODE
                           WIN32_LEAN_AND_MEAN NOMINMAX)
