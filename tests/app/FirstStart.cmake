# Runs the game over an empty data folder until it reaches the first level, and checks that it
# went from the loader scene through "home" into level 1 well within a second of frames.
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${APP}" --data "${DATA}" --until 1 --frames 60
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
file(REMOVE_RECURSE "${DATA}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The game exited with ${result}:\n${output}\n${errors}")
endif()
string(REGEX MATCHALL ": scene [^\n]+" scenes "${output}")
if(NOT scenes STREQUAL ": scene Untitled;: scene Loader;: scene home;: scene 1")
  message(FATAL_ERROR "Unexpected scenes: ${scenes}\n${output}")
endif()
if(NOT output MATCHES "loader [0-9]+%")
  message(FATAL_ERROR "The loader's progress was not reported:\n${output}")
endif()
if(errors MATCHES "\\[Error\\]")
  message(FATAL_ERROR "The start logged errors:\n${errors}")
endif()
