milvo_bench(NAME bench_spectra_image SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/spectra_image.cpp LIBS milvo_lib milvo_platform)
