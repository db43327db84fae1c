milvo_bench(NAME bench_image_process SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/image_process.cpp LIBS milvo_lib)
