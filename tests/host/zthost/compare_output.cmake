# Runs a program and compares its standard output, byte for byte, with a
# file, or looks for texts in it:
#   cmake -DCMD=<program;args...> -DEXPECTED=<file> -P compare_output.cmake
#   cmake -DCMD=<program;args...> -DCONTAINS=<text;text...> -P compare_output.cmake
# (on a Windows build CMD begins with the emulator that runs the program).
execute_process(COMMAND ${CMD} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit status ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED CONTAINS)
  foreach(t IN LISTS CONTAINS)
    string(FIND "${out}" "${t}" at)
    if(at LESS 0)
      message(FATAL_ERROR "output lacks '${t}'\n--- got\n${out}")
    endif()
  endforeach()
  return()
endif()
file(READ ${EXPECTED} want)
if(NOT out STREQUAL want)
  string(HEX "${out}" out_hex)
  message(FATAL_ERROR "output differs\n--- got\n${out}\n--- expected\n${want}\n--- got (hex)\n${out_hex}")
endif()
