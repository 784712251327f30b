# Benchmarks of src/live (built with the tests, never run by them).
add_executable(live_bench live_bench.cpp)
target_link_libraries(live_bench PRIVATE vud_testsupport vud_live)
