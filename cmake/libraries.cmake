# The libraries we build on, all from Debian (see scripts/packages).

find_package(PkgConfig REQUIRED)
pkg_check_modules(Formatting REQUIRED IMPORTED_TARGET fmt)
pkg_check_modules(Engine REQUIRED IMPORTED_TARGET
    sdl2 glesv2 egl bullet openal libutf8proc libpcre2-8 tinygltf stb zlib libzip libdeflate libcurl openssl libmosquitto)
# Text: drawing and shaping, and ICU for the order of names in their language.
pkg_check_modules(Text REQUIRED IMPORTED_TARGET freetype2 harfbuzz fribidi icu-i18n icu-uc)
pkg_check_modules(Gltf REQUIRED IMPORTED_TARGET tinygltf stb)
pkg_check_modules(Notifications REQUIRED IMPORTED_TARGET libnotify)
# The immediate-mode interface of the developer tools.
pkg_check_modules(ImmediateGui REQUIRED IMPORTED_TARGET imgui)
# Boost.Beast, for WebSocket, which this libcurl lacks. Header-only.
find_package(Boost 1.74 REQUIRED)
find_package(Threads REQUIRED)

add_library(Navigation INTERFACE)
target_link_libraries(Navigation INTERFACE Recast Detour)
