# Sources of the engine's effects module.
