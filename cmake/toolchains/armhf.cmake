# Cross-building for 32-bit ARM (armhf, the ABI of the phones the game ships on) with Debian's
# arm-linux-gnueabihf toolchain. Libraries come from Debian multiarch (/usr/lib/arm-linux-gnueabihf);
# header-only and arch-independent packages from /usr as usual. Executables run under qemu-arm with
# the cross toolchain's C and C++ runtimes, so CTest and GoogleTest discovery work unchanged.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

set(CERIA_ARMHF_RUNTIME /usr/arm-linux-gnueabihf)
find_program(CERIA_QEMU_ARM qemu-arm REQUIRED)
# The cross runtime's folder goes first on the library path: once an armhf package pulls in
# Debian's own libstdc++6:armhf, the loader would otherwise mix its libraries with the cross
# toolchain's, and every program crashes as it starts its first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CERIA_QEMU_ARM} -L ${CERIA_ARMHF_RUNTIME}
    -E LD_LIBRARY_PATH=${CERIA_ARMHF_RUNTIME}/lib)

# Programs (code generators, pkg-config) are the build machine's; libraries, headers and CMake
# packages are searched in the multiarch folders first, through CMAKE_LIBRARY_ARCHITECTURE.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# pkg-config sees only the armhf and arch-independent .pc files.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)

# Flags every armhf build needs (presets add theirs in the per-configuration flags, so these stay):
# -marm: ARM rather than Thumb instructions. A Thumb function's address is odd by design, and
#   UBSan's alignment check then reports every reference to a function (a plain function handed
#   to std::function, say) as misaligned; in ARM mode the check stays on and means what it says.
# -Wno-psabi: GCC notes that passing some structs changed in GCC 7.1; everything here is built by
#   one compiler, so the note is noise.
set(CMAKE_CXX_FLAGS_INIT "-marm -Wno-psabi")
