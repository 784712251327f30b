# Benchmarks of src/config (built with the tests, never run by them).
