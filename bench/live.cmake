# Benchmarks of src/live (built with the tests, never run by them).
add_executable(live_bench live_bench.cpp)
target_link_libraries(live_bench PRIVATE vud_testsupport vud_live)
# 1,000 subscribers of a broker on loopback (needs `mosquitto`).
add_executable(mqtt_bench mqtt_bench.cpp)
target_link_libraries(mqtt_bench PRIVATE vud_benchsupport vud_live)
