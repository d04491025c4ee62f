# What `cmake --install` puts under the prefix, and how the programs find the
# shipped content, installed or in a build folder. The layout (GNUInstallDirs):
#
#   bin/norra, bin/norra-bundle            the programs
#   lib/libnorra_<unit>.a                  the libraries
#   include/norra/<source path>.h          their headers, included as in the source
#                                          tree: "framework/app/app_manager.h"
#   share/norra/content/                   the shipped content
#   lib/cmake/norra/                       the package: find_package(norra), then
#                                          link norra::<unit> (norra::app for all)
#
# The top-level CMakeLists.txt calls, once its targets exist:
#
#   norra_program_content(CONTENT content PROGRAMS norra norra-bundle)
#   norra_install_targets(<library targets...> norra norra-bundle)
#   norra_install_headers(<source folders...>)
#   norra_install_content(content)

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NORRA_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/norra")
set(NORRA_INSTALL_CONTENTDIR "${CMAKE_INSTALL_DATADIR}/norra/content")
set(NORRA_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/norra")

# Lets each program find the content without a source path compiled in: an
# installed program looks at the content folder relative to its own (the same
# under any prefix); in the build folder a file "norra-content-path" beside the
# program names the source tree's content. That file is never installed.
function(norra_program_content)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "CONTENT" "PROGRAMS")
  if(NOT arg_CONTENT OR NOT arg_PROGRAMS)
    message(FATAL_ERROR "norra_program_content(CONTENT <folder> PROGRAMS <targets...>)")
  endif()
  get_filename_component(content "${arg_CONTENT}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  file(RELATIVE_PATH beside "${CMAKE_INSTALL_FULL_BINDIR}"
       "${CMAKE_INSTALL_FULL_DATADIR}/norra/content")
  set(folders "")
  foreach(program IN LISTS arg_PROGRAMS)
    target_compile_definitions(${program} PRIVATE NORRA_CONTENT_FROM_PROGRAM="${beside}")
    # One file per output folder: programs built into the same folder share it.
    get_target_property(folder ${program} RUNTIME_OUTPUT_DIRECTORY)
    if(NOT folder)
      get_target_property(folder ${program} BINARY_DIR)
    endif()
    if(NOT folder IN_LIST folders)
      list(APPEND folders "${folder}")
      file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${program}>/norra-content-path"
           CONTENT "${content}\n")
    endif()
  endforeach()
endfunction()

# Installs the programs among `targets` into bin/ and the libraries into lib/,
# exported as norra::<name> (a target's EXPORT_NAME, else its name less "norra_")
# with their link dependencies, and the package files that find them again. A
# library gives its headers' installed folder as its include directory with
# $<INSTALL_INTERFACE:include/norra> (its build one in $<BUILD_INTERFACE:...>).
# Call it once, with every target to install.
function(norra_install_targets)
  get_property(called GLOBAL PROPERTY NORRA_INSTALL_TARGETS_CALLED)
  if(called)
    message(FATAL_ERROR "norra_install_targets: call it once, with every target to install")
  endif()
  set_property(GLOBAL PROPERTY NORRA_INSTALL_TARGETS_CALLED TRUE)

  set(programs "")
  set(libraries "")
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    else()
      list(APPEND libraries ${target})
      get_target_property(name ${target} EXPORT_NAME)
      if(NOT name)
        string(REGEX REPLACE "^norra_" "" name "${target}")
        set_target_properties(${target} PROPERTIES EXPORT_NAME "${name}")
      endif()
    endif()
  endforeach()

  if(programs)
    install(TARGETS ${programs} RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  endif()
  if(libraries)
    install(TARGETS ${libraries} EXPORT norraTargets
            ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
            LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
            RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
    install(EXPORT norraTargets NAMESPACE norra:: DESTINATION "${NORRA_INSTALL_CMAKEDIR}")
  endif()

  configure_package_config_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/norraConfig.cmake.in"
                                "${PROJECT_BINARY_DIR}/norraConfig.cmake"
                                INSTALL_DESTINATION "${NORRA_INSTALL_CMAKEDIR}"
                                PATH_VARS NORRA_INSTALL_CONTENTDIR)
  install(FILES "${PROJECT_BINARY_DIR}/norraConfig.cmake" DESTINATION "${NORRA_INSTALL_CMAKEDIR}")
endfunction()

# Installs every header (*.h) under the given source folders into include/norra/,
# each at its path from the project's root, which is how the code includes it. A
# folder inside another listed one is covered by it.
function(norra_install_headers)
  set(folders "")
  foreach(folder IN LISTS ARGN)
    get_filename_component(abs "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND folders "${abs}")
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    set(inside FALSE)
    foreach(other IN LISTS folders)
      string(FIND "${folder}/" "${other}/" at)
      if(NOT other STREQUAL folder AND at EQUAL 0)
        set(inside TRUE)
      endif()
    endforeach()
    if(inside)
      continue()
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${folder}/*.h")
    # One rule per folder, so each header keeps its path.
    set(dirs "")
    foreach(header IN LISTS headers)
      get_filename_component(dir "${header}" DIRECTORY)
      list(APPEND dirs "${dir}")
    endforeach()
    list(REMOVE_DUPLICATES dirs)
    foreach(dir IN LISTS dirs)
      set(here "")
      foreach(header IN LISTS headers)
        get_filename_component(hdir "${header}" DIRECTORY)
        if(hdir STREQUAL dir)
          list(APPEND here "${header}")
        endif()
      endforeach()
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${dir}")
      install(FILES ${here} DESTINATION "${NORRA_INSTALL_INCLUDEDIR}/${rel}")
    endforeach()
  endforeach()
endfunction()

# Installs the shipped content folder as share/norra/content.
function(norra_install_content folder)
  get_filename_component(abs "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  install(DIRECTORY "${abs}/" DESTINATION "${NORRA_INSTALL_CONTENTDIR}")
endfunction()
