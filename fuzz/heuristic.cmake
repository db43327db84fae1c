milvo_fuzz(NAME heuristic SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/heuristic.cpp LIBS milvo_codec_heuristic)
