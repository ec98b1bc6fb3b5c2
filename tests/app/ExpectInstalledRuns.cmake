# Installs the build into a fresh prefix, moves the source tree's content out of reach by
# running from the prefix, and runs the installed game headless for a few frames.
set(prefix "${OUT_DIR}/install-prefix")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${err}")
endif()
foreach(f bin/zorbin share/zorbin/content/GameStaticData.json share/applications/org.zorbin.Zorbin.desktop
          share/metainfo/org.zorbin.Zorbin.metainfo.xml share/icons/hicolor/scalable/apps/org.zorbin.Zorbin.svg)
  if(NOT EXISTS "${prefix}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=ZORBIN_CONTENT_DIR "${prefix}/bin/zorbin" --headless --frames 30
                WORKING_DIRECTORY "${prefix}" RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game failed (${rc}): ${err}")
endif()
file(REMOVE_RECURSE "${prefix}")
