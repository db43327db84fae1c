milvo_fuzz(NAME scan SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/scan.cpp LIBS milvo_codec_scala milvo_platform)
