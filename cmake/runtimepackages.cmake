# Writes the Debian packages that provide the libraries BINARY links, one name a line, into
# OUTPUT; empty where dpkg-shlibdeps is missing.
# EXTRA lists packages loaded at run time without being linked; they are always written.
# Run as: cmake -DBINARY=<file> -DOUTPUT=<file> -DWORKDIR=<scratch folder> [-DEXTRA=<list>]
#   -P runtimepackages.cmake
find_program(SHLIBDEPS dpkg-shlibdeps)
set(names "")
if(SHLIBDEPS)
  # dpkg-shlibdeps wants to run inside a source package.
  file(MAKE_DIRECTORY ${WORKDIR}/debian)
  file(WRITE ${WORKDIR}/debian/control "Source: jorvhtml\n\nPackage: jorvhtml\nArchitecture: any\n")
  execute_process(COMMAND ${SHLIBDEPS} -O -e${BINARY}
    WORKING_DIRECTORY ${WORKDIR} OUTPUT_VARIABLE out RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND out MATCHES "shlibs:Depends=([^\n]*)")
    string(REPLACE "," ";" depends "${CMAKE_MATCH_1}")
    foreach(depend ${depends})
      # The first of alternatives, without its version.
      string(REGEX REPLACE "\\|.*" "" depend "${depend}")
      string(REGEX REPLACE "\\(.*\\)" "" depend "${depend}")
      string(STRIP "${depend}" depend)
      if(depend)
        string(APPEND names "${depend}\n")
      endif()
    endforeach()
  endif()
endif()
foreach(extra ${EXTRA})
  string(APPEND names "${extra}\n")
endforeach()
file(WRITE ${OUTPUT} "${names}")
