# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads
# variant, for std::thread and friends); the tests run under Wine. long double is the
# x87 80-bit format there, so the x87 backend is used. Programs link their runtime
# statically: nothing but Windows' own DLLs is needed to run them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Debian's wine64 package installs the loader here (the "wine" package adds /usr/bin/wine).
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
