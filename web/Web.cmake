# The browser build (emscripten, the `web` preset): the libraries are the ones scripts/web
# built into PLATFORMER_WEB_PREFIX from Debian's sources (web/deps), and the header-only ones
# were copied there beside them.
set(PLATFORMER_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build-web/prefix" CACHE PATH "the browser libraries (scripts/web builds them)")
set(web_lib "${PLATFORMER_WEB_PREFIX}/lib")
set(web_include "${PLATFORMER_WEB_PREFIX}/include")
foreach(file libSDL2.a libSDL2_ttf.a libfreetype.a libbox2d.a libsqlite3.a libstb.a)
  if(NOT EXISTS "${web_lib}/${file}")
    message(FATAL_ERROR "${web_lib}/${file} is missing: scripts/web builds the browser libraries")
  endif()
endforeach()

function(platformer_web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${web_lib}/${file}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
endfunction()
platformer_web_library(SDL2::SDL2 libSDL2.a)
platformer_web_library(web::freetype libfreetype.a)
platformer_web_library(SDL2_ttf::SDL2_ttf libSDL2_ttf.a)
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "web::freetype;SDL2::SDL2")
platformer_web_library(box2d::box2d libbox2d.a)
platformer_web_library(SQLite::SQLite3 libsqlite3.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}")
set(STB_LIBRARY "${web_lib}/libstb.a" CACHE FILEPATH "stb_image and stb_image_write" FORCE)
set(CLI11_INCLUDE_DIR "${web_include}" CACHE PATH "CLI11" FORCE)

# Phones download the code: optimised for size (about a tenth smaller, and 60 frames a second
# either way).
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")

# Data files are read with C++ exceptions (JSON parsing), so they are caught as natively.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# What the page gets: index.html (web/shell.html), the code, and one data package with the
# content and the font at the paths the game reads them from.
function(platformer_web_page target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "${font} is missing (Debian package fonts-dejavu-core)")
  endif()
  file(GLOB_RECURSE content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
  set(page "${CMAKE_SOURCE_DIR}/web/shell.html")
  set(prerun "${CMAKE_SOURCE_DIR}/web/prerun.js")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                             LINK_DEPENDS "${page};${prerun};${content};${CMAKE_SOURCE_DIR}/web/library-functions.json")
  target_link_options(${target} PRIVATE
    --shell-file "${page}" --pre-js "${prerun}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font}@${font}"
    -lidbfs.js
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sMINIFY_HTML=0
    # The audio device waits for the first touch or key to start; SDL's audio calls back
    # into the mixer through dynCall. (A file, since '$' does not survive the shell.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json"
    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS','IDBFS','addRunDependency','removeRunDependency']")
endfunction()
