# The layering check, run by ctest as `cmake -P`:
#   -DARCHIVES=<the simulation's static libraries>  -DPROBE=<program linked against them alone>
#   -DCLOSURE=<file of every library the simulation's link interface pulls in>
#   -DSOURCES=<the simulation's source folders>
# (lists separated by "|").
# The simulation must reach none of the window (SDL), GL (epoxy), sound (OpenAL) or UI (ImGui)
# libraries: not in its code, not in its link interface, not in what a program built on it
# loads, and not through an include of the window-side platform or game folders.
set(problems)
string(REPLACE "|" ";" ARCHIVES "${ARCHIVES}")
string(REPLACE "|" ";" SOURCES "${SOURCES}")

# Runs `command` on `file` and reports each line of its output that matches `pattern`.
function(report_matching_lines file pattern what)
  execute_process(COMMAND ${ARGN} ${file} OUTPUT_VARIABLE output RESULT_VARIABLE failed)
  set(found ${problems})
  if(failed)
    list(APPEND found "${ARGN} could not read ${file}")
  endif()
  string(REPLACE "\n" ";" output "${output}")
  foreach(line ${output})
    if(line MATCHES "${pattern}")
      string(STRIP "${line}" line)
      list(APPEND found "${what} ${line}")
    endif()
  endforeach()
  set(problems ${found} PARENT_SCOPE)
endfunction()

foreach(archive ${ARCHIVES})
  report_matching_lines(${archive} "^ +U (SDL_|epoxy_|gl[A-Z]|alc?[A-Z]|ImGui)" "${archive} needs" nm -u -C)
endforeach()
report_matching_lines(${PROBE} "lib(SDL2|epoxy|openal|GL|imgui)" "a program on the simulation alone loads" ldd)

set(windowLibrary "(SDL2|[Ee]poxy|EPOXY|[Ii]m[Gg]ui|IMGUI|[Oo]pen[Aa][Ll]|OPENAL|OpenGL|libGL)")
file(STRINGS ${CLOSURE} linked)
foreach(library ${linked})
  if(library MATCHES "${windowLibrary}")
    list(APPEND problems "the simulation's link interface pulls in ${library}")
  endif()
endforeach()

set(windowInclude "#include [<\"](SDL|epoxy/|AL/|GL/|imgui|backends/|platform/(render|ui)/|platform/audio/openal/|platform/input/sdl/|presentation/|menus/|online/|scenes/|launch/|ads/)")
foreach(folder ${SOURCES})
  file(GLOB_RECURSE files ${folder}/*.h ${folder}/*.cpp)
  foreach(file ${files})
    if(file MATCHES "/src/platform/(audio/openal|input/sdl)/")
      continue()
    endif()
    file(STRINGS ${file} includes REGEX "^#include ")
    foreach(line ${includes})
      if(line MATCHES "${windowInclude}")
        list(APPEND problems "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " report)
  message(FATAL_ERROR "The simulation reaches the window side:\n  ${report}")
endif()
message(STATUS "The simulation links none of SDL, GL, OpenAL or ImGui")
