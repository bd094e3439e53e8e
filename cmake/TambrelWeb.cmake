# The browser build on Emscripten (Debian's emscripten package, offline): WebGL2, the browser's
# fetch and IndexedDB-backed files, no threads. Libraries come from Debian as well: the
# header-only ones from /usr/include, Bullet compiled from its Debian source package, which
# scripts/setup.sh unpacks under .web-sources/.

set(TAMBREL_WEB_BULLET_DIR "" CACHE PATH "Bullet's unpacked Debian source package (apt-get source bullet)")
if(NOT EXISTS "${TAMBREL_WEB_BULLET_DIR}/src/btBulletDynamicsAll.cpp")
  message(FATAL_ERROR "TAMBREL_WEB_BULLET_DIR does not hold Bullet's sources; run scripts/setup.sh")
endif()

# Only the header-only libraries the page uses are staged, so that no other system header is
# seen by the cross compiler.
set(TAMBREL_WEB_INCLUDE "${CMAKE_BINARY_DIR}/web-include")
file(COPY /usr/include/nlohmann DESTINATION "${TAMBREL_WEB_INCLUDE}")
file(COPY /usr/include/stb/stb_image.h DESTINATION "${TAMBREL_WEB_INCLUDE}")
file(COPY /usr/include/httplib.h DESTINATION "${TAMBREL_WEB_INCLUDE}")

add_library(tambrel_web_headers INTERFACE)
target_include_directories(tambrel_web_headers SYSTEM INTERFACE "${TAMBREL_WEB_INCLUDE}")
add_library(nlohmann_json::nlohmann_json ALIAS tambrel_web_headers)
add_library(tambrel::web_httplib ALIAS tambrel_web_headers)
add_library(tambrel::web_stb ALIAS tambrel_web_headers)
# The page has no threads; the engine's thread types exist but no thread is ever started.
add_library(Threads::Threads INTERFACE IMPORTED)

# Emscripten's libc++ keeps coroutines under std::experimental; a one-line header lifts them
# into std. Exceptions stay on: the game's routines and JSON reading catch them.
add_compile_options(-fexceptions "SHELL:-isystem ${PROJECT_SOURCE_DIR}/src/backends/web/compat"
  -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

set(bullet "${TAMBREL_WEB_BULLET_DIR}/src")
add_library(tambrel_web_bullet STATIC
  ${bullet}/btLinearMathAll.cpp
  ${bullet}/btBulletCollisionAll.cpp
  ${bullet}/btBulletDynamicsAll.cpp
)
add_library(tambrel::web_bullet ALIAS tambrel_web_bullet)
target_include_directories(tambrel_web_bullet SYSTEM PUBLIC ${bullet})
target_compile_options(tambrel_web_bullet PRIVATE -w)
