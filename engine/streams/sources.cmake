# Sources of the engine's streams module.
