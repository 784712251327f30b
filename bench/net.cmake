# Benchmarks of src/net (built with the tests, never run by them).
