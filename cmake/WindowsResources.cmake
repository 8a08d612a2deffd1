include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)

# Renders the logo into `output`, a .ico of the eight sizes Windows picks from for icon 101.
function(corvanta_windows_icon output)
  set(tool $<TARGET_FILE:corvanta_icontool>)
  if(CMAKE_HOST_WIN32)
    # The tool runs from the build tree, before Qt's libraries are deployed beside it.
    set(tool ${CMAKE_COMMAND} -E env "PATH=$<TARGET_FILE_DIR:Qt6::Core>;$ENV{PATH}" ${tool})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${tool} ico ${CORVANTA_LOGO_SVG} ${output} 16 20 24 32 40 48 64 256
    DEPENDS corvanta_icontool ${CORVANTA_LOGO_SVG} VERBATIM)
endfunction()

# Adds the program's Windows resources to a target: icon 101 (a .ico file), the version record of
# `version` (three parts) with CORVANTA_BUILD_NUMBER, and the manifest. MSVC's linker embeds a
# manifest given as a source itself; with MinGW the resource script carries it.
function(corvanta_windows_resources target icon version)
  set(sources ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../host/windows)
  set(manifest ${sources}/corvantaapi.manifest)
  if(MSVC)
    set(CORVANTA_RC_MANIFEST "")
    target_sources(${target} PRIVATE ${manifest})
  else()
    set(CORVANTA_RC_MANIFEST "CREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${manifest}\"")
  endif()
  set(CORVANTA_RC_ICON ${icon})
  string(REPLACE "." "," CORVANTA_RC_VERSION_COMMAS "${version}.${CORVANTA_BUILD_NUMBER}")
  set(CORVANTA_RC_VERSION_TEXT "${version}+${CORVANTA_BUILD_NUMBER}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${sources}/corvantaapi.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${icon};${manifest}")
endfunction()
