# One static library per layer; each names only the layers below it, so an include that
# points the wrong way fails to link (and, through the include roots, to compile).
# Files of one flavour only are left out of the other's (EXCLUDE takes regular expressions).
function(dejiny_layer name folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(pattern ${layer_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(NOT sources)
    # A layer that has no code yet still links.
    file(WRITE ${CMAKE_BINARY_DIR}/empty_${name}.cpp "")
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  # Each layer sees its own headers and, through what it links, those of the layers below.
  # A layer in a folder of another ("game/round") has a root of its own beside that one's.
  string(REPLACE "/" "_" key ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${key})
  get_filename_component(link_parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PRIVATE dejiny_warnings)
endfunction()

# Below every layer, and linked by the local gateway as well: the shape of a JSON text (its
# nesting, how many values it holds), read before the text is parsed.
dejiny_layer(dejiny_json_shape json_shape)

dejiny_layer(dejiny_engine engine)
target_link_libraries(dejiny_engine PUBLIC dejiny_thirdparty PRIVATE dejiny_json_shape)
if(EMSCRIPTEN)
  # The web build compiles the stb implementations itself (cmake/web.cmake).
  target_link_libraries(dejiny_engine PUBLIC dejiny_web_stb)
else()
  # Debian's libstb carries the implementations of the stb headers (image decode and write, fonts).
  pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
  target_link_libraries(dejiny_engine PUBLIC PkgConfig::STB)
endif()

# The platform by folder: platform/ itself holds what both flavours use and includes no system
# library; sdl/ the picture, sound, input and frame loop both run on; desktop/ the desktop's HTTP
# (libcurl) and stores (files, the Secret Service, the encrypted file); web/ the page's (fetch,
# localStorage, the streamed assets, the browser host). A flavour compiles its own folder only.
if(EMSCRIPTEN)
  set(flavour web)
  set(other_flavour desktop)
else()
  set(flavour desktop)
  set(other_flavour web)
endif()
dejiny_layer(dejiny_platform platform EXCLUDE "/src/platform/${other_flavour}/")
if(EMSCRIPTEN)
  target_link_libraries(dejiny_platform PUBLIC dejiny_engine dejiny_web_sdl)
  target_compile_definitions(dejiny_platform PUBLIC DEJINY_PLATFORM_WEB=1)
else()
  target_link_libraries(dejiny_platform PUBLIC dejiny_engine SDL2::SDL2 PkgConfig::SDL2_MIXER)
  # HTTP for the online services: libcurl's multi interface, pumped by the engine's frame.
  find_package(CURL REQUIRED)
  target_link_libraries(dejiny_platform PUBLIC CURL::libcurl)
  # The secure store: the desktop's Secret Service, and the encrypted file where none answers.
  pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
  pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
  target_link_libraries(dejiny_platform PRIVATE PkgConfig::LIBSECRET PkgConfig::SODIUM)
  # A teacher's SVG pictures beside a deck.
  pkg_check_modules(LIBRSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
  target_link_libraries(dejiny_platform PRIVATE PkgConfig::LIBRSVG)
  # A teacher's cards read aloud.
  pkg_check_modules(ESPEAK_NG REQUIRED IMPORTED_TARGET espeak-ng)
  target_link_libraries(dejiny_platform PRIVATE PkgConfig::ESPEAK_NG)
endif()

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

# The rules of a round stand apart from the engine: they link nothing, so an engine include in
# them fails to build. The game shows what they decide.
dejiny_layer(dejiny_round game/round)

dejiny_layer(dejiny_game game EXCLUDE "/src/game/round/")
target_link_libraries(dejiny_game PUBLIC dejiny_round dejiny_halvorn dejiny_engine)

# The developer scenes' components (the services test console, the touch controller kit) stand
# on the framework alone; only the scenes link them, so the game cannot reach them.
dejiny_layer(dejiny_devscenes devscenes)
target_link_libraries(dejiny_devscenes PUBLIC dejiny_halvorn dejiny_engine)

dejiny_layer(dejiny_scenes scenes)
target_link_libraries(dejiny_scenes PUBLIC dejiny_game dejiny_devscenes dejiny_halvorn dejiny_engine)

# The autoplay bot: plays the game through pointer input, for the program's --autoplay and the
# tests alike, so it sits above the game it reads and below both.
dejiny_layer(dejiny_bot bot)
target_link_libraries(dejiny_bot PUBLIC dejiny_game dejiny_engine)

# The program: what both flavours' mains share in app/ itself, each main in its flavour's folder.
file(GLOB app_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp ${PROJECT_SOURCE_DIR}/src/app/${flavour}/*.cpp)
add_executable(dejiny ${app_sources})
target_include_directories(dejiny PRIVATE ${PROJECT_SOURCE_DIR}/src/app)
target_link_libraries(dejiny PRIVATE dejiny_scenes dejiny_bot dejiny_platform dejiny_warnings)
add_dependencies(dejiny dejiny_assets)
