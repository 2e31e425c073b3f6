# Run by cpack on the staged files, before it makes the package: the folders get the mode a
# package's folders need (0755), whatever the umask of whoever builds it. The files' modes are
# install()'s own and stay as they are.
file(CHMOD_RECURSE "${CPACK_TEMPORARY_DIRECTORY}"
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
