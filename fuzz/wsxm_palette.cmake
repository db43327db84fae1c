milvo_fuzz(NAME wsxm_palette SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/wsxm_palette.cpp LIBS milvo_codec_wsxm milvo_platform)
