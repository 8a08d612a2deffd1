include_guard(GLOBAL)
# The release's build number: the fourth part of the Windows version record (29.1.16.18) and the
# build metadata of its text form and of the Linux packages' version ("29.1.16+18").
set(CORVANTA_BUILD_NUMBER 18 CACHE STRING "Build number of this release")
