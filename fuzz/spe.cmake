milvo_fuzz(NAME spe SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/spe.cpp LIBS milvo_codec_spectra SAMPLES spe)
