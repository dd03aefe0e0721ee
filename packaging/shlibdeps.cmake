# Read by cpack: the package's library dependencies, from the one program in it. CPack's own
# SHLIBDEPS would run file(1) on every one of the library's thousand files to find it.
if(CPACK_GENERATOR STREQUAL "DEB")
  find_program(TUTOR_SHLIBDEPS dpkg-shlibdeps REQUIRED)
  set(dir "${TUTOR_SHLIBDEPS_DIR}")
  file(MAKE_DIRECTORY "${dir}/debian")
  file(WRITE "${dir}/debian/control" "Source: ${CPACK_PACKAGE_NAME}\n\nPackage: ${CPACK_PACKAGE_NAME}\nArchitecture: any\n")
  execute_process(COMMAND "${TUTOR_SHLIBDEPS}" -O "${TUTOR_PROGRAM}"
                  WORKING_DIRECTORY "${dir}" OUTPUT_VARIABLE found ERROR_VARIABLE problems RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT found MATCHES "shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps failed on ${TUTOR_PROGRAM}: ${problems}")
  endif()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
  file(REMOVE_RECURSE "${dir}")
endif()
