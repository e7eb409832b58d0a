# Settings of the build that the online services client and the local gateway share. Each has one
# value in one place; both sides take it from the interface target below, never from a copy.
set(DEJINY_COUNTER_SIGNATURE "1592355311" CACHE STRING
    "Counter signature constant shared by the client and the gateway (signed 32-bit, decimal)")
set(DEJINY_CONFIG_ENGINE_KEY "engine" CACHE STRING
    "Key of the engine block in the gateway's application configuration record")

if(NOT DEJINY_COUNTER_SIGNATURE MATCHES "^-?[0-9]+$" OR DEJINY_COUNTER_SIGNATURE LESS -2147483648
   OR DEJINY_COUNTER_SIGNATURE GREATER 2147483647)
  message(FATAL_ERROR "DEJINY_COUNTER_SIGNATURE must be a signed 32-bit decimal, not '${DEJINY_COUNTER_SIGNATURE}'")
endif()
if(NOT DEJINY_CONFIG_ENGINE_KEY MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
  message(FATAL_ERROR "DEJINY_CONFIG_ENGINE_KEY must be a plain name, not '${DEJINY_CONFIG_ENGINE_KEY}'")
endif()

add_library(dejiny_online_settings INTERFACE)
target_compile_definitions(dejiny_online_settings INTERFACE DEJINY_COUNTER_SIGNATURE=${DEJINY_COUNTER_SIGNATURE}
                                                            DEJINY_CONFIG_ENGINE_KEY="${DEJINY_CONFIG_ENGINE_KEY}")
