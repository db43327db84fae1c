milvo_bench(NAME bench_sif_decode SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sif_decode.cpp
  LIBS milvo_codec_spectra)
target_compile_definitions(bench_sif_decode PRIVATE MILVO_SAMPLES_DIR="${CMAKE_SOURCE_DIR}/../shared/samples")
