# Benchmarks of the engine layer.
