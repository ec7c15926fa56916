# Runs at install time. The desktop finds a new MIME type, desktop entry or
# icon only through its caches, so a plain install refreshes them under the
# prefix. A staged install (DESTDIR set, as a package build does) leaves that
# to the package's own triggers, and a missing tool is only mentioned.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()

set(share "${CMAKE_INSTALL_PREFIX}/${zandrik_datadir}")

function(zandrik_refresh tool)
  find_program(program ${tool} NO_CACHE)
  if(NOT program)
    message(STATUS "${tool} is not installed; its cache under ${share} was not refreshed")
    return()
  endif()
  # XDG_DATA_DIRS names the prefix so the tools do not warn when it is not one
  # of the directories the desktop searches.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env "XDG_DATA_DIRS=${share}" ${program} ${ARGN}
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(WARNING "${tool} ${ARGN} failed (${status}); the files are installed, the cache is not")
  endif()
endfunction()

zandrik_refresh(update-mime-database "${share}/mime")
zandrik_refresh(update-desktop-database -q "${share}/applications")
zandrik_refresh(gtk-update-icon-cache -q -t -f "${share}/icons/hicolor")
