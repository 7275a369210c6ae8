# Install step for the manual pages and the changelog (install(SCRIPT) of
# the top-level CMakeLists.txt, whose install code sets before it:
#   VESPERA_SOURCE_DIR, VESPERA_BINARY_DIR, VESPERA_VERSION, VESPERA_GZIP,
#   VESPERA_DATADIR, VESPERA_MANDIR, VESPERA_DOCDIR (the GNUInstallDirs
#   folders, relative to the prefix unless the builder made them absolute).
#
# The pages name the installed data folder, which depends on the prefix of
# this install, not the one the build was configured with: CPack installs
# into /usr, `cmake --install --prefix DIR` into DIR. So they are filled in
# here, with the CMAKE_INSTALL_PREFIX of the running install, and compressed
# as Debian ships them: gzip -9n stores neither a name nor a time, so the
# same page always gives the same bytes.

function(vespera_full_dir out dir)
  if(IS_ABSOLUTE "${dir}")
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_INSTALL_PREFIX}/${dir}" PARENT_SCOPE)
  endif()
endfunction()

# A path as roff text inside a double-quoted argument: a backslash would
# start an escape, a plain hyphen may be set as a typographic hyphen that
# does not survive copying into a shell, and a double quote would end the
# argument.
function(vespera_roff_path out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "\"" "\\(dq" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# mode: @ONLY to fill the page in, COPYONLY to take the file as it is.
function(vespera_install_gzipped source name mode destination)
  configure_file("${source}" "${stage}/${name}" ${mode})
  execute_process(COMMAND "${VESPERA_GZIP}" -9nf "${stage}/${name}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${stage}/${name}: ${status}")
  endif()
  file(INSTALL DESTINATION "${destination}" TYPE FILE
       PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
       FILES "${stage}/${name}.gz")
  # file(INSTALL) lists what it installs for install_manifest.txt in this
  # function's scope.
  set(CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_MANIFEST_FILES}" PARENT_SCOPE)
endfunction()

vespera_full_dir(datadir "${VESPERA_DATADIR}")
vespera_full_dir(mandir "${VESPERA_MANDIR}")
vespera_full_dir(docdir "${VESPERA_DOCDIR}")

# Installs into other roots or prefixes may run at the same time from one
# build (the tests do); each gets its own staging folder.
string(SHA1 key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(stage "${VESPERA_BINARY_DIR}/install-pages/${key}")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")

# The names the pages use: @VERSION@ and @DATADIR@.
set(VERSION "${VESPERA_VERSION}")
vespera_roff_path(DATADIR "${datadir}/vespera")
foreach(page vespera vespera-render vespera-showers vespera-watch)
  vespera_install_gzipped("${VESPERA_SOURCE_DIR}/packaging/${page}.1" ${page}.1 @ONLY "${mandir}/man1")
endforeach()
# The changelog of a native Debian package is changelog.gz.
vespera_install_gzipped("${VESPERA_SOURCE_DIR}/packaging/changelog" changelog COPYONLY "${docdir}")

file(REMOVE_RECURSE "${stage}")
