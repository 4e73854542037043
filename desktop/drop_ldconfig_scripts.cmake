# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack after it built the packages (CPACK_POST_BUILD_SCRIPTS).
#
# CPack gives a package postinst and postrm scripts that call ldconfig whenever it
# holds a shared library anywhere under /usr/lib, private ones included. The
# player's libraries sit in /usr/lib/morvelo, outside the linker's search path,
# and the program finds them through its RUNPATH, so ldconfig has nothing to do
# for them; and a postrm keeps the package in dpkg's "rc" state after apt-get
# remove. Each package is rebuilt without the two scripts.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree "${deb}.tree")
  file(REMOVE_RECURSE "${tree}")
  execute_process(COMMAND dpkg-deb -R "${deb}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE "${tree}/DEBIAN/postinst" "${tree}/DEBIAN/postrm")
  execute_process(COMMAND dpkg-deb --root-owner-group -b "${tree}" "${deb}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE "${tree}")
endforeach()
