# Fails when the program needs Qt Multimedia, directly or through another library: the audio
# libraries belong to the sound plugin alone.
#   cmake -DPROGRAM=path/to/linkmeter -P NoMultimediaLink.cmake
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${PROGRAM}
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(widgets_seen FALSE)
foreach(library IN LISTS resolved unresolved)
  if(library MATCHES "Qt6Multimedia")
    message(FATAL_ERROR "${PROGRAM} needs ${library}")
  endif()
  if(library MATCHES "Qt6Widgets")
    set(widgets_seen TRUE)
  endif()
endforeach()
# Without the libraries it certainly needs, the list says nothing.
if(NOT widgets_seen)
  message(FATAL_ERROR "no Qt6Widgets among the libraries of ${PROGRAM}: ${resolved} ${unresolved}")
endif()
message(STATUS "${PROGRAM}: ${resolved}")
