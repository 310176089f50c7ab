# Cross-compiles the PDF libraries (zlib, libjpeg, qpdf) for 32-bit Windows at set-up, with the project's compilers.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-i686.cmake)
# Nothing runs while these libraries build, and the Wine wrapper would need a prefix that set-up has not made yet.
unset(CMAKE_CROSSCOMPILING_EMULATOR)
