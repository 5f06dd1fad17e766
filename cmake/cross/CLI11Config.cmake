# libcli11-dev's headers for the cross build.
include(${CMAKE_CURRENT_LIST_DIR}/header_only.cmake)
quarn_cross_header_package(CLI11::CLI11 /usr/include/CLI)
set(CLI11_FOUND TRUE)
