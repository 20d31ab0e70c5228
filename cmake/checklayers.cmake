# Fails the build when a source file includes a header of a layer it may not use.
# Run as: cmake -DSOURCE_DIR=<src> -DSTAMP=<file> -P checklayers.cmake
#
# Layers, lowest first. A folder may include its own headers and those of the layers listed
# for it; every "core" subfolder is Qt Core only and sees the foundation, code processing and
# itself.
set(allowed_foundation foundation)
set(allowed_codeproc foundation codeproc)
set(allowed_widgets foundation widgets)
set(allowed_editor foundation codeproc widgets editor)
set(allowed_framework foundation codeproc widgets editor framework)
set(allowed_commands foundation codeproc widgets editor framework commands/core commands)
# Feature folders: the tool windows and the features still to come.
set(feature_layers foundation codeproc widgets editor framework commands/core commands)
# The installer is a program of its own: the foundation, the message box and itself.
set(allowed_installer foundation widgets installer/core installer)
set(allowed_workspace foundation codeproc widgets editor framework commands/core commands
    tools/core tools files/core files workspace/core workspace colour/core colour preview/core preview
    seo/core seo snippets/core snippets settings/core settings)

function(layer_of path out)
  string(REGEX MATCH "^([a-z]+)/core/" core "${path}")
  if(core)
    string(REGEX REPLACE "/$" "" core "${core}")
    set(${out} "${core}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[a-z]+" top "${path}")
  set(${out} "${top}" PARENT_SCOPE)
endfunction()

function(allowed_for layer out)
  if(layer MATCHES "/core$")
    set(${out} foundation codeproc ${layer} PARENT_SCOPE)
  elseif(DEFINED allowed_${layer})
    set(${out} ${allowed_${layer}} PARENT_SCOPE)
  else()
    set(${out} ${feature_layers} ${layer}/core ${layer} PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(problems "")
foreach(file ${sources})
  if(file MATCHES "^pch/")
    continue()
  endif()
  layer_of("${file}" layer)
  allowed_for("${layer}" allowed)
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue() # generated moc files and the like
    endif()
    # The main window's header is for its own files and the program entry only: features
    # get the feature context instead.
    if(header STREQUAL "workspace/mainwindow.h")
      get_filename_component(name "${file}" NAME)
      if(NOT name MATCHES "^mainwindow[a-z]*\\.(h|cpp)$" AND NOT name STREQUAL "main.cpp")
        string(APPEND problems "  ${file} includes the main window's header\n")
      endif()
      continue()
    endif()
    layer_of("${header}" target)
    list(FIND allowed "${target}" found)
    if(found EQUAL -1)
      string(APPEND problems "  ${file} (${layer}) includes ${header} (${target})\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes that cross the layers downward only rule:\n${problems}"
          "See ARCHITECTURE.md for what each layer may use.")
endif()
file(WRITE "${STAMP}" "layers checked\n")
