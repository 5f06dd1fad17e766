# Cross build for 64-bit ARM Linux with Debian's aarch64 cross compiler.
# The arm64 libraries come from Debian's multiarch packages (arm64 as a
# foreign architecture, installed into /usr/lib/aarch64-linux-gnu): pkg-config
# and find_library look there and nowhere else for libraries, so the build
# links whatever the project's CMake files ask for, exactly as the native
# build does.  Programs run under qemu's user-mode emulation, which ctest and
# gtest_discover_tests use as the cross-compiling emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(QUARN_CROSS_TRIPLE aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${QUARN_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${QUARN_CROSS_TRIPLE}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${QUARN_CROSS_TRIPLE})

# Libraries and packages only for the target; programs (pkg-config, the
# header-only packages' own tools) from the build machine.  The root is the
# build machine's own: the multiarch folders keep the two apart.
set(CMAKE_FIND_ROOT_PATH /usr/${QUARN_CROSS_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

# pkg-config reads the arm64 packages' .pc files (and the architecture-free
# ones) instead of the build machine's.
set(ENV{PKG_CONFIG_LIBDIR}
    /usr/lib/${QUARN_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# qemu-aarch64 runs the programs.  Their loader and C library are those of
# Debian's libc6:arm64, which every arm64 library of the build pulls in, so
# loader and library always come from one build of the C library (qemu's -L
# with the cross compiler's folder would pair that folder's loader with the
# multiarch C library).
find_program(QUARN_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${QUARN_QEMU_AARCH64})
