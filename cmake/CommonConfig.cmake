# One interface target carries the language standard, warnings and defines for every target.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

add_library(vezdar_options INTERFACE)
target_compile_options(vezdar_options INTERFACE -Wall -Wextra -Wpedantic)
# No silent conversions between char* and QString: every Russian text crosses the encoding edge
# explicitly.
# QT_NO_KEYWORDS: core structs have members named `slots`, which Qt's keyword macros would rewrite.
target_compile_definitions(vezdar_options INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_KEYWORDS)

# Sanitizers. Any undefined-behaviour finding stops the program (no recovery), so a test cannot pass
# over one; the fuzz build also instruments every library for libFuzzer's coverage.
set(vezdar_san "${VEZDAR_SANITIZE}")
if(VEZDAR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VEZDAR_FUZZ needs clang (cmake -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  if(NOT vezdar_san)
    set(vezdar_san "address,undefined")
  endif()
  target_compile_options(vezdar_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(vezdar_san)
  if(NOT vezdar_san MATCHES "^(address,undefined|undefined,address|address|undefined|thread)$")
    message(FATAL_ERROR "VEZDAR_SANITIZE must be address,undefined, address, undefined or thread")
  endif()
  target_compile_options(vezdar_options INTERFACE -fsanitize=${vezdar_san} -fno-omit-frame-pointer -g)
  target_link_options(vezdar_options INTERFACE -fsanitize=${vezdar_san})
  if(vezdar_san MATCHES "undefined")
    target_compile_options(vezdar_options INTERFACE -fno-sanitize-recover=undefined)
  endif()
  if(vezdar_san STREQUAL "thread")
    target_compile_options(vezdar_options INTERFACE -O1)
  endif()
endif()
