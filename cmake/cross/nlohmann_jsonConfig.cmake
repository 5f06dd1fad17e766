# nlohmann-json3-dev's headers for the cross build.
include(${CMAKE_CURRENT_LIST_DIR}/header_only.cmake)
quarn_cross_header_package(nlohmann_json::nlohmann_json /usr/include/nlohmann)
set(nlohmann_json_FOUND TRUE)
