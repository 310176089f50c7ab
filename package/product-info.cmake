# The package's version and publisher, read from the build's own sources so that they never drift apart: the
# version of project() in the top CMakeLists.txt and the company name of the version resources.
#   cmake -DORVAN_ROOT=CHECKOUT -P product-info.cmake     prints "version=..." and "publisher=..." lines
file(READ "${ORVAN_ROOT}/CMakeLists.txt" top)
if(NOT top MATCHES "project\\([ \t\r\n]*OrvanCutbench[ \t\r\n]+VERSION[ \t\r\n]+([0-9]+\\.[0-9]+\\.[0-9]+)")
  message(FATAL_ERROR "package: no project(OrvanCutbench VERSION x.y.z) in ${ORVAN_ROOT}/CMakeLists.txt")
endif()
set(version ${CMAKE_MATCH_1})
include("${ORVAN_ROOT}/cmake/VersionResource.cmake")
if(NOT ORVAN_COMPANY_NAME)
  message(FATAL_ERROR "package: cmake/VersionResource.cmake sets no ORVAN_COMPANY_NAME")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "version=${version}")
execute_process(COMMAND ${CMAKE_COMMAND} -E echo "publisher=${ORVAN_COMPANY_NAME}")
