# The browser build's libraries and page, included by CMakeLists.txt under emcmake.
#
# CERIA_WEB_PREFIX is the dependency prefix that scripts/web builds from Debian's source packages
# (SDL2, SDL2_ttf, SDL2_image, freetype, libpng, zlib, pugixml, and the headers of nlohmann json
# and CLI11 copied in). The targets are spelt out here rather than found through the libraries'
# own CMake configs and .pc files: the static SDL2_ttf and SDL2_image install no .pc files, and
# the configs of the header-only libraries would put the host's /usr/include on every compile.
if(NOT CERIA_WEB_PREFIX OR NOT EXISTS ${CERIA_WEB_PREFIX}/VERSIONS)
  message(FATAL_ERROR "CERIA_WEB_PREFIX must name the prefix that `scripts/web deps` builds")
endif()
set(web_include ${CERIA_WEB_PREFIX}/include)
set(web_lib ${CERIA_WEB_PREFIX}/lib)

# C++ exceptions are caught where library calls throw (JSON, the command line): Emscripten turns
# catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
set(CLI11_FOUND ON)
add_library(pugixml::pugixml STATIC IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES IMPORTED_LOCATION ${web_lib}/libpugixml.a
                      INTERFACE_INCLUDE_DIRECTORIES ${web_include})
add_library(ceria_web_sdl INTERFACE)
target_include_directories(ceria_web_sdl SYSTEM INTERFACE ${web_include}/SDL2 ${web_include})
target_link_libraries(ceria_web_sdl INTERFACE ${web_lib}/libSDL2_image.a ${web_lib}/libSDL2_ttf.a
                      ${web_lib}/libSDL2.a ${web_lib}/libfreetype.a ${web_lib}/libpng16.a ${web_lib}/libz.a)

# ceria_web_page(TARGET): links TARGET as the page's ceria.js + ceria.wasm + ceria.data and puts
# them with the page (packaging/web/) into build/web/site/ (CERIA_WEB_SITE). emcc's own .html
# step is not used: the page is ours. The assets are preloaded into /assets, without the DejaVu
# font (the fallback for a missing Andika, which the page always has).
set(CERIA_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the browser build puts its site")
function(ceria_web_page target)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ceria SUFFIX .js)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    # SDL2's audio and timers call these library helpers, which Emscripten adds only for its own
    # SDL port; autoResumeAudioContext also resumes sound at the first click or key. (From a
    # file: a "$" on the command line would be the shell's.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web-library-functions.json
    --preload-file ${CERIA_ASSETS_DIR}@/assets --exclude-file "*DejaVu*")
  file(WRITE ${CMAKE_BINARY_DIR}/web-library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(page ${CMAKE_SOURCE_DIR}/packaging/web)
  file(GLOB page_files CONFIGURE_DEPENDS ${page}/*)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CERIA_WEB_SITE}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_files} ${CERIA_WEB_SITE}/
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${target}>/ceria.js
            $<TARGET_FILE_DIR:${target}>/ceria.wasm $<TARGET_FILE_DIR:${target}>/ceria.data
            ${CERIA_WEB_SITE}/
    COMMENT "The site in ${CERIA_WEB_SITE}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_files})
endfunction()
