# The picture generator draws with cairo and writes PNG with libpng.
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
find_package(Threads REQUIRED)
target_link_libraries(picgen PRIVATE PkgConfig::CAIRO PkgConfig::MEDIA Threads::Threads)
