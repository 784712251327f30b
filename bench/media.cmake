# Benchmarks of src/media (built with the tests, never run by them).
add_executable(media_bench media_bench.cpp)
target_compile_definitions(media_bench PRIVATE VUD_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_link_libraries(media_bench PRIVATE vud_testsupport vud_media)
