# The build's asset folder: authored files copied, pictures rendered from the vector
# drawings, sounds made from their recipes, the font copied from the system.
set(DEJINY_ASSETS_DIR ${CMAKE_BINARY_DIR}/assets)
set(src ${PROJECT_SOURCE_DIR}/assets)

file(GLOB_RECURSE authored CONFIGURE_DEPENDS ${src}/*.csv ${src}/*.json ${src}/*.txt)
set(outputs)
foreach(file ${authored})
  file(RELATIVE_PATH rel ${src} ${file})
  add_custom_command(OUTPUT ${DEJINY_ASSETS_DIR}/${rel}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${DEJINY_ASSETS_DIR}/${rel}
    DEPENDS ${file} VERBATIM)
  list(APPEND outputs ${DEJINY_ASSETS_DIR}/${rel})
endforeach()

set(font_dir /usr/share/fonts/truetype/andika)
if(EMSCRIPTEN)
  # A web page downloads the font: only the characters the game can show, from its texts and code.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${src}/*.csv ${src}/config/*.json
       ${PROJECT_SOURCE_DIR}/src/game/*.cpp ${PROJECT_SOURCE_DIR}/src/game/*.h
       ${PROJECT_SOURCE_DIR}/src/devscenes/*.cpp ${PROJECT_SOURCE_DIR}/src/devscenes/*.h
       ${PROJECT_SOURCE_DIR}/src/scenes/*.cpp ${PROJECT_SOURCE_DIR}/src/halvorn/*.cpp)
  set(font_characters ${CMAKE_BINARY_DIR}/font_characters.txt)
  add_custom_command(OUTPUT ${font_characters}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/font_characters.py ${font_characters} ${text_sources}
    DEPENDS ${text_sources} ${PROJECT_SOURCE_DIR}/scripts/font_characters.py VERBATIM)
endif()
foreach(face Andika-Regular Andika-Bold)
  if(EMSCRIPTEN)
    add_custom_command(OUTPUT ${DEJINY_ASSETS_DIR}/fonts/${face}.ttf
      COMMAND ${CMAKE_COMMAND} -E make_directory ${DEJINY_ASSETS_DIR}/fonts
      COMMAND pyftsubset ${font_dir}/${face}.ttf --text-file=${font_characters}
              --output-file=${DEJINY_ASSETS_DIR}/fonts/${face}.ttf --layout-features=kern --no-hinting
              --desubroutinize --drop-tables+=DSIG,GDEF,GSUB,FFTM --name-IDs=1,2 --notdef-outline
      DEPENDS ${font_dir}/${face}.ttf ${font_characters} VERBATIM)
  else()
    add_custom_command(OUTPUT ${DEJINY_ASSETS_DIR}/fonts/${face}.ttf
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font_dir}/${face}.ttf ${DEJINY_ASSETS_DIR}/fonts/${face}.ttf
      DEPENDS ${font_dir}/${face}.ttf VERBATIM)
  endif()
  list(APPEND outputs ${DEJINY_ASSETS_DIR}/fonts/${face}.ttf)
endforeach()

if(EXISTS ${PROJECT_SOURCE_DIR}/scripts/render_art.sh)
  file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${src}/art/*.svg)
  add_custom_command(OUTPUT ${DEJINY_ASSETS_DIR}/art/art.stamp
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/render_art.sh ${src}/art ${DEJINY_ASSETS_DIR}/art
    DEPENDS ${drawings} ${PROJECT_SOURCE_DIR}/scripts/render_art.sh VERBATIM)
  list(APPEND outputs ${DEJINY_ASSETS_DIR}/art/art.stamp)
endif()

if(EXISTS ${PROJECT_SOURCE_DIR}/scripts/make_sounds.sh)
  file(GLOB_RECURSE recipes CONFIGURE_DEPENDS ${src}/audio/*)
  add_custom_command(OUTPUT ${DEJINY_ASSETS_DIR}/sounds.stamp
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/make_sounds.sh ${DEJINY_ASSETS_DIR}
    DEPENDS ${recipes} ${PROJECT_SOURCE_DIR}/scripts/make_sounds.sh VERBATIM)
  list(APPEND outputs ${DEJINY_ASSETS_DIR}/sounds.stamp)
endif()

# Every card of the shipped decks read aloud; remade only when a deck changes, and then only the
# cards whose words changed.
if(EXISTS ${PROJECT_SOURCE_DIR}/scripts/make_card_voices.py)
  set(spoken_decks ${src}/karty.csv)
  if(EXISTS ${src}/ceske_zeme.csv)
    list(APPEND spoken_decks ${src}/ceske_zeme.csv)
  endif()
  add_custom_command(OUTPUT ${DEJINY_ASSETS_DIR}/voice/cards.stamp
    COMMAND python3 ${PROJECT_SOURCE_DIR}/scripts/make_card_voices.py ${DEJINY_ASSETS_DIR} ${spoken_decks}
    DEPENDS ${spoken_decks} ${PROJECT_SOURCE_DIR}/scripts/make_card_voices.py VERBATIM)
  list(APPEND outputs ${DEJINY_ASSETS_DIR}/voice/cards.stamp)
endif()

add_custom_target(dejiny_assets ALL DEPENDS ${outputs})
# What the asset folder is made of, for the steps that read it (the web build's packs).
set(DEJINY_ASSET_OUTPUTS ${outputs})
