# `dejiny --check-deck FILE`: every bad line of a teacher's deck with its line, in Czech, and a
# summary; exit 0 when the deck can be played, 1 when it cannot. No window or sound is opened, so
# it runs where there is no display at all.
set(ENV{DISPLAY} "")
set(ENV{SDL_AUDIODRIVER} "")
execute_process(COMMAND ${PROGRAM} --check-deck ${DECKS}/chyby/balicek.csv RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "a deck with bad lines and twelve good ones: exit code ${code}, not 0\n${out}${err}")
endif()
set(expected
    "balicek.csv:14: chybí sloupce „vysvetleni“, „zdroj“"
    "balicek.csv:15: rok „17a4“ není celé číslo"
    "balicek.csv:16: název karty je prázdný"
    "balicek.csv:17: název „Vyhlášení Zlaté buly sicilské pro českéh…“ má 67 znaků"
    "balicek.csv:18: vysvětlení prozrazuje rok karty: rok 1419"
    "balicek.csv:19: stejná karta už je na řádku 4"
    "balicek.csv:20: obrázek „../../tajne.png“ musí ležet přímo vedle souboru s balíčkem"
    "balicek.csv:21: obrázek „karluv_most.png“: soubor vedle balíčku není"
    "balicek.csv:22: obrázek „orloj.png“: soubor nejde přečíst jako obrázek PNG"
    "balicek.csv:23: uvozovky otevřené v textu nejsou do konce řádku zavřené"
    "balicek.csv:24: rok 0 neexistuje"
    "balicek.csv:25: rok „12000“ je mimo roky"
    "balicek.csv:26: řádek má 7 sloupců místo 6"
    "balicek.csv:27: obrázek „katedrala.jpg“ musí být PNG nebo SVG"
    "Hratelných karet: 12, vynechaných řádků: 14")
foreach(line IN LISTS expected)
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "--check-deck does not say \"${line}\":\n${out}")
  endif()
endforeach()

# The shipped deck has not one bad line.
execute_process(COMMAND ${PROGRAM} --check-deck ${ASSETS}/karty.csv RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code EQUAL 0 OR NOT out MATCHES "Hratelných karet: [0-9]+, vynechaných řádků: 0")
  message(FATAL_ERROR "the shipped deck: exit code ${code}\n${out}")
endif()

# Files that cannot be played: exit 1, with the reason.
set(work ${CMAKE_CURRENT_BINARY_DIR}/check_deck_files)
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/jen_zahlavi.csv "nazev,rok,skupina,vysvetleni,zdroj\n")
file(WRITE ${work}/malo.csv "nazev,rok,skupina,vysvetleni,zdroj\nA,1,X,T,Z\nB,2,X,T,Z\n")
string(ASCII 200 201 202 bytes)
file(WRITE ${work}/latin2.csv "nazev,rok,skupina,vysvetleni,zdroj\nZalo${bytes}en${bytes},1,X,T,Z\n")
file(WRITE ${work}/strednik.csv "nazev;rok;skupina;vysvetleni;zdroj\nA;1;X;T;Z\n")
set(cases "${work}/jen_zahlavi.csv|jen záhlaví" "${work}/malo.csv|jsou jen 2 karty" "${work}/strednik.csv|středníky"
          "${work}/neni.csv|nejde otevřít" "${work}|nejde otevřít" "${work}/latin2.csv|není text"
          "${PROGRAM}|větší než 1 MB")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 reason)
  execute_process(COMMAND ${PROGRAM} --check-deck ${file} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "--check-deck ${file}: exit code ${code}, not 1\n${out}${err}")
  endif()
  if(NOT out MATCHES "${reason}")
    message(FATAL_ERROR "--check-deck ${file}: the reason \"${reason}\" is not given:\n${out}${err}")
  endif()
endforeach()

# A deck for the run that cannot be played is said at once, not swapped for another unseen.
execute_process(COMMAND ${PROGRAM} --headless --seconds 0.1 --deck ${work}/malo.csv RESULT_VARIABLE code
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 1 OR NOT err MATCHES "nejde hrát")
  message(FATAL_ERROR "--deck with two cards: exit code ${code}\n${out}${err}")
endif()
