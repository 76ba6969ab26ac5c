# Third-party libraries; tools/packages.txt names the Debian packages that bring them.

find_package(PkgConfig REQUIRED)
pkg_check_modules(THIRD_PARTY REQUIRED
    sdl2 SDL2_image SDL2_mixer glesv2 freetype2 fontconfig libutf8proc protobuf libcurl pugixml fmt openssl zlib sqlite3)
# The game builds without these: ./play installs only what the game needs, and ./test the rest.
find_package(GTest)
find_package(benchmark)

# Paths and definitions are global because every target shares one precompiled header.
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
include_directories(SYSTEM ${THIRD_PARTY_INCLUDE_DIRS})
add_compile_definitions(GLM_FORCE_CTOR_INIT WALLKEEP_VERSION="${PROJECT_VERSION}")

add_library(wk_third_party INTERFACE)
target_link_libraries(wk_third_party INTERFACE ${THIRD_PARTY_LIBRARIES} pthread)
