# soundgen speaks the voices with libespeak-ng and encodes the music with libvorbisenc.
pkg_check_modules(SOUNDGEN REQUIRED IMPORTED_TARGET espeak-ng vorbisenc vorbis ogg)
find_package(Threads REQUIRED)
target_link_libraries(soundgen PRIVATE PkgConfig::SOUNDGEN Threads::Threads)
