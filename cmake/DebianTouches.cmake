# Runs inside cpack after the install rules have filled the staging tree and
# before the package is made: Debian ships manual pages and the changelog
# compressed with gzip -9n (no name or time stamp, so the same build gives the
# same package).
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT IS_DIRECTORY "${root}/share")
  message(FATAL_ERROR "DebianTouches: no staged tree under ${root}")
endif()

find_program(gzip gzip REQUIRED)
function(compress file)
  execute_process(COMMAND ${gzip} -9nf "${file}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "DebianTouches: gzip ${file} failed (${status})")
  endif()
endfunction()

file(GLOB pages "${root}/share/man/man*/*.[0-9]" "${root}/share/man/*/man*/*.[0-9]")
foreach(page ${pages})
  compress("${page}")
endforeach()

# A native package's changelog: this version, dated with its release.
execute_process(COMMAND date -u -R -d "${CPACK_ZANDRIK_RELEASE_DATE}"
                OUTPUT_VARIABLE released OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "DebianTouches: the release date '${CPACK_ZANDRIK_RELEASE_DATE}' is not a date")
endif()
set(changelog "${root}/share/doc/${CPACK_PACKAGE_NAME}/changelog")
file(WRITE "${changelog}"
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n\n"
     "  * Release ${CPACK_PACKAGE_VERSION}.\n\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${released}\n")
compress("${changelog}")
