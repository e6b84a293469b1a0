# The Debian package, made by CPack (tools/package): the program, the help
# text, the manual page, the desktop entry and the shell completion under
# /usr, with the dependencies dpkg-shlibdeps finds from the shared libraries
# the program links.

set(RINGLORE_PACKAGE_MAINTAINER "The Ringlore developers <ringlore@example.org>" CACHE STRING
    "The Maintainer field of the Debian package")

if(RINGLORE_DEBIAN_PACKAGE)
  set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/ringlore)
  set(package_files ${CMAKE_CURRENT_BINARY_DIR}/debian)

  # The changelog's newest entry names the version being packaged.
  file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog changelog_top LIMIT_COUNT 1)
  if(NOT changelog_top MATCHES "^ringlore \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "dist/changelog begins with '${changelog_top}', not with an entry for ${PROJECT_VERSION}")
  endif()

  # The copyright file in Debian's machine-readable form, from LICENSE: its
  # copyright line and its permission text, indented, a blank line as " .".
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE license)
  if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE has no copyright line followed by the permission text")
  endif()
  set(holder ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" terms)
  string(REPLACE "\n\n" "\n.\n" terms "${terms}")
  string(REPLACE "\n" "\n " terms "${terms}")
  file(WRITE ${package_files}/copyright
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
       "Upstream-Name: Ringlore\n"
       "\n"
       "Files: *\n"
       "Copyright: ${holder}\n"
       "License: Expat\n"
       " ${terms}\n")

  # Compressed as Debian wants: the highest level and no name or time stamp
  # in the header, so that the same source gives the same package.
  foreach(pair "rlore.1;${CMAKE_CURRENT_BINARY_DIR}/rlore.1" "changelog;${CMAKE_CURRENT_SOURCE_DIR}/dist/changelog")
    list(GET pair 0 name)
    list(GET pair 1 source)
    add_custom_command(OUTPUT ${package_files}/${name}.gz
                       COMMAND ${CMAKE_COMMAND} -E copy ${source} ${package_files}/${name}
                       COMMAND gzip -9nf ${package_files}/${name}
                       DEPENDS ${source} VERBATIM)
  endforeach()
  add_custom_target(package_files ALL DEPENDS ${package_files}/rlore.1.gz ${package_files}/changelog.gz)

  install(FILES ${package_files}/rlore.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${package_files}/copyright ${package_files}/changelog.gz DESTINATION ${doc_dir})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ringlore)
set(CPACK_PACKAGE_VENDOR "The Ringlore developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen telephone directory and voice dialer")
# The extended description, in lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Ringlore keeps a telephone directory of up to 1000 entries (name, number,\n"
       "notes) in a full-screen, keyboard-driven list for the terminal. It finds,\n"
       "sorts and prints them, and dials the highlighted number on a Hayes-\n"
       "compatible modem while you lift the handset, or hands it to a command\n"
       "that dials a phone. Calls can be logged.\n"
       "\n"
       "It imports and exports vCard and CSV contacts, and has a month calendar,\n"
       "a calculator, area codes, time zones, a memo pad and hangman, each on one\n"
       "key. Its files keep the byte formats of the DOS program it began as, so a\n"
       "directory copied from a DOS disk works unchanged.\n"
       "\n"
       "A desktop entry makes it the handler of tel: links; bash and zsh complete\n"
       "its options.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RINGLORE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
