# Runs the game with a data folder that cannot be made (its parent is a file) and checks that it
# ends with an error line and a failing exit code instead of aborting.
file(WRITE "${PARENT}" "a file, not a folder")
execute_process(COMMAND "${APP}" --data "${PARENT}/data" --frames 5
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result)
file(REMOVE "${PARENT}")
if(NOT result EQUAL 1)
  message(FATAL_ERROR "The game exited with ${result}, not 1:\n${output}\n${errors}")
endif()
if(NOT errors MATCHES "\\[Error\\] The game could not be set up: ")
  message(FATAL_ERROR "The failure was not logged:\n${errors}")
endif()
