# Read by cpack before it builds the Debian package. The program loads Qt Widgets, Qt Gui and
# libcurl only through the window module it carries inside itself, so dpkg-shlibdeps on the
# installed program alone would leave them out; it reads the module the build left as well,
# in one run, so that each library appears once with the highest version either file needs.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# dpkg-shlibdeps insists on a debian/control beside it, though it reads nothing from it here.
set(work "${vantelo_shlibdeps_folder}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")

set(arguments)
foreach(binary IN LISTS vantelo_binaries)
  list(APPEND arguments "-e${binary}")
endforeach()
execute_process(COMMAND dpkg-shlibdeps -O ${arguments}
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE substitution
  RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-shlibdeps failed on ${vantelo_binaries}")
endif()
string(REGEX REPLACE "^shlibs:Depends=" "" CPACK_DEBIAN_PACKAGE_DEPENDS "${substitution}")
