# Sources of the engine's scene module.
