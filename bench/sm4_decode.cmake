milvo_bench(NAME bench_sm4_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sm4_decode.cpp
            LIBS milvo_codec_rhk milvo_platform)
target_compile_definitions(bench_sm4_decode PRIVATE
  MILVO_SAMPLES_DIR="${CMAKE_SOURCE_DIR}/../shared/samples")
