# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the program needs a library, directly or through another one: the heavy ones (Qt
# Multimedia, Qt Charts) belong to plugins the program opens when they are first needed.
#   cmake -DPROGRAM=path/to/linkmeter -DLIBRARY=Qt6Multimedia -P NoLibraryLink.cmake
file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${PROGRAM}
    RESOLVED_DEPENDENCIES_VAR resolved
    UNRESOLVED_DEPENDENCIES_VAR unresolved)
set(widgets_seen FALSE)
foreach(library IN LISTS resolved unresolved)
  if(library MATCHES "${LIBRARY}")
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
