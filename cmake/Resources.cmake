# What the program ships beside itself. The build puts it in <build>/resources, beside the
# binary, wherever the build directory is; an install puts it in <prefix>/share/tamberlocke.
# The user's manual (docs/manual) and the desktop icon (from the logo) are made during the build.
set(TL_RESOURCES_DIR ${CMAKE_BINARY_DIR}/resources)
set(TL_MANUAL_SOURCE ${CMAKE_SOURCE_DIR}/docs/manual/manual.md)
set(TL_MANUAL_PDF "${TL_RESOURCES_DIR}/Parts/Tamberlocke Users Manual.pdf")
set(TL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(TL_ICON_SIZES 48 128 256)

add_subdirectory(${CMAKE_SOURCE_DIR}/tools ${CMAKE_BINARY_DIR}/tools)

set(shipped)
foreach(f brindlelogo.pict)
  add_custom_command(OUTPUT ${TL_RESOURCES_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/resources/${f} ${TL_RESOURCES_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/resources/${f}
    COMMENT "Copying ${f} into the build's resources")
  list(APPEND shipped ${TL_RESOURCES_DIR}/${f})
endforeach()

set(icons)
foreach(size ${TL_ICON_SIZES})
  set(icon ${TL_ICON_DIR}/${size}x${size}/tamberlocke.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TL_ICON_DIR}/${size}x${size}
    COMMAND tl_appicon ${CMAKE_SOURCE_DIR}/resources/brindlelogo.pict ${icon} ${size}
    DEPENDS tl_appicon ${CMAKE_SOURCE_DIR}/resources/brindlelogo.pict
    COMMENT "Making the ${size}x${size} icon")
  list(APPEND icons ${icon})
endforeach()

add_custom_command(OUTPUT ${TL_MANUAL_PDF}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TL_RESOURCES_DIR}/Parts
  COMMAND tl_manualpdf ${TL_MANUAL_SOURCE} ${TL_MANUAL_PDF} logo.png=${TL_ICON_DIR}/128x128/tamberlocke.png
  DEPENDS tl_manualpdf ${TL_MANUAL_SOURCE} ${TL_ICON_DIR}/128x128/tamberlocke.png
  COMMENT "Making the user's manual")

add_custom_target(tl_resources ALL DEPENDS ${shipped} ${icons} ${TL_MANUAL_PDF})
add_dependencies(tamberlocke tl_resources)

install(DIRECTORY ${TL_RESOURCES_DIR}/ DESTINATION share/tamberlocke)
install(FILES resources/tamberlocke.desktop DESTINATION share/applications)
install(FILES resources/tamberlocke-mime.xml DESTINATION share/mime/packages RENAME tamberlocke.xml)
foreach(size ${TL_ICON_SIZES})
  install(FILES ${TL_ICON_DIR}/${size}x${size}/tamberlocke.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
