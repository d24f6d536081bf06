# The installed game and its Debian package (cpack -G DEB, or scripts/package for the release).
# The binary goes to /usr/games, the packaged data to /usr/share/spiritpod, which the binary finds
# from its own place (../share/spiritpod); saves stay in the player's XDG data directory.
install(TARGETS spiritpod RUNTIME DESTINATION games)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/spiritpod)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/spiritpod.desktop DESTINATION share/applications)
foreach(size 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/spiritpod.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spiritpod)
set(CPACK_PACKAGE_VENDOR "Spirit Pod team")
set(CPACK_PACKAGE_CONTACT "Spirit Pod team <spiritpod@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D monster-capture game for portrait screens")
set(CPACK_PACKAGE_DESCRIPTION
    "Catch wild monsters with a capture beam, fight with them from capture cubes, grow them and send them to work in a home land.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Stripped: the exported symbols (ENABLE_EXPORTS) still name the functions of a crash backtrace.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links (SDL2, Bullet, Recast/Detour, SQLite, FreeType, ...) become
# dependencies through dpkg-shlibdeps; what it only loads at run time or reads is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
