milvo_bench(NAME bench_image_filter SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/image_filter.cpp LIBS milvo_lib)
