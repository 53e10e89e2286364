# The Debian package: `cpack -G DEB` in a build configured with the prefix
# /usr (what `make package` does) makes pcaview_<version>_<arch>.deb of
# everything `cmake --install` puts in place, plus the files Debian asks of
# every package (copyright, changelog) and the samples.
set(PCAVIEW_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/pcaview)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${PCAVIEW_DOC_DIR})
file(GLOB PCAVIEW_SAMPLE_FILES ${PROJECT_SOURCE_DIR}/samples/*.eig
     ${PROJECT_SOURCE_DIR}/samples/*.csv)
install(FILES ${PCAVIEW_SAMPLE_FILES} DESTINATION ${PCAVIEW_DOC_DIR}/samples)

set(PCAVIEW_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${PCAVIEW_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${PCAVIEW_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
add_custom_target(changelog ALL DEPENDS ${PCAVIEW_CHANGELOG})
install(FILES ${PCAVIEW_CHANGELOG} DESTINATION ${PCAVIEW_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pcaview)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "pcaview developers <pcaview@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "diagrams of principal-component analyses, and a BGI graphics library")
# The summary above is the synopsis line; this is the long description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "pcaview draws the latent roots, their noise levels and the component
loadings of an eigen-analysis file as diagrams in a 256-colour window, or
saves them as PNG pictures without a display. pcaeig computes such files
from a table of data (CSV), with noise levels from parallel analysis.
.
The package also holds the raster graphics library under pcaview, with a
classic BGI drawing interface (graphics.h, conio.h, dos.h), its static
libraries, headers, pkg-config files, CMake package and stroked fonts, so
that old graphics.h programs build unchanged.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The run-time libraries the programs link (libpng, zlib, the C runtime)
# are found by dpkg-shlibdeps: the programs link zlib by name through rir,
# whose PNG encoder compresses with it, so zlib1g is among them. SDL and
# cairo are loaded only when a window is opened or a vector picture
# written, so they are recommendations. Building programs against the
# static libraries (pkg-config --libs bgi, find_package(rir)) needs the
# development files of libpng and zlib, and pkg-config: recommended too, so
# that a plain install brings them, while a machine that only runs pcaview
# can leave them out.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# pcaeig reads SPSS, Stata and SAS files with ReadStat; named here as well,
# so that the dependency stays even where dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libreadstat1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0, libcairo2, fonts-dejavu-core, libpng-dev, zlib1g-dev, pkg-config")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_SOURCE_DIR})
include(CPack)
