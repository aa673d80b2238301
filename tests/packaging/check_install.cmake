# Installs the build into a scratch prefix and checks that every installed file is there.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
  bin/dewvane
  share/applications/dewvane.desktop
  share/mime/packages/dewvane.xml
  share/metainfo/io.github.dewvane.Dewvane.metainfo.xml
  share/icons/hicolor/scalable/apps/dewvane.svg)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/dewvane.png)
endforeach()
foreach(f ${expected})
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "missing after install: ${f}")
  endif()
endforeach()
# The window library, in the folder the program looks in.
file(GLOB_RECURSE window_library ${PREFIX}/lib*/dewvane/libdewvane_window.so)
if(NOT window_library)
  message(FATAL_ERROR "missing after install: the window library lib.../dewvane/libdewvane_window.so")
endif()
message(STATUS "install tree complete: ${PREFIX}")
