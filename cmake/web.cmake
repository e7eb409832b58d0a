# The web flavour's libraries. SDL2 and SDL2_mixer were built from Debian's source packages by
# scripts/build_web_deps.sh into DEJINY_WEB_DEPS; the header-only libraries come from the system
# through a folder of links to their own folders, since /usr/include itself would bring the host's
# C library headers into em++'s path.
set(DEJINY_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps" CACHE PATH "Where scripts/build_web_deps.sh installed SDL2")
set(web_prefix ${DEJINY_WEB_DEPS}/prefix)
foreach(library SDL2 SDL2_mixer)
  if(NOT EXISTS ${web_prefix}/lib/lib${library}.a)
    message(FATAL_ERROR "${web_prefix}/lib/lib${library}.a is missing: run scripts/build_web_deps.sh ${DEJINY_WEB_DEPS}")
  endif()
endforeach()

add_library(dejiny_web_sdl INTERFACE)
# SDL's own headers are included as <SDL.h>, as on the desktop.
target_include_directories(dejiny_web_sdl SYSTEM INTERFACE ${web_prefix}/include/SDL2)
target_link_libraries(dejiny_web_sdl INTERFACE ${web_prefix}/lib/libSDL2_mixer.a ${web_prefix}/lib/libSDL2.a)

set(web_headers ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder nlohmann glm stb tweeny)
  if(NOT EXISTS /usr/include/${folder})
    message(FATAL_ERROR "/usr/include/${folder} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()
add_library(dejiny_thirdparty INTERFACE)
target_include_directories(dejiny_thirdparty SYSTEM INTERFACE ${web_headers})

# Debian's libstb is a host library; the web build compiles the implementations it uses.
file(WRITE ${CMAKE_BINARY_DIR}/web_stb.c
  "#define STB_IMAGE_IMPLEMENTATION\n#define STBI_ONLY_PNG\n#define STBI_NO_STDIO\n#include <stb/stb_image.h>\n"
  "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n")
add_library(dejiny_web_stb STATIC ${CMAKE_BINARY_DIR}/web_stb.c)
target_include_directories(dejiny_web_stb SYSTEM PUBLIC ${web_headers})

# Small code first: a page downloads it. The routines hand over from one coroutine to the next
# with tail calls (the browsers of the last years all have them). The code throws and catches (messages that fail, records
# that do not parse), so exceptions stay, as WebAssembly's own (no JavaScript around every call).
add_compile_options(-Oz -flto -fwasm-exceptions -mtail-call)
add_link_options(-Oz -flto -fwasm-exceptions -mtail-call "SHELL:-s MALLOC=emmalloc")
# The toolchain's libc++ has only <experimental/coroutine> (engine/coro.h picks it); clang says
# once per file that it is deprecated, which is no fault of ours.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
