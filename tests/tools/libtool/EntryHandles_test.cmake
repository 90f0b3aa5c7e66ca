# The handles of the library entries (tools/libtool/EntryHandles.cmake), run as the build runs it: a name
# with quotes, a backslash and a semicolon comes through as the same C++ string, the file name becomes the
# handle's name, and two files that give one name are refused.
#   cmake -DSCRIPT=<EntryHandles.cmake> -DWORK=<folder> -P EntryHandles_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(make_handles manifestText resultVariable)
    file(WRITE "${WORK}/manifest.tsv" "${manifestText}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DMANIFEST=${WORK}/manifest.tsv -DOUT=${WORK}/LibraryEntries.h
                            -P ${SCRIPT}
                    RESULT_VARIABLE result ERROR_VARIABLE errors)
    set(${resultVariable} "${result}" PARENT_SCOPE)
    set(errors "${errors}" PARENT_SCOPE)
endfunction()

set(tab "\t")
string(ASCII 59 semicolon)
make_handles("folder${tab}Wurzel${tab}Root\r\nentry${tab}Wurzel${tab}Ventil \"groß\" a\\b${semicolon}c${tab}B${tab}-${tab}teile/3-2-ventil_x.txt${tab}TLSource${tab}sim${tab}gen:P01\r\n" result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "refused a good manifest: ${errors}")
endif()
file(READ "${WORK}/LibraryEntries.h" header)
string(FIND "${header}" "inline constexpr TEntryHandle Teile32VentilX{\"Ventil \\\"groß\\\" a\\\\b;c\"};" found)
if(found LESS 0)
    message(FATAL_ERROR "the handle is not as expected:\n${header}")
endif()

make_handles("folder${tab}Wurzel${tab}Root\nentry${tab}Wurzel${tab}A${tab}A${tab}-${tab}a-b.txt${tab}TLSource${tab}sim${tab}text\nentry${tab}Wurzel${tab}B${tab}B${tab}-${tab}a/b.txt${tab}TLSource${tab}sim${tab}text\n" result)
# CMake wraps a long message at its own width, which depends on the path: the words are compared unwrapped.
string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
if(result EQUAL 0 OR NOT errors MATCHES "two entries' files give the handle name AB")
    message(FATAL_ERROR "two entries with one handle name were not refused: ${errors}")
endif()
