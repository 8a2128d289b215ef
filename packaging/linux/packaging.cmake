# SPDX-FileCopyrightText: 2026 The Debt-to-Income Ratio developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Linux: desktop integration and the Debian package.
set(icons ${PROJECT_SOURCE_DIR}/app/icons)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${DTI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${DTI_APP_ID}.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${DTI_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${DTI_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 256)
  install(FILES ${icons}/dti-calculator-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${DTI_APP_ID}.png)
endforeach()
install(FILES ${icons}/dti-calculator.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${DTI_APP_ID}.svg)

# The manual page and the changelog, compressed as Debian wants them:
# gzip -n keeps no name or time, so the bytes depend on the text alone.
execute_process(COMMAND date -u -R -d "${DTI_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE DTI_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
# The manual page's FILES name the installed files under the prefix of the
# install (cmake --install --prefix, the package's /usr): the build's page,
# which the tests read, has the configured prefix, and the page installed
# is written as it is installed.
set(DTI_MAN_PREFIX ${CMAKE_INSTALL_PREFIX})
configure_file(${CMAKE_CURRENT_LIST_DIR}/dti-calculator.1.in dti-calculator.1 @ONLY)
set(DTI_MAN_PREFIX @DTI_MAN_PREFIX@)
configure_file(${CMAKE_CURRENT_LIST_DIR}/dti-calculator.1.in dti-calculator.1.in @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in copyright @ONLY)
set(compressed)
foreach(name changelog)
  add_custom_command(OUTPUT ${name}.gz
    COMMAND gzip -9nc ${name} > ${name}.gz
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} VERBATIM)
  list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz)
endforeach()
add_custom_target(packaging_docs ALL DEPENDS ${compressed})
# The page is written in a folder of each install's own, named by where it
# installs to: the tests install side by side, and two installs that
# shared one folder wrote and compressed the same file at once.
if(IS_ABSOLUTE "${CMAKE_INSTALL_MANDIR}")
  set(mandir "${CMAKE_INSTALL_MANDIR}")
else()
  set(mandir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}")
endif()
install(CODE "
  string(SHA1 own \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(dir [[${CMAKE_CURRENT_BINARY_DIR}]])
  string(APPEND dir /installing-\${own})
  file(READ [[${CMAKE_CURRENT_BINARY_DIR}/dti-calculator.1.in]] page)
  string(REPLACE [[@DTI_MAN_PREFIX@]] \"\${CMAKE_INSTALL_PREFIX}\" page \"\${page}\")
  file(WRITE \"\${dir}/dti-calculator.1\" \"\${page}\")
  execute_process(COMMAND gzip -9nf \"\${dir}/dti-calculator.1\" COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL DESTINATION \"${mandir}/man1\" TYPE FILE FILES \"\${dir}/dti-calculator.1.gz\")
  file(REMOVE_RECURSE \"\${dir}\")")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz ${CMAKE_CURRENT_BINARY_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DTI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt reaches a Wayland-only desktop through this plugin; X11 needs none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
