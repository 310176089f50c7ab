# orvan::qpdf, qpdf's C++ library for the programs that read and write PDF: Debian's libqpdf in the native build,
# and in the 32-bit Windows build the static qpdf, libjpeg and zlib that set-up cross-builds into the cache folder.
# ORVAN_QPDF_LICENSES names the folder of those libraries' notices, which a program linking them must ship
# (empty natively: Debian's package carries its own).
# Code using the target sees qpdf's headers as qpdf 11 recommends for new code: smart pointers are std::shared_ptr
# (POINTERHOLDER_TRANSITION=4), without the header's warning.

set(ORVAN_QPDF_LICENSES "")

if(NOT WIN32)
  find_path(ORVAN_QPDF_INCLUDE_DIR qpdf/QPDF.hh)
  find_library(ORVAN_QPDF_LIBRARY qpdf)
  if(NOT ORVAN_QPDF_INCLUDE_DIR OR NOT ORVAN_QPDF_LIBRARY)
    message(FATAL_ERROR "qpdf's library and headers (Debian's libqpdf-dev) are missing: run ./run setup (as root) first.")
  endif()
  if(NOT TARGET orvan::qpdf)
    add_library(orvan::qpdf INTERFACE IMPORTED GLOBAL)
    target_include_directories(orvan::qpdf INTERFACE ${ORVAN_QPDF_INCLUDE_DIR})
    target_link_libraries(orvan::qpdf INTERFACE ${ORVAN_QPDF_LIBRARY})
    target_compile_definitions(orvan::qpdf INTERFACE POINTERHOLDER_TRANSITION=4)
  endif()
elseif(CMAKE_SIZEOF_VOID_P EQUAL 4)
  if(NOT "$ENV{ORVAN_DEPS_ROOT}" STREQUAL "")
    set(orvan_deps_default "$ENV{ORVAN_DEPS_ROOT}")
  else()
    set(orvan_deps_default /var/cache/orvan-cutbench)
  endif()
  set(ORVAN_DEPS_ROOT "${orvan_deps_default}" CACHE PATH "Folder holding the libraries set-up cross-builds for Windows")
  set(orvan_qpdf_prefix ${ORVAN_DEPS_ROOT}/mingw-i686)
  # Order matters for a static link: qpdf before the libraries it calls.
  set(orvan_qpdf_archives
    ${orvan_qpdf_prefix}/lib/libqpdf.a ${orvan_qpdf_prefix}/lib/libjpeg.a ${orvan_qpdf_prefix}/lib/libz.a)
  # The stamp is written last, so a prefix without it is a half-finished build.
  foreach(file ${orvan_qpdf_prefix}/.orvan-stamp ${orvan_qpdf_archives} ${orvan_qpdf_prefix}/include/qpdf/QPDF.hh)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "The win32 build needs qpdf, zlib and libjpeg cross-built for Windows in ${orvan_qpdf_prefix} "
        "(${file} is missing). Set-up builds them once: run ./run setup (as root), or set ORVAN_DEPS_ROOT to the folder "
        "that holds them.")
    endif()
  endforeach()
  if(NOT TARGET orvan::qpdf)
    add_library(orvan::qpdf INTERFACE IMPORTED GLOBAL)
    target_include_directories(orvan::qpdf INTERFACE ${orvan_qpdf_prefix}/include)
    # advapi32: qpdf's random numbers for encryption come from the CryptoAPI.
    target_link_libraries(orvan::qpdf INTERFACE ${orvan_qpdf_archives} advapi32)
    target_compile_definitions(orvan::qpdf INTERFACE POINTERHOLDER_TRANSITION=4)
  endif()
  set(ORVAN_QPDF_LICENSES ${orvan_qpdf_prefix}/share/licenses)
else()
  message(STATUS "qpdf: only the 32-bit Windows build links qpdf; this 64-bit tree has no orvan::qpdf")
endif()
