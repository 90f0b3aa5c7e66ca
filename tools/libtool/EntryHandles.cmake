# Writes the header of library entry handles from the library's manifest (cmake -P, at build time):
# one constant per entry in the namespace Entry, named after the entry's file ("pneumatik/wegeventile/
# 32-drucktaster-feder.txt" becomes Entry::PneumatikWegeventile32DrucktasterFeder) and holding its German
# name. The sample recipes name entries only through these, so a misspelt or removed entry fails to
# compile. The header is rewritten only when its text changes, so the recipes compile again only then.
#   cmake -DMANIFEST=<manifest.tsv> -DOUT=<header> -P EntryHandles.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${MANIFEST}" manifest)
# A semicolon separates CMake's list items; it is kept aside while the text is split into lines and
# columns.
string(REPLACE ";" "@semicolon@" manifest "${manifest}")
string(REPLACE "\r" "" manifest "${manifest}")
string(REPLACE "\n" ";" lines "${manifest}")
set(handles "")
set(names "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^entry\t")
        continue()
    endif()
    string(REPLACE "\t" ";" columns "${line}")
    list(GET columns 2 german)
    list(GET columns 5 file)
    string(REGEX REPLACE "\\.[^./]*$" "" stem "${file}")
    string(REGEX MATCHALL "[A-Za-z0-9]+" words "${stem}")
    set(name "")
    foreach(word IN LISTS words)
        string(SUBSTRING "${word}" 0 1 first)
        string(SUBSTRING "${word}" 1 -1 rest)
        string(TOUPPER "${first}" first)
        string(APPEND name "${first}${rest}")
    endforeach()
    if(name STREQUAL "" OR name MATCHES "^[0-9]")
        message(FATAL_ERROR "${MANIFEST}: the file \"${file}\" gives no name for its entry's handle")
    endif()
    if(name IN_LIST names)
        message(FATAL_ERROR "${MANIFEST}: two entries' files give the handle name ${name}")
    endif()
    list(APPEND names "${name}")
    string(REPLACE "@semicolon@" ";" german "${german}")
    string(REPLACE "\\" "\\\\" literal "${german}")
    string(REPLACE "\"" "\\\"" literal "${literal}")
    string(APPEND handles "inline constexpr TEntryHandle ${name}{\"${literal}\"};\n")
endforeach()
set(header "// Made by the build from the library's manifest (tools/libtool/EntryHandles.cmake); not to be edited.
// One handle per entry of the system part library, named after the entry's file.
#pragma once

#include \"tools/libtool/EntryHandle.h\"

namespace Entry {
${handles}} // namespace Entry
")
set(old "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL header)
    file(WRITE "${OUT}" "${header}")
endif()
