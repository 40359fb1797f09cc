# Language level, warnings, sanitizers and the compiler cache.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_C_STANDARD 99)
set(CMAKE_C_EXTENSIONS OFF)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(ORVIX_HAVE_NEON ON)
else()
  set(ORVIX_HAVE_NEON OFF)
endif()

file(RELATIVE_PATH source_from_build ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
string(REGEX REPLACE "/$" "" source_from_build "${source_from_build}")

set(ORVIX_COMPILE_OPTIONS
  -Wall -Wextra -Wshadow
  $<$<BOOL:${ORVIX_WERROR}>:-Werror>
  # Results are exact: a fused multiply-add happens only where it is written out.
  -ffp-contract=off
  # Nothing reads errno after a mathematical function; this lets sqrt be one instruction.
  -fno-math-errno
  # Log lines name files by their place in the repository. The compiler cache hands the compiler relative paths.
  -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
  -ffile-prefix-map=${source_from_build}/=)

if(ORVIX_SANITIZE)
  add_compile_options(-fsanitize=${ORVIX_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${ORVIX_SANITIZE})
endif()

# With a base directory, checkouts in different places share their cache entries.
find_program(ORVIX_CCACHE ccache)
if(ORVIX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${ORVIX_CCACHE})
endif()
