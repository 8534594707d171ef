# soundgen speaks the voices with libespeak-ng and encodes the music with libvorbisenc
# (reading it back with libvorbisfile to check its peaks).
pkg_check_modules(SOUNDGEN REQUIRED IMPORTED_TARGET espeak-ng vorbisenc vorbisfile vorbis ogg)
find_package(Threads REQUIRED)
target_link_libraries(soundgen PRIVATE PkgConfig::SOUNDGEN Threads::Threads)
