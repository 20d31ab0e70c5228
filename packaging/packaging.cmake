# Install rules (cmake --install) and the Debian package built from them (cpack).

# The shipped defaults: every settings file of data/ and the licence. The first start fills
# each user's program folder from share/jorvhtml.
install(FILES ${JORV_DATA_FILES} DESTINATION share/jorvhtml)

install(FILES packaging/jorvhtml.desktop DESTINATION share/applications)
install(FILES packaging/org.jorvhtml.JorvHTML.metainfo.xml DESTINATION share/metainfo)
install(FILES data/icons/jorvhtml.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES packaging/copyright DESTINATION share/doc/jorvhtml)

# PNG icons for the desktops and software centres that want pixels, drawn from the SVG.
add_executable(svgtopng packaging/svgtopng.cpp)
target_link_libraries(svgtopng PRIVATE Qt6::Gui)
set(icon_pngs)
foreach(size 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/jorvhtml.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND svgtopng ${PROJECT_SOURCE_DIR}/data/icons/jorvhtml.svg ${png} ${size}
    DEPENDS svgtopng ${PROJECT_SOURCE_DIR}/data/icons/jorvhtml.svg
    VERBATIM)
  install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_target(jorvicons ALL DEPENDS ${icon_pngs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME jorvhtml)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "JorvHTML developers")
set(CPACK_PACKAGE_CONTACT "JorvHTML developers <jorvhtml@jorvhtml.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for web page source (HTML, CSS, JavaScript, PHP, XML)")
set(CPACK_PACKAGE_DESCRIPTION
  "JorvHTML edits HTML, CSS, JavaScript, PHP and XML files in tabs with syntax highlighting,\n"
  "inserts markup from a configurable toolbar and small tool windows, checks, reformats and\n"
  "compresses markup and previews pages in a built-in browser. The interface is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REPLACE ";" ", " CPACK_DEBIAN_PACKAGE_DEPENDS "${JORV_PLUGIN_PACKAGES}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "adwaita-icon-theme, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://jorvhtml.org/)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
