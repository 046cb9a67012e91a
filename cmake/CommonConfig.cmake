# One interface target that carries the warning flags and the Qt defines of every target.
add_library(quotiva_common INTERFACE)
target_compile_options(quotiva_common INTERFACE -Wall -Wextra)
if(QUOTIVA_WERROR)
  target_compile_options(quotiva_common INTERFACE -Werror)
endif()
target_compile_definitions(quotiva_common INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH)
target_include_directories(quotiva_common INTERFACE
  ${CMAKE_SOURCE_DIR}/src
  ${CMAKE_BINARY_DIR}/generated)

if(QUOTIVA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# The fuzz build: the program's code instrumented for libFuzzer's coverage, with the sanitizers; the
# fuzz targets link libFuzzer's main (fuzz/CMakeLists.txt).
if(QUOTIVA_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quotiva_library(NAME): a static library of every .cpp beside the calling CMakeLists.txt, or an
# empty interface library while the folder has none.
function(quotiva_library name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    set(${name}_KIND PUBLIC PARENT_SCOPE)
  else()
    add_library(${name} INTERFACE)
    set(${name}_KIND INTERFACE PARENT_SCOPE)
  endif()
endfunction()
