# One static library per layer; each names only the layers below it, so an include that
# points the wrong way fails to link (and, through the include roots, to compile).
function(dejiny_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  if(NOT sources)
    # A layer that has no code yet still links.
    file(WRITE ${CMAKE_BINARY_DIR}/empty_${name}.cpp "")
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  # Each layer sees its own headers and, through what it links, those of the layers below.
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PRIVATE dejiny_warnings)
endfunction()

dejiny_layer(dejiny_engine engine)
target_link_libraries(dejiny_engine PUBLIC dejiny_thirdparty)
# Debian's libstb carries the implementations of the stb headers (image decode and write, fonts).
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
target_link_libraries(dejiny_engine PUBLIC PkgConfig::STB)

dejiny_layer(dejiny_platform platform)
target_link_libraries(dejiny_platform PUBLIC dejiny_engine SDL2::SDL2 PkgConfig::SDL2_MIXER)
# HTTP for the online services: libcurl's multi interface, pumped by the engine's frame.
find_package(CURL REQUIRED)
target_link_libraries(dejiny_platform PUBLIC CURL::libcurl)
# The secure store: the desktop's Secret Service, and the encrypted file where none answers.
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_link_libraries(dejiny_platform PRIVATE PkgConfig::LIBSECRET PkgConfig::SODIUM)

dejiny_layer(dejiny_halvorn halvorn)
target_link_libraries(dejiny_halvorn PUBLIC dejiny_engine)
# The counter signature constant and the engine block's key, shared with the local gateway.
target_link_libraries(dejiny_halvorn PUBLIC dejiny_online_settings)
if(DEJINY_PLATFORM STREQUAL "Web")
  target_compile_definitions(dejiny_halvorn PUBLIC DEJINY_PLATFORM_WEB=1)
elseif(DEJINY_PLATFORM STREQUAL "Phone")
  target_compile_definitions(dejiny_halvorn PUBLIC DEJINY_PLATFORM_PHONE=1)
else()
  target_compile_definitions(dejiny_halvorn PUBLIC DEJINY_PLATFORM_DESKTOP=1)
endif()

dejiny_layer(dejiny_game game)
target_link_libraries(dejiny_game PUBLIC dejiny_halvorn dejiny_engine)

dejiny_layer(dejiny_scenes scenes)
target_link_libraries(dejiny_scenes PUBLIC dejiny_game dejiny_halvorn dejiny_engine)

# The autoplay bot: plays the game through pointer input, for the program's --autoplay and the
# tests alike, so it sits above the game it reads and below both.
dejiny_layer(dejiny_bot bot)
target_link_libraries(dejiny_bot PUBLIC dejiny_game dejiny_engine)

file(GLOB app_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
add_executable(dejiny ${app_sources})
target_link_libraries(dejiny PRIVATE dejiny_scenes dejiny_bot dejiny_platform dejiny_warnings)
add_dependencies(dejiny dejiny_assets)
