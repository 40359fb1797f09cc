# What `cmake --install` gives: the library, its headers, a CMake package and a pkg-config file.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

install(TARGETS orvixopt EXPORT orvix INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY include/orvix TYPE INCLUDE)

# The stand-ins for a device's own libraries get a folder of their own, where they hide no real one from other programs.
set(stand_in_dir ${CMAKE_INSTALL_LIBDIR}/orvix)
set_target_properties(orvixopt PROPERTIES INSTALL_RPATH $ORIGIN/orvix)
foreach(stand_in orvix_no_opencl orvixdsp_stub)
  if(TARGET ${stand_in})
    install(TARGETS ${stand_in} EXPORT orvix LIBRARY DESTINATION ${stand_in_dir})
  endif()
endforeach()

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/orvix)
install(EXPORT orvix NAMESPACE orvix:: FILE orvixConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(orvixConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/orvixConfigVersion.cmake DESTINATION ${package_dir})

# Its paths are relative to itself, so the installed tree can be moved.
cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_INCLUDEDIR BASE_DIRECTORY ${CMAKE_INSTALL_FULL_LIBDIR}
  OUTPUT_VARIABLE headers_from_library)
file(CONFIGURE OUTPUT orvix.pc CONTENT [[
libdir=${pcfiledir}/..
includedir=${libdir}/@headers_from_library@

Name: orvix
Description: Image processing and computer vision
Version: @PROJECT_VERSION@
Libs: -L${libdir} -lorvixopt
Cflags: -I${includedir}
]] @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/orvix.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
