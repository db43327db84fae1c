milvo_fuzz(NAME wsxm_curve SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/wsxm_curve.cpp LIBS milvo_codec_wsxm milvo_platform SAMPLES wsxm)
