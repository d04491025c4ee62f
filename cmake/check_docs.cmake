# Fails when a document names a source, content or script file that is not in
# the tree, so the design documents cannot drift from the code unnoticed.
#
#   cmake -DROOT=<source tree> -P check_docs.cmake
#
# A name with a folder must be the end of some file's path (so "core/prefs.h"
# matches platform/engine/core/prefs.h); a bare name must be some file's name.
# Names holding a pattern ("*", "<name>"), and names in code blocks or in
# double quotes (examples, messages), are not taken as files.
cmake_policy(SET CMP0007 NEW)
if(NOT ROOT)
  message(FATAL_ERROR "check_docs: give -DROOT=<source tree>")
endif()

file(GLOB_RECURSE tree RELATIVE "${ROOT}" LIST_DIRECTORIES false
     "${ROOT}/*")
list(FILTER tree EXCLUDE REGEX "^(build[^/]*|\\.git)/")
set(paths "")
set(names "")
foreach(f IN LISTS tree)
  string(APPEND paths "|/${f}|")
  get_filename_component(n "${f}" NAME)
  string(APPEND names "|${n}|")
endforeach()

file(GLOB docs "${ROOT}/docs/*.md")
list(APPEND docs "${ROOT}/README.md")
set(problems 0)
set(ext "h|cpp|json|md|sh|py|norra|txt|tsv|cmake")
foreach(doc IN LISTS docs)
  if(NOT EXISTS "${doc}")
    continue()
  endif()
  file(READ "${doc}" text)
  string(REPLACE ";" " " text "${text}")
  string(REGEX REPLACE "```[^`]*```" "" text "${text}")
  string(REGEX REPLACE "\"[^\"\n]*\"" "" text "${text}")
  string(REGEX MATCHALL "[A-Za-z0-9_./<>*-]+\\.(${ext})([^A-Za-z0-9_]|$)" found "${text}")
  list(REMOVE_DUPLICATES found)
  file(RELATIVE_PATH shown "${ROOT}" "${doc}")
  foreach(token IN LISTS found)
    string(REGEX REPLACE "[^A-Za-z0-9_]$" "" token "${token}")
    string(REGEX REPLACE "^[./]+" "" token "${token}")
    if(token MATCHES "[*<>]" OR token STREQUAL "")
      continue()
    endif()
    if(token MATCHES "/")
      string(FIND "${paths}" "/${token}|" at)
    else()
      string(FIND "${names}" "|${token}|" at)
    endif()
    if(at EQUAL -1)
      message("${shown} names ${token}, which is not in the tree")
      math(EXPR problems "${problems} + 1")
    endif()
  endforeach()
endforeach()

if(problems GREATER 0)
  message(FATAL_ERROR "check_docs: ${problems} problem(s)")
endif()
message("check_docs: every file the documents name is in the tree")
