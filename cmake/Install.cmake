# Installing and packaging: `cmake --install` lays the game out the way a desktop expects, and
# CPack turns the same layout into a Debian package.
#
#   <prefix>/bin/ceria                                       the game
#   <prefix>/bin/ceria-questions                             the question-list checker and converter
#   <prefix>/share/ceria/assets/...                          its assets (fonts: links into the
#                                                            system's font packages)
#   <prefix>/share/applications/org.ceria.matematik.desktop  the menu entry
#   <prefix>/share/icons/hicolor/scalable/apps/org.ceria.matematik.svg
#
# The game finds its assets relative to its own place (the POSIX backend), so the prefix chosen at
# install time is never compiled in; only the relative step from bin/ to the assets is.
include(GNUInstallDirs)

set(CERIA_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/ceria/assets)
file(RELATIVE_PATH CERIA_ASSETS_FROM_BINARY ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CERIA_INSTALL_ASSETS_DIR})
target_compile_definitions(ceria_posix PRIVATE CERIA_ASSETS_FROM_BINARY="${CERIA_ASSETS_FROM_BINARY}")

set(CERIA_APP_ID org.ceria.matematik)

if(TARGET ceria)
  install(TARGETS ceria RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Teachers check and convert their lists with the game they teach with.
if(TARGET ceria-questions)
  install(TARGETS ceria-questions RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CERIA_INSTALL_ASSETS_DIR}
        PATTERN README.md EXCLUDE)
# The fonts stay the Debian packages' own files (the package depends on them); the assets folder
# holds links to them, as the build tree holds copies.
foreach(font ${CERIA_SYSTEM_FONTS})
  if(EXISTS ${font})
    get_filename_component(name ${font} NAME)
    install(CODE "
      set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CERIA_INSTALL_ASSETS_DIR}/fonts/${name}\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CERIA_INSTALL_ASSETS_DIR}/fonts\")
      message(STATUS \"Installing: \${link} -> ${font}\")
      file(CREATE_LINK \"${font}\" \"\${link}\" SYMBOLIC)")
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CERIA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${CERIA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package: `cpack --config build/<preset>/CPackConfig.cmake` (see the README). The
# libraries' dependencies are read from the binary (dpkg-shlibdeps); the fonts are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ceria)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Ceria developers <ceria@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Mathematics game for Malay-speaking primary pupils")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ceria)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-sil-andika, fonts-dejavu-core, fonts-hosny-amiri")
set(CPACK_STRIP_FILES ON)
include(CPack)

# Tests that install the built tree into a temporary root (with `cmake --install`, and from the
# package) and start the game headless from there, with no build folder in reach.
if(CERIA_TESTS AND TARGET ceria AND NOT CMAKE_CROSSCOMPILING)
  add_test(NAME install.StartsHeadlessFromATemporaryPrefix
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install ${CMAKE_BINARY_DIR})
  add_test(NAME install.StartsHeadlessFromTheDebianPackage
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install ${CMAKE_BINARY_DIR} --deb)
  set_tests_properties(install.StartsHeadlessFromATemporaryPrefix
                       install.StartsHeadlessFromTheDebianPackage PROPERTIES TIMEOUT 120)
endif()
