# The web flavour's program: dejiny.js, dejiny.wasm and dejiny.data (the first download), and the
# streamed assets beside them. `make web` copies them with the page into build/web/.
set(web_first ${CMAKE_BINARY_DIR}/first-download)
set(web_stream ${CMAKE_BINARY_DIR}/stream)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/web-assets.stamp
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/web_assets.sh ${DEJINY_ASSETS_DIR} ${web_first} ${web_stream}
          ${PROJECT_SOURCE_DIR}/assets/art
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/web-assets.stamp
  # The files themselves, not only the target: a deck or picture added later repacks the assets.
  DEPENDS dejiny_assets ${DEJINY_ASSET_OUTPUTS} ${PROJECT_SOURCE_DIR}/scripts/web_assets.sh VERBATIM)
add_custom_target(dejiny_web_assets DEPENDS ${CMAKE_BINARY_DIR}/web-assets.stamp)
add_dependencies(dejiny dejiny_web_assets)

file(WRITE ${CMAKE_BINARY_DIR}/web_library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set_target_properties(dejiny PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_BINARY_DIR}/web-assets.stamp)
target_link_options(dejiny PRIVATE
  "SHELL:-s MODULARIZE=1" "SHELL:-s EXPORT_NAME=createDejiny"
  "SHELL:-s EXPORTED_FUNCTIONS=_main,_dejiny_send_message,_dejiny_type_text,_dejiny_type_composition,_dejiny_type_key,_dejiny_check_deck,_dejiny_choose_deck,_malloc,_free"
  # The page calls the program by name through ccall alone.
  "SHELL:-s EXPORTED_RUNTIME_METHODS=ccall"
  "SHELL:-s ENVIRONMENT=web" "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=16777216"
  "SHELL:-s MAXIMUM_MEMORY=67108864" "SHELL:-s TOTAL_STACK=1048576"
  # SDL's sound in the browser calls these helpers of the toolchain's JavaScript library (their
  # names start with a dollar sign, which no shell should see: they are read from a file).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_functions.json"
  "SHELL:-s MIN_WEBGL_VERSION=1" "SHELL:-s MAX_WEBGL_VERSION=1"
  # WebGL's extensions are not all switched on at start-up (SDL's renderer needs none of them;
  # asking for each took a tenth of the start-up), and GL errors are not tracked in JavaScript.
  "SHELL:-s GL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0" "SHELL:-s GL_TRACK_ERRORS=0"
  # Smaller code for the page's first download. The loader reads only what the page passes to
  # createDejiny (it compiles the program itself, as it downloads), and what the packed file's
  # loader and the runtime set themselves; nothing builds code from strings at run time; every
  # browser the page serves has TextDecoder; nothing jumps with longjmp.
  "SHELL:-s INCOMING_MODULE_JS_API=canvas,arguments,locateFile,setStatus,monitorRunDependencies,print,printErr,onAbort,onExit,onRuntimeInitialized,instantiateWasm,preRun,postRun"
  "SHELL:-s DYNAMIC_EXECUTION=0" "SHELL:-s TEXTDECODER=2" "SHELL:-s SUPPORT_LONGJMP=0" "SHELL:-s ASSERTIONS=0"
  # The optimiser's passes again until the code stops shrinking.
  "SHELL:-s BINARYEN_EXTRA_PASSES=--converge"
  "SHELL:--preload-file ${web_first}@/assets")
