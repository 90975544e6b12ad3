# Runs the game over an empty data folder for two seconds of frames, and checks that the first
# level went from loading through the start sequence to waiting for the player's first touch.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${APP}" --data "${DATA}" --frames 120
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
file(REMOVE_RECURSE "${DATA}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The game exited with ${result}:\n${output}\n${errors}")
endif()
string(REGEX MATCHALL ": level state [^\n]+" states "${output}")
if(NOT states STREQUAL ": level state Loading;: level state ApplyBoosters;: level state Waiting")
  message(FATAL_ERROR "Unexpected level states: ${states}\n${output}")
endif()
if(errors MATCHES "\\[Error\\]")
  message(FATAL_ERROR "The run logged errors:\n${errors}")
endif()
