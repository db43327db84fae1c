milvo_fuzz(NAME sm2 SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sm2.cpp LIBS milvo_codec_rhk milvo_platform)
