# Run by CPack during its own install step (CPACK_INSTALL_SCRIPTS), once
# per generator: what only the Debian package carries.
#
# CPack runs this script with the configured CMAKE_INSTALL_PREFIX, not the
# packaging one, so places are made from the CPack variables: the package's
# contents are staged in CPACK_TEMPORARY_INSTALL_DIRECTORY under
# CPACK_PACKAGING_INSTALL_PREFIX.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")

# Every folder of the package 0755 whatever the packager's umask: the
# install makes its own folders so, but the prefix (/usr) is made by CPack.
set(dirs)
set(path "")
string(REPLACE "/" ";" parts "${prefix}")
foreach(part ${parts})
  string(APPEND path "/${part}")
  list(APPEND dirs "${path}")
endforeach()
list(APPEND dirs "${prefix}/share" "${prefix}/share/lintian" "${prefix}/share/lintian/overrides")
foreach(dir ${dirs})
  file(MAKE_DIRECTORY "${root}${dir}")
  file(CHMOD "${root}${dir}"
       PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)
endforeach()

# lintian reads the package's own overrides from there; a plain
# `cmake --install` has no use for them.
set(target "${root}${prefix}/share/lintian/overrides/${CPACK_PACKAGE_NAME}")
file(COPY_FILE "${CMAKE_CURRENT_LIST_DIR}/lintian-overrides" "${target}")
file(CHMOD "${target}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
