milvo_fuzz(NAME wsxm_image SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/wsxm_image.cpp LIBS milvo_codec_wsxm milvo_platform)
