# Sources of the engine's math module.
