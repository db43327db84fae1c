milvo_fuzz(NAME sif SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/sif.cpp LIBS milvo_codec_spectra SAMPLES sif)
