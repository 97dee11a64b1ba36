# Copies the unstripped window module to DEBUG_FOLDER/.build-id/<first two hex digits>/<rest>.debug,
# where gdb and other debuggers look for the debug information of a module by its build ID.
execute_process(COMMAND ${READELF} -n ${MODULE} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "Build ID: ([0-9a-f]+)" found "${notes}")
if(NOT found)
  message(FATAL_ERROR "${MODULE} carries no build ID")
endif()
string(SUBSTRING ${CMAKE_MATCH_1} 0 2 head)
string(SUBSTRING ${CMAKE_MATCH_1} 2 -1 rest)
file(MAKE_DIRECTORY ${DEBUG_FOLDER}/.build-id/${head})
file(COPY_FILE ${MODULE} ${DEBUG_FOLDER}/.build-id/${head}/${rest}.debug)
