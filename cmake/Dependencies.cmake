# Imported targets for the Debian libraries the project links.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmp gmpxx)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc)
find_path(RAPIDJSON_INCLUDE_DIR rapidjson/reader.h REQUIRED)
pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET mpfr)
# MPC, complex numbers over MPFR, ships no pkg-config file.
find_path(MPC_INCLUDE_DIR mpc.h REQUIRED)
find_library(MPC_LIBRARY mpc REQUIRED)
add_library(mpc UNKNOWN IMPORTED GLOBAL)
set_target_properties(mpc PROPERTIES
  IMPORTED_LOCATION ${MPC_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${MPC_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES PkgConfig::MPFR)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)

# Dear ImGui: Debian ships one static archive (core, stdlib, freetype builder, SDL2 and
# OpenGL3 backends) whose pkg-config file names none of the libraries it needs.
if(OV_DESKTOP)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  find_package(OpenGL REQUIRED)
  find_library(IMGUI_LIBRARY libimgui.a REQUIRED)
  find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
  find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
  find_library(STB_LIBRARY stb REQUIRED)
  add_library(imgui STATIC IMPORTED GLOBAL)
  set_target_properties(imgui PROPERTIES
    IMPORTED_LOCATION ${IMGUI_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES "${IMGUI_INCLUDE_DIR};${IMGUI_INCLUDE_DIR}/backends;${STB_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "PkgConfig::SDL2;${STB_LIBRARY};PkgConfig::FREETYPE;OpenGL::GL;${CMAKE_DL_LIBS}")
endif()
