# Sources of the engine's data module.
