target_sources(vezdar_platform PRIVATE
  src/platform/Text.cpp
  src/platform/Files.cpp
  src/platform/FolderLock.cpp
  src/platform/Names.cpp
  src/platform/Bmp.cpp
)
target_sources(vezdar_platform PRIVATE
  src/platform/MsgBoxLayout.cpp
  src/platform/SoundPlayer.cpp
)
# The installed default data relative to the installed executables, for ProgramFolder.cpp.
include(GNUInstallDirs)
file(RELATIVE_PATH VEZDAR_DATA_RELDIR "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${CMAKE_INSTALL_DATADIR}/vezdar")
target_sources(vezdar_platform PRIVATE src/platform/ProgramFolder.cpp)
set_source_files_properties(src/platform/ProgramFolder.cpp PROPERTIES
  COMPILE_DEFINITIONS "VEZDAR_DATA_RELDIR=\"${VEZDAR_DATA_RELDIR}\"")
