# Links Linux binaries so that they ask the C library for no symbol version
# newer than QUARN_GLIBC_BASELINE (set by the including file: the C library
# of the oldest Linux FileMaker Server system), whatever C library the build
# machine has.
#
# Symbol versions are bound at the final link from the C library the linker
# sees. The link therefore sees stub libraries instead (libc.so.6, libm.so.6,
# libpthread.so.0, libdl.so.2, librt.so.1 and the dynamic loader), made here
# from the symbol lists of the C library's source (Debian's glibc-source):
# each exports its library's symbols at the versions that existed up to the
# baseline, the newest of them as the default. What the baseline lacks
# altogether is defined in glibc/compat.c; a program also gets glibc/start.c.
#
#   quarn_link_glibc_baseline(TARGET)  links TARGET against the stubs
set(QUARN_GLIBC_STUBS ${CMAKE_BINARY_DIR}/glibc-stubs)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(_abi_dir sysdeps/unix/sysv/linux/x86_64/64)
  set(_loader ld-linux-x86-64.so.2)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(_abi_dir sysdeps/unix/sysv/linux/aarch64)
  set(_loader ld-linux-aarch64.so.1)
else()
  message(FATAL_ERROR "no C library symbol lists for ${CMAKE_SYSTEM_PROCESSOR}")
endif()

# The symbol lists, taken once from the source archive.
set(_lists ${QUARN_GLIBC_STUBS}/abilist)
if(NOT EXISTS ${_lists}/libc.abilist)
  file(GLOB _tarball /usr/src/glibc/glibc-*.tar.xz)
  list(SORT _tarball COMPARE NATURAL ORDER DESCENDING)
  list(GET _tarball 0 _tarball)
  if(NOT _tarball)
    message(FATAL_ERROR "The C library's source (/usr/src/glibc/glibc-*.tar.xz) is missing: "
                        "install Debian's glibc-source (scripts/deps does).")
  endif()
  set(_patterns)
  foreach(list libc libm ld)
    list(APPEND _patterns "*/${_abi_dir}/${list}.abilist")
  endforeach()
  file(ARCHIVE_EXTRACT INPUT ${_tarball} DESTINATION ${_lists}/tree PATTERNS ${_patterns})
  file(GLOB_RECURSE _found ${_lists}/tree/*.abilist)
  file(COPY ${_found} DESTINATION ${_lists})
  file(REMOVE_RECURSE ${_lists}/tree)
endif()

find_program(QUARN_AWK NAMES awk mawk gawk REQUIRED)
set(_sources ${QUARN_GLIBC_STUBS}/src)
file(MAKE_DIRECTORY ${_sources})
execute_process(
  COMMAND ${QUARN_AWK} -v max=${QUARN_GLIBC_BASELINE} -v out=${_sources}
          -f ${CMAKE_CURRENT_LIST_DIR}/glibc/stubs.awk
          ${_lists}/libc.abilist ${_lists}/libc.abilist ${_lists}/libm.abilist ${_lists}/ld.abilist
  RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "making the C library stubs failed")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/glibc/stubs.awk)

add_custom_target(quarn_glibc_stubs)
foreach(stub IN ITEMS libc:libc.so.6 libm:libm.so.6 libpthread:libpthread.so.0 libdl:libdl.so.2
                      librt:librt.so.1 ld:${_loader})
  string(REPLACE ":" ";" stub ${stub})
  list(GET stub 0 name)
  list(GET stub 1 soname)
  add_library(quarn_glibc_stub_${name} SHARED ${_sources}/${name}.c)
  set_target_properties(quarn_glibc_stub_${name} PROPERTIES
    PREFIX "" SUFFIX "" OUTPUT_NAME ${soname} NO_SONAME ON
    LIBRARY_OUTPUT_DIRECTORY ${QUARN_GLIBC_STUBS})
  target_compile_options(quarn_glibc_stub_${name} PRIVATE -w)
  target_link_options(quarn_glibc_stub_${name} PRIVATE -nostdlib -Wl,-soname,${soname}
    -Wl,--version-script=${_sources}/${name}.map)
  add_dependencies(quarn_glibc_stubs quarn_glibc_stub_${name})
endforeach()

# The names the compiler driver links (-lc, -lm, ...) lead to the stubs.
# libc_nonshared.a is the build machine's: it holds only atexit and its
# relatives, which call functions every C library version has. -lc, which
# the driver puts last, also brings the libraries that held the thread,
# dynamic-loading and real-time functions (recorded only when used), so
# that the static C++ library finds them too.
execute_process(COMMAND ${CMAKE_C_COMPILER} -print-file-name=libc_nonshared.a
                OUTPUT_VARIABLE _nonshared OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE ${QUARN_GLIBC_STUBS}/libc.so
  "GROUP ( ${QUARN_GLIBC_STUBS}/libc.so.6 ${_nonshared} AS_NEEDED ( ${QUARN_GLIBC_STUBS}/${_loader} "
  "${QUARN_GLIBC_STUBS}/libpthread.so.0 ${QUARN_GLIBC_STUBS}/libdl.so.2 ${QUARN_GLIBC_STUBS}/librt.so.1 ) )\n")
file(WRITE ${QUARN_GLIBC_STUBS}/libm.so "INPUT ( ${QUARN_GLIBC_STUBS}/libm.so.6 )\n")
foreach(name libpthread.so.0 libdl.so.2 librt.so.1)
  string(REGEX REPLACE "\\.so\\..*" ".so" link_name ${name})
  file(WRITE ${QUARN_GLIBC_STUBS}/${link_name} "INPUT ( AS_NEEDED ( ${QUARN_GLIBC_STUBS}/${name} ) )\n")
endforeach()

add_library(quarn_glibc_compat OBJECT ${CMAKE_CURRENT_LIST_DIR}/glibc/compat.c)
set_target_properties(quarn_glibc_compat PROPERTIES C_VISIBILITY_PRESET hidden)
add_library(quarn_glibc_start OBJECT ${CMAKE_CURRENT_LIST_DIR}/glibc/start.c)

function(quarn_link_glibc_baseline target)
  add_dependencies(${target} quarn_glibc_stubs)
  # The stubs' folder comes before the system's on the command line.
  target_link_options(${target} PRIVATE -L${QUARN_GLIBC_STUBS})
  target_link_libraries(${target} PRIVATE quarn_glibc_compat)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_libraries(${target} PRIVATE quarn_glibc_start)
    # The system's libraries a program needs (libgcc_s, ...) are checked
    # against the build machine's C library when they are loaded, not here.
    target_link_options(${target} PRIVATE -Wl,--wrap=__libc_start_main
                        -Wl,--allow-shlib-undefined)
  endif()
endfunction()
