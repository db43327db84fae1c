milvo_bench(NAME bench_heuristic_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/heuristic_decode.cpp
  LIBS milvo_codec_heuristic)
