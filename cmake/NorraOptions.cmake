# Build options shared by every target.
#
#   NORRA_WARNINGS       the warning flags each of our targets compiles with
#   NORRA_TEST_WARNINGS  the same for the test program (see below)

option(NORRA_WERROR "Treat compiler warnings as errors (CI turns this on)" OFF)

set(NORRA_WARNINGS -Wall -Wextra)
if(NORRA_WERROR)
  list(APPEND NORRA_WARNINGS -Werror)
endif()

# GCC 12 at -O2 and -O3 reports -Wrestrict inside libstdc++'s own inlined std::string
# copies when a short literal is assigned or joined to a string (GCC bugs 105329 and
# 105651, fixed in GCC 13). Every such report in this tree has been that false overlap,
# and the pattern is everywhere strings are built, so the check is off for GCC 12.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND NORRA_WARNINGS -Wno-restrict)
endif()
set(NORRA_TEST_WARNINGS ${NORRA_WARNINGS})
