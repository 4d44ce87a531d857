# The include check, run by ctest as `cmake -P`:  -DSOURCE_ROOT=<the repository's src folder>
# Third-party window, GL, sound and UI libraries are private to the platform back ends: the
# game's folders (everything outside platform/) include none of them, and neither does any
# public platform header. A back end's own `detail/` headers may, and only that back end's
# files include them. The physics and network libraries (Bullet, ENet) stay inside platform/.
# So does the data-file parser, and no public platform header includes it either (game code
# reads its files through platform/data/DataTree.h);
# the command-line parser is for platform/, launch/ and the programs' own main() in app/ (the
# server's, which links only the network library, reads its command line there).
set(thirdParty "#include [<\"](SDL|epoxy/|AL/|GL/|imgui|backends/imgui)")
set(platformOnly "#include [<\"](bt[A-Z][A-Za-z]*\\.h|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|enet/)")
set(dataParser "#include [<\"]toml\\+\\+/")
set(commandLineParser "#include [<\"]CLI/")
set(problems)

file(GLOB_RECURSE files ${SOURCE_ROOT}/*.h ${SOURCE_ROOT}/*.cpp)
foreach(file ${files})
  file(RELATIVE_PATH relative ${SOURCE_ROOT} ${file})
  set(public TRUE)
  if(relative MATCHES "^platform/" AND (relative MATCHES "\\.cpp$" OR relative MATCHES "/detail/"))
    set(public FALSE)
  endif()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "#include " line "${line}")
    if(public AND line MATCHES "${thirdParty}")
      list(APPEND problems "${relative}: ${line}")
    endif()
    if(NOT relative MATCHES "^platform/" AND line MATCHES "${platformOnly}")
      list(APPEND problems "${relative}: ${line} (physics and network libraries stay in platform/)")
    endif()
    if(public AND line MATCHES "${dataParser}")
      list(APPEND problems "${relative}: ${line} (the data-file parser stays in platform/'s own files)")
    endif()
    if(NOT relative MATCHES "^(platform|launch|app)/" AND line MATCHES "${commandLineParser}")
      list(APPEND problems "${relative}: ${line} (the command-line parser stays in platform/, launch/ and app/)")
    endif()
    if(line MATCHES "#include \"(.+)/detail/")
      string(LENGTH "${CMAKE_MATCH_1}/" ownerLength)
      string(SUBSTRING "${relative}" 0 ${ownerLength} prefix)
      if(NOT prefix STREQUAL "${CMAKE_MATCH_1}/")
        list(APPEND problems "${relative}: ${line} (private to ${CMAKE_MATCH_1})")
      endif()
    endif()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "Third-party libraries leak out of the platform back ends:\n  ${report}")
endif()
message(STATUS "Game folders and public platform headers include no SDL, GL, OpenAL or ImGui; game folders no Bullet, ENet or data-file parser, and only launch/ and app/ the command-line parser")
